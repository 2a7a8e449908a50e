#include "FeedbackFixture.h"

#include "AppEvents.h"
#include "EmojiGrid.h"
#include "EmojiPicker.h"
#include "EmojiRecents.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "LaunchUtil.h"
#include "PickUtil.h"
#include "PrinterUtil.h"
#include "SessionToken.h"
#include "UserUtil.h"
#include "WaitFor.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QToolButton>

void FeedbackTest::SetUp()
{
    DialogServiceTest::SetUp();
    scriptServiceEndpoints(service);
    PickUtil::setPicker(&picker);
    LaunchUtil::setLauncher(&launcher);
    qApp->installEventFilter(&toasts);
    PrinterUtil::setCurrentPrinter({});
    EmojiRecents::clear();
    // Picture files are written here; a fatal failure in SetUp keeps the test body from running
    // without a usable directory.
    ASSERT_TRUE(pictures.isValid());
}

void FeedbackTest::TearDown()
{
    // The QPointer is null when no page was opened or the page is already deleted, so the delete
    // is then a no-op.
    delete page.data();
    qApp->removeEventFilter(&toasts);
    LaunchUtil::setLauncher(nullptr);
    PickUtil::setPicker(nullptr);
    PrinterUtil::setCurrentPrinter({});
    EmojiRecents::clear();
    DialogServiceTest::TearDown();
}

void FeedbackTest::signIn(const QString &id, const QString &email, const QString &phone)
{
    LoginBean login;
    login.token = QStringLiteral("token-") + id;
    login.user.id = id;
    login.user.email = email;
    login.user.pnumber = phone;
    login.user.profile.nickname = QStringLiteral("Ann");
    bool stored = false;
    // Completion arrives through a callback. The event is fired only after it, so that a listener
    // reading the user finds the new one.
    UserUtil::dealLoginData(login, [&stored] { stored = true; });
    ASSERT_TRUE(waitFor([&] { return stored; })) << "the sign-in is stored";
    eventBus().fire(UserChangeEvent{});
}

void FeedbackTest::signOut()
{
    bool done = false;
    // Either result passed to the callback ends the wait.
    SessionToken::signOut([&done](bool) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    UserUtil::resetUser();
    eventBus().fire(UserChangeEvent{});
}

FeedbackPage *FeedbackTest::openPage()
{
    page = new FeedbackPage(window.get());
    page->setGeometry(window->rect());
    page->show();
    return page;
}

QString FeedbackTest::pictureFile(const QString &name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // The colour comes from the name's hash, cut to 24 bits, so differently named pictures
    // normally differ in content too.
    image.fill(QColor::fromRgb(qHash(name) & 0xFFFFFF));
    const QString path = pictures.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

QString FeedbackTest::largeFile(const QString &name, qint64 bytes)
{
    // A picture that reads, its file grown with zeros after the picture's end.
    const QString path = pictureFile(name);
    QFile file(path);
    // ReadWrite keeps the PNG's bytes, where WriteOnly alone would empty the file; `bytes` must
    // not be below the PNG's own size, or the picture is cut.
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_TRUE(file.resize(bytes));
    return path;
}

QStringList FeedbackTest::keysOf(const QByteArray &body)
{
    QStringList keys;
    // With exceptions off, malformed input gives a discarded value, which is no object and so
    // yields an empty list.
    const Json json = Json::parse(body.toStdString(), nullptr, false);
    if (!json.is_object())
        return keys;
    for (auto it = json.begin(); it != json.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

EmojiPicker *FeedbackTest::openEmoji(QWidget *button)
{
    click(button);
    EmojiPicker *picker = nullptr;
    EXPECT_TRUE(waitFor([&] {
        QWidget *top = layer().topView();
        picker = top ? top->findChild<EmojiPicker *>() : nullptr;
        return picker && picker->isVisible();
    })) << "the emoji picker opened";
    return picker;
}

void FeedbackTest::chooseIn(EmojiPicker *picker, int tab, int index)
{
    click(picker->tabButton(tab));
    EmojiGrid *grid = picker->grid(tab);
    // The cell's rectangle is asked for only once the grid is shown and has a width.
    ASSERT_TRUE(waitFor([&] { return grid->isVisible() && grid->width() > 0; }));
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(index).center());
}

void FeedbackTest::clickOutsidePopup()
{
    QWidget *top = BWOverlayService::instance()->topView();
    ASSERT_NE(top, nullptr);
    QTest::mouseClick(top->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
}

void FeedbackTest::click(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    // A widget put into a shown layout appears on the next pass of the event loop.
    ASSERT_TRUE(waitFor([&] { return widget->isVisible(); })) << "the widget to click is shown";
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}
