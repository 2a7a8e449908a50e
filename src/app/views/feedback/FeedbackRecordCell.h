#pragma once
// One message card: category badge, time, the reply toggle and the menu button; the text with its
// links; its pictures; the conversation; and, while open, the reply box. refresh() shows the
// message's state again, keeping the reply field (and its caret) while the box stays open.

#include "ChatBean.h"

#include <QWidget>

class BWButton;
class FeedbackRecordContent;
class FeedbackRecordReplyWidget;
class FeedbackRecordUtil;
class QLabel;
class QVBoxLayout;

class FeedbackRecordCell : public QWidget
{
    Q_OBJECT

public:
    FeedbackRecordCell(FeedbackRecordUtil *util, int index, QWidget *parent = nullptr);

    void refresh();

    QLabel *badge() const { return _badge; }
    QLabel *replyToggle() const { return _replyToggle; }
    BWButton *moreButton() const { return _more; }
    FeedbackRecordContent *content() const { return _content; }
    FeedbackRecordReplyWidget *replyWidget() const { return _reply; }

    // The badge text of a category code; an unknown code counts as a suggestion.
    static QString typeTitle(const QString &code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const ChatBean &message() const;

    FeedbackRecordUtil *_util;
    int _index;
    QVBoxLayout *_column;
    QLabel *_badge;
    QLabel *_replyToggle;
    BWButton *_more;
    FeedbackRecordContent *_content = nullptr;
    bool _contentExpanded = false;
    FeedbackRecordReplyWidget *_reply = nullptr;
};
