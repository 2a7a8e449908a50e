/*
 * Draws one line of text, elided to the current width, and derives its size hints from the same
 * font.
 */
#include "FluentOneLineText.h"

#include <QPainter>

FluentOneLineText::FluentOneLineText(const QString &text, QWidget *parent)
    : QWidget(parent)
    , _text(text)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FluentOneLineText::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    // The size hint follows the text, so the layout has to ask for it again; update alone would
    // only repaint.
    updateGeometry();
    update();
}

QString FluentOneLineText::shownText() const
{
    return fontMetrics().elidedText(_text, Qt::ElideRight, width());
}

QSize FluentOneLineText::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(_text) + 1, metrics.height()};
}

QSize FluentOneLineText::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // The box may shrink to the width of the ellipsis, or to the full hint when that is smaller,
    // as for an empty text.
    return {std::min(sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("…"))), metrics.height()};
}

void FluentOneLineText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}
