/*
 * Draws the sections of the feedback form and passes the user's input to FeedbackSendUtil. Tiles
 * and picture buttons call its handlers, while the two text fields edit its controllers directly,
 * so typed text needs no copying back. The refresh() methods set the translated texts again and
 * read the util's state; they must run once after construction, since labels and hints are empty
 * until then. Picture cells are made anew when the list of pictures changes, whereas the four
 * category tiles are made once and shown or hidden.
 */
#include "FeedbackSendWidgets.h"

#include "AppTranslation.h"
#include "FeedbackSendUtil.h"
#include "design/BWButton.h"
#include "design/BWFocusNode.h"
#include "design/BWPalette.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/RetireWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FeedbackViews;

namespace {

// A text field's editor may be a multi-line or a single-line widget, which share no placeholder
// setter, so both types are tried. An editor of another type is left without a hint.
void setHint(BWTextField *field, const QString &hint)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field->editor()))
        plain->setPlaceholderText(hint);
    else if (auto *line = qobject_cast<QLineEdit *>(field->editor()))
        line->setPlaceholderText(hint);
}

} // namespace

FeedbackTypeTile::FeedbackTypeTile(std::function<void()> onTap, QWidget *parent)
    : FeedbackBox(parent)
    , _onTap(std::move(onTap))
{
    setFixedHeight(72);
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    // This stretch and the one at the end share the spare height equally, which centres picture
    // and title in the 72 pixels.
    column->addStretch(1);
    _picture = new QLabel(this);
    _picture->setFixedSize(22, 22);
    column->addWidget(_picture, 0, Qt::AlignHCenter);
    _title = new QLabel(this);
    _title->setTextFormat(Qt::PlainText);
    _title->setAlignment(Qt::AlignCenter);
    column->addWidget(_title);
    column->addStretch(1);
}

void FeedbackTypeTile::setContent(const QString &pictureBase, const QString &title, bool selected)
{
    _selected = selected;
    // The base name gets a suffix for the state: a base of "x" loads "x_s.png" when selected and
    // "x_n.png" otherwise, so both files must exist for each category.
    _picture->setPixmap(picture(pictureBase + (selected ? QStringLiteral("_s.png") : QStringLiteral("_n.png")), 22));
    _title->setText(title);
    BWTextStyle{13, QFont::Normal, selected ? BWPalette::color(BWPalette::primary) : darkGrey}.applyTo(_title);
    if (selected)
        setLook(lightBlue, BWPalette::color(BWPalette::primary), 4);
    else
        setLook(lightGrey, greyBorder, 4);
}

// Acts on release, and only if the pointer is still inside the tile, so dragging off before
// letting go cancels the tap.
void FeedbackTypeTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

FeedbackSendTypeWidget::FeedbackSendTypeWidget(FeedbackSendUtil *util, QWidget *parent)
    : QWidget(parent)
    , _util(util)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    _label = sectionLabel(this);
    column->addWidget(_label);
    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    // Four tiles are the most this row can show; a fifth category would need a higher count here.
    // Each callback keeps its own copy of i, the index given to onType().
    for (int i = 0; i < 4; ++i) {
        auto *tile = new FeedbackTypeTile([this, i] { _util->onType(i); }, this);
        row->addWidget(tile, 1);
        _tiles << tile;
    }
    column->addLayout(row);
}

void FeedbackSendTypeWidget::refresh()
{
    _label->setText(labelText("mine_feedback_type"));
    const QList<MenuBean> &types = _util->types();
    for (int i = 0; i < _tiles.size(); ++i) {
        // With three categories, tiles 0 to 2 are shown and tile 3 is hidden. Before the util has
        // loaded its types, all four are hidden. The bounds test below also guards types[i].
        _tiles[i]->setVisible(i < types.size());
        if (i < types.size())
            _tiles[i]->setContent(types[i].icon, translate(types[i].caption), i == _util->selectedIndex());
    }
}

