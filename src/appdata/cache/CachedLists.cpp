/*
 * Keeps whole lists of typed records by turning them into JSON arrays and back. Two routes share
 * the same conversions: most lists go under a key of the second store, while telephone regions and
 * areas go to text files in the beans folder. Reading picks the JSON objects out of the array
 * first and builds records from them afterwards, so a bad entry is dropped alone. A missing list
 * and a damaged one both come back empty, and callers cannot tell them apart.
 */
#include "CachedLists.h"

#include "CacheHelper.h"
#include "CacheKeys.h"
#include "StoredRecords.h"

using namespace CacheKeys;
using namespace storedrecords;

namespace {

// Stops at raw JSON, so that writeCustomTemplate can carry old entries over without rebuilding
// them as records.
std::vector<Json> readRecordList(const char *key)
{
    return objectElements(CacheHelper::read(key));
}

bool writeRecordList(const char *key, const std::vector<Json> &records)
{
    return CacheHelper::write(key, toArray(records));
}

std::vector<Json> readListFile(const QString &path)
{
    std::optional<FileContent> content = CacheHelper::readFile(path);
    // readFile gives text only for certain extensions and bytes for the rest, and bytes count as
    // no list here. The list files must therefore keep an extension such as .txt.
    if (!content || !std::holds_alternative<QString>(*content))
        return {};
    // A damaged list file reads as no list, so that its loader fetches it again.
    return objectElements(jsontext::decode(std::get<QString>(*content)));
}

bool writeListFile(const QString &path, const std::vector<Json> &records)
{
    return CacheHelper::writeFile(path, jsontext::encodeToString(toArray(records))).has_value();
}

// T appears only in the result, so callers must name it; writeRecords deduces it from its
// argument.
template<class T>
QList<T> readRecords(const char *key)
{
    return recordsOf<T>(readRecordList(key));
}

template<class T>
bool writeRecords(const char *key, const QList<T> &records)
{
    return writeRecordList(key, objectsOf(records));
}

} // namespace

QList<FontGroupBean> CachedLists::readFontGroups() { return readRecords<FontGroupBean>(KEY_FONT_GROUPS); }
bool CachedLists::writeFontGroups(const QList<FontGroupBean> &groups) { return writeRecords(KEY_FONT_GROUPS, groups); }
QList<ShapeBean> CachedLists::readTemplateShapes() { return readRecords<ShapeBean>(KEY_SYMBOLS_SHAPES); }
bool CachedLists::writeTemplateShapes(const QList<ShapeBean> &shapes) { return writeRecords(KEY_SYMBOLS_SHAPES, shapes); }
QList<IconBean> CachedLists::readTemplateSymbols() { return readRecords<IconBean>(KEY_SYMBOLS_ICONS); }
bool CachedLists::writeTemplateSymbols(const QList<IconBean> &icons) { return writeRecords(KEY_SYMBOLS_ICONS, icons); }
// Same record type as the symbols above but a separate key, so the two lists do not affect each
// other.
QList<IconBean> CachedLists::readTemplateIcons() { return readRecords<IconBean>(KEY_TEMPLATE_ICONS); }
bool CachedLists::writeTemplateIcons(const QList<IconBean> &icons) { return writeRecords(KEY_TEMPLATE_ICONS, icons); }
QList<DeviceConfigBean> CachedLists::readDeviceConfig() { return readRecords<DeviceConfigBean>(KEY_DEVICE_CONFIG); }
bool CachedLists::writeDeviceConfig(const QList<DeviceConfigBean> &devices) { return writeRecords(KEY_DEVICE_CONFIG, devices); }
QList<ClassificationBean> CachedLists::readClassifications() { return readRecords<ClassificationBean>(KEY_CLASSIFICATION_STRUCTURES); }
bool CachedLists::writeClassifications(const QList<ClassificationBean> &classifications)
{
    return writeRecords(KEY_CLASSIFICATION_STRUCTURES, classifications);
}
QList<TemplateBean> CachedLists::readCustomTemplate() { return readRecords<TemplateBean>(KEY_TEMPLATE_CUSTOM); }

// Edits the stored JSON directly instead of going through TemplateBean, so an older entry that the
// reader would refuse stays in place. Nothing looks for duplicates: writing one template twice
// gives two entries.
bool CachedLists::writeCustomTemplate(const TemplateBean &templateRecord)
{
    std::vector<Json> list = readRecordList(KEY_TEMPLATE_CUSTOM);
    // Makes room before inserting. A list of 20 is cut to 19, dropping the oldest, and the
    // insertion brings it back to 20; a list of 5 is left alone and grows to 6.
    if (list.size() >= size_t(customTemplateLimit))
        list.resize(customTemplateLimit - 1);
    // The picture itself is stored once, with the last template, the one place it is read back
    // from; each remembered template keeps its name (`background`) without the bytes.
    Json remembered = templateRecord.toJson();
    remembered["backgroundDataString"] = "";
    list.insert(list.begin(), std::move(remembered));
    return writeRecordList(KEY_TEMPLATE_CUSTOM, list);
}

std::optional<CourseBean> CachedLists::readCourse()
{
    std::optional<Json> stored = CacheHelper::read(KEY_COURSE_MINE);
    // The course is one object, so a stored value of another shape, such as an array, reads as no
    // course.
    if (!stored || !stored->is_object())
        return std::nullopt;
    return CourseBean::fromJson(*stored);
}

bool CachedLists::writeCourse(const CourseBean &course)
{
    return CacheHelper::write(KEY_COURSE_MINE, course.toJson());
}

QString CachedLists::allPhoneCountry()
{
    // The folder is created by CacheHelper::init, which has to run before a list file can be
    // written.
    return CacheHelper::beansPath() + QStringLiteral("/all_phone_country.txt");
}

QString CachedLists::allArea()
{
    return CacheHelper::beansPath() + QStringLiteral("/all_area.txt");
}

QList<PhoneCountryBean> CachedLists::readAllPhoneCountry() { return recordsOf<PhoneCountryBean>(readListFile(allPhoneCountry())); }

bool CachedLists::writeAllPhoneCountry(const QList<PhoneCountryBean> &countries)
{
    return writeListFile(allPhoneCountry(), objectsOf(countries));
}

QList<AreaBean> CachedLists::readAllArea() { return recordsOf<AreaBean>(readListFile(allArea())); }
// Replaces the whole file; the records given are not merged with those already there.
bool CachedLists::writeAllArea(const QList<AreaBean> &areas) { return writeListFile(allArea(), objectsOf(areas)); }
