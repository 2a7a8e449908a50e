// The desktop's file dialogs and launcher as the application installs them, on the offscreen
// platform: answers arrive without a nested event loop, cancelling gives nothing.
#include "DesktopUrlLauncher.h"
#include "DialogFilePicker.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

namespace {

QFileDialog *openDialog()
{
    QFileDialog *found = nullptr;
    const bool shown = waitFor([&found] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
                found = dialog;
        }
        return found != nullptr;
    });
    return shown ? found : nullptr;
}

} // namespace

TEST(DesktopPlatformTest, SaveDialogAnswersWithTheChosenPathOrNothing)
{
    DialogFilePicker picker;
    std::optional<std::optional<QString>> answer;
    picker.saveFile(SaveDialogRequest{QStringLiteral("Export"), QStringLiteral("label"), PickFileType::custom, {QStringLiteral("png")}},
                    [&answer](std::optional<QString> path) { answer = path; });
    QFileDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("*.png")});
    EXPECT_FALSE(answer.has_value()) << "the call returned before the user answered";
    dialog->reject();
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);

    answer.reset();
    picker.pickImage([&answer](std::optional<QString> path) { answer = path; });
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const QString chosen = QDir::temp().filePath(QStringLiteral("picked.png"));
    emit dialog->fileSelected(chosen);
    dialog->close();
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, chosen);
}

// A closed dialog lives on until the event loop deletes it, and keys already queued for its window
// still reach it: a busy program takes in a burst of keys at once. So each key here is sent with no
// event handled in between, the Escape after the closing one as well.
TEST(DesktopPlatformTest, DialogAnswersOnceThoughKeysStillReachItAfterClosing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("picked.png"));
    ASSERT_TRUE(QFile(picture).open(QIODevice::WriteOnly));

    DialogFilePicker picker;
    const auto pickImage = [&picker](PickedPath done) { picker.pickImage(std::move(done)); };
    const auto saveFile = [&picker](PickedPath done) {
        picker.saveFile(SaveDialogRequest{QStringLiteral("Export"), QStringLiteral("label")}, std::move(done));
    };
    struct Case
    {
        const char *name;
        std::function<void(PickedPath)> open;
        std::optional<QString> chosen; // selected in the dialog before the closing key
        Qt::Key closing;
    };
    const Case cases[] = {
        {"image picker cancelled", pickImage, std::nullopt, Qt::Key_Escape},
        {"save dialog cancelled", saveFile, std::nullopt, Qt::Key_Escape},
        {"image picked", pickImage, picture, Qt::Key_Return},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<std::optional<QString>> answers;
        row.open([&answers](std::optional<QString> path) { answers.push_back(std::move(path)); });
        const QPointer<QFileDialog> dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        if (row.chosen)
            dialog->selectFile(*row.chosen);
        QWidget *keys = dialog->focusWidget() ? dialog->focusWidget() : dialog.data();
        QTest::keyClick(keys, row.closing);
        ASSERT_FALSE(dialog->isVisible()) << "the closing key closes the dialog";
        QTest::keyClick(keys, Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&dialog] { return dialog.isNull(); })) << "the closed dialog is deleted";
        EXPECT_EQ(answers, std::vector<std::optional<QString>>{row.chosen});
    }
}

TEST(DesktopPlatformTest, LauncherTakesOnlyWebAndTelephoneAddresses)
{
    const DesktopUrlLauncher launcher;
    EXPECT_TRUE(launcher.canLaunch(QUrl(QStringLiteral("https://example.com"))));
    EXPECT_TRUE(launcher.canLaunch(QUrl(QStringLiteral("tel:+123456789"))));
    EXPECT_FALSE(launcher.canLaunch(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(launcher.canLaunch(QUrl(QStringLiteral("ftp://example.com"))));
}
