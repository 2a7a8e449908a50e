/*
 * Converts label templates between JSON and the record the program works with, whether they come
 * from the service, a file or storage. fromJson is the common path: it reads the plain keys,
 * decodes the Base64 images, then settles values that the record, its metadata and its editions
 * may each give. The service and file readers run it first and then correct the result. toJson
 * derives the shape, image texts and joined lists afresh from the members that hold the real data.
 */
#include "TemplateBean.h"

#include "BeanFields.h"
#include "TimeUtil.h"

#include <QFileInfo>

#include <string>

namespace {

using beanfields::read;
using beanfields::write;

const QString rectangle = QStringLiteral("RECTANGLE");
const QString circle = QStringLiteral("CIRCLE");

// Missing or empty text means no image and gives empty bytes. Malformed text throws with the key's
// name, which ends the reading of the whole record.
QByteArray decodeBase64(const std::optional<QString> &text, const char *key)
{
    if (!text || text->isEmpty())
        return {};
    auto decoded = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw BeanReadError(std::string("\"") + key + "\" is not Base64");
    return *decoded;
}

// No bytes are written as null and not as an empty text.
Json encodeBase64(const QByteArray &bytes)
{
    return bytes.isEmpty() ? Json(nullptr) : Json(bytes.toBase64().toStdString());
}

// A tag may come as a bare string, which is taken as its name, or as an object.
TemplateTagBean tagElement(const Json &value)
{
    if (value.is_string())
        return TemplateTagBean{.name = jsontext::toQString(value)};
    return beanfields::element<TemplateTagBean>(value);
}

// A bare string is the id here, not the name as it is for tags.
ClassificationBean classificationElement(const Json &value)
{
    if (value.is_string())
        return ClassificationBean{.id = jsontext::toQString(value)};
    return beanfields::element<ClassificationBean>(value);
}

QStringList namesOf(const QList<TemplateTagBean> &tags)
{
    QStringList names;
    for (const TemplateTagBean &tag : tags)
        names.append(tag.name);
    return names;
}

// The tags are written under "tags" but the service sends "tag": both are read, "tag" first.
const char *tagsKey(const Json &json)
{
    const Json *tag = NetJsonExtension::find(json, "tag");
    // An empty "tag" array still wins over "tags"; a "tag" that is not an array is passed over.
    return tag && tag->is_array() ? "tag" : "tags";
}

QStringList idsOf(const QList<ClassificationBean> &classifications)
{
    QStringList ids;
    for (const ClassificationBean &classification : classifications)
        ids.append(classification.id);
    return ids;
}

} // namespace

