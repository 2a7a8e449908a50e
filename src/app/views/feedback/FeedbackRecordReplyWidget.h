#pragma once
// The reply box under a message: the reply field with the picked pictures in a bordered box, and
// below it the emoji and add-picture buttons and the send button.

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <functional>

class BWButton;
class BWFocusNode;
class BWTextEditingController;
class BWTextField;
class FeedbackWrapRow;
class QToolButton;
class QVBoxLayout;

struct FeedbackReplyActions
{
    std::function<void(QWidget *button, BWTextField *field)> onEmoji;
    std::function<void()> onAddImage;
    std::function<void(int index)> onDeleteImage;
    std::function<void(int index)> onSeeImage;
    std::function<void()> onSend;
};

class FeedbackRecordReplyWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int limit = 400;

    FeedbackRecordReplyWidget(BWTextEditingController *text, const QList<QByteArray> &images, bool emojiOpen,
                              FeedbackReplyActions actions, QWidget *parent = nullptr);

    BWTextField *field() const { return _field; }
    QToolButton *emojiButton() const { return _emoji; }
    BWButton *addImageButton() const { return _addImage; }
    BWButton *sendButton() const { return _send; }
    // The thumbnails of the reply's pictures, or null when it has none.
    FeedbackWrapRow *images() const { return _images; }

    // Shows these pictures under the field (the field and its text stay).
    void setImages(const QList<QByteArray> &images);
    void setEmojiOpen(bool open);

private:
    FeedbackReplyActions _actions;
    BWFocusNode *_focus;
    BWTextField *_field;
    QVBoxLayout *_inside;
    FeedbackWrapRow *_images = nullptr;
    QList<QByteArray> _shownImages;
    QToolButton *_emoji;
    BWButton *_addImage;
    BWButton *_send;
};
