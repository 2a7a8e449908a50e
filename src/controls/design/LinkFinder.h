#pragma once
// Finds the web addresses, e-mail addresses and telephone numbers in plain text, for the link
// text view.

#include <QList>
#include <QString>
#include <QUrl>

struct TextLink
{
    qsizetype start = 0;
    qsizetype length = 0;
    // The text shown for the link: web addresses without their scheme, e-mail without "mailto:".
    QString shown;
    // Always http, https, mailto or tel.
    QUrl url;

    bool operator==(const TextLink &) const = default;
};

QList<TextLink> findLinks(const QString &text);

// Whether a link may be opened: only http, https, mailto and tel addresses.
bool isOpenableLink(const QUrl &url);
