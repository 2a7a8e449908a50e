#include "MineHostChoice.h"

#include "CacheUtil.h"

#include <cstdlib>

namespace {
MineHostChoice::ProcessEnd &processEnd()
{
    static MineHostChoice::ProcessEnd end;
    return end;
}
} // namespace

QStringList MineHostChoice::addresses()
{
    return {QStringLiteral("https://api-test.vellora.cn"), QStringLiteral("https://api-test.vellora.com"),
            QStringLiteral("https://api.vellora.cn"), QStringLiteral("https://api.vellora.com")};
}

void MineHostChoice::setProcessEnd(ProcessEnd end)
{
    processEnd() = std::move(end);
}

void MineHostChoice::choose(const QString &address)
{
    if (!CacheUtil::setHost(address))
        return;
    // The new address ended the sign-in: the credential store forgets the token before the program
    // goes, or the next start would send it to the other service. No exit question and no saving
    // of open labels: the user asked for a restart at once.
    CacheUtil::setToken(QString(), [] {
        if (processEnd())
            processEnd()(0);
        else
            std::_Exit(0);
    });
}
