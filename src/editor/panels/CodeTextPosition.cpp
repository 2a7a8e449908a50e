/*
 * Builds a bar of three picture buttons from one table of positions and keeps them in step with
 * the front-most selected code. A press writes its position into the selected codes through the
 * panel's choice mode, and the button does not mark itself. The rebuild that follows reads the
 * position back from the code and selects the matching button. Table order and button order must
 * stay the same, since the rebuild pairs them by index.
 */
#include "CodeTextPosition.h"

#include "LabelLocalizationsDelegate.h"
#include "components/LabelButton.h"
#include "config/CorvanaTheme.h"
#include "design/BWBoxDecoration.h"
#include "panels/CodeView.h"
#include "panels/EditLabelTitle.h"
#include "utils/CvUtils.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// One button of the bar: the position a press writes, and the base name of its picture. The
// selected look adds a suffix, so "ic_bar_up" also needs a picture named "ic_bar_up_selected".
struct PositionButton
{
    LvBarcodeTextPosition position;
    const char *picture;
};

// The pictures show the bars: "up" has the bars up and the text below them.
constexpr PositionButton positions[] = {
    {LvBarcodeTextPosition::Bottom, "ic_bar_up"},
    {LvBarcodeTextPosition::Top, "ic_bar_bottom"},
    {LvBarcodeTextPosition::None, "ic_bar_empty"},
};

} // namespace

CodeTextPosition::CodeTextPosition(CodeView &view, QWidget *parent)
    : CodePart(view, parent)
{
    setObjectName(QStringLiteral("CodeTextPosition"));
    const CorvanaTheme &theme = CorvanaTheme::constant();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(0);
    column->addWidget(new EditLabelTitle(vlTr(QStringLiteral("barcode_text_position")), {}, this));
    auto *bar = new QWidget(this);
    bar->setFixedHeight(barHeight);
    fillBackground(bar, theme.backgroundColor);
    clipToRoundedCorners(bar, theme.shape.radius);
    auto *row = new QHBoxLayout(bar);
    // Two pixels above and below leave 28 of the bar's 32 pixels for the buttons.
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (const PositionButton &entry : positions) {
        const QString picture = QString::fromLatin1(entry.picture);
        const LvBarcodeTextPosition position = entry.position;
        // The handler holds its own copy of the position, as it outlives this loop.
        auto *button = new LabelButton(
            LabelButtonOptions{.onPressed =
                                   [this, position] {
                                       this->view().writeChoice(
                                           [position](CvBarcodeNode &node) { node.setTextPosition(position); });
                                   },
                               .fillColor = theme.backgroundColor,
                               .selectedFillColor = Qt::white,
                               .radius = theme.shape.radius,
                               .icon = CvUtils::imgPath(picture),
                               .selectedIcon = CvUtils::imgPath(picture + QStringLiteral("_selected")),
                               .iconSize = QSize(20, 20)},
            bar);
        button->setObjectName(QStringLiteral("CodeTextPosition_%1").arg(picture));
        row->addWidget(button, 1);
        _buttons.append(button);
    }
    column->addWidget(bar);
}

void CodeTextPosition::bBuild()
{
    const std::shared_ptr<CvBarcodeNode> shown = infoNode();
    for (int index = 0; index < _buttons.size(); ++index) {
        // Work on a copy of the current options, so that the handler, colours and icons survive
        // and only the selection changes. With no code shown, no button is selected.
        LabelButtonOptions options = _buttons.at(index)->options();
        options.selected = shown && shown->textPosition() == positions[index].position;
        _buttons.at(index)->setOptions(options);
    }
}