FeedbackSendContentWidget::FeedbackSendContentWidget(FeedbackSendUtil *util, QWidget *parent)
    : FeedbackBox(parent)
    , _util(util)
    , _focus(new BWFocusNode(this))
{
    setLook(Qt::white, greyBorder, 4);
    setMinimumHeight(120);
    setCursor(Qt::IBeamCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 6);
    column->setSpacing(4);
    BWTextFieldOptions options;
    options.maxLines = 4;
    options.maxLength = limit;
    options.style = BWTextStyle{14, QFont::Normal, darkGrey};
    // Typing refreshes just this box, to update the counter, without going through the util's
    // updateUI() and redrawing the whole form.
    options.onChanged = [this](const QString &) { refresh(); };
    // The field works on the util's own controller: onSend() reads the text from it, and
    // clearData() empties the field through it.
    _field = new BWTextField(util->content(), _focus, options, this);
    column->addWidget(_field, 1);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // _emoji is still unset while this callback is being built. It captures this and reads both
    // members at the press, when they are valid; capturing the pointer's value would not work.
    _emoji = FeedbackViews::emojiButton([this] { _util->onEmoji(_emoji, _field); }, this);
    row->addWidget(_emoji);
    row->addStretch(1);
    _counter = new QLabel(this);
    _counter->setTextFormat(Qt::PlainText);
    BWTextStyle{12, QFont::Normal, greyText}.applyTo(_counter);
    row->addWidget(_counter);
    column->addLayout(row);
}

void FeedbackSendContentWidget::refresh()
{
    setHint(_field, translate("hint_feedback"));
    // Field and counter use the same limit, so twelve characters show as "12/400".
    _counter->setText(QStringLiteral("%1/%2").arg(_util->content()->text().size()).arg(limit));
}

// Presses on the padding around the field land here; passing the focus on makes the whole box
// behave like the text field.
void FeedbackSendContentWidget::mousePressEvent(QMouseEvent *event)
{
    _focus->requestFocus();
    FeedbackBox::mousePressEvent(event);
}

FeedbackSendImageCell::FeedbackSendImageCell(const QByteArray &bytes, std::function<void()> onSee,
                                             std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(side, side);
    // Decoded and scaled once, as paintEvent() runs again at each hover change.
    _cover = coverPicture(bytes, side);

    // The overlay fills the cell, with stretches on both sides to centre the buttons. Being a
    // child, it does not end the hover: Qt sends the cell no leave event when the pointer moves
    // onto a child.
    _actions = new QWidget(this);
    _actions->setGeometry(rect());
    auto *row = new QHBoxLayout(_actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    _see = pictureButton(QStringLiteral("feedback_img_see_white.png"), 30, 16, std::move(onSee), _actions);
    row->addWidget(_see);
    auto *line = new QWidget(_actions);
    line->setFixedSize(1, 16);
    // A plain QWidget paints no background of its own; this makes it fill itself with the
    // palette's Window colour set below.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Qt::white);
    line->setPalette(palette);
    row->addWidget(line);
    _delete = pictureButton(QStringLiteral("feedback_img_delete_white.png"), 30, 16, std::move(onDelete), _actions);
    row->addWidget(_delete);
    row->addStretch(1);
    _actions->hide();
}

// Showing the buttons is not enough: the dark cover is painted by the cell itself, so it needs a
// repaint as well.
void FeedbackSendImageCell::setHovered(bool hovered)
{
    _hovered = hovered;
    _actions->setVisible(hovered);
    update();
}

void FeedbackSendImageCell::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setHovered(true);
}

void FeedbackSendImageCell::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void FeedbackSendImageCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // The half-pixel inset puts the one-pixel outline on whole pixels: in a 72-pixel cell the box
    // runs from 0.5 to 71.5, and the line covers 0 to 1 at the left edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    clip.addRoundedRect(box, 4, 4);
    painter.setClipPath(clip);
    // The grey ground stays visible when the bytes could not be decoded and _cover is null.
    painter.fillRect(rect(), lightGrey);
    if (!_cover.isNull())
        painter.drawPixmap(0, 0, _cover);
    if (_hovered)
        painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.6));
    // The clip follows the middle of the outline, so leaving it on would cut away the line's outer
    // half.
    painter.setClipping(false);
    painter.setPen(QPen(greyBorder, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 4, 4);
}

