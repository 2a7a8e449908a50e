#pragma once
// The thin upright line between groups of buttons in the bars.

#include "components/DividerBorder.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

class LabelDivider : public QWidget
{
    Q_OBJECT

public:
    // The main tool bar's dividers are 36 tall, the zoom bar's 14.
    explicit LabelDivider(int height, QColor color = QColor::fromRgba(DividerBorder::barColor), QMargins margin = {},
                          QWidget *parent = nullptr);

    const QColor &color() const { return _color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
    QMargins _margin;
};
