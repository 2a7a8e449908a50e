/*
 * Builds the widgets for group titles and font rows in the font menu. A row gives its base class
 * two slot boxes, one as the text and one as the trailing view, and keeps pointers to both.
 * refresh() then swaps only what is inside the boxes, so the row stays in place while its picture
 * and mark change.
 */
#include "FontMenuEntries.h"

#include "design/BWTextStyle.h"
#include "design/RetireWidget.h"
#include "fluent/FluentMenuFlyout.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// A box that holds one view made by a builder, replaced by the next build.
QWidget *slotBox()
{
    auto *slot = new QWidget;
    auto *row = new QHBoxLayout(slot);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return slot;
}

// Null when the slot is empty, which happens when its builder is unset or returned no view.
QWidget *shown(const QWidget *slot)
{
    QLayoutItem *item = slot->layout()->count() > 0 ? slot->layout()->itemAt(0) : nullptr;
    return item ? item->widget() : nullptr;
}

void fill(QWidget *slot, const FluentViewBuilder &build)
{
    // A refresh may come while the old view handles an event of its own.
    QLayout *row = slot->layout();
    // takeAt hands over the layout item, which must be deleted here. Deleting it does not delete
    // the widget, so that goes to retireWidget separately.
    while (QLayoutItem *item = row->takeAt(0)) {
        retireWidget(item->widget());
        delete item;
    }
    if (QWidget *view = build ? build() : nullptr)
        row->addWidget(view);
}

FluentListTitleOptions rowOptions(const FontMenuRowOptions &options, const FluentMenuTheme &theme, QWidget *pictureSlot,
                                  QWidget *markSlot)
{
    FluentListTitleOptions row;
    row.onPressed = options.onPressed;
    row.text = pictureSlot;
    row.trailing = markSlot;
    row.padding = FontMenuRow::padding;
    row.theme = theme;
    return row;
}

} // namespace

FontGroupTitleEntry::FontGroupTitleEntry(QString text)
    : _text(std::move(text))
{}

QWidget *FontGroupTitleEntry::build(FluentMenuFlyout *)
{
    QLabel *title = plainLabel(_text, BWTextStyle{textSize, QFont::Normal, QColor::fromRgba(textColor)});
    title->setContentsMargins(padding);
    return title;
}

FontMenuRow::FontMenuRow(FontMenuRowOptions options, const FluentMenuTheme &theme)
    : FontMenuRow(std::move(options), theme, slotBox(), slotBox())
{}

// The slots must exist before the base class is constructed and must also be kept as members;
// delegating to this constructor passes the same two pointers to both. rowOptions reads `options`
// before _options is moved from it, because a base is initialised ahead of the members.
FontMenuRow::FontMenuRow(FontMenuRowOptions options, const FluentMenuTheme &theme, QWidget *pictureSlot, QWidget *markSlot)
    : FluentFlyoutListTitle(rowOptions(options, theme, pictureSlot, markSlot))
    , _options(std::move(options))
    , _pictureSlot(pictureSlot)
    , _markSlot(markSlot)
{
    setFixedHeight(rowHeight);
    // The fixed size keeps the mark's space reserved while the slot is empty, so a mark that comes
    // or goes does not shift the picture.
    _markSlot->setFixedSize(markSize, markSize);
    refresh();
}

QWidget *FontMenuRow::picture() const
{
    return shown(_pictureSlot);
}

QWidget *FontMenuRow::mark() const
{
    return shown(_markSlot);
}

void FontMenuRow::refresh()
{
    fill(_pictureSlot, _options.picture);
    fill(_markSlot, _options.mark);
}

FontMenuEntry::FontMenuEntry(FontMenuRowOptions options)
    : _options(std::move(options))
{}

// Each call makes a new row from a copy of the options, so the entry can be built again. Without a
// menu the row takes a default theme.
QWidget *FontMenuEntry::build(FluentMenuFlyout *menu)
{
    return new FontMenuRow(_options, menu ? menu->options().theme : FluentMenuTheme());
}
