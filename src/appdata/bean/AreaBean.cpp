/*
 * Chooses the displayed name; in a foreign interface an empty en_us stays empty for a phone
 * country.
 */
#include "AreaBean.h"

#include "LocaleUtil.h"

QString PhoneCountryBean::title() const
{
    return LocaleUtil::isForeign() ? en_us : zh_cn;
}

QString AreaBean::title() const
{
    return LocaleUtil::isForeign() && !en_us.isEmpty() ? en_us : zh_cn;
}