// The order of the steps matters: the fallbacks near the end test what the plain reads left in the
// record and need the metadata and editions to be read already.
TemplateBean TemplateBean::fromJson(const Json &json)
{
    TemplateBean bean;
    read(json, "db_id", bean.db_id);
    read(json, "db_ctimestamp", bean.db_ctimestamp);
    read(json, "db_ctime", bean.db_ctime);
    read(json, "db_local", bean.db_local);
    read(json, "db_saveNet", bean.db_saveNet);
    read(json, "db_saveNetErrorTimes", bean.db_saveNetErrorTimes);
    read(json, "db_filePath", bean.db_filePath);
    read(json, "id", bean.id);
    read(json, "ctime", bean.ctime);
    read(json, "cuid", bean.cuid);
    read(json, "cuname", bean.cuname);
    read(json, "app", bean.app);
    read(json, "locale", bean.locale);
    read(json, "title", bean.title);
    read(json, "description", bean.description);
    read(json, "rnk", bean.rnk);
    read(json, "state", bean.state);
    read(json, "visibility", bean.visibility);
    read(json, "cover", bean.cover);
    read(json, "link", bean.link);
    read(json, "type", bean.type);
    read(json, "width", bean.width);
    read(json, "height", bean.height);
    read(json, "background", bean.background);
    read(json, "shape", bean.shape);
    read(json, "quarterTurns", bean.quarterTurns);
    read(json, "specification_id", bean.specification_id);
    read(json, "column_count", bean.column_count);
    read(json, "column_gap", bean.column_gap);
    read(json, "shape_id", bean.shape_id);
    read(json, "background_color", bean.background_color);
    read(json, "localFileError", bean.localFileError);
    read(json, "printRecord", bean.printRecord);
    read(json, "sourceType", bean.sourceType);
    read(json, "backgroundDataString", bean.backgroundDataString);
    read(json, "editCoverDataString", bean.editCoverDataString);
    read(json, "printDataString", bean.printDataString);
    bean.editJsonString = NetJsonExtension::getString(json, "editJsonString");
    read(json, "tagsString", bean.tagsString);
    read(json, "classificationsString", bean.classificationsString);
    // A record without an update time takes its creation time, so ctime has to be read before this
    // line.
    bean.utime = NetJsonExtension::getString(json, "utime", bean.ctime);
    read(json, "print_time", bean.print_time);

    bean.backgroundData = decodeBase64(bean.backgroundDataString, "backgroundDataString");
    bean.editCoverData = decodeBase64(bean.editCoverDataString, "editCoverDataString");
    bean.printData = decodeBase64(bean.printDataString, "printDataString");
    // Derived from utime, so it has to follow the fallback to ctime above.
    bean.displayTime = TimeUtil::changeUtcStrToLocalStr(bean.utime);

    read(json, "editions", bean.editions);
    bean.tags = NetJsonExtension::getList<TemplateTagBean>(json, tagsKey(json), &tagElement);
    bean.classifications = NetJsonExtension::getList<ClassificationBean>(json, "classifications", &classificationElement);
    read(json, "metadata", bean.metadata);
    // Where both name a specification, the metadata wins.
    if (!bean.metadata.specification_id.isEmpty())
        bean.specification_id = bean.metadata.specification_id;
    read(json, "consumables", bean.consumables);

    // The metadata's shape replaces the record's before type is derived from it.
    if (!bean.metadata.shape.isEmpty())
        bean.shape = bean.metadata.shape;
    // "RECTANGLE" gives type 0 and any other shape gives 1. With no shape in either place, the
    // type read from the record stays.
    if (!bean.shape.isEmpty())
        bean.type = bean.shape == rectangle ? 0 : 1;
    if (!bean.metadata.background.isEmpty())
        bean.background = bean.metadata.background;
    // The other way round from background: the record's own colour wins and the metadata only
    // fills a gap.
    if (bean.background_color.isEmpty())
        bean.background_color = bean.metadata.background_color;
    // Width and height are replaced as a pair, so sizes from two sources never mix: a record of 50
    // x 0 with metadata of 40 x 30 becomes 40 x 30, not 50 x 30.
    if (bean.width == 0 || bean.height == 0) {
        bean.width = bean.metadata.width;
        bean.height = bean.metadata.height;
    }
    // A metadata id shows that metadata came with the record; its column values then replace the
    // record's, even when they are zero.
    if (!bean.metadata.id.isEmpty()) {
        bean.column_count = bean.metadata.column_count;
        bean.column_gap = bean.metadata.column_gap;
    }
    // The first edition supplies the cover and link only where the record has none.
    if (!bean.editions.isEmpty()) {
        if (bean.cover.isEmpty())
            bean.cover = bean.editions.first().cover;
        if (bean.link.isEmpty())
            bean.link = bean.editions.first().link;
    }
    return bean;
}

// The row id, file path and local flags describe this computer's copy, so values for them in a
// service record are dropped. With db_id empty, rowId() gives nothing.
TemplateBean TemplateBean::fromServiceJson(const Json &json)
{
    TemplateBean bean = fromJson(json);
    bean.db_id.clear();
    bean.db_filePath.clear();
    bean.db_local = 0;
    bean.printRecord = false;
    bean.localFileError = false;
    return bean;
}

// Reads the column and background keys a second time, because fromJson lets the metadata override
// them and in a file the record's own values count. With column_count 2 in the file and 1 in its
// metadata, fromJson gives 1 and the second read restores 2.
TemplateBean TemplateBean::fromFileJson(const Json &json)
{
    TemplateBean bean = fromJson(json);
    // A key the file lacks leaves what the metadata gave.
    read(json, "column_count", bean.column_count);
    // No count this program writes is below zero (zero comes with a record that names none).
    if (bean.column_count < 0)
        beanfields::outOfRange("column_count", std::to_string(bean.column_count));
    read(json, "column_gap", bean.column_gap);
    read(json, "background", bean.background);
    read(json, "background_color", bean.background_color);
    return bean;
}

