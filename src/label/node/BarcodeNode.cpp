/*
 * Turns the fields of a code node into the text to encode, has it encoded, and paints the result
 * as a text picture with the bars laid over it. Setters change fields alone; init compares the
 * inputs with those of the previous build and marks the picture stale, and picture() does the
 * encoding when it is next called. A changed field therefore shows after an init, not straight
 * after the setter. The drawing, its picture and a second picture for print pages are caches that
 * const methods refresh, and they must stay in step with each other.
 */
#include "BarcodeNode.h"

#include "ImageNode.h"
#include "InlineCustomPainter.h"
#include "LabelJsonUtil.h"
#include "LabelLocalizationsDelegate.h"
#include "LabelNodeRecord.h"
#include "LabelUtils.h"
#include "LiveContent.h"
#include "NodeFrame.h"
#include "PrintPage.h"
#include "font/FontRegistry.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <string>

// Any code other than Qrcode is turned into Barcode, for the base class and for _code alike, so
// the rest of the class has two cases to tell apart.
BarcodeNode::BarcodeNode(const Options &options)
    : LabelCanvasNode(options.code == NodeCode::Qrcode ? NodeCode::Qrcode : NodeCode::Barcode, options.node)
    , _code(options.code == NodeCode::Qrcode ? NodeCode::Qrcode : NodeCode::Barcode)
    , _content(options.content)
    , _fontHeight(options.fontHeight)
    , _fontFamily(options.fontFamily)
    , _dateFormat(options.dateFormat)
    , _timeFormat(options.timeFormat)
    , _dateType(options.dateType)
    , _offsetTime(options.offsetTime)
    , _barcodeType(options.barcodeType)
    , _textPosition(options.textPosition)
    , _textAlign(options.textAlign)
    , _textBold(options.textBold)
    , _textDecoration(options.textDecoration)
    , _backgroundColor(options.backgroundColor)
    , _ratioBox(options.ratioBox)
    , _interval(options.interval)
    , _prefix(options.prefix)
    , _suffix(options.suffix)
    , _serialIndex(options.serialIndex)
    , _serialStart(options.serial)
    , _dateTime(options.dateTime)
    , _contentType(options.contentType)
    , _clock([] { return QDateTime::currentDateTime(); })
{
}

BarcodeNode::~BarcodeNode() = default;

