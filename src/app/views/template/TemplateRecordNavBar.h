#pragma once
// The title bar of a home tab page without a search (print records, help): the page's title, a
// refresh button whose picture turns once per accepted click, and the customer-service button.

#include <QWidget>

#include <functional>

class BWClick;
class NavBarButtons;
class RotationAnimationTap;

class TemplateRecordNavBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 64;

    // `title` is shown as given (already translated).
    TemplateRecordNavBar(const QString &title, std::function<void()> refresh, QWidget *parent = nullptr);

    RotationAnimationTap *refreshButton() const;
    BWClick *serviceButton() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NavBarButtons *_buttons;
};
