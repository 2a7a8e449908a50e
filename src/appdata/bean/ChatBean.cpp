/*
 * Completes a message after its field table is read, deriving picture links and day, and empties
 * its reply draft.
 */
#include "ChatBean.h"

#include "TimeUtil.h"

ChatBean ChatBean::fromJson(const Json &json)
{
    ChatBean chat = beanfields::readBean<ChatBean>(json);
    for (const ChatArtifactsBean &artifact : chat.artifacts)
        chat.images.append(artifact.link);
    if (!chat.ctime.isEmpty()) {
        const QDateTime time = TimeUtil::parse(chat.ctime);
        if (!time.isValid())
            throw BeanReadError("a message's \"ctime\" is not a date and time");
        chat.day = TimeUtil::date_time_yyyy_MM_dd(time);
    }
    return chat;
}

void ChatBean::resetReplayContent()
{
    // Clears the text but keeps the optional set, so the reply field still counts as made.
    if (replyText)
        replyText->clear();
    replyImages.clear();
}
