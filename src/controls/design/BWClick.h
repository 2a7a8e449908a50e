#pragma once
// The kit's clickable area around a view: a hover highlight clipped to its corners, an optional
// decoration behind the view, and taps debounced by one second.

#include "BWBoxDecoration.h"
#include "BWDebounceClickDelegate.h"

#include <QWidget>

#include <optional>

struct BWClickOptions
{
    double borderRadius = 0;
    std::optional<BWBoxDecoration> decoration;
    std::optional<QColor> hoverColor;
};

class BWClick : public QWidget
{
    Q_OBJECT

public:
    using Options = BWClickOptions;

    BWClick(QWidget *child, std::function<void()> onTap, Options options = {}, QWidget *parent = nullptr,
            BWMillisClock clock = {});

    QWidget *child() const { return _child; }
    BWDebounceClickDelegate &delegate() { return _delegate; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QWidget *_child;
    Options _options;
    BWDebounceClickDelegate _delegate;
    bool _hovered = false;
    bool _pressed = false;
};
