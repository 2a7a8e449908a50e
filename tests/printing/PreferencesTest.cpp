// A printer's preferences: the file's name and place, the driver's defaults, saving and loading,
// files that cannot be a device mode, the paper corrected from the printer's capabilities, the
// resolution a printer prints at, and the preferences dialog confirmed or cancelled, on the private
// scheduler's 203-dpi label queue.
#include "PrintingFixture.h"

#include "CupsOptions.h"
#include "CupsPreferencesDialog.h"
#include "PaperSettings.h"
#include "PixspoolCups.h"
#include "PrintSystemError.h"
#include "PreferencesFiles.h"
#include "PrinterUtil.h"
#include "ScopedLocale.h"
#include "WaitFor.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using pixspool::DevMode;

// The package takes folders and paths as UTF-8 text, and toStdString gives just that whatever the
// locale, so a temporary folder with a name outside ASCII still works.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Loads at once and answers the dialog as a test tells it to, and records what it was shown.
class ScriptedDialog : public pixspool::PreferencesDialog
{
public:
    // Both load and answer run inside this call, so a test can check the outcome on the line after
    // preferences() without running an event loop. A load that gives nothing is answered with two
    // empty values, and shownMode then keeps what an earlier call left in it.
    void open(const std::string &printer, Load load, Answer answer) override
    {
        shownPrinter = printer;
        std::optional<pixspool::PreferencesSetup> setup = load();
        if (!setup) {
            answer(std::nullopt, std::nullopt);
            return;
        }
        shownMode = setup->current;
        // Without a reply the choice stays empty, which the caller takes as a cancel. The reply
        // reads the setup by reference, so this has to come before the move into answer below.
        std::optional<DevMode> chosen = reply ? reply(setup->current, setup->capabilities) : std::nullopt;
        answer(std::move(setup), std::move(chosen));
    }

    // Left empty, the dialog is cancelled; set, it is confirmed with the block the function
    // returns. A test may change it between two openings.
    std::function<std::optional<DevMode>(const DevMode &, const pixspool::CupsCapabilities &)> reply;
    // Written before the load, so it tells that the dialog was opened even where nothing could be
    // loaded. A test clears it to find out whether a later call opens the dialog at all.
    std::string shownPrinter;
    std::optional<DevMode> shownMode;
};

// The place found here is also the place in papers.names and the index withMedia takes. Sizes must
// match exactly, in tenths of a millimetre: {400, 300} is 40 x 30 mm. The first of equal sizes
// wins, and -1 means the printer has none.
int mediaIndexOfSize(const pixspool::CupsCapabilities &capabilities, pixspool::DcPaperSize size)
{
    const auto &sizes = capabilities.papers.sizes;
    const auto found = std::find(sizes.begin(), sizes.end(), size);
    return found == sizes.end() ? -1 : static_cast<int>(found - sizes.begin());
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder and with a
// package object that has no current block yet. Tests that go through PrinterUtil write to its own
// folder and not to this one.
class PreferencesTest : public PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        capabilities = jobs->capabilities("label203");
        // Other tests lean on this count: the dialog is expected to list four entries, these three
        // and the custom size.
        ASSERT_EQ(capabilities.papers.names.size(), 3u);
    }

    // Asks the package for the path, so the tests look where it writes. Nothing is created by
    // this: the file need not exist.
    QString preferencesFile(const char *printer) const
    {
        return QString::fromStdString(
            pixspool::Pixspool::printFilePath(pixspool::stdSavedPrinterName(printer), folderText()));
    }
    std::string folderText() const { return utf8(folder.path()); }

    QTemporaryDir folder;
    // Shared, because PrinterUtil::setPackage is handed the same object that the test goes on
    // questioning about its current block.
    std::shared_ptr<pixspool::PixspoolCups> jobs = std::make_shared<pixspool::PixspoolCups>(PRINTING_JOBS_SERVER);
    pixspool::CupsCapabilities capabilities;
};

