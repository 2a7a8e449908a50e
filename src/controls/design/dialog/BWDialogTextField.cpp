/*
 * Lays out a text field beside a clear button and paints the frame around both. The controller is
 * the one source of the text: the button empties it, and its textChanged signal drives the
 * button's visibility. The focus node drives the frame's colour, which is chosen afresh at each
 * paint.
 */
#include "BWDialogTextField.h"

#include "design/BWClick.h"
#include "design/BWFocusNode.h"
#include "design/BWGlyph.h"
#include "design/BWPalette.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

BWDialogTextField::BWDialogTextField(const QString &hint, BWTextEditingController *controller,
                                     BWFocusNode *focusNode, int maxLength, QWidget *parent)
    : QWidget(parent)
    , _controller(controller)
    , _focusNode(focusNode)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 0, 0);
    row->setSpacing(10);

    BWTextFieldOptions options;
    options.maxLength = maxLength;
    options.hint = hint;
    options.style = BWTextStyle{13, QFont::Normal, BWPalette::color(BWPalette::bodyText)};
    options.autofocus = true;
    _field = new BWTextField(controller, focusNode, options, this);
    row->addWidget(_field, 1);

    auto *icon = new QLabel(this);
    icon->setPixmap(glyphPixmap(BWGlyph::circledCross, 16, BWPalette::color(BWPalette::secondaryText),
                                devicePixelRatioF()));
    // The 16-px icon with an inset of 16 on every side.
    icon->setFixedSize(48, 48);
    icon->setAlignment(Qt::AlignCenter);
    _clear = new BWClick(icon, [this] { _controller->clear(); }, {}, this);
    // Without this the layout would give the hidden button's width and the gap beside it to the
    // field, which would jump as the first character is typed.
    QSizePolicy keepRoom = _clear->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    _clear->setSizePolicy(keepRoom);
    row->addWidget(_clear);

    // Read once here, since textChanged reports just the later changes and the controller may come
    // already filled.
    _hasText = !controller->text().isEmpty();
    _clear->setVisible(_hasText);
    connect(controller, &BWTextEditingController::textChanged, this, &BWDialogTextField::onTextChanged);
    // The signal's arguments are dropped; paintEvent asks the node itself.
    connect(focusNode, &BWFocusNode::focusChanged, this, qOverload<>(&QWidget::update));
}

void BWDialogTextField::onTextChanged(const QString &text)
{
    const bool hasText = !text.isEmpty();
    // Going from "a" to "ab" changes nothing here; going from "a" to "" hides the button.
    if (hasText == _hasText)
        return;
    _hasText = hasText;
    _clear->setVisible(hasText);
}

void BWDialogTextField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A node that has gone leaves the QPointer null, and the frame is drawn as unfocused.
    const bool focused = _focusNode && _focusNode->hasFocus();
    const QColor border = BWPalette::color(focused ? BWPalette::primary : BWPalette::fieldBorder);
    // Half a pixel in, so the one-pixel line falls on whole pixels: in a width of 100 the path
    // runs from 0.5 to 99.5 and the line covers 0 to 1 and 99 to 100.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (focused) {
        // The one-pixel glow of the focused frame.
        painter.setPen(QPen(BWPalette::color(BWPalette::primary), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, 5, 5);
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(BWPalette::color(fieldFill));
    painter.drawRoundedRect(box, 5, 5);
}