// Absent values fall back one by one, some to the defaults in Options and others to constants
// repeated here. A changed default may need changing in both places.
BarcodeNode::Options BarcodeNode::readOptions(const Json &record)
{
    Options options;
    options.node = LabelNodeRecord::readOptions(record);
    options.code = LabelJsonUtil::readEnumKey<NodeCode>(record, "code").value_or(NodeCode::Barcode);
    options.content = LabelJsonUtil::readString(record, "content").value_or(QString());
    // No code holds it, and the content box would take minutes to lay out a megabyte of it:
    // refused as any other value the label cannot hold.
    if (options.content.size() > maxCodeCharacters) {
        throw LabelJsonError("\"content\": " + std::to_string(options.content.size())
                             + " characters, more than any code holds");
    }
    options.fontHeight = LabelJsonUtil::readDouble(record, "font_height").value_or(options.fontHeight);
    if (const Json *font = LabelJsonUtil::readObject(record, "lv_font_family"))
        options.fontFamily = LvFontFamily::fromJson(*font);
    // Assigned without a fallback: a record without these keys clears the default patterns of
    // Options instead of keeping them.
    options.dateFormat = LabelJsonUtil::readString(record, "date_format");
    options.timeFormat = LabelJsonUtil::readString(record, "time_format");
    options.dateType = LabelJsonUtil::readEnumKey<DateType>(record, "date_type").value_or(DateType::Regular);
    // Entries past the sixth are ignored and missing ones stay 0, so [1, 2] gives {1, 2, 0, 0, 0,
    // 0}.
    if (const auto offsets = record.find("offset_time"); offsets != record.end() && offsets->is_array()) {
        for (std::size_t i = 0; i < options.offsetTime.size() && i < offsets->size(); ++i)
            options.offsetTime[i] = LabelJsonUtil::wholeNumber<int>((*offsets)[i], "offset_time");
    }
    // The full type object wins over the plain name in "type". An absent or unknown name ends up
    // as Code128.
    if (const Json *type = LabelJsonUtil::readObject(record, "lv_type")) {
        options.barcodeType = LvBarcodeType::fromJson(*type);
    } else {
        const BarcodeSymbology symbology = enumFromName<BarcodeSymbology>(LabelJsonUtil::readString(record, "type"))
                                               .value_or(BarcodeSymbology::Code128);
        options.barcodeType = LvBarcodeType{symbology, storedName(symbology), std::nullopt, std::nullopt};
    }
    options.textPosition = LabelJsonUtil::readEnumKey<LvBarcodeTextPosition>(record, "text_position")
                               .value_or(LvBarcodeTextPosition::Bottom);
    options.textAlign =
        LabelJsonUtil::readEnumKey<LvBarcodeTextAlign>(record, "text_align").value_or(LvBarcodeTextAlign::Center);
    options.textBold = LabelJsonUtil::readBool(record, "text_bold").value_or(false);
    options.textDecoration = LabelJsonUtil::readDecoration(record, "text_decoration");
    options.backgroundColor = LabelJsonUtil::readColor(record, "background_color", 0x00000000);
    options.ratioBox = LabelJsonUtil::readBool(record, "ratio_box").value_or(true);
    options.interval = LabelJsonUtil::readInteger(record, "interval").value_or(1);
    options.prefix = LabelJsonUtil::readString(record, "prefix");
    options.suffix = LabelJsonUtil::readString(record, "suffix");
    options.serialIndex = LabelJsonUtil::readInteger(record, "serial_index").value_or(0);
    options.serial = LabelJsonUtil::readString(record, "serial").value_or(options.serial);
    options.dateTime = LabelJsonUtil::readMoment(record);
    options.contentType =
        LabelJsonUtil::readEnumKey<NodeContentType>(record, "content_type").value_or(NodeContentType::String);
    return options;
}

std::shared_ptr<BarcodeNode> BarcodeNode::fromJson(const Json &record)
{
    auto node = std::make_shared<BarcodeNode>(readOptions(record));
    LabelNodeRecord::readValue(record, *node);
    return node;
}

QSizeF BarcodeNode::bundleSize() const
{
    return size().value_or(QSizeF(200, 80));
}

QString BarcodeNode::dateFormatCompose() const
{
    return LabelUtils::dateFormatCompose(_dateFormat, _timeFormat);
}

std::optional<QString> BarcodeNode::dateTimeFormat() const
{
    if (!_dateTime)
        return std::nullopt;
    // The offset is applied to moments that follow the clock; a regular date is formatted exactly
    // as stored.
    const std::optional<QDateTime> moment = _dateType == DateType::Changes
                                                ? LiveContent::shifted(*_dateTime, _offsetTime)
                                                : _dateTime;
    if (!moment)
        return std::nullopt;
    return LabelUtils::dateTimeFormat(dateFormatCompose(), *moment);
}

// Chooses the text by content type. A time without a moment, or one that cannot be shifted or
// formatted, becomes an empty string, which is then handed to the encoder like any other data.
QString BarcodeNode::dataText() const
{
    switch (_contentType) {
    case NodeContentType::Number:
        return LiveContent::serialNumber(_serialStart, _interval, _serialIndex, _prefix, _suffix);
    case NodeContentType::Time:
        return dateTimeFormat().value_or(QString());
    case NodeContentType::String:
        break;
    }
    return _content;
}

