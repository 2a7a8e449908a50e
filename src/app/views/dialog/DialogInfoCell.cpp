/*
 * Builds the row's label in the constructor and lays it out either bare or wrapped in a click
 * area, depending on the tap handler.
 */
#include "DialogInfoCell.h"

#include "design/BWClick.h"
#include "design/BWPalette.h"

#include <QHBoxLayout>
#include <QLabel>

DialogInfoCell::DialogInfoCell(const QString &title, std::optional<QColor> color, std::function<void()> onTap,
                               QWidget *parent)
    : QWidget(parent)
{
    auto *label = new QLabel(title);
    // Keeps Qt from reading a title that contains markup as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color.value_or(BWPalette::color(BWPalette::bodyText)));
    label->setPalette(palette);
    // The side space belongs to the label, not to the layout, so it lies inside what BWClick
    // wraps.
    label->setContentsMargins(16, 0, 16, 0);
    label->setFixedHeight(rowHeight);
    m_title = label;

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // An empty function tests false, which is the default for a row that only shows text.
    if (onTap) {
        auto *click = new BWClick(label, std::move(onTap));
        click->setCursor(Qt::PointingHandCursor);
        layout->addWidget(click);
        m_click = click;
    } else {
        layout->addWidget(label);
    }
}
