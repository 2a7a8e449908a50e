#pragma once
// A text node that lays its text out and draws it. The text decides one side of the node (its
// height, or its width when the node has an odd number of quarter turns) and the user the other,
// never narrower than the widest piece that cannot be broken. That minimum width is measured again
// only when something that changes it changed since the last build.

#include "TextNode.h"
#include "text/TextPainter.h"
#include "text/TextWrap.h"

#include <memory>

class LvTextNode : public TextNode
{
    Q_OBJECT

public:
    // Without a size the node takes the size of its text on one line: at most 200 wide, 20 wider
    // than the line.
    explicit LvTextNode(const Options &options);

    static std::shared_ptr<LvTextNode> fromJson(const Json &record);

    // Loads a missing font, lays the text out and reshapes the node; finishes before it returns.
    // Nothing is laid out again while the text, its style, alignment, turns and the node's size
    // are those of the last layout.
    QFuture<void> init() override;
    void paint(QPainter &painter) const override;
    // Moves under the move permission and lock; resizes under the resize permission with each side
    // at least 1 and no other limit. The next build derives the text's side again.
    void update(const Update &update) override;
    // 10 x 10 before the first build; then the minimum width by one line's height (swapped when
    // turned).
    QSizeF minBundleSize() const override;
    // Ignores "height" wherever it appears (the text decides it), besides the base's keys.
    bool isEqualJson(const Json *stored, const QStringList &ignoreKeys = {}) const override;
    CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const override;

    std::optional<double> textHeight() const { return _textHeight; }
    std::optional<double> minWidth() const { return _minWidth; }
    // The width the text was last laid out at (the node's height when turned).
    double layoutWidth() const { return _layoutWidth; }
    bool isTurned() const { return quarterTurns().value_or(0) % 2 != 0; }
    const TextPainter *textPainter() const { return _textPainter.get(); }
    // The view the last justified paint laid out; none before one.
    const TextWrap *lastTextWrap() const { return _lastTextWrap.get(); }
    // Whether the minimum width must be measured again (_isComputeMinWidth).
    bool isComputeMinWidth() const;

protected:
    // For kinds that compute their text: they size themselves once their own fields are set.
    LvTextNode(NodeCode code, const Options &options);
    // The size of the text on one line (the default size rule).
    QSizeF defaultSize() const;
    // The node's current settings for a pasted copy: the given key, at defCopyOffset.
    Options copiedOptions(const LabelCanvasController &controller, const QString &key) const;

private:
    void loadMissingFont();
    void paintJustified(QPainter &painter, double width) const;

    std::optional<double> _textHeight;
    std::optional<double> _minWidth;
    double _layoutWidth = 0;
    // Laid out again by paint at the node's width: paint is const, the layout a cache.
    mutable std::unique_ptr<TextPainter> _textPainter;
    mutable std::unique_ptr<TextWrap> _lastTextWrap;
    // What the last layout was made from, the size being the one it gave the node.
    struct LayoutInputs
    {
        QString text;
        TextStyle style;
        TextAlignment align;
        bool turned;
        double width;
        double height;

        bool operator==(const LayoutInputs &) const = default;
    };
    std::optional<LayoutInputs> _laidOut;
    LayoutInputs layoutInputs() const;
    // What the minimum width was measured from. The family is the one drawn with: a font that
    // finished loading changes it without changing the stored family name.
    struct MeasureInputs
    {
        std::optional<QString> storedFamily;
        std::optional<QString> family;
        double fontSize;
        QString text;
        double heightFactor;
        double letterSpacing;

        bool operator==(const MeasureInputs &) const = default;
    };
    std::optional<MeasureInputs> _measured;
    MeasureInputs measureInputs(const TextStyle &style) const;
};
