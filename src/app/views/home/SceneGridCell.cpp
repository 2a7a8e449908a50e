/*
 * Stacks a cover, a 33-pixel title row and the size and time lines on one content widget. That
 * widget is built completely before sceneCellFrame takes it together with the tap action. The
 * constructor does all the work, once, from its own copy of the inputs, which is why it can move
 * the callbacks out.
 */
#include "SceneGridCell.h"

#include "SceneCellFrame.h"
#include "SceneCellParts.h"
#include "SceneCover.h"
#include "UnitText.h"
#include "design/BWClick.h"
#include "fluent/FluentOneLineText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SceneGridCell::SceneGridCell(SceneCellInputs inputs, double coverHeight, QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _cover = new SceneCover(inputs.cover, 8, 8, content);
    // The height comes in as a fraction and widgets take whole pixels, so 150.5 becomes 151.
    _cover->setFixedHeight(qRound(coverHeight));
    column->addWidget(_cover);

    auto *titleRow = new QWidget(content);
    titleRow->setFixedHeight(33);
    auto *row = new QHBoxLayout(titleRow);
    row->setContentsMargins(8, 0, 0, 0);
    row->setSpacing(0);
    if (inputs.cloudMark) {
        row->addWidget(scenecell::cloudMark(titleRow));
        row->addSpacing(2);
    }
    row->addWidget(scenecell::title(inputs.title, titleRow), 1);
    // Without this branch _more stays null, so callers of moreButton() have to check for it.
    if (inputs.showMore) {
        _more = scenecell::iconButton(QStringLiteral("more_menu.png"), std::move(inputs.onMore), titleRow);
        row->addWidget(_more);
    }
    column->addWidget(titleRow);

    auto *lines = new QVBoxLayout;
    lines->setContentsMargins(8, 0, 8, 0);
    lines->setSpacing(3);
    lines->addWidget(new UnitText(inputs.width, inputs.height, content));
    if (inputs.showTime)
        lines->addWidget(scenecell::time(inputs.time, content));
    column->addLayout(lines);
    column->addStretch();

    _tap = sceneCellFrame(this, content, std::move(inputs.onTap), inputs.highlighted);
}
