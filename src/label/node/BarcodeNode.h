#pragma once
// A one-dimensional barcode or two-dimensional code on the label (codes "barcode" and "qrcode").
// The data is the fixed content, a serial number or a formatted date and time that can follow the
// clock. When a build changed what the code shows, the node asks its symbology's encoder for an SVG
// picture the next time the picture is wanted (its first paint), restyles the picture's text (font,
// bold, decoration) and shows it through an SVG image node; data the symbology cannot encode shows a
// red error pill instead. Encoding waits for the paint so that opening a label with many codes costs
// only reading them, and codes never shown are never encoded.

#include "LabelCanvasNode.h"
#include "barcode/BarcodePicture.h"
#include "barcode/LvBarcodeType.h"
#include "font/LvFontFamily.h"

#include <QDateTime>
#include <QMetaObject>

#include <array>
#include <functional>

class ImageNode;

class BarcodeNode : public LabelCanvasNode
{
    Q_OBJECT

public:
    // The family the encoder is given when the node has no font record.
    static inline const QString defaultFontFamily = QStringLiteral("packages/corvanaview/NotoSansSC");

    struct Options
    {
        LabelCanvasNode::Options node = {};
        NodeCode code = NodeCode::Barcode;
        QString content = {};
        double fontHeight = 12;
        LvFontFamilyPtr fontFamily = {};
        std::optional<QString> dateFormat = QStringLiteral("yyyy-MM-dd");
        std::optional<QString> timeFormat = QStringLiteral("HH:mm:ss");
        DateType dateType = DateType::Regular;
        std::array<int, 6> offsetTime = {0, 0, 0, 0, 0, 0};
        LvBarcodeType barcodeType = LvBarcodeType::defBarcodeTypes().front();
        LvBarcodeTextPosition textPosition = LvBarcodeTextPosition::Bottom;
        LvBarcodeTextAlign textAlign = LvBarcodeTextAlign::Center;
        bool textBold = false;
        NodeTextDecoration textDecoration = NodeTextDecoration::None;
        QRgb backgroundColor = 0x00000000;
        bool ratioBox = true;
        qint64 interval = 1;
        std::optional<QString> prefix = {};
        std::optional<QString> suffix = {};
        qint64 serialIndex = 0;
        QString serial = QStringLiteral("12345678");
        std::optional<QDateTime> dateTime = {};
        NodeContentType contentType = NodeContentType::String;
    };

    explicit BarcodeNode(const Options &options);
    ~BarcodeNode() override;

    // Throws LabelJsonError on a wrongly typed value, and on a content of more than
    // maxCodeCharacters.
    static Options readOptions(const Json &record);
    static std::shared_ptr<BarcodeNode> fromJson(const Json &record);

    NodeCode code() const override { return _code; }
    const QString &content() const { return _content; }
    void setContent(const QString &content) { _content = content; }
    double fontHeight() const { return _fontHeight; }
    void setFontHeight(double height) { _fontHeight = height; }
    const LvFontFamilyPtr &fontFamily() const { return _fontFamily; }
    void setFontFamily(LvFontFamilyPtr family) { _fontFamily = std::move(family); }
    const LvBarcodeType &barcodeType() const { return _barcodeType; }
    void setBarcodeType(const LvBarcodeType &type) { _barcodeType = type; }
    LvBarcodeTextPosition textPosition() const { return _textPosition; }
    void setTextPosition(LvBarcodeTextPosition position) { _textPosition = position; }
    LvBarcodeTextAlign textAlign() const { return _textAlign; }
    void setTextAlign(LvBarcodeTextAlign align) { _textAlign = align; }
    bool textBold() const { return _textBold; }
    void setTextBold(bool bold) { _textBold = bold; }
    NodeTextDecoration textDecoration() const { return _textDecoration; }
    void setTextDecoration(NodeTextDecoration decoration) { _textDecoration = decoration; }
    QRgb backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(QRgb color) { _backgroundColor = color; }
    void setRatioBox(bool ratioBox) { _ratioBox = ratioBox; }
    NodeContentType contentType() const { return _contentType; }
    void setContentType(NodeContentType type) { _contentType = type; }
    const std::optional<QDateTime> &dateTime() const { return _dateTime; }
    void setDateTime(std::optional<QDateTime> moment) { _dateTime = std::move(moment); }
    qint64 serialIndex() const { return _serialIndex; }

    // Plain getters and setters; setting does not notify.
    std::optional<QString> serial() const override { return _serialStart; }
    void setSerialStart(const QString &serial) { _serialStart = serial; }
    const std::optional<QString> &prefix() const { return _prefix; }
    void setPrefix(std::optional<QString> prefix) { _prefix = std::move(prefix); }
    const std::optional<QString> &suffix() const { return _suffix; }
    void setSuffix(std::optional<QString> suffix) { _suffix = std::move(suffix); }
    qint64 interval() const { return _interval; }
    void setInterval(qint64 interval) { _interval = interval; }
    const std::optional<QString> &dateFormat() const { return _dateFormat; }
    void setDateFormat(std::optional<QString> format) { _dateFormat = std::move(format); }
    const std::optional<QString> &timeFormat() const { return _timeFormat; }
    void setTimeFormat(std::optional<QString> format) { _timeFormat = std::move(format); }
    DateType dateType() const { return _dateType; }
    void setDateType(DateType type) { _dateType = type; }
    const std::array<int, 6> &offsetTime() const { return _offsetTime; }
    void setOffsetTime(const std::array<int, 6> &offset) { _offsetTime = offset; }
    void setSerialIndex(int index) override { _serialIndex = index; }

