/*
 * Offers two fixed choices, each reporting its own mode through onSwitch: true for the grid, false
 * for the list. The chosen half is settled at construction, and a tap changes nothing here. The
 * new look comes when the owner builds another switch, as SceneNavBar::setGrid() does.
 */
#include "SceneNavSwitch.h"

#include "NavBarButtons.h"
#include "PreviewIcons.h"
#include "design/BWBoxDecoration.h"
#include "design/BWClick.h"
#include "fluent/FluentTooltip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

const QColor switchFill = QColor::fromRgba(0xFFF0F1F3);

// One half: "nav_sort_<kind>_s.png" when chosen, "_n.png" otherwise, on white when chosen.
BWClick *half(const QString &kind, bool chosen, std::function<void()> onTap)
{
    auto *picture = new QLabel;
    // For the kind "grid" this gives "nav/nav_sort_grid_s.png" when chosen and
    // "nav/nav_sort_grid_n.png" otherwise.
    const QString name = QStringLiteral("nav/nav_sort_") + kind
                         + (chosen ? QStringLiteral("_s.png") : QStringLiteral("_n.png"));
    picture->setPixmap(previewIcon(name, 18));
    picture->setAlignment(Qt::AlignCenter);
    BWClick::Options options{6, {}, {}};
    if (chosen)
        options.decoration = BWBoxDecoration{Qt::white, Qt::transparent, 0, 6};
    auto *button = new BWClick(picture, std::move(onTap), options);
    button->setFixedSize(32, 28);
    return button;
}

} // namespace

SceneNavSwitch::SceneNavSwitch(bool grid, std::function<void(bool grid)> onSwitch, QWidget *parent)
    : QWidget(parent)
{
    // Two halves of 32 by 28 and a margin of 2 all round make 68 by 32, so a change to one size
    // needs the others changed too.
    setFixedSize(68, 32);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    // The chosen half reports taps as well, so onSwitch can receive the mode already shown.
    _grid = half(QStringLiteral("grid"), grid, [onSwitch] { onSwitch(true); });
    _list = half(QStringLiteral("list"), !grid, [onSwitch] { onSwitch(false); });
    row->addWidget(navbar::withTooltip("generic_grid", _grid, this));
    row->addWidget(navbar::withTooltip("generic_list", _list, this));
}

void SceneNavSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BWBoxDecoration{switchFill, Qt::transparent, 0, 8}.paint(painter, rect());
}
