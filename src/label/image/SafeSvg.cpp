/*
 * Copies an SVG token by token from an XML reader to a writer, leaving out or rewriting parts on
 * the way. Images without embedded data are skipped whole, text elements are handed to a routine
 * that consumes them to their end tag, and other elements are copied with their attributes
 * filtered. Each branch must leave the reader and writer at matching depths, because the writer
 * closes whichever element it opened last. Decorations are measured with Qt's font metrics and
 * written as rectangles after their text.
 */
#include "SafeSvg.h"

#include <QFont>
#include <QFontMetricsF>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

namespace {

// Any prefix is accepted, since a document may bind the XLink namespace to a name other than
// xlink.
bool isHref(QStringView qualifiedName)
{
    return qualifiedName == u"href" || qualifiedName.endsWith(u":href");
}

// Surrounding white space is ignored, so " #a" counts as internal. An empty value does not.
bool isInternalReference(QStringView value)
{
    const QStringView trimmed = value.trimmed();
    return trimmed.startsWith(u'#') || trimmed.startsWith(u"data:", Qt::CaseInsensitive);
}

// The presentation properties of one piece of text: attributes and style declarations, later ones
// winning.
class SvgTextStyle
{
public:
    // Entries are appended and never replaced, so the order of calls sets the precedence:
    // attributes added by a later call win over those of an earlier one. A style attribute is
    // unpacked in place into its declarations.
    void add(const QXmlStreamAttributes &attributes)
    {
        for (const QXmlStreamAttribute &attribute : attributes) {
            const QString name = attribute.qualifiedName().toString();
            if (name == QLatin1String("style"))
                addStyle(attribute.value().toString());
            else
                _properties.emplace_back(name, attribute.value().toString());
        }
    }

    QString value(QLatin1String name) const
    {
        // Searching from the back finds the latest entry. After adding fill="red" and then
        // style="fill:blue", the answer is blue. A property that was never given yields an empty
        // string.
        for (auto it = _properties.rbegin(); it != _properties.rend(); ++it) {
            if (it->first == name)
                return it->second;
        }
        return {};
    }

private:
    void addStyle(const QString &style)
    {
        const QStringList declarations = style.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &declaration : declarations) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            // A declaration without a colon, or with nothing before it, has no property name and
            // is ignored.
            if (colon > 0)
                _properties.emplace_back(declaration.left(colon).trimmed(), declaration.mid(colon + 1).trimmed());
        }
    }

    std::vector<std::pair<QString, QString>> _properties;
};

// One tspan directly inside a text element: its own attributes and the characters gathered for it.
struct Piece
{
    QXmlStreamAttributes attributes;
    QString text;
};

// Reads plain numbers and px values: "12px" gives 12. Anything else, such as "1.5em", a negative
// size or no size, falls back to 16.
double fontSize(const SvgTextStyle &style)
{
    QString size = style.value(QLatin1String("font-size"));
    size.remove(QLatin1String("px"));
    bool ok = false;
    const double value = size.toDouble(&ok);
    return ok && value > 0 ? value : 16;
}

