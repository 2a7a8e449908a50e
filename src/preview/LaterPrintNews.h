#pragma once
// What printers did with prints after those were told, in one message for every print: the news of
// a print takes the place of what was told of it before, so that the last thing read of a print is
// its true count; prints whose news reads alike are told once; a printer that stops with labels of
// several prints waiting is told once for them all. A message open when news comes is shown anew
// with all of it; news that comes in one burst is shown once. It stays until its button is pressed
// (a click beside it does not close it), and it never takes the keyboard from a text the user is
// typing: the keys go on into the text, and the message takes the keyboard only once the user
// leaves the text.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class LaterPrintNews : public QObject
{
    Q_OBJECT

public:
    // Each followed print's key.
    static int nextPrint();
    // What is to be read of `print` now, in lines, with the pieces a line keeps whole.
    static void tell(int print, const QStringList &lines, const QList<QStringList> &keptWhole);
    // Printer `printer` stopped, for `reason`, while labels of `print`, titled `title`, wait for
    // it; no reason: it prints again, or the print no longer waits.
    static void printerStopped(int print, const QString &printer, const std::optional<QString> &reason,
                               const QString &title);

    // The message as it reads now; empty when there is nothing to read.
    static QString message();

private:
    explicit LaterPrintNews(QObject *parent);
    static LaterPrintNews &instance();
    void showSoon();
    // Shows the message as it reads now, in place of one open; closes it when nothing is left.
    void show();
    // Everything shown was read.
    void read(int shown);

    struct PrintNews
    {
        int print = 0;
        QStringList lines;
        QList<QStringList> keptWhole;
    };
    struct Waiting
    {
        int print = 0;
        QString printer;
        QString reason;
        QString title;
    };
    std::vector<PrintNews> _prints;
    std::vector<Waiting> _waiting;
    // Counts the messages shown: only the one on screen being closed counts as read.
    int _shown = 0;
    bool _showDue = false;
};
