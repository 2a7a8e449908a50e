#pragma once
// One page of the image preview: a picture from a web address, a local file or bytes, fitted
// inside the page and zoomed with the wheel from half to five times that size. While a web
// picture loads, a ring shows the bytes received of those expected.

#include <QImage>
#include <QVariant>
#include <QWidget>

class PreviewPicture : public QWidget
{
    Q_OBJECT

public:
    static constexpr double minZoom = 0.5;
    static constexpr double maxZoom = 5.0;
    static constexpr int progressSize = 80;

    // `source`: a web address or a local path (QString), or a picture's bytes (QByteArray); any
    // other value shows an empty page.
    PreviewPicture(const QVariant &source, int index, QWidget *parent = nullptr);

    int index() const { return m_index; }
    const QImage &picture() const { return m_picture; }
    bool loading() const { return m_loading; }
    // Received of expected bytes, 0 while the total is not known.
    double progress() const { return m_progress; }
    double zoom() const { return m_zoom; }
    // Where the picture is drawn.
    QRectF shownPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int m_index;
    QImage m_picture;
    bool m_loading = false;
    double m_progress = 0;
    double m_zoom = 1.0;
};
