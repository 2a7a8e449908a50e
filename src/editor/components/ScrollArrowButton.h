#pragma once
// The arrow at one end of a scrolling strip: a white box with an arrow pointing to its edge and a
// grey shadow on the side that faces the content. It fades in and out and ignores the pointer
// while it is hidden.

#include <QAbstractButton>
#include <QPointer>

class FluentAnimationController;

class ScrollArrowButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Edge { start, end };

    // The shadow's depth into the content.
    static constexpr int shadowDepth = 5;

    ScrollArrowButton(Edge edge, Qt::Orientation axis, int fadeMs, QWidget *parent);
    ~ScrollArrowButton() override;

    // Fades towards shown or hidden; the pointer passes through at once when hiding.
    void setShown(bool shown);
    // The opacity, 0 to 1, as the fade stands.
    double opacity() const;
    // Places the box in `box` (parent coordinates) and its shadow beside it, towards the content.
    void place(const QRect &box);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Shadow;

    Edge _edge;
    Qt::Orientation _axis;
    FluentAnimationController *_fade;
    QPointer<Shadow> _shadow;
};
