/*
 * Holds the state behind the record cards and carries out their actions. loadConfig() subscribes
 * to the application's events, loadData() fetches the current page, and state changes reach the
 * view through updateUI(). Messages, reply fields and emoji flags are parallel lists addressed by
 * the same index, and a load replaces them together and raises the generation. An index is
 * therefore good only within one generation, so work that finishes later checks the generation or
 * finds the message again by its id.
 */
#include "FeedbackRecordUtil.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "Dialogs.h"
#include "FeedbackPictures.h"
#include "FeedbackPromise.h"
#include "NetClient.h"
#include "ServiceApi.h"
#include "UserUtil.h"
#include "WhenAnswered.h"
#include "design/BWTextEditingController.h"
#include "design/dialog/BWDialogHelper.h"

FeedbackRecordUtil::FeedbackRecordUtil(QObject *parent)
    : QObject(parent)
{}

// Registers a handler for each event and keeps the subscriptions for close(). A second call
// without close() in between would register every handler twice.
void FeedbackRecordUtil::loadConfig()
{
    _subscriptions << eventBus().on<SearchBarRefreshFeedbackEvent>(this, [this](const auto &) { onSearchBarRefresh(); });
    _subscriptions << eventBus().on<FeedbackDeleteEvent>(this, [this](const auto &) { afterDelete(); });
    _subscriptions << eventBus().on<FeedbackRefreshEvent>(this, [this](const auto &) { onRefresh(); });
    _subscriptions << eventBus().on<UserChangeEvent>(this, [this](const auto &) { onRefresh(); });
}

void FeedbackRecordUtil::close()
{
    for (EventSubscription &subscription : _subscriptions)
        subscription.cancel();
    _subscriptions.clear();
}

void FeedbackRecordUtil::updateUI()
{
    if (_rebuild)
        _rebuild();
}

QFuture<bool> FeedbackRecordUtil::loadData()
{
    // The number is taken before the sign-in check, so a load made while signed out also outdates
    // a request still under way. If request 4 is pending when 5 is made, the answer to 4 no longer
    // matches and changes nothing.
    const quint64 request = ++_request;
    // Swaps all three lists in one go to keep their lengths equal. Callers must follow it with
    // updateUI(), as the cards on screen still belong to the old lists.
    const auto replace = [this](QList<ChatBean> messages) {
        // Deletion waits for the event loop because the visible text fields still use these
        // controllers until updateUI() has run.
        for (BWTextEditingController *field : std::as_const(_replyFields))
            field->deleteLater();
        _replyFields.clear();
        _messages = std::move(messages);
        for (int i = 0; i < _messages.size(); ++i)
            _replyFields << new BWTextEditingController({}, this);
        _emojiOpen = QList<bool>(_messages.size(), false);
        ++_generation;
    };
    if (!UserUtil::isLogin()) {
        _loading = false;
        replace({});
        updateUI();
        return QtFuture::makeReadyFuture(true);
    }
    _loading = true;
    // Only the empty page has a loading text, so cards already on screen stay untouched until the
    // answer arrives.
    if (_messages.isEmpty())
        updateUI();
    const auto promise = feedbackPromise();
    netClient().send<ChatPageBean>(
        ServiceApi::feedbackPage(_page), [](const Json &json) { return ChatPageBean::fromJson(json); }, this,
        [this, request, replace, promise](std::optional<ChatPageBean> reply) {
            // A page asked for later decides what is shown; this answer came too late.
            if (request != _request) {
                // The future must still end, or whoever waits for this load would wait forever.
                answer(promise, true);
                return;
            }
            _loading = false;
            // A failed request gives one page and no messages, and a reported total of 0 is raised
            // to 1.
            _totalPages = reply ? std::max(1, reply->total_page) : 1;
            replace(reply ? reply->list : QList<ChatBean>());
            updateUI();
            // Answered after updateUI(), so the new cards are up when the future ends. It is true
            // for a failed request too: it tells that loading is over, not that it worked.
            answer(promise, true);
        });
    return promise->future();
}

void FeedbackRecordUtil::onRefresh()
{
    _page = 1;
    loadData();
}

void FeedbackRecordUtil::onSearchBarRefresh()
{
    showLoading<bool>([this] { return loadData(); });
}

void FeedbackRecordUtil::onPageChange(int index)
{
    // The page bar counts from 0 and the service request from 1: a click on index 2 loads page 3.
    _page = index + 1;
    // Moves the mark in the page bar at once, while the old cards stay until the load is answered.
    updateUI();
    showLoading<bool>([this] { return loadData(); });
}

// Drops the draft of one reply, in the message and in its text field. The index isn't checked
// here, so callers must pass a valid one.
void FeedbackRecordUtil::resetReply(int index)
{
    _messages[index].resetReplayContent();
    _replyFields[index]->clear();
}

void FeedbackRecordUtil::onReplay(int index)
{
    if (index < 0 || index >= _messages.size())
        return;
    ChatBean &message = _messages[index];
    message.replyOpen = !message.replyOpen;
    // Closing the box throws the draft away, so it opens empty the next time.
    if (!message.replyOpen)
        resetReply(index);
    updateUI();
}

void FeedbackRecordUtil::onToggleReplies(int index)
{
    if (index < 0 || index >= _messages.size())
        return;
    _messages[index].showAllReplies = !_messages[index].showAllReplies;
    updateUI();
}

