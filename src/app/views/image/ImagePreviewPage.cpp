/*
 * Lays the pictures side by side in a gallery and scrolls them by one number, m_offset, from which
 * layoutPages() places each page. Arrows and drags both set the index first and then let the
 * animation bring m_offset to that page, so during a turn the index already names the target. The
 * index lives in the shared bean, where its other holders see each change.
 */
#include "ImagePreviewPage.h"

#include "AppTranslation.h"
#include "PreviewPicture.h"
#include "design/BWClick.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

BWClick *arrow(const QString &image, std::function<void()> onTap, QWidget *parent)
{
    auto *picture = new QLabel;
    picture->setPixmap(QPixmap(image).scaled(ImagePreviewPage::arrowSize, ImagePreviewPage::arrowSize,
                                             Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setFixedSize(ImagePreviewPage::arrowSize, ImagePreviewPage::arrowSize);
    BWClickOptions options;
    options.borderRadius = ImagePreviewPage::arrowSize / 2.0;
    auto *click = new BWClick(picture, std::move(onTap), options, parent);
    click->setFixedSize(ImagePreviewPage::arrowSize, ImagePreviewPage::arrowSize);
    click->setCursor(Qt::PointingHandCursor);
    return click;
}

} // namespace

ImagePreviewPage::ImagePreviewPage(std::shared_ptr<ImagePreviewBean> bean, QWidget *parent)
    : QWidget(parent)
    , m_bean(std::move(bean))
{
    setFixedSize(pageSize);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new BWDialogTitleBar(translate("mine_image_preview")));
    m_gallery = new QWidget;
    // The filter is on the gallery and on each picture, since the pictures cover the gallery and
    // get the mouse events first.
    m_gallery->installEventFilter(this);
    layout->addWidget(m_gallery, 1);
    for (int i = 0; i < m_bean->images.size(); ++i) {
        auto *picture = new PreviewPicture(m_bean->images[i], i, m_gallery);
        picture->installEventFilter(this);
        m_pictures.append(picture);
    }
    m_previous = arrow(
        QStringLiteral(":/assets/images/img_pre.png"), [this] { turnTo(index() - 1); }, this);
    m_next = arrow(
        QStringLiteral(":/assets/images/img_next.png"), [this] { turnTo(index() + 1); }, this);

    // The given index may be out of range: with three pictures 7 becomes 2 and -1 becomes 0; with
    // none it is 0.
    m_bean->index = m_pictures.isEmpty() ? 0 : std::clamp(m_bean->index, 0, int(m_pictures.size()) - 1);
    m_animation.setDuration(turnMs);
    m_animation.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_offset = value.toDouble();
        layoutPages();
    });
    updateArrows();
}

// An index outside the pages is ignored, so the arrows can ask for index() - 1 or + 1 unchecked.
void ImagePreviewPage::turnTo(int index)
{
    if (index < 0 || index >= m_pictures.size())
        return;
    setIndex(index);
    animateTo(index * double(m_gallery->width()));
}

void ImagePreviewPage::setIndex(int index)
{
    m_bean->index = index;
    updateArrows();
}

// Starts from the present offset, so a turn that interrupts another goes on from where the gallery
// stands, without a jump.
void ImagePreviewPage::animateTo(double offset)
{
    m_animation.stop();
    m_animation.setStartValue(m_offset);
    m_animation.setEndValue(offset);
    m_animation.start();
}

void ImagePreviewPage::updateArrows()
{
    const bool several = m_pictures.size() > 1;
    m_previous->setVisible(several && index() > 0);
    m_next->setVisible(several && index() < m_pictures.size() - 1);
}

void ImagePreviewPage::layoutPages()
{
    const QRect area = m_gallery->rect();
    // With pages 700 wide and an offset of 350, page 0 is at -350 and page 1 at 350, each half in
    // view.
    for (PreviewPicture *picture : std::as_const(m_pictures))
        picture->setGeometry(QRect(int(picture->index() * area.width() - m_offset), 0, area.width(), area.height()));
}

void ImagePreviewPage::resizeEvent(QResizeEvent *)
{
    // A running animation owns m_offset; otherwise the offset is worked out again, as it is in
    // pixels and depends on the page width.
    if (m_animation.state() != QAbstractAnimation::Running)
        m_offset = index() * double(m_gallery->width());
    layoutPages();
    const QRect gallery = m_gallery->geometry();
    const int y = gallery.center().y() - arrowSize / 2;
    m_previous->move(arrowMargin, y);
    m_next->move(width() - arrowMargin - arrowSize, y);
    // The arrows are siblings of the gallery, so they are kept above it to stay visible and
    // clickable.
    m_previous->raise();
    m_next->raise();
}

bool ImagePreviewPage::eventFilter(QObject *watched, QEvent *event)
{
    const double pageWidth = m_gallery->width();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_animation.stop();
            // Global coordinates are needed because the pictures move with the drag, which would
            // shift positions measured inside them. m_dragStart being set is what marks a drag.
            m_dragStart = mouse->globalPosition();
            m_offsetAtDrag = m_offset;
        }
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_dragStart)
            return false;
        const double dx = static_cast<QMouseEvent *>(event)->globalPosition().x() - m_dragStart->x();
        double offset = m_offsetAtDrag - dx;
        // Past either end the gallery follows at half the pace and springs back on release.
        const double last = std::max(0.0, (m_pictures.size() - 1) * pageWidth);
        if (offset < 0)
            offset /= 2;
        else if (offset > last)
            offset = last + (offset - last) / 2;
        m_offset = offset;
        layoutPages();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragStart)
            return false;
        m_dragStart.reset();
        // More than a quarter of a page turns it, 175 px at 700; less goes back. One drag turns
        // one page at most, however far it went.
        const double moved = m_offset - m_offsetAtDrag;
        int target = index();
        if (moved > pageWidth / 4)
            target = std::min(index() + 1, int(m_pictures.size()) - 1);
        else if (moved < -pageWidth / 4)
            target = std::max(index() - 1, 0);
        // With no pictures the upper limit above is -1, and this brings the index back to 0.
        setIndex(std::max(target, 0));
        animateTo(index() * pageWidth);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}
