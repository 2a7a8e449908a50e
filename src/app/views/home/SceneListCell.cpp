/*
 * Lays out one 70-pixel row from left to right on a content widget, then hands that widget and the
 * tap action to sceneCellFrame.
 */
#include "SceneListCell.h"

#include "SceneCellFrame.h"
#include "SceneCellParts.h"
#include "SceneCover.h"
#include "UnitText.h"
#include "design/BWClick.h"
#include "fluent/FluentOneLineText.h"

#include <QHBoxLayout>
#include <QLabel>

SceneListCell::SceneListCell(SceneCellInputs inputs, QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    content->setFixedHeight(70);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    _cover = scenecell::listCover(inputs.cover, content);
    row->addWidget(_cover);
    row->addSpacing(18);
    if (inputs.cloudMark) {
        row->addWidget(scenecell::cloudMark(content));
        row->addSpacing(2);
    }
    // The stretch of 1 gives the title the width left over and keeps what follows at the right
    // edge.
    row->addWidget(scenecell::title(inputs.title, content), 1);
    row->addWidget(new UnitText(inputs.width, inputs.height, content));
    // The gap is added together with its widget, so a part left out leaves no empty space.
    if (inputs.showTime) {
        row->addSpacing(20);
        row->addWidget(scenecell::time(inputs.time, content));
    }
    if (inputs.showMore) {
        row->addSpacing(20);
        _more = scenecell::iconButton(QStringLiteral("more_menu.png"), std::move(inputs.onMore), content);
        row->addWidget(_more);
    }

    _tap = sceneCellFrame(this, content, std::move(inputs.onTap), inputs.highlighted);
}
