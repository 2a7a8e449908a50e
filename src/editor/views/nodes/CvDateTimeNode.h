#pragma once
// The editor's date and time node: the engine's date and time node read from a stored element by
// the editor's rules, copied for paste under a label of its own, and edited by the panels through
// CvGeneralDateTime.

#include "CvGeneralDateTime.h"
#include "node/LvDateTimeNode.h"

class CvDateTimeNode : public LvDateTimeNode, public CvGeneralDateTime
{
    Q_OBJECT

public:
    explicit CvDateTimeNode(const Options &options);

    // "allow_resize", "allow_move", "italic", "bold" and "reverse" must be stored; a stored element
    // without "font_size" gets 10, without "date_format" or "time_format" no date or time part.
    // Without "date_time" (or with null) the node shows the moment of reading; one that is not a
    // whole number within LabelJsonUtil::maxEpochMs fails. The stored "text" is not read: the node
    // formats its own. Throws LabelJsonError at the first missing or wrongly typed value.
    static std::shared_ptr<CvDateTimeNode> fromJson(const Json &record);

    // Every setting, the moment and the offsets included, but the reference key and the value; the
    // label made unique among the date and time nodes.
    CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const override;

    DateType dateType() const override { return LvDateTimeNode::dateType(); }
    void setDateType(DateType type) override { LvDateTimeNode::setDateType(type); }
    const std::optional<QString> &dateFormat() const override { return LvDateTimeNode::dateFormat(); }
    void setDateFormat(std::optional<QString> format) override { LvDateTimeNode::setDateFormat(std::move(format)); }
    const std::optional<QString> &timeFormat() const override { return LvDateTimeNode::timeFormat(); }
    void setTimeFormat(std::optional<QString> format) override { LvDateTimeNode::setTimeFormat(std::move(format)); }
    CvGeneralDateTime::Offsets generalOffsetTime() const override { return offsetTime(); }
    void setGeneralOffsetTime(const CvGeneralDateTime::Offsets &offsets) override { setOffsetTime(offsets); }
    std::optional<QDateTime> getDateTime() const override { return time(); }
    QDateTime setDateTime(const QDateTime &moment) override
    {
        setTime(moment);
        return moment;
    }
    // Exactly the text the node draws.
    QString timeText() const override { return text(); }
};
