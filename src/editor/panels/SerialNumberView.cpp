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
    rows.addWidget(new EditTextSeting(textSettingsInset, false, this));
}
