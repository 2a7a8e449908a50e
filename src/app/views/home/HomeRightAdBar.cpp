/*
 * Shows a column of clickable banners, each as high as its picture's proportions ask at the width
 * it gets. A view starts with the placeholder and swaps it for the fetched picture; sizing and
 * painting both go through shown(), so they agree on which one is current. A click goes to
 * HomeRightBarUtil with the banner's data.
 */
#include "HomeRightAdBar.h"

#include "HomeRightBarUtil.h"
#include "design/ImageFetcher.h"
#include "theme/AppTheme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int bannerRadius = 8;
constexpr int bannerWidth = 216;
} // namespace

HomeBannerView::HomeBannerView(const BannerBean &banner, QWidget *parent)
    : QWidget(parent)
    , m_banner(banner)
    , m_placeholder(assetPixmap(imageAdPlaceholder()))
{
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    ImageFetcher::fetch(QUrl(banner.assets), this, [this](std::optional<QByteArray> bytes) {
        QPixmap picture;
        // Without bytes, or with bytes that don't decode, the placeholder stays. A new picture can
        // have other proportions, so the layout has to ask for the height again before a repaint
        // is enough.
        if (bytes && picture.loadFromData(*bytes)) {
            m_picture = picture;
            updateGeometry();
            update();
        }
    });
}

const QPixmap &HomeBannerView::shown() const
{
    return m_picture.isNull() ? m_placeholder : m_picture;
}

int HomeBannerView::heightForWidth(int width) const
{
    const QPixmap &picture = shown();
    if (picture.isNull() || picture.width() == 0)
        return width / 2;
    // A picture of 400 by 200 in a width of 216 gets a height of 108.
    return qRound(double(width) * picture.height() / picture.width());
}

QSize HomeBannerView::sizeHint() const
{
    return QSize(bannerWidth, heightForWidth(bannerWidth));
}

void HomeBannerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(rect()), bannerRadius, bannerRadius);
    painter.setClipPath(corners);
    const QPixmap &picture = shown();
    if (!picture.isNull())
        painter.drawPixmap(rect(), picture);
}

void HomeBannerView::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the banner cancels the press.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        HomeRightBarUtil::onBanner(m_banner);
}

HomeRightAdBar::HomeRightAdBar(const QList<BannerBean> &banners, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 0);
    column->setSpacing(12);
    for (const BannerBean &banner : banners)
        column->addWidget(new HomeBannerView(banner));
    // Takes the spare height, so the banners stay together at the top.
    column->addStretch(1);
}

QList<HomeBannerView *> HomeRightAdBar::views() const
{
    return findChildren<HomeBannerView *>();
}
