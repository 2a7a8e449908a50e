/*
 * Holds one picture source, which may be text, bytes or a file path, and turns it into a drawable
 * frame. loadImage sends the source to the raster or the SVG path by its type. Each path first
 * uses bytes already held, then bytes inside the source, and goes to the network last. Whatever
 * bytes are found pass through keepBytes, which stores them for later loads and for toJson and
 * reports them once to a waiting callback, before they are decoded. Failures to load or decode
 * reach the caller as LvImageError inside the future.
 */
#include "LvImage.h"

#include "LabelJsonUtil.h"
#include "PictureLimits.h"
#include "SafeSvg.h"

#include <QHash>
#include <QSvgRenderer>
#include <QUrl>

#include <cmath>

namespace {

// Wraps the error in a finished future, so callers handle an immediate refusal and a failed
// download in the same way.
QFuture<LvImageFrame> failed(const std::string &message)
{
    return QtFuture::makeExceptionalFuture<LvImageFrame>(std::make_exception_ptr(LvImageError(message)));
}

// Decides by the stored name, not by a list of types: a new type whose stored name contains "svg"
// goes to the SVG loader without a change here.
bool isSvgType(LvImageType type)
{
    return storedName(type).contains(QLatin1String("svg"), Qt::CaseInsensitive);
}

// Gives the source as the text stored under "data". Bytes become Base64, which is the form
// fromJson decodes.
QString dataText(const LvImage::Data &data)
{
    if (const auto *text = std::get_if<QString>(&data))
        return *text;
    if (const auto *file = std::get_if<LvImageFile>(&data))
        return file->path;
    return QString::fromLatin1(std::get<QByteArray>(data).toBase64());
}

} // namespace

LvImage::LvImage(Data data, std::optional<QString> name, std::optional<QString> path, LvImageType type,
                 const Options &options)
    : _data(std::move(data))
    , _svgSize(options.svgSize)
    , _scale(options.scale)
    , _type(type)
    , _headers(options.headers)
    , _name(std::move(name))
    , _path(std::move(path))
{
}

// The object is owned by a shared_ptr from the start because the network loaders call
// shared_from_this, which needs such an owner.
std::shared_ptr<LvImage> LvImage::create(Data data, std::optional<QString> name, std::optional<QString> path,
                                         LvImageType type, const Options &options)
{
    return std::shared_ptr<LvImage>(new LvImage(std::move(data), std::move(name), std::move(path), type, options));
}

std::shared_ptr<LvImage> LvImage::create(Data data, std::optional<QString> name, std::optional<QString> path,
                                         LvImageType type)
{
    return create(std::move(data), std::move(name), std::move(path), type, Options{});
}

std::shared_ptr<LvImage> LvImage::fromJson(const Json &map)
{
    LabelJsonUtil::requireObject(map, "image source");
    const LvImageType type = LabelJsonUtil::readEnumKey<LvImageType>(map, "type").value_or(LvImageType::Network);
    const QString text = LabelJsonUtil::readString(map, "data").value_or(QString());
    Data data = text;
    // The kind of value must match the type: the loaders take a byte array out of the source for
    // the two byte types without checking, and std::get throws on a mismatch.
    if (type == LvImageType::Bytes || type == LvImageType::SvgBytes)
        data = QByteArray::fromBase64(text.toLatin1());
    else if (type == LvImageType::File || type == LvImageType::SvgFile)
        data = LvImageFile{text};

    const auto scale = map.find("scale");
    if (scale == map.end() || !scale->is_number())
        throw LabelJsonError("image source: \"scale\" must be a number");
    // The scale becomes the picture's device pixel ratio: only a finite, positive one draws.
    const double ratio = scale->get<double>();
    if (!std::isfinite(ratio) || ratio <= 0)
        throw LabelJsonError("image source: \"scale\" must be a finite number above zero");
    Options options{.scale = ratio};
    if (LabelJsonUtil::readObject(map, "svg_size"))
        options.svgSize = LabelJsonUtil::readSize(map, "svg_size");
    if (const Json *headers = LabelJsonUtil::readObject(map, "headers")) {
        Headers values;
        // A header whose value is not text is dropped, and the rest of the record is still read.
        for (const auto &[name, value] : headers->items()) {
            if (value.is_string())
                values.insert(QString::fromStdString(name), jsontext::toQString(value));
        }
        options.headers = values;
    }
    auto image = create(std::move(data), LabelJsonUtil::readString(map, "name"), LabelJsonUtil::readString(map, "path"),
                        type, options);
    // Headers that come from a document are kept so that toJson can write them back, but
    // loadRaster does not send them.
    image->_sendHeaders = false;
    // Bytes embedded in the document count as already loaded, so a network picture that carries
    // them is drawn without a request.
    if (const auto bytes = LabelJsonUtil::readString(map, "img_bytes"))
        image->_loadedBytes = QByteArray::fromBase64(bytes->toLatin1());
    return image;
}

