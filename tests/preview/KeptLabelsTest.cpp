// The message of a run whose labels did not all print, in the real alert: every character of it is
// laid out inside the dialog whatever the length of the serial values, and each span of labels (and
// each serial value) stays whole on its line wherever a line can hold it; a span no line holds
// breaks after its dash. Serial values holding spaces are kept alike.
#include "KeptLabels.h"
#include "PreviewWindow.h"
#include "PrintFailureText.h"
#include "WaitFor.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogHelper.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QScrollArea>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

// A line of the message as a word-wrapped label lays it out: where it begins in the message as the
// user reads it, and how wide it is.
struct Line
{
    qsizetype start;
    qreal width;
};

QList<Line> linesOf(const QString &shown, const QFont &font, int width)
{
    QList<Line> lines;
    qsizetype offset = 0;
    for (const QString &paragraph : shown.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(
                {offset + PreviewWindow::asRead(paragraph.left(line.textStart())).size(), line.naturalTextWidth()});
        }
        layout.endLayout();
        offset += PreviewWindow::asRead(paragraph).size() + 1;
    }
    return lines;
}

// The width `piece` takes on a line with what clings to it in `message` at `at` (a comma, a colon).
qreal widthOnALine(const QString &message, const QString &piece, qsizetype at, const QFont &font)
{
    qsizetype end = at + piece.size();
    while (end < message.size() && !message[end].isSpace())
        ++end;
    return QFontMetricsF(font).horizontalAdvance(message.mid(at, end - at));
}

// The label as laid out `width` px wide: every line within it, each span on one line where a line
// holds it, else broken after its dash only where its halves fit a line each.
void expectLaidOut(const QLabel &label, const QString &message, const QStringList &spans, int width)
{
    const QString shown = label.text();
    ASSERT_EQ(PreviewWindow::asRead(shown), message) << "at " << width << " px";
    const QList<Line> lines = linesOf(shown, label.font(), width);
    for (const Line &line : lines)
        EXPECT_LE(line.width, width) << "at " << width << " px a line is wider than the label";
    for (const QString &span : spans) {
        const qsizetype dash = span.indexOf(u'–');
        for (qsizetype at = message.indexOf(span); at >= 0; at = message.indexOf(span, at + 1)) {
            QList<qsizetype> inside;
            for (const Line &line : lines) {
                if (line.start > at && line.start < at + span.size())
                    inside << line.start - at;
            }
            const bool fits = widthOnALine(message, span, at, label.font()) <= width;
            const bool halvesFit = dash > 0 && QFontMetricsF(label.font()).horizontalAdvance(span.left(dash + 1)) <= width
                                   && widthOnALine(message, span.mid(dash + 1), at + dash + 1, label.font()) <= width;
            if (fits) {
                EXPECT_TRUE(inside.isEmpty()) << "at " << width << " px a line begins inside " << span.toStdString();
            } else if (halvesFit) {
                EXPECT_EQ(inside, QList<qsizetype>{dash + 1})
                    << "at " << width << " px " << span.toStdString() << " does not break after its dash alone";
            }
        }
    }
}

struct StoppedRun
{
    const char *name;
    QStringList values;
    std::vector<pixspool::JobFate> fates;
};

std::vector<pixspool::JobFate> droppedAt(int count, std::initializer_list<int> dropped)
{
    std::vector<pixspool::JobFate> fates(std::size_t(count), pixspool::JobFate::kept);
    for (const int place : dropped)
        fates[std::size_t(place)] = pixspool::JobFate::dropped;
    return fates;
}

QStringList numbered(const QString &pattern, int first, int last, int digits)
{
    QStringList values;
    for (int n = first; n <= last; ++n)
        values << pattern.arg(n, digits, 10, QLatin1Char('0'));
    return values;
}

} // namespace

TEST(KeptLabelsTest, TheMessageOfARunShowsEveryCharacterAndKeepsEachSpanWholeWhereALineHoldsIt)
{
    const StoppedRun runs[] = {
        // 200 labels; the printer dropped the fourth and the 165th.
        {"short values", numbered(u"SN-%1"_s, 1001, 1200, 4), droppedAt(200, {3, 164})},
        // Each span longer than the alert is wide.
        {"long values", numbered(u"https://example.com/p/A7/%1"_s, 1, 6, 6), droppedAt(6, {2, 3})},
        {"values holding spaces", numbered(u"Lot 2026-12-17 box %1"_s, 1, 6, 6), droppedAt(6, {2, 3})},
    };
    for (const StoppedRun &run : runs) {
        SCOPED_TRACE(run.name);
        PreviewWindow window;
        const KeptLabels labels = KeptLabels::of(run.values, std::nullopt, run.fates, true);
        const QString message = PrintFailureText::progress(int(run.values.size()), labels.kept) + u"\n"_s
                                + PrintFailureText::dropped(labels.dropped);
        const QStringList spans = labels.kept.spans() + labels.dropped.spans();

        BWMessageAlertOptions options;
        options.hideNegative = true;
        options.keptWhole = labels.wholes();
        BWDialogHelper::showMessageAlertDialog(message, u"OK"_s, {}, options);
        auto *body = window.shown<BWAlertMessageWidget>();
        ASSERT_NE(body, nullptr);
        QLabel *label = body->messageLabel();
        const auto *dialog = window.shown<BWAlertDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(
            waitFor([&] { return label->width() > 0 && label->width() == body->messageArea()->viewport()->width(); }));
        // As the dialog shows it: the label lies inside the dialog, at the dialog's content width.
        const QRect inDialog(label->mapTo(dialog, QPoint(0, 0)), label->size());
        EXPECT_TRUE(dialog->rect().contains(QRect(inDialog.topLeft(), QSize(inDialog.width(), 1))));
        EXPECT_EQ(label->width(), BWAlertDialog::contentWidth);
        ASSERT_NO_FATAL_FAILURE(expectLaidOut(*label, message, spans, label->width()));
        // At every narrower width the message may get, down to one where the widest word of its
        // own ("(cancelled") and a scroll bar still fit.
        for (int width = 120; width < BWAlertDialog::contentWidth; width += 3) {
            // The message's own width, which its label takes but for a scroll bar once it scrolls.
            body->resize(width, body->height());
            ASSERT_TRUE(waitFor([&] { return label->width() == body->messageArea()->viewport()->width(); }))
                << "at " << width << " px";
            ASSERT_NO_FATAL_FAILURE(expectLaidOut(*label, message, spans, label->width()));
        }
        BWDialogHelper::dismiss();
    }
}
