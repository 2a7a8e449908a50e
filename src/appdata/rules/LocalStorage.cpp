#include "LocalStorage.h"

#include "AppSettings.h"
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "LocaleUtil.h"
#include "SessionToken.h"
#include "SignInEnd.h"

bool LocalStorage::init(std::shared_ptr<TokenVault> vault, std::function<void()> done)
{
    if (!CacheHelper::init())
        return false;
    CacheDBUtil::init();
    // The language setting decides the built-in service address, whose token is read below.
    LocaleUtil::setLanguageSource(&AppSettings::getLanguage);
    LocaleUtil::updateLocal();

    AppSettings::open();
    if (!AppSettings::getDeleteAllStorage()) {
        CacheHelper::deleteAll();
        AppSettings::setDeleteAllStorage(true);
    }

    SessionToken::open(std::move(vault));
    followServiceAddress(std::move(done));
    return true;
}

void LocalStorage::close()
{
    CacheDBUtil::close();
    CacheHelper::close();
    SessionToken::close();
    AppSettings::close();
}
