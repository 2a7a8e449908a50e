#pragma once
// The label preview of the new-template dialog: one cell per column in the label's shape, filled
// with the background colour and picture, with the width written above and the height at the
// side. It only shows what the page hands it at each redraw.

#include <QByteArray>
#include <QPixmap>
#include <QSizeF>
#include <QWidget>

struct TemplateCustomPreview
{
    int shape = 0; // 0 rectangle, 1 circle
    // In the current unit; only their ratio matters.
    double width = 0;
    double height = 0;
    QString widthText;
    QString heightText;
    QString diameterText;
    int columns = 1;
    QString color;
    QString background;
    QByteArray backgroundData;
};

class TemplateCustomRightBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barWidth = 360;
    static constexpr int cellGap = 6;
    static constexpr int frameWidth = 14;
    static constexpr int sideWidth = 30;

    // The size of each cell, in logical pixels.
    static QSizeF cellSize(int shape, int columns, double width, double height);

    explicit TemplateCustomRightBar(QWidget *parent = nullptr);

    void setPreview(const TemplateCustomPreview &preview);
    const TemplateCustomPreview &preview() const { return _preview; }
    QSizeF cellSize() const;
    // The cells as drawn, in this widget's coordinates.
    QList<QRectF> cellRects() const;
    // The texts of the measures above and beside the cells.
    QString topText() const;
    QString sideText() const;
    // The background picture shown in the cells; null for none.
    const QPixmap &picture() const { return _picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The rectangle of the cells with their frame, centred with the measures.
    QRectF frameRect() const;
    void takePicture();

    TemplateCustomPreview _preview;
    QPixmap _picture;
    QString _pictureSource;
};
