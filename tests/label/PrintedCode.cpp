/*
 * Reads codes off printed pages by the greyness of their dots, so the image format does not
 * matter, and builds code options for tests. Both page readers first take the ink's bounds from
 * `darkInk`, then the row a third of the way down: `runsAcross` measures lengths along it,
 * `guardsTouchingDigits` follows each bar down from it. `codeIn` fills in options that `gridOf`
 * can hand to the encoder without printing a page.
 */
#include "PrintedCode.h"

#include "CodeOnDots.h"

#include <QStringList>

#include <algorithm>

namespace {

bool dark(const QImage &page, int x, int y)
{
    return qGray(page.pixel(x, y)) < 128;
}

} // namespace

QRect darkInk(const QImage &page)
{
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (dark(page, x, y))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

std::vector<int> runsAcross(const QImage &page)
{
    const QRect ink = darkInk(page);
    std::vector<int> runs;
    if (ink.isEmpty())
        return runs;
    // With ink from row 10 and 90 rows high this is row 40. If that row holds no dark dot, `first`
    // passes `last` below and the result is empty.
    const int y = ink.top() + ink.height() / 3;
    int first = 0, last = page.width() - 1;
    while (first < page.width() && !dark(page, first, y))
        ++first;
    while (last > first && !dark(page, last, y))
        --last;
    for (int x = first; x <= last;) {
        const bool black = dark(page, x, y);
        int run = 0;
        while (x <= last && dark(page, x, y) == black) {
            ++run;
            ++x;
        }
        runs.push_back(run);
    }
    return runs;
}

QString guardsTouchingDigits(const QImage &page)
{
    const QRect ink = darkInk(page);
    if (ink.isEmpty())
        return QStringLiteral("no ink");
    // Each bar's column, run down from the row through the bars: the others end above the text
    // row, the guard bars reach into it.
    const int through = ink.top() + ink.height() / 3;
    // -1 marks a column that is white on the row through the bars, so it can never count as a
    // guard. `barsEnd` becomes the first white row under the shortest bar.
    std::vector<int> ends(page.width(), -1);
    int barsEnd = page.height();
    for (int x = ink.left(); x <= ink.right(); ++x) {
        if (!dark(page, x, through))
            continue;
        int y = through;
        while (y < page.height() && dark(page, x, y))
            ++y;
        ends[x] = y;
        barsEnd = std::min(barsEnd, y);
    }
    // A guard bar reaches below the others; one that runs on into a digit reaches further still,
    // so the text row is taken down to where the shortest guard bar ends.
    int guardsEnd = page.height();
    for (int x = ink.left(); x <= ink.right(); ++x) {
        // One row of slack: with `barsEnd` at 80, a column ending at 81 is an ordinary bar and one
        // ending at 82 a guard.
        if (ends[x] > barsEnd + 1)
            guardsEnd = std::min(guardsEnd, ends[x]);
    }
    if (guardsEnd == page.height())
        return QStringLiteral("no guard bars reach below the others");
    QStringList touching;
    for (int x = ink.left(); x <= ink.right(); ++x) {
        const bool guard = ends[x] > barsEnd + 1;
        if (!guard)
            continue;
        for (const int beside : {x - 1, x + 1}) {
            // A neighbour that is itself a guard column belongs to the same bar, so only the outer
            // sides of a wide guard are checked.
            if (beside < 0 || beside >= page.width() || ends[beside] > barsEnd + 1)
                continue;
            for (int y = barsEnd; y < guardsEnd; ++y) {
                if (dark(page, beside, y)) {
                    touching.append(QStringLiteral("column %1 at row %2").arg(beside).arg(y));
                    break;
                }
            }
        }
    }
    return touching.join(QStringLiteral(", "));
}

BarcodeNode::Options codeIn(const char *symbology, const char *data, QRectF box)
{
    BarcodeNode::Options code;
    code.barcodeType = symbologyNamed(QString::fromLatin1(symbology));
    // The kind has to follow the symbology, because `gridOf` decides by it whether to ask for a
    // square.
    code.code = LvBarcodeType::defQrcodeTypes().contains(code.barcodeType) ? NodeCode::Qrcode : NodeCode::Barcode;
    code.content = QString::fromLatin1(data);
    code.node.canvas.offset = box.topLeft();
    code.node.canvas.size = box.size();
    return code;
}

ModuleGrid gridOf(const BarcodeNode::Options &code)
{
    const QSizeF box = code.node.canvas.size.value_or(QSizeF());
    const bool matrix = code.code == NodeCode::Qrcode;
    // A matrix code is asked for as a square of the box's width, whatever the box's height.
    return code.barcodeType.getBarcode(code.textAlign, code.textPosition)
        ->picture(BarcodeRequest{.data = code.content,
                                 .width = box.width(),
                                 .height = matrix ? box.width() : box.height(),
                                 .drawText = code.textPosition != LvBarcodeTextPosition::None,
                                 .fontFamily = BarcodeNode::defaultFontFamily,
                                 .fontHeight = code.fontHeight})
        .grid;
}