TEST_F(PreferencesTest, TheDriversDefaultsAreLoadedButNeverWritten)
{
    // No file exists in the new folder, so the block comes from the printer: 500 x 300 tenths is
    // its 50 x 30 mm default label.
    const std::optional<DevMode> loaded = jobs->loadPreferences("label203", folderText());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->dmSize(), DevMode::fixedSize);
    EXPECT_EQ(loaded->dmPaperWidth(), 500);
    EXPECT_EQ(loaded->dmPaperLength(), 300);
    EXPECT_EQ(loaded->dmYResolution(), 203);
    EXPECT_EQ(loaded->dmCopies(), 1);
    EXPECT_EQ(pixspool::optionValue(pixspool::cupsOptionsOf(*loaded), "printer-resolution"), "203dpi");
    EXPECT_EQ(jobs->currentDevMode(), loaded) << "the input of the next dialog";
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "defaults are not written to disk";

    // Here an unknown printer is an empty result, while printResolution throws for the same name.
    EXPECT_EQ(jobs->loadPreferences("no-such-printer", folderText()), std::nullopt);
}

TEST_F(PreferencesTest, SavedPreferencesComeBackByteForByte)
{
    // A size other than the default 500 x 300, so that defaults loaded by mistake could not pass
    // for the saved block.
    const DevMode saved = pixspool::withCustomSize(capabilities.defaults(), 400, 300);
    ASSERT_EQ(jobs->savePreferences("label203", saved, folderText()), std::nullopt);
    const QString path = preferencesFile("label203");
    // The name is each byte of "label203" in hexadecimal: l is 6c, a is 61, and so on to 3, which
    // is 33.
    EXPECT_TRUE(path.endsWith(QStringLiteral("/pixspool/6c6162656c323033.bin"))) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).size(), static_cast<qint64>(saved.blockSize()));
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()})
        << "no temporary file left";

    // This load has to come before the ordinary one below, which sets the current block. The check
    // after it also shows that saving alone makes nothing current.
    EXPECT_EQ(jobs->loadPreferences("label203", folderText(), false), saved);
    EXPECT_EQ(jobs->currentDevMode(), std::nullopt) << "a load for a job leaves the current block alone";
    EXPECT_EQ(jobs->loadPreferences("label203", folderText()), saved);
    EXPECT_EQ(jobs->currentDevMode(), saved);
    EXPECT_EQ(pixspool::optionValue(pixspool::cupsOptionsOf(saved), "media"), "Custom.40x30mm");
}

TEST(PreferencesFileLocaleTest, AFileWrittenInOneLocaleReadsTheSameInAnother)
{
    // A custom size with a fraction of a millimetre: its media name carries a decimal mark.
    const DevMode saved = pixspool::withResolution(
        pixspool::withCustomSize(DevMode::withDriverBytes({}), 505, 300), 203);
    // 505 tenths become 50.5 with a full stop, and 300 become 30 without a decimal part. A decimal
    // comma in the block or in the option would show in the comparisons below.
    ASSERT_EQ(pixspool::optionValue(pixspool::cupsOptionsOf(saved), "media"), "Custom.50.5x30mm");
    const std::pair<const char *, const char *> cases[] = {
        {"de_DE.UTF-8", "C"}, {"C", "de_DE.UTF-8"}, {"ru_RU.UTF-8", "C"}, {"C", "ru_RU.UTF-8"}};
    for (const auto &[writer, reader] : cases) {
        // A new folder for each pair, so the file read back can only be the one this writer made.
        QTemporaryDir folder;
        const std::filesystem::path path = pixspool::printFilePath("4134", utf8(folder.path()));
        {
            const ScopedLocale locale(writer);
            ASSERT_TRUE(locale.active()) << writer << " is not installed (scripts/deps.sh installs it)";
            ASSERT_EQ(pixspool::writePreferencesFile(path, saved), std::nullopt) << writer;
        }
        const ScopedLocale locale(reader);
        ASSERT_TRUE(locale.active()) << reader;
        const std::optional<DevMode> read = pixspool::readPreferencesFile(path);
        ASSERT_TRUE(read.has_value()) << writer << " to " << reader;
        EXPECT_EQ(*read, saved) << writer << " to " << reader;
        // The reader's locale is still set here, so the options are built from the block under it
        // as well.
        EXPECT_EQ(pixspool::cupsOptionsOf(*read), pixspool::cupsOptionsOf(saved)) << writer << " to " << reader;
    }
}

