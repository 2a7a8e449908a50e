#pragma once
// The feedback entry of the home tab: the form and the records as two tabs under the feedback tab
// bar. The page owns both controllers for its whole life; hidden and shown again it keeps the tab,
// the form's contents and the records' page.

#include "EventBus.h"

#include <QWidget>

class FeedbackRecordPage;
class FeedbackRecordUtil;
class FeedbackSendPage;
class FeedbackSendUtil;
class FeedbackTabBar;
class QStackedWidget;

class FeedbackPage : public QWidget
{
    Q_OBJECT

public:
    explicit FeedbackPage(QWidget *parent = nullptr);
    ~FeedbackPage() override;

    FeedbackSendUtil *sendUtil() const { return _sendUtil; }
    FeedbackRecordUtil *recordUtil() const { return _recordUtil; }
    FeedbackTabBar *tabBar() const { return _tabBar; }
    FeedbackSendPage *sendPage() const { return _sendPage; }
    FeedbackRecordPage *recordPage() const { return _recordPage; }
    int currentTab() const;

private:
    FeedbackSendUtil *_sendUtil;
    FeedbackRecordUtil *_recordUtil;
    FeedbackTabBar *_tabBar;
    QStackedWidget *_tabs;
    FeedbackSendPage *_sendPage;
    FeedbackRecordPage *_recordPage;
    EventSubscription _language;
};
