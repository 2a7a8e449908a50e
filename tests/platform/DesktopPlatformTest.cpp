// The desktop's file dialogs and launcher as the application installs them, on the offscreen
// platform: answers arrive without a nested event loop, cancelling gives nothing.
#include "DesktopUrlLauncher.h"
#include "DialogFilePicker.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTest>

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

TEST(DesktopPlatformTest, LauncherTakesOnlyWebAndTelephoneAddresses)
{
    const DesktopUrlLauncher launcher;
    EXPECT_TRUE(launcher.canLaunch(QUrl(QStringLiteral("https://example.com"))));
    EXPECT_TRUE(launcher.canLaunch(QUrl(QStringLiteral("tel:+123456789"))));
    EXPECT_FALSE(launcher.canLaunch(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(launcher.canLaunch(QUrl(QStringLiteral("ftp://example.com"))));
}
