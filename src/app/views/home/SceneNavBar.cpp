/*
 * Lines up the search field and the buttons once, in the constructor, and passes each action on to
 * the callback it was given. The bar keeps just the grid mode and the switch callback, because
 * setGrid() needs both to put a new switch in place of the old one. Text and focus are passed
 * through to the field and stay with the caller.
 */
#include "SceneNavBar.h"

#include "NavBarButtons.h"
#include "SceneNavInput.h"
#include "SceneNavSwitch.h"
#include "design/BWClick.h"
#include "design/BWPalette.h"
#include "design/RetireWidget.h"
#include "design/RotationAnimationTap.h"
#include "fluent/FluentTooltip.h"

#include <QHBoxLayout>
#include <QPainter>

SceneNavBar::SceneNavBar(SceneNavBarInputs inputs, QWidget *parent)
    : QWidget(parent)
    , _grid(inputs.grid)
    , _onSwitch(std::move(inputs.onSwitch))
{
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(32, 0, 24, 0);
    row->setSpacing(0);
    _input = new SceneNavInput(inputs.text, inputs.focus, std::move(inputs.onSearch), this);
    row->addWidget(_input, 1);
    row->addSpacing(24);
    if (inputs.showClear) {
        _clear = navbar::pictureButton(QStringLiteral("nav_clear.png"), std::move(inputs.onClear), 5);
        row->addWidget(navbar::withTooltip("generic_clean", _clear, this));
        row->addSpacing(5);
    }
    _refresh = navbar::refreshButton(std::move(inputs.onRefresh));
    row->addWidget(navbar::withTooltip("generic_refresh", _refresh, this));
    row->addSpacing(20);
    // _onSwitch is copied, not moved, since setGrid() hands it to each later switch.
    _switch = new SceneNavSwitch(_grid, _onSwitch, this);
    row->addWidget(_switch);
    row->addSpacing(20);
    _service = navbar::serviceButton(5);
    row->addWidget(navbar::withTooltip("mine_customer_service", _service, this));
}

// An unchanged mode returns at once, so the page can call this on every rebuild without replacing
// the switch.
void SceneNavBar::setGrid(bool grid)
{
    if (grid == _grid)
        return;
    _grid = grid;
    auto *row = static_cast<QHBoxLayout *>(layout());
    auto *fresh = new SceneNavSwitch(grid, _onSwitch, this);
    // The new switch takes the old one's place in the row, so the spacing around it stays.
    // replaceWidget() doesn't delete the old widget, which is still a child of the bar and has to
    // be retired separately.
    delete row->replaceWidget(_switch, fresh); // the old layout item is ours
    // The switch may be where the tap that switches came from.
    retireWidget(_switch);
    _switch = fresh;
}

void SceneNavBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), BWPalette::color(BWPalette::fieldBorder));
}
