#pragma once
// The bar over the feedback page: the two tabs, the refresh button (which reloads the records
// while their tab is shown) and the customer-service button.

#include <QList>
#include <QWidget>

#include <functional>

class BWClick;
class QHBoxLayout;
class QLabel;
class RotationAnimationTap;

class FeedbackTabBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 64;

    // `titleKeys` are looked up whenever the bar is drawn.
    FeedbackTabBar(QList<const char *> titleKeys, std::function<void(int)> onSelect, QWidget *parent = nullptr);

    void setCurrent(int index);
    int current() const { return _current; }
    // Looks the titles and tooltips up again.
    void retranslate();

    QLabel *tab(int index) const { return _tabs.value(index); }
    RotationAnimationTap *refreshButton() const { return _refresh; }
    BWClick *serviceButton() const { return _service; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onRefresh();

    QList<const char *> _titleKeys;
    std::function<void(int)> _onSelect;
    QList<QLabel *> _tabs;
    QHBoxLayout *_row;
    // The two buttons in their tooltips, made again for a new language.
    QWidget *_buttons = nullptr;
    RotationAnimationTap *_refresh = nullptr;
    BWClick *_service = nullptr;
    int _current = 0;
};
