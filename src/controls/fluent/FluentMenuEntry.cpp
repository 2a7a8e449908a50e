/*
 * Supplies the views of simple menu parts: a text builder, and a separator that draws a thin line
 * between two paddings.
 */
#include "FluentMenuEntry.h"

#include "FluentOneLineText.h"

#include <QPainter>
#include <QWidget>

namespace {

class SeparatorView : public QWidget
{
public:
    SeparatorView()
    {
        const int height = FluentMenuFlyoutSeparator::paddingAbove + FluentMenuFlyoutSeparator::thickness
            + FluentMenuFlyoutSeparator::paddingBelow;
        // The fixed height is the sum that paintEvent() relies on when it starts the line at
        // paddingAbove.
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(0, FluentMenuFlyoutSeparator::paddingAbove, width(),
                                      FluentMenuFlyoutSeparator::thickness),
                                QColor::fromRgba(FluentMenuFlyoutSeparator::color));
    }
};

} // namespace

FluentViewBuilder menuText(const QString &text)
{
    // The text is captured by value, and each call makes a new view.
    return [text] { return new FluentOneLineText(text); };
}

QWidget *FluentMenuFlyoutSeparator::build(FluentMenuFlyout *)
{
    return new SeparatorView;
}
