/*
 * Shows the source path and the zoom mode of the selected image and passes replacing and cropping
 * to the host's node delegate. buildChildren creates the two buttons, the path line and the two
 * zoom segments; refreshChildren, which needs them, copies the image's state into them. The zoom
 * choice is written from here through applyChoice, while replace and crop hand the element over to
 * the host. RightAlignedText paints the path line itself.
 */
#include "ImageView.h"

#include "components/LabelButton.h"
#include "config/CorvanaTheme.h"
#include "delegate/CorvanaNodeDelegate.h"
#include "utils/CvUtils.h"

#include "LabelLocalizationsDelegate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int cropIconSide = 12;

// Builds the row without a parent: it and its widgets get one when the caller adds it to the
// panel's layout. The caption takes the spare width and so holds the button at the right end.
QHBoxLayout *captionRow(const QString &caption, QWidget *button)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(plainLabel(caption, EditPanelFrame::labelStyle()), 1);
    row->addWidget(button);
    return row;
}

} // namespace

RightAlignedText::RightAlignedText(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(boxHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RightAlignedText::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    update();
}

void RightAlignedText::paintEvent(QPaintEvent *)
{
    const CorvanaTheme &theme = CorvanaTheme::constant();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CvInputBorder &border = theme.inputBorder;
    QPainterPath frame;
    // Half a pixel in, so that a frame line one pixel wide falls on whole pixels instead of being
    // cut at the widget's edge.
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), border.radius, border.radius);
    painter.fillPath(frame, theme.backgroundColor);
    painter.strokePath(frame, QPen(border.color, border.width));

    // In a widget 200 pixels wide this runs from 8 to 191, since right() is the last pixel inside.
    // The text therefore ends at 192: one 300 wide starts at -108 and the clip below hides its
    // first 116 pixels, while one 50 wide starts at 142 and shows whole.
    const QRect inside = rect().adjusted(inset, 0, -inset, 0);
    const BWTextStyle style = EditPanelFrame::contentStyle();
    painter.setClipRect(inside);
    painter.setFont(style.font(font()));
    painter.setPen(style.color);
    // Laid out without a width limit, its right end on the right edge: the beginning is what is cut.
    const int width = painter.fontMetrics().horizontalAdvance(_text);
    const QRect line(inside.right() + 1 - width, inside.top(), width, inside.height());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _text);
}

ImageView::ImageView(QWidget *parent)
    : EditBaseView(parent)
{
    setObjectName(QStringLiteral("ImageView"));
}

std::optional<QString> ImageView::title() const
{
    return nodeTitle([](const CvImageNode &) { return vlTr(QStringLiteral("new_image")); });
}

void ImageView::buildChildren(QVBoxLayout &rows)
{
    const CorvanaTheme &theme = this->theme();
    LabelButtonOptions replace;
    replace.text = vlTr(QStringLiteral("image_replace"));
    replace.textStyle = theme.textStyle(theme.primaryColor, 14);
    replace.hoverColor = Qt::transparent;
    replace.highlightColor = Qt::transparent;
    // The local options object hides the method of the same name, so the call has to go through
    // this; crop below does the same.
    replace.onPressed = [this] { this->replace(); };
    _replace = new LabelButton(replace);
    _replace->setObjectName(QStringLiteral("replace"));
    rows.addLayout(captionRow(vlTr(QStringLiteral("image_source")), _replace));
    rows.addSpacing(4);
    _source = new RightAlignedText;
    _source->setObjectName(QStringLiteral("source"));
    rows.addWidget(_source);
    rows.addSpacing(18);

    LabelButtonOptions crop;
    crop.text = vlTr(QStringLiteral("image_crop"));
    crop.icon = CvUtils::imgPath(QStringLiteral("ic_edit_tailor.png"));
    crop.hoverIcon = CvUtils::imgPath(QStringLiteral("ic_edit_tailor_hover.png"));
    crop.iconSize = QSize(cropIconSide, cropIconSide);
    crop.space = 4;
    crop.textStyle = theme.textStyle(theme.hintColor, 12);
    crop.hoverTextStyle = theme.textStyle(theme.primaryColor, 12);
    crop.hoverColor = Qt::transparent;
    crop.highlightColor = Qt::transparent;
    crop.onPressed = [this] { this->crop(); };
    _crop = new LabelButton(crop);
    _crop->setObjectName(QStringLiteral("crop"));
    rows.addLayout(captionRow(vlTr(QStringLiteral("image_zoom")), _crop));
    rows.addSpacing(4);

    _scale = zoomSegment(QStringLiteral("image_zoom_scale"), true);
    _scale->setObjectName(QStringLiteral("zoomScale"));
    _free = zoomSegment(QStringLiteral("image_zoom_free"), false);
    _free->setObjectName(QStringLiteral("zoomFree"));
    rows.addLayout(EditPanelFrame::pairRow(_scale, _free, 0));
}

LabelButton *ImageView::zoomSegment(const QString &key, bool ratioBox)
{
    const CorvanaTheme &theme = this->theme();
    LabelButtonOptions segment;
    segment.text = vlTr(key);
    segment.height = 32;
    segment.radius = 4;
    segment.fillColor = theme.backgroundColor;
    segment.selectedFillColor = theme.selectedColor;
    segment.textStyle = contentStyle();
    segment.selectedTextStyle = theme.textStyle(theme.primaryColor, 12);
    // The flag is copied into the callback, so a press passes on the mode its own segment stands
    // for.
    segment.onPressed = [this, ratioBox] { setRatioBox(ratioBox); };
    return new LabelButton(segment);
}

void ImageView::refreshChildren()
{
    const std::shared_ptr<CvImageNode> image = infoNode();
    // Without an image the rows keep what they last showed.
    if (!image)
        return;
    _source->setText(image->binaryPath().value_or(QString()));
    for (LabelButton *segment : {_scale, _free}) {
        LabelButtonOptions options = segment->options();
        // One comparison serves both segments: with ratioBox true, _scale gives true == true and
        // is selected while _free gives false == true; with ratioBox false, the results are
        // reversed.
        options.selected = (segment == _scale) == image->ratioBox();
        segment->setOptions(options);
    }
}

void ImageView::replace()
{
    // The host picks the file, writes it into the element and takes the undo entry; its answer
    // comes later, through the controller's notification.
    if (const std::shared_ptr<CvImageNode> image = infoNode())
        if (CorvanaNodeDelegate *host = controller().nodeDelegate())
            host->imageReplaceDataSource(controller(), image);
}

// The same route as replace: without a shown image or a host the press has no effect.
void ImageView::crop()
{
    if (const std::shared_ptr<CvImageNode> image = infoNode())
        if (CorvanaNodeDelegate *host = controller().nodeDelegate())
            host->imageCrop(controller(), image);
}

void ImageView::setRatioBox(bool ratioBox)
{
    const std::shared_ptr<CvImageNode> image = infoNode();
    // The segment already chosen does nothing.
    if (!image || image->ratioBox() == ratioBox)
        return;
    applyChoice([ratioBox](CvImageNode &node) { node.setRatioBox(ratioBox); });
}
