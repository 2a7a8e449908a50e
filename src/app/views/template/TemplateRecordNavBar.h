#pragma once
// The title bar of a home tab page without a search (print records, help): the page's title, a
// refresh button whose picture turns once per accepted click, and the customer-service button.

#include "NavBarButtons.h"

#include <QWidget>

#include <functional>

class BWClick;
class QLabel;
class RotationAnimationTap;

class TemplateRecordNavBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 64;
    static constexpr int tooltipWaitMs = navbar::tooltipWaitMs;

    // `title` is shown as given (already translated).
    TemplateRecordNavBar(const QString &title, std::function<void()> refresh, QWidget *parent = nullptr);

    // The same page in another language.
    void setTitle(const QString &title);

    RotationAnimationTap *refreshButton() const { return _refresh; }
    BWClick *serviceButton() const { return _service; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *_title;
    RotationAnimationTap *_refresh;
    BWClick *_service;
};