// Lines for text-decoration, which the renderer does not draw.
void writeDecoration(QXmlStreamWriter &out, const SvgTextStyle &style, const QString &text)
{
    const QString decoration = style.value(QLatin1String("text-decoration"));
    if (decoration.isEmpty() || decoration == QLatin1String("none") || text.isEmpty())
        return;
    bool okX = false;
    bool okY = false;
    const double x = style.value(QLatin1String("x")).toDouble(&okX);
    const double y = style.value(QLatin1String("y")).toDouble(&okY);
    // A line needs a definite start, so a missing x or y, or a list such as "10 20", leaves the
    // text undecorated.
    if (!okX || !okY)
        return;

    // QFont takes whole pixel sizes only, so the text is measured at 100 pixels and the results
    // are scaled. A size of 12.5 gives a scale of 0.125, and an advance of 400 becomes 50.
    static constexpr int reference = 100;
    const double size = fontSize(style);
    QString family = style.value(QLatin1String("font-family"));
    family.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
    QFont font(family.trimmed());
    font.setPixelSize(reference);
    const QString weight = style.value(QLatin1String("font-weight"));
    // Weights may be words or numbers; a word other than bold converts to 0 and so counts as not
    // bold.
    font.setBold(weight == QLatin1String("bold") || weight.toInt() >= 600);
    const QFontMetricsF metrics(font);
    const double scale = size / reference;
    const double width = metrics.horizontalAdvance(text) * scale;
    // The line is at least a fifteenth of the font size thick: 2 for a size of 30, even if the
    // font asks for less.
    const double thickness = std::max(metrics.lineWidth() * scale, size / 15);

    const QString anchor = style.value(QLatin1String("text-anchor"));
    // x marks the start, middle or end of the text, while a rectangle needs its left edge. With x
    // = 100 and a width of 50, middle gives 75 and end gives 50.
    double left = x;
    if (anchor == QLatin1String("middle"))
        left -= width / 2;
    else if (anchor == QLatin1String("end"))
        left -= width;

    // SVG's y grows downwards from the top and the text's y is its baseline, so an underline adds
    // its distance and the other two subtract theirs. One value can name several decorations,
    // hence the separate tests.
    std::vector<double> centres;
    if (decoration.contains(QLatin1String("underline")))
        centres.push_back(y + metrics.underlinePos() * scale);
    if (decoration.contains(QLatin1String("line-through")))
        centres.push_back(y - metrics.strikeOutPos() * scale);
    if (decoration.contains(QLatin1String("overline")))
        centres.push_back(y - metrics.ascent() * scale);
    QString fill = style.value(QLatin1String("fill"));
    if (fill.isEmpty())
        fill = QStringLiteral("#000000");
    for (double centre : centres) {
        out.writeEmptyElement(QStringLiteral("rect"));
        out.writeAttribute(QStringLiteral("x"), QString::number(left));
        // The rectangle starts half a thickness higher, so that the line is centred on the
        // computed position.
        out.writeAttribute(QStringLiteral("y"), QString::number(centre - thickness / 2));
        out.writeAttribute(QStringLiteral("width"), QString::number(width));
        out.writeAttribute(QStringLiteral("height"), QString::number(thickness));
        out.writeAttribute(QStringLiteral("fill"), fill);
    }
}

void writeAttributes(QXmlStreamWriter &out, const QXmlStreamAttributes &attributes, bool skipPosition)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QStringView name = attribute.qualifiedName();
        if (skipPosition && (name == u"x" || name == u"y"))
            continue;
        // Only the reference is dropped; its element and other attributes stay.
        if (isHref(name) && !isInternalReference(attribute.value()))
            continue;
        out.writeAttribute(name.toString(), attribute.value().toString());
    }
}

// One style text of two. Qt's renderer drops declarations after an empty one (";;"), which would
// lose the piece's text-anchor, so empty declarations are left out.
QString joinStyles(QStringView outer, QStringView inner)
{
    QStringList declarations;
    for (QStringView style : {outer, inner}) {
        for (QStringView declaration : style.split(u';', Qt::SkipEmptyParts)) {
            if (!declaration.trimmed().isEmpty())
                declarations.append(declaration.trimmed().toString());
        }
    }
    return declarations.join(u';');
}

