/*
 * Turns a stored record or a web address into a drawn picture, and the node back into a record.
 * init() chooses the decoding by type: carried data is decoded at once, while a web picture
 * without a stored copy arrives later through whenAnswered. Both ways end in useSvg() or
 * useImage(), which set _pixels, the mark of a loaded picture, and call settleSize() to fix the
 * box; until then paint() draws nothing. clearCacheImage() undoes the load and raises _dropped, so
 * that the answer to an earlier fetch is ignored and the next init() starts afresh.
 */
#include "ImageNode.h"

#include "InlineCustomPainter.h"
#include "LabelJsonUtil.h"
#include "LabelNodeRecord.h"
#include "image/PictureLimits.h"
#include "image/SafeSvg.h"
#include "image/SvgCacheManager.h"
#include "image/WebFetch.h"

#include "PrintPage.h"
#include "WhenAnswered.h"

#include <QBuffer>
#include <QDebug>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

ImageNode::ImageNode(const Options &options, NodeCode code)
    : LabelCanvasNode(code, options.node)
    , _type(options.type)
    , _content(options.content)
    , _fill(options.fill)
    , _templateSize(options.templateSize)
    , _networkContent(options.networkContent)
    , _effectType(options.effectType)
    , _effectValue(options.effectValue)
    , _maxEffectValue(options.maxEffectValue)
    , _minEffectValue(options.minEffectValue)
    , _backgroundColor(options.backgroundColor)
    , _binaryPath(options.binaryPath)
    , _ratioBox(options.ratioBox)
    , _clipContent(options.clipContent)
    , _effectContent(options.effectContent)
    , _svgCache(options.svgCache)
{
}

ImageNode::~ImageNode() = default;

// templateSize and svgCache are not read from the record, so a node made by fromJson() skips the
// 90% cap in settleSize() and fetches SVG drawings through SvgCacheManager::instance().
ImageNode::Options ImageNode::readOptions(const Json &record)
{
    Options options;
    options.node = LabelNodeRecord::readOptions(record);
    options.type = LabelJsonUtil::readEnumKey<NodeImageType>(record, "type").value_or(NodeImageType::Binary);
    options.content = LabelJsonUtil::readString(record, "content").value_or(QString());
    options.fill = LabelJsonUtil::readEnumKey<ImageFill>(record, "fill").value_or(ImageFill::Full);
    // Without an integer here the optional stays empty, and paint() then fills no background.
    if (LabelJsonUtil::readInteger(record, "background_color"))
        options.backgroundColor = LabelJsonUtil::readColor(record, "background_color");
    options.networkContent = LabelJsonUtil::readString(record, "network_content");
    options.clipContent = LabelJsonUtil::readString(record, "clip_content");
    options.effectContent = LabelJsonUtil::readString(record, "effect_content");
    options.effectType = LabelJsonUtil::readEnumKey<NodeImageEffectType>(record, "effect_type")
                             .value_or(NodeImageEffectType::BlackAndWhite);
    options.effectValue = LabelJsonUtil::readDouble(record, "effect_value").value_or(201.0);
    options.minEffectValue = LabelJsonUtil::readDouble(record, "min_effect_value").value_or(0.0);
    options.maxEffectValue = LabelJsonUtil::readDouble(record, "max_effect_value").value_or(255.0);
    options.binaryPath = LabelJsonUtil::readString(record, "binary_path");
    options.ratioBox = LabelJsonUtil::readBool(record, "ratio_box").value_or(true);
    return options;
}

std::shared_ptr<ImageNode> ImageNode::fromJson(const Json &record)
{
    auto node = std::make_shared<ImageNode>(readOptions(record));
    LabelNodeRecord::readValue(record, *node);
    return node;
}

void ImageNode::setClipContent(const std::optional<QString> &content)
{
    if (content == _clipContent)
        return;
    _clipContent = content;
    clearCacheImage();
}

