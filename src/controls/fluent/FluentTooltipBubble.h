#pragma once
// A tooltip's bubble: a decorated box holding the message, a child of the window placed by the
// tooltip position rule (again when the window is resized), faded by its tooltip, never taking
// pointer events.

#include "FluentTooltipSettings.h"

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;

class TooltipBubble : public QWidget
{
    Q_OBJECT

public:
    TooltipBubble(const QString &message, const FluentTooltipSettings &settings, QPointF target, QWidget *overlay);

    QLabel *label() const { return _label; }
    void setOpacity(double opacity);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QPointF _target;
    bool _preferBelow;
    QWidget *_box;
    QLabel *_label;
    QGraphicsOpacityEffect *_opacity;
    int _room;
};
