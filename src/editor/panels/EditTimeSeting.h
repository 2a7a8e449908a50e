#pragma once
// The date and time section of the date and barcode panels, over the date and time that both
// kinds share: the Live update switch, the clock field, the date and time formats, and either the
// fixed date and time (regular) or the offsets added to the clock (live update). It shows the
// front-most selected element and writes to every selected one.

#include "EditBaseView.h"
#include "utils/CvDateParts.h"
#include "views/nodes/CvGeneralDateTime.h"

#include <array>

class EditCurrentTime;
class EditDropdownButton;
class LabelButton;

class EditTimeSeting : public EditBaseView<CvBaseAdapter, CvGeneralDateTime>
{
public:
    // `strip`: the empty height above the first row (0 in the date panel, 18 in the barcode panel).
    explicit EditTimeSeting(int strip, QWidget *parent = nullptr);

    // Every selected element's offset `index` (0 years to 5 seconds) becomes `value`; repaints
    // without an undo entry.
    void setNodesTimeOffset(qint64 value, int index);

protected:
    QMargins padding() const override { return {24, 0, 24, 0}; }
    void buildChildren(QVBoxLayout &rows) override;
    void refreshChildren() override;

private:
    using Part = CvDateParts::Part;
    using Box = EditNumberBox<int>;

    // A whole-number box: Enter writes its value live, leaving it writes it as a commit, leaving it
    // emptied shows the element's value again and writes nothing.
    Box *partBox(const QString &captionKey, int min, int max, std::function<int(const CvGeneralDateTime &)> get,
                 std::function<void(CvGeneralDateTime &, int)> write);
    // Three boxes side by side, 94 : 64 : 64, 10 apart.
    QWidget *boxRow(const std::array<Box *, 3> &boxes);
    void chooseFormat(bool date, int index);

    int _strip;
    LabelButton *_live = nullptr;
    EditCurrentTime *_clock = nullptr;
    EditDropdownButton *_dateFormat = nullptr;
    EditDropdownButton *_timeFormat = nullptr;
    QWidget *_fixedDate = nullptr;
    QWidget *_fixedTime = nullptr;
    QWidget *_offsetDate = nullptr;
    QWidget *_offsetTime = nullptr;
    std::array<Box *, 6> _fixed{};
    std::array<Box *, 6> _offsets{};
};