void ImageNode::setBinaryPicture(const QByteArray &bytes, const std::optional<QString> &path)
{
    _type = NodeImageType::Binary;
    _content = QString::fromLatin1(bytes.toBase64());
    // getBinaryImage() prefers effect and crop over _content, so a leftover of either would hide
    // the new bytes. The box size is kept and settleSize() starts from it: with _ratioBox set and
    // no template cap, a 100 x 50 box given a square picture becomes 50 x 50.
    _networkContent.reset();
    _clipContent.reset();
    _effectContent.reset();
    _binaryPath = path;
    clearCacheImage();
}

QSizeF ImageNode::bundleSize() const
{
    if (size())
        return *size();
    if (loaded())
        return QSizeF(_pixels);
    return QSizeF(150, 150);
}

QByteArray ImageNode::getBinaryImage() const
{
    QString chosen = _content;
    // An effect counts only once its content exists; until then the crop or the plain content is
    // used.
    if (_effectType != NodeImageEffectType::Original && _effectContent)
        chosen = *_effectContent;
    else if (_clipContent)
        chosen = *_clipContent;
    return QByteArray::fromBase64(chosen.toLatin1());
}

std::optional<QImage> ImageNode::decodeBinaryImage() const
{
    return PictureLimits::decodeRaster(getBinaryImage());
}

double ImageNode::pictureRatio(QSizeF picture) const
{
    const bool turned = quarterTurns().value_or(0) % 2 != 0;
    return turned ? picture.height() / picture.width() : picture.width() / picture.height();
}

QRectF ImageNode::originFillRect(QSizeF picture, const QRectF &rect) const
{
    const double ratio = pictureRatio(picture);
    const double W = rect.width();
    const double H = rect.height();
    // The first guess fills the shorter side of the box, and the checks below correct it if the
    // other side overflows. A 2:1 picture in 360 x 270 starts as 540 x 270, is too wide, and
    // becomes 360 x 180.
    QSizeF fitted = W > H ? QSizeF(H * ratio, H) : QSizeF(W, W / ratio);
    if (fitted.width() > W)
        fitted = QSizeF(W, W / ratio);
    // This catches narrow pictures in tall boxes: ratio 0.25 in 100 x 200 starts as 100 x 400 and
    // becomes 50 x 200.
    if (fitted.height() > H)
        fitted = QSizeF(H * ratio, H);
    return QRectF(rect.topLeft(), fitted);
}

bool ImageNode::useSvg(const QByteArray &bytes)
{
    const std::optional<QByteArray> safe = SafeSvg::prepare(bytes);
    auto renderer = std::make_shared<QSvgRenderer>();
    // An empty default size is refused too, because it would leave _pixels empty and loaded()
    // false. The renderer is still local here, so a failure leaves _picture as it was.
    if (!safe || !renderer->load(*safe) || renderer->defaultSize().isEmpty()) {
        _loadError = QStringLiteral("the SVG drawing cannot be read");
        return false;
    }
    _picture = renderer;
    // Drawing uses the vector picture: its raster is rendered only when asked for.
    _image = QImage();
    // _pixels must be set before settleSize(), which takes the picture's proportions from it.
    _pixels = PictureLimits::bounded(QSizeF(renderer->defaultSize()), PictureLimits::Rounding::Truncate);
    _loadError.reset();
    settleSize();
    return true;
}

void ImageNode::useImage(const QImage &image)
{
    _image = image;
    _pixels = image.size();
    _loadError.reset();
    settleSize();
}

const QImage &ImageNode::decodedImage() const
{
    // _pixels was fixed when the drawing was loaded, so rendering late changes neither loaded()
    // nor the box.
    if (_image.isNull() && _picture)
        _image = PictureLimits::renderSvg(*_picture, _pixels);
    return _image;
}

