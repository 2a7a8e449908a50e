/*
 * Fills a fixed-size scroll area with one clickable cell per title and reports a tap as that
 * cell's index. The constructor does all the work once: the marked row is settled there, and a tap
 * calls the callback without moving the mark. Showing another selection therefore takes a new
 * widget.
 */
#include "BWSinglePickerWidget.h"

#include "design/BWClick.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "theme/AppTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QWidget *cellContent(const QString &title, bool selected)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(12, 7, 12, 7);
    const QRgb color = selected ? BWPalette::primary : BWPalette::bodyText;
    row->addWidget(plainLabel(title, BWTextStyle{13, QFont::Normal, BWPalette::color(color)}, content), 1);
    if (selected) {
        auto *check = new QLabel(content);
        check->setPixmap(assetPixmap(mipmap(QStringLiteral("check_gou.png")))
                             .scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        row->addWidget(check);
    }
    return content;
}

} // namespace

BWSinglePickerWidget::BWSinglePickerWidget(const QStringList &titles, std::optional<int> selectedIndex,
                                           std::optional<double> maxWidth, std::function<void(int index)> onSelect,
                                           QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(qRound(maxWidth.value_or(defaultWidth)), listHeight);
    fillBackground(this, Qt::white);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the list follow the viewport's width, so the rows fill it and only vertical scrolling
    // is left.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto *list = new QWidget;
    fillBackground(list, Qt::white);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(2);
    // The cells share one callable through this pointer, so a callback with state of its own is
    // not copied per row.
    auto shared = std::make_shared<std::function<void(int)>>(std::move(onSelect));
    for (int i = 0; i < titles.size(); ++i) {
        // An absent selection compares unequal to every index, so no row is marked.
        const bool selected = selectedIndex == i;
        BWClick::Options look;
        look.borderRadius = 4;
        if (selected)
            look.decoration = BWBoxDecoration{BWPalette::color(BWPalette::selectedRow), Qt::transparent, 0, 4};
        auto *cell = new BWClick(cellContent(titles[i], selected), [shared, i] {
            if (*shared)
                (*shared)(i);
        }, look, list);
        column->addWidget(cell);
        _cells << cell;
    }
    // Takes the height a short list leaves over, so the rows stay together at the top.
    column->addStretch(1);
    scroll->setWidget(list);
}
