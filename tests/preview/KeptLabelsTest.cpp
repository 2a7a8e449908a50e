// The message of a serial run that stopped early keeps each span of labels and each serial value
// whole on its line, at every width the message may be laid out at.
#include "KeptLabels.h"
#include "PreviewWindow.h"
#include "PrintFailureText.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogHelper.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

// Where the lines of `shown`, wrapped at `width` in `font` as a word-wrapped label wraps it, begin,
// counted in the text without its word joiners.
QList<qsizetype> lineStarts(const QString &shown, const QFont &font, int width)
{
    QList<qsizetype> starts;
    qsizetype offset = 0;
    for (const QString &paragraph : shown.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            starts.append(offset + paragraph.left(line.textStart()).remove(QChar(0x2060)).size());
        }
        layout.endLayout();
        offset += QString(paragraph).remove(QChar(0x2060)).size() + 1;
    }
    return starts;
}

} // namespace

TEST(KeptLabelsTest, AStoppedRunsMessageNeverBreaksASpanOrASerialValueAcrossLines)
{
    PreviewWindow window;
    // 200 labels, SN-1001 to SN-1200; the printer dropped the fourth and the 165th.
    QStringList sent;
    for (int n = 1001; n <= 1200; ++n)
        sent << u"SN-%1"_s.arg(n);
    std::vector<pixspool::JobFate> fates(200, pixspool::JobFate::kept);
    fates[3] = fates[164] = pixspool::JobFate::dropped;
    const KeptLabels labels = KeptLabels::of(sent, std::nullopt, fates, true);
    const QStringList spans = labels.kept.spans() + labels.dropped.spans();
    ASSERT_EQ(spans, (QStringList{u"SN-1001–SN-1003"_s, u"SN-1005–SN-1164"_s, u"SN-1166–SN-1200"_s, u"SN-1004"_s,
                                  u"SN-1165"_s}));
    const QString message = PrintFailureText::progress(200, labels.kept) + u"\n"_s
                            + PrintFailureText::dropped(labels.dropped);

    // As the message alert shows it: the same words, in the alert's font.
    BWMessageAlertOptions options;
    options.hideNegative = true;
    BWDialogHelper::showMessageAlertDialog(labels.keptWhole(message), u"OK"_s, {}, options);
    const auto *body = window.shown<BWAlertMessageWidget>();
    ASSERT_NE(body, nullptr);
    const QString shown = body->messageLabel()->text();
    EXPECT_EQ(QString(shown).remove(QChar(0x2060)), message);
    for (int width = 80; width <= BWAlertDialog::contentWidth; ++width) {
        for (const qsizetype start : lineStarts(shown, body->messageLabel()->font(), width)) {
            for (const QString &span : spans) {
                for (qsizetype at = message.indexOf(span); at >= 0; at = message.indexOf(span, at + 1)) {
                    EXPECT_FALSE(start > at && start < at + span.size())
                        << "at " << width << " px a line begins inside " << span.toStdString();
                }
            }
        }
    }
    BWDialogHelper::dismiss();
}
