/*
 * Lays out the reply box and turns its clicks into calls of the owner's actions. It makes no
 * decisions itself: adding or deleting a picture only reports the wish, and the box changes when
 * the owner calls setImages() or setEmojiOpen() with the new state. The typed text lives in the
 * controller passed in, so it doesn't depend on this widget's lifetime. All five actions are
 * called without a check for an empty function, so the owner must fill in each of them.
 */
#include "FeedbackRecordReplyWidget.h"

#include "AppTranslation.h"
#include "FeedbackViews.h"
#include "FeedbackWrapRow.h"
#include "design/BWButton.h"
#include "design/BWFocusNode.h"
#include "design/BWPalette.h"
#include "design/BWTextField.h"
#include "design/RetireWidget.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FeedbackViews;

namespace {

constexpr int thumbSide = 72;

// A reply picture: the bytes drawn to cover the square, a red delete mark at its top right.
class ReplyThumb : public QWidget
{
public:
    ReplyThumb(const QByteArray &bytes, std::function<void()> onSee, std::function<void()> onDelete, QWidget *parent)
        : QWidget(parent)
        , _onSee(std::move(onSee))
    {
        setCursor(Qt::PointingHandCursor);
        // The picture is scaled once here, so that repainting only copies it. If it comes out
        // null, paintEvent() leaves the grey square.
        _cover = coverPicture(bytes, thumbSide);
        _delete = pictureButton(QStringLiteral("feedback_img_delete_red.png"), 16, 16, std::move(onDelete), this);
        // 72 - 16 = 56, so the 16-pixel mark ends flush with the right edge.
        _delete->move(thumbSide - 16, 0);
    }

    BWButton *deleteButton() const { return _delete; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), lightGrey);
        if (!_cover.isNull())
            painter.drawPixmap(0, 0, _cover);
        // The border is drawn after the picture, which fills the square and would hide it.
        painter.setPen(greyBorder);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && _onSee)
            _onSee();
    }

private:
    std::function<void()> _onSee;
    QPixmap _cover;
    BWButton *_delete;
};

} // namespace

FeedbackRecordReplyWidget::FeedbackRecordReplyWidget(BWTextEditingController *text, const QList<QByteArray> &images,
                                                     bool emojiOpen, FeedbackReplyActions actions, QWidget *parent)
    : QWidget(parent)
    , _actions(std::move(actions))
    , _focus(new BWFocusNode(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(12);

    auto *box = new FeedbackBox(this);
    box->setLook(Qt::white, BWPalette::color(BWPalette::primary), 4);
    _inside = new QVBoxLayout(box);
    _inside->setContentsMargins(12, 10, 12, 10);
    _inside->setSpacing(20);
    BWTextFieldOptions options;
    options.maxLines = 3;
    options.maxLength = limit;
    options.hint = translate("hint_feedback");
    options.style = BWTextStyle{14, QFont::Normal, darkGrey};
    _field = new BWTextField(text, _focus, options, box);
    _inside->addWidget(_field);
    // The row of thumbnails is placed in _inside and takes the field's parent, so both must have
    // been made before this call.
    setImages(images);
    column->addWidget(box);

    auto *row = new QHBoxLayout;
    row->setSpacing(5);
    // The click handler reads _emoji and _field through this when it runs, so it may name the
    // button that this statement is still creating.
    _emoji = FeedbackViews::emojiButton([this] { _actions.onEmoji(_emoji, _field); }, this);
    setEmojiOpen(emojiOpen);
    row->addWidget(_emoji);
    _addImage = pictureButton(
        QStringLiteral("feedback_img_add.png"), 30, 24, [this] { _actions.onAddImage(); }, this);
    row->addWidget(_addImage);
    row->addStretch(1);
    BWButtonOptions send;
    send.text = translate("generic_replay");
    send.color = BWPalette::color(BWPalette::primary);
    send.textStyle = BWTextStyle{12, QFont::Normal, Qt::white};
    send.radius = 4;
    send.height = 32;
    send.padding = QMargins(20, 0, 20, 0);
    send.cursor = Qt::PointingHandCursor;
    send.onPressed = [this] { _actions.onSend(); };
    _send = new BWButton(send, this);
    row->addWidget(_send);
    column->addLayout(row);
}

void FeedbackRecordReplyWidget::setImages(const QList<QByteArray> &images)
{
    // Refreshing with unchanged pictures keeps the thumbnails as they are. A first call with an
    // empty list also ends here, since _shownImages starts empty, and _images stays null.
    if (images == _shownImages)
        return;
    _shownImages = images;
    // The row is replaced as a whole because its thumbnails hold fixed positions. After the first
    // of three pictures is deleted, the former 1 and 2 have to report 0 and 1.
    if (_images) {
        retireWidget(_images);
        _images = nullptr;
    }
    if (images.isEmpty())
        return;
    _images = new FeedbackWrapRow(QSize(thumbSide, thumbSide), 6, _field->parentWidget());
    for (int i = 0; i < images.size(); ++i)
        _images->addTile(new ReplyThumb(
            images[i], [this, i] { _actions.onSeeImage(i); }, [this, i] { _actions.onDeleteImage(i); }, _images));
    // The row goes in after the field, so the pictures appear below the text.
    _inside->addWidget(_images);
}

void FeedbackRecordReplyWidget::setEmojiOpen(bool open)
{
    setEmojiPicture(_emoji, open);
}
