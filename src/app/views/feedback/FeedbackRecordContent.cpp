/*
 * Builds the grey conversation panel of one message and the rows of picture tiles that open the
 * preview. The panel is filled once, in its constructor: one box per shown reply, and a reply with
 * pictures gets its own FeedbackRecordNetImages, whose tiles call back with their position in the
 * address list. Nothing is updated in place afterwards. A click on the link under the replies only
 * runs the callback given by the owner, and the expanded state is read from the message, so
 * showing more or fewer replies takes a new panel.
 */
#include "FeedbackRecordContent.h"

#include "AppTranslation.h"
#include "Dialogs.h"
#include "FeedbackViews.h"
#include "TimeUtil.h"
#include "UserUtil.h"
#include "design/BWLinkText.h"
#include "design/BWNetworkImage.h"
#include "design/BWPalette.h"
#include "theme/AppTheme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace FeedbackViews;

namespace {

const QColor assistantOrange = QColor::fromRgba(0xFFFF8A00);
constexpr int messageAvatarSide = 24;

// A picture that a click opens in the preview.
class NetImageTile : public QWidget
{
public:
    NetImageTile(const QString &address, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        auto *layout = new QVBoxLayout(this);
        // The one-pixel margin keeps the image off the edge, where paintEvent() draws the border;
        // a child widget would otherwise cover it.
        layout->setContentsMargins(1, 1, 1, 1);
        BWNetworkImageOptions options;
        options.url = address;
        options.placeholder = assetPixmap(imagePlaceholder());
        options.errorImage = assetPixmap(imageErrorPlaceholder());
        layout->addWidget(new BWNetworkImage(options, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(greyBorder);
        // A one-pixel outline reaches one pixel past the rectangle's width and height. In a tile
        // 120 wide the shrunken rectangle is 119 wide, so the right line falls on column 119, the
        // last one that is visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

// Returns the sender's round picture without a parent. The caller puts it in a layout that ends up
// inside the reply's box, and the box then owns it.
QWidget *avatar(const ChatBean &reply)
{
    QWidget *picture = nullptr;
    if (reply.isMe(currentUser().id)) {
        BWNetworkImageOptions options;
        options.url = currentUser().profile.avatar;
        options.width = messageAvatarSide;
        options.height = messageAvatarSide;
        options.placeholder = FeedbackViews::picture(QStringLiteral("mine_user.png"), messageAvatarSide);
        // The same drawing stands in while the user's picture loads and when it can't be loaded.
        options.errorImage = options.placeholder;
        picture = new BWNetworkImage(options);
    } else {
        auto *logo = new QLabel;
        logo->setPixmap(FeedbackViews::picture(QStringLiteral("app/app_logo.png"), messageAvatarSide));
        logo->setScaledContents(true);
        picture = logo;
    }
    picture->setFixedSize(messageAvatarSide, messageAvatarSide);
    // The mask cuts the square to a circle for both kinds of widget, whatever they paint
    // themselves.
    picture->setMask(QRegion(0, 0, messageAvatarSide, messageAvatarSide, QRegion::Ellipse));
    return picture;
}

} // namespace

FeedbackRecordNetImages::FeedbackRecordNetImages(const QStringList &addresses, QWidget *parent)
    : FeedbackWrapRow(QSize(side, side), 8, parent)
    , _addresses(addresses)
{
    // Each tile keeps its own copy of i, so a click on the third tile calls open(2).
    for (int i = 0; i < addresses.size(); ++i)
        addTile(new NetImageTile(
            addresses[i], [this, i] { open(i); }, this));
}

void FeedbackRecordNetImages::open(int index)
{
    auto bean = std::make_shared<ImagePreviewBean>();
    bean->index = index;
    // The preview gets the whole list and not just the clicked picture, so index has to count in
    // the same order as _addresses.
    for (const QString &address : std::as_const(_addresses))
        bean->images << QVariant(address);
    showImagePreviewDialog(bean);
}

FeedbackRecordContent::FeedbackRecordContent(const ChatBean &message, std::function<void()> onToggle, QWidget *parent)
    : QWidget(parent)
    , _onToggle(std::move(onToggle))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 6);
    column->setSpacing(10);
    const qsizetype count = message.chats.size();
    // With five replies this gives 3 while collapsed and 5 once expanded; with two it gives 2
    // either way, so the loop never reads past the end.
    _shown = int(message.showAllReplies ? count : std::min<qsizetype>(count, collapsedReplies));
    for (int i = 0; i < _shown; ++i)
        column->addWidget(reply(message.chats[i]));
    // The test uses the total and not _shown, so the link is still there after expanding and can
    // fold the replies again. For five replies the collapsed text has the number 5 between its two
    // translated halves.
    if (count > collapsedReplies) {
        const QString text = message.showAllReplies ? translate("generic_pack_up")
                                                    : translate("hint_feedback_see_all0") + QString::number(count)
                                                          + translate("hint_feedback_see_all1");
        _toggle = new QLabel(text, this);
        _toggle->setTextFormat(Qt::PlainText);
        _toggle->setCursor(Qt::PointingHandCursor);
        BWTextStyle{13, QFont::Normal, BWPalette::color(BWPalette::primary)}.applyTo(_toggle);
        // QLabel has no click signal, so the panel watches the label's events itself.
        _toggle->installEventFilter(this);
        column->addWidget(_toggle, 0, Qt::AlignLeft);
    }
}

QWidget *FeedbackRecordContent::reply(const ChatBean &reply)
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setSpacing(0);
    header->addWidget(avatar(reply));
    header->addSpacing(10);
    const bool mine = reply.isMe(currentUser().id);
    auto *name = new QLabel(mine ? currentUser().profile.nickname
                                 : translate("app_name") + QLatin1Char(' ') + translate("generic_assistant"),
                            box);
    // A nickname may contain markup characters; plain text shows them as typed, where the label's
    // automatic format could take them for rich text.
    name->setTextFormat(Qt::PlainText);
    BWTextStyle{13, mine ? QFont::DemiBold : QFont::Normal, mine ? QColor::fromRgba(0xFF111111) : assistantOrange}.applyTo(
        name);
    header->addWidget(name);
    header->addSpacing(8);
    auto *time = new QLabel(TimeUtil::changeUtcStrToLocalStr(reply.ctime), box);
    time->setTextFormat(Qt::PlainText);
    BWTextStyle{12, QFont::Normal, greyText}.applyTo(time);
    header->addWidget(time);
    header->addStretch(1);
    column->addLayout(header);

    auto *body = new QVBoxLayout;
    // The left margin of 34 is the avatar's 24 plus the 10 after it, which lines the text and
    // pictures up with the sender's name.
    body->setContentsMargins(34, 6, 0, 0);
    body->setSpacing(12);
    if (!reply.content.isEmpty())
        body->addWidget(new BWLinkText(reply.content, BWTextStyle{14, QFont::Normal, darkGrey}, Qt::AlignLeft,
                                       &FeedbackViews::openMessageLink, box));
    if (!reply.images.isEmpty())
        body->addWidget(new FeedbackRecordNetImages(reply.images, box));
    // A reply with neither text nor pictures shows only its header. The unused layout has no owner
    // at that point, so it must be deleted by hand.
    if (body->count() > 0)
        column->addLayout(body);
    else
        delete body;
    return box;
}

void FeedbackRecordContent::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lightGrey);
    painter.drawRoundedRect(rect(), 8, 8);
}

bool FeedbackRecordContent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _toggle && event->type() == QEvent::MouseButtonRelease) {
        if (_onToggle)
            _onToggle();
        // The release counts as handled even without a callback. When there is no link _toggle is
        // null and matches no watched object.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