Json BarcodeNode::toJson() const
{
    Json json = basicJson();
    // readOptions looks at this name only when there is no "lv_type" object, which is written
    // further down with the full type.
    jsontext::appendNew(json, "type", jsontext::fromQString(storedName(_barcodeType.type)));
    jsontext::appendNew(json, "content", jsontext::fromQString(_content));
    // Derived from the text position; readOptions takes the position itself and not this flag.
    jsontext::appendNew(json, "visible_text", _textPosition != LvBarcodeTextPosition::None);
    jsontext::appendNew(json, "font_height", _fontHeight);
    jsontext::appendNew(json, "lv_font_family", _fontFamily ? _fontFamily->toJson() : Json());
    jsontext::appendNew(json, "lv_type", _barcodeType.toJson());
    jsontext::appendNew(json, "text_position", jsontext::fromQString(storedName(_textPosition)));
    jsontext::appendNew(json, "text_align", jsontext::fromQString(storedName(_textAlign)));
    jsontext::appendNew(json, "date_type", jsontext::fromQString(storedName(_dateType)));
    jsontext::appendNew(json, "date_format", LabelJsonUtil::textOrNull(_dateFormat));
    jsontext::appendNew(json, "time_format", LabelJsonUtil::textOrNull(_timeFormat));
    jsontext::appendNew(json, "background_color", static_cast<std::uint32_t>(_backgroundColor));
    jsontext::appendNew(json, "offset_time", Json(_offsetTime));
    jsontext::appendNew(json, "interval", _interval);
    jsontext::appendNew(json, "serial_index", _serialIndex);
    jsontext::appendNew(json, "prefix", LabelJsonUtil::textOrNull(_prefix));
    jsontext::appendNew(json, "suffix", LabelJsonUtil::textOrNull(_suffix));
    jsontext::appendNew(json, "text_bold", _textBold);
    jsontext::appendNew(json, "content_type", jsontext::fromQString(storedName(_contentType)));
    // Stored as milliseconds since the epoch, or null without a moment.
    jsontext::appendNew(json, "date_time", _dateTime ? Json(_dateTime->toMSecsSinceEpoch()) : Json());
    jsontext::appendNew(json, "text_decoration", jsontext::fromQString(storedName(_textDecoration)));
    return json;
}

bool BarcodeNode::isEqualJson(const Json *stored, const QStringList &ignoreKeys) const
{
    QStringList ignore = ignoreKeys;
    // The tick handler overwrites the moment of a live node, so comparing it would make an
    // untouched label differ from its record. The test looks at the date type alone, whatever the
    // content type.
    if (_dateType == DateType::Changes)
        ignore << QStringLiteral("date_time");
    return LabelCanvasNode::isEqualJson(stored, ignore);
}

BarcodeNode::PictureInputs BarcodeNode::pictureInputs() const
{
    // The font counts by its family string, which stays the same when its file finishes loading.
    // That is why init needs _forceRebuild for the font.
    return {_content,
            _barcodeType.type,
            _fontHeight,
            _textPosition,
            _textAlign,
            _serialStart,
            _interval,
            _serialIndex,
            _prefix,
            _suffix,
            _contentType,
            _dateTime,
            _dateFormat,
            _timeFormat,
            _offsetTime,
            _fontFamily ? std::optional(_fontFamily->fontFamily()) : std::nullopt};
}

QFuture<void> BarcodeNode::init()
{
    LabelCanvasController *label = controller();
    if (_fontFamily && !_fontFamily->loaded() && label && !_fontLoading) {
        // Set before the call so that further init calls do not ask for the same font again while
        // it loads, and so that a callback running at once can still clear it.
        _fontLoading = true;
        _fontFamily->loadFontPath(label->fontFolder(), this, [this](bool loaded) {
            _fontLoading = false;
            if (loaded) {
                // The comparison in init would see no difference after a font load, so the flag
                // makes the next init mark the picture stale.
                _forceRebuild = true;
                notifyListeners();
            }
        });
    }
    // init runs many times in a node's life; the kept connection ensures one subscription, as a
    // second would handle each tick twice.
    if (!_tick && label)
        _tick = connect(label, &LabelCanvasController::tick, this, &BarcodeNode::onTimerUpdate);

    PictureInputs current = pictureInputs();
    // The mark is set here and never cleared here. If a change is followed by two inits before a
    // paint, the second finds equal inputs, yet the picture still gets encoded.
    if (_forceRebuild || _builtFrom != current)
        _pictureStale = true;
    _forceRebuild = false;
    _builtFrom = std::move(current);
    return QtFuture::makeReadyFuture();
}

