/*
 * Builds up to two buttons from the given actions and sends both through press, which closes the
 * popup with the pressed type as its result, if so asked, and then calls the matching callback.
 */
#include "BWDialogActionBar.h"

#include "BWDialogHelper.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"

#include <QHBoxLayout>

namespace {

BWButtonOptions dialogButton(const QString &text, QColor fill, QColor label)
{
    BWButtonOptions options;
    options.text = text;
    options.textStyle = BWTextStyle{12, QFont::Normal, label};
    options.color = fill;
    options.height = 32;
    options.radius = 8;
    options.contentPadding = QMargins(30, 0, 30, 0);
    return options;
}

} // namespace

BWDialogActionBar::BWDialogActionBar(BWDialogActions actions, QWidget *parent)
    : QWidget(parent)
    , _actions(std::move(actions))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The stretch takes the spare width and so pushes the buttons to the right end.
    row->addStretch(1);
    if (!_actions.hideNegative) {
        BWButtonOptions options = dialogButton(_actions.negativeText, BWPalette::color(negativeFill),
                                               BWPalette::color(negativeLabel));
        options.border = BWButtonBorder{BWPalette::color(negativeBorder), 1};
        options.onPressed = [this] { press(BWDialogButtonType::negative); };
        _negative = new BWButton(options, this);
        row->addWidget(_negative);
    }
    if (!_actions.hidePositive) {
        // Added even without a negative button, where it merely takes from the stretch.
        row->addSpacing(12);
        const QRgb fill = _actions.warning ? BWPalette::warning : BWPalette::primary;
        BWButtonOptions options = dialogButton(_actions.positiveText, BWPalette::color(fill), Qt::white);
        options.onPressed = [this] { press(BWDialogButtonType::positive); };
        _positive = new BWButton(options, this);
        row->addWidget(_positive);
    }
}

// When dismissOwn reports false, the general dismiss is called with the same result instead.
void BWDialogActionBar::press(BWDialogButtonType type)
{
    // The bar's own popup closes, not whichever opened last: a message that came meanwhile stays.
    if (_actions.dismissAfterClick && !BWDialogHelper::dismissOwn(this, QVariant::fromValue(type)))
        BWDialogHelper::dismiss(QVariant::fromValue(type));
    // The callback is read from _actions and handed this bar after the dismissal, so the bar has
    // to outlive the call that closes its popup.
    const BWDialogCallback &callback = type == BWDialogButtonType::positive ? _actions.onPositive : _actions.onNegative;
    if (callback)
        callback(this);
}
