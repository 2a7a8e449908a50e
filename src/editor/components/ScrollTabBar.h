#pragma once
// A strip of tool controls that scrolls along its axis when they do not fit: an optional fixed
// leading control, then the controls, with an arrow at each end while there is more content in
// that direction. The mouse drags the strip, except while the keyboard focus is inside it, so that
// selecting text in a field of the strip does not move it.

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QPropertyAnimation;
class QScrollArea;
class QScrollBar;
class ScrollArrowButton;

class ScrollTabBar : public QWidget
{
    Q_OBJECT

public:
    // An arrow shows while more than this many pixels lie beyond its edge.
    static constexpr int edgeThreshold = 20;
    // What one arrow press scrolls, and in how long.
    static constexpr int scrollStep = 10;
    static constexpr int scrollMs = 50;
    static constexpr int arrowFadeMs = 150;
    // The arrows' extent along the axis.
    static constexpr int arrowExtent = 20;

    // The strip takes ownership of `leading`.
    explicit ScrollTabBar(Qt::Orientation axis, QWidget *leading = nullptr, QWidget *parent = nullptr);
    ~ScrollTabBar() override;

    // Appends a control to the strip, which takes ownership of it.
    void addControl(QWidget *control);
    void addSpacing(int pixels);

    Qt::Orientation axis() const { return _axis; }
    // The scroll position along the axis, 0 at the start.
    int offset() const;
    int maxExtent() const;
    bool startArrowShown() const { return _startShown; }
    bool endArrowShown() const { return _endShown; }

    // Scrolls by `delta` pixels, clamped to the content, animated.
    void scrollBy(int delta);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScrollBar *scrollBar() const;
    // Sizes the content to its own length along the axis and the strip's extent across it.
    void fitContent();
    void placeArrows();
    void scheduleArrowCheck();
    void checkArrows();
    void setStartShown(bool shown);
    void setEndShown(bool shown);
    // Mouse events anywhere inside the strip, before the control under the pointer sees them.
    bool filterMouse(QWidget *target, QEvent *event);
    bool focusInside() const;
    int along(const QPointF &point) const;

    Qt::Orientation _axis;
    QWidget *_stripArea;
    QScrollArea *_scrollArea;
    QWidget *_content;
    QBoxLayout *_contentLayout;
    ScrollArrowButton *_startArrow;
    ScrollArrowButton *_endArrow;
    QPropertyAnimation *_scrollAnimation;
    bool _startShown = false;
    bool _endShown = false;
    bool _checkScheduled = false;
    bool _shownOnce = false;

    // A press of the mouse inside the strip that may become a drag.
    QPointer<QWidget> _pressTarget;
    QPointF _pressGlobal;
    int _pressOffset = 0;
    bool _pressed = false;
    bool _dragging = false;
    bool _cancellingPress = false;
};
