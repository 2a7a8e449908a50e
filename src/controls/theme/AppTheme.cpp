/*
 * Resolves asset paths, reads colours from text, copies text and computes sizes, all in free
 * functions. The image helpers build on one another: mipmap() makes a path, the placeholder
 * functions keep such paths, and assetPixmap() registers the resource before reading from it. The
 * only state held here is in function-local statics, set on first use.
 */
#include "AppTheme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

// Outside any namespace: the resource's registration function is declared at global scope.
void loadAssetResource()
{
    // The static's initialiser does the registration, so it runs once even if several threads make
    // the first call together.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(assets);
        return true;
    }();
    Q_UNUSED(loaded);
}

namespace {

// Stricter than toUInt(), which ignores surrounding spaces, and it also checks the digits that
// colorHex() later cuts off.
bool isHexDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool lower = c >= u'a' && c <= u'f';
        const bool upper = c >= u'A' && c <= u'F';
        if (!digit && !lower && !upper)
            return false;
    }
    return true;
}

} // namespace

QString mipmap(const QString &name)
{
    return QStringLiteral("assets/images/") + name;
}

QPixmap assetPixmap(const QString &assetPath)
{
    loadAssetResource();
    return QPixmap(QStringLiteral(":/") + assetPath);
}

void copyClipboard(const QString &text)
{
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
}

QColor colorHex(const QString &hex)
{
    if (hex.isEmpty())
        return QColor::fromRgba(0x00000000);
    QString digits = hex;
    // Text without alpha becomes opaque. The "#" is still there at this point: "#3370FF" has 7
    // characters, turns into "ff#3370FF" and, once the "#" is removed, into "ff3370FF".
    if (digits.size() == 6 || digits.size() == 7)
        digits.prepend(QStringLiteral("ff"));
    const qsizetype hash = digits.indexOf(u'#');
    if (hash >= 0)
        digits.remove(hash, 1);
    if (!isHexDigits(digits))
        return QColor::fromRgba(0x00000000);
    // Only the low 32 bits make the ARGB value, so longer text keeps its last eight digits.
    bool ok = false;
    const uint value = QStringView(digits).right(8).toUInt(&ok, 16);
    return QColor::fromRgba(ok ? value : 0u);
}

const QString &imagePlaceholder()
{
    static const QString path = mipmap(QStringLiteral("empty/placeholder.png"));
    return path;
}

const QString &imageErrorPlaceholder()
{
    static const QString path = mipmap(QStringLiteral("empty/placeholder_error.png"));
    return path;
}

const QString &imageAdPlaceholder()
{
    static const QString path = mipmap(QStringLiteral("empty/placeholder_banner.png"));
    return path;
}

double AppFrame::homeCenterWidth(const QWidget *view)
{
    // Measured on the top-level window, however deep `view` sits in it: a window 1200 wide leaves
    // 720. `view` must not be null.
    return view->window()->width() - 240.0 - 240.0;
}

QSizeF AppLimit::fitMaxSize(QSizeF size)
{
    constexpr double box = 240;
    const double w = size.width();
    const double h = size.height();
    // An empty side has no ratio to keep and would lead to a division by zero below.
    if (w == 0 || h == 0)
        return size;
    // The longer side becomes 240 and the other follows: 480 by 120 gives 240 by 60, and 100 by
    // 400 gives 60 by 240.
    if (w > h)
        return {box, box / w * h};
    if (w < h)
        return {box / h * w, box};
    return {box, box};
}
