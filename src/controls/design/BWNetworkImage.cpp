/*
 * Keeps one state, _shown, which sizeHint and paintEvent both read to choose what to measure and
 * draw. The constructor fixes the given sides and starts the load, which shows the placeholder or
 * an empty box during the fetch. The address decides whether onRaster or onSvg gets the bytes; on
 * success each stores its result before it switches the state, because painting relies on it.
 */
#include "BWNetworkImage.h"

#include "BWSvgSource.h"
#include "ContainedPicture.h"
#include "ImageFetcher.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

BWNetworkImage::BWNetworkImage(BWNetworkImageOptions options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
{
    // Rounded up so that a fractional size is not cut: 99.2 becomes 100.
    if (_options.width)
        setFixedWidth(qCeil(*_options.width));
    if (_options.height)
        setFixedHeight(qCeil(*_options.height));
    load();
}

// Defined here because the header only declares QSvgRenderer, and deleting it needs the full type.
BWNetworkImage::~BWNetworkImage() = default;

bool BWNetworkImage::isSvg(const QString &url)
{
    return url.contains(QStringLiteral(".svg")) || url.contains(QStringLiteral(".SVG"));
}

void BWNetworkImage::load()
{
    // Without an address the placeholder comes before the error picture; after a failed load it is
    // the other way round.
    if (_options.url.isEmpty()) {
        if (!_options.placeholder.isNull())
            setShown(Shown::placeholder);
        else
            setShown(_options.errorImage.isNull() ? Shown::emptyBox : Shown::errorImage);
        return;
    }
    _loading = true;
    setShown(_options.placeholder.isNull() ? Shown::emptyBox : Shown::placeholder);
    const QUrl url(_options.url, QUrl::StrictMode);
    if (isSvg(_options.url))
        BWSvgSource::current().loadSvg(url, this, [this](std::optional<QByteArray> bytes) { onSvg(std::move(bytes)); });
    else
        ImageFetcher::fetch(url, this, [this](std::optional<QByteArray> bytes) { onRaster(std::move(bytes)); });
}

void BWNetworkImage::onRaster(std::optional<QByteArray> bytes)
{
    _loading = false;
    // Missing bytes and bytes that do not decode both end as a null image, and so as a failure.
    const QImage image = bytes ? QImage::fromData(*bytes) : QImage();
    if (image.isNull()) {
        showFailure();
        return;
    }
    _picture = QPixmap::fromImage(image);
    updateGeometry();
    setShown(Shown::picture);
}

void BWNetworkImage::onSvg(std::optional<QByteArray> bytes)
{
    _loading = false;
    auto drawing = std::make_unique<QSvgRenderer>(bytes.value_or(QByteArray()));
    if (!drawing->isValid()) {
        // A drawing that cannot be read keeps the box empty: no error picture belongs to drawings.
        setShown(Shown::emptyBox);
        return;
    }
    _drawing = std::move(drawing);
    updateGeometry();
    setShown(Shown::drawing);
}

void BWNetworkImage::showFailure()
{
    if (!_options.errorImage.isNull())
        setShown(Shown::errorImage);
    else
        setShown(_options.placeholder.isNull() ? Shown::emptyBox : Shown::placeholder);
}

void BWNetworkImage::setShown(Shown shown)
{
    _shown = shown;
    update();
}

QSize BWNetworkImage::sizeHint() const
{
    QSizeF size;
    if (_shown == Shown::picture)
        size = _picture.deviceIndependentSize();
    else if (_shown == Shown::drawing)
        size = _drawing->defaultSize();
    else if (_shown == Shown::placeholder)
        size = _options.placeholder.deviceIndependentSize();
    else if (_shown == Shown::errorImage)
        size = _options.errorImage.deviceIndependentSize();
    // Each side falls back on its own: width 50 with a picture of 200 by 120 gives 50 by 120. An
    // empty box starts from -1 by -1, so without options the hint is invalid and layouts take it
    // as no preference.
    return QSize(qCeil(_options.width.value_or(size.width())), qCeil(_options.height.value_or(size.height())));
}

void BWNetworkImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box = rect();
    switch (_shown) {
    case Shown::emptyBox:
        break;
    case Shown::placeholder:
        paintContained(painter, _options.placeholder, box, _options.alignment, _options.fit);
        break;
    case Shown::errorImage:
        paintContained(painter, _options.errorImage, box, _options.alignment, _options.fit);
        break;
    case Shown::picture:
        paintContained(painter, _picture, box, _options.alignment, _options.fit);
        break;
    case Shown::drawing:
        paintContained(painter, *_drawing, box, _options.alignment, _options.fit);
        break;
    }
}
