/*
 * Lays out a group of buttons in rows without a QLayout. The static wrap computes the places, and
 * both heightForWidth and resizeEvent use it with the same sizes and margins, so the height asked
 * for matches the rows drawn. The chosen look is set in the constructor alone: a tap only calls
 * onSelected, and showing another choice takes a new bar.
 */
#include "SceneTabBar2.h"

#include "design/BWButton.h"
#include "design/BWPalette.h"

namespace {
const QColor plainFill = QColor::fromRgba(0xFFF5F6F7);
const QColor chosenFill = QColor::fromRgba(0xFFEBF0FF);
} // namespace

SceneTabBar2::SceneTabBar2(const QStringList &titles, int selected, std::function<void(int index)> onSelected,
                           QWidget *parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (int index = 0; index < titles.size(); ++index) {
        const bool chosen = index == selected;
        BWButtonOptions options;
        options.text = titles[index];
        options.textStyle = BWTextStyle{14, QFont::Normal,
                                        chosen ? BWPalette::color(BWPalette::primary)
                                               : BWPalette::color(BWPalette::bodyText)};
        options.color = chosen ? chosenFill : plainFill;
        options.radius = 6;
        options.contentPadding = QMargins(16, 0, 16, 0);
        options.height = 32;
        if (chosen)
            options.border = BWButtonBorder{BWPalette::color(BWPalette::primary), 1};
        options.onPressed = [onSelected, index] { onSelected(index); };
        _buttons.append(new BWButton(std::move(options), this));
    }
}

// With width 300 and three items of 120 by 32, the first two go to x 0 and 136; the third would
// end at 392, so it goes to (0, 48). The gap after a row's last item does not count against the
// width.
QList<QPoint> SceneTabBar2::wrap(const QList<QSize> &items, int width)
{
    QList<QPoint> places;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const QSize &item : items) {
        // The test for x > 0 keeps an item wider than the row at the start of its row instead of
        // leaving an empty row above it.
        if (x > 0 && x + item.width() > width) {
            x = 0;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.append(QPoint(x, y));
        x += item.width() + gap;
        rowHeight = std::max(rowHeight, item.height());
    }
    return places;
}

QList<QSize> SceneTabBar2::itemSizes() const
{
    QList<QSize> sizes;
    for (const BWButton *button : _buttons)
        sizes.append(button->sizeHint());
    return sizes;
}

int SceneTabBar2::heightForWidth(int width) const
{
    const QList<QSize> sizes = itemSizes();
    const QList<QPoint> places = wrap(sizes, width - margins.left() - margins.right());
    int bottom = 0;
    for (int index = 0; index < places.size(); ++index)
        bottom = std::max(bottom, places[index].y() + sizes[index].height());
    // One row of 32 pixels gives 15 + 32 + 15 = 62; without buttons only the margins remain, 30.
    return bottom + margins.top() + margins.bottom();
}

QSize SceneTabBar2::sizeHint() const
{
    const int width = std::max(this->width(), 400);
    return {width, heightForWidth(width)};
}

void SceneTabBar2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QList<QSize> sizes = itemSizes();
    const QList<QPoint> places = wrap(sizes, width() - margins.left() - margins.right());
    for (int index = 0; index < _buttons.size(); ++index)
        _buttons[index]->setGeometry(QRect(places[index] + QPoint(margins.left(), margins.top()), sizes[index]));
    // The new width may need another number of rows, so the parent layout is asked to measure
    // again; once the height fits, this stops.
    if (height() != heightForWidth(width()))
        updateGeometry();
}
