/*
 * Carries styled text between its stored record and the style used to draw it. Reading fills the
 * options, with a default for each missing key, and the constructor copies them into fields. The
 * drawing style is not cached: it is assembled from the current fields on every call, so a changed
 * colour or a font that has finished loading shows up in the next one. Writing stores the raw
 * fields, not the assembled style, so both colour sets survive whichever is in use.
 */
#include "TextNode.h"

#include "LabelJsonUtil.h"
#include "LabelNodeRecord.h"

namespace {

// The QColor constructor that takes a QRgb ignores its alpha, while fromRgba keeps it. The default
// background 0x00000000 therefore stays transparent instead of turning opaque black.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

} // namespace

TextNode::TextNode(NodeCode code, const Options &options)
    : LabelCanvasNode(code, options.node),
      _text(options.text),
      _fontSize(options.fontSize),
      _decoration(options.decoration),
      _italic(options.italic),
      _bold(options.bold),
      _textColor(options.textColor),
      _backgroundColor(options.backgroundColor),
      _decorationColor(options.decorationColor),
      _reverse(options.reverse),
      _reverseTextColor(options.reverseTextColor),
      _reverseBackgroundColor(options.reverseBackgroundColor),
      _reverseDecorationColor(options.reverseDecorationColor),
      _textAlign(options.textAlign),
      _textStyleHeight(options.textStyleHeight),
      _textStyleLetterSpacing(options.textStyleLetterSpacing),
      _lvFontFamily(options.lvFontFamily)
{
}

TextNode::Options TextNode::readOptions(const Json &record)
{
    Options options;
    options.node = LabelNodeRecord::readOptions(record);
    options.fontSize = LabelJsonUtil::readDouble(record, "font_size").value_or(20.0);
    options.italic = LabelJsonUtil::readBool(record, "italic").value_or(false);
    options.bold = LabelJsonUtil::readBool(record, "bold").value_or(false);
    options.text = LabelJsonUtil::readString(record, "text").value_or(QString());
    options.reverse = LabelJsonUtil::readBool(record, "reverse").value_or(false);
    readStyle(record, options);
    return options;
}

void TextNode::readStyle(const Json &record, Options &options)
{
    options.decoration = LabelJsonUtil::readDecoration(record);
    // The fallbacks give black text on a transparent background, and white text on black in
    // reverse mode.
    options.textColor = LabelJsonUtil::readColor(record, "text_color", 0xFF000000);
    options.backgroundColor = LabelJsonUtil::readColor(record, "background_color", 0x00000000);
    options.decorationColor = LabelJsonUtil::readColor(record, "decoration_color", 0xFF000000);
    options.reverseTextColor = LabelJsonUtil::readColor(record, "reverse_text_color", 0xFFFFFFFF);
    options.reverseBackgroundColor = LabelJsonUtil::readColor(record, "reverse_background_color", 0xFF000000);
    options.reverseDecorationColor = LabelJsonUtil::readColor(record, "reverse_decoration_color", 0xFFFFFFFF);
    options.textAlign = LabelJsonUtil::readEnumKey<TextAlignment>(record, "text_align").value_or(TextAlignment::Left);
    options.textStyleHeight = LabelJsonUtil::readDouble(record, "text_style_height").value_or(0.0);
    options.textStyleLetterSpacing = LabelJsonUtil::readDouble(record, "text_style_letter_spacing").value_or(0.0);
    // Without a font record the pointer stays null, and the users of it below check for that.
    if (const Json *font = LabelJsonUtil::readObject(record, "lv_font_family"))
        options.lvFontFamily = LvFontFamily::fromJson(*font);
}

std::optional<QString> TextNode::fontFamily() const
{
    if (_lvFontFamily)
        return _lvFontFamily->fontFamily();
    return std::nullopt;
}

TextStyle TextNode::textStyle() const
{
    // The stored height is an offset from normal spacing: 0 gives factor 1 and 0.5 gives 1.5. A
    // stored -1 gives 0, which is replaced by 0.01 below.
    const double factor = _textStyleHeight + 1;
    // This call is virtual, so a subclass can supply a family when there is no record. A loaded
    // record overrides that answer with the name it was registered under.
    std::optional<QString> family = fontFamily();
    if (_lvFontFamily && _lvFontFamily->loaded())
        family = _lvFontFamily->styleFamily();
    return TextStyle{
        .color = argb(_reverse ? _reverseTextColor : _textColor),
        .backgroundColor = argb(_reverse ? _reverseBackgroundColor : _backgroundColor),
        .decorationColor = argb(_reverse ? _reverseDecorationColor : _decorationColor),
        .fontSize = _fontSize,
        .bold = _bold,
        .italic = _italic,
        .letterSpacing = _textStyleLetterSpacing,
        .heightFactor = factor == 0 ? 0.01 : factor,
        .decoration = _decoration,
        .family = family,
    };
}

QSizeF TextNode::bundleSize() const
{
    // The fallback applies only while no size has been set.
    return size().value_or(QSizeF(10, 10));
}

Json TextNode::toJson() const
{
    Json json = basicJson();
    json["size"] = LabelJsonUtil::sizeToJson(realSize());
    jsontext::appendNew(json, "font_size", _fontSize);
    jsontext::appendNew(json, "decoration", jsontext::fromQString(storedName(_decoration)));
    jsontext::appendNew(json, "italic", _italic);
    jsontext::appendNew(json, "bold", _bold);
    // Goes through the virtual text(), so a node that computes its text stores the computed result
    // and not the _text field.
    jsontext::appendNew(json, "text", jsontext::fromQString(text()));
    jsontext::appendNew(json, "reverse", _reverse);
    // The unsigned type keeps opaque colours positive in the record: 0xFF000000 is written as
    // 4278190080.
    jsontext::appendNew(json, "text_color", static_cast<std::uint32_t>(_textColor));
    jsontext::appendNew(json, "background_color", static_cast<std::uint32_t>(_backgroundColor));
    jsontext::appendNew(json, "decoration_color", static_cast<std::uint32_t>(_decorationColor));
    jsontext::appendNew(json, "reverse_text_color", static_cast<std::uint32_t>(_reverseTextColor));
    jsontext::appendNew(json, "reverse_background_color", static_cast<std::uint32_t>(_reverseBackgroundColor));
    jsontext::appendNew(json, "reverse_decoration_color", static_cast<std::uint32_t>(_reverseDecorationColor));
    jsontext::appendNew(json, "text_align", jsontext::fromQString(storedName(_textAlign)));
    jsontext::appendNew(json, "text_style_height", _textStyleHeight);
    jsontext::appendNew(json, "text_style_letter_spacing", _textStyleLetterSpacing);
    jsontext::appendNew(json, "lv_font_family", _lvFontFamily ? _lvFontFamily->toJson() : Json());
    // These two values are constants: no field backs them, and readOptions does not read them.
    jsontext::appendNew(json, "text_axis", "horizontal");
    jsontext::appendNew(json, "transform_scale", 1.0);
    return json;
}
