// Label document and drawing speed: writing and reading a document of many shape nodes (every save,
// undo snapshot and paste goes through them), painting dashed outlines into a label image, and text
// nodes: every build runs their layout, the minimum-width measurement only when a key that changes
// it changed, and a justified paragraph lays out one piece per character, also of a text made of
// invisible format characters.

#include "TemplateStorage.h"
#include "node/LineNode.h"
#include "node/LvTextNode.h"
#include "node/ShapeNode.h"
#include "text/TextWrap.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

TemplateStorage documentOf(int count)
{
    TemplateStorage storage;
    storage.schema.size = QSizeF(300, 180);
    for (int i = 0; i < count; ++i) {
        ShapeNode::Options options;
        options.node.canvas.key = QString::number(1700000000000000 + i);
        options.node.canvas.size = QSizeF(20 + i % 7, 10 + i % 5);
        options.node.canvas.offset = QPointF(i % 280, i % 160);
        options.lineType = i % 2 ? LvLineType::DottedLine : LvLineType::SolidLine;
        options.thickness = 1.5;
        storage.nodes.append(std::make_shared<ShapeNode>(options));
    }
    return storage;
}

void BM_WriteDocument(benchmark::State &state)
{
    const TemplateStorage storage = documentOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(storage.toText());
}
BENCHMARK(BM_WriteDocument)->Arg(20)->Arg(200);

void BM_ReadDocument(benchmark::State &state)
{
    const std::string text = documentOf(static_cast<int>(state.range(0))).toText();
    for (auto _ : state)
        benchmark::DoNotOptimize(TemplateStorage::fromText(text));
}
BENCHMARK(BM_ReadDocument)->Arg(20)->Arg(200);

// A dotted oval and a dotted line across a 50 x 30 mm label at 12 pixels per millimetre.
void BM_PaintDashedOutlines(benchmark::State &state)
{
    ShapeNode::Options ovalOptions;
    ovalOptions.node.canvas.size = QSizeF(140, 80);
    ovalOptions.type = LvShapeNodeType::Oval;
    ovalOptions.lineType = LvLineType::DottedLineTwoPoint;
    ovalOptions.thickness = 1;
    ShapeNode oval(ovalOptions);
    oval.init();
    LineNode::Options lineOptions;
    lineOptions.width = 150;
    lineOptions.type = LvLineType::DottedLinePoint;
    LineNode line(lineOptions);
    line.init();
    QImage image(600, 360, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(4, 4);
        oval.paint(painter);
        line.paint(painter);
    }
}
BENCHMARK(BM_PaintDashedOutlines);

const QString paragraph = QStringLiteral("Net weight 500 g. Best before the date printed on the lid. Keep cool and dry; "
                                         "净含量 500 克，保质期见盒盖。");

std::unique_ptr<LvTextNode> node(TextAlignment align)
{
    TextNode::Options options;
    options.node.canvas.size = QSizeF(150, 20);
    options.text = paragraph;
    options.fontSize = 12;
    options.textAlign = align;
    auto text = std::make_unique<LvTextNode>(options);
    text->init();
    return text;
}

// A rebuild with nothing changed: one layout at the node's width.
void BM_TextInitUnchanged(benchmark::State &state)
{
    const auto text = node(TextAlignment::Left);
    for (auto _ : state)
        text->init();
}
BENCHMARK(BM_TextInitUnchanged);

// A rebuild after the text changed: the width-1 layout runs as well, and a justified text is cut
// into its pieces again.
void BM_TextInitTextChanged(benchmark::State &state)
{
    const auto text = node(state.range(0) ? TextAlignment::Justify : TextAlignment::Left);
    int i = 0;
    for (auto _ : state) {
        text->setText(paragraph + QString::number(++i % 2));
        text->init();
    }
}
BENCHMARK(BM_TextInitTextChanged)->Arg(0)->Arg(1);

void BM_TextPaint(benchmark::State &state)
{
    const auto text = node(state.range(0) ? TextAlignment::Justify : TextAlignment::Left);
    QImage image(600, 360, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(4, 4);
        text->paint(painter);
    }
}
BENCHMARK(BM_TextPaint)->Arg(0)->Arg(1);

// A justified text of 20,000 format characters cut into its pieces and laid out: zero-width spaces,
// right-to-left marks, and an Arabic letter followed by soft hyphens, which the letter could join
// across.
void BM_JustifiedFormatCharacters(benchmark::State &state)
{
    const QChar format[] = {QChar(0x200B), QChar(0x200F), QChar::SoftHyphen};
    const QString text = (state.range(0) == 2 ? QStringLiteral(u"\u0628") : QString())
                         + QString(20000, format[state.range(0)]);
    TextStyle style;
    style.fontSize = 12;
    for (auto _ : state) {
        TextWrap wrap(text, style);
        wrap.layout(150);
        benchmark::DoNotOptimize(wrap.renderObject().size());
    }
}
BENCHMARK(BM_JustifiedFormatCharacters)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