Json LvImage::toJson() const
{
    Json json = Json::object();
    json["data"] = jsontext::fromQString(dataText(_data));
    json["scale"] = _scale;
    json["svg_size"] = _svgSize ? LabelJsonUtil::sizeToJson(*_svgSize) : Json();
    json["type"] = jsontext::fromQString(storedName(_type));
    if (_headers) {
        Json headers = Json::object();
        for (auto it = _headers->cbegin(); it != _headers->cend(); ++it)
            headers[it.key().toStdString()] = jsontext::fromQString(it.value());
        json["headers"] = headers;
    } else {
        json["headers"] = Json();
    }
    // For these types "data" already holds the picture, so "img_bytes" is written as null to avoid
    // storing it twice.
    const bool dataHoldsBytes = _type == LvImageType::Bytes || _type == LvImageType::SvgBytes;
    json["img_bytes"] = (_loadedBytes && !dataHoldsBytes) ? Json(_loadedBytes->toBase64().toStdString()) : Json();
    json["name"] = LabelJsonUtil::textOrNull(_name);
    json["path"] = LabelJsonUtil::textOrNull(_path);
    return json;
}

void LvImage::imageBytesLoadComponent(std::function<void(const QByteArray &)> callback)
{
    // Holds one callback at a time: a second call replaces the first if no bytes have arrived yet.
    _bytesCallback = std::move(callback);
}

void LvImage::keepBytes(const QByteArray &bytes)
{
    _loadedBytes = bytes;
    // The callback is taken out before it runs, so it fires once, and a new one registered from
    // inside it is not lost.
    if (auto callback = std::exchange(_bytesCallback, nullptr))
        callback(bytes);
}

// Cut to 200 characters because the source may be a whole picture in Base64, far too long for an
// error message.
std::string LvImage::sourceText() const
{
    return "Content: " + dataText(_data).left(200).toStdString();
}

QFuture<LvImageFrame> LvImage::loadImage(WebFetch::Progress progress)
{
    // Decoding bytes at hand happens inside this call and may throw; the catch turns that into a
    // failed future.
    try {
        return isSvgType(_type) ? loadSvg(std::move(progress)) : loadRaster(std::move(progress));
    } catch (const LvImageError &error) {
        return failed(error.what());
    }
}

QFuture<LvImageFrame> LvImage::loadRaster(WebFetch::Progress progress)
{
    if (_loadedBytes) {
        // The bytes are the ones already held; the call is there for the callback, which may have
        // been set after an earlier load.
        keepBytes(*_loadedBytes);
        return QtFuture::makeReadyFuture(decodeRaster(*_loadedBytes));
    }
    switch (_type) {
    case LvImageType::Bytes:
        // Must come before the next line, which reads _loadedBytes.
        keepBytes(std::get<QByteArray>(_data));
        return QtFuture::makeReadyFuture(decodeRaster(*_loadedBytes));
    case LvImageType::File:
        // Reached only when the picture has no loaded bytes. With embedded bytes a file picture is
        // drawn from those.
        return failed(sourceText() + ": files named by a document are not read");
    default:
        break;
    }
    const QString address = dataText(_data);
    WebFetch::Headers headers;
    if (_headers && _sendHeaders) {
        for (auto it = _headers->cbegin(); it != _headers->cend(); ++it)
            headers.append({it.key().toUtf8(), it.value().toUtf8()});
    }
    // The continuations hold this pointer, so the image stays alive until the download ends even
    // if its owner lets go of it.
    auto self = shared_from_this();
    return WebFetch::get(QUrl(address), headers, std::move(progress))
        .then([self, address](const QByteArray &bytes) {
            if (bytes.isEmpty())
                throw LvImageError("NetworkImage is an empty file: " + address.toStdString());
            self->keepBytes(bytes);
            return self->decodeRaster(bytes);
        })
        .onFailed([self](const WebFetchError &error) -> LvImageFrame {
            // Only fetch errors are caught and reworded here. An LvImageError thrown by the step
            // above, such as for an empty file, passes through unchanged.
            throw LvImageError(self->sourceText() + ": " + error.what());
        });
}