    // The live clock; tests hand in their own.
    void setClock(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    // The explicit size, else 200 x 80.
    QSizeF bundleSize() const override;
    bool ratioBox() const override { return _ratioBox; }
    // Font load, tick subscription, and the picture marked for encoding when a compared value changed.
    QFuture<void> init() override;
    // The picture, or the red error pill when there is none.
    void paint(QPainter &painter) const override;
    Json toJson() const override;
    // A live-time node's "date_time" follows the clock and does not count.
    bool isEqualJson(const Json *stored, const QStringList &ignoreKeys = {}) const override;
    // A resize ended: the next build encodes again.
    void panEndResize() override { _forceRebuild = true; }
    void dispose() override;

    // The data to encode.
    QString dataText() const;
    // How the code, its content frame drawn through `toPage` onto a print page of `pageDots`,
    // prints there against its box (BarcodePicture::fitOnDots). Encodes the picture when it is
    // stale; in its box when the data cannot be encoded.
    CodeFit fitOnDots(const QTransform &toPage, QSize pageDots) const;
    // The time content as text; nothing without a moment or when the pattern fails.
    std::optional<QString> dateTimeFormat() const;
    QString dateFormatCompose() const;
    // The picture of the last build, encoded on the first call after it; null when the data cannot
    // be encoded.
    const std::shared_ptr<ImageNode> &picture() const;
    // The SVG the picture was made from, bars included; empty while there is none.
    QString pictureSvg() const;
    // The tick handler: a live-time node takes the current time and builds again.
    void onTimerUpdate();

private:
    // What a picture is encoded from; the colour, size and text style count only once a resize
    // ended (panEndResize).
    struct PictureInputs
    {
        QString content;
        BarcodeSymbology symbology;
        double fontHeight;
        LvBarcodeTextPosition textPosition;
        LvBarcodeTextAlign textAlign;
        QString serial;
        qint64 interval;
        qint64 serialIndex;
        std::optional<QString> prefix;
        std::optional<QString> suffix;
        NodeContentType contentType;
        std::optional<QDateTime> dateTime;
        std::optional<QString> dateFormat;
        std::optional<QString> timeFormat;
        std::array<int, 6> offsetTime;
        std::optional<QString> fontFamily;

        bool operator==(const PictureInputs &) const = default;
    };
    PictureInputs pictureInputs() const;
    void rebuildPicture() const;
    // The picture node of `drawing` (its background and text), `encoded` in size, in `color`;
    // null when it cannot be read.
    std::shared_ptr<ImageNode> textPicture(const BarcodePicture &drawing, QSizeF encoded, QRgb color) const;
    // The picture as `painter`'s device prints it, its text laid out on the code `onDots` when the
    // device is a print page.
    const ImageNode &pictureFor(QPainter &painter, const std::optional<BarcodePicture::OnDots> &onDots) const;
    // The family the encoder is asked to write the text in.
    QString encoderFamily() const;
    QString restyled(QString svg) const;
    void paintError(QPainter &painter) const;

    NodeCode _code;
    QString _content;
    double _fontHeight;
    LvFontFamilyPtr _fontFamily;
    std::optional<QString> _dateFormat;
    std::optional<QString> _timeFormat;
    DateType _dateType;
    std::array<int, 6> _offsetTime;
    LvBarcodeType _barcodeType;
    LvBarcodeTextPosition _textPosition;
    LvBarcodeTextAlign _textAlign;
    bool _textBold;
    NodeTextDecoration _textDecoration;
    QRgb _backgroundColor;
    bool _ratioBox;
    qint64 _interval;
    std::optional<QString> _prefix;
    std::optional<QString> _suffix;
    qint64 _serialIndex;
    QString _serialStart;
    std::optional<QDateTime> _dateTime;
    NodeContentType _contentType;

    // Made when first wanted after a build that marked it stale; a node belongs to one thread.
    mutable std::shared_ptr<ImageNode> _picture;
    // The picture as a print page prints it, made when first wanted there: its text laid out on the
    // modules at whole dots, and in black for a light code on a page of black dots. `_printDrawing`
    // is what it was made from (without bars).
    mutable std::shared_ptr<ImageNode> _printPicture;
    mutable BarcodePicture _printDrawing;
    // What the encoder drew; its bars are painted over the picture.
    mutable BarcodePicture _drawing;
    mutable bool _pictureStale = true;
    std::optional<PictureInputs> _builtFrom;
    bool _forceRebuild = false;
    bool _fontLoading = false;
    QMetaObject::Connection _tick;
    std::function<QDateTime()> _clock;
};
