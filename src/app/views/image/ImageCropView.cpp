/*
 * Keeps the crop frame in upright picture pixels (m_crop) and derives what is on screen through
 * pictureToView(), which combines fit, zoom, pan and quarter turns. Mouse work happens in view
 * coordinates: a press records which part was taken and where things stood, moves rebuild the
 * frame or the pan from that record, and the result is mapped back through the inverse transform.
 * A change to m_turns, m_zoom or m_pan therefore moves the shown frame unless m_crop is recomputed
 * afterwards. state() hands out the source bytes with the crop and angle, not the decoded image.
 */
#include "ImageCropView.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr double grip = 16;     // how near a corner or an edge a press takes it
constexpr double minFrame = 20; // the smallest frame, in view pixels

// Gives a null image when the bytes cannot be decoded; the view's mouse, wheel, rotate and paint
// code tests for that. Auto transform applies the orientation tag here, so m_crop refers to
// upright pixels.
QImage firstFrame(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

// The largest rectangle of that width-to-height ratio inside `space`, centred on it.
QRectF largestOfRatio(const QRectF &space, double ratio)
{
    // Full width is tried first, and full height is used when that is too tall: 400 x 300 at ratio
    // 2 gives 400 x 200, while at ratio 1 the 400 x 400 try becomes 300 x 300.
    QSizeF size(space.width(), space.width() / ratio);
    if (size.height() > space.height())
        size = QSizeF(space.height() * ratio, space.height());
    QRectF fitted(QPointF(), size);
    fitted.moveCenter(space.center());
    return fitted;
}

} // namespace

// A ratio of zero or less counts as none, because largestOfRatio() and withRatio() divide by it.
// startFrame() reads m_picture and m_ratio, so it runs once both are set.
ImageCropView::ImageCropView(const QByteArray &bytes, std::optional<double> aspectRatio, bool circleGuide, QWidget *parent)
    : QWidget(parent)
    , m_picture(firstFrame(bytes))
    , m_ratio(aspectRatio && *aspectRatio > 0 ? aspectRatio : std::nullopt)
    , m_layer(circleGuide ? std::unique_ptr<ImageCropLayerPainter>(new ImageEditCircleCropLayerPainter)
                          : std::make_unique<ImageCropLayerPainter>())
    , m_bytes(bytes)
{
    // Without tracking, move events come only while a button is held, and the hover cursors would
    // not change.
    setMouseTracking(true);
    m_crop = startFrame();
}

QRectF ImageCropView::startFrame() const
{
    const QRectF whole(QPointF(), QSizeF(m_picture.size()));
    return m_ratio ? largestOfRatio(whole, *m_ratio) : whole;
}

// A null picture gives the identity, which avoids dividing by a zero size. QTransform applies the
// last call first: a point is taken relative to the picture's centre, turned, scaled, then placed
// at the view's centre plus the pan.
QTransform ImageCropView::pictureToView() const
{
    if (m_picture.isNull())
        return {};
    const QRectF space = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const bool sideways = m_turns % 2 != 0;
    const double width = sideways ? m_picture.height() : m_picture.width();
    const double height = sideways ? m_picture.width() : m_picture.height();
    // On an odd turn the sides swap before fitting: an 800 x 400 picture in a 400 x 300 space has
    // scale 0.5 upright and 0.375 sideways.
    const double scale = std::min(space.width() / width, space.height() / height) * m_zoom;
    QTransform transform;
    transform.translate(space.center().x() + m_pan.x(), space.center().y() + m_pan.y());
    transform.scale(scale, scale);
    transform.rotate(m_turns * 90);
    transform.translate(-m_picture.width() / 2.0, -m_picture.height() / 2.0);
    return transform;
}

// Turns are multiples of 90 degrees, so the mapped rectangle is the frame itself and not a larger
// box around a tilted one.
QRectF ImageCropView::shownFrame() const
{
    return pictureToView().mapRect(m_crop);
}

QRectF ImageCropView::shownPicture() const
{
    return pictureToView().mapRect(QRectF(QPointF(), QSizeF(m_picture.size())));
}

ImageCropState ImageCropView::state() const
{
    const QRectF whole(QPointF(), QSizeF(m_picture.size()));
    return {m_bytes, m_crop, {m_crop != whole, rotateAngle()}};
}

