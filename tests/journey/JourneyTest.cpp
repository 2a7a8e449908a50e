// A user's first label, from the home tab to paper, through the program's window alone: the real
// program runs in the sandbox of scripts/app-sandbox.sh (its own X server, HOME, demo service and
// a private CUPS scheduler whose default queue captures every job), and this test clicks and types
// into it as a person does. What it checks it reads where a user's work ends up: the saved
// template file and its database row, and the page the printer received, whose barcode is read
// back from the rasterised PDF.
#include "BarcodeReadBack.h"
#include "CapturedJobs.h"
#include "DisplayUser.h"
#include "JsonText.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Every wait of the journey: the sanitizer build on a busy machine is slow, a stuck step is not.
constexpr auto deadline = 90s;

const QString labelTitle = u"Journey"_s;
const QString typedText = u"Hello journey"_s;
const QString barcodeContent = u"JOURNEY-2024"_s;

// The program's colours, as the screen shows them: its primary blue (the New, Create, Login and
// Print buttons), the editor's canvas around the label, the label itself, and its toasts.
constexpr QRgb primaryBlue = qRgb(0x33, 0x70, 0xff);
constexpr QRgb canvasGrey = qRgb(0xed, 0xee, 0xf1);
constexpr QRgb paperWhite = qRgb(0xff, 0xff, 0xff);
constexpr QRgb ink = qRgb(0, 0, 0);
constexpr QRgb toastGrey = qRgb(0x59, 0x59, 0x59);

// The main window opens at a fixed size with a fixed layout (logical pixels, no scaling in the
// sandbox); these are places in it, counted from its top left corner.
const QRect homeSidebarNew(0, 40, 240, 90);     // the home tab's New button, blue while nothing covers it
const QPoint besideLabel(200, 350);             // the editor's canvas left of the label
const QRect labelArea(296, 210, 394, 394);      // the label on the editor's canvas
const QPoint textTool(36, 155);                 // the editor's left tool bar: Text
const QPoint barcodeTool(36, 215);              // ... Barcode
const QPoint textSpot(400, 300);                // where the text is put on the label
const QPoint barcodeSpot(400, 450);             // where the barcode is put on the label
const QRect textSpotArea(290, 270, 220, 50);    // around the new text on the label
const QRect barcodeSpotArea(290, 420, 340, 140); // around the new barcode on the label
const QPoint contentField(1055, 275);           // the right panel's content box (text and barcode alike)
const QRect firstTemplateCard(272, 137, 150, 150); // the first card of the home tab's local template list
// In the new-label dialog, the label name field from the centre of the Create button.
const QPoint nameFieldFromCreate(35, -412);

QString environment(const char *name)
{
    return qEnvironmentVariable(name);
}

bool near(QRgb seen, QRgb expected, int tolerance = 10)
{
    return std::abs(qRed(seen) - qRed(expected)) <= tolerance && std::abs(qGreen(seen) - qGreen(expected)) <= tolerance
           && std::abs(qBlue(seen) - qBlue(expected)) <= tolerance;
}

// The smallest rectangle around the pixels of `area` that show `colour`; empty when none does.
QRect partShowing(const QImage &image, const QRect &area, QRgb colour, int tolerance = 10)
{
    QRect found;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (near(image.pixel(x, y), colour, tolerance))
                found |= QRect(x, y, 1, 1);
    return found;
}

// How many pixels of `image` show `colour`: a toast is a block of them, text and bars have a few at their edges.
int pixelsShowing(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixel(x, y), colour, 4) ? 1 : 0;
    return count;
}

// The stored template file as JSON; nothing while it is missing or not whole.
std::optional<Json> readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return jsontext::decode(QString::fromUtf8(file.readAll()));
}

// Rows of the application's database, by the sqlite3 program; nothing when it cannot be read.
std::optional<Json> query(const QString &database, const QString &sql)
{
    const std::optional<QString> rows = runProgram(u"sqlite3"_s, {u"-readonly"_s, u"-json"_s, database, sql});
    if (!rows)
        return std::nullopt;
    // sqlite3 prints nothing at all for no rows.
    return rows->trimmed().isEmpty() ? Json::array() : jsontext::decode(*rows);
}

// The elements of a stored template: its drawing is JSON kept as a text inside the file's JSON.
Json elementsOf(const Json &file)
{
    if (!file.is_object() || !file.contains("editJsonString") || !file["editJsonString"].is_string())
        return Json::array();
    const std::optional<Json> drawing = jsontext::decode(file["editJsonString"].get<std::string>());
    if (!drawing || !drawing->is_object() || !drawing->contains("templates"))
        return Json::array();
    return (*drawing)["templates"];
}

// The first element of `code` ("text", "barcode") with its value under `key`; null when none.
Json elementOf(const Json &elements, const std::string &code)
{
    for (const Json &element : elements)
        if (element.is_object() && element.value("code", std::string()) == code)
            return element;
    return nullptr;
}

class JourneyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(user.connected()) << "no X display: run this under scripts/app-sandbox.sh";
        window = environment("VELLORA_WINDOW").toULong();
        data = environment("VELLORA_DATA");
        captured = environment("VELLORA_CAPTURED");
        ASSERT_NE(window, 0UL) << "no application window named: run this under scripts/app-sandbox.sh";
        frame = user.geometry(window);
        ASSERT_FALSE(frame.isEmpty()) << "the application's window is not shown";
    }

    // The window as the user sees it now.
    QImage seen() const { return user.look(frame); }
    // A point of the window on the screen.
    QPoint on(QPoint inWindow) const { return frame.topLeft() + inWindow; }
    void clickAt(QPoint inWindow) { user.click(on(inWindow)); }

    // Waits until `done` holds; otherwise fails, keeping what the window showed then as
    // journey-<what>.png in the working folder.
    testing::AssertionResult waitUntil(const QString &what, const std::function<bool()> &done)
    {
        const testing::AssertionResult result = waitFor(done, deadline);
        if (result)
            return result;
        const QString shot = QDir::current().filePath(u"journey-"_s + what + u".png"_s);
        seen().save(shot);
        return testing::AssertionFailure() << "not reached: " << what.toStdString() << ": " << result.message()
                                           << " (what the window showed: " << shot.toStdString() << ")";
    }

    // Waits until the window shows what `shows` looks for.
    testing::AssertionResult waitUntilShown(const QString &what, const std::function<bool(const QImage &)> &shows)
    {
        return waitUntil(what, [&] {
            const QImage last = seen();
            return !last.isNull() && shows(last);
        });
    }

    // The home tab with nothing over it: its New button is blue.
    testing::AssertionResult waitForHome()
    {
        return waitUntilShown(u"home"_s, [](const QImage &window) {
            return partShowing(window, homeSidebarNew, primaryBlue).width() > 150;
        });
    }

    // The editor with nothing over it: the canvas's grey beside the label.
    testing::AssertionResult waitForEditor(const QString &what)
    {
        return waitUntilShown(what, [](const QImage &window) { return near(window.pixel(besideLabel), canvasGrey, 2); });
    }

    // A dialog over the window (its backdrop darkens the rest) with a wide blue button in `area`;
    // the button's centre.
    std::optional<QPoint> waitForDialogButton(const QString &what, const QRect &area)
    {
        QRect button;
        const bool shown = waitUntilShown(what, [&](const QImage &window) {
            if (partShowing(window, homeSidebarNew, primaryBlue).width() > 150
                || near(window.pixel(besideLabel), canvasGrey, 2))
                return false;
            button = partShowing(window, area, primaryBlue);
            return button.width() > 150;
        });
        return shown ? std::optional<QPoint>(button.center()) : std::nullopt;
    }

    DisplayUser user;
    unsigned long window = 0;
    QRect frame;
    QString data;
    QString captured;
};