TEST_F(PreferencesTest, AFileWhoseSizesDisagreeWithItsLengthGivesTheDefaults)
{
    const DevMode saved = pixspool::withCustomSize(capabilities.defaults(), 400, 300);
    // A copy of the whole block as it lies in memory, the fixed part followed by the driver's
    // bytes, from which the damaged files are cut.
    const QByteArray whole(reinterpret_cast<const char *>(saved.data()), static_cast<qsizetype>(saved.blockSize()));
    QByteArray noSize = whole;
    // dmSize takes two bytes, and both are cleared. The length of the file stays right, so only
    // the size stated inside the block is wrong in this case.
    noSize[DevMode::sizeOffset] = 0;
    noSize[DevMode::sizeOffset + 1] = 0;
    const std::pair<const char *, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"cut short", whole.left(whole.size() - 1)},
        {"only the fixed part", whole.left(DevMode::fixedSize)},
        {"grown", whole + QByteArray(1, 'x')},
        {"no dmSize", noSize},
    };
    // Read before any file is saved, so this is the printer's 500 x 300. The saved block is 400 x
    // 300: a damaged file that was accepted after all would differ.
    const std::optional<DevMode> defaults = jobs->loadPreferences("label203", folderText());
    for (const auto &[what, bytes] : cases) {
        // Saving a good block each time makes the folder and the file, and the bytes of the case
        // then take the place of its contents.
        ASSERT_EQ(jobs->savePreferences("label203", saved, folderText()), std::nullopt);
        QFile file(preferencesFile("label203"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // QFile buffers what it writes. Without the close the load below could find an empty file
        // and pass for the wrong reason.
        file.close();
        EXPECT_EQ(jobs->loadPreferences("label203", folderText()), defaults) << what;
    }
}

TEST_F(PreferencesTest, WithoutAFolderNothingIsWrittenAnywhere)
{
    const DevMode saved = capabilities.defaults();
    // An empty optional means that the save succeeded, so a refusal is a value.
    EXPECT_NE(jobs->savePreferences("label203", saved, ""), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(QStringLiteral("pixspool"))))
        << "never the shared temporary folder";
    // With an empty folder the path could turn into a relative "pixspool", which would land in the
    // working directory.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("pixspool"))));
    EXPECT_EQ(jobs->loadPreferences("label203", ""), saved) << "the defaults";
}

TEST_F(PreferencesTest, TheResolutionOfThePreferencesElseThePrintersDefault)
{
    using Resolution = std::optional<pixspool::PrintResolution>;
    // The members are the two resolutions and whether the printer has colour. No file is saved
    // yet, so the answers are the printers' own.
    EXPECT_EQ(jobs->printResolution("label203", folderText()), Resolution({203, 203, false}));
    EXPECT_EQ(jobs->printResolution("label300", folderText()), Resolution({300, 300, false}));
    pixspool::PixspoolCups list(PRINTING_LIST_SERVER);
    EXPECT_EQ(list.printResolution("D", folderText()), Resolution({600, 600, true})) << "a colour printer";

    // The saved 300 is taken although the queue's default is 203: preferences come before what the
    // printer says.
    ASSERT_EQ(jobs->savePreferences("label203", pixspool::withResolution(capabilities.defaults(), 300), folderText()),
              std::nullopt);
    EXPECT_EQ(jobs->printResolution("label203", folderText()), Resolution({300, 300, false})) << "the saved one";
    DevMode without = capabilities.defaults();
    // Both bits have to go, since either field can carry the resolution. The 300 is written
    // afterwards without its bit, and the expected 203 shows that a value dmFields does not
    // announce is ignored.
    without.setDmFields(without.dmFields() & ~(DevMode::fieldPrintQuality | DevMode::fieldYResolution));
    without.setDmPrintQuality(300);
    ASSERT_EQ(jobs->savePreferences("label203", without, folderText()), std::nullopt);
    EXPECT_EQ(jobs->printResolution("label203", folderText()), Resolution({203, 203, false}))
        << "saved preferences without a resolution";

    // A printer the scheduler does not know has no resolution to read, which is not the same as none.
    try {
        // Reaching the next line means that nothing was thrown, and that has to count as a failure
        // of its own: a try block that ends quietly would pass.
        jobs->printResolution("no-such-printer", folderText());
        ADD_FAILURE() << "an unknown printer told a resolution";
    } catch (const pixspool::PrintSystemError &error) {
        EXPECT_EQ(error.problem(), pixspool::PrintProblem::noPrinter);
    }
    EXPECT_EQ(jobs->printResolution("capture", folderText()), std::nullopt) << "a raw queue tells none";
    // The block comes from label203's capabilities and is saved under another queue's name. It
    // gives the raw queue a resolution, which it cannot tell by itself.
    ASSERT_EQ(jobs->savePreferences("capture", pixspool::withResolution(capabilities.defaults(), 300), folderText()),
              std::nullopt);
    EXPECT_EQ(jobs->printResolution("capture", folderText()), Resolution({300, 300, false}));
}