// Reads a text element to its end; writes it back with each positioned tspan as a text element.
void copyText(QXmlStreamReader &in, QXmlStreamWriter &out)
{
    // Taken before the loop, because the reader's attributes change with the next token.
    const QXmlStreamAttributes textAttributes = in.attributes();
    std::vector<Piece> pieces;
    QString direct;
    bool positioned = false;
    // Counts the elements open inside the text element. At 0, characters belong to the text itself
    // and an end tag is its own; deeper characters join the latest tspan, including those of
    // elements nested in it.
    int depth = 0;
    while (!in.atEnd()) {
        const QXmlStreamReader::TokenType token = in.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1 && in.name() == u"tspan") {
                pieces.push_back({in.attributes(), {}});
                // A single tspan with an x switches the whole text element to the split form
                // below.
                positioned = positioned || in.attributes().hasAttribute(QStringLiteral("x"));
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 0)
                break;
            --depth;
        } else if (token == QXmlStreamReader::Characters) {
            if (depth == 0)
                direct += in.text();
            else if (!pieces.empty())
                pieces.back().text += in.text();
        }
    }

    if (!positioned) {
        out.writeStartElement(QStringLiteral("text"));
        writeAttributes(out, textAttributes, false);
        out.writeCharacters(direct);
        for (const Piece &piece : pieces) {
            out.writeStartElement(QStringLiteral("tspan"));
            writeAttributes(out, piece.attributes, false);
            out.writeCharacters(piece.text);
            out.writeEndElement();
        }
        out.writeEndElement();
        SvgTextStyle style;
        style.add(textAttributes);
        writeDecoration(out, style, direct);
        return;
    }

    for (const Piece &piece : pieces) {
        SvgTextStyle style;
        style.add(textAttributes);
        // The tspan's attributes are added second, so its values win when the decoration is
        // placed: x="10" on the text and x="20" on the tspan puts the line at 20.
        style.add(piece.attributes);
        out.writeStartElement(QStringLiteral("text"));
        QXmlStreamAttributes merged;
        for (const QXmlStreamAttribute &attribute : textAttributes) {
            // Both style attributes are held back here and written once, joined, after the others.
            if (attribute.qualifiedName() != u"style")
                merged.append(attribute);
        }
        for (const QXmlStreamAttribute &attribute : piece.attributes) {
            if (attribute.qualifiedName() != u"style")
                merged.append(attribute);
        }
        writeAttributes(out, merged, false);
        // The tspan's declarations come last, so they follow the text's own for the same property.
        out.writeAttribute(QStringLiteral("style"), joinStyles(textAttributes.value(QStringLiteral("style")),
                                                               piece.attributes.value(QStringLiteral("style"))));
        out.writeCharacters(piece.text);
        out.writeEndElement();
        writeDecoration(out, style, piece.text);
    }
}

} // namespace

namespace SafeSvg {

// The result is built in one pass and handed out only if the whole input was read without error.
// Empty input is an XML error, so it yields nothing.
std::optional<QByteArray> prepare(const QByteArray &svg)
{
    QXmlStreamReader in(svg);
    QByteArray result;
    QXmlStreamWriter out(&result);
    bool keptAnElement = false; // false when the root itself was dropped: no drawing is left
    while (!in.atEnd()) {
        const QXmlStreamReader::TokenType token = in.readNext();
        switch (token) {
        case QXmlStreamReader::StartElement:
            if (in.name() == u"image") {
                const QXmlStreamAttributes attributes = in.attributes();
                // Stays false for an image with no reference at all, which is dropped as well.
                bool embedded = false;
                for (const QXmlStreamAttribute &attribute : attributes) {
                    if (isHref(attribute.qualifiedName()))
                        embedded = attribute.value().trimmed().startsWith(u"data:", Qt::CaseInsensitive);
                }
                if (!embedded) {
                    // Reads past the image's end tag, so neither its children nor that tag reach
                    // the writer.
                    in.skipCurrentElement();
                    break;
                }
            }
            keptAnElement = true;
            if (in.name() == u"text") {
                // The text's end tag is consumed there and must not be written again here.
                copyText(in, out);
                break;
            }
            // Names are copied as written, declarations as attributes, so prefixes stay as they were.
            out.writeStartElement(in.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration &declaration : in.namespaceDeclarations()) {
                const QString prefix = declaration.prefix().toString();
                out.writeAttribute(prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix,
                                   declaration.namespaceUri().toString());
            }
            writeAttributes(out, in.attributes(), false);
            break;
        // Without the document type declaration, an entity reference would have nothing to resolve
        // to, so both are left out.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::EntityReference:
            break;
        // The XML declaration is not copied: the writer produces UTF-8, and the input may have
        // declared another encoding.
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Invalid:
            break;
        default:
            // Chiefly character data and end tags. An end tag closes the writer's innermost open
            // element, which matches because skipped images and text elements never get here.
            out.writeCurrentToken(in);
            break;
        }
    }
    // An error may show up only after much has been written, so the partial result is discarded.
    if (in.hasError() || !keptAnElement)
        return std::nullopt;
    return result;
}

} // namespace SafeSvg