QFuture<LvImageFrame> LvImage::loadSvg(WebFetch::Progress progress)
{
    if (_loadedBytes) {
        keepBytes(*_loadedBytes);
        return QtFuture::makeReadyFuture(renderSvg(*_loadedBytes));
    }
    switch (_type) {
    case LvImageType::SvgString:
        // The SVG text is kept as UTF-8 bytes, so from here on it is handled like downloaded data.
        keepBytes(std::get<QString>(_data).toUtf8());
        return QtFuture::makeReadyFuture(renderSvg(*_loadedBytes));
    case LvImageType::SvgBytes:
        keepBytes(std::get<QByteArray>(_data));
        return QtFuture::makeReadyFuture(renderSvg(*_loadedBytes));
    case LvImageType::SvgFile:
        return failed(sourceText() + ": SVG files have no loader");
    default:
        break;
    }
    auto self = shared_from_this();
    // The header list is empty: SVG requests send none, whatever the picture holds.
    return WebFetch::get(QUrl(dataText(_data)), {}, std::move(progress))
        .then([self](const QByteArray &bytes) {
            self->keepBytes(bytes);
            return self->renderSvg(bytes);
        })
        .onFailed([self](const WebFetchError &error) -> LvImageFrame {
            throw LvImageError(self->sourceText() + ": " + error.what());
        });
}

LvImageFrame LvImage::decodeRaster(const QByteArray &bytes) const
{
    QString reason;
    std::optional<QImage> image = PictureLimits::decodeRaster(bytes, &reason);
    if (!image)
        throw LvImageError(sourceText() + ": " + reason.toStdString());
    // The pixels stay as they are and only the drawn size changes: 200 x 100 pixels at scale 2 are
    // drawn as 100 x 50.
    image->setDevicePixelRatio(_scale);
    return {*image, _scale};
}

// Keeps the drawing's proportions and matches the shorter side of the box. A 200 x 100 drawing has
// ratio 2: a 300 x 50 box gives 100 x 50, and a 50 x 80 box gives 50 x 25. Without a box, or with
// a height that cannot be divided by, the drawing keeps its own size.
QSizeF LvImage::svgTargetSize(QSizeF drawing, std::optional<QSizeF> box)
{
    if (!box || drawing.height() <= 0)
        return drawing;
    const double ratio = drawing.width() / drawing.height();
    if (box->width() >= box->height())
        return QSizeF(box->height() * ratio, box->height());
    return QSizeF(box->width(), box->width() / ratio);
}

LvImageFrame LvImage::renderSvg(const QByteArray &bytes) const
{
    const std::optional<QByteArray> safe = SafeSvg::prepare(bytes);
    QSvgRenderer renderer;
    // The renderer sees only what SafeSvg::prepare returns, not the raw bytes. A drawing without a
    // size is refused as well, since there would be nothing to scale.
    if (!safe || !renderer.load(*safe) || renderer.defaultSize().isEmpty())
        throw LvImageError(dataText(_data).left(200).toStdString() + " is empty and cannot be loaded as an image.");
    const QSizeF target = svgTargetSize(QSizeF(renderer.defaultSize()), _svgSize);
    // The drawing is rendered at the scaled size rather than enlarged afterwards, which keeps
    // edges sharp: 100 x 50 at scale 2 asks for 200 x 100 pixels.
    const QSize pixels = PictureLimits::bounded(target * _scale, PictureLimits::Rounding::Ceil);
    QImage image = PictureLimits::renderSvg(renderer, pixels);
    image.setDevicePixelRatio(_scale);
    return {image, _scale};
}

bool LvImage::isEqual(const LvImage &other, bool deep) const
{
    // Comparing the kind of source first is what makes the std::get on the other image valid
    // below. The name, path and loaded bytes are not compared.
    if (_data.index() != other._data.index() || _type != other._type || _svgSize != other._svgSize
        || _scale != other._scale || _headers != other._headers)
        return false;
    if (const auto *bytes = std::get_if<QByteArray>(&_data)) {
        const QByteArray &theirs = std::get<QByteArray>(other._data);
        if (deep)
            return *bytes == theirs;
        // The quick comparison asks whether both share one buffer, as copies of a QByteArray do
        // until one is changed. Equal content in separate buffers counts as different unless
        // `deep` is set.
        return bytes->size() == theirs.size() && bytes->constData() == theirs.constData();
    }
    return _data == other._data;
}

std::size_t LvImage::hashCode() const
{
    std::size_t seed = qHash(dataText(_data));
    // The kind of source is mixed in because a text and a file path can read the same in dataText.
    seed = qHashMulti(seed, _scale, static_cast<int>(_type), _data.index());
    if (_svgSize)
        seed = qHashMulti(seed, _svgSize->width(), _svgSize->height());
    if (_headers) {
        for (auto it = _headers->cbegin(); it != _headers->cend(); ++it)
            seed = qHashMulti(seed, it.key(), it.value());
    }
    return seed;
}
