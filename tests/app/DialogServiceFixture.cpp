#include "DialogServiceFixture.h"

#include "CacheUtil.h"

void DialogServiceTest::SetUp()
{
    ShellTest::SetUp();
    ASSERT_TRUE(service.listen());
    ASSERT_TRUE(CacheUtil::setHost(service.baseUrl()));
    AppHost::install(&windowHost);
}

void DialogServiceTest::TearDown()
{
    AppHost::install(&host);
    ShellTest::TearDown();
}

QString DialogServiceTest::toastText()
{
    QWidget *toast = BWOverlayService::instance() ? BWOverlayService::instance()->toastView() : nullptr;
    if (!toast)
        return {};
    QStringList texts;
    for (const QLabel *label : toast->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(QLatin1Char('|'));
}
