/*
 * Follows links from plain text to the opened address. The finder tests check what is recognised
 * as a link or web address, and the widget tests check how BWLinkText shows such text, opens its
 * links and copies it. The opener is a callback that collects addresses, so no browser or mail
 * program is started.
 */
#include "design/BWLinkText.h"
#include "design/LinkFinder.h"
#include "design/WebAddress.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

TEST(LinkFinderTest, FindsAddressesMailAndPhoneNumbers)
{
    const struct
    {
        QString text;
        QStringList shown;
        QStringList urls;
    } cases[] = {
        {QStringLiteral("See https://example.com/help."), {QStringLiteral("example.com/help")},
         {QStringLiteral("https://example.com/help")}},
        {QStringLiteral("Go to www.example.com, then"), {QStringLiteral("www.example.com")},
         {QStringLiteral("https://www.example.com")}},
        {QStringLiteral("HTTP://Example.com/a?b=1"), {QStringLiteral("Example.com/a?b=1")},
         {QStringLiteral("http://example.com/a?b=1")}},
        {QStringLiteral("Mail help@example.co.uk."), {QStringLiteral("help@example.co.uk")},
         {QStringLiteral("mailto:help@example.co.uk")}},
        {QStringLiteral("Call +86 138-0013-8000 now"), {QStringLiteral("+86 138-0013-8000")},
         {QStringLiteral("tel:+8613800138000")}},
        {QStringLiteral("no links at all, 12 34"), {}, {}},
        {QStringLiteral("javascript:alert(1) file:///etc/passwd"), {}, {}},
        {QStringLiteral("a http://x.org b mailto:c@d.io"), {QStringLiteral("x.org"), QStringLiteral("c@d.io")},
         {QStringLiteral("http://x.org"), QStringLiteral("mailto:c@d.io")}},
    };
    for (const auto &c : cases) {
        QStringList shown;
        QStringList urls;
        for (const TextLink &link : findLinks(c.text)) {
            shown << link.shown;
            urls << link.url.toString();
            EXPECT_TRUE(isOpenableLink(link.url));
        }
        // Lists are compared in order, so links must be found in the order of the text.
        EXPECT_EQ(shown, c.shown) << c.text.toStdString();
        EXPECT_EQ(urls, c.urls) << c.text.toStdString();
    }
}

TEST(LinkFinderTest, WebAddressTest)
{
    // The scheme is optional and its case does not matter, but a dot alone is not enough:
    // example.com counts and logo.png?x does not. A numeric host is refused even with http.
    const struct
    {
        QString text;
        bool web;
    } cases[] = {
        {QStringLiteral("https://example.com/images/a.png"), true},
        {QStringLiteral("HTTPS://cdn.example.com:8443/a.png"), true},
        {QStringLiteral("example.com"), true},
        {QStringLiteral("www.example.com/"), true},
        {QStringLiteral("ftp://files.example.org/x"), true},
        {QStringLiteral("C:\\Users\\ann\\Pictures\\logo.png"), false},
        {QStringLiteral("/home/ann/logo.png"), false},
        {QStringLiteral("logo.png?x"), false},
        {QStringLiteral("file:///home/ann/logo.png"), false},
        {QStringLiteral("http://127.0.0.1:8080/a.png"), false},
        {QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WebAddress::isWebAddress(c.text), c.web) << c.text.toStdString();
}

TEST(LinkTextTest, ShowsTextPlainAndOpensOnlyItsLinks)
{
    // Declared before the view, whose callback refers to it, so it outlives the view.
    QList<QUrl> opened;
    const QString text = QStringLiteral("<b>Docs</b> at https://example.com/guide. Questions: ask@example.com");
    BWLinkText view(text, BWTextStyle{}, Qt::AlignLeft, [&](const QUrl &url) { opened << url; });
    EXPECT_EQ(view.shownText(), QStringLiteral("<b>Docs</b> at example.com/guide. Questions: ask@example.com"));
    EXPECT_TRUE(view.text().contains(QStringLiteral("&lt;b&gt;Docs&lt;/b&gt;"))) << "markup in the text stays text";
    ASSERT_EQ(view.links().size(), 2);

    // The activated text is the link's index, not its address.
    emit view.linkActivated(QStringLiteral("0"));
    view.openLink(1);
    // With two links, index 7 is out of range and opens nothing; the script text below is no index
    // and is ignored as well. The list therefore holds just the two real links.
    view.openLink(7);
    emit view.linkActivated(QStringLiteral("javascript:alert(1)"));
    EXPECT_EQ(opened, QList<QUrl>({QUrl(QStringLiteral("https://example.com/guide")),
                                   QUrl(QStringLiteral("mailto:ask@example.com"))}));
}

TEST(LinkTextTest, SelectionMenuHasCopyAndSelectAllOnly)
{
    BWLinkText view(QStringLiteral("Visit https://example.com"), BWTextStyle{}, Qt::AlignLeft, {});
    std::unique_ptr<QMenu> menu(view.createSelectionMenu(nullptr));
    const QList<QAction *> actions = menu->actions();
    // Stops the test here if the count is wrong, because both entries are used by index below.
    ASSERT_EQ(actions.size(), 2);
    actions[1]->trigger();
    EXPECT_EQ(view.selectedText(), QStringLiteral("Visit example.com"));
    actions[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Visit example.com"));
}
