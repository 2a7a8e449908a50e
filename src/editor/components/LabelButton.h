#pragma once
// The editor's button: a surface in a colour per state (normal, selected, disabled) with a hover
// and a pressed tint, holding a picture and a caption side by side or one above the other, or a
// caller's widget. Picture and caption follow the state: disabled first, then selected, then
// hovered, then the plain ones. A disabled button never runs its action. It takes no keyboard
// focus: the panels' fields end their own edit when a press lands outside them.

#include "design/BWTextStyle.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class FluentTooltip;
class QAbstractButton;

struct LabelButtonOptions
{
    std::function<void()> onPressed;
    // Around the surface's content, inside the surface.
    QMargins padding;
    // Inside the content box, around picture and caption.
    QMargins contentPadding;
    QColor fillColor = Qt::transparent;
    QColor disabledFillColor = QColor::fromRgba(0xFFEEEEEE);
    // The fill colour when not given.
    std::optional<QColor> selectedFillColor;
    double radius = 0;
    std::optional<double> width;
    std::optional<double> height;
    QString text;
    Qt::Alignment textAlignment = Qt::AlignCenter;
    BWTextStyle textStyle;
    std::optional<BWTextStyle> selectedTextStyle;
    std::optional<BWTextStyle> hoverTextStyle;
    std::optional<BWTextStyle> disabledTextStyle;
    // Resource paths of the pictures; empty for none.
    QString icon;
    QString selectedIcon;
    QString hoverIcon;
    QString disabledIcon;
    // The pictures' size; their own size when empty.
    QSize iconSize;
    Qt::Orientation axis = Qt::Horizontal;
    double space = 0;
    std::optional<QColor> borderColor;
    double borderWidth = 1;
    QMargins margin;
    bool selected = false;
    bool disabled = false;
    // Replaces picture and caption; the button takes it over. Only read when the button is made.
    QWidget *child = nullptr;
    QColor hoverColor = QColor::fromRgba(0xFFEEF3FF);
    QColor highlightColor = QColor::fromRgba(0xFFDAE5FF);
    // Shown after the pointer rests 800 ms on the button; none when empty. Only read when made.
    QString tooltip;
    // Keys of the editor's string tables. When given, the caption (the tooltip) is the key's text
    // in the editor's language in place of text (tooltip), shown anew when the language changes.
    // The tooltip's key, like the tooltip, is only read when the button is made.
    QString textKey;
    QString tooltipKey;
};

// The pictures of a tool-bar icon button named `name`: the editor image of that name, the name
// followed by "_disable" while disabled and, when `selectable`, followed by "_selected" while
// selected (".png" is added to a name without a dot).
LabelButtonOptions iconButtonPictures(const QString &name, bool selectable, LabelButtonOptions options = {});

class LabelButton : public QWidget
{
    Q_OBJECT

public:
    explicit LabelButton(LabelButtonOptions options, QWidget *parent = nullptr);

    // A rebuild with new values; the child and the tooltip stay as they were made.
    void setOptions(LabelButtonOptions options);
    // The options as shown: text and tooltip hold the texts of their keys.
    const LabelButtonOptions &options() const { return _options; }

    // The surface the user presses.
    QAbstractButton *surface() const;
    bool hovered() const;
    // What the button shows in its present state.
    QColor surfaceColor() const;
    QString shownIcon() const;
    BWTextStyle shownTextStyle() const;

    QSize sizeHint() const override;

protected:
    // A change of the language shows the texts of the keys anew.
    void changeEvent(QEvent *event) override;

private:
    class Surface;
    friend class Surface;

    bool tracksHover() const { return !_options.hoverIcon.isEmpty() || _options.hoverTextStyle.has_value(); }
    void applyLimits();
    // Takes caption and tooltip from their keys, where given, in the editor's current language.
    void translateKeys();

    LabelButtonOptions _options;
    Surface *_surface;
    FluentTooltip *_tooltip = nullptr;
};
