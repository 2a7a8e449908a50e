#pragma once
// The face a label's text is laid out and drawn in, made from its family, size, letter spacing,
// bold and italic. Bold and italic come from the family's own faces where it has them; what it
// has no face for is made here from the outlines it has: bold by widening each outline by a
// twenty-fourth of the em, italic by slanting it 12 degrees, as the toolkit makes them. Such glyphs
// are filled from outlines mapped onto the device (MadeGlyphs), so that they keep their shape and
// weight under every scale and turn of the painter: the toolkit's own glyph drawing makes its bold at the
// size the font was resolved at, whatever the painter then scales it to, and drops its made slant
// when it draws turned glyphs. Faces the family has are drawn by the toolkit, which is faster.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <optional>

class QPainter;
class QTextLine;

class TextFace
{
public:
    struct Request
    {
        // None: the toolkit's default family.
        QStringList families;
        // The em in the units the text is laid out in; sizes of zero or less draw nothing visible.
        double size = 20;
        // Added after every character, in the same units.
        double letterSpacing = 0;
        bool bold = false;
        bool italic = false;
    };

    explicit TextFace(const Request &request);

    // The font the text is laid out in: the request's bold and italic where the family has a face
    // for them, else regular.
    const QFont &font() const { return _font; }

    // The font of text the toolkit lays out and draws itself (a text field), one unit of the
    // request a pixel: bold and italic asked for as they are, so that the toolkit makes what the
    // family has no face for at the size it draws.
    static QFont toolkitFont(const Request &request);

    // Draws `line`, laid out in font(), in `color` with the layout's origin at `origin`, as
    // QTextLine::draw does.
    void draw(QPainter &painter, const QTextLine &line, QPointF origin, const QColor &color) const;

    // Where drawn text can show through the painter's clip, widened by the font's height, within
    // which a glyph may reach past its line; none without a clip. The canvas and the label images
    // clip to the label: a long text draws only its lines there, not every line at every paint.
    std::optional<QRectF> shownArea(const QPainter &painter) const;

private:
    QFont _font;
    double _em;
    bool _madeBold = false;
    bool _madeItalic = false;
};
