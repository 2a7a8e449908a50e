#pragma once
// The user's feedback and its conversation with support: a page of messages, one message with its
// replies and pictures, and the reply the user is writing to it.

#include "BeanFields.h"
#include "UserBean.h"

#include <QByteArray>

struct ChatNumBean
{
    int unread = 0;

    static ChatNumBean fromJson(const Json &json) { return beanfields::readBean<ChatNumBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields() { return std::tuple(field("unread", &ChatNumBean::unread)); }
};

struct ChatArtifactsBean
{
    QString id;
    QString ctime;
    QString cuid;
    QString cuname;
    QString type;
    QString target_id; // the message it belongs to
    QString link;      // picture address
    QString name;

    static ChatArtifactsBean fromJson(const Json &json) { return beanfields::readBean<ChatArtifactsBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields()
    {
        using B = ChatArtifactsBean;
        return std::tuple(field("id", &B::id), field("ctime", &B::ctime), field("cuid", &B::cuid), field("cuname", &B::cuname),
                          field("type", &B::type), field("target_id", &B::target_id), field("link", &B::link),
                          field("name", &B::name));
    }
};

struct ChatBean
{
    QString id;
    QString ctime;
    QString cuid;
    QString cuname;
    QString type; // of a feedback entry: "SUGGESTION", "BUG", "FEATURE" or "OTHER"
    QString content;
    QString app_version;
    QString device_info;
    QString contact;
    QString sender_id;
    QString sender_name;
    QString to_id;
    QString to_name;
    UserProfileBean profile;
    ChatNumBean chat_count;
    QList<ChatArtifactsBean> artifacts;
    QList<ChatBean> chats; // the replies, in order

    // Derived while reading.
    QStringList images; // the attachments' addresses, in order
    QString day;        // "yyyy-MM-dd" of ctime; empty when ctime is

    // The reply being written (never JSON).
    bool replyOpen = false;
    bool showAllReplies = false;
    std::optional<QString> replyText; // there once the list made the reply field
    QList<QByteArray> replyImages;

    // Throws BeanReadError when ctime is not a date and time.
    static ChatBean fromJson(const Json &json);
    Json toJson() const { return beanfields::writeBean(*this); }
    bool isMe(const QString &currentUserId) const { return !sender_id.isEmpty() && sender_id == currentUserId; }
    void resetReplayContent();

    static auto fields()
    {
        using B = ChatBean;
        return std::tuple(field("id", &B::id), field("ctime", &B::ctime), field("cuid", &B::cuid), field("cuname", &B::cuname),
                          field("type", &B::type), field("content", &B::content), field("app_version", &B::app_version),
                          field("device_info", &B::device_info), field("contact", &B::contact), field("sender_id", &B::sender_id),
                          field("sender_name", &B::sender_name), field("to_id", &B::to_id), field("to_name", &B::to_name),
                          field("profile", &B::profile), field("chat_count", &B::chat_count), field("artifacts", &B::artifacts),
                          field("chats", &B::chats));
    }
};

struct ChatPageBean
{
    int page = 0;
    int page_size = 0;
    int total_row = 0;
    int total_page = 0;
    QList<ChatBean> list;

    static ChatPageBean fromJson(const Json &json) { return beanfields::readBean<ChatPageBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields()
    {
        using B = ChatPageBean;
        return std::tuple(field("page", &B::page), field("page_size", &B::page_size), field("total_row", &B::total_row),
                          field("total_page", &B::total_page), field("list", &B::list));
    }
};
