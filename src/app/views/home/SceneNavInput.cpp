/*
 * Joins a text field, a clear icon and a hand-painted box around a text controller and a focus
 * node that the caller owns. Submitting, emptying the field and tapping the icon all end in the
 * same onSearch callback. Signals from the controller and the node keep the icon and the border in
 * step with them, so both must live as long as this view.
 */
#include "SceneNavInput.h"

#include "AppTranslation.h"
#include "PreviewIcons.h"
#include "design/BWBoxDecoration.h"
#include "design/BWClick.h"
#include "design/BWFocusNode.h"
#include "design/BWGlyph.h"
#include "design/BWPalette.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor boxFill = QColor::fromRgba(0xFFF5F6F7);
const QColor clearGrey = QColor::fromRgba(0xFFBBBBBB);
constexpr double radius = 8;
// The glow of the focused box, painted inside the bar around the box.
constexpr int glow = 3;
} // namespace

SceneNavInput::SceneNavInput(BWTextEditingController *text, BWFocusNode *focus,
                             std::function<void(const QString &)> onSearch, QWidget *parent)
    : QWidget(parent)
    , _text(text)
    , _focus(focus)
{
    // The widget is taller than its box to leave room for the glow: 32 + 2 * 3 = 38 pixels.
    setFixedHeight(boxHeight + 2 * glow);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(glow + 10, glow, glow, glow);
    row->setSpacing(0);
    auto *search = new QLabel(this);
    search->setPixmap(previewIcon(QStringLiteral("nav/nav_search.png"), 16));
    row->addWidget(search);
    row->addSpacing(5);

    BWTextFieldOptions options;
    options.hint = translate("hint_search_scene_empty");
    options.style = BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::bodyText)};
    options.onSubmitted = onSearch;
    // Typing alone does not search: "ab" is reported on submit, while deleting the last character
    // reports the empty text right away.
    options.onChanged = [onSearch](const QString &changed) {
        if (changed.isEmpty())
            onSearch(QString());
    };
    _field = new BWTextField(text, focus, std::move(options), this);
    row->addWidget(_field, 1);

    auto *cross = new QLabel;
    cross->setPixmap(glyphPixmap(BWGlyph::circledCross, 16, clearGrey, devicePixelRatioF()));
    cross->setAlignment(Qt::AlignCenter);
    _clear = new BWClick(cross, [text, onSearch] {
        text->clear();
        onSearch(QString());
    });
    _clear->setFixedSize(30, boxHeight);
    row->addWidget(_clear);
    // textChanged tells of later changes only, and the controller may already hold text when the
    // bar is built anew, so the first state is set by hand.
    _clear->setVisible(!text->text().isEmpty());
    connect(text, &BWTextEditingController::textChanged, this,
            [this](const QString &now) { _clear->setVisible(!now.isEmpty()); });
    // paintEvent() reads the focus itself, so a change of focus needs nothing but a repaint.
    connect(focus, &BWFocusNode::focusChanged, this, [this] { update(); });
}

void SceneNavInput::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(glow, glow, -glow, -glow);
    const bool focused = _focus->hasFocus();
    if (focused) {
        QColor halo = BWPalette::color(BWPalette::primary);
        // Rings are filled from the widest to the narrowest, with alpha 0.08, 0.16 and 0.24. Each
        // covers the ones before it, so the glow is strongest next to the box. The corner radius
        // grows with the ring, from 9 to 11, to keep the corners parallel.
        for (int ring = glow; ring > 0; --ring) {
            halo.setAlphaF(0.08 * (glow - ring + 1));
            QPainterPath path;
            path.addRoundedRect(box.adjusted(-ring, -ring, ring, ring), radius + ring, radius + ring);
            painter.fillPath(path, halo);
        }
    }
    const QColor border = focused ? BWPalette::color(BWPalette::primary) : BWPalette::color(BWPalette::fieldBorder);
    // Painted last, as the rings are filled shapes and would otherwise tint the inside of the box.
    BWBoxDecoration{boxFill, border, 1, radius}.paint(painter, box);
}
