#pragma once
// The body of the serial preview's progress dialogs: a bar of done ÷ total pages above a row with
// the status text and the counter. It counts one event of the bus per step while it lives, so the
// dialogs know nothing of the preview that fires them.

#include "EventBus.h"

#include <QWidget>

class QLabel;

class PrintProgressView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 10;

    // `count` pages done of `total`; counting goes on past the total.
    PrintProgressView(const QString &status, int count, int total, QWidget *parent = nullptr);

    // Each `Event` on the bus adds one page while this view lives.
    template<class Event>
    void countEach()
    {
        _subscription = eventBus().on<Event>(this, [this](const Event &) { step(); });
    }

    int count() const { return _count; }
    int total() const { return _total; }
    // The bar's share, 0 for a total of 0, at most 1.
    double fraction() const;
    QString counterText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void step();
    void showCounter();

    int _count;
    int _total;
    QLabel *_counter;
    EventSubscription _subscription;
};
