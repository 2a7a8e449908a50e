#pragma once
// Lets the mouse drag the content of a scroll area along one axis, wherever the press lands (on
// the area or on a button inside it). A press that moves less than the threshold stays a click; one
// that moves further scrolls, and its release no longer clicks what it started on. A drag across
// the axis is handed to the owner instead (the picker turns it into a change of tab).

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QScrollArea;
class QWidget;

class MouseDragScroll : public QObject
{
    Q_OBJECT

public:
    static constexpr int threshold = 8;

    // Watches the area's viewport; widgets added inside it later are watched with `watch`.
    MouseDragScroll(QScrollArea *area, Qt::Orientation orientation, QObject *parent = nullptr);

    void watch(QWidget *widget);
    // Called at the release of a drag across the axis with its total distance (screen pixels).
    void setOnCrossDrag(std::function<void(int distance)> onCrossDrag) { _onCrossDrag = std::move(onCrossDrag); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Drag { None, Pressed, Along, Across };

    QPointer<QScrollArea> _area;
    Qt::Orientation _orientation;
    std::function<void(int distance)> _onCrossDrag;
    Drag _drag = Drag::None;
    QPoint _pressAt;
    int _scrollAtPress = 0;
};
