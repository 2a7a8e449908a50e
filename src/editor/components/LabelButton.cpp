/*
 * Draws and runs a push button with picture, caption, child widget, tooltip and colours all taken
 * from one options record. An inner surface takes the mouse and paints, while the outer widget
 * owns the options, works out which picture, colour and text style the state calls for, and keeps
 * the margin around the surface. Both read the same record, so setOptions replaces it and then
 * refreshes size, cursor and painting. The tooltip wrapper and the child are fitted in the
 * constructor alone, which is why later options cannot swap them.
 */
#include "LabelButton.h"

#include "LabelLocalizationsDelegate.h"
#include "fluent/FluentTooltip.h"
#include "fluent/FluentTooltipSettings.h"
#include "utils/CvUtils.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int tooltipWaitMs = 800;

// Puts the suffix before the extension, adding .png to a bare name: ic_file with _disable gives
// ic_file_disable.png, and ic_edit_copy.png gives ic_edit_copy_disable.png. The split is at the
// last dot.
QString withSuffix(const QString &name, const QString &suffix)
{
    const QString file = name.contains(QLatin1Char('.')) ? name : name + QStringLiteral(".png");
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    return CvUtils::imgPath(file.left(dot) + suffix + file.mid(dot));
}

} // namespace

LabelButtonOptions iconButtonPictures(const QString &name, bool selectable, LabelButtonOptions options)
{
    options.icon = withSuffix(name, {});
    options.disabledIcon = withSuffix(name, QStringLiteral("_disable"));
    if (selectable)
        options.selectedIcon = withSuffix(name, QStringLiteral("_selected"));
    return options;
}

class LabelButton::Surface : public QAbstractButton
{
public:
    explicit Surface(LabelButton *owner)
        : QAbstractButton(owner)
        , _owner(owner)
    {
        setFocusPolicy(Qt::NoFocus);
        connect(this, &QAbstractButton::clicked, this, [this] {
            const LabelButtonOptions &o = _owner->_options;
            if (!o.disabled && o.onPressed)
                o.onPressed();
        });
    }

    bool hovered() const { return _hovered; }

    // The owner's hint includes the margin, which lies outside the surface and so is taken off
    // again.
    QSize sizeHint() const override { return _owner->sizeHint().shrunkBy(_owner->_options.margin); }

    QPainterPath outline() const
    {
        QPainterPath path;
        const double radius = _owner->_options.radius;
        if (radius > 0)
            path.addRoundedRect(QRectF(rect()), radius, radius);
        else
            path.addRect(QRectF(rect()));
        return path;
    }

