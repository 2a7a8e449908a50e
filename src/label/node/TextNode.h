#pragma once
// The stored properties of a block of styled text and their record keys. LvTextNode lays the text
// out and draws it; the date, time and serial nodes answer `text` with what they compute.

#include "LabelCanvasNode.h"
#include "font/LvFontFamily.h"
#include "text/TextStyle.h"

class TextNode : public LabelCanvasNode
{
    Q_OBJECT

public:
    struct Options
    {
        LabelCanvasNode::Options node = {};
        QString text = {};
        double fontSize = 20;
        NodeTextDecoration decoration = NodeTextDecoration::None;
        bool italic = false;
        bool bold = false;
        QRgb textColor = 0xFF000000;
        QRgb backgroundColor = 0x00000000;
        QRgb decorationColor = 0xFF000000;
        bool reverse = false;
        QRgb reverseTextColor = 0xFFFFFFFF;
        QRgb reverseBackgroundColor = 0xFF000000;
        QRgb reverseDecorationColor = 0xFFFFFFFF;
        TextAlignment textAlign = TextAlignment::Left;
        // The line height factor is this plus one.
        double textStyleHeight = 0;
        double textStyleLetterSpacing = 0;
        LvFontFamilyPtr lvFontFamily = {};
    };

    TextNode(NodeCode code, const Options &options);

    // The text keys of a record over the label node keys; throws LabelJsonError on a wrongly typed
    // value.
    static Options readOptions(const Json &record);
    // The keys every reader of a text record treats alike: the decoration, the six colours, the
    // alignment, line and letter spacing and the font record.
    static void readStyle(const Json &record, Options &options);

    // The stored text; computed kinds answer their own.
    virtual QString text() const { return _text; }
    void setText(QString text) { _text = std::move(text); }
    double fontSize() const { return _fontSize; }
    void setFontSize(double size) { _fontSize = size; }
    NodeTextDecoration decoration() const { return _decoration; }
    void setDecoration(NodeTextDecoration decoration) { _decoration = decoration; }
    bool italic() const { return _italic; }
    void setItalic(bool italic) { _italic = italic; }
    bool bold() const { return _bold; }
    void setBold(bool bold) { _bold = bold; }
    QRgb textColor() const { return _textColor; }
    void setTextColor(QRgb color) { _textColor = color; }
    QRgb backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(QRgb color) { _backgroundColor = color; }
    QRgb decorationColor() const { return _decorationColor; }
    void setDecorationColor(QRgb color) { _decorationColor = color; }
    bool reverse() const { return _reverse; }
    void setReverse(bool reverse) { _reverse = reverse; }
    QRgb reverseTextColor() const { return _reverseTextColor; }
    void setReverseTextColor(QRgb color) { _reverseTextColor = color; }
    QRgb reverseBackgroundColor() const { return _reverseBackgroundColor; }
    void setReverseBackgroundColor(QRgb color) { _reverseBackgroundColor = color; }
    QRgb reverseDecorationColor() const { return _reverseDecorationColor; }
    void setReverseDecorationColor(QRgb color) { _reverseDecorationColor = color; }
    TextAlignment textAlign() const { return _textAlign; }
    void setTextAlign(TextAlignment align) { _textAlign = align; }
    double textStyleHeight() const { return _textStyleHeight; }
    void setTextStyleHeight(double height) { _textStyleHeight = height; }
    double textStyleLetterSpacing() const { return _textStyleLetterSpacing; }
    void setTextStyleLetterSpacing(double spacing) { _textStyleLetterSpacing = spacing; }
    const LvFontFamilyPtr &lvFontFamily() const { return _lvFontFamily; }
    void setLvFontFamily(LvFontFamilyPtr family) { _lvFontFamily = std::move(family); }

    // The family name the text asks for: the record's; none without a record (the toolkit's default).
    virtual std::optional<QString> fontFamily() const;
    // The style of the text (_getTextStyle): the reverse colours in reverse mode, the line height
    // factor never exactly 0, and the family the font record registered once it is loaded.
    TextStyle textStyle() const;

    // A text node always has its size.
    QSizeF bundleSize() const override;
    Json toJson() const override;

private:
    QString _text;
    double _fontSize;
    NodeTextDecoration _decoration;
    bool _italic;
    bool _bold;
    QRgb _textColor;
    QRgb _backgroundColor;
    QRgb _decorationColor;
    bool _reverse;
    QRgb _reverseTextColor;
    QRgb _reverseBackgroundColor;
    QRgb _reverseDecorationColor;
    TextAlignment _textAlign;
    double _textStyleHeight;
    double _textStyleLetterSpacing;
    LvFontFamilyPtr _lvFontFamily;
};
