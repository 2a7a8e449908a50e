// The template record: its reading rules, its writer and the ".vqz" file made from it.
#include "AppDataFixture.h"

#include "CacheHelper.h"
#include "DeepJson.h"

#include "ShareUtil.h"
#include "TemplateBean.h"
#include "TemplateFile.h"
#include "TimeUtil.h"

#include <QFile>

namespace {

// A small template with every kind of value set: the golden file holds exactly this.
TemplateBean smallTemplate()
{
    // Designated initializers have to follow the order in which TemplateBean declares its fields.
    // A field left out, such as utime, keeps its default. Changing a value here changes the bytes
    // written, so the golden file has to change with it.
    TemplateBean bean{
        .db_id = QStringLiteral("3"),
        .db_ctimestamp = 1772700000000,
        .db_local = 1,
        .db_saveNet = 2,
        .db_filePath = QStringLiteral("/data/db/template/货架 A.vqz"),
        .id = QStringLiteral("c-42"),
        .ctime = QStringLiteral("2026-03-05 10:00:00"),
        .title = QStringLiteral("货架 A"),
        .visibility = QStringLiteral("PRIVATE"),
        .type = 1,
        .width = 40.0,
        .height = 30.5,
        .quarterTurns = 1,
        .column_count = 2,
        .column_gap = 1.5,
        .editJsonString = QStringLiteral(R"({"schema":{"scale":3.0},"templates":[]})"),
    };
    // The first tag has a name but no id, so the golden file covers a partly filled tag beside a
    // complete one.
    bean.tags = {TemplateTagBean{.name = QStringLiteral("food")}, TemplateTagBean{.id = QStringLiteral("t2"), .name = QStringLiteral("shelf")}};
    bean.classifications = {ClassificationBean{.id = QStringLiteral("k1")}};
    // The explicit length counts the bytes 0x89, P, N, G, CR and LF, which makes 6. The first of
    // them is not valid UTF-8 on its own, so the cover has to travel as bytes and not as text.
    bean.editCoverData = QByteArray("\x89PNG\r\n", 6);
    // Has to run after type is set, because it derives shape from it, both in the record and in
    // its metadata.
    bean.typeToShape();
    return bean;
}

} // namespace

TEST_F(AppDataTest, GoldenTemplateFileIsWrittenByteForByteAndReadBackToTheSameBytes)
{
    const QByteArray golden = contentOf(QStringLiteral(APPDATA_TEST_DATA "/small_template.vqz"));
    const QString path = CacheHelper::filePath() + QStringLiteral("/small.vqz");
    ASSERT_TRUE(TemplateFile::write(path, smallTemplate()));
    EXPECT_EQ(contentOf(path), golden);

    // The second half closes the loop: the golden bytes are read into a record, and that record
    // has to produce the golden bytes again. A key that is written but not read, or read in
    // another form, shows up as a difference in the last comparison.
    const std::optional<TemplateBean> read = TemplateFile::read(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->tags.size(), 2) << "tags written as \"tags\" are read back";
    EXPECT_EQ(read->editCoverData, QByteArray("\x89PNG\r\n", 6));
    // smallTemplate() sets ctime and leaves utime unset, yet the record read back has both, with
    // the same value.
    EXPECT_EQ(read->utime, read->ctime);
    const QString again = CacheHelper::filePath() + QStringLiteral("/again.vqz");
    ASSERT_TRUE(TemplateFile::write(again, *read));
    EXPECT_EQ(contentOf(again), golden);
}

TEST_F(AppDataTest, TemplateFileNestedTooDeeplyReadsAsNothing)
{
    const QString path = CacheHelper::filePath() + QStringLiteral("/deep.vqz");
    // The same path serves both depths, since Truncate drops the earlier content. The file is
    // closed before the read because QFile buffers its writes. Reading has to end in an empty
    // optional at either depth and must not exhaust the stack.
    for (const int depth : {20'000, 100'000}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(deeplyNestedJson(depth)));
        file.close();
        EXPECT_FALSE(TemplateFile::read(path).has_value()) << depth;
    }
}

