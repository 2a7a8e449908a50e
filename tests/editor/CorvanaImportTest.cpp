// Reading a label document into the editor: the reading rules seen through the import, the round
// trip of every element kind, the modification test, the host's two notices, and undo rebuilding
// the editor's own nodes.
#include "EveryKindDocument.h"
#include "JarsEditor.h"

#include "LabelLocalizationsDelegate.h"
#include "ManualTickTimer.h"
#include "ScopedLocale.h"
#include "node/UnknownNode.h"
#include "state/CorvanaController.h"
#include "views/nodes/CvBarcodeNode.h"
#include "views/nodes/CvDateTimeNode.h"
#include "views/nodes/CvImageNode.h"
#include "views/nodes/CvLineNode.h"
#include "views/nodes/CvMaterialNode.h"
#include "views/nodes/CvSerialNode.h"
#include "views/nodes/CvShapeNode.h"
#include "views/nodes/CvTextNode.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <limits>

namespace {

// Goes through UTF-8, and malformed text makes Json::parse throw, so this is for texts the test
// knows to be good; the broken texts go straight to importJson as a QString.
Json parse(const QString &text)
{
    return Json::parse(text.toStdString());
}

const auto ignoreApp = [] {};
const auto ignoreFonts = [](const QList<LvFontFamilyPtr> &) {};

// Hands over a document already parsed, so a row can hold what the text form could not, such as a
// NaN. The result is nullopt on success and a message on failure.
std::optional<QString> import(CorvanaController &editor, const Json &document)
{
    return editor.importJson(ignoreApp, ignoreFonts, document);
}

// Gives a copy of the first record with this id. Each record looked at must have an "id", because
// operator[] on a const object cannot add a missing key.
Json recordOf(const Json &document, const char *id)
{
    for (const Json &record : document["templates"])
        if (record["id"] == id)
            return record;
    // ADD_FAILURE marks the test failed without leaving it, which a function with a return value
    // needs, as the ASSERT macros only work where nothing is returned. The caller goes on with a
    // null record.
    ADD_FAILURE() << "no record " << id;
    return {};
}

// The keys the engine writes and the editor does not read back, by element code.
std::vector<std::string> unreadKeys(const std::string &code)
{
    // These four are dropped for every kind and the conditions below add to them. A "line" ends
    // with nine: these, then version and refkey, serial, and width and height.
    std::vector<std::string> keys = {"value", "device", "text_axis", "transform_scale"};
    const bool textLike = code == "text" || code == "serialNumber" || code == "datetime";
    if (textLike)
        keys.push_back("ratio_box");
    // For a barcode or a qrcode, version, refkey and serial stay in the compared record, so the
    // round trip has to bring them back unchanged.
    if (code != "barcode" && code != "qrcode")
        keys.insert(keys.end(), {"version", "refkey"});
    if (code != "serialNumber" && code != "barcode" && code != "qrcode")
        keys.push_back("serial");
    if (code == "serialNumber" || code == "datetime")
        keys.push_back("text");
    if (code == "line")
        keys.insert(keys.end(), {"width", "height"});
    // The picture's processing is the image element's alone.
    if (code == "material" || code == "symbol")
        keys.insert(keys.end(), {"effect_type", "effect_value", "min_effect_value", "max_effect_value", "clip_content",
                                 "effect_content", "binary_path"});
    return keys;
}

// Works on its own copy, so the caller's document stays whole. Erasing a key a record does not
// have does nothing, so the same lists serve both the original and the written document.
Json withoutUnreadKeys(Json document)
{
    for (Json &record : document["templates"])
        for (const std::string &key : unreadKeys(record["code"].get<std::string>()))
            record.erase(key);
    return document;
}

} // namespace

// ---- the reading rules, through the import

struct ImportCase
{
    const char *name;
    std::function<void(Json &document)> change;
    // None: the import must fail and leave the label as it was.
    std::function<void(const CorvanaController &)> check = {};
};

