/*
 * Gives the shell tests a main window with scripted editor tabs and a plain home page, and the
 * means to answer its alerts. The click helpers wait for an unanswered alert on the top overlay,
 * mark it as answered and then click, so a second call waits for the next alert and doesn't hit
 * the one just closing. The toast recorder stands apart: it is an event filter that notes messages
 * as toasts appear.
 */
#include "ShellFixture.h"

#include "MainPage.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWToastWidget.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWDialogTitleBar.h"
#include "design/dialog/BWOverlayService.h"

#include <QLabel>
#include <QTest>

TemplateBean templateRecord(const QString &title, const QString &cloudId, const QString &rowId)
{
    TemplateBean record;
    record.title = title;
    record.id = cloudId;
    record.db_id = rowId;
    return record;
}

QWidget *plainHomePage()
{
    return new QWidget;
}

void ShellTest::SetUp()
{
    AppDataTest::SetUp();
    // The first function makes every editor tab a ScriptedTab, which tabAt() relies on for its
    // cast.
    window = std::make_unique<WindowApp>([](const TemplateBean &record) { return new ScriptedTab(record); }, plainHomePage);
    window->show();
}

void ShellTest::TearDown()
{
    window.reset();
    AppDataTest::TearDown();
}

MainLogic &ShellTest::logic() const
{
    return *window->mainPage()->logic();
}

// Null for an index out of range and for a page that is not a scripted tab, such as the home page.
ScriptedTab *ShellTest::tabAt(int index) const
{
    return qobject_cast<ScriptedTab *>(logic().state().pages.value(index).data());
}

QStringList ShellTest::titles() const
{
    QStringList shown;
    for (const EditorTab *tab : MainLogic::getAllTemplates())
        shown << tab->record().title;
    return shown;
}

BWAlertDialog *ShellTest::waitForAlert() const
{
    const auto top = [] {
        BWOverlayService *layer = BWOverlayService::instance();
        auto *frame = layer ? qobject_cast<BWDialogFrame *>(layer->topView()) : nullptr;
        auto *alert = frame ? qobject_cast<BWAlertDialog *>(frame->content()) : nullptr;
        // An alert already answered may still be on its way out.
        return alert && !alert->property("answered").toBool() ? alert : nullptr;
    };
    if (!waitFor([&] { return top() != nullptr; }))
        ADD_FAILURE() << "no alert showed";
    // Looked up again after the wait, and null when no alert came; the failure is already
    // recorded, and callers must check the pointer.
    return top();
}

QString ShellTest::alertMessage() const
{
    BWAlertDialog *alert = waitForAlert();
    if (!alert)
        return QStringLiteral("<no alert>");
    QStringList texts;
    for (const QLabel *label : alert->content()->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(QLatin1Char('|'));
}

void ShellTest::clickPositive() const
{
    BWAlertDialog *alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    // Marked before the click, since the click may close the alert.
    alert->setProperty("answered", true);
    QTest::mouseClick(alert->actionBar()->positiveButton(), Qt::LeftButton);
}

void ShellTest::clickNegative() const
{
    BWAlertDialog *alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    alert->setProperty("answered", true);
    QTest::mouseClick(alert->actionBar()->negativeButton(), Qt::LeftButton);
}

void ShellTest::clickMask() const
{
    BWAlertDialog *alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    alert->setProperty("answered", true);
    // The click goes to the parent of the dialog's frame, near its top left corner, to land beside
    // the alert and not on it.
    QWidget *host = BWOverlayService::instance()->topView()->parentWidget();
    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(3, 3));
}

void ShellTest::clickAlertClose() const
{
    BWAlertDialog *alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    alert->setProperty("answered", true);
    QTest::mouseClick(alert->titleBar()->closeButton(), Qt::LeftButton);
}

bool ToastRecorder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *toast = qobject_cast<BWToastWidget *>(watched))
            shown.append(toast->message());
    }
    // Returning false lets the event go on to the toast, so recording doesn't change what is
    // shown.
    return false;
}
