/*
 * Lays out the rows for the date and time of the selected elements, fills them from the shown one
 * and writes edits back. buildChildren has to run before refreshChildren, which uses the widgets
 * it creates. One index from 0 to 5 names the same part in the range tables, the parts list and
 * both box arrays. A number entered in a box is written live and committed when the box is left,
 * while the live switch and the formats go through applyChoice. The shown element's date type
 * decides whether the fixed rows or the offset rows are visible.
 */
#include "EditTimeSeting.h"

#include "EditCurrentTime.h"
#include "EditDropdownButton.h"
#include "components/LabelButton.h"
#include "config/CorvanaConfig.h"
#include "delegate/CorvanaButtonDelegate.h"
#include "utils/CvUtils.h"
#include "views/CorvanaInherited.h"

#include "LabelLocalizationsDelegate.h"
#include "design/BWTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>

#include <limits>
#include <memory>
#include <utility>

namespace {

constexpr int rowGap = 18;
constexpr int dateMenuHeight = 350;
// Wide enough for the longest pattern, "yyyy年MM月dd日", unshortened.
constexpr int dateMenuWidth = 200;

struct PartRange
{
    const char *captionKey;
    int min;
    int max;
};

// Year, month, day, hour, minute, second; the day's upper bound follows the shown element's month.
constexpr std::array<PartRange, 6> fixedRanges{{
    {"time_year", 1900, 3000},
    {"time_month", 1, 12},
    {"time_day", 1, 31},
    {"time_hour", 0, 23},
    {"time_minute", 0, 59},
    {"time_second", 0, 59},
}};

// Offsets are never negative.
constexpr std::array<PartRange, 6> offsetRanges{{
    {"time_offset_year", 0, 999},
    {"time_offset_month", 0, 9999},
    {"time_offset_day", 0, 99999},
    {"time_offset_hour", 0, 23},
    {"time_offset_minute", 0, 59},
    {"time_offset_second", 0, 59},
}};

// Position i here must match row i of fixedRanges and offsetRanges and the index that withOffset
// takes. Were Hour and Minute swapped in this list alone, the hour box, limited to 0 to 23, would
// read and write minutes.
constexpr std::array<CvDateParts::Part, 6> parts{CvDateParts::Part::Year,   CvDateParts::Part::Month,
                                                 CvDateParts::Part::Day,    CvDateParts::Part::Hour,
                                                 CvDateParts::Part::Minute, CvDateParts::Part::Second};

QString editorText(const char *key)
{
    return vlTr(QString::fromLatin1(key));
}

// Offsets are stored in 64 bits but the boxes hold an int. Clamping stops at the int limits where
// a plain cast would wrap: 3000000000 shows as 2147483647. The offset getter and refreshChildren
// both go through here, so they agree on what a box shows.
int shownOffset(qint64 offset)
{
    return int(std::clamp<qint64>(offset, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

EditTimeSeting::EditTimeSeting(int strip, QWidget *parent)
    : EditBaseView(parent)
    , _strip(strip)
{
    setObjectName(QStringLiteral("EditTimeSeting"));
    frame()->embedInPanel();
}

void EditTimeSeting::setNodesTimeOffset(qint64 value, int index)
{
    applyLive([&](CvGeneralDateTime &node) {
        node.setGeneralOffsetTime(CvDateParts::withOffset(node.generalOffsetTime(), index, value));
    });
}

EditTimeSeting::Box *EditTimeSeting::partBox(const QString &captionKey, int min, int max,
                                             std::function<int(const CvGeneralDateTime &)> get,
                                             std::function<void(CvGeneralDateTime &, int)> write)
{
    // No live callback: a value reached with the arrows, the keys or the wheel is written only at
    // Enter or when the box is left.
    Box::Options options{.min = min, .max = max, .smallChange = 1, .largeChange = 10};
    // The value Enter wrote is not written again when the box is left or Enter pressed once more: a
    // month that carried the day on (31 January with month 2 is 3 March) would move the date a
    // second time (to 3 February).
    auto written = std::make_shared<Box::Value>();
    // Both callbacks outlive partBox and have to see the same last written value, hence the shared
    // pointer. It starts empty, so the first number entered differs from it and is written; an
    // emptied box writes nothing here.
    options.onSubmitted = [this, write, written](Box::Value value) {
        if (!value || value == *written)
            return;
        applyLive([&](CvGeneralDateTime &node) { write(node, *value); });
        *written = value;
    };
    // With 31 January 2023 shown, 2 and Enter in the month box give 3 March and leave 2 in
    // written. On leaving, 2 equals that value, so nothing is written again, the live change is
    // committed, the getter reads 3 and 3 is returned for the box to show.
    auto onFocusLost = [this, get, write, written](Box::Value value) -> Box::Value {
        // Emptied on each leave, so that the same number entered on a later visit counts as new
        // and is written.
        const Box::Value enteredBefore = std::exchange(*written, std::nullopt);
        if (value && value != enteredBefore)
            applyLive([&](CvGeneralDateTime &node) { write(node, *value); });
        // Commits even when the write was skipped, because Enter wrote the value live and that
        // change still has to be committed.
        if (value)
            applyCommit();
        // The box shows what the element now holds: the typed month once the day carried it on.
        const auto shown = infoNode();
        const Box::Value holds = shown ? std::optional(get(*shown)) : std::nullopt;
        return holds != value ? holds : std::nullopt;
    };
    auto *box = new Box(vlTr(captionKey), onFocusLost, std::nullopt, std::move(options), this);
    box->setObjectName(captionKey);
    return box;
}

QWidget *EditTimeSeting::boxRow(const std::array<Box *, 3> &boxes)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    // The gap is the row's own top margin rather than layout spacing, so it disappears with the
    // row when refreshChildren hides it.
    layout->setContentsMargins(0, rowGap, 0, 0);
    layout->setSpacing(10);
    const int stretch[] = {94, 64, 64};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        layout->addWidget(boxes[i], stretch[i]);
    return row;
}

void EditTimeSeting::buildChildren(QVBoxLayout &rows)
{
    const CorvanaTheme &look = theme();
    if (_strip > 0)
        rows.addSpacing(_strip);

    auto *clockRow = new QWidget(this);
    auto *clockLine = new QHBoxLayout(clockRow);
    clockLine->setContentsMargins(0, 0, 0, 0);
    clockLine->addWidget(plainLabel(editorText("time_now"), labelStyle(), clockRow), 1);
    LabelButtonOptions live;
    live.text = editorText("time_change");
    live.textStyle = look.textStyle(look.textColor, 12);
    live.icon = CvUtils::imgPath(QStringLiteral("ic_checkbox_default"));
    live.hoverIcon = CvUtils::imgPath(QStringLiteral("ic_checkbox_hover"));
    live.selectedIcon = CvUtils::imgPath(QStringLiteral("ic_checkbox_selected"));
    live.iconSize = QSize(13, 13);
    live.space = 4;
    live.hoverColor = Qt::transparent;
    live.highlightColor = Qt::transparent;
    // The new type is taken from the shown element once and written to the whole selection, so a
    // mixed selection ends up alike instead of each element flipping. A type other than Regular,
    // or no shown element, leads to Regular.
    live.onPressed = [this] {
        const auto shown = infoNode();
        const DateType next = shown && shown->dateType() == DateType::Regular ? DateType::Changes : DateType::Regular;
        applyChoice([next](CvGeneralDateTime &node) { node.setDateType(next); });
    };
    _live = new LabelButton(live, clockRow);
    _live->setObjectName(QStringLiteral("liveUpdate"));
    clockLine->addWidget(_live);
    rows.addWidget(clockRow);

    rows.addSpacing(4);
    _clock = new EditCurrentTime(this);
    rows.addWidget(_clock);

    rows.addSpacing(rowGap);
    _dateFormat = new EditDropdownButton(
        editorText("time_date_format"), QString(), {}, [this](int index) { chooseFormat(true, index); },
        BoxConstraints{.minWidth = dateMenuWidth, .minHeight = dateMenuHeight, .maxHeight = dateMenuHeight}, this);
    _dateFormat->setObjectName(QStringLiteral("dateFormat"));
    rows.addWidget(_dateFormat);
    rows.addSpacing(rowGap);
    _timeFormat = new EditDropdownButton(
        editorText("time_time_format"), QString(), {}, [this](int index) { chooseFormat(false, index); }, std::nullopt,
        this);
    _timeFormat->setObjectName(QStringLiteral("timeFormat"));
    rows.addWidget(_timeFormat);

    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part part = parts[i];
        _fixed[i] = partBox(
            QString::fromLatin1(fixedRanges[i].captionKey), fixedRanges[i].min, fixedRanges[i].max,
            [part](const CvGeneralDateTime &node) { return CvDateParts::partOf(node.getDateTime(), part); },
            [part](CvGeneralDateTime &node, int value) {
                // An element without a moment (a barcode that never showed a time) starts from now.
                const std::optional<QDateTime> moment = node.getDateTime();
                // Leaving an untouched box also ends in this write, so an element whose part
                // already matches keeps its date as it is. An element without a moment goes on
                // even if today has the same value, because it still needs a date.
                if (moment && CvDateParts::partOf(moment, part) == value)
                    return;
                node.setDateTime(CvDateParts::withPart(moment.value_or(QDateTime::currentDateTime()), part, value));
            });
        const int index = int(i);
        _offsets[i] = partBox(
            QString::fromLatin1(offsetRanges[i].captionKey), offsetRanges[i].min, offsetRanges[i].max,
            [index](const CvGeneralDateTime &node) { return shownOffset(node.generalOffsetTime()[std::size_t(index)]); },
            [index](CvGeneralDateTime &node, int value) {
                node.setGeneralOffsetTime(CvDateParts::withOffset(node.generalOffsetTime(), index, value));
            });
    }
    _fixedDate = boxRow({_fixed[0], _fixed[1], _fixed[2]});
    _fixedTime = boxRow({_fixed[3], _fixed[4], _fixed[5]});
    _offsetDate = boxRow({_offsets[0], _offsets[1], _offsets[2]});
    _offsetTime = boxRow({_offsets[3], _offsets[4], _offsets[5]});
    for (QWidget *row : {_fixedDate, _fixedTime, _offsetDate, _offsetTime})
        rows.addWidget(row);
}

// The flag selects the list, the setter and the other format that has to remain. Entry 0 of either
// list stands for no format: its text is not stored, the element's format is cleared instead, so
// the lists must keep that entry first.
void EditTimeSeting::chooseFormat(bool date, int index)
{
    const CorvanaConfig &config = CorvanaInherited::of(static_cast<const QWidget *>(this)).config();
    const QStringList &formats = date ? config.dateFormats() : config.timeFormats();
    if (index < 0 || index >= formats.size())
        return;
    const auto write = [date](CvGeneralDateTime &node, std::optional<QString> format) {
        if (date)
            node.setDateFormat(std::move(format));
        else
            node.setTimeFormat(std::move(format));
    };
    if (index > 0) {
        const QString format = formats.at(index);
        applyChoice([&](CvGeneralDateTime &node) { write(node, format); });
        return;
    }
    // An element without both parts would show nothing: refused when any selected element lacks
    // the other part, not only the shown one.
    const auto &selected = nodes();
    const bool otherMissing = !selected || selected->isEmpty()
                              || std::any_of(selected->cbegin(), selected->cend(),
                                             [date](const std::shared_ptr<CvGeneralDateTime> &node) {
                                                 return !(date ? node->timeFormat() : node->dateFormat());
                                             });
    // Checked before anything is written, so the choice is refused for the selection as a whole.
    // For example, taking the date format off two elements fails if one of them has no time
    // format; the host then gives the tip.
    if (otherMissing) {
        config.buttonDelegate().timeFormatNoneTip();
        return;
    }
    applyChoice([&](CvGeneralDateTime &node) { write(node, std::nullopt); });
}

void EditTimeSeting::refreshChildren()
{
    const std::shared_ptr<CvGeneralDateTime> shown = infoNode();
    const CorvanaConfig &config = CorvanaInherited::of(static_cast<const QWidget *>(this)).config();
    // Keeps the order and number of the keys, because the position picked in the dropdown goes
    // straight to chooseFormat as an index into the same config list.
    const auto translated = [](const QStringList &keys) {
        QStringList texts;
        for (const QString &key : keys)
            texts << vlTr(key);
        return texts;
    };
    const QString none = vlTr(QStringLiteral("edit_none"));

    // Starting from the button's present options keeps its text, icons and onPressed; a fresh
    // options object would lose them.
    LabelButtonOptions live = _live->options();
    live.selected = shown && shown->dateType() == DateType::Changes;
    _live->setOptions(live);

    // The clock may call this function later on, so it holds the element weakly: an element that
    // is gone gives an empty text and is not kept alive by the panel.
    std::weak_ptr<CvGeneralDateTime> watched = shown;
    _clock->bind(
        controller(),
        [watched] {
            const auto node = watched.lock();
            return node ? node->timeText() : QString();
        },
        shown ? std::optional(shown->dateType()) : std::nullopt);

    _dateFormat->setItems(translated(config.dateFormats()));
    _dateFormat->setValue(shown && shown->dateFormat() ? *shown->dateFormat() : none);
    _timeFormat->setItems(translated(config.timeFormats()));
    _timeFormat->setValue(shown && shown->timeFormat() ? *shown->timeFormat() : none);

    const bool regular = shown && shown->dateType() == DateType::Regular;
    const bool changes = shown && shown->dateType() == DateType::Changes;
    _fixedDate->setVisible(regular);
    _fixedTime->setVisible(regular);
    _offsetDate->setVisible(changes);
    _offsetTime->setVisible(changes);
    if (!shown)
        return;
    const std::optional<QDateTime> moment = shown->getDateTime();
    // The day runs to the end of the shown element's month; without a moment it has no upper bound.
    const std::optional<int> days = CvDateParts::daysOfMonth(moment);
    // The limits come before the values set below, so the day is held against its own month: 29
    // days for February 2024.
    _fixed[2]->setBounds(1, days);
    const CvGeneralDateTime::Offsets offsets = shown->generalOffsetTime();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        _fixed[i]->setValue(CvDateParts::partOf(moment, parts[i]));
        _offsets[i]->setValue(shownOffset(offsets[i]));
    }
}
