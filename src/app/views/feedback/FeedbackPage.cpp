/*
 * Joins the form and the records with their controllers and fixes the order of setup and teardown.
 * Both pages are built before the first load starts, so their results find the views in place. The
 * tab bar reports an index that goes straight to the stack, so the pages must be added in the
 * order of the titles.
 */
#include "FeedbackPage.h"

#include "AppEvents.h"
#include "FeedbackRecordPage.h"
#include "FeedbackRecordUtil.h"
#include "FeedbackSendPage.h"
#include "FeedbackSendUtil.h"
#include "FeedbackTabBar.h"

#include <QStackedWidget>
#include <QVBoxLayout>

FeedbackPage::FeedbackPage(QWidget *parent)
    : QWidget(parent)
    , _sendUtil(new FeedbackSendUtil(this))
    , _recordUtil(new FeedbackRecordUtil(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _tabs = new QStackedWidget(this);
    _tabBar = new FeedbackTabBar(
        {"mine_feedback", "mine_feedback_record"}, [this](int index) { _tabs->setCurrentIndex(index); }, this);
    column->addWidget(_tabBar);
    _sendPage = new FeedbackSendPage(_sendUtil, _tabs);
    _tabs->addWidget(_sendPage);
    _recordPage = new FeedbackRecordPage(_recordUtil, _tabs);
    _tabs->addWidget(_recordPage);
    column->addWidget(_tabs, 1);

    _language = eventBus().on<LanguageChangeEvent>(this, [this](const LanguageChangeEvent &) { _tabBar->retranslate(); });
    _sendUtil->loadConfig();
    _sendUtil->loadData();
    _recordUtil->loadConfig();
    _recordUtil->loadData();
}

FeedbackPage::~FeedbackPage()
{
    // The controllers are children of this widget and so still exist in this body; QObject deletes
    // them afterwards.
    _language.cancel();
    _recordUtil->close();
    _sendUtil->close();
    // The views go before their controllers, so no late rebuild reaches a view being destroyed.
    _recordUtil->setRebuild({});
    _sendUtil->setRebuild({});
}

int FeedbackPage::currentTab() const
{
    return _tabs->currentIndex();
}
