/*
 * Shows caption and note through a single hint widget, so both run on in one line of text. The
 * constructor and setTexts derive the look from the same hintOptions, which keeps sizes and
 * colours the same after a text change.
 */
#include "EditLabelTitle.h"

#include "EditPanelFrame.h"

#include "custom/CustomTextHint.h"

#include <QVBoxLayout>

namespace {

CustomTextHintOptions hintOptions(const QString &caption, const QString &note)
{
    const BWTextStyle caption14 = EditPanelFrame::labelStyle();
    const BWTextStyle note12 = EditPanelFrame::unitStyle();
    CustomTextHintOptions options;
    options.text = caption;
    options.textColor = caption14.color;
    options.textSize = caption14.size;
    options.textWeight = caption14.weight;
    options.hint = note;
    options.hintColor = note12.color;
    options.hintSize = note12.size;
    return options;
}

} // namespace

EditLabelTitle::EditLabelTitle(const QString &caption, const QString &note, QWidget *parent)
    : QWidget(parent)
    , _hint(new CustomTextHint(hintOptions(caption, note), this))
    , _caption(caption)
    , _note(note)
{
    auto *layout = new QVBoxLayout(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(_hint);
}

void EditLabelTitle::setTexts(const QString &caption, const QString &note)
{
    // Both texts have to match to skip the update, since the markup holds the two together; a
    // changed note alone rebuilds it.
    if (caption == _caption && note == _note)
        return;
    _caption = caption;
    _note = note;
    _hint->setText(customTextHintMarkup(hintOptions(caption, note)));
}