// Each row breaks or alters one thing in a small valid document and imports it over a label
// already open. A row with a check must succeed; a row without one must fail and leave the open
// label alone.
TEST(CorvanaImportTest, ReadingRulesDecideWhatAnImportTakesAndAFailureLeavesTheLabel)
{
    const Json line = recordOf(parse(everyKindDocument()), "line0");
    // The numbers are written with a decimal point on purpose. Json keeps 150.0 and 150 as
    // different types, so the "whole" rows change nothing but the type and still fail the import.
    const Json base = {{"schema", {{"size", {{"width", 150.0}, {"height", 60.0}}}, {"scale", 3.0}}},
                       {"templates", Json::array({line})}};
    // The inner lambda keeps its own copy of the scale, because it runs long after the call to
    // scaleIs has returned.
    const auto scaleIs = [](double scale) { return [scale](const CorvanaController &e) { EXPECT_EQ(e.templateScale(), scale); }; };
    // An element whose code is unknown or absent does not fail the import; it becomes a 50 by 50
    // UnknownNode at the origin. A failed ASSERT here leaves this lambda only, and the loop goes
    // on to the next row.
    const auto placeholder = [](const CorvanaController &e) {
        ASSERT_EQ(e.nodes().size(), 1);
        const auto *unknown = dynamic_cast<const UnknownNode *>(e.nodes().front().get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(unknown->size(), QSizeF(50, 50));
        EXPECT_EQ(unknown->key(), QStringLiteral("line0")) << "the key is the one thing kept";
        EXPECT_EQ(unknown->offset(), QPointF(0, 0));
    };
    // Wrong types are met in two ways. A whole-number scale or width fails the import, while
    // column_spacing 2 or column_count 4.0 is passed over and the open label's 2.5 and 3 stay. In
    // the same way a null title leaves "Jams" and a background colour of red leaves white.
    const std::vector<ImportCase> cases = {
        {"scale whole", [](Json &d) { d["schema"]["scale"] = 3; }},
        {"scale decimal", [](Json &d) { d["schema"]["scale"] = 2.5; }, scaleIs(2.5)},
        {"scale absent", [](Json &d) { d["schema"].erase("scale"); }, scaleIs(1.0)},
        {"scale zero", [](Json &d) { d["schema"]["scale"] = 0.0; }},
        {"width whole", [](Json &d) { d["schema"]["size"]["width"] = 150; }},
        {"size empty", [](Json &d) { d["schema"]["size"] = Json::object(); },
         [](const CorvanaController &e) { EXPECT_EQ(e.labelSize(), QSizeF(100, 100)); }},
        {"size absent", [](Json &d) { d["schema"].erase("size"); }},
        {"schema absent", [](Json &d) { d.erase("schema"); }},
        {"schema a list", [](Json &d) { d["schema"] = Json::array(); }},
        {"templates absent", [](Json &d) { d.erase("templates"); }},
        {"templates an object", [](Json &d) { d["templates"] = Json::object(); }},
        {"templates empty", [](Json &d) { d["templates"] = Json::array(); },
         [](const CorvanaController &e) {
             // No elements is a valid label: the old nodes go, and the size of 150 by 60 shows
             // that the new schema was really taken.
             EXPECT_TRUE(e.nodes().isEmpty());
             EXPECT_EQ(e.labelSize(), QSizeF(150, 60));
         }},
        {"element not an object", [](Json &d) { d["templates"].push_back("text"); }},
        {"code triangle", [](Json &d) { d["templates"][0]["code"] = "triangle"; }, placeholder},
        {"code absent", [](Json &d) { d["templates"][0].erase("code"); }, placeholder},
        {"code a number", [](Json &d) { d["templates"][0]["code"] = 5; }},
        {"required key absent", [](Json &d) { d["templates"][0].erase("allow_move"); }},
        {"column spacing whole", [](Json &d) { d["schema"]["column_spacing"] = 2; },
         [](const CorvanaController &e) { EXPECT_EQ(e.columnSpacing(), 2.5); }},
        {"column spacing decimal", [](Json &d) { d["schema"]["column_spacing"] = 2.0; },
         [](const CorvanaController &e) { EXPECT_EQ(e.columnSpacing(), 2.0); }},
        {"column count decimal", [](Json &d) { d["schema"]["column_count"] = 4.0; },
         [](const CorvanaController &e) { EXPECT_EQ(e.columnCount(), 3); }},
        {"column count whole", [](Json &d) { d["schema"]["column_count"] = 4; },
         [](const CorvanaController &e) { EXPECT_EQ(e.columnCount(), 4); }},
        // A record that names no count gives the label none, which a save writes as it is.
        {"column count zero", [](Json &d) { d["schema"]["column_count"] = 0; },
         [](const CorvanaController &e) { EXPECT_EQ(e.columnCount(), 0); }},
        {"column count below zero", [](Json &d) { d["schema"]["column_count"] = -2; }},
        {"element width below zero", [](Json &d) { d["templates"][0]["size"]["width"] = -12.5; }},
        {"element width minus zero", [](Json &d) { d["templates"][0]["size"]["width"] = -0.0; }},
        {"element height zero", [](Json &d) { d["templates"][0]["size"]["height"] = 0.0; }},
        {"element cap width zero", [](Json &d) { d["templates"][0]["max_size"] = {{"width", 0.0}, {"height", 90.0}}; }},
        {"title null", [](Json &d) { d["schema"]["title"] = nullptr; },
         [](const CorvanaController &e) { EXPECT_EQ(e.title(), QStringLiteral("Jams")); }},
        {"background colour red", [](Json &d) { d["schema"]["background_color"] = 0xFFFF0000u; },
         [](const CorvanaController &e) { EXPECT_EQ(e.backgroundColor(), 0xFFFFFFFFu); }},
        {"background colour as text", [](Json &d) { d["schema"]["background_color"] = "#FF0000"; },
         [](const CorvanaController &e) { EXPECT_EQ(e.nodes().size(), 1); }},
        {"element version a number", [](Json &d) { d["templates"][0]["version"] = 2; }},
        {"element device a number", [](Json &d) { d["templates"][0]["device"] = 1; }},
        {"element font record malformed", [](Json &d) { d["templates"][0]["lv_font_family"] = {{"file_name", 3}}; }},
    };
    for (const ImportCase &row : cases) {
        SCOPED_TRACE(row.name);
        // A label already open: its nodes, its column layout (3 columns 2.5 mm apart), its title "Jams".
        auto editor = makeEditor();
        // A fresh editor for each row, filled with a document unlike the base in size, nodes,
        // columns and title, so that what an import keeps can be told from what it replaces.
        ASSERT_EQ(editor->importJson(ignoreApp, ignoreFonts, everyKindDocument()), std::nullopt);
        // A copy of the list, not a reference, since the editor's own list changes with an import.
        // Its shared pointers also keep the old nodes alive, so a new node cannot turn up at an
        // old address.
        const QList<CanvasNodePtr> previous = editor->nodes();
        Json document = base;
        row.change(document);
        const std::optional<QString> failure = import(*editor, document);
        if (row.check) {
            EXPECT_EQ(failure, std::nullopt) << failure.value_or(QString()).toStdString();
            row.check(*editor);
        } else {
            EXPECT_NE(failure, std::nullopt);
            // Compares pointers, not contents: after a failure the label must hold the very same
            // node objects, so rebuilding equal ones would not pass.
            EXPECT_EQ(editor->nodes(), previous);
            EXPECT_EQ(editor->labelSize(), QSizeF(120, 90)); // the first document's
        }
    }
}

// The first text is cut off, the other two are valid JSON that is not an object. All three must
// come back as a message, with no exception reaching the caller.
TEST(CorvanaImportTest, TextThatIsNotADocumentIsReportedAndChangesNothing)
{
    // One editor takes all three texts, so a change left behind by one would still be seen after
    // the next. Nothing was opened before, so 120 by 90 is the size makeEditor gave it.
    auto editor = makeEditor();
    for (const QString &bad : {QStringLiteral("{\"schema\":"), QStringLiteral("[]"), QStringLiteral("7")}) {
        SCOPED_TRACE(bad.toStdString());
        const std::optional<QString> failure = editor->importJson(ignoreApp, ignoreFonts, bad);
        ASSERT_NE(failure, std::nullopt);
        EXPECT_FALSE(failure->isEmpty());
        EXPECT_EQ(editor->labelSize(), QSizeF(120, 90));
    }
}

// ---- round trip and the modification test

TEST(CorvanaImportTest, EveryKindReadsAsTheEditorsOwnNodeAndWritesBackTheSameDocument)
{
    const QString original = everyKindDocument();
    auto editor = makeEditor();
    ASSERT_EQ(editor->importJson(ignoreApp, ignoreFonts, original), std::nullopt);

    // A reference to the editor's live list, good only while no import or undo replaces the nodes;
    // the checks on it come before anything else is done to this editor.
    const QList<CanvasNodePtr> &nodes = editor->nodes();
    // The document's order is the order of the nodes, so each index below stands for one record.
    // CvBarcodeNode and CvMaterialNode each serve two of them, which makes eight classes for ten
    // elements.
    ASSERT_EQ(nodes.size(), 10);
    EXPECT_NE(dynamic_cast<CvTextNode *>(nodes[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<CvSerialNode *>(nodes[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<CvDateTimeNode *>(nodes[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<CvBarcodeNode *>(nodes[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<CvBarcodeNode *>(nodes[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<CvImageNode *>(nodes[5].get()), nullptr);
    EXPECT_NE(dynamic_cast<CvMaterialNode *>(nodes[6].get()), nullptr);
    EXPECT_NE(dynamic_cast<CvMaterialNode *>(nodes[7].get()), nullptr);
    EXPECT_NE(dynamic_cast<CvLineNode *>(nodes[8].get()), nullptr);
    EXPECT_NE(dynamic_cast<CvShapeNode *>(nodes[9].get()), nullptr);
    EXPECT_EQ(editor->columnCount(), 3);
    EXPECT_EQ(editor->columnSpacing(), 2.5);
    EXPECT_EQ(editor->title(), QStringLiteral("Jams"));
    EXPECT_EQ(editor->labelSize(), QSizeF(120, 90));
    // Opening a document is not itself a step that can be undone.
    EXPECT_FALSE(editor->canUndo());

    // The import lays the label out as it is first shown: a text takes the size its content
    // needs and a picture its own proportions, whatever box the document gave them; everything
    // else is written back as it was read.
    const QString first = editor->exportJson();
    Json laidOut = withoutUnreadKeys(parse(first));
    Json read = withoutUnreadKeys(parse(original));
    // For the kinds that lay themselves out, the size must really differ from the one read before
    // it is erased from both sides. Otherwise the erasing could hide that no layout took place.
    for (const std::string code : {"text", "serialNumber", "datetime", "image", "material", "symbol"}) {
        for (std::size_t i = 0; i < read["templates"].size(); ++i) {
            if (read["templates"][i]["code"] != code)
                continue;
            EXPECT_NE(laidOut["templates"][i]["size"], read["templates"][i]["size"]) << code << " is laid out";
            laidOut["templates"][i].erase("size");
            read["templates"][i].erase("size");
        }
    }
    // Compares the written text rather than the values, because a whole 2 and a decimal 2.0 are
    // equal as numbers but dump differently, and the reading rules treat the two types
    // differently.
    EXPECT_EQ(laidOut.dump(), read.dump());

    // A second editor reads what the first one wrote. The boxes are already laid out by now, so no
    // key is left out and the texts must match exactly: writing and reading again changes nothing
    // more.
    auto again = makeEditor();
    ASSERT_EQ(again->importJson(ignoreApp, ignoreFonts, first), std::nullopt);
    EXPECT_EQ(again->exportJson(), first);

    // The answer is 1 when the label matches the given document, -1 when it differs and 0 when the
    // given text cannot be used for comparing.
    EXPECT_EQ(again->isEqualTemplate(first), 1);
    // A new title is not counted as a modification, so the answer stays 1.
    again->setTitle(QStringLiteral("Other"));
    EXPECT_EQ(again->isEqualTemplate(first), 1);
    // Only the offset is named, and moving one element is enough to turn the answer to -1.
    again->nodes()[3]->update({.offset = QPointF(1.0, 2.0)});
    EXPECT_EQ(again->isEqualTemplate(first), -1);
    // The first editor read another text than the second, yet it matches too, since this is the
    // document it wrote. Turning the whole label then counts as a change, as moving an element
    // did.
    EXPECT_EQ(editor->isEqualTemplate(first), 1);
    editor->updateTemplate(TemplateUpdate{.quarterTurns = 1});
    EXPECT_EQ(editor->isEqualTemplate(first), -1);
    EXPECT_EQ(editor->isEqualTemplate(QStringLiteral("not json")), 0);
    // Well-formed JSON, but the schema has no size, the same lack that fails an import in the
    // "size absent" row.
    EXPECT_EQ(editor->isEqualTemplate(QStringLiteral("{\"templates\": [], \"schema\": {}}")), 0);
}

// ---- locales

namespace {

// The pictures the barcode nodes draw (SVG), in the nodes' order.
QStringList barcodePictures(const CorvanaController &editor)
{
    QStringList pictures;
    for (const CanvasNodePtr &node : editor.nodes())
        if (const auto *barcode = dynamic_cast<const BarcodeNode *>(node.get()))
            pictures.append(barcode->pictureSvg());
    return pictures;
}

// Both as plain text, for readable failures.
struct WrittenDocument
{
    std::string json;
    std::string pictures;
};

// The every-kind document made, read and written again by an editor in a locale.
WrittenDocument writtenIn(const char *name)
{
    // Declared first so that it is destroyed last: making the document, importing, exporting and
    // drawing the pictures all happen while the locale is in force, and the earlier one is back
    // when the caller goes on.
    const ScopedLocale locale(name);
    EXPECT_TRUE(locale.active()) << name << " is not installed (scripts/deps.sh installs it)";
    auto editor = makeEditor();
    EXPECT_EQ(editor->importJson(ignoreApp, ignoreFonts, everyKindDocument()), std::nullopt) << name;
    // The pictures are joined by line breaks and the test splits them the same way, so its count
    // of two holds only if no picture contains a line break itself.
    return {editor->exportJson().toStdString(), barcodePictures(*editor).join(u'\n').toStdString()};
}

} // namespace

// The text written under "C" is the measure. Each other locale must write the same text and
// pictures, and a reader in a locale with the other decimal sign must write them again unchanged.
TEST(CorvanaImportTest, ADocumentWrittenInOneLocaleReadsBackTheSameInAnother)
{
    const WrittenDocument inC = writtenIn("C");
    // Without a number that has a fraction the whole test would pass for nothing, as a decimal
    // comma could not show. The viewBox pattern below makes the same demand of the pictures.
    EXPECT_NE(inC.json.find("\"font_size\":14.5"), std::string::npos) << "a font size with a fraction";
    const QStringList pictures = QString::fromStdString(inC.pictures).split(u'\n');
    ASSERT_EQ(pictures.size(), 2);
    for (const QString &picture : pictures)
        EXPECT_TRUE(picture.contains(QRegularExpression(QStringLiteral("viewBox=\"0 0 \\d+\\.\\d+ \\d+\\.\\d+\""))))
            << picture.toStdString();

    // Both locales write a decimal comma through the C library and Qt's default locale.
    const std::pair<const char *, const char *> cases[] = {
        {"de_DE.UTF-8", "C"}, {"C", "de_DE.UTF-8"}, {"ru_RU.UTF-8", "C"}, {"C", "ru_RU.UTF-8"}};
    for (const auto &[writer, reader] : cases) {
        // writtenIn has ended its own locale by the time the reader's is set, so the two are not
        // in force together.
        const WrittenDocument written = writtenIn(writer);
        EXPECT_EQ(written.json, inC.json) << writer;
        EXPECT_EQ(written.pictures, inC.pictures) << writer;

        const ScopedLocale locale(reader);
        ASSERT_TRUE(locale.active()) << reader;
        // Makes sure the locale really took effect: a point is expected for "C" and a comma for
        // the others. The std::string makes this a comparison of text, not of two pointers.
        ASSERT_EQ(ScopedLocale::decimalPoint(), reader == std::string("C") ? "." : ",");
        auto editor = makeEditor();
        ASSERT_EQ(editor->importJson(ignoreApp, ignoreFonts, QString::fromStdString(written.json)), std::nullopt)
            << writer << " to " << reader;
        EXPECT_EQ(editor->exportJson().toStdString(), written.json) << writer << " to " << reader;
        EXPECT_EQ(barcodePictures(*editor).join(u'\n').toStdString(), written.pictures) << writer << " to " << reader;
    }
}

// ---- the host's notices

TEST(CorvanaImportTest, AMissingFontIsReportedOncePerDownloadAddress)
{
    QTemporaryDir fonts;
    ASSERT_TRUE(fonts.isValid());
    // Opening for writing creates the file and closing leaves it empty. An empty file is enough,
    // as the font is looked for by its file name and Present.ttf must not be reported.
    QFile present(fonts.filePath(QStringLiteral("Present.ttf")));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.close();

    Json document = parse(everyKindDocument());
    // A reference into the document, so the font records set through it here and again further
    // down are what each import reads.
    Json &templates = document["templates"];
    const Json missing = {{"font_family", "Noto Serif"}, {"file_name", "NotoSerif.ttf"},
                          {"download_url", "https://fonts.example/noto-serif.ttf"}};
    templates[0]["lv_font_family"] = missing; // text
    templates[1]["lv_font_family"] = missing; // serial number: the same font again
    templates[2]["lv_font_family"] = {{"font_family", "Gone"}, {"file_name", "Gone.ttf"}}; // no address
    templates[3]["lv_font_family"] = {{"font_family", "Present"}, {"file_name", "Present.ttf"},
                                      {"download_url", "https://fonts.example/present.ttf"}};

    auto editor = makeEditor(QSizeF(40, 30), fonts.path());
    QList<QList<LvFontFamilyPtr>> reports;
    const auto failure = editor->importJson(ignoreApp, [&](const QList<LvFontFamilyPtr> &f) { reports.append(f); }, document);
    ASSERT_EQ(failure, std::nullopt) << failure->toStdString();
    // One call with one entry comes out of four font records: the two with the same address count
    // once, the one without an address is left out, and the one whose file exists is not missing.
    ASSERT_EQ(reports.size(), 1);
    ASSERT_EQ(reports[0].size(), 1);
    EXPECT_EQ(reports[0][0]->downloadURL(), QStringLiteral("https://fonts.example/noto-serif.ttf"));

    reports.clear();
    // The two missing fonts with an address now name the present file. With only the font without
    // an address missing, the notice must not run at all, which is more than running with an empty
    // list.
    templates[0]["lv_font_family"] = templates[3]["lv_font_family"];
    templates[1]["lv_font_family"] = templates[3]["lv_font_family"];
    ASSERT_EQ(editor->importJson(ignoreApp, [&](const QList<LvFontFamilyPtr> &f) { reports.append(f); }, document), std::nullopt);
    EXPECT_TRUE(reports.isEmpty());
}

TEST(CorvanaImportTest, ADocumentFromThePhoneAppIsReportedOnce)
{
    const Json line = recordOf(parse(everyKindDocument()), "line0");
    // Copies the line's record and then lays the given keys over it, so a row states only what
    // matters to it and the rest stays a valid element.
    const auto element = [&line](const char *id, Json keys) {
        Json record = line;
        record["id"] = id;
        for (auto &[key, value] : keys.items())
            record[key] = value;
        return record;
    };
    struct Case
    {
        const char *name;
        Json templates;
        int notices;
    };
    // A notice needs an element with a turn other than 0 or null, and with it either an old
    // version, "002" or "1", or the device "iOS" or "android" spelled exactly so. The first row
    // has two such elements and still expects one notice.
    const std::vector<Case> cases = {
        {"two turned elements of version 2",
         {element("a", {{"version", "002"}, {"quarter_turns", 1}}), element("b", {{"version", "002"}, {"quarter_turns", 2}})}, 1},
        {"version 1, turned", {element("a", {{"version", "1"}, {"quarter_turns", 3}})}, 1},
        {"version 2, not turned", {element("a", {{"version", "002"}, {"quarter_turns", 0}})}, 0},
        {"version 2, no turns", {element("a", {{"version", "002"}, {"quarter_turns", nullptr}})}, 0},
        {"a phone, turned", {element("a", {{"version", "003"}, {"device", "iOS"}, {"quarter_turns", 3}})}, 1},
        {"android, turned", {element("a", {{"version", "003"}, {"device", "android"}, {"quarter_turns", 1}})}, 1},
        {"a phone spelled otherwise", {element("a", {{"version", "003"}, {"device", "ios"}, {"quarter_turns", 1}})}, 0},
        {"windows, turned", {element("a", {{"version", "003"}, {"device", "windows"}, {"quarter_turns", 1}})}, 0},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        auto editor = makeEditor();
        int notices = 0;
        // An empty size object is enough for a valid schema, as the "size empty" row shows.
        const Json document = {{"schema", {{"size", Json::object()}}}, {"templates", row.templates}};
        const auto failure = editor->importJson([&] { ++notices; }, ignoreFonts, document);
        EXPECT_EQ(failure, std::nullopt) << failure.value_or(QString()).toStdString();
        EXPECT_EQ(notices, row.notices);
    }
}

TEST(CorvanaImportTest, ElementsWhoseSizeCannotBeUsedTakeTheirKindsSmallestSizeWithOneNotice)
{
    const Json intact = parse(everyKindDocument());
    // What the editor writes for the undamaged document, layout included. Elements a row leaves
    // alone are compared with this and not with the document as read, whose boxes the layout
    // changes.
    auto reference = makeEditor();
    ASSERT_EQ(import(*reference, intact), std::nullopt);
    const Json asRead = parse(reference->exportJson());

    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        // "size": every element's own size; "max_size": the cap of the line and the shape, the kinds
        // that have one, and of the text, whose kind reads none.
        const char *key;
        const char *side;
        double value;
    };
    std::vector<Case> cases;
    // Only a document in memory holds these: one read from a file that holds a side of zero or
    // below is refused (ReadingRulesDecideWhatAnImportTakesAndAFailureLeavesTheLabel).
    for (const char *key : {"size", "max_size"}) {
        // Each key gets three broken widths and one broken height, eight rows in all. The side not
        // named keeps a good value, so one bad side must be enough to discard the size.
        for (double value : {nan, infinity, -infinity})
            cases.push_back({key, "width", value});
        cases.push_back({key, "height", infinity});
    }
    for (const Case &row : cases) {
        SCOPED_TRACE(std::string(row.key) + " " + row.side + " " + std::to_string(row.value));
        Json document = intact;
        QStringList damaged;
        for (Json &record : document["templates"]) {
            const std::string code = record["code"].get<std::string>();
            // The line and the shape ("path") are the kinds that read a max_size. A text is given
            // a broken one too but is not listed as damaged, which proves that the key is ignored
            // there.
            const bool capped = code == "line" || code == "path";
            if (std::string(row.key) == "max_size" && !capped && code != "text")
                continue;
            // On a record without the key this adds a null, which is then replaced by a good 300
            // by 300, so that only the side set below is broken.
            Json &size = record[row.key];
            if (!size.is_object())
                size = {{"width", 300.0}, {"height", 300.0}};
            size[row.side] = row.value;
            if (std::string(row.key) == "size" || capped)
                damaged << QString::fromStdString(record["id"].get<std::string>());
        }
        auto editor = makeEditor();
        int notices = 0;
        // The fourth callback is the notice about sizes; the other tests leave it out.
        const auto failure = editor->importJson(ignoreApp, ignoreFonts, document, [&] { ++notices; });
        ASSERT_EQ(failure, std::nullopt) << failure->toStdString();
        // One notice for the whole import, even in the "size" rows, where all ten elements are
        // damaged.
        EXPECT_EQ(notices, 1);
        ASSERT_EQ(editor->nodes().size(), 10);
        const Json written = parse(editor->exportJson());
        for (const CanvasNodePtr &node : editor->nodes()) {
            const std::string id = node->key().toStdString();
            SCOPED_TRACE(id);
            // Reached in the "max_size" rows only, since a "size" row damages each element.
            if (!damaged.contains(node->key())) {
                EXPECT_EQ(recordOf(written, id.c_str()), recordOf(asRead, id.c_str())) << "untouched";
                continue;
            }
            // A text lays itself out at that width: as narrow as its longest word, as high as it needs.
            const bool text = dynamic_cast<const CvTextNode *>(node.get()) || dynamic_cast<const CvSerialNode *>(node.get())
                              || dynamic_cast<const CvDateTimeNode *>(node.get());
            EXPECT_EQ(node->realSize().width(), node->minBundleSize().width());
            if (!text) {
                EXPECT_EQ(node->realSize().height(), node->minBundleSize().height());
            }
            if (std::string(row.key) == "max_size") {
                EXPECT_TRUE(recordOf(written, id.c_str())["max_size"].is_null()) << "no cap is kept from a broken one";
            }
        }
    }
}

// The document has cause for the other notices, an old version with a turn and a font with an
// address, and then an element that cannot be read.
TEST(CorvanaImportTest, ADocumentThatFailsGivesNoNotice)
{
    Json document = parse(everyKindDocument());
    document["templates"][8]["version"] = "002";
    document["templates"][8]["quarter_turns"] = 1;
    document["templates"][0]["lv_font_family"]["download_url"] = "https://fonts.example/noto-serif.ttf";
    // The broken element is the last one, so the earlier ones have been read by the time it fails.
    // A notice given while reading, and not after the whole document is accepted, would be
    // counted.
    document["templates"][9].erase("size");
    auto editor = makeEditor();
    int notices = 0;
    const auto failure =
        editor->importJson([&] { ++notices; }, [&](const QList<LvFontFamilyPtr> &) { ++notices; }, document);
    EXPECT_NE(failure, std::nullopt);
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(editor->nodes().isEmpty());
}

// ---- undo rebuilds the editor's nodes

TEST(CorvanaImportTest, UndoOfANudgeRebuildsTheNodeInPlaceAndKeepsItSelected)
{
    auto editor = makeEditor();
    ASSERT_EQ(editor->importJson(ignoreApp, ignoreFonts, everyKindDocument()), std::nullopt);
    // Held until the end of the test, so the old node stays alive and the later comparison of
    // pointers cannot be misled by a reused address.
    const CanvasNodePtr before = editor->getNode(QStringLiteral("barcode0"));
    ASSERT_NE(before, nullptr);
    const QPointF place = before->offset();
    editor->select(QStringLiteral("barcode0"));
    editor->panSelectionRight(true);
    recordQueuedSnapshots();
    EXPECT_EQ(before->offset(), place + QPointF(CorvanaController::editorNudgeStep, 0));

    ASSERT_TRUE(editor->undo());
    const CanvasNodePtr after = editor->getNode(QStringLiteral("barcode0"));
    ASSERT_NE(after, nullptr);
    // Undo puts a new object in the node's place, so a pointer taken before an undo no longer
    // belongs to the label; look the node up again by its key.
    EXPECT_NE(after, before);
    EXPECT_NE(dynamic_cast<CvBarcodeNode *>(after.get()), nullptr);
    EXPECT_EQ(after->offset(), place);
    // The selection still answers for the key although the node behind it is another object.
    EXPECT_TRUE(editor->isSelected(QStringLiteral("barcode0")));
    EXPECT_EQ(editor->selectionLength(), 1);
    EXPECT_EQ(editor->nodes().size(), 10);
}

TEST(CorvanaImportTest, UndoingEveryStepGivesBackTheOpenedDocumentExactlyAndRedoEveryStep)
{
    // No tick: a live date would take the clock's time between two writes of the label.
    auto editor = std::make_unique<CorvanaController>(CorvanaSettings{.size = QSizeF(40, 30)},
                                                      std::make_unique<ManualTickTimer>(std::make_shared<TickSource>()));
    ASSERT_EQ(editor->importJson(ignoreApp, ignoreFonts, everyKindDocument(3)), std::nullopt);
    const QString opened = editor->exportJson();
    const QString openedState = editor->snapshotState();
    // A snapshot holds the templates list alone, without the schema, so it is compared with that
    // part of the export.
    EXPECT_EQ(parse(openedState), parse(opened)["templates"]) << "the first state is the label as first shown";

    // Looks the node up at each call, because imports and undos replace the objects.
    const auto node = [&editor](const char *key) { return editor->getNode(QString::fromLatin1(key)); };
    // Each step as a user makes it; the nodes edited are not always the selected ones when the step
    // is recorded.
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"a drag of a node that is not selected afterwards",
         [&] {
             editor->select(QStringLiteral("barcode1"));
             node("barcode1")->update({.offset = QPointF(20, 25)});
             editor->deselectAll();
             editor->addChangeStack(true);
         }},
        {"a tool bar box's commit, compared first",
         [&] {
             node("shape2")->update({.size = QSizeF(60, 45)});
             editor->addChangeStack();
             recordQueuedSnapshots();
         }},
        {"a text style on the selection",
         [&] {
             // This selection of two nodes is what the following steps nudge, turn and delete, so
             // the order of the rows matters and the delete has to come last.
             editor->setSelection(KeySet{QStringLiteral("text0"), QStringLiteral("serial2")});
             editor->selectionTextStyle({.bold = true, .fontSize = 20.0});
         }},
        {"a nudge", [&] { editor->panSelectionRight(true); }},
        {"a turn of the selection", [&] { editor->selectionOffsetAngle(90); }},
        {"a delete", [&] { editor->deleteSelection(); }},
    };
    // Entry 0 is the opened document and entry n the label after step n, seven entries in the end.
    // The undo and redo checks below count from the back of this list.
    QStringList documents{opened};
    for (const auto &[name, step] : steps) {
        SCOPED_TRACE(name);
        const int before = documents.size();
        step();
        documents.append(editor->exportJson());
        // A step that changed nothing would make the undo checks below meaningless, so each has to
        // alter the written document.
        EXPECT_NE(documents.last(), documents[before - 1]);
        EXPECT_EQ(parse(editor->snapshotState()), parse(documents.last())["templates"]) << "the step holds the label";
    }

    // The history keeps five steps: the first of the six is the oldest state left.
    const int kept = 5;
    for (int step = 0; step < kept; ++step)
        ASSERT_TRUE(editor->undo());
    EXPECT_FALSE(editor->undo());
    // With seven documents and five undos this is entry 7 - 1 - 5 = 1, the label after the drag.
    // The opened document itself is out of reach by then.
    EXPECT_EQ(editor->exportJson(), documents[documents.size() - 1 - kept]);
    // Counts down so that the index goes up: step 5 expects entry 2, and step 1 expects entry 6,
    // the label after the delete.
    for (int step = kept; step > 0; --step) {
        ASSERT_TRUE(editor->redo());
        EXPECT_EQ(editor->exportJson(), documents[documents.size() - step]);
    }

    // Opened again, a move and its undo give back the opened document itself.
    ASSERT_EQ(editor->importJson(ignoreApp, ignoreFonts, everyKindDocument(3)), std::nullopt);
    EXPECT_EQ(editor->exportJson(), opened);
    node("image1")->update({.offset = QPointF(1, 2)});
    editor->addChangeStack(true);
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(editor->exportJson(), opened);
    EXPECT_EQ(editor->snapshotState(), openedState);
}

namespace {

// A node the editor cannot read back: its record names the text kind but holds no text.
class TextlessNode : public UnknownNode
{
public:
    TextlessNode() : UnknownNode(Options{.canvas = {.key = QStringLiteral("textless")}}) {}
    // The code decides how the record is read back. As a text it is held to that kind's required
    // keys and fails, where an unknown code would become a placeholder and the undo would succeed.
    NodeCode code() const override { return NodeCode::Text; }
};

} // namespace

TEST(CorvanaImportTest, AnUndoStepThatCannotBeReadLeavesTheLabelAsItIs)
{
    auto editor = makeEditor();
    ASSERT_EQ(editor->importJson(ignoreApp, ignoreFonts, everyKindDocument()), std::nullopt);
    editor->add(std::make_shared<TextlessNode>());
    // Records a state that contains the unreadable node. The nudge further down adds a later one,
    // so the undo has to go back to this state; without the nudge it would go to the opened
    // document, which reads well.
    editor->addChangeStack(true);
    recordQueuedSnapshots();
    editor->select(QStringLiteral("text0"));
    editor->panSelectionDown(true);
    recordQueuedSnapshots();
    // Copies of the list and of the offset, taken after the nudge: a refused undo must leave the
    // same node objects, the moved position and the selection.
    const QList<CanvasNodePtr> shown = editor->nodes();
    const QPointF moved = editor->getNode(QStringLiteral("text0"))->offset();

    EXPECT_FALSE(editor->undo());
    EXPECT_EQ(editor->nodes(), shown);
    EXPECT_EQ(editor->getNode(QStringLiteral("text0"))->offset(), moved);
    EXPECT_TRUE(editor->isSelected(QStringLiteral("text0")));
}

// ---- the string tables

TEST(CorvanaImportTest, AnEditorRegistersItsStringTablesAndShowsTheTableOfItsLocale)
{
    // One instance serves the whole process, so the table in force is saved here and put back at
    // the end, or later tests would see the strings of the last row.
    LabelLocalizationsDelegate &strings = LabelLocalizationsDelegate::instance();
    const StringTable saved = strings.currentString();
    struct Case
    {
        QLocale locale;
        const char *country;
        const char *layers;
    };
    // Chinese for Singapore takes the same table as for China, and a language without a table of
    // its own, such as German, falls back to the English one.
    const std::vector<Case> cases = {
        {QLocale(QLocale::Chinese, QLocale::Taiwan), "TW", "圖層"},
        {QLocale(QLocale::Chinese, QLocale::China), "CN", "图层"},
        {QLocale(QLocale::Chinese, QLocale::Singapore), "CN", "图层"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "US", "Layer"},
        {QLocale(QLocale::German, QLocale::Germany), "US", "Layer"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.locale.name().toStdString());
        // Making the editor is what switches the table; vlTr then reads the shared current table,
        // not this object.
        const CorvanaController editor(CorvanaSettings{.locale = row.locale, .size = QSizeF(40, 30)});
        EXPECT_EQ(vlTr(QStringLiteral("country_code")), QString::fromUtf8(row.country));
        EXPECT_EQ(vlTr(QStringLiteral("menu_layers")), QString::fromUtf8(row.layers));
    }
    // Must be reached whatever the rows give, which is why the loop uses EXPECT and not ASSERT.
    strings.setCurrentString(saved, std::nullopt);
}