void ImageNode::settleSize()
{
    const QSizeF pixels(_pixels);
    if (!size())
        setSize(pixels);
    QSizeF current = *size();
    // A new 1000 x 500 picture on a 400 x 300 label exceeds 360 x 270 and shrinks to 360 x 180.
    // The result has the picture's proportions even when _ratioBox is off.
    if (_templateSize && (current.width() > 0.9 * _templateSize->width()
                          || current.height() > 0.9 * _templateSize->height())) {
        current = originFillRect(pixels, QRectF(0, 0, 0.9 * _templateSize->width(), 0.9 * _templateSize->height())).size();
    }
    if (_ratioBox && current.height() > 0) {
        const double ratio = pictureRatio(pixels);
        // The tolerance keeps rounding noise from altering a box that already fits. It grows with
        // the ratio above 1, so a ratio of 1000 allows a difference of 1e-6.
        if (std::abs(current.width() / current.height() - ratio) > 1e-9 * std::max(1.0, ratio))
            current = originFillRect(pixels, QRectF(offset(), current)).size();
    }
    setSize(current);
}

QFuture<void> ImageNode::init()
{
    if (loaded())
        return QtFuture::makeReadyFuture();
    // A second call during a fetch shares its future instead of sending another request. Once that
    // future has finished without a picture, a further call tries again.
    if (_pending.isValid() && !_pending.isFinished())
        return _pending;
    switch (_type) {
    case NodeImageType::Svg:
        useSvg(_content.toUtf8());
        break;
    case NodeImageType::Binary:
        if (const std::optional<QImage> image = decodeBinaryImage())
            useImage(*image);
        else
            _loadError = QStringLiteral("the picture cannot be decoded");
        break;
    case NodeImageType::NetworkSvg:
        _pending = fetchNetworkSvg(_content);
        return _pending;
    case NodeImageType::Network:
        _pending = fetchNetworkImage(_content);
        return _pending;
    }
    return QtFuture::makeReadyFuture();
}

void ImageNode::fetchFailed(const QString &why)
{
    _loadError = why;
    qDebug().noquote() << "image node" << key() << "could not load its picture:" << why;
}

QFuture<void> ImageNode::fetchNetworkSvg(const QString &address)
{
    // The stored copy is decoded before returning, with no request and no call to
    // notifyListeners().
    if (_networkContent) {
        useSvg(QByteArray::fromBase64(_networkContent->toLatin1()));
        return QtFuture::makeReadyFuture();
    }
    SvgCacheManager &cache = _svgCache ? *_svgCache : SvgCacheManager::instance();
    return whenAnswered(
        SvgCacheNetworkLoader(QUrl(address), cache).prepareMessage(), *this,
        [this, dropped = _dropped](const QByteArray &bytes) {
            // The count is compared first, so a late answer cannot replace a newer picture: a
            // fetch begun at 0 is ignored once clearCacheImage() has made it 1. Bytes that
            // useSvg() refuses are not stored.
            if (dropped != _dropped || !useSvg(bytes))
                return;
            // The bytes are stored as received, not as SafeSvg::prepare() returned them; useSvg()
            // prepares them again when the stored copy is loaded.
            _networkContent = QString::fromLatin1(bytes.toBase64());
            notifyListeners();
        },
        [this, dropped = _dropped](const std::exception &error) {
            // An error from a dropped fetch must not be reported against the picture that replaced
            // it.
            if (dropped == _dropped)
                fetchFailed(QString::fromStdString(error.what()));
        });
}

QFuture<void> ImageNode::fetchNetworkImage(const QString &address)
{
    if (_networkContent) {
        if (const auto image = PictureLimits::decodeRaster(QByteArray::fromBase64(_networkContent->toLatin1())))
            useImage(*image);
        else
            _loadError = QStringLiteral("the stored picture cannot be decoded");
        return QtFuture::makeReadyFuture();
    }
    return whenAnswered(
        WebFetch::get(QUrl(address)), *this,
        [this, dropped = _dropped](const QByteArray &bytes) {
            if (dropped != _dropped)
                return;
            QString reason;
            const std::optional<QImage> image = PictureLimits::decodeRaster(bytes, &reason);
            if (!image) {
                fetchFailed(reason);
                return;
            }
            useImage(*image);
            if (!_networkContent) {
                // Stored as PNG whatever the web served, so the document carries one format.
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                image->save(&buffer, "PNG");
                _networkContent = QString::fromLatin1(png.toBase64());
            }
            // Listeners are told last, when the picture, the box size and the stored copy are all
            // in place.
            notifyListeners();
        },
        [this, dropped = _dropped](const std::exception &error) {
            if (dropped == _dropped)
                fetchFailed(QString::fromStdString(error.what()));
        });
}

