/*
 * Shares the row's width equally among its buttons and refreshes them in place: a build hands each
 * existing button fresh options from optionsAt and creates no new widgets.
 */
#include "EditButtonRow.h"

#include "utils/CvUtils.h"

#include <QHBoxLayout>

EditButtonRow::EditButtonRow(int height, const QMargins &insets, int spacing, QWidget *parent)
    : LabelComponentBase(parent)
{
    setFixedHeight(height);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(insets);
    row->setSpacing(spacing);
}

// Calls the virtual optionsAt, so it has to run from the subclass's constructor: during this base
// constructor the override is not in place yet.
void EditButtonRow::addButtons(int count)
{
    for (int i = 0; i < count; ++i) {
        auto *button = new LabelButton(optionsAt(i), this);
        _buttons.append(button);
        // The cast relies on the QHBoxLayout installed by the constructor.
        static_cast<QHBoxLayout *>(layout())->addWidget(button, 1);
    }
}

LabelButtonOptions EditButtonRow::pictureButton(const QString &icon, const QString &selectedIcon,
                                                std::function<void()> onPressed, bool selected)
{
    LabelButtonOptions options;
    options.onPressed = std::move(onPressed);
    options.icon = CvUtils::imgPath(icon);
    options.selectedIcon = CvUtils::imgPath(selectedIcon);
    options.iconSize = iconSize;
    options.selected = selected;
    return options;
}

void EditButtonRow::bBuild()
{
    for (int i = 0; i < _buttons.size(); ++i)
        _buttons[i]->setOptions(optionsAt(i));
}