TEST(TemplateBeanTest, WriterEmitsTheKeysInOrderWithTheirRules)
{
    TemplateBean bean{.type = 2};
    const Json written = bean.toJson();
    // Fatal on a mismatch, because the checks below step to fixed positions in the object.
    ASSERT_EQ(written.size(), 46u);
    EXPECT_EQ(written.begin().key(), "db_id");
    // Steps 24 keys on from the first, so this is the 25th key. Keys in alphabetical order could
    // not end with "classificationsString", as "shape" sorts after it, so the Json type has to
    // keep the order of insertion.
    EXPECT_EQ(std::next(written.begin(), 24).key(), "shape");
    EXPECT_EQ((--written.end()).key(), "classificationsString");
    EXPECT_EQ(written["shape"], "CIRCLE") << "any type but 0 is written as a circle";
    EXPECT_EQ(written["metadata"]["shape"], "CIRCLE");
    EXPECT_TRUE(written["editCoverDataString"].is_null());
    EXPECT_TRUE(written["editJsonString"].is_null()) << "a new record has no document";
    EXPECT_TRUE(written["print_time"].is_null());
    // Compared as encoded text, because a comparison of numbers would not tell 2 from 2.0.
    EXPECT_EQ(jsontext::encode(written["column_gap"]), "2.0");
    EXPECT_EQ(written["column_count"], 1);
    // Two rules turn a type into a shape and they disagree for type 2: the writer gave CIRCLE
    // above, while typeToShape() gives RECTANGLE.
    bean.typeToShape();
    EXPECT_EQ(bean.shape, QStringLiteral("RECTANGLE")) << "only type 1 is a circle for the new-template dialog";
    EXPECT_EQ(bean.metadata.shape, QStringLiteral("RECTANGLE"));

    // The JSON was made before typeToShape() ran, so it still says CIRCLE. Reading derives the
    // type from that shape, so type 2 comes back as 1.
    const TemplateBean read = TemplateBean::fromJson(written);
    EXPECT_EQ(read.editJsonString, QString()) << "read: empty text";
    EXPECT_TRUE(read.editCoverData.isEmpty());
    EXPECT_EQ(read.type, 1) << "read back from its written shape";
}