const std::shared_ptr<ImageNode> &BarcodeNode::picture() const
{
    if (_pictureStale) {
        // Cleared before the attempt, so data that fails to encode is not tried again at each
        // paint. The picture stays null until an init marks it stale again.
        _pictureStale = false;
        try {
            rebuildPicture();
        } catch (const std::exception &error) {
            _picture.reset();
            qDebug().noquote() << "barcode" << key() << "cannot be drawn:" << error.what();
        }
    }
    return _picture;
}

QString BarcodeNode::pictureSvg() const
{
    // picture() has to come first, as it refreshes _drawing. After a failed encoding _drawing may
    // still hold an earlier code, so the null test decides and not the drawing.
    if (!picture())
        return {};
    return restyled(_drawing.toSvg());
}

// Encodes the current data and replaces the drawing and its picture together. The steps that can
// throw come before the three assignments at the end, so a failure leaves no new drawing without
// its picture.
void BarcodeNode::rebuildPicture() const
{
    _picture.reset();
    const QSizeF nodeSize = bundleSize();
    // A QR code is encoded as a square on the node's width: the fallback size of 200 x 80 gives
    // 200 x 200.
    const double pictureHeight = _code == NodeCode::Qrcode ? nodeSize.width() : nodeSize.height();
    QSizeF encoded(nodeSize.width(), pictureHeight);
    // An odd number of quarter turns swaps the sides, so a 200 x 80 barcode turned once is encoded
    // as 80 x 200.
    if (quarterTurns().value_or(0) % 2 != 0)
        encoded.transpose();

    const std::unique_ptr<BarcodeEncoder> encoder = _barcodeType.getBarcode(_textAlign, _textPosition);
    // The encoder gets the colour without its alpha, 0x80FF0000 becoming 0xFF0000; the full colour
    // goes to the picture node below.
    BarcodePicture drawing = encoder->picture(BarcodeRequest{.data = dataText(),
                                                             .width = encoded.width(),
                                                             .height = encoded.height(),
                                                             .drawText = _textPosition != LvBarcodeTextPosition::None,
                                                             .fontFamily = encoderFamily(),
                                                             .fontHeight = _fontHeight,
                                                             .color = color() & 0xFFFFFFu});

    auto picture = textPicture(drawing, encoded, color());
    if (!picture)
        throw BarcodeError("the barcode picture cannot be read");
    _picture = std::move(picture);
    // The print picture was made from the previous drawing. pictureFor compares ink, text pieces
    // and font height but not size, background, bold or decoration, so without this reset it could
    // go on printing an old look.
    _printPicture.reset();
    _drawing = std::move(drawing);
}

QString BarcodeNode::encoderFamily() const
{
    return _fontFamily ? _fontFamily->styleFamily() : defaultFontFamily;
}

// Rewrites the encoder's SVG text by plain string replacement, so it depends on the exact form in
// which the encoder writes its font family and text spans.
QString BarcodeNode::restyled(QString svg) const
{
    const QString encoderFamily = this->encoderFamily();
    if (encoderFamily != QLatin1String("monospace")) {
        // The quotes around the family appear as entities in the SVG attribute, and the name is
        // escaped the same way. If the two forms differed, the replacement would find nothing and
        // the alias would stay in the picture.
        const QString written = QStringLiteral("font-family: &quot;%1&quot;;").arg(encoderFamily.toHtmlEscaped());
        // The picture's renderer asks the toolkit for the family: it gets the file's own, not the alias.
        const QString family = _fontFamily ? FontRegistry::families(_fontFamily->styleFamily()).constFirst()
                                           : QStringLiteral("monospace");
        svg.replace(written, QStringLiteral("font-family: %1;").arg(family.toHtmlEscaped()));
    }
    QString attributes;
    if (_textBold)
        attributes += QStringLiteral(" font-weight=\"bold\"");
    if (_textDecoration == NodeTextDecoration::Underline)
        attributes += QStringLiteral(" text-decoration=\"underline\"");
    else if (_textDecoration == NodeTextDecoration::Through)
        attributes += QStringLiteral(" text-decoration=\"line-through\"");
    // The attributes go into each opening span; closing tags begin with a slash and do not match.
    // Bold and underline together add both attributes, separated by the leading space each one
    // carries.
    if (!attributes.isEmpty())
        svg.replace(QStringLiteral("<tspan"), QStringLiteral("<tspan") + attributes);
    return svg;
}