FeedbackSendImagesWidget::FeedbackSendImagesWidget(FeedbackSendUtil *util, QWidget *parent)
    : QWidget(parent)
    , _util(util)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    _label = new QLabel(this);
    _label->setTextFormat(Qt::RichText);
    column->addWidget(_label);
    _row = new QHBoxLayout;
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(8);
    _add = pictureButton(
        QStringLiteral("feedback_add.png"), FeedbackSendImageCell::side, FeedbackSendImageCell::side,
        [this] { _util->onAddImage(); }, this);
    _row->addWidget(_add);
    _row->addStretch(1);
    column->addLayout(_row);
}

void FeedbackSendImagesWidget::refresh()
{
    const QString tip = QStringLiteral("（") + translate("hint_feedback_img_tip0") + QLatin1Char(' ')
                        + QString::number(FeedbackSendUtil::maxImages) + QLatin1Char(' ')
                        + translate("hint_feedback_img_tip1") + QStringLiteral("）");
    // The label is rich text, so translations are escaped before they go into the markup. The
    // three values are passed in one arg() call, which replaces in a single pass: a "%2" inside a
    // translation is not taken for a placeholder.
    _label->setText(QStringLiteral("<span style=\"font-size:14px; font-weight:500; color:#111111\">%1</span>"
                                   "<span style=\"font-size:12px; color:%2\">%3</span>"
                                   "<span style=\"font-size:14px; color:#111111\">：</span>")
                        .arg(translate("mine_problem_screenshot").toHtmlEscaped(), greyText.name(), tip.toHtmlEscaped()));

    const QList<QByteArray> &images = _util->images();
    // refresh() also runs for changes unrelated to pictures, such as a language switch; comparing
    // with the last shown list keeps the cells, and their hover state, in those cases.
    if (images != _shown) {
        // A cell's delete button leads here through onDeleteImage() and updateUI(), so one of
        // these cells may be in the middle of its own callback. A plain delete would destroy the
        // button while it is running.
        for (FeedbackSendImageCell *cell : std::as_const(_cells))
            retireWidget(cell);
        _cells.clear();
        for (int i = 0; i < images.size(); ++i) {
            // The callbacks hold a fixed index, which is why all cells are remade: after deleting
            // picture 0 of three, the former picture 1 must report 0.
            auto *cell = new FeedbackSendImageCell(
                images[i], [this, i] { _util->onSeeImage(i); }, [this, i] { _util->onDeleteImage(i); }, this);
            // Inserting at i keeps the pictures in order and ahead of the add tile.
            _row->insertWidget(i, cell);
            _cells << cell;
        }
        _shown = images;
    }
    _add->setVisible(images.size() < FeedbackSendUtil::maxImages);
}

FeedbackSendPhoneWidget::FeedbackSendPhoneWidget(FeedbackSendUtil *util, QWidget *parent)
    : QWidget(parent)
    , _focus(new BWFocusNode(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    _label = sectionLabel(this);
    column->addWidget(_label);
    auto *box = new FeedbackBox(this);
    box->setLook(Qt::white, greyBorder, 4);
    box->setFixedHeight(32);
    auto *inside = new QHBoxLayout(box);
    inside->setContentsMargins(12, 0, 12, 0);
    BWTextFieldOptions options;
    options.style = BWTextStyle{14, QFont::Normal, darkGrey};
    // Bound to the util's contact controller, so fillContact() changes the shown text without any
    // help from refresh().
    _field = new BWTextField(util->contact(), _focus, options, box);
    inside->addWidget(_field);
    column->addWidget(box);
}

void FeedbackSendPhoneWidget::refresh()
{
    _label->setText(labelText("mine_contact_information"));
    setHint(_field, translate("hint_contact"));
}
