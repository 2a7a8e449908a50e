/*
 * Ties enumerations to the strings a label document holds for them. Each enum class here has an
 * array in storednames, and a StoredEnum specialisation joins the two, so code that knows only the
 * enum type can reach its names. No enumerator is given an explicit value, so they count from zero
 * and the name at index n belongs to the enumerator with value n. ClipBehavior has no array and
 * supplies its names through a function instead.
 */
#pragma once
// Every enumeration the label document stores, with its stored names in declaration order.

#include "StoredEnum.h"

#include "InfiniteCanvasNode.h"

// The kind of a node, stored under "code". Kinds this system has no node for read as the
// placeholder and are written back as "unknown".
enum class NodeCode {
    // A new kind needs its name at the same index in storednames::nodeCode. Added at the end it
    // leaves the other pairs alone; put in the middle it shifts all that follow.
    Unknown, Barcode, Circle, Datetime, Image, Line, Path, Rectangle, Spiral, Star, Text, Triangle,
    Material, Qrcode, SerialNumber, Symbol, Frame, Graffiti, InteractiveImage, LockField, Table
};
enum class DateType { Regular, Changes };
enum class NodeContentType { String, Time, Number };
enum class LvLineType { SolidLine, DottedLine, DottedLinePoint, DottedLineOnePoint, DottedLineTwoPoint };
enum class LvLineOrientation { Horizontal, Vertical };
enum class LvShapeNodeType { Rectangle, Square, Circular, Oval, Triangle };
enum class NodeImageType { Network, NetworkSvg, Binary, Svg };
enum class ImageFill { Full, Origin };
enum class NodeImageEffectType { Original, BlackAndWhite, Jitter };
enum class NodeTextDecoration { None, Overline, Underline, Through };
enum class TextAlignment { Left, Right, Center, Justify, Start, End };
// Not interchangeable with NodeImageType: both begin with Network, but their numbers and names
// then part, as in "networkSvg" there and "svgNetwork" here.
enum class LvImageType { Network, Bytes, File, SvgString, SvgNetwork, SvgBytes, SvgFile };
// Bottom is the zero value here, whereas in NodeTextDecoration zero is None.
enum class LvBarcodeTextPosition { Bottom, Top, None };
// The order differs from TextAlignment: 1 is Center here and Right there, so a cast between the
// two would change the alignment.
enum class LvBarcodeTextAlign { Left, Center, Right, Justify };
// The platform that wrote a document or node, stored under "device".
enum class TargetPlatform { Android, Fuchsia, IOS, Linux, MacOS, Windows };

namespace storednames {
// The spelling follows no single rule ("serialNumber" but "interactive_image"), so a name cannot
// be derived from its enumerator. NodeCode::SerialNumber has the value 14 and its name is at index
// 14. The array takes its size from this list, not from the enumeration.
inline constexpr std::array nodeCode{
    "unknown", "barcode", "circle", "datetime", "image", "line", "path", "rectangle", "spiral", "star", "text",
    "triangle", "material", "qrcode", "serialNumber", "symbol", "frame", "graffiti", "interactive_image",
    "lock_field", "table"};
inline constexpr std::array dateType{"regular", "changes"};
inline constexpr std::array nodeContentType{"string", "time", "number"};
inline constexpr std::array lineType{"solidLine", "dottedLine", "dottedLinePoint", "dottedLineOnePoint",
                                     "dottedLineTwoPoint"};
inline constexpr std::array lineOrientation{"horizontal", "vertical"};
// A round shape is "circular" here, while the node kind above is "circle".
inline constexpr std::array shapeType{"rectangle", "square", "circular", "oval", "triangle"};
inline constexpr std::array nodeImageType{"network", "networkSvg", "binary", "svg"};
inline constexpr std::array imageFill{"full", "origin"};
inline constexpr std::array imageEffect{"original", "blackAndWhite", "jitter"};
inline constexpr std::array textDecoration{"none", "overline", "underline", "through"};
inline constexpr std::array textAlign{"left", "right", "center", "justify", "start", "end"};
inline constexpr std::array imageSourceType{"network", "bytes", "file", "svgString", "svgNetwork", "svgBytes",
                                            "svgFile"};
inline constexpr std::array barcodeTextPosition{"bottom", "top", "none"};
inline constexpr std::array barcodeTextAlign{"left", "center", "right", "justify"};
// "iOS" and "macOS" keep their capitals, unlike the other platforms.
inline constexpr std::array platform{"android", "fuchsia", "iOS", "linux", "macOS", "windows"};
} // namespace storednames

// The array is a template argument, so the pairing is fixed at compile time. Check that the right
// one is named: textAlign and barcodeTextAlign hold much the same words at different indices.
template <> struct StoredEnum<NodeCode> : NamedEnum<NodeCode, storednames::nodeCode> {};
template <> struct StoredEnum<DateType> : NamedEnum<DateType, storednames::dateType> {};
template <> struct StoredEnum<NodeContentType> : NamedEnum<NodeContentType, storednames::nodeContentType> {};
template <> struct StoredEnum<LvLineType> : NamedEnum<LvLineType, storednames::lineType> {};
template <> struct StoredEnum<LvLineOrientation> : NamedEnum<LvLineOrientation, storednames::lineOrientation> {};
template <> struct StoredEnum<LvShapeNodeType> : NamedEnum<LvShapeNodeType, storednames::shapeType> {};
template <> struct StoredEnum<NodeImageType> : NamedEnum<NodeImageType, storednames::nodeImageType> {};
template <> struct StoredEnum<ImageFill> : NamedEnum<ImageFill, storednames::imageFill> {};
template <> struct StoredEnum<NodeImageEffectType> : NamedEnum<NodeImageEffectType, storednames::imageEffect> {};
template <> struct StoredEnum<NodeTextDecoration> : NamedEnum<NodeTextDecoration, storednames::textDecoration> {};
template <> struct StoredEnum<TextAlignment> : NamedEnum<TextAlignment, storednames::textAlign> {};
template <> struct StoredEnum<LvImageType> : NamedEnum<LvImageType, storednames::imageSourceType> {};
template <>
struct StoredEnum<LvBarcodeTextPosition> : NamedEnum<LvBarcodeTextPosition, storednames::barcodeTextPosition> {};
template <> struct StoredEnum<LvBarcodeTextAlign> : NamedEnum<LvBarcodeTextAlign, storednames::barcodeTextAlign> {};
template <> struct StoredEnum<TargetPlatform> : NamedEnum<TargetPlatform, storednames::platform> {};

// The canvas names its clip kinds itself.
template <>
struct StoredEnum<ClipBehavior>
{
    // Written by hand, as there is no array to take it from; it has to follow the number of kinds
    // ClipBehavior declares.
    static constexpr int count = 4;
    static QString name(ClipBehavior value) { return clipBehaviorName(value); }
};