void ImageCropView::rotate(bool clockwise)
{
    if (m_picture.isNull())
        return;
    // Adding 3 modulo 4 is one step back without going negative: 0 becomes 3, which is 270
    // degrees.
    m_turns = (m_turns + (clockwise ? 1 : 3)) % 4;
    m_pan = {};
    // A frame of a fixed ratio other than a square keeps its ratio as shown after the turn.
    if (m_ratio && std::abs(*m_ratio - 1.0) > 1e-9)
        setShownFrame(largestOfRatio(shownFrame(), *m_ratio));
    update();
}

void ImageCropView::reset()
{
    m_turns = 0;
    m_zoom = 1.0;
    m_pan = {};
    m_crop = startFrame();
    update();
}

// `edges` holds the Edge bits of the drag. A corner counts as horizontal, so its width decides: at
// ratio 2, a width of 300 gives a height of 150.
QRectF ImageCropView::withRatio(QRectF frame, int edges) const
{
    if (!m_ratio)
        return frame;
    // The dragged side decides; the other follows, away from the side held still.
    const bool horizontal = edges & (left | right);
    const bool vertical = edges & (top | bottom);
    if (horizontal || !vertical)
        frame.setHeight(frame.width() / *m_ratio);
    else
        frame.setWidth(frame.height() * *m_ratio);
    // setHeight() and setWidth() hold the top left corner still, so a drag of the top or left side
    // has to put the opposite side back where the drag began.
    if (edges & top && !(edges & bottom))
        frame.moveBottom(m_frameAtStart.bottom());
    if (edges & left && !(edges & right))
        frame.moveRight(m_frameAtStart.right());
    return frame;
}

// Clipping to the picture can break the ratio, so the ratio is fitted again inside what is left. A
// result under one view pixel, such as a frame wholly off the picture, leaves m_crop as it was.
void ImageCropView::setShownFrame(const QRectF &frame)
{
    const QRectF bounds = shownPicture();
    QRectF held = frame.normalized() & bounds;
    if (m_ratio) {
        const QRectF fitted = largestOfRatio(held, *m_ratio);
        held = fitted;
    }
    if (held.width() < 1 || held.height() < 1)
        return;
    // The last intersection trims rounding from the inverse mapping, so the crop does not reach
    // past the picture's pixels.
    m_crop = pictureToView().inverted().mapRect(held) & QRectF(QPointF(), QSizeF(m_picture.size()));
    update();
}

int ImageCropView::edgesAt(QPointF point) const
{
    const QRectF frame = shownFrame();
    // Keeps a press that is level with an edge but far beyond the frame's end from taking that
    // edge.
    if (!frame.adjusted(-grip, -grip, grip, grip).contains(point))
        return pan;
    int edges = 0;
    // Left is tested before right and top before bottom, so on a frame narrower than two grips the
    // overlap goes to the left or top.
    if (std::abs(point.x() - frame.left()) < grip)
        edges |= left;
    else if (std::abs(point.x() - frame.right()) < grip)
        edges |= right;
    if (std::abs(point.y() - frame.top()) < grip)
        edges |= top;
    else if (std::abs(point.y() - frame.bottom()) < grip)
        edges |= bottom;
    if (edges)
        return edges;
    return frame.contains(point) ? move : pan;
}

void ImageCropView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_picture.isNull())
        return;
    // Outside the frame this is `pan`, not 0, so a nonzero m_dragEdges means a drag is under way.
    // Moves are measured from these start values, so rounding does not build up from event to
    // event.
    m_dragEdges = edgesAt(event->position());
    m_dragStart = event->position();
    m_frameAtStart = shownFrame();
    m_panAtStart = m_pan;
    update();
}