TEST_F(JourneyTest, NewLabelWithTextAndBarcodeIsSavedReopenedAndPrinted)
{
    const QString database = data + u"/db/UserDB.db"_s;
    const QString templateFile = data + u"/db/template/"_s + labelTitle + u".vqz"_s;

    // A first start without an account asks the user to sign in; the user closes that dialog by
    // its cross, at the top right of its white half.
    ASSERT_TRUE(waitForDialogButton(u"sign-in"_s, QRect(500, 300, 500, 150)));
    QRect signIn;
    ASSERT_TRUE(waitUntilShown(u"sign-in"_s, [&](const QImage &window) {
        signIn = partShowing(window, QRect(300, 40, 800, 620), paperWhite, 0);
        return signIn.width() > 300;
    }));
    clickAt(QPoint(signIn.right() - 29, signIn.top() + 26));
    ASSERT_TRUE(waitForHome());

    // New: the new-label dialog; the label gets its name and is created at the offered size.
    user.press(u"Control_L+n"_s);
    const std::optional<QPoint> create = waitForDialogButton(u"new-label"_s, QRect(100, 520, 560, 120));
    ASSERT_TRUE(create);
    clickAt(*create + nameFieldFromCreate);
    user.press(u"Control_L+a"_s);
    user.type(labelTitle);
    clickAt(*create);
    ASSERT_TRUE(waitForEditor(u"editor"_s));

    // A text, put on the label and typed into the panel's content box.
    clickAt(textTool);
    clickAt(textSpot);
    ASSERT_TRUE(waitUntilShown(u"text-placed"_s, [](const QImage &window) {
        return !partShowing(window, textSpotArea, ink, 60).isEmpty();
    }));
    clickAt(contentField);
    user.type(typedText);

    // A barcode (Code 128 is the one offered), its content typed over the example content.
    clickAt(barcodeTool);
    clickAt(barcodeSpot);
    ASSERT_TRUE(waitUntilShown(u"barcode-placed"_s, [](const QImage &window) {
        return partShowing(window, barcodeSpotArea, ink, 60).width() > 150;
    }));
    clickAt(contentField);
    user.press(u"Control_L+a"_s);
    user.type(barcodeContent);

    // Save: the keys belong to the canvas, which a click beside the label focuses (and which
    // leaves nothing selected).
    clickAt(besideLabel);
    user.press(u"Control_L+s"_s);
    std::optional<Json> saved;
    ASSERT_TRUE(waitUntil(u"saved"_s, [&] {
        saved = readJson(templateFile);
        const Json elements = saved ? elementsOf(*saved) : Json::array();
        return elements.size() == 2;
    }));
    EXPECT_EQ(saved->value("title", std::string()), labelTitle.toStdString());
    const Json elements = elementsOf(*saved);
    const Json text = elementOf(elements, "text");
    const Json barcode = elementOf(elements, "barcode");
    ASSERT_TRUE(text.is_object()) << elements.dump();
    ASSERT_TRUE(barcode.is_object()) << elements.dump();
    EXPECT_EQ(text.value("text", std::string()), typedText.toStdString());
    EXPECT_EQ(barcode.value("content", std::string()), barcodeContent.toStdString());
    EXPECT_EQ(barcode.value("type", std::string()), "Code128");

    std::optional<Json> rows;
    ASSERT_TRUE(waitUntil(u"database-row"_s, [&] {
        rows = query(database, u"SELECT title, fileDir, fileName, width, height FROM template"_s);
        return rows && rows->size() == 1;
    })) << (rows ? rows->dump() : std::string("unreadable"));
    const Json row = rows->at(0);
    EXPECT_EQ(row.value("title", std::string()), labelTitle.toStdString());
    EXPECT_EQ(QDir(QString::fromStdString(row.value("fileDir", std::string())))
                  .filePath(QString::fromStdString(row.value("fileName", std::string()))),
              templateFile);
    // The default label, shown in inches (the unit of the fresh US English settings), is made at
    // exactly its size.
    EXPECT_DOUBLE_EQ(row.value("width", 0.0), 100.0);
    EXPECT_DOUBLE_EQ(row.value("height", 0.0), 100.0);

    QFile savedFile(templateFile);
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    const QByteArray savedBytes = savedFile.readAll();
    savedFile.close();
    // The file is written before the window paints what the last keys and clicks did: the label as
    // saved is the one painted with nothing selected any more (no blue selection frame) and without
    // the toast that tells the user it was saved.
    QImage drawn;
    ASSERT_TRUE(waitUntilShown(u"saved-label"_s, [&](const QImage &window) {
        drawn = window.copy(labelArea);
        return partShowing(drawn, drawn.rect(), primaryBlue, 60).isEmpty()
               && pixelsShowing(drawn, toastGrey) < 1000;
    }));

    // Close the tab: nothing is left unsaved, so the home tab comes back at once, the new label
    // first in its local template list; a click on its card opens it again.
    user.press(u"Control_L+w"_s);
    ASSERT_TRUE(waitForHome());
    ASSERT_TRUE(waitUntilShown(u"template-card"_s, [](const QImage &window) {
        return partShowing(window, firstTemplateCard, ink, 60).width() > 30;
    }));
    clickAt(firstTemplateCard.center());
    ASSERT_TRUE(waitForEditor(u"reopened"_s));
    // The reopened label looks as it did when it was saved, and opening it changed nothing.
    const bool alike = waitUntilShown(u"reopened-label"_s,
                                      [&](const QImage &window) { return window.copy(labelArea) == drawn; });
    if (!alike)
        drawn.save(QDir::current().filePath(u"journey-saved-label.png"_s));
    EXPECT_TRUE(alike) << "the reopened label does not look as saved (as saved: journey-saved-label.png)";
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(savedFile.readAll(), savedBytes) << "opening the template rewrote its file";

    // Print: the print preview, printed to the sandbox's default queue, which keeps the job.
    const QStringList before = capturedDocumentsIn(captured);
    clickAt(besideLabel);
    user.press(u"Control_L+p"_s);
    const std::optional<QPoint> print = waitForDialogButton(u"print-preview"_s, QRect(100, 450, 500, 200));
    ASSERT_TRUE(print);
    clickAt(*print);
    const std::optional<CapturedJob> job = waitForCapturedJobIn(captured, before, deadline);
    ASSERT_TRUE(job) << "no job reached the capture queue " << captured.toStdString();
    // Read at the dots the page was made on: the capture queue states no resolution, so the page
    // carries the label image's twelve dots a millimetre (304.8 dpi), a code's modules on whole dots.
    const QImage page = rasterised(job->document, 1, 305);
    ASSERT_FALSE(page.isNull()) << "the printed document is no PDF: " << job->document.toStdString();
    EXPECT_EQ(job->copies, u"1"_s);
    EXPECT_EQ(decodeBarcode(withQuietZone(page)), std::optional<QString>(barcodeContent));
    ASSERT_TRUE(waitForEditor(u"after-printing"_s));
}

} // namespace
