#pragma once
// The feedback records' controller: the signed-in user's messages, eight to a page, each with its
// conversation and a reply box (text and up to three pictures). Every load replaces the messages;
// a page request answered after a newer one was made is dropped.

#include "ChatBean.h"
#include "EventBus.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <functional>

class BWTextEditingController;
class BWTextField;
class QWidget;

class FeedbackRecordUtil : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxReplyImages = 3;

    explicit FeedbackRecordUtil(QObject *parent = nullptr);

    int page() const { return _page; }
    int totalPages() const { return _totalPages; }
    bool loading() const { return _loading; }
    const QList<ChatBean> &messages() const { return _messages; }
    // Counts the loads that replaced the messages, so that a view knows when to make new cards.
    int generation() const { return _generation; }
    // The reply field of the message at `index`, made afresh by every load.
    BWTextEditingController *replyField(int index) const { return _replyFields.value(index); }
    bool emojiOpen(int index) const { return _emojiOpen.value(index); }

    void setRebuild(std::function<void()> rebuild) { _rebuild = std::move(rebuild); }

    void loadConfig();
    void close();
    void updateUI();
    // Loads the current page; the future ends when it has been shown.
    QFuture<bool> loadData();
    void onRefresh();
    void onSearchBarRefresh();
    void onPageChange(int index);

    void onReplay(int index);
    // Shows all replies of the message, or the first three again.
    void onToggleReplies(int index);
    void onMore(QWidget *button, int index);
    void onEmoji(QWidget *button, BWTextField *field, int index);
    void onAddImage(int index);
    void onDeleteImage(int imageIndex, int index);
    void onSeeReplyImage(int imageIndex, int index);
    void onSend(int index);
    // Uploads the reply's pictures, then posts the reply; true when the service took it.
    QFuture<bool> sendData(int index);

private:
    int indexOf(const QString &id) const;
    void afterDelete();
    void resetReply(int index);

    int _page = 1;
    int _totalPages = 1;
    bool _loading = false;
    int _generation = 0;
    quint64 _request = 0;
    QList<ChatBean> _messages;
    QList<BWTextEditingController *> _replyFields;
    QList<bool> _emojiOpen;
    std::function<void()> _rebuild;
    QList<EventSubscription> _subscriptions;
};