// Builds an image node from the drawing's SVG with this node's canvas settings. It serves both the
// normal picture and the print picture, which differ in the drawing and colour passed in.
std::shared_ptr<ImageNode> BarcodeNode::textPicture(const BarcodePicture &drawing, QSizeF encoded, QRgb color) const
{
    ImageNode::Options options;
    options.node.canvas.allowMove = allowMove();
    options.node.canvas.allowResize = allowResize();
    options.node.canvas.clipBehavior = clipBehavior();
    options.node.canvas.offset = offset();
    // The picture is drawn in the node's content frame, which odd quarter turns lay out with width
    // and height exchanged: it takes the encoded size, so a turned code fills its node as an
    // unturned one does instead of being fitted into the unturned box.
    options.node.canvas.size = encoded;
    options.node.color = color;
    options.type = NodeImageType::Svg;
    // The picture node draws the background and the text; the bars are painted over it as
    // rectangles, which fill far faster than the drawing's one path of all bars.
    options.content = restyled(drawing.toSvg(false));
    options.fill = ImageFill::Full;
    options.ratioBox = true;
    options.backgroundColor = _backgroundColor;
    auto picture = std::make_shared<ImageNode>(options);
    // The result is tested right after init without waiting on its future, so the SVG has to be
    // read within that call.
    picture->init();
    return picture->loaded() ? picture : nullptr;
}

// Picks between the normal picture and one adapted to the print page. _picture must not be null
// here: paint calls picture() first and comes here only when there is one.
const ImageNode &BarcodeNode::pictureFor(QPainter &painter, const std::optional<BarcodePicture::OnDots> &onDots) const
{
    // Where a light code's bars print black, so does its text: in the code's quiet zone, kept clear
    // of the pattern that gives light tones, a light text would not print at all.
    const bool inBlack = _drawing.printsInBlack(PrintPage::of(painter)) && qGray(_drawing.color) != 0;
    // Modules at whole dots print narrower or wider than drawn anywhere else: the text follows them,
    // so that the digits of EAN and UPC stay between their guard bars.
    const bool moved = onDots && !_drawing.pieces.empty()
                       && (onDots->pieces != _drawing.pieces || onDots->fontHeight != _drawing.fontHeight);
    // The usual case on a screen: neither the ink nor the text layout changes, so no second
    // picture is made. A code without text pieces never counts as moved.
    if (!inBlack && !moved)
        return *_picture;
    const QRgb ink = inBlack ? 0 : _drawing.color;
    const std::vector<TextPiece> &pieces = moved ? onDots->pieces : _drawing.pieces;
    const double fontHeight = moved ? onDots->fontHeight : _drawing.fontHeight;
    // The print picture is reused while ink, pieces and font height match those it was made from,
    // so printing the same label again does not build it anew.
    if (!_printPicture || _printDrawing.color != ink || _printDrawing.pieces != pieces
        || _printDrawing.fontHeight != fontHeight) {
        // Holds the text alone, since the bars are painted from _drawing in either case.
        BarcodePicture printed{.width = _drawing.width,
                               .height = _drawing.height,
                               .color = ink,
                               .fontFamily = _drawing.fontFamily,
                               .fontHeight = fontHeight,
                               .pieces = pieces};
        // The size of the normal picture is reused so both cover the same box. For black ink the
        // alpha is kept and the colour dropped: 0x80FF0000 becomes 0x80000000.
        _printPicture = textPicture(printed, _picture->realSize(), inBlack ? color() & 0xFF000000u : color());
        _printDrawing = std::move(printed);
        // The normal picture stands in when the print one cannot be read. The null pointer makes
        // the next call try again.
        if (!_printPicture)
            return *_picture;
    }
    return *_printPicture;
}