void ImageNode::paint(QPainter &painter) const
{
    if (!loaded())
        return;
    const InlineCustomPainter custom(brush(), true, [this](const NodePaint &, QPainter &canvas, const QRectF &rect) {
        if (_backgroundColor)
            canvas.fillRect(rect, QColor::fromRgba(*_backgroundColor));
        const bool vector = _type == NodeImageType::Svg || _type == NodeImageType::NetworkSvg;
        // This branch must return before the raster code, since useSvg() leaves _image null until
        // decodedImage() is called. The drawing covers the whole rect, whatever _fill says.
        if (vector && _picture) {
            _picture->render(&canvas, rect);
            return;
        }
        // With a fill other than Full, a square picture in a 200 x 100 rect covers 100 x 100 at
        // the top left, and the background colour shows in the rest.
        const QRectF target = _fill == ImageFill::Full ? rect : originFillRect(QSizeF(_pixels), rect);
        // When there is no page, its raster is not monochrome, or drawInkDots() returns false, the
        // smooth drawing below is used.
        const PrintPage *page = PrintPage::of(canvas);
        // A photograph's tones on a printer of black dots are spread into dots by error diffusion,
        // which suits them better than the pattern the page gives light tones.
        if (page != nullptr && page->raster().monochrome && PrintPage::drawInkDots(canvas, target, _image))
            return;
        canvas.setRenderHint(QPainter::SmoothPixmapTransform);
        canvas.drawImage(target, _image);
    });
    custom.paint(painter, realSize());
}

void ImageNode::writeImageKeys(Json &json) const
{
    jsontext::appendNew(json, "type", jsontext::fromQString(storedName(_type)));
    jsontext::appendNew(json, "content", jsontext::fromQString(_content));
    jsontext::appendNew(json, "fill", jsontext::fromQString(storedName(_fill)));
    jsontext::appendNew(json, "background_color", _backgroundColor ? Json(static_cast<std::uint32_t>(*_backgroundColor)) : Json());
    jsontext::appendNew(json, "network_content", LabelJsonUtil::textOrNull(_networkContent));
    jsontext::appendNew(json, "clip_content", LabelJsonUtil::textOrNull(_clipContent));
    jsontext::appendNew(json, "effect_content", LabelJsonUtil::textOrNull(_effectContent));
    jsontext::appendNew(json, "effect_type", jsontext::fromQString(storedName(_effectType)));
    jsontext::appendNew(json, "effect_value", _effectValue);
    jsontext::appendNew(json, "min_effect_value", _minEffectValue);
    jsontext::appendNew(json, "max_effect_value", _maxEffectValue);
    json["binary_path"] = LabelJsonUtil::textOrNull(_binaryPath);
}

Json ImageNode::toJson() const
{
    Json json = basicJson();
    writeImageKeys(json);
    return json;
}

QStringList ImageNode::lateBuildKeys() const
{
    // Both keys can change after init() has returned: the fetch callbacks store the copy, and
    // settleSize() sets the size.
    return {QStringLiteral("network_content"), QStringLiteral("size")};
}

void ImageNode::clearCacheImage()
{
    _image = QImage();
    _pixels = QSize();
    _picture.reset();
    // Letting go of the future does not stop the request. It lets init() start a new one, while
    // the raised count turns the old answer away. The node's size and _loadError are left as they
    // are.
    _pending = QFuture<void>();
    ++_dropped;
}

void ImageNode::dispose()
{
    // Raising the count here makes an answer that arrives after disposal do nothing.
    clearCacheImage();
    LabelCanvasNode::dispose();
}
