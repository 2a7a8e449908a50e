/*
 * Builds a scrolling strip of buttons, one per title, and keeps one of them selected. A tap
 * updates the strip first and then calls onSelected; setSelected called from outside changes only
 * the look, without calling back.
 */
#include "SceneTabBar.h"

#include "design/BWButton.h"
#include "design/BWPalette.h"

#include <QHBoxLayout>

SceneTabBar::SceneTabBar(const QStringList &titles, int selected, std::function<void(int index)> onSelected,
                         QWidget *parent)
    : QScrollArea(parent)
    , _selected(selected)
{
    setFixedHeight(barHeight);
    setFrameShape(QFrame::NoFrame);
    // Lets the strip grow to the visible width, which gives the stretch at its end room to push
    // the tabs left.
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(32, 0, 0, 0);
    row->setSpacing(32);
    for (int index = 0; index < titles.size(); ++index) {
        BWButtonOptions options;
        options.text = titles[index];
        options.textStyle = BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::titleText)};
        options.selectedTextStyle = BWTextStyle{14, QFont::Bold, BWPalette::color(BWPalette::primary)};
        options.selected = index == selected;
        options.height = barHeight;
        options.hoverColor = Qt::transparent;
        options.onPressed = [this, index, onSelected] {
            setSelected(index);
            onSelected(index);
        };
        auto *tab = new BWButton(std::move(options), strip);
        _tabs.append(tab);
        row->addWidget(tab);
    }
    row->addSpacing(0);
    row->addStretch(1);
    // The scroll area takes ownership of the strip here, after its layout is filled.
    setWidget(strip);
}

void SceneTabBar::setSelected(int index)
{
    // The index is not checked: with -1, for example, no tab is shown as selected.
    _selected = index;
    for (int tab = 0; tab < _tabs.size(); ++tab) {
        // The cast holds because the constructor puts nothing but BWButton objects into _tabs.
        static_cast<BWButton *>(_tabs[tab])->setSelected(tab == index);
        // A bold title is wider.
        _tabs[tab]->updateGeometry();
    }
}
