#include "DateTimeView.h"

#include "EditTextSeting.h"
#include "EditTimeSeting.h"

#include "LabelLocalizationsDelegate.h"

DateTimeView::DateTimeView(QWidget *parent)
    : EditBaseView(parent)
{
    setObjectName(QStringLiteral("DateTimeView"));
}

std::optional<QString> DateTimeView::title() const
{
    return nodeTitle([](const CvDateTimeNode &) { return vlTr(QStringLiteral("new_time")); });
}

void DateTimeView::buildChildren(QVBoxLayout &rows)
{
    rows.addWidget(new EditTimeSeting(0, this));
    // The inset stands above the text settings' title bar: the section's own inset would fall
    // below it.
    rows.addSpacing(textSettingsInset);
    rows.addWidget(new EditTextSeting(0, false, this));
}
