#pragma once
// The configurable button of every screen outside the label editor: dialog buttons, tool buttons,
// text buttons and icon buttons with a hover image.

#include "BWTextStyle.h"

#include <QAbstractButton>
#include <QMargins>
#include <QPixmap>

#include <functional>
#include <optional>

struct BWButtonBorder
{
    QColor color;
    double width = 1;
};

struct BWButtonOptions
{
    std::function<void()> onPressed;
    QMargins padding;
    QMargins contentPadding;
    std::optional<QColor> color;
    std::optional<QColor> disabledColor;
    std::optional<QColor> selectedColor;
    Qt::Alignment alignment = Qt::AlignCenter;
    double radius = 0;
    std::optional<double> height;
    std::optional<double> width;
    std::optional<QString> text;
    BWTextStyle textStyle;
    std::optional<BWTextStyle> selectedTextStyle;
    std::optional<BWTextStyle> disabledTextStyle;
    // A null pixmap means no icon.
    QPixmap icon;
    QPixmap selectedIcon;
    QPixmap hoverIcon;
    QMargins margin;
    bool selected = false;
    double spacing = 0;
    std::optional<BWButtonBorder> border;
    bool disabled = false;
    std::optional<QColor> hoverColor;
    std::optional<QColor> highlightColor;
    std::optional<Qt::CursorShape> cursor;
    bool autofocus = false;
};

class BWButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr QRgb defaultDisabledColor = 0xFF8C8C8C;

    explicit BWButton(BWButtonOptions options, QWidget *parent = nullptr);

    const BWButtonOptions &options() const { return _options; }
    void setSelected(bool selected);
    void setDisabled(bool disabled);

    // What the button shows now, for its painting and its tests.
    QColor fill() const;
    QPixmap shownIcon() const;
    BWTextStyle shownTextStyle() const;
    bool hovered() const { return _hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QSizeF contentSize() const;

    BWButtonOptions _options;
    bool _hovered = false;
};
