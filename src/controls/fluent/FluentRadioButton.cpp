/*
 * Draws a radio button as a painted circle beside an optional content widget and animates the
 * circle between the looks its theme gives. Input events change the hover, press and focus states
 * through setStates, which resolves the target look and blends towards it from the one on screen.
 * A click or key only reports the wanted selection through the callback; the look follows when the
 * host calls setSelected.
 */
#include "FluentRadioButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Ring width and colours move together: halfway from a ring of 1 to one of 4, the width is 2.5.
RadioDecoration blend(const RadioDecoration &a, const RadioDecoration &b, double t)
{
    return {mix(a.ringColor, b.ringColor, t), a.ringWidth + (b.ringWidth - a.ringWidth) * t, mix(a.fill, b.fill, t)};
}

} // namespace

FluentRadioTheme FluentRadioTheme::standard()
{
    const QColor accent = QColor::fromRgba(0xFF3370FF);
    const QColor border = QColor::fromRgba(0x9C000000);
    FluentRadioTheme theme;
    theme.checkedDecoration = [accent](RadioStates s) {
        // The dot is the white fill the thick ring leaves free: at size 20, a ring of 4 leaves 12
        // across and the pressed ring of 5 leaves 10. Pressing wins over hovering.
        return std::optional(RadioDecoration{accent, s.pressing ? 5.0 : s.hovering ? 3.4 : 4.0, Qt::white});
    };
    theme.uncheckedDecoration = [border, accent](RadioStates s) {
        return std::optional(s.pressing ? RadioDecoration{accent, 4.5, Qt::white}
                                        : RadioDecoration{border, 1, QColor::fromRgba(s.hovering ? 0x0F000000 : 0x06000000)});
    };
    // No colour means the content keeps its own palette.
    theme.foregroundColor = [](RadioStates) { return std::optional<QColor>(); };
    return theme;
}

FluentRadioButton::FluentRadioButton(bool selected, std::function<void(bool)> onChanged, QWidget *content,
                                     FluentRadioTheme theme, double spacing, double size, QWidget *parent)
    : QWidget(parent)
    , _selected(selected)
    , _onChanged(std::move(onChanged))
    , _content(content)
    , _theme(std::move(theme))
    , _spacing(spacing)
    , _size(size)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    auto *layout = new QHBoxLayout(this);
    // The circle is painted, not laid out, so the left margin keeps its room free of the content.
    layout->setContentsMargins(int(size + spacing), 0, 0, 0);
    layout->setSpacing(0);
    if (content) {
        content->setParent(this);
        // Presses on the content go to the button itself, so the label is clickable as well as the
        // circle.
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Asked once, with the initial states; later state changes restyle the circle but not the
        // content.
        if (const auto foreground = _theme.foregroundColor ? _theme.foregroundColor(_states) : std::nullopt) {
            QPalette palette = content->palette();
            palette.setColor(QPalette::WindowText, *foreground);
            content->setPalette(palette);
        }
        layout->addWidget(content);
    }
    setMinimumHeight(int(size));
    // Set directly, so the first paint shows the right look without an animation.
    _shown = resolvedDecoration();
    _animation.setDuration(167);
    _animation.setEasingCurve(QEasingCurve::InOutCubic);
    // The animated value is only the blend fraction; setStates binds the two looks it runs
    // between.
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
}

RadioDecoration FluentRadioButton::resolvedDecoration() const
{
    const auto &resolve = _selected ? _theme.checkedDecoration : _theme.uncheckedDecoration;
    const std::optional<RadioDecoration> decoration = resolve ? resolve(_states) : std::nullopt;
    // Without a theme's answer: a plain circle.
    return decoration.value_or(RadioDecoration{QColor::fromRgba(0x9C000000), 1, Qt::transparent});
}

QSize FluentRadioButton::sizeHint() const
{
    const QSize content = _content ? _content->sizeHint() : QSize();
    return {int(_size + _spacing) + content.width(), std::max(int(_size), content.height())};
}

void FluentRadioButton::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    // The states are the same, but resolvedDecoration now picks the other half of the theme, so
    // this starts the transition to it. _selected must be set before it.
    setStates(_states);
}

void FluentRadioButton::setStates(RadioStates states)
{
    _states = states;
    // Starts from what is on screen, so a state change in the middle of a transition goes on from
    // there without a jump.
    const RadioDecoration from = _shown;
    const RadioDecoration to = resolvedDecoration();
    _animation.stop();
    // Drops the handler of the previous transition; otherwise both would write _shown, each with
    // its own pair of looks.
    QObject::disconnect(&_animation, nullptr, this, nullptr);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this, from, to](const QVariant &t) {
        _shown = blend(from, to, t.toDouble());
        update();
    });
    _animation.start();
}

void FluentRadioButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, (height() - _size) / 2, _size, _size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_shown.fill);
    painter.drawEllipse(circle);
    if (_shown.ringWidth > 0) {
        // The ring lies inside the circle.
        const double inset = _shown.ringWidth / 2;
        // A pen is centred on its outline, so the outline moves in by half the width: at size 20
        // with a ring of 4 it is 16 across, and the stroke ends at the circle's edge.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(_shown.ringColor, _shown.ringWidth));
        painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    }
    if (_states.focused) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgba(0xE4000000), 1, Qt::DotLine));
        // The half-pixel inset centres the one-pixel pen on the border pixels and keeps it inside
        // the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
}

void FluentRadioButton::enterEvent(QEnterEvent *event)
{
    setStates({true, _states.pressing, _states.focused});
    QWidget::enterEvent(event);
}

void FluentRadioButton::leaveEvent(QEvent *event)
{
    setStates({false, _states.pressing, _states.focused});
    QWidget::leaveEvent(event);
}

void FluentRadioButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The base class is not called: its handler would ignore the event, and the release is needed
    // here to end the press.
    setStates({_states.hovering, true, _states.focused});
}

void FluentRadioButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_states.pressing)
        return QWidget::mouseReleaseEvent(event);
    setStates({_states.hovering, false, _states.focused});
    // The pressed look ends wherever the button is released, but only a release over the widget
    // counts as a click, so dragging off cancels it.
    if (rect().contains(event->position().toPoint()))
        press();
}

void FluentRadioButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        press();
    else
        QWidget::keyPressEvent(event);
}

void FluentRadioButton::focusInEvent(QFocusEvent *event)
{
    setStates({_states.hovering, _states.pressing, true});
    QWidget::focusInEvent(event);
}

void FluentRadioButton::focusOutEvent(QFocusEvent *event)
{
    setStates({_states.hovering, _states.pressing, false});
    QWidget::focusOutEvent(event);
}

void FluentRadioButton::press()
{
    // Reports the opposite of the current selection, so a selected button reports false. _selected
    // stays as it is until setSelected, and a host that ignores the report leaves the button
    // unchanged.
    if (_onChanged)
        _onChanged(!_selected);
}
