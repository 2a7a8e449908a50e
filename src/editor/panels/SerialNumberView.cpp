#include "SerialNumberView.h"

#include "EditSerialSeting.h"
#include "EditTextSeting.h"

#include "LabelLocalizationsDelegate.h"

SerialNumberView::SerialNumberView(QWidget *parent)
    : EditBaseView(parent)
{
    setObjectName(QStringLiteral("SerialNumberView"));
}

std::optional<QString> SerialNumberView::title() const
{
    return nodeTitle([](const CvSerialNode &) { return vlTr(QStringLiteral("new_serial")); });
}

void SerialNumberView::buildChildren(QVBoxLayout &rows)
{
    rows.addWidget(new EditSerialSeting(0, this));
    // The inset stands above the text settings' title bar: the section's own inset would fall
    // below it.
    rows.addSpacing(textSettingsInset);
    rows.addWidget(new EditTextSeting(0, false, this));
}
