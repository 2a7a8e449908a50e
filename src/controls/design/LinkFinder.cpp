/*
 * Scans a text once from left to right with one pattern; the named group that captured picks the
 * function that turns the match into a link. That function may refuse its match, and the scan then
 * goes on behind it without trying the stretch as another kind. Start and length point into the
 * caller's text, so they can cover more than the text shown.
 */
#include "LinkFinder.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &linkPattern()
{
    // At one position the alternatives are tried in the order web, mail, phone. A phone match is
    // at least 7 characters long after an optional plus: a digit, five or more digits, spaces or
    // hyphens, and a digit.
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<web>(?:[Hh][Tt][Tt][Pp][Ss]?://|www\.)[^\s<>"]+))"
                       R"(|(?<mail>(?:mailto:)?[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,}))"
                       R"(|(?<phone>(?<![\w+])\+?\d[\d -]{5,}\d(?!\w)))"));
    return pattern;
}

// Punctuation that ends a sentence rather than an address.
qsizetype withoutTrailingPunctuation(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && QStringView(u".,;:!?").contains(text[end - 1]))
        --end;
    return end;
}

QString digitsOf(QStringView text)
{
    QString digits;
    for (QChar c : text) {
        if (c.isDigit() || c == u'+')
            digits += c;
    }
    return digits;
}

std::optional<TextLink> webLink(qsizetype start, QStringView matched)
{
    // The start stays as matched while the length is the trimmed one, so the full stop of a
    // sentence remains outside the link.
    const QString address = matched.left(withoutTrailingPunctuation(matched)).toString();
    const bool hasScheme = address.contains(QStringLiteral("://"));
    const QUrl url(hasScheme ? address : QStringLiteral("https://") + address, QUrl::StrictMode);
    if (!isOpenableLink(url) || url.host().isEmpty())
        return std::nullopt;
    const QString shown = hasScheme ? address.mid(address.indexOf(QStringLiteral("://")) + 3) : address;
    return TextLink{start, address.size(), shown, url};
}

std::optional<TextLink> mailLink(qsizetype start, QStringView matched)
{
    QString address = matched.toString();
    if (address.startsWith(QStringLiteral("mailto:")))
        address.remove(0, 7);
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    if (!url.isValid())
        return std::nullopt;
    // The length still counts a leading "mailto:", which the shown text lacks.
    return TextLink{start, matched.size(), address, url};
}

std::optional<TextLink> phoneLink(qsizetype start, QStringView matched)
{
    const QString digits = digitsOf(matched);
    // The plus sign is not counted. "12-34-56" fits the pattern, but its 6 digits are too few.
    const qsizetype count = digits.size() - (digits.startsWith(u'+') ? 1 : 0);
    if (count < 7 || count > 15)
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(digits);
    return TextLink{start, matched.size(), matched.toString(), url};
}

} // namespace

QList<TextLink> findLinks(const QString &text)
{
    QList<TextLink> links;
    auto matches = linkPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        std::optional<TextLink> link;
        if (match.hasCaptured(u"web"))
            link = webLink(match.capturedStart(u"web"), match.capturedView(u"web"));
        else if (match.hasCaptured(u"mail"))
            link = mailLink(match.capturedStart(u"mail"), match.capturedView(u"mail"));
        else if (match.hasCaptured(u"phone"))
            link = phoneLink(match.capturedStart(u"phone"), match.capturedView(u"phone"));
        if (link)
            links << *link;
    }
    return links;
}

bool isOpenableLink(const QUrl &url)
{
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                     QStringLiteral("tel")};
    return url.isValid() && schemes.contains(url.scheme().toLower());
}
