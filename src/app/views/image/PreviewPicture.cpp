/*
 * Gets one picture from bytes, a local file or the web and paints it centred at its fitted size
 * times the zoom. Bytes and files are decoded in the constructor, while a web picture arrives
 * through callbacks that change the loading state and ask for a repaint.
 */
#include "PreviewPicture.h"

#include "design/BWPalette.h"
#include "design/ImageFetcher.h"

#include <QPainter>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

PreviewPicture::PreviewPicture(const QVariant &source, int index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
{
    if (source.metaType() == QMetaType::fromType<QByteArray>()) {
        m_picture = QImage::fromData(source.toByteArray());
    } else if (source.metaType() == QMetaType::fromType<QString>()) {
        const QString text = source.toString();
        // An address the image fetcher may reach (it refuses what its rule does not allow).
        const QString scheme = QUrl(text).scheme();
        // Other text, with or without a scheme, is taken as a file path.
        if (scheme == u"https" || scheme == u"http") {
            // Set before the fetch starts, so that a callback clearing it is not overwritten.
            m_loading = true;
            ImageFetcher::fetch(
                QUrl(text), this,
                [this](std::optional<QByteArray> bytes) {
                    m_loading = false;
                    if (bytes)
                        m_picture = QImage::fromData(*bytes);
                    update();
                },
                [this](qint64 received, qint64 total) {
                    // An unknown total counts as 0, which also avoids dividing by zero.
                    m_progress = total > 0 ? double(received) / double(total) : 0.0;
                    update();
                });
        } else {
            m_picture = QImage(text);
        }
    }
}

QRectF PreviewPicture::shownPicture() const
{
    if (m_picture.isNull())
        return {};
    // A 1400 x 400 picture on a 700 x 400 page fits at 700 x 200; zoom 0.5 then shows it at 350 x
    // 100.
    const QSizeF fitted = QSizeF(m_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * m_zoom;
    QRectF shown(QPointF(), fitted);
    shown.moveCenter(QRectF(rect()).center());
    return shown;
}

void PreviewPicture::wheelEvent(QWheelEvent *event)
{
    m_zoom = std::clamp(m_zoom * std::pow(1.0015, event->angleDelta().y()), minZoom, maxZoom);
    update();
    event->accept();
}

void PreviewPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_picture.isNull()) {
        painter.drawImage(shownPicture(), m_picture);
        return;
    }
    // A source that failed to load or decode leaves the page empty.
    if (!m_loading)
        return;
    QRectF ring(QPointF(), QSizeF(progressSize, progressSize));
    ring.moveCenter(QRectF(rect()).center());
    // The 4 px pen reaches 2 px outside the outline, so the inset keeps the ring within its
    // square.
    ring.adjust(3, 3, -3, -3);
    painter.setPen(QPen(BWPalette::color(BWPalette::fieldBorder), 4));
    painter.drawEllipse(ring);
    painter.setPen(QPen(BWPalette::color(BWPalette::primary), 4, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree from three o'clock, anticlockwise. This starts at
    // twelve and runs clockwise: a progress of 0.25 spans -1440, a quarter turn.
    painter.drawArc(ring, 90 * 16, -int(std::lround(m_progress * 360 * 16)));
}
