#pragma once
// An image source of the label engine: a picture named in one of seven forms (web address, bytes,
// file, SVG text, SVG web address, SVG bytes, SVG file), written to and read from JSON, and loaded
// into an image. SVG forms are rendered at load time, at an optional target size and pixel ratio.
// The loaded bytes are kept, so a source loads once; a one-shot callback receives them.
//
// Sources read from a document are outside input: their "file" and "svgFile" forms are never read
// (a picture the user picks becomes bytes when it is picked) and their request headers are not
// sent.

#include "JsonText.h"
#include "LabelEnums.h"
#include "WebFetch.h"

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QMap>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

struct LvImageFile
{
    QString path;
    bool operator==(const LvImageFile &) const = default;
};

struct LvImageFrame
{
    QImage image;
    double scale = 1;
};

class LvImageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class LvImage : public std::enable_shared_from_this<LvImage>
{
public:
    using Data = std::variant<QString, QByteArray, LvImageFile>;
    using Headers = QMap<QString, QString>;

    struct Options
    {
        std::optional<Headers> headers = {};
        double scale = 1.0;
        std::optional<QSizeF> svgSize = {};
    };

    static std::shared_ptr<LvImage> create(Data data, std::optional<QString> name, std::optional<QString> path,
                                           LvImageType type, const Options &options);
    static std::shared_ptr<LvImage> create(Data data, std::optional<QString> name, std::optional<QString> path,
                                           LvImageType type);
    // Throws LabelJsonError when "scale" is missing or not a finite, positive number.
    static std::shared_ptr<LvImage> fromJson(const Json &map);
    Json toJson() const;

    const Data &data() const { return _data; }
    LvImageType type() const { return _type; }
    double scale() const { return _scale; }
    const std::optional<QSizeF> &svgSize() const { return _svgSize; }
    const std::optional<Headers> &headers() const { return _headers; }
    const std::optional<QString> &name() const { return _name; }
    const std::optional<QString> &path() const { return _path; }
    const std::optional<QByteArray> &loadedBytes() const { return _loadedBytes; }

    // Called once with the loaded bytes the next time loading reaches them, then forgotten.
    void imageBytesLoadComponent(std::function<void(const QByteArray &)> callback);

    // The decoded picture with the source's scale; fails with LvImageError ("Content: ..."). Web
    // sources report progress through `progress`.
    QFuture<LvImageFrame> loadImage(WebFetch::Progress progress = nullptr);

    // Same kind of data, type, SVG size, scale and headers, then equal paths, texts or bytes.
    // Without `deep`, byte data must be the very same array.
    bool isEqual(const LvImage &other, bool deep = false) const;
    bool operator==(const LvImage &other) const { return isEqual(other); }
    // Made of what isEqual compares, so equal sources hash alike.
    std::size_t hashCode() const;

    // The SVG target size rule: the box's height decides when it is at least as wide as high,
    // else its width; the drawing's proportions are kept.
    static QSizeF svgTargetSize(QSizeF drawing, std::optional<QSizeF> box);

private:
    LvImage(Data data, std::optional<QString> name, std::optional<QString> path, LvImageType type,
            const Options &options);

    QFuture<LvImageFrame> loadRaster(WebFetch::Progress progress);
    QFuture<LvImageFrame> loadSvg(WebFetch::Progress progress);
    void keepBytes(const QByteArray &bytes);
    LvImageFrame decodeRaster(const QByteArray &bytes) const;
    LvImageFrame renderSvg(const QByteArray &bytes) const;
    std::string sourceText() const;

    Data _data;
    std::optional<QSizeF> _svgSize;
    double _scale;
    LvImageType _type;
    std::optional<Headers> _headers;
    // Headers of a source read from a document are kept for writing back, never sent.
    bool _sendHeaders = true;
    std::optional<QString> _name;
    std::optional<QString> _path;
    std::optional<QByteArray> _loadedBytes;
    std::function<void(const QByteArray &)> _bytesCallback;
};
