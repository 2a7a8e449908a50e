/*
 * Puts the shell window in front of a local fake service and makes the window's own host the
 * application's, so a request of the data layer ends in a dialog on screen. Set-up runs the base
 * class first and adds to it; tear-down undoes the additions and calls the base last. The
 * versioned fixture adds a fixed application version and a recording launcher by the same order.
 */
#include "DialogServiceFixture.h"

#include "AppUtil.h"
#include "LaunchUtil.h"
#include "SignInEnd.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QTest>

using namespace Qt::StringLiterals;

void clickDay(QCalendarWidget *calendar, int day)
{
    auto *view = calendar->findChild<QAbstractItemView *>(u"qt_calendar_calendarview"_s);
    ASSERT_NE(view, nullptr);
    QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            // Cells are searched row by row from the top, so for a day such as 30 the previous
            // month's cell can match before the shown month's.
            if (model->data(index).toString() == QString::number(day)) {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
                return;
            }
        }
    ADD_FAILURE() << "no cell for day " << day;
}

void DialogServiceTest::SetUp()
{
    ShellTest::SetUp();
    ASSERT_TRUE(service.listen());
    ASSERT_TRUE(changeServiceHost(service.baseUrl()));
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

void VersionedDialogTest::SetUp()
{
    DialogServiceTest::SetUp();
    m_savedVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.9"));
    AppUtil::init();
    LaunchUtil::setLauncher(&launcher);
}

void VersionedDialogTest::TearDown()
{
    LaunchUtil::setLauncher(nullptr);
    QCoreApplication::setApplicationVersion(m_savedVersion);
    AppUtil::init();
    AppUtil::clear();
    DialogServiceTest::TearDown();
}
