#pragma once
// The banners of the home tab's right column, one under the other, each its picture fitted to the
// column's width with rounded corners (the banner placeholder while it loads or when it fails);
// a tap opens the banner's link.

#include "SiteBeans.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class HomeBannerView : public QWidget
{
    Q_OBJECT

public:
    explicit HomeBannerView(const BannerBean &banner, QWidget *parent = nullptr);

    const BannerBean &banner() const { return m_banner; }
    // Whether the banner's own picture shows (not the placeholder).
    bool showsPicture() const { return !m_picture.isNull(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const QPixmap &shown() const;

    BannerBean m_banner;
    QPixmap m_picture;
    QPixmap m_placeholder;
};

class HomeRightAdBar : public QWidget
{
    Q_OBJECT

public:
    explicit HomeRightAdBar(const QList<BannerBean> &banners, QWidget *parent = nullptr);

    QList<HomeBannerView *> views() const;
};