void FeedbackRecordUtil::onMore(QWidget *button, int index)
{
    if (index >= 0 && index < _messages.size())
        showFeedbackMoreDialog(button, _messages[index]);
}

void FeedbackRecordUtil::onEmoji(QWidget *button, BWTextField *field, int index)
{
    if (index < 0 || index >= _messages.size())
        return;
    const int generation = _generation;
    // Set before the pop-up is shown, so that the button has its open look meanwhile; the closing
    // callback clears it again.
    _emojiOpen[index] = true;
    updateUI();
    showEmojiDialog(
        button, field, [this] { updateUI(); },
        [this, generation, index] {
            // A reload while the pop-up was open made new messages, whose flags start cleared.
            if (generation != _generation)
                return;
            _emojiOpen[index] = false;
            updateUI();
        });
}

void FeedbackRecordUtil::onAddImage(int index)
{
    if (index < 0 || index >= _messages.size())
        return;
    if (_messages[index].replyImages.size() >= maxReplyImages) {
        BWDialogHelper::showToast(QStringLiteral("支持jpg、png格式，最多上传3张图片"));
        return;
    }
    // Picking takes time and a load may replace the list meanwhile, so the message is remembered
    // by id and looked up again for the result.
    const QString id = _messages[index].id;
    FeedbackPictures::pick(this, [this, id](const QByteArray &bytes) {
        const int at = indexOf(id);
        // The picture is dropped if the message has left the page. The limit is tested again
        // because pictures may have been added since the first check.
        if (at < 0 || _messages[at].replyImages.size() >= maxReplyImages)
            return;
        _messages[at].replyImages << bytes;
        updateUI();
    });
}

void FeedbackRecordUtil::onDeleteImage(int imageIndex, int index)
{
    // Both positions are checked, since either list may have become shorter than the caller knew.
    if (index < 0 || index >= _messages.size() || imageIndex < 0 || imageIndex >= _messages[index].replyImages.size())
        return;
    _messages[index].replyImages.removeAt(imageIndex);
    updateUI();
}

void FeedbackRecordUtil::onSeeReplyImage(int imageIndex, int index)
{
    if (index < 0 || index >= _messages.size())
        return;
    auto bean = std::make_shared<ImagePreviewBean>();
    bean->index = imageIndex;
    for (const QByteArray &image : std::as_const(_messages[index].replyImages))
        bean->images << QVariant(image);
    showImagePreviewDialog(bean);
}

void FeedbackRecordUtil::onSend(int index)
{
    if (index < 0 || index >= _messages.size())
        return;
    // Text or a picture alone is enough; only a reply with neither is refused.
    if (_replyFields[index]->text().isEmpty() && _messages[index].replyImages.isEmpty()) {
        BWDialogHelper::showToast(translate("hint_feedback_reply_empty"));
        return;
    }
    const QString id = _messages[index].id;
    const int generation = _generation;
    const QFuture<BWLoadingResult<bool>> sent = showLoading<bool>([this, index] { return sendData(index); });
    whenAnswered(sent, *this, [this, id, generation](const BWLoadingResult<bool> &result) {
        // A missing result counts as a failure. The box then stays open with its draft, so the
        // user can send again.
        if (!result.value.value_or(false))
            return;
        // If a load replaced the messages during sending, the draft's field is gone already and
        // there is nothing to clear.
        const int at = generation == _generation ? indexOf(id) : -1;
        if (at >= 0) {
            resetReply(at);
            _messages[at].replyOpen = false;
            updateUI();
        }
        // Fetches the page again in either case, as the new reply isn't added to the local list.
        loadData();
    });
}

// Works in two steps, the upload first because the post needs the pictures' addresses. The future
// ends with false for a bad index, a failed upload, no response or a response whose err isn't 0.
QFuture<bool> FeedbackRecordUtil::sendData(int index)
{
    const auto promise = feedbackPromise();
    if (index < 0 || index >= _messages.size()) {
        answer(promise, false);
        return promise->future();
    }
    // The id and text are copied before the upload starts, because a load may replace the lists
    // before it ends.
    const QString target = _messages[index].id;
    const QString content = _replyFields[index]->text();
    FeedbackPictures::upload(_messages[index].replyImages, this,
                             [this, promise, target, content](std::optional<QStringList> addresses) {
                                 if (!addresses) {
                                     answer(promise, false);
                                     return;
                                 }
                                 netClient().sendEnvelope(ServiceApi::chatReply(target, content, *addresses), this,
                                                          [promise](std::optional<NetResponse> response) {
                                                              answer(promise, response && response->err == 0);
                                                          });
                             });
    return promise->future();
}

// Returns the message's present position, or -1 when it isn't on the loaded page.
int FeedbackRecordUtil::indexOf(const QString &id) const
{
    for (int i = 0; i < _messages.size(); ++i)
        if (_messages[i].id == id)
            return i;
    return -1;
}

void FeedbackRecordUtil::afterDelete()
{
    // On the first page there is no earlier one to fall back to, so it is simply loaded again.
    if (_totalPages == 1 || _page == 1) {
        onRefresh();
        return;
    }
    // The deleted message was the last one on its page: that page is gone.
    if (_messages.size() == 1)
        _page -= 1;
    // Deleting the only message of page 3 loads page 2; with five messages there, page 3 is loaded
    // again. The page was at least 2 here, so it can't fall below 1.
    loadData();
}
