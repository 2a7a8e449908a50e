/*
 * Builds a record's row with three separate actions: ticking, deleting and tapping the row. The
 * tick state is read once, while the pictures are chosen, and this class has no way to change it
 * later. Showing another state therefore takes a new cell.
 */
#include "SceneListCheckCell.h"

#include "SceneCellFrame.h"
#include "SceneCellParts.h"
#include "SceneCover.h"
#include "UnitText.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "fluent/FluentOneLineText.h"
#include "theme/AppTheme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// Fits the picture into 16 by 16 and keeps its proportions, so one of 32 by 24 becomes 16 by 12.
QPixmap checkPicture(const QString &name)
{
    return assetPixmap(mipmap(name)).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
} // namespace

SceneListCheckCell::SceneListCheckCell(SceneCheckCellInputs inputs, QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    content->setFixedHeight(70);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(0);

    BWButtonOptions tick;
    tick.onPressed = std::move(inputs.onTick);
    // The button fills the row's full height and starts at the left edge, since the row has no
    // left margin.
    tick.width = 30;
    tick.height = 70;
    tick.icon = checkPicture(inputs.ticked ? QStringLiteral("check_square_s.png") : QStringLiteral("check_square_n.png"));
    // The hover look belongs to the unticked box only.
    if (!inputs.ticked)
        tick.hoverIcon = checkPicture(QStringLiteral("check_square_hover.png"));
    _tick = new BWButton(std::move(tick), content);
    row->addWidget(_tick);
    row->addSpacing(10);

    // The records keep their covers as bytes; an address is never shown here.
    inputs.cover.address.clear();
    _cover = scenecell::listCover(inputs.cover, content);
    row->addWidget(_cover);
    row->addSpacing(18);
    row->addWidget(scenecell::title(inputs.title, content), 1);
    row->addWidget(new UnitText(inputs.width, inputs.height, content));
    row->addSpacing(20);
    row->addWidget(scenecell::time(inputs.time, content));
    row->addSpacing(20);
    // The icon button passes a widget to its callback and onDelete takes nothing, so a lambda sits
    // between them. It checks onDelete because calling an empty std::function throws.
    _delete = scenecell::iconButton(
        QStringLiteral("icon_delete.png"),
        [onDelete = std::move(inputs.onDelete)](QWidget *) {
            if (onDelete)
                onDelete();
        },
        content);
    row->addWidget(_delete);

    _tap = sceneCellFrame(this, content, std::move(inputs.onTap), false);
}