CodeFit BarcodeNode::fitOnDots(const QTransform &toPage, QSize pageDots) const
{
    // picture() runs before _drawing and _picture are used, as it refreshes both. The rectangle is
    // the one paint uses, so the answer describes the code as paint would lay it out.
    return picture() ? _drawing.fitOnDots(toPage, QRectF(QPointF(0, 0), _picture->realSize()), pageDots)
                     : CodeFit::inItsBox;
}

void BarcodeNode::paint(QPainter &painter) const
{
    if (picture()) {
        const QRectF target(QPointF(0, 0), _picture->realSize());
        // Worked out before the text is painted, because the text picture has to follow the bars'
        // layout on this device.
        const std::optional<BarcodePicture::OnDots> onDots = _drawing.onDots(painter, target);
        pictureFor(painter, onDots).paint(painter);
        // The bars come after the picture: it also paints the background, which would cover them
        // in the opposite order.
        _drawing.paintBars(painter, target);
        return;
    }
    paintError(painter);
}

void BarcodeNode::paintError(QPainter &painter) const
{
    const NodePaint pill{.color = QColor(0xF4, 0x43, 0x36)};
    const InlineCustomPainter custom(pill, true, [](const NodePaint &brush, QPainter &canvas, const QRectF &rect) {
        QFont font = canvas.font();
        font.setPixelSize(10);
        const QFontMetricsF metrics(font);
        // Leaves 10 units free on each side: a width of 60 gives 40 for the message, and a width
        // below 20 gives 0 instead of a negative value.
        const double messageWidth = std::max(0.0, rect.width() - 20);
        const QString message = metrics.elidedText(engineTr(QStringLiteral("barcode_error")), Qt::ElideRight, messageWidth);
        // The pill is 10 taller than the text and both are centred. With a text height of 14 in a
        // box 80 high, the pill is 24 high and starts at 28, the text starts at 33, and the corner
        // radius of 12 rounds the ends fully.
        const double pillHeight = metrics.height() + 10;
        QPainterPath path;
        path.addRoundedRect(QRectF(5, (rect.height() - pillHeight) / 2, std::max(0.0, rect.width() - 10), pillHeight),
                            std::min(100.0, pillHeight / 2), std::min(100.0, pillHeight / 2));
        brush.applyTo(canvas);
        canvas.drawPath(path);
        canvas.setFont(font);
        canvas.setPen(Qt::white);
        canvas.drawText(QRectF(10, (rect.height() - metrics.height()) / 2, messageWidth, metrics.height()),
                        Qt::AlignCenter | Qt::TextSingleLine, message);
    });
    // In the content frame: a turned node's pill runs along its turned length.
    custom.paint(painter, NodeFrame::contentSize(*this));
}

void BarcodeNode::onTimerUpdate()
{
    if (_dateType != DateType::Changes || _contentType != NodeContentType::Time)
        return;
    // The moment is one of the compared inputs, so storing a new one makes init mark the picture
    // stale, even when the formatted text turns out the same. Listeners are told last, so that a
    // repaint they cause finds the mark already set.
    _dateTime = _clock();
    init();
    notifyListeners();
}

void BarcodeNode::dispose()
{
    // Disconnected before the base class is disposed, so no tick starts a build on a node being
    // taken down. The cleared handle would let a later init subscribe again.
    disconnect(_tick);
    _tick = {};
    LabelCanvasNode::dispose();
}
