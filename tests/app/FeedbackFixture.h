#pragma once
// The feedback page in the application window against the fake service: a signed-in user, a
// scripted image picker and link launcher, the toasts shown, and the requests of the feedback
// endpoints read back.

#include "DialogServiceFixture.h"
#include "FeedbackPage.h"
#include "ScriptedPlatform.h"

#include <QPointer>

class EmojiPicker;

class FeedbackTest : public DialogServiceTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void signIn(const QString &id = QStringLiteral("u-1"), const QString &email = QStringLiteral("ann@example.com"),
                const QString &phone = {});
    void signOut();
    // The page, made once the user state is set; filling the window.
    FeedbackPage *openPage();
    // A picture file of `bytes` bytes (a PNG when small enough to decode), as the picker hands it.
    QString pictureFile(const QString &name, QSize size = QSize(40, 30));
    // A picture whose file is `bytes` long.
    QString largeFile(const QString &name, qint64 bytes);

    QList<RecordedRequest> requestsTo(const char *path) const { return service.requestsTo(QLatin1String(path)); }
    // The keys of a JSON body in their order.
    static QStringList keysOf(const QByteArray &body);
    static void click(QWidget *widget);
    // Clicks the emoji button and gives the picker that opens (null when none did).
    static EmojiPicker *openEmoji(QWidget *button);
    // Chooses the emoji at `index` of the tab's grid by a click.
    static void chooseIn(EmojiPicker *picker, int tab, int index);
    // A click on the mask of the pop-up on top, away from it.
    static void clickOutsidePopup();

    QPointer<FeedbackPage> page;
    ScriptedPicker picker;
    RecordingLauncher launcher;
    ToastRecorder toasts;
    QTemporaryDir pictures;
};
