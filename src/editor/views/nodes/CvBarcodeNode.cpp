#include "CvBarcodeNode.h"

#include "LabelJsonUtil.h"
#include "LabelLocalizationsDelegate.h"
#include "LabelUtils.h"
#include "utils/CvNodeLabel.h"

#include <algorithm>
#include <limits>

namespace {

// The newest format that still stores no content source.
constexpr int lastSourcelessVersion = 2;

struct ContentSource
{
    NodeContentType type = NodeContentType::String;
    std::optional<QDateTime> moment;
};

[[noreturn]] void missing(const char *key, const char *expected)
{
    throw LabelJsonError(std::string("\"") + key + "\": expected " + expected + ", found " + jsontext::kindName(Json()));
}

// Documents of version 2 and older name no content source: a serial flag means a number, a
// content that reads as a moment in the element's own patterns means a time, anything else a text.
ContentSource sourcelessContent(const Json &record)
{
    const auto serial = record.find("is_enable_serial");
    if (serial != record.end() && *serial == true)
        return {NodeContentType::Number, std::nullopt};
    const std::optional<QString> content = LabelJsonUtil::readString(record, "content");
    if (!content)
        missing("content", "String");
    const QString pattern = LabelUtils::dateFormatCompose(LabelJsonUtil::readString(record, "date_format"),
                                                          LabelJsonUtil::readString(record, "time_format"));
    if (const std::optional<QDateTime> moment = LabelUtils::dateFormatParse(*content, pattern))
        return {NodeContentType::Time, moment->toLocalTime()};
    return {NodeContentType::String, std::nullopt};
}

// A sourceless record as the engine's reader gets it: keys of a later format are not read back.
Json withoutStoredSource(Json record)
{
    record.erase("date_time");
    record.erase("content_type");
    return record;
}

// The engine writes the font record as "lv_font_family"; documents of the first editor releases
// hold it as "font_family".
LvFontFamilyPtr readFontFamily(const Json &record)
{
    for (const char *key : {"lv_font_family", "font_family"}) {
        if (const Json *font = LabelJsonUtil::readObject(record, key))
            return LvFontFamily::fromJson(*font);
    }
    return nullptr;
}

// Missing entries at the end count as no shift.
std::array<int, 6> readOffsetTime(const Json &record)
{
    std::array<int, 6> offsets = {0, 0, 0, 0, 0, 0};
    const auto stored = record.find("offset_time");
    if (stored == record.end() || stored->is_null())
        return offsets;
    if (!stored->is_array())
        throw LabelJsonError(std::string("\"offset_time\": expected List, found ") + jsontext::kindName(*stored));
    for (std::size_t i = 0; i < stored->size(); ++i) {
        const int entry = LabelJsonUtil::wholeNumber<int>((*stored)[i], "offset_time");
        if (i < offsets.size())
            offsets[i] = entry;
    }
    return offsets;
}

// The engine's reader takes every key the two read alike; the editor differs in the content source,
// the font key, the defaults of font height and background, and in requiring the symbology and the
// ratio flag.
BarcodeNode::Options editorOptions(const Json &record)
{
    LabelJsonUtil::requireObject(record, "barcode");
    const std::optional<int> version = LabelJsonUtil::readVersion(record);
    const bool sourceless = version && *version <= lastSourcelessVersion;
    if (!LabelJsonUtil::readObject(record, "lv_type"))
        missing("lv_type", "Map");
    const std::optional<bool> ratioBox = LabelJsonUtil::readBool(record, "ratio_box");
    if (!ratioBox)
        missing("ratio_box", "bool");

    // Two calls, not one with a conditional argument: that would copy every record, sourceless or not.
    BarcodeNode::Options options = sourceless ? BarcodeNode::readOptions(withoutStoredSource(record))
                                              : BarcodeNode::readOptions(record);
    options.fontHeight = LabelJsonUtil::readDouble(record, "font_height").value_or(15.0);
    options.fontFamily = readFontFamily(record);
    options.offsetTime = readOffsetTime(record);
    options.backgroundColor = LabelJsonUtil::readColor(record, "background_color", 0xFFFFFFFF);
    options.ratioBox = *ratioBox;
    // A record of a later format names its content source, which the engine's reader took.
    if (sourceless) {
        const ContentSource source = sourcelessContent(record);
        options.contentType = source.type;
        options.dateTime = source.moment;
    }
    return options;
}

} // namespace

CvBarcodeNode::CvBarcodeNode(const Options &options) : BarcodeNode(options)
{
}

std::shared_ptr<CvBarcodeNode> CvBarcodeNode::fromJson(const Json &record)
{
    return std::make_shared<CvBarcodeNode>(editorOptions(record));
}

CanvasNodePtr CvBarcodeNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    const QString unlabelled = vlTr(code() == NodeCode::Barcode ? QStringLiteral("new_barcode") : QStringLiteral("new_qrcode"));
    Options options;
    options.node.canvas = {
        .key = key,
        .size = size(),
        .label = CvNodeLabel::copyLabel(controller.nodes(), code(), label(), unlabelled),
        .quarterTurns = quarterTurns(),
        .allowResize = allowResize(),
        .allowMove = allowMove(),
        .clipBehavior = clipBehavior(),
        .lock = lock(),
        .angle = angle(),
        .offset = defCopyOffset(controller),
    };
    options.node.color = color();
    options.node.refkey = refkey();
    options.code = code();
    options.content = content();
    options.fontHeight = fontHeight();
    options.fontFamily = fontFamily();
    options.dateFormat = dateFormat();
    options.timeFormat = timeFormat();
    options.dateType = dateType();
    options.offsetTime = offsetTime();
    options.barcodeType = barcodeType();
    options.textPosition = textPosition();
    options.textAlign = textAlign();
    options.textBold = textBold();
    options.textDecoration = textDecoration();
    options.backgroundColor = backgroundColor();
    options.ratioBox = ratioBox();
    options.interval = interval();
    options.prefix = prefix();
    options.suffix = suffix();
    options.serialIndex = serialIndex();
    options.serial = serial().value_or(QString());
    options.dateTime = dateTime();
    options.contentType = contentType();
    return std::make_shared<CvBarcodeNode>(options);
}

QSizeF CvBarcodeNode::minBundleSize() const
{
    constexpr double shortest = 10;
    if (!ratioBox())
        return {shortest, shortest};
    const QSizeF box = bundleSize();
    const double ratio = box.width() / box.height();
    if (box.width() > box.height())
        return {shortest, shortest / ratio};
    return {shortest * ratio, shortest};
}

CvGeneralDateTime::Offsets CvBarcodeNode::generalOffsetTime() const
{
    const std::array<int, 6> &offsets = offsetTime();
    return {offsets[0], offsets[1], offsets[2], offsets[3], offsets[4], offsets[5]};
}

void CvBarcodeNode::setGeneralOffsetTime(const Offsets &offsets)
{
    std::array<int, 6> narrowed{};
    std::transform(offsets.cbegin(), offsets.cend(), narrowed.begin(), [](qint64 offset) {
        return static_cast<int>(std::clamp<qint64>(offset, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
    });
    setOffsetTime(narrowed);
}

QDateTime CvBarcodeNode::setDateTime(const QDateTime &moment)
{
    BarcodeNode::setDateTime(moment);
    return moment;
}