Json TemplateBean::toJson() const
{
    // The written shape follows type, not the shape member, so code that changes the shape must
    // set type.
    const QString writtenShape = type != 0 ? circle : rectangle;
    // The shape goes into a copy of the metadata as well, since fromJson prefers the metadata's
    // shape and an old one there would win on the next read. The copy keeps this method const.
    TemplateMetadataBean writtenMetadata = metadata;
    writtenMetadata.shape = writtenShape;
    Json json = Json::object();
    json["db_id"] = write(db_id);
    json["db_ctimestamp"] = write(db_ctimestamp);
    json["db_ctime"] = write(db_ctime);
    json["db_local"] = write(db_local);
    json["db_saveNet"] = write(db_saveNet);
    json["db_saveNetErrorTimes"] = write(db_saveNetErrorTimes);
    json["db_filePath"] = write(db_filePath);
    json["id"] = write(id);
    json["ctime"] = write(ctime);
    json["cuid"] = write(cuid);
    json["cuname"] = write(cuname);
    json["app"] = write(app);
    json["locale"] = write(locale);
    json["title"] = write(title);
    json["description"] = write(description);
    json["rnk"] = write(rnk);
    json["state"] = write(state);
    json["visibility"] = write(visibility);
    json["cover"] = write(cover);
    json["link"] = write(link);
    json["type"] = write(type);
    json["width"] = write(width);
    json["height"] = write(height);
    json["background"] = write(background);
    json["shape"] = write(writtenShape);
    json["tags"] = write(tags);
    json["editions"] = write(editions);
    json["classifications"] = write(classifications);
    json["metadata"] = write(writtenMetadata);
    json["consumables"] = write(consumables);
    json["print_time"] = write(print_time);
    json["quarterTurns"] = write(quarterTurns);
    json["specification_id"] = write(specification_id);
    json["column_count"] = write(column_count);
    json["column_gap"] = write(column_gap);
    json["shape_id"] = write(shape_id);
    json["background_color"] = write(background_color);
    json["localFileError"] = write(localFileError);
    json["printRecord"] = write(printRecord);
    json["sourceType"] = write(sourceType);
    // Encoded from the byte arrays; a change made only to the matching text members is not
    // written.
    json["backgroundDataString"] = encodeBase64(backgroundData);
    json["editCoverDataString"] = encodeBase64(editCoverData);
    json["printDataString"] = encodeBase64(printData);
    json["editJsonString"] = write(editJsonString);
    // Both joined texts are rebuilt from the lists, not taken from the members of the same name.
    json["tagsString"] = write(beanfields::joinList(namesOf(tags)));
    json["classificationsString"] = write(beanfields::joinList(idsOf(classifications)));
    return json;
}

// The copy keeps its id and db_id, so it still refers to the same row and cloud record. The locale
// and the selection, menu and opening state are reset.
TemplateBean TemplateBean::copyNew() const
{
    TemplateBean copy = *this;
    copy.locale.clear();
    copy.editions = beanfields::copyAll(editions);
    copy.selected = false;
    copy.menuOpen = false;
    copy.openedAt = 0;
    return copy;
}

// Call after changing type: it brings both shape members into line with it, 1 giving the circle.
void TemplateBean::typeToShape()
{
    shape = type == 1 ? circle : rectangle;
    metadata.shape = shape;
}

QString TemplateBean::db_fileDir() const
{
    return db_filePath.isEmpty() ? QString() : QFileInfo(db_filePath).path();
}

QStringList TemplateBean::tagNames() const
{
    // The joined text serves as a fallback when the list itself is empty.
    return tags.isEmpty() ? beanfields::stringToList(tagsString) : namesOf(tags);
}

QStringList TemplateBean::classificationIds() const
{
    return classifications.isEmpty() ? beanfields::stringToList(classificationsString) : idsOf(classifications);
}

// db_id is kept as text; an empty or non-numeric one gives no row id.
std::optional<qint64> TemplateBean::rowId() const
{
    bool numeric = false;
    const qint64 id = db_id.toLongLong(&numeric);
    return numeric ? std::optional<qint64>(id) : std::nullopt;
}

// A public template's id is withheld, so an empty result means there is no cloud record of the
// user's own to act on.
QString TemplateBean::ownCloudId() const
{
    return visibility == publicVisibility ? QString() : id;
}

TemplateCropBean TemplateCropBean::fromJson(const QMap<QString, QByteArray> &images)
{
    // An image missing from the map becomes an empty byte array.
    return TemplateCropBean{.bg_image = images.value(QStringLiteral("bg_image")), .bg_white = images.value(QStringLiteral("bg_white"))};
}
