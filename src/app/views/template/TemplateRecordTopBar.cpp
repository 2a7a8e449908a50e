/*
 * Builds the bar over the record list and redraws it from whole state values. Presses go out
 * through the callbacks given at construction, and nothing here changes the selection or the
 * dates: the look follows only when showState is called with a new state. The bar passes the date
 * part of that state on to the date box, which paints its own frame. The constructor ends with an
 * empty state, so labels and icons are filled before the first real one arrives.
 */
#include "TemplateRecordTopBar.h"

#include "AppTranslation.h"
#include "PreviewIcons.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor hintGrey = QColor::fromRgba(0xFF999999);
const QColor boxGrey = QColor::fromRgba(0xFFDCDCDC);

} // namespace

TemplateRecordTopBar::TemplateRecordTopBar(TemplateRecordTopBarActions actions, QWidget *parent)
    : QWidget(parent)
    , _actions(std::move(actions))
{
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 0, 32, 0);
    row->setSpacing(0);

    BWButtonOptions box;
    // The callback travels with the button's options, so the replacements made in showState call
    // it too; an action left unset makes the press do nothing.
    box.onPressed = [this] {
        if (_actions.onCheckAll)
            _actions.onCheckAll();
    };
    box.height = 30;
    box.width = 24;
    _selectAll = new BWButton(box);
    row->addWidget(_selectAll);
    row->addSpacing(8);
    row->addWidget(plainLabel(translate("generic_check_all"), BWTextStyle{14}));
    row->addSpacing(10);
    _count = plainLabel({}, BWTextStyle{14, QFont::Normal, hintGrey});
    row->addWidget(_count);
    row->addSpacing(10);

    BWButtonOptions remove;
    remove.onPressed = [this] {
        if (_actions.onDeleteSome)
            _actions.onDeleteSome();
    };
    remove.icon = previewIcon(QStringLiteral("icon_delete.png"), 16);
    remove.text = translate("generic_delete");
    remove.textStyle = BWTextStyle{14};
    remove.spacing = 5;
    remove.height = 32;
    remove.radius = 4;
    remove.contentPadding = QMargins(10, 0, 10, 0);
    remove.border = BWButtonBorder{boxGrey, 1};
    _delete = new BWButton(remove);
    row->addWidget(_delete);
    // The stretch takes up the width that the delete button gives up when hidden, so the date box
    // stays at the right edge.
    row->addStretch(1);

    row->addWidget(plainLabel(translate("hint_time_range"), BWTextStyle{14}));
    row->addSpacing(8);
    _dateBox = new TemplateRecordDateBox(_actions.onDate, _actions.onDateClear);
    row->addWidget(_dateBox);
    showState({});
}

void TemplateRecordTopBar::showState(const TemplateRecordTopBarState &state)
{
    // All chosen wins over some chosen: with 8 records, 8 chosen shows the full mark, 3 the
    // partial one and 0 the empty one.
    QString box = QStringLiteral("check_square_n.png");
    if (state.allSelected)
        box = QStringLiteral("check_square_s.png");
    else if (state.selectedCount > 0)
        box = QStringLiteral("check_square_some.png");
    BWButtonOptions look = _selectAll->options();
    look.icon = previewIcon(box, 16);
    // Only an empty selection has a hover icon; the null pixmap clears the one the copied options
    // may still carry.
    look.hoverIcon = state.selectedCount == 0 ? previewIcon(QStringLiteral("check_square_hover.png"), 16) : QPixmap();
    // The button keeps its options: a new look replaces it in place.
    auto *replacement = new BWButton(look);
    delete layout()->replaceWidget(_selectAll, replacement); // the old layout item is ours
    // A press on this button can lead here through onCheckAll, so the old button may still be
    // running its handler: it is hidden at once and deleted only when control is back in the event
    // loop.
    _selectAll->hide();
    _selectAll->deleteLater();
    _selectAll = replacement;

    _count->setText(translate("hint_check_0") + QLatin1Char(' ') + QString::number(state.selectedCount)
                    + QLatin1Char(' ') + translate("hint_check_1"));
    _delete->setVisible(state.selectedCount >= 1);
    _dateBox->showState(state.startDate, state.endDate, state.dateDialogOpen);
}

TemplateRecordDateBox::TemplateRecordDateBox(std::function<void(QWidget *box)> onDate, std::function<void()> onClear,
                                             QWidget *parent)
    : QWidget(parent)
    , _onDate(std::move(onDate))
{
    setFixedSize(boxSize);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(9, 0, 9, 0);
    row->setSpacing(0);
    _start = plainLabel({}, BWTextStyle{14});
    _start->setAlignment(Qt::AlignCenter);
    // Both labels stretch alike over what the fixed parts leave: 245 less 18 for margins, 9 for
    // the dash, 9 for the gap and 16 for the mark is 193.
    row->addWidget(_start, 1);
    auto *dash = new QWidget;
    dash->setFixedSize(9, 1);
    fillBackground(dash, hintGrey);
    row->addWidget(dash);
    _end = plainLabel({}, BWTextStyle{14});
    _end->setAlignment(Qt::AlignCenter);
    row->addWidget(_end, 1);
    row->addSpacing(9);
    _mark = new QLabel;
    _mark->setFixedSize(16, 16);
    row->addWidget(_mark);
    BWButtonOptions clear;
    clear.onPressed = std::move(onClear);
    clear.width = 16;
    clear.height = 16;
    clear.icon = previewIcon(QStringLiteral("icon_date_clear_n.png"), 16);
    clear.hoverIcon = previewIcon(QStringLiteral("icon_date_clear_s.png"), 16);
    _clear = new BWButton(clear);
    row->addWidget(_clear);
}

void TemplateRecordDateBox::showState(const std::optional<QString> &start, const std::optional<QString> &end, bool open)
{
    _open = open;
    const auto showDate = [](QLabel *label, const std::optional<QString> &date, const char *hintKey) {
        label->setText(date ? *date : translate(hintKey));
        BWTextStyle{14, QFont::Normal, date ? BWPalette::color(BWPalette::bodyText) : hintGrey}.applyTo(label);
    };
    showDate(_start, start, "hint_time_start");
    showDate(_end, end, "hint_time_end");
    // One date is enough to clear. The clear button and the mark are equally wide and exactly one
    // of them is shown, so the date labels do not shift when they change places.
    const bool clearable = open && (start || end);
    _clear->setVisible(clearable);
    _mark->setVisible(!clearable);
    _mark->setPixmap(previewIcon(open ? QStringLiteral("icon_date_s.png") : QStringLiteral("icon_date_n.png"), 16));
    update();
}

void TemplateRecordDateBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, a pen of width 1 covers whole pixels: the box runs from 0.5 to 244.5
    // across, and the border below, one further in, leaves the outermost pixel to the glow.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_open) {
        // The glow of the open box: a few widening, fading rings just outside its border.
        QColor glow = BWPalette::color(BWPalette::primary);
        for (int ring = 1; ring <= 2; ++ring) {
            glow.setAlphaF(0.18f / ring);
            painter.setPen(QPen(glow, 1));
            painter.drawRoundedRect(box.adjusted(-ring + 1, -ring + 1, ring - 1, ring - 1), 4, 4);
        }
    }
    painter.setPen(QPen(_open ? BWPalette::color(BWPalette::primary) : boxGrey, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 4, 4);
}

void TemplateRecordDateBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the box, after dragging off it, counts as no click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // The calendar is already there while it is open.
    if (!_open && _onDate)
        _onDate(this);
}