TEST(TemplateBeanTest, ReadingFallsBackToMetadataAndFirstEdition)
{
    // A metadata object that has an id overrides the record's own values, even ones that are set:
    // height 20 becomes 25.5, parsed from a string, and "own" becomes "spec".
    const TemplateBean bean = TemplateBean::fromJson(parse(R"({
        "width": 0, "height": 20, "specification_id": "own", "background_color": "",
        "tag": ["a", {"name": "b", "id": "2"}], "classifications": ["k1", {"id": "k2", "name": "Food"}],
        "editions": [{"cover": "c1.png", "link": "d1.json", "remark": "r"}, {"cover": "c2.png"}],
        "metadata": {"id": "m", "specification_id": "spec", "shape": "CIRCLE", "background": "bg.png", "width": 50,
                     "height": "25.5", "column_count": 3, "background_color": "#fff"}})"));
    EXPECT_DOUBLE_EQ(bean.width, 50.0);
    EXPECT_DOUBLE_EQ(bean.height, 25.5);
    EXPECT_EQ(bean.specification_id, QStringLiteral("spec"));
    EXPECT_EQ(bean.type, 1);
    EXPECT_EQ(bean.background, QStringLiteral("bg.png"));
    EXPECT_EQ(bean.background_color, QStringLiteral("#fff"));
    EXPECT_EQ(bean.column_count, 3);
    EXPECT_DOUBLE_EQ(bean.column_gap, 2.0) << "metadata without column_gap reads 2.0";
    // Cover and link are absent at the top level, so they come from the first edition. The second
    // one, with c2.png, is not consulted.
    EXPECT_EQ(bean.cover, QStringLiteral("c1.png"));
    EXPECT_EQ(bean.link, QStringLiteral("d1.json"));
    ASSERT_EQ(bean.tags.size(), 2);
    // A bare string is taken as the name of a tag but as the id of a classification. The joined
    // strings below follow the same split: tags are joined by name and classifications by id, so
    // "Food" does not appear.
    EXPECT_EQ(bean.tags[0].name, QStringLiteral("a"));
    EXPECT_EQ(bean.tags[1].id, QStringLiteral("2"));
    ASSERT_EQ(bean.classifications.size(), 2);
    EXPECT_EQ(bean.classifications[0].id, QStringLiteral("k1"));
    EXPECT_EQ(bean.toJson()["tagsString"], "a,b");
    EXPECT_EQ(bean.toJson()["classificationsString"], "k1,k2");

    // A null column_count reads as the default 1. The 4 stays in the metadata without reaching the
    // record, because that metadata has no id.
    const TemplateBean plain = TemplateBean::fromJson(parse(R"({"column_count": null, "metadata": {"column_count": 4}})"));
    EXPECT_EQ(plain.column_count, 1) << "a metadata without id overrides nothing";
    EXPECT_DOUBLE_EQ(plain.column_gap, 2.0);
    EXPECT_EQ(plain.metadata.column_count, 4);
    // A metadata built in code starts with a gap of 0.0, while one read from JSON without the key
    // gets 2.0.
    EXPECT_EQ(TemplateBean().metadata.column_gap, 0.0);

    // The shape beats a contradicting type, so type 1 with RECTANGLE reads as 0. A cover of the
    // record's own is kept over that of the first edition.
    const TemplateBean rectangle = TemplateBean::fromJson(parse(R"({"type": 1, "shape": "RECTANGLE", "cover": "own.png",
        "editions": [{"cover": "c1.png"}]})"));
    EXPECT_EQ(rectangle.type, 0);
    EXPECT_EQ(rectangle.cover, QStringLiteral("own.png"));
}

TEST(TemplateBeanTest, HostileValuesAndBadBase64)
{
    // One JSON value is fed to a text, an integer and a decimal field. The number 20.0 keeps its
    // ".0" as text and gives 0 as an integer, while the string "20.5" is parsed and cut to 20.
    // Text that is no number gives 0.
    const struct
    {
        const char *value;
        const char *title;
        int rnk;
        double width;
    } rows[] = {
        {"20", "20", 20, 20.0},
        {"20.0", "20.0", 0, 20.0},
        {"\"20\"", "20", 20, 20.0},
        {"\"20.5\"", "20.5", 20, 20.5},
        {"\"abc\"", "abc", 0, 0.0},
        {"null", "", 0, 0.0},
        {"missing", "", 0, 0.0},
    };
    for (const auto &row : rows) {
        Json object{{"height", 1}};
        // The string_view makes this a comparison of characters; two const char pointers would be
        // compared by address. The "missing" row leaves the three keys out, which has to read like
        // null.
        if (std::string_view(row.value) != "missing") {
            const Json value = parse(row.value);
            object.update(Json{{"title", value}, {"rnk", value}, {"width", value}});
        }
        const TemplateBean bean = TemplateBean::fromJson(object);
        EXPECT_EQ(bean.title, QLatin1String(row.title)) << row.value;
        EXPECT_EQ(bean.rnk, row.rnk) << row.value;
        EXPECT_DOUBLE_EQ(bean.width, row.width) << row.value;
    }
    // Broken base64, an edition that is no object and a tag that is neither string nor object each
    // reject the whole record.
    EXPECT_THROW(TemplateBean::fromJson(parse(R"({"editCoverDataString": "not*base64"})")), BeanReadError);
    EXPECT_THROW(TemplateBean::fromJson(parse(R"({"editions": ["x"]})")), BeanReadError);
    EXPECT_THROW(TemplateBean::fromJson(parse(R"({"tag": [1]})")), BeanReadError);
    // Metadata of the wrong kind is tolerated, unlike a wrong edition or tag, and reads with the
    // default gap.
    EXPECT_EQ(TemplateBean::fromJson(parse(R"({"metadata": [1]})")).metadata.column_gap, 2.0);
    EXPECT_TRUE(TemplateBean::fromJson(parse(R"({"printDataString": ""})")).printData.isEmpty());
}

