#include "LvTextNode.h"

#include "LabelNodeRecord.h"
#include "NodeFrame.h"

#include <QPainter>

#include <algorithm>
#include <limits>
#include <utility>

LvTextNode::LvTextNode(const Options &options) : LvTextNode(NodeCode::Text, options)
{
    if (!options.node.canvas.size)
        setSize(defaultSize());
}

LvTextNode::LvTextNode(NodeCode code, const Options &options) : TextNode(code, options) {}

std::shared_ptr<LvTextNode> LvTextNode::fromJson(const Json &record)
{
    auto node = std::make_shared<LvTextNode>(readOptions(record));
    LabelNodeRecord::readValue(record, *node);
    return node;
}

QSizeF LvTextNode::defaultSize() const
{
    TextPainter painter(text(), textStyle(), textAlign());
    painter.layout(0, std::numeric_limits<double>::infinity());
    return {std::min(painter.longestLine() + 20, 200.0), painter.height()};
}

TextNode::Options LvTextNode::copiedOptions(const LabelCanvasController &controller, const QString &key) const
{
    // The copy shares the font record: it stays loaded and keeps any font data it carries.
    return Options{
        .node = {.canvas = {.key = key, .size = size(), .label = label(), .quarterTurns = quarterTurns(),
                            .allowResize = allowResize(), .allowMove = allowMove(), .clipBehavior = clipBehavior(),
                            .lock = lock(), .angle = angle(), .offset = defCopyOffset(controller)},
                 .color = color(),
                 .refkey = refkey()},
        .text = TextNode::text(),
        .fontSize = fontSize(),
        .decoration = decoration(),
        .italic = italic(),
        .bold = bold(),
        .textColor = textColor(),
        .backgroundColor = backgroundColor(),
        .decorationColor = decorationColor(),
        .reverse = reverse(),
        .reverseTextColor = reverseTextColor(),
        .reverseBackgroundColor = reverseBackgroundColor(),
        .reverseDecorationColor = reverseDecorationColor(),
        .textAlign = textAlign(),
        .textStyleHeight = textStyleHeight(),
        .textStyleLetterSpacing = textStyleLetterSpacing(),
        .lvFontFamily = lvFontFamily(),
    };
}

void LvTextNode::loadMissingFont()
{
    const LvFontFamilyPtr &font = lvFontFamily();
    LabelCanvasController *label = controller();
    if (!font || font->loaded() || !label)
        return;
    font->loadFontPath(label->fontFolder(), this, [this](bool loaded) {
        if (loaded)
            notifyListeners();
    });
}

LvTextNode::MeasureInputs LvTextNode::measureInputs(const TextStyle &style) const
{
    // The record's own family, as stored: a subclass may answer another family when there is none.
    return {TextNode::fontFamily(), style.family, fontSize(), text(), textStyleHeight(), textStyleLetterSpacing()};
}

bool LvTextNode::isComputeMinWidth() const
{
    return !_minWidth || !_measured || *_measured != measureInputs(textStyle());
}

LvTextNode::LayoutInputs LvTextNode::layoutInputs() const
{
    const QSizeF current = realSize();
    return {text(), textStyle(), textAlign(), isTurned(), current.width(), current.height()};
}

QFuture<void> LvTextNode::init()
{
    loadMissingFont();
    // Every build asks (each paint after a change, each undo step recorded): most find the text as
    // it was laid out.
    if (_laidOut && *_laidOut == layoutInputs())
        return QtFuture::makeReadyFuture();
    const TextStyle style = textStyle();
    _textPainter = std::make_unique<TextPainter>(text(), style, textAlign());
    const bool turned = isTurned();
    if (MeasureInputs measuring = measureInputs(style); !_minWidth || _measured != measuring) {
        // At width 1 every break opportunity ends a line: the widest line is the widest piece that
        // cannot be broken.
        _textPainter->layout(1, 1);
        _minWidth = _textPainter->longestLine();
        _measured = std::move(measuring);
    }
    const QSizeF current = realSize();
    _layoutWidth = std::max(*_minWidth, turned ? current.height() : current.width());
    _textPainter->layout(0, _layoutWidth);
    if (textAlign() == TextAlignment::Justify) {
        // The justified view decides its own height; lay it out now rather than a frame later.
        _lastTextWrap = std::make_unique<TextWrap>(text(), style);
        _lastTextWrap->layout(_layoutWidth);
        _textHeight = _lastTextWrap->renderObject().size().height();
    } else {
        _textHeight = _textPainter->height();
    }
    setSize(turned ? QSizeF(*_textHeight, _layoutWidth) : QSizeF(_layoutWidth, *_textHeight));
    _laidOut = layoutInputs();
    return QtFuture::makeReadyFuture();
}

