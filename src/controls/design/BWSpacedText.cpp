/*
 * Measures and paints wrapped text through one layout routine, so that the height promised to the
 * parent's layout is the height the lines take when drawn. Measuring passes a callback that does
 * nothing, painting one that draws. Nothing is cached: each call lays the whole text out again.
 */
#include "BWSpacedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

BWSpacedText::BWSpacedText(const QString &text, const BWTextStyle &style, double lineHeight, QWidget *parent)
    : QWidget(parent)
    , _text(text)
    , _style(style)
    , _lineHeight(lineHeight)
{
    setFont(style.font(font()));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

template<typename Each>
int BWSpacedText::layOut(int width, Each &&each) const
{
    const QFontMetricsF metrics(font());
    // The font's own height is the lower bound, so lines never overlap. With size 14, line height
    // 1.5 and a font height of 17 the step is 21 and the lead 2.
    const double step = std::max(metrics.height(), _style.size * _lineHeight);
    // The extra height of a line goes half above and half below its glyphs.
    const double lead = (step - metrics.height()) / 2;
    double top = 0;
    // Each paragraph wraps on its own, so that line breaks in the text stay.
    for (const QString &paragraph : _text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0, top + lead));
            top += step;
        }
        layout.endLayout();
        // The layout lives for this round of the loop only, so the callback must use it before it
        // returns.
        each(layout);
    }
    return int(std::ceil(top));
}

int BWSpacedText::heightForWidth(int width) const
{
    return layOut(width, [](const QTextLayout &) {});
}

QSize BWSpacedText::sizeHint() const
{
    // The hint is one unwrapped line, but at most 400 wide; a longer text gets the height it needs
    // when wrapped at 400.
    const int width = std::max(1, int(std::ceil(QFontMetricsF(font()).horizontalAdvance(_text))));
    return QSize(std::min(width, 400), heightForWidth(std::min(width, 400)));
}

void BWSpacedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(_style.color);
    layOut(width(), [&painter](const QTextLayout &layout) { layout.draw(&painter, QPointF(0, 0)); });
}
