/*
 * Brings local storage up in one fixed order and takes it down again; when CacheHelper::init
 * fails, init returns false before any other step and `done` never runs.
 */
#include "LocalStorage.h"

#include "CacheUtil.h"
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
    LocaleUtil::setLanguageSource(&CacheUtil::getLanguage);
    LocaleUtil::updateLocal();

    CacheUtil::open();
    if (!CacheUtil::getDeleteAllStorage()) {
        CacheHelper::deleteAll();
        // Set only after the erasure, so a start that ends in between erases again next time.
        CacheUtil::setDeleteAllStorage(true);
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
    CacheUtil::close();
}