TEST_F(PreferencesTest, APredefinedPaperTakesTheSizeOfThePrintersTable)
{
    const int index = mediaIndexOfSize(capabilities, {400, 300});
    ASSERT_GE(index, 0);
    // The block names the 40 x 30 mm paper by its id, and the next two lines give it sizes that
    // contradict the id. The correction has to trust the id.
    DevMode reported = pixspool::withMedia(capabilities.defaults(), capabilities, index);
    reported.setDmPaperWidth(123);
    reported.setDmPaperLength(456);
    jobs->correctPaperSize("label203", reported);
    EXPECT_EQ(reported.dmPaperWidth(), 400);
    EXPECT_EQ(reported.dmPaperLength(), 300);

    // The same 123 x 456, this time as a custom size. No entry of the table stands behind it, so
    // there is nothing to correct it from.
    DevMode typed = pixspool::withCustomSize(capabilities.defaults(), 123, 456);
    jobs->correctPaperSize("label203", typed);
    EXPECT_EQ(typed.dmPaperWidth(), 123) << "a size the user typed stays";
    DevMode unknown = reported;
    unknown.setDmPaperSize(9);
    unknown.setDmPaperWidth(1);
    jobs->correctPaperSize("label203", unknown);
    EXPECT_EQ(unknown.dmPaperWidth(), 1) << "an id the printer lacks stays";
    // A table whose names stop short: the id's place lies beyond them, so nothing is found.
    pixspool::PaperTable shortNames = capabilities.papers;
    // Keeps the names before the index and drops the paper's own: with index 1 one name is left,
    // while the sizes still hold an entry at 1.
    shortNames.names.resize(static_cast<std::size_t>(index));
    DevMode beyond = reported;
    beyond.setDmPaperWidth(7);
    EXPECT_FALSE(pixspool::correctPaperSize(beyond, shortNames));
    EXPECT_EQ(beyond.dmPaperWidth(), 7);
}

TEST_F(PreferencesTest, TheConfirmedDialogIsCorrectedMadeCurrentAndSaved)
{
    // Shared with the package, so the test can change the reply and read what was shown while the
    // package goes on using the same dialog.
    auto dialog = std::make_shared<ScriptedDialog>();
    jobs->setPreferencesDialog(dialog);
    PrinterUtil::setPackage(jobs);
    PrinterUtil::init();
    PrinterUtil::setCurrentPrinter(QStringLiteral("label203"));
    // Built from PrinterUtil's folder, since the dialog is opened through PrinterUtil here and the
    // fixture's folder plays no part.
    const QString path = QString::fromStdString(
        pixspool::Pixspool::printFilePath(pixspool::stdSavedPrinterName("label203"),
                                          utf8(PrinterUtil::preferencesFolder())));
    // An empty folder would give an empty path, and the check below that no file exists would then
    // pass without testing anything.
    ASSERT_FALSE(PrinterUtil::preferencesFolder().isEmpty());

    // Cancelled: nothing written, nothing made current beyond what the dialog opened on.
    int closed = 0;
    // The callback runs on a cancel too. The counter goes up by one with each call in this test,
    // to four at the end.
    PrinterUtil::preferences([&closed] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(dialog->shownPrinter, "label203");
    ASSERT_TRUE(dialog->shownMode.has_value());
    EXPECT_EQ(dialog->shownMode->dmPaperWidth(), 500) << "the driver's defaults without a file";
    EXPECT_FALSE(QFileInfo::exists(path));
    // Opening the dialog loads the preferences and makes them current, so a cancel leaves that
    // loaded block in place.
    EXPECT_EQ(jobs->currentDevMode(), dialog->shownMode);

    // Confirmed with a driver that reports the paper's size wrongly.
    const int index = mediaIndexOfSize(capabilities, {400, 300});
    // Chooses the 40 x 30 mm paper but reports its width as 401. The correction has to turn it
    // back to the table's 400 before the block is made current and saved.
    dialog->reply = [index](const DevMode &current, const pixspool::CupsCapabilities &offered) {
        DevMode chosen = pixspool::withMedia(current, offered, index);
        chosen.setDmPaperWidth(401);
        return std::optional<DevMode>(chosen);
    };
    PrinterUtil::preferences([&closed] { ++closed; });
    EXPECT_EQ(closed, 2);
    // Read straight from the disk, so the file itself is checked and not what the package
    // remembers.
    const std::optional<DevMode> stored = pixspool::readPreferencesFile(pixspool::pathFromUtf8(utf8(path)));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->dmPaperWidth(), 400);
    EXPECT_EQ(stored->dmPaperLength(), 300);
    EXPECT_EQ(jobs->currentDevMode(), stored);

    // The next dialog opens on the saved file.
    dialog->reply = {};
    // With the reply emptied this opening is a cancel, so the saved file stays as it was and only
    // what the dialog was shown matters.
    PrinterUtil::preferences([&closed] { ++closed; });
    EXPECT_EQ(dialog->shownMode, stored);

    // No current printer: no dialog.
    PrinterUtil::setCurrentPrinter(QString());
    dialog->shownPrinter.clear();
    PrinterUtil::preferences([&closed] { ++closed; });
    // The caller is told that the dialog is over even though none was opened, so code that waits
    // for the callback does not wait for ever.
    EXPECT_EQ(closed, 4);
    EXPECT_TRUE(dialog->shownPrinter.empty());
}

