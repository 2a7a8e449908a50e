// The version check of AppUtil: ask the service for the latest version and offer it.
#include "AppUtil.h"

#include "AppHost.h"
#include "CacheUtil.h"
#include "ContextGuard.h"
#include "NetClient.h"
#include "ServiceApi.h"
#include "TimeUtil.h"

namespace {

// The number a version part stands for, as its leading digits without leading zeros ("" is 0).
QString partNumber(const QString &part)
{
    qsizetype end = 0;
    while (end < part.size() && part.at(end).isDigit() && part.at(end).unicode() < 128)
        ++end;
    qsizetype start = 0;
    while (start < end && part.at(start) == QLatin1Char('0'))
        ++start;
    return part.mid(start, end - start);
}

} // namespace

int AppUtil::compareVersions(const QString &left, const QString &right)
{
    const QStringList leftParts = left.split(QLatin1Char('.'));
    const QStringList rightParts = right.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(leftParts.size(), rightParts.size()); ++i) {
        // Digit texts without leading zeros compare as numbers by length first, so no part overflows.
        const QString a = i < leftParts.size() ? partNumber(leftParts.at(i)) : QString();
        const QString b = i < rightParts.size() ? partNumber(rightParts.at(i)) : QString();
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
        if (const int order = a.compare(b); order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

void AppUtil::updateApp(bool checkTip, bool silence, const QObject *context, std::function<void(UpdateCheck)> done)
{
    if (!silence) {
        if (AppHost *host = AppHost::installed())
            host->showLoading();
    }
    netClient().send<VersionBean>(ServiceApi::versionLatest(silence), &VersionBean::fromJson, nullptr,
                                  [checkTip, silence, done = guardedBy(context, std::move(done))](std::optional<VersionBean> answer) {
                                      if (!silence) {
                                          if (AppHost *host = AppHost::installed())
                                              host->hideLoading();
                                      }
                                      setUpdateVersion(answer.value_or(VersionBean()));
                                      if (!answer)
                                          done(UpdateCheck::failed);
                                      else
                                          done(offerUpdate(updateVersion(), checkTip, silence) ? UpdateCheck::offered
                                                                                                 : UpdateCheck::none);
                                  });
}

bool AppUtil::offerUpdate(const VersionBean &latest, bool checkTip, bool silence)
{
    const QString &version = latest.version;
    if (version.isEmpty())
        return false;
    // Versions compare as numbers: "1.2" is "1.2.0", and an older version is never an update.
    const bool newer = compareVersions(version, appVersion()) > 0;
    if (silence && !newer)
        return false;
    if (checkTip && latest.mode == u"TIP" && latest.tip_days()) {
        const QString offeredToday = version + TimeUtil::now_yyyyMMdd();
        if (offeredToday == CacheUtil::getUpdateVersionDay())
            return false;
        CacheUtil::setUpdateVersionDay(offeredToday);
    }
    // The dialog tells the current version by its text: one that is not newer goes as the
    // application's own, so the user who asked is told the application is up to date.
    AppHost::openUpdateDialog(latest.content, latest.mode == u"FORCE", !silence, newer ? version : appVersion());
    return true;
}
