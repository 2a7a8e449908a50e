#pragma once
// The serial number section of the serial and barcode panels, over the serial fields both kinds
// share: the start value (digits only, at most 18) and the interval side by side, then the prefix
// and the suffix. It shows the front-most selected element and writes to every selected one.

#include "EditBaseView.h"
#include "views/nodes/CvGeneralSerial.h"

class EditTextFiled;

class EditSerialSeting : public EditBaseView<CvBaseAdapter, CvGeneralSerial>
{
public:
    // The longest start value: 18 digits always fit in 64 bits.
    static constexpr int maxStartDigits = 18;

    // `top`: the inset above the first row (0 in the serial panel, 18 in the barcode panel).
    explicit EditSerialSeting(int top, QWidget *parent = nullptr);

protected:
    QMargins padding() const override { return {24, _top, 24, 0}; }
    void buildChildren(QVBoxLayout &rows) override;
    void refreshChildren() override;

private:
    // A 14 px caption with `top` above it and 4 px below.
    QWidget *label(const QString &captionKey, int top = 18);
    // A one-line field whose every edit writes live and whose commit takes one undo entry.
    EditTextFiled *affixField(const QString &name, std::function<void(CvGeneralSerial &, const QString &)> write);

    int _top;
    EditTextFiled *_start = nullptr;
    EditNumberBox<qint64> *_interval = nullptr;
    EditTextFiled *_prefix = nullptr;
    EditTextFiled *_suffix = nullptr;
};