void LvTextNode::update(const Update &update)
{
    Update rest = update;
    rest.size.reset();
    TextNode::update(rest);
    if (update.size && allowResize()) {
        const QSizeF max = maxBundleSize();
        setSize(QSizeF(std::clamp(update.size->width(), 1.0, max.width()),
                       std::clamp(update.size->height(), 1.0, max.height())));
    }
}

QSizeF LvTextNode::minBundleSize() const
{
    if (!_textHeight || !_textPainter)
        return {10, 10};
    const double line = _textPainter->preferredLineHeight();
    const QSizeF size(_minWidth.value_or(line), line);
    return isTurned() ? size.transposed() : size;
}

bool LvTextNode::isEqualJson(const Json *stored, const QStringList &ignoreKeys) const
{
    return TextNode::isEqualJson(stored, QStringList(ignoreKeys) << QStringLiteral("height"));
}

CanvasNodePtr LvTextNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    return std::make_shared<LvTextNode>(copiedOptions(controller, key));
}

void LvTextNode::paint(QPainter &painter) const
{
    // The canvas lays the content out turned (width and height exchanged for odd quarter turns):
    // the text is drawn unturned across the content's width, the side it was measured along.
    // Turning it here as well turned it twice and drew it outside its box, over its neighbours.
    const double width = NodeFrame::contentSize(*this).width();
    if (textAlign() == TextAlignment::Justify) {
        paintJustified(painter, width);
        return;
    }
    if (!_textPainter)
        _textPainter = std::make_unique<TextPainter>(text(), textStyle(), textAlign());
    _textPainter->layout(width, width);
    _textPainter->paint(painter, QPointF(0, 0));
}

void LvTextNode::paintJustified(QPainter &painter, double width) const
{
    const TextStyle style = textStyle();
    // The build's pieces serve every paint at its width, as the build's lines do: measuring every
    // character again took a long text longer than painting it.
    if (!_lastTextWrap || _lastTextWrap->laidOutAt() != width) {
        _lastTextWrap = std::make_unique<TextWrap>(text(), style);
        _lastTextWrap->layout(width);
    }
    const QList<RunMetrics> &runs = *_lastTextWrap->renderObject().runMetrics();
    // The stretch a run's background or decoration covers: a run of one piece `reach` from the edge
    // its piece sits at, any other the whole width.
    const auto across = [&](const RunMetrics &run, double reach) {
        if (run.childCount != 1)
            return std::pair(0.0, width);
        return run.fromRight ? std::pair(width - reach, width) : std::pair(0.0, reach);
    };

    // Line backgrounds: each later run starts one unit higher and is one unit taller, so that no
    // seam shows between lines.
    if (style.backgroundColor.rgba() != 0) {
        for (int i = 0; i < runs.size(); ++i) {
            const double h = runs[i].crossAxisExtent;
            const auto [left, right] = across(runs[i], std::max(runs[i].mainAxisExtent, style.fontSize));
            const QRectF rect = i == 0 ? QRectF(left, 0, right - left, h)
                                       : QRectF(left, (h + 1) * i - 1, right - left, h + 1);
            painter.fillRect(rect, style.backgroundColor);
        }
    }
    _lastTextWrap->paint(painter);

    if (style.decoration == NodeTextDecoration::None)
        return;
    const double stroke = style.fontSize * 0.1;
    const double baseline = style.baselineInLine();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(style.decorationColor, stroke, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < runs.size(); ++i) {
        const double top = runs[i].crossAxisExtent * i;
        double y = top + baseline + stroke;
        if (style.decoration == NodeTextDecoration::Through)
            y -= 0.3 * style.fontSize;
        else if (style.decoration == NodeTextDecoration::Overline)
            y = top + stroke / 2;
        const auto [left, right] = across(runs[i], runs[i].mainAxisExtent);
        painter.drawLine(QPointF(left, y), QPointF(right, y));
    }
    painter.restore();
}
