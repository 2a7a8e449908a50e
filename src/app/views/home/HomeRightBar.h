#pragma once
// The right column of the home tab: today and a greeting, the user card and the service's banners.
// It loads the user and the banners when it first shows and rebuilds when either arrives.

#include "HomeRightBarUtil.h"

#include <QPointer>
#include <QWidget>

class HomeRightAdBar;
class HomeRightDayBar;
class HomeRightUserBar;
class QScrollArea;
class QVBoxLayout;

class HomeRightBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columnWidth = 240;

    explicit HomeRightBar(QWidget *parent = nullptr);

    HomeRightBarUtil *util() const { return m_util; }
    HomeRightDayBar *dayBar() const;
    HomeRightUserBar *userBar() const;
    HomeRightAdBar *adBar() const;

    // Loads the user and the banners; once.
    void start();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    HomeRightBarUtil *m_util;
    QVBoxLayout *m_column;
    QScrollArea *m_scroll;
    QPointer<HomeRightDayBar> m_day;
    QPointer<HomeRightUserBar> m_user;
    QPointer<HomeRightAdBar> m_ads;
    bool m_started = false;
};
