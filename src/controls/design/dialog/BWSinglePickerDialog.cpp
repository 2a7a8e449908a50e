/*
 * Builds a fixed-size dialog around a selection field and keeps the current choice as an optional
 * index. A tap on the field runs openList, whose answer reaches choose, which updates the index
 * and the label together; confirm later hands that index out as the dialog's result. The negative
 * button closes it without an index.
 */
#include "BWSinglePickerDialog.h"

#include "BWDialogActionBar.h"
#include "BWDialogHelper.h"
#include "BWDialogTitleBar.h"
#include "BWSelectField.h"
#include "design/BWClick.h"
#include "design/BWTextStyle.h"

#include "WhenAnswered.h"

#include <QLabel>
#include <QVBoxLayout>

BWSinglePickerDialog::BWSinglePickerDialog(const QString &title, const QString &hint, const QStringList &titles,
                                           std::optional<int> selectedIndex, const QString &positiveText,
                                           const QString &negativeText, QWidget *parent)
    : QWidget(parent)
    , _titles(titles)
    , _hint(hint)
    , _selection(selectedIndex)
{
    setFixedSize(boxWidth, boxHeight);
    fillBackground(this, Qt::white);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new BWDialogTitleBar(title, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(32, 32, 32, 32);
    body->setSpacing(0);
    column->addLayout(body, 1);

    const BWSelectField field = BWSelectField::make([this] { openList(); }, this);
    _field = field.click;
    _text = field.text;
    body->addWidget(_field);
    body->addStretch(1);

    BWDialogActions actions;
    actions.positiveText = positiveText;
    actions.negativeText = negativeText;
    // The callbacks close the dialog themselves, since confirm must keep it open while nothing is
    // chosen.
    actions.dismissAfterClick = false;
    actions.onPositive = [this](QWidget *) { confirm(); };
    actions.onNegative = [](QWidget *) { BWDialogHelper::dismissSinglePickerDialog(); };
    body->addWidget(new BWDialogActionBar(std::move(actions), this));

    _text->setText(_selection ? _titles.value(*_selection) : _hint);
}

void BWSinglePickerDialog::openList()
{
    BWSinglePickerOptions options;
    options.targetContext = _field;
    options.selectedIndex = _selection;
    // An answer without an index leaves the earlier selection and its text as they were.
    whenAnswered(BWDialogHelper::showSinglePickerIndex(_titles, options), *this, [this](std::optional<int> index) {
        if (index)
            choose(*index);
    });
}

void BWSinglePickerDialog::choose(int index)
{
    // Keeps the list access below in range: with three titles, an index of 3 changes nothing.
    if (index < 0 || index >= _titles.size())
        return;
    _selection = index;
    _text->setText(_titles[index]);
}

void BWSinglePickerDialog::confirm()
{
    // Tests whether a choice is present, not its number, because index 0 is a valid choice.
    if (!_selection) {
        BWDialogHelper::showToast(QStringLiteral("请选择"));
        return;
    }
    BWDialogHelper::dismissSinglePickerDialog(*_selection);
}