TEST(TemplateBeanTest, CopySharesBytesAndLeavesLocaleAndRemarksBehind)
{
    TemplateBean source = TemplateBean::fromJson(parse(R"({"locale": "en_US", "title": "T", "utime": "2026-01-01 00:00:00",
        "editions": [{"id": "e", "remark": "note"}], "consumables": [{"id": "c"}], "metadata": {"id": "m", "width": 3}})"));
    source.backgroundData = QByteArray("bytes");
    source.selected = true;
    source.openedAt = 99;
    const TemplateBean copy = source.copyNew();
    EXPECT_EQ(copy.locale, QString());
    EXPECT_EQ(copy.title, QStringLiteral("T"));
    EXPECT_EQ(copy.utime, source.utime);
    EXPECT_EQ(copy.editions[0].id, QStringLiteral("e"));
    EXPECT_EQ(copy.editions[0].remark, QString());
    EXPECT_EQ(copy.consumables[0].id, QStringLiteral("c"));
    EXPECT_EQ(copy.metadata.id, QStringLiteral("m"));
    // Compares addresses, not content. QByteArray shares its buffer between copies until one is
    // modified, and constData() does not detach it.
    EXPECT_EQ(copy.backgroundData.constData(), source.backgroundData.constData()) << "bytes are shared";
    EXPECT_FALSE(copy.selected);
    EXPECT_EQ(copy.openedAt, 0);
    // The remark is cleared in the copy's own list of editions, so the source must not lose it.
    EXPECT_EQ(source.editions[0].remark, QStringLiteral("note"));
}

TEST(TemplateBeanTest, CropImagesAndUploadTagNames)
{
    const TemplateCropBean crop = TemplateCropBean::fromJson({{QStringLiteral("bg_image"), QByteArray("img")}});
    EXPECT_EQ(crop.bg_image, QByteArray("img"));
    // isNull() tells an image that was not given from one that is present with no bytes.
    EXPECT_TRUE(crop.bg_white.isNull());

    TemplateBean bean;
    bean.tagsString = QStringLiteral("a,b");
    EXPECT_EQ(bean.tagNames(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // tagsString still holds "a,b" here. It is split at commas only while the tag list is empty;
    // once the list has entries, their names win.
    bean.tags = {TemplateTagBean{.name = QStringLiteral("c")}};
    EXPECT_EQ(bean.tagNames(), QStringList{QStringLiteral("c")});
    EXPECT_EQ(TemplateBean{.db_filePath = QStringLiteral("/a/b/c.vqz")}.db_fileDir(), QStringLiteral("/a/b"));
    EXPECT_EQ(TemplateBean().db_fileDir(), QString());
}

TEST(TemplateBeanTest, FileNamesOfHostileTitles)
{
    // Each forbidden character becomes one underscore: the six after the c in the third title give
    // six. Dots stay, so "../../etc/passwd" loses its slashes and becomes one plain file name.
    const struct
    {
        const char *title;
        const char *name;
    } rows[] = {
        {"Shelf", "Shelf.vqz"}, {"../../etc/passwd", ".._.._etc_passwd.vqz"}, {"a\\b:c*?\"<>|", "a_b_c______.vqz"},
        {"..", "...vqz"},       {"", ".vqz"},                               {"line\nbreak", "line_break.vqz"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(TemplateFile::fileName(QString::fromUtf8(row.title)), QLatin1String(row.name)) << row.title;
        // pathIn() has to append the same cleaned name, so that no title leads out of the folder.
        EXPECT_EQ(TemplateFile::pathIn(QStringLiteral("/f"), QString::fromUtf8(row.title)),
                  QStringLiteral("/f/") + QLatin1String(row.name));
    }
}