void ImageCropView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragEdges) {
        const int edges = m_picture.isNull() ? 0 : edgesAt(event->position());
        const bool diagonal = (edges & (left | top)) == (left | top) || (edges & (right | bottom)) == (right | bottom);
        if (edges & move)
            setCursor(Qt::SizeAllCursor);
        else if ((edges & (left | right)) && (edges & (top | bottom)))
            setCursor(diagonal ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
        else if (edges & (left | right))
            setCursor(Qt::SizeHorCursor);
        else if (edges & (top | bottom))
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        return;
    }
    const QPointF delta = event->position() - m_dragStart;
    if (m_dragEdges & pan) {
        m_pan = m_panAtStart + delta;
        // The frame stays where it is on the screen: the picture moves under it.
        const QRectF frame = m_frameAtStart;
        const QRectF picture = shownPicture();
        if (!picture.contains(frame)) {
            m_pan = m_panAtStart;
        } else {
            // The picture has moved under a frame that stands still, so other pixels lie beneath
            // it and the crop is read again through the new transform.
            m_crop = pictureToView().inverted().mapRect(frame);
        }
        update();
        return;
    }
    QRectF frame = m_frameAtStart;
    if (m_dragEdges & move) {
        const QRectF bounds = shownPicture();
        frame.translate(delta);
        // With the picture from 10 to 410 and a frame 100 wide, the left side stays within 10 to
        // 310. std::clamp needs its lower bound not above the upper, so the frame must not be
        // larger than the picture.
        frame.moveLeft(std::clamp(frame.left(), bounds.left(), bounds.right() - frame.width()));
        frame.moveTop(std::clamp(frame.top(), bounds.top(), bounds.bottom() - frame.height()));
        m_crop = pictureToView().inverted().mapRect(frame);
        update();
        return;
    }
    // The dragged side stops minFrame short of the opposite one, so the frame cannot turn inside
    // out: with the right side at 200, the left goes no further than 180.
    if (m_dragEdges & left)
        frame.setLeft(std::min(frame.left() + delta.x(), frame.right() - minFrame));
    if (m_dragEdges & right)
        frame.setRight(std::max(frame.right() + delta.x(), frame.left() + minFrame));
    if (m_dragEdges & top)
        frame.setTop(std::min(frame.top() + delta.y(), frame.bottom() - minFrame));
    if (m_dragEdges & bottom)
        frame.setBottom(std::max(frame.bottom() + delta.y(), frame.top() + minFrame));
    setShownFrame(withRatio(frame, m_dragEdges));
}

void ImageCropView::mouseReleaseEvent(QMouseEvent *)
{
    m_dragEdges = 0;
    update();
}

void ImageCropView::wheelEvent(QWheelEvent *event)
{
    if (m_picture.isNull())
        return;
    // The factor is exponential, so equal wheel steps scale equally: a delta of 120 multiplies the
    // zoom by about 1.2, and -120 undoes it.
    const double zoom = std::clamp(m_zoom * std::pow(1.0015, event->angleDelta().y()), 1.0, maxZoom);
    if (zoom == m_zoom)
        return;
    // The frame keeps its place on the screen and is held inside the picture.
    const QRectF frame = shownFrame();
    const QPointF centre = QRectF(rect()).center();
    const QPointF at = event->position();
    // Keeps the picture point under the pointer in place. With the centre at 200, no pan, the
    // pointer at 300 and zoom 1 to 1.2, the pan becomes -100 * 1.2 - 200 + 300 = -20. It needs the
    // old m_zoom, and `frame` had to be taken before either changed.
    m_pan = (m_pan + centre - at) * (zoom / m_zoom) - centre + at;
    m_zoom = zoom;
    const QRectF picture = shownPicture();
    if (!picture.contains(frame)) {
        // Move the picture back under the frame; a frame larger than the picture shrinks.
        QPointF shift;
        if (picture.left() > frame.left())
            shift.rx() = frame.left() - picture.left();
        else if (picture.right() < frame.right())
            shift.rx() = frame.right() - picture.right();
        if (picture.top() > frame.top())
            shift.ry() = frame.top() - picture.top();
        else if (picture.bottom() < frame.bottom())
            shift.ry() = frame.bottom() - picture.bottom();
        m_pan += shift;
    }
    setShownFrame(frame);
    event->accept();
}

void ImageCropView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), 8, 8);
    painter.setClipPath(rounded);
    painter.fillRect(rect(), QColor(0x26, 0x26, 0x26));
    if (m_picture.isNull())
        return;
    // The picture's transform is limited to this block, because the layer painter is given view
    // coordinates. The rounded clip was set earlier and still holds for the layer.
    painter.save();
    painter.setTransform(pictureToView(), true);
    painter.drawImage(QPointF(), m_picture);
    painter.restore();

    m_layer->paint(painter, QRectF(rect()), shownFrame(), m_dragEdges != 0);
}
