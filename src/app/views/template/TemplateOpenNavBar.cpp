/*
 * Lays out the open dialog's bar in one row and passes clicks and typed text to the callbacks
 * given at construction. Of the list's state it keeps only the grid flag, and it does not flip
 * that itself: the switch calls out, and setGrid brings the new value back and puts a new switch
 * in place of the old.
 */
#include "TemplateOpenNavBar.h"

#include "NavBarButtons.h"
#include "SceneNavInput.h"
#include "SceneNavSwitch.h"
#include "design/BWClick.h"
#include "design/BWPalette.h"
#include "design/RetireWidget.h"
#include "fluent/FluentTooltip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int inputWidth = 280;
} // namespace

TemplateOpenNavBar::TemplateOpenNavBar(const QString &title, bool grid, BWFocusNode *focusNode,
                                       BWTextEditingController *text, std::function<void()> onRefresh,
                                       std::function<void(bool grid)> onSwitch,
                                       std::function<void(const QString &text)> onSearch, QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
    , m_onSwitch(std::move(onSwitch))
{
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(0);
    auto *heading = new QLabel(title);
    // Plain text keeps a title with markup characters from being shown as rich text.
    heading->setTextFormat(Qt::PlainText);
    QFont font = heading->font();
    font.setPixelSize(14);
    heading->setFont(font);
    row->addWidget(heading);
    // Takes the spare width, so the title stays at the left and the controls at the right.
    row->addStretch(1);
    // Unlike the home tab's bar, its picture does not turn.
    m_refresh = navbar::pictureButton(QStringLiteral("nav_refresh.png"), std::move(onRefresh), 8);
    row->addWidget(navbar::withTooltip("generic_refresh", m_refresh, this));
    row->addSpacing(20);
    // m_onSwitch is not moved from, because setGrid needs it again for each new switch.
    m_switch = new SceneNavSwitch(grid, m_onSwitch, this);
    row->addWidget(m_switch);
    row->addSpacing(20);
    m_input = new SceneNavInput(text, focusNode, std::move(onSearch), this);
    m_input->setFixedWidth(inputWidth);
    row->addWidget(m_input);
}

void TemplateOpenNavBar::setGrid(bool grid)
{
    // An unchanged value leaves the switch in place, so repeated updates cost nothing.
    if (grid == m_grid)
        return;
    m_grid = grid;
    auto *fresh = new SceneNavSwitch(grid, m_onSwitch, this);
    // replaceWidget returns the layout item of the old switch, which now belongs to the caller,
    // hence the delete. The old switch itself survives this and is retired below.
    delete layout()->replaceWidget(m_switch, fresh);
    // The switch may be where the tap that switches came from.
    retireWidget(m_switch);
    m_switch = fresh;
}

void TemplateOpenNavBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The lowest pixel row of the bar: at a height of 52 it lies at y = 51.
    painter.fillRect(QRect(0, height() - 1, width(), 1), BWPalette::color(BWPalette::fieldBorder));
}
