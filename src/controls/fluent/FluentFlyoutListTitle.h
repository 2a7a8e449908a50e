#pragma once
// The row of a menu item: icon, text and trailing mark over a rounded fill that follows the
// pointer (hover, press) and the row's selected mark; a press or Enter runs the row's action.

#include "BoxConstraints.h"
#include "FluentMenuTheme.h"

#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

struct FluentListTitleOptions
{
    std::function<void()> onPressed;
    // Each optional; the row takes ownership.
    QWidget *icon = nullptr;
    QWidget *text = nullptr;
    QWidget *trailing = nullptr;
    bool selected = false;
    QMargins padding{8, 8, 8, 8};
    std::optional<BoxConstraints> constraints;
    FluentMenuTheme theme;
};

class FluentFlyoutListTitle : public QWidget
{
    Q_OBJECT

public:
    static constexpr double radius = 5;
    static constexpr int iconSize = 16;
    static constexpr int trailingSize = 12;
    static constexpr int gap = 10;

    explicit FluentFlyoutListTitle(FluentListTitleOptions options, QWidget *parent = nullptr);

    bool selected() const { return _selected; }
    void setSelected(bool selected);
    // The fill drawn over the selected mark now: pressed, else hover, else none.
    QColor stateFill() const;

signals:
    void entered();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> _onPressed;
    FluentMenuTheme _theme;
    bool _selected;
    bool _hovered = false;
    bool _pressed = false;
};
