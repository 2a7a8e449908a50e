#pragma once
// The status bar along the bottom of the editor: the label's size and column count, the printer
// choice, and the pointer's position over the canvas, lengths in the unit the user reads them in.
// Rebuilt on every change of the editor; the position follows every pointer movement by itself.

#include "components/LabelComponent.h"

#include "label/LabelDropdownButton.h"

class QLabel;

class BottomInfoBar : public LabelComponent<>
{
    Q_OBJECT

public:
    static constexpr int preferredHeight = 36;

    explicit BottomInfoBar(QWidget *parent = nullptr);

    // "Label specifications：50*30.25 mm, 1 column" (or "1.97*1.19 in, 2 columns") in English.
    static QString labelSpecificationText(const CorvanaController &controller);
    // "Location：12.5 mm, 3 mm" in English: the canvas point under the pointer's last position.
    static QString positionText(const CorvanaController &controller);

protected:
    bool rebuildsOnChange() const override { return true; }
    void bBuild() override;
    void paintEvent(QPaintEvent *event) override;

private:
    class PositionText;

    // `selected` is an index into `names` or none.
    LabelDropdownButtonOptions printerOptions(const QStringList &names, std::optional<int> selected);
    void choosePrinter(int index);

    QLabel *_specification;
    LabelDropdownButton *_printers;
    // Shown while the print system did not answer the latest request for its printers.
    QLabel *_printersUnanswered;
    PositionText *_position;
};
