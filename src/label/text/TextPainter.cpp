/*
 * Breaks a text into lines and paints them one by one, each with its background, glyphs and
 * decoration. Breaking fixes the line count, the longest line and each line's vertical place
 * inside the text layout; the block's width is then derived from the longest line. Alignment is
 * worked out from that width only while painting, so a new minimum width shifts lines without
 * breaking them again. layout() has to run before paint(), which until then has no lines to draw.
 */
#include "TextPainter.h"

#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>

// `_face` is built from the `_style` member, not the moved-from parameter, which relies on
// `_style` being declared before `_face`.
TextPainter::TextPainter(QString text, TextStyle style, TextAlignment align)
    : _text(std::move(text)), _style(std::move(style)), _face(_style.face()), _align(align)
{
    // QTextLayout ends lines at U+2028; the stored text uses "\n".
    QString shaped = _text;
    shaped.replace(QLatin1Char('\n'), QChar::LineSeparator);
    _layout = std::make_unique<QTextLayout>(shaped, _face.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setUseDesignMetrics(true);
    _layout->setTextOption(option);
    _layout->setCacheEnabled(true);
}

void TextPainter::layout(double minWidth, double maxWidth)
{
    const double wrapWidth = std::isfinite(maxWidth) ? maxWidth : std::numeric_limits<double>::max() / 4;
    // The lines depend on the wrap width alone: a node lays its text out at every paint, and a long
    // text took longer to break into lines again than to paint.
    if (_wrapWidth != wrapWidth)
        breakLines(wrapWidth);
    // The upper bound is raised to the minimum so that the clamp's bounds never cross: a minimum
    // of 100 with a maximum of 50 gives 100.
    _width = std::clamp(_longestLine, minWidth, std::max(minWidth, maxWidth));
}

void TextPainter::breakLines(double wrapWidth)
{
    const double lineHeight = _style.lineHeight();
    const double baseline = _style.baselineInLine();
    _layout->beginLayout();
    _lineCount = 0;
    _longestLine = 0;
    for (QTextLine line = _layout->createLine(); line.isValid(); line = _layout->createLine()) {
        line.setLineWidth(wrapWidth);
        line.setPosition(QPointF(0, _lineCount * lineHeight + baseline - line.ascent()));
        _longestLine = std::max(_longestLine, line.naturalTextWidth());
        ++_lineCount;
    }
    _layout->endLayout();
    _wrapWidth = wrapWidth;
}

double TextPainter::lineWidth(int line) const
{
    return _layout->lineAt(line).naturalTextWidth();
}

double TextPainter::lineLeft(int line) const
{
    const double free = _width - lineWidth(line);
    switch (_align) {
    case TextAlignment::Right:
    case TextAlignment::End:
        return free;
    case TextAlignment::Center:
        return free / 2;
    default:
        return 0;
    }
}

void TextPainter::paint(QPainter &painter, QPointF origin) const
{
    const double lineHeight = _style.lineHeight();
    const double baseline = _style.baselineInLine();
    const double thickness = _style.decorationThickness();
    const QFontMetricsF metrics(_face.font());
    int first = 0;
    int last = _lineCount - 1;
    if (const std::optional<QRectF> shown = _face.shownArea(painter); shown && lineHeight > 0) {
        // Clamped while still a double, so that a distant clip can't overflow the int. A clip
        // wholly above gives last = -1, one wholly below gives first = _lineCount, and either way
        // the loop draws nothing.
        const auto lineAt = [&](double y) { return std::clamp((y - origin.y()) / lineHeight, -1.0, double(_lineCount)); };
        first = std::max(first, int(std::floor(lineAt(shown->top()))));
        last = std::min(last, int(std::ceil(lineAt(shown->bottom()))));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = first; i <= last; ++i) {
        const QTextLine line = _layout->lineAt(i);
        // Only the horizontal shift is added: the line's own position already holds its vertical
        // offset, which `top` adds for the background and decoration.
        const QPointF start = origin + QPointF(lineLeft(i), 0);
        const double top = start.y() + i * lineHeight;
        const double width = line.naturalTextWidth();
        if (_style.backgroundColor.alpha() > 0)
            painter.fillRect(QRectF(start.x(), top, width, lineHeight), _style.backgroundColor);
        _face.draw(painter, line, start, _style.color);
        double y = 0;
        switch (_style.decoration) {
        case NodeTextDecoration::None:
            continue;
        case NodeTextDecoration::Underline:
            y = top + baseline + metrics.underlinePos();
            break;
        case NodeTextDecoration::Overline:
            // Half the thickness lower, so that the stroke's upper edge meets the ascent.
            y = top + baseline - metrics.ascent() + thickness / 2;
            break;
        case NodeTextDecoration::Through:
            y = top + baseline - metrics.strikeOutPos();
            break;
        }
        painter.setPen(QPen(_style.decorationColor, thickness, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(start.x(), y), QPointF(start.x() + width, y));
    }
    painter.restore();
}
