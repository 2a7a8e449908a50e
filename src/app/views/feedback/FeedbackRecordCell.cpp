/*
 * Shows one feedback message: a header, the text and the pictures, then the conversation and the
 * reply box when there is something to show. The constructor builds the fixed parts, while refresh
 * adds, replaces or removes the other two to match the message's current state. The cell keeps no
 * copy of the message, only the controller and an index, and passes user actions to the controller
 * with that index.
 */
#include "FeedbackRecordCell.h"

#include "AppTranslation.h"
#include "FeedbackRecordContent.h"
#include "FeedbackRecordReplyWidget.h"
#include "FeedbackRecordUtil.h"
#include "FeedbackViews.h"
#include "TimeUtil.h"
#include "design/BWButton.h"
#include "design/BWLinkText.h"
#include "design/BWPalette.h"
#include "design/RetireWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace FeedbackViews;

// An unknown or empty code falls through to the recommendations title.
QString FeedbackRecordCell::typeTitle(const QString &code)
{
    if (code == QLatin1String("BUG"))
        return translate("hint_found_bugs");
    if (code == QLatin1String("FEATURE"))
        return translate("hint_desired_function");
    if (code == QLatin1String("OTHER"))
        return translate("hint_other_problems");
    return translate("hint_recommendations");
}

FeedbackRecordCell::FeedbackRecordCell(FeedbackRecordUtil *util, int index, QWidget *parent)
    : QWidget(parent)
    , _util(util)
    , _index(index)
{
    const ChatBean &shown = message();
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 15);
    _column->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    _badge = new QLabel(typeTitle(shown.type), this);
    _badge->setTextFormat(Qt::PlainText);
    _badge->setFixedHeight(24);
    _badge->setContentsMargins(8, 0, 8, 0);
    _badge->setAutoFillBackground(true);
    QPalette badgePalette = _badge->palette();
    badgePalette.setColor(QPalette::Window, lightBlue);
    _badge->setPalette(badgePalette);
    BWTextStyle{12, QFont::DemiBold, BWPalette::color(BWPalette::primary)}.applyTo(_badge);
    header->addWidget(_badge);
    auto *time = new QLabel(TimeUtil::changeUtcStrToLocalStr(shown.ctime), this);
    // Left to itself, QLabel guesses the format and could render tags found in the string.
    time->setTextFormat(Qt::PlainText);
    BWTextStyle{12, QFont::Normal, greyText}.applyTo(time);
    header->addWidget(time);
    header->addStretch(1);
    _replyToggle = new QLabel(this);
    _replyToggle->setTextFormat(Qt::PlainText);
    _replyToggle->setCursor(Qt::PointingHandCursor);
    BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::primary)}.applyTo(_replyToggle);
    // QLabel has no clicked signal, so eventFilter watches for the release.
    _replyToggle->installEventFilter(this);
    header->addWidget(_replyToggle);
    // The callback reads _more when it is clicked, by which time the assignment is done.
    _more = pictureButton(
        QStringLiteral("more_menu.png"), 30, 24, [this] { _util->onMore(_more, _index); }, this);
    header->addWidget(_more);
    _column->addLayout(header);

    _column->addWidget(new BWLinkText(shown.content, BWTextStyle{16, QFont::Normal, darkGrey}, Qt::AlignLeft,
                                      &FeedbackViews::openMessageLink, this));
    if (!shown.images.isEmpty())
        _column->addWidget(new FeedbackRecordNetImages(shown.images, this));
    // The first build and later updates go through the same code.
    refresh();
}

// Looked up anew at each call, so the index must stay within the list and keep meaning the same
// message. If the list shifted, the fixed header would still show the old message while the
// actions reached another one.
const ChatBean &FeedbackRecordCell::message() const
{
    return _util->messages().at(_index);
}

void FeedbackRecordCell::refresh()
{
    const ChatBean &shown = message();
    _replyToggle->setText(translate(shown.replyOpen ? "generic_replay_cancel" : "generic_replay"));

    // The conversation is built for one value of showAllReplies. When the flag turns from false to
    // true, the old widget goes, the next block builds a new one and stores true, and a further
    // refresh leaves it alone.
    if (_content && _contentExpanded != shown.showAllReplies) {
        _column->removeWidget(_content);
        retireWidget(_content);
        _content = nullptr;
    }
    if (!_content && !shown.chats.isEmpty()) {
        _content = new FeedbackRecordContent(
            shown, [this] { _util->onToggleReplies(_index); }, this);
        _contentExpanded = shown.showAllReplies;
        // The conversation goes before the reply box.
        _column->insertWidget(_reply ? _column->indexOf(_reply) : _column->count(), _content);
    }

    if (_reply && !shown.replyOpen) {
        _column->removeWidget(_reply);
        retireWidget(_reply);
        _reply = nullptr;
    }
    // An open reply box is updated in place, so the widget survives a refresh instead of being
    // built again.
    if (_reply) {
        _reply->setImages(shown.replyImages);
        _reply->setEmojiOpen(_util->emojiOpen(_index));
    } else if (shown.replyOpen) {
        FeedbackReplyActions actions;
        actions.onEmoji = [this](QWidget *button, BWTextField *field) { _util->onEmoji(button, field, _index); };
        actions.onAddImage = [this] { _util->onAddImage(_index); };
        actions.onDeleteImage = [this](int image) { _util->onDeleteImage(image, _index); };
        actions.onSeeImage = [this](int image) { _util->onSeeReplyImage(image, _index); };
        actions.onSend = [this] { _util->onSend(_index); };
        _reply = new FeedbackRecordReplyWidget(_util->replyField(_index), shown.replyImages, _util->emojiOpen(_index),
                                               std::move(actions), this);
        // Added at the end, which puts it below the conversation if there is one.
        _column->addWidget(_reply);
    }
}

bool FeedbackRecordCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _replyToggle && event->type() == QEvent::MouseButtonRelease) {
        _util->onReplay(_index);
        // Returning true stops the release here; other events go on to the base class.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
