#pragma once
// A text node that prints a date and time: a fixed stored moment, or the live clock plus a stored
// offset of years, months, days, hours, minutes and seconds, redrawn on every tick of the label.

#include "LvTextNode.h"

#include <QDateTime>

#include <array>
#include <functional>

class LvDateTimeNode : public LvTextNode
{
    Q_OBJECT

public:
    // Years, months, days, hours, minutes, seconds.
    using Offsets = std::array<qint64, 6>;

    struct Options
    {
        // Its text is ignored: the node computes its own.
        TextNode::Options text = {};
        std::optional<QString> dateFormat = {};
        std::optional<QString> timeFormat = {};
        DateType dateType = DateType::Regular;
        Offsets offsetTime = {};
        // None: now.
        std::optional<QDateTime> time = {};
    };

    // Without a size the node takes the size of the two-line sample "yyyy年MM月dd日\nHH:mm:ss"; the
    // first build fits the height to the real text.
    explicit LvDateTimeNode(const Options &options);

    // Throws LabelJsonError on a wrongly typed value.
    static std::shared_ptr<LvDateTimeNode> fromJson(const Json &record);
    // "offset_time": zeros when absent or null; a list of whole numbers whose missing units are 0.
    // Throws LabelJsonError for anything else.
    static Offsets readOffsets(const Json &record);

    // The shown text; "时间错误" when the pattern cannot format the moment.
    QString text() const override;
    // The moment the text shows: the stored time, or for a live date the local clock time that the
    // stored time's local fields plus the offsets name, carried the way calendar arithmetic carries
    // (31 January + 1 month is 3 March; LocalClock::moment, which also settles the days the clocks
    // change). Nothing when the sums leave the calendar.
    std::optional<QDateTime> moment() const;
    static std::optional<QDateTime> addCalendar(const QDateTime &time, const Offsets &offsets);
    // The text of `moment` under the composed date and time patterns; the error text on failure.
    static QString formatText(const std::optional<QDateTime> &moment, const std::optional<QString> &dateFormat,
                              const std::optional<QString> &timeFormat);

    // Subscribes to the label's tick the first time the node reaches a label, then lays out.
    QFuture<void> init() override;
    // A live date takes the current time and rebuilds its own view only: no other node, no
    // notification, so no undo step.
    void onTimerUpdate();
    // Set by the view that shows the node: rebuilds (builds again and repaints) that view alone.
    void setRebuildCallback(std::function<void()> rebuild) { _rebuild = std::move(rebuild); }
    // The clock a live date reads on every tick; tests hand in their own.
    void setClock(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    // Ignores "text" always and "date_time" for a live date, besides the text node's keys.
    bool isEqualJson(const Json *stored, const QStringList &ignoreKeys = {}) const override;
    Json toJson() const override;
    CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const override;
    // Ends the tick subscription, then disposes the node.
    void dispose() override;

    const std::optional<QString> &dateFormat() const { return _dateFormat; }
    void setDateFormat(std::optional<QString> format) { _dateFormat = std::move(format); }
    const std::optional<QString> &timeFormat() const { return _timeFormat; }
    void setTimeFormat(std::optional<QString> format) { _timeFormat = std::move(format); }
    DateType dateType() const { return _dateType; }
    void setDateType(DateType type) { _dateType = type; }
    const Offsets &offsetTime() const { return _offsetTime; }
    void setOffsetTime(const Offsets &offsets) { _offsetTime = offsets; }
    const QDateTime &time() const { return _time; }
    void setTime(QDateTime time) { _time = std::move(time); }
    bool subscribed() const { return bool(_tick); }

protected:
    // The node's current settings for a pasted copy: the given key, at defCopyOffset.
    Options dateCopyOptions(const LabelCanvasController &controller, const QString &key) const;

private:
    std::optional<QString> _dateFormat;
    std::optional<QString> _timeFormat;
    DateType _dateType;
    Offsets _offsetTime;
    QDateTime _time;
    std::function<QDateTime()> _clock;
    QMetaObject::Connection _tick;
    std::function<void()> _rebuild;

    // The text last shown and what it was made from: a build, its layout check and the record each
    // ask for the text, and making it means calendar arithmetic in the local zone and a format.
    struct ShownText
    {
        QDateTime time;
        DateType dateType;
        Offsets offsets;
        std::optional<QString> dateFormat;
        std::optional<QString> timeFormat;
        QString text;
    };
    mutable std::optional<ShownText> _shown;
};
