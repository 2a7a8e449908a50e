#pragma once
// A picture on the label: raster bytes or SVG text carried in the document, or a raster picture or
// SVG drawing at a web address. The node decodes its picture once, sizes itself from it, and draws
// it stretched over its box or fitted into the box's top-left corner. A web picture is fetched once
// and then stored in the document ("network_content"), so the label later opens without the network.

#include "LabelCanvasNode.h"

#include <QImage>

#include <memory>
#include <optional>

class QSvgRenderer;
class SvgCacheManager;

class ImageNode : public LabelCanvasNode
{
    Q_OBJECT

public:
    struct Options
    {
        LabelCanvasNode::Options node = {};
        NodeImageType type = NodeImageType::Binary;
        QString content = {};
        ImageFill fill = ImageFill::Full;
        // The label's size, given when the node is made for a new picture; never stored.
        std::optional<QSizeF> templateSize = {};
        std::optional<QString> networkContent = {};
        NodeImageEffectType effectType = NodeImageEffectType::BlackAndWhite;
        double effectValue = 201;
        double maxEffectValue = 255;
        double minEffectValue = 0;
        std::optional<QRgb> backgroundColor = {};
        std::optional<QString> binaryPath = {};
        bool ratioBox = true;
        std::optional<QString> clipContent = {};
        std::optional<QString> effectContent = {};
        // Where SVG drawings from the web are cached; none: the application's cache.
        SvgCacheManager *svgCache = nullptr;
    };

    explicit ImageNode(const Options &options, NodeCode code = NodeCode::Image);
    ~ImageNode() override;

    static Options readOptions(const Json &record);
    static std::shared_ptr<ImageNode> fromJson(const Json &record);

    NodeImageType type() const { return _type; }
    const QString &content() const { return _content; }
    ImageFill fill() const { return _fill; }
    const std::optional<QSizeF> &templateSize() const { return _templateSize; }
    const std::optional<QString> &binaryPath() const { return _binaryPath; }
    void setFill(ImageFill fill) { _fill = fill; }
    const std::optional<QString> &networkContent() const { return _networkContent; }
    NodeImageEffectType effectType() const { return _effectType; }
    void setEffectType(NodeImageEffectType type) { _effectType = type; }
    double effectValue() const { return _effectValue; }
    void setEffectValue(double value) { _effectValue = value; }
    double minEffectValue() const { return _minEffectValue; }
    double maxEffectValue() const { return _maxEffectValue; }
    const std::optional<QRgb> &backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(std::optional<QRgb> color) { _backgroundColor = color; }
    const std::optional<QString> &clipContent() const { return _clipContent; }
    // A different cropped picture drops the decoded image; the same one keeps it.
    void setClipContent(const std::optional<QString> &content);
    const std::optional<QString> &effectContent() const { return _effectContent; }
    void setEffectContent(const std::optional<QString> &content) { _effectContent = content; }
    void setRatioBox(bool ratioBox) { _ratioBox = ratioBox; }
    // Makes the picture the image file `bytes` carried in the document ("binary"), read from
    // `path`: whatever the node showed before (a web picture and its fetched copy, SVG text, a crop,
    // an effect) goes, and the new picture is decoded at the next build.
    void setBinaryPicture(const QByteArray &bytes, const std::optional<QString> &path);

    // The decoded or rendered picture; null before decoding and after a failure. An SVG drawing is
    // rendered at its pixel size on the first call.
    const QImage &decodedImage() const;
    // Whether a picture is decoded, without rendering an SVG drawing.
    bool loaded() const { return !_pixels.isEmpty(); }
    // Why the last decoding or fetch failed; nothing after a success.
    const std::optional<QString> &loadError() const { return _loadError; }

    // The explicit size, else the decoded picture's pixel size, else 150 x 150.
    QSizeF bundleSize() const override;
    bool ratioBox() const override { return _ratioBox; }
    // Decodes (or fetches) the picture when there is no decoded image, then settles the size.
    QFuture<void> init() override;
    void paint(QPainter &painter) const override;
    Json toJson() const override;
    // A picture fetched from the web is stored ("network_content") and sizes the node once it arrives.
    QStringList lateBuildKeys() const override;
    void dispose() override;

    // The bytes a "binary" picture shows: the effect content unless the effect is "original", else
    // the cropped picture, else the content; Base64-decoded.
    QByteArray getBinaryImage() const;
    std::optional<QImage> decodeBinaryImage() const;
    // The largest box with the picture's proportions inside `rect`, at its top-left corner.
    QRectF originFillRect(QSizeF picture, const QRectF &rect) const;
    // Drops the decoded picture, and the answer of a fetch still under way, so that the next build
    // decodes (or fetches) the picture the node now names.
    void clearCacheImage();

protected:
    // The image keys after the label node's, in their stored order.
    void writeImageKeys(Json &json) const;

private:
    double pictureRatio(QSizeF picture) const;
    bool useSvg(const QByteArray &bytes);
    void useImage(const QImage &image);
    void settleSize();
    QFuture<void> fetchNetworkImage(const QString &address);
    QFuture<void> fetchNetworkSvg(const QString &address);
    void fetchFailed(const QString &why);

    NodeImageType _type;
    QString _content;
    ImageFill _fill;
    std::optional<QSizeF> _templateSize;
    std::optional<QString> _networkContent;
    NodeImageEffectType _effectType;
    double _effectValue;
    double _maxEffectValue;
    double _minEffectValue;
    std::optional<QRgb> _backgroundColor;
    std::optional<QString> _binaryPath;
    bool _ratioBox;
    std::optional<QString> _clipContent;
    std::optional<QString> _effectContent;
    SvgCacheManager *_svgCache;

    // Rendered from `_picture` when first asked for.
    mutable QImage _image;
    // The picture's size in pixels; empty until one is decoded.
    QSize _pixels;
    std::shared_ptr<QSvgRenderer> _picture;
    std::optional<QString> _loadError;
    QFuture<void> _pending;
    // Counts the pictures dropped: a fetch answers only while the picture it was started for stays.
    quint64 _dropped = 0;
};