    // Measures picture and caption as one block. The gap counts only between two non-empty parts:
    // stacked, a 24 by 24 picture, a space of 4 and a caption of 40 by 15 make 40 by 43, and
    // without the caption 24 by 24.
    QSize contentSize() const
    {
        const LabelButtonOptions &o = _owner->_options;
        const QString icon = _owner->shownIcon();
        QSize picture;
        if (!icon.isEmpty())
            picture = o.iconSize.isValid() ? o.iconSize : QPixmap(icon).deviceIndependentSize().toSize();
        QSize caption;
        if (!o.text.isEmpty())
            caption = QFontMetrics(_owner->shownTextStyle().font(font())).size(Qt::TextSingleLine, o.text);
        const int gap = !picture.isEmpty() && !caption.isEmpty() ? qRound(o.space) : 0;
        if (o.axis == Qt::Horizontal)
            return {picture.width() + gap + caption.width(), qMax(picture.height(), caption.height())};
        return {qMax(picture.width(), caption.width()), picture.height() + gap + caption.height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const LabelButtonOptions &o = _owner->_options;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = outline();
        // The clip cuts off the outer half of the border stroke, which is why the pen below is
        // twice as wide: a border of 1 is drawn at 2 and shows 1 inside the outline.
        painter.setClipPath(path);
        painter.fillPath(path, _owner->surfaceColor());
        if (!o.disabled && isDown())
            painter.fillPath(path, o.highlightColor);
        else if (!o.disabled && _hovered)
            painter.fillPath(path, o.hoverColor);
        if (o.borderColor)
            painter.strokePath(path, QPen(*o.borderColor, o.borderWidth * 2));
        if (o.child)
            return;
        const QRect box = rect() - o.padding - o.contentPadding;
        const QSize content = contentSize();
        QRect place(QPoint(0, 0), content);
        place.moveCenter(box.center());
        const QString icon = _owner->shownIcon();
        // Runs along the axis from the start of the centred block; after the picture it moves past
        // the picture and the space to where the caption begins.
        int along = o.axis == Qt::Horizontal ? place.left() : place.top();
        if (!icon.isEmpty()) {
            const QPixmap picture(icon);
            const QSize size = o.iconSize.isValid() ? o.iconSize : picture.deviceIndependentSize().toSize();
            const QRect target = o.axis == Qt::Horizontal
                                     ? QRect(QPoint(along, place.center().y() - size.height() / 2), size)
                                     : QRect(QPoint(place.center().x() - size.width() / 2, along), size);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(target, picture);
            along += (o.axis == Qt::Horizontal ? size.width() : size.height()) + qRound(o.space);
        }
        if (!o.text.isEmpty()) {
            const BWTextStyle style = _owner->shownTextStyle();
            painter.setFont(style.font(font()));
            painter.setPen(style.color);
            // QRect's right and bottom are the last pixel inside, hence the + 1: a box from 0 to
            // 99 with the caption starting at 28 leaves 72 pixels.
            const QRect rest = o.axis == Qt::Horizontal
                                   ? QRect(along, box.top(), box.right() - along + 1, box.height())
                                   : QRect(box.left(), along, box.width(), box.bottom() - along + 1);
            const Qt::Alignment align = icon.isEmpty()             ? o.textAlignment
                                        : o.axis == Qt::Horizontal ? Qt::AlignLeft | Qt::AlignVCenter
                                                                   : Qt::AlignHCenter | Qt::AlignTop;
            painter.drawText(icon.isEmpty() ? box : rest, int(align) | Qt::TextSingleLine, o.text);
        }
    }

    void enterEvent(QEnterEvent *event) override
    {
        QAbstractButton::enterEvent(event);
        _hovered = true;
        update();
    }

    void leaveEvent(QEvent *event) override
    {
        QAbstractButton::leaveEvent(event);
        _hovered = false;
        update();
    }

private:
    LabelButton *_owner;
    bool _hovered = false;
};

LabelButton::LabelButton(LabelButtonOptions options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _surface(new Surface(this))
{
    // The keys must be translated first, because the tooltip text found here decides whether a
    // tooltip wrapper is made at all.
    translateKeys();
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    if (_options.tooltip.isEmpty()) {
        outer->addWidget(_surface);
    } else {
        FluentTooltipSettings settings;
        settings.waitDurationMs = tooltipWaitMs;
        _tooltip = new FluentTooltip(_options.tooltip, _surface, settings, this);
        outer->addWidget(_tooltip);
    }
    if (_options.child) {
        auto *inner = new QVBoxLayout(_surface);
        inner->setContentsMargins(_options.padding + _options.contentPadding);
        inner->addWidget(_options.child, 0, Qt::AlignCenter);
        // The child's own clicks still press the button.
        _options.child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setOptions(_options);
}

void LabelButton::setOptions(LabelButtonOptions options)
{
    // Whatever the caller passes, these three stay as they were: the child sits in the surface's
    // layout and the tooltip in its wrapper, and nothing here would swap either.
    options.child = _options.child;
    options.tooltip = _options.tooltip;
    options.tooltipKey = _options.tooltipKey;
    _options = std::move(options);
    translateKeys();
    layout()->setContentsMargins(_options.margin);
    _surface->setEnabled(!_options.disabled);
    _surface->setCursor(_options.disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    applyLimits();
    _surface->update();
}

void LabelButton::translateKeys()
{
    // A key wins over a plain text given beside it; an empty key leaves the text as it is.
    if (!_options.textKey.isEmpty())
        _options.text = vlTr(_options.textKey);
    if (!_options.tooltipKey.isEmpty()) {
        _options.tooltip = vlTr(_options.tooltipKey);
        if (_tooltip)
            _tooltip->setMessage(_options.tooltip);
    }
}

void LabelButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    translateKeys();
    // A caption of another length asks for another width.
    updateGeometry();
    _surface->updateGeometry();
    _surface->update();
}

void LabelButton::applyLimits()
{
    // Equal minimum and maximum fix a dimension that was given; one that was not runs from 0 to
    // Qt's largest size and follows the layout.
    _surface->setMinimumSize(qRound(_options.width.value_or(0)), qRound(_options.height.value_or(0)));
    _surface->setMaximumSize(_options.width ? qRound(*_options.width) : QWIDGETSIZE_MAX,
                             _options.height ? qRound(*_options.height) : QWIDGETSIZE_MAX);
    updateGeometry();
}

QAbstractButton *LabelButton::surface() const
{
    return _surface;
}

bool LabelButton::hovered() const
{
    return _surface->hovered();
}

QColor LabelButton::surfaceColor() const
{
    // Disabled comes before selected, so a button that is both shows the disabled fill.
    if (_options.disabled)
        return _options.disabledFillColor;
    if (_options.selected)
        return _options.selectedFillColor.value_or(_options.fillColor);
    return _options.fillColor;
}

QString LabelButton::shownIcon() const
{
    // Tried in the order disabled, selected, hovered. A state without a picture of its own falls
    // through to the next, so a disabled and selected button without a disabled picture shows the
    // selected one.
    if (_options.disabled && !_options.disabledIcon.isEmpty())
        return _options.disabledIcon;
    if (_options.selected && !_options.selectedIcon.isEmpty())
        return _options.selectedIcon;
    if (hovered() && tracksHover() && !_options.hoverIcon.isEmpty())
        return _options.hoverIcon;
    return _options.icon;
}

BWTextStyle LabelButton::shownTextStyle() const
{
    if (_options.disabled && _options.disabledTextStyle)
        return *_options.disabledTextStyle;
    if (_options.selected && _options.selectedTextStyle)
        return *_options.selectedTextStyle;
    if (hovered() && _options.hoverTextStyle)
        return *_options.hoverTextStyle;
    return _options.textStyle;
}

QSize LabelButton::sizeHint() const
{
    // A given width or height replaces the measured one, padding included, while the margin is
    // added in either case: a content width of 40 with 4 of padding on each side asks for 48 plus
    // the margin.
    const QSize content = _options.child ? _options.child->sizeHint() : _surface->contentSize();
    QSize surface = content.grownBy(_options.padding + _options.contentPadding);
    if (_options.width)
        surface.setWidth(qRound(*_options.width));
    if (_options.height)
        surface.setHeight(qRound(*_options.height));
    return surface.grownBy(_options.margin);
}
