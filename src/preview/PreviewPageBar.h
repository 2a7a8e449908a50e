#pragma once
// The bar under a preview's picture: zoom out, zoom in and fit on the left, and, from two pages on,
// the page controls: first and previous, the page number of the total, next and last. The icons
// of a move that is not possible only look disabled; the preview refuses the move itself.

#include "design/BWDebounceClickDelegate.h"

#include <QWidget>

#include <functional>

class BWClick;
class QLabel;

struct PreviewPageCallbacks
{
    std::function<void()> onImageSmall;
    std::function<void()> onImageBig;
    std::function<void()> onImageFit;
    // Each may be empty.
    std::function<void()> onFirst;
    std::function<void()> onPre;
    std::function<void()> onNext;
    std::function<void()> onLast;
};

class PreviewPageBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 36;
    static constexpr int iconSide = 16;
    static constexpr int tapSide = 24;
    static constexpr int iconGap = 8;

    explicit PreviewPageBar(PreviewPageCallbacks callbacks, QWidget *parent = nullptr, BWMillisClock clock = {});

    // `index` is the page shown, from 0; the page controls show only when `total` is 2 or more.
    void setValues(int index, int total);

    BWClick *zoomOutIcon() const { return _small; }
    BWClick *zoomInIcon() const { return _big; }
    BWClick *fitIcon() const { return _fit; }
    QWidget *pageControls() const { return _pages; }
    BWClick *firstIcon() const { return _first; }
    BWClick *previousIcon() const { return _previous; }
    BWClick *nextIcon() const { return _next; }
    BWClick *lastIcon() const { return _last; }
    QLabel *pageNumber() const { return _number; }
    QLabel *pageTotal() const { return _total; }
    // The picture an icon of the bar shows now, by its asset name ("preview_next_d.png").
    QString iconName(const BWClick *icon) const;

private:
    BWClick *icon(const QString &name, std::function<void()> onTap, QWidget *parent);
    void setIcon(BWClick *icon, const QString &name);

    BWMillisClock _clock;
    BWClick *_small;
    BWClick *_big;
    BWClick *_fit;
    QWidget *_pages;
    BWClick *_first;
    BWClick *_previous;
    BWClick *_next;
    BWClick *_last;
    QLabel *_number;
    QLabel *_total;
};
