/*
 * Reads a DejaVu font whole into a new record on each call, under the fixtures' own family names,
 * and fills text node options from a text and an optional size.
 */
#include "TextTestSupport.h"

#include <QFile>

namespace {

LvFontFamilyPtr carried(const char *family, const char *file)
{
    QFile font(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QString::fromLatin1(file));
    // qFatal ends the whole test run, so callers need no null check.
    if (!font.open(QIODevice::ReadOnly))
        qFatal("test font %s is missing", file);
    return std::make_shared<LvFontFamily>(
        LvFontFamily::Fields{.fontFamily = QString::fromLatin1(family), .familyBytes = font.readAll()});
}

} // namespace

LvFontFamilyPtr monoFontRecord()
{
    return carried("Fixture Mono", "DejaVuSansMono.ttf");
}

LvFontFamilyPtr sansFontRecord()
{
    return carried("Fixture Sans", "DejaVuSans.ttf");
}

TextNode::Options textOptions(const QString &text, std::optional<QSizeF> size)
{
    TextNode::Options options;
    options.node.canvas.size = size;
    options.text = text;
    return options;
}