TEST_F(PreferencesTest, OurDialogOnCupsSetsACustomSizeOrCancels)
{
    jobs->setPreferencesDialog(std::make_shared<CupsPreferencesDialog>());
    // The scheduler is asked in a worker: the window comes when it has answered.
    const auto openWindow = [this](int &closed) -> CupsPreferencesWindow * {
        // The callback keeps a reference to the test's counter, which therefore has to outlive the
        // window.
        jobs->preferences("label203", folderText(), [&closed] { ++closed; });
        CupsPreferencesWindow *shown = nullptr;
        const bool opened = waitFor([&shown] {
            // The window belongs to the dialog, so the test looks for it among the application's
            // top-level widgets. Only a visible one counts: a window closed earlier may still be
            // in the list.
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<CupsPreferencesWindow *>(widget); window != nullptr && window->isVisible())
                    shown = window;
            return shown != nullptr;
        });
        EXPECT_TRUE(opened) << "the dialog opens";
        return shown;
    };
    const auto press = [](CupsPreferencesWindow *window, QDialogButtonBox::StandardButton which) {
        QTest::mouseClick(window->findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
    };

    int closed = 0;
    CupsPreferencesWindow *window = openWindow(closed);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->mediaBox()->count(), 4) << "three labels and a custom size";
    EXPECT_EQ(window->resolutionBox()->currentText(), QStringLiteral("203 dpi"));
    EXPECT_FALSE(window->widthBox()->isEnabled());
    press(window, QDialogButtonBox::Cancel);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(QFileInfo::exists(preferencesFile("label203")));

    window = openWindow(closed);
    ASSERT_NE(window, nullptr);
    // The custom size is the last of the four entries, at index 3. Choosing it is what enables the
    // width box, so it comes before the values.
    window->mediaBox()->setCurrentIndex(window->mediaBox()->count() - 1);
    EXPECT_TRUE(window->widthBox()->isEnabled());
    // The boxes hold millimetres and the block tenths: 40 and 30 are stored as 400 and 300.
    window->widthBox()->setValue(40);
    window->lengthBox()->setValue(30);
    press(window, QDialogButtonBox::Ok);
    EXPECT_EQ(closed, 2);
    const std::optional<DevMode> stored = pixspool::readPreferencesFile(
        pixspool::pathFromUtf8(utf8(preferencesFile("label203"))));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->dmPaperSize(), DevMode::paperUser);
    EXPECT_EQ(stored->dmPaperWidth(), 400);
    EXPECT_EQ(stored->dmPaperLength(), 300);
    EXPECT_EQ(pixspool::optionValue(pixspool::cupsOptionsOf(*stored), "media"), "Custom.40x30mm");
    // The resolution was not touched in the dialog, so the printer's 203 has to survive the change
    // of paper.
    EXPECT_EQ(stored->dmYResolution(), 203);
}

} // namespace
