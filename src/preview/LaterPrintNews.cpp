/*
 * Gathers what is to be read of finished and waiting prints and shows it in one dialog. `tell` and
 * `printerStopped` change the two lists, one of news and one of waiting prints, and then ask
 * `showSoon` for a display, which is queued on the event loop so that several changes share it.
 * `show` builds the text with `message` and ties the dialog's answer to a running number. `read`
 * empties both lists only when the answer carries the latest number, so closing a replaced dialog
 * loses nothing.
 */
#include "LaterPrintNews.h"

#include "PrintFailureText.h"
#include "WhenAnswered.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWDialogHelper.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

// Every dialog of this class carries this one tag, which is also how `show` finds the dialog to
// close when nothing is left to read.
const QString newsTag = QStringLiteral("later_print_news");

QString newsText(const char *key)
{
    return BWTranslation::text(QString::fromLatin1(key));
}

} // namespace

LaterPrintNews::LaterPrintNews(QObject *parent)
    : QObject(parent)
{}

LaterPrintNews &LaterPrintNews::instance()
{
    // QPointer turns null when the application object deletes this child, so a later call makes a
    // fresh object instead of following a dangling pointer.
    static QPointer<LaterPrintNews> news;
    if (!news)
        news = new LaterPrintNews(QCoreApplication::instance());
    return *news;
}

int LaterPrintNews::nextPrint()
{
    // Counting up before returning makes the first key 1, so the 0 of a default-made entry is no
    // print's key.
    static int prints = 0;
    return ++prints;
}

void LaterPrintNews::tell(int print, const QStringList &lines, const QList<QStringList> &keptWhole)
{
    LaterPrintNews &news = instance();
    // At most one entry stands for each print. The old one is removed and the new one goes to the
    // end, so a print with fresh news moves behind the others in the message.
    std::erase_if(news._prints, [print](const PrintNews &told) { return told.print == print; });
    news._prints.push_back({print, lines, keptWhole});
    news.showSoon();
}

void LaterPrintNews::printerStopped(int print, const QString &printer, const std::optional<QString> &reason,
                                    const QString &title)
{
    LaterPrintNews &news = instance();
    // The list holds at most one entry for each print, so the first match is the only one.
    const auto was = std::ranges::find(news._waiting, print, &Waiting::print);
    if (was != news._waiting.end() && reason && was->reason == *reason)
        return;
    // Printing again is no news: what is no longer so is not to be read.
    if (was == news._waiting.end() && !reason)
        return;
    // A changed reason replaces the entry and moves it to the end; without a reason the entry only
    // goes. Both cases change the message, so both lead to a new display.
    if (was != news._waiting.end())
        news._waiting.erase(was);
    if (reason)
        news._waiting.push_back({print, printer, *reason, title});
    news.showSoon();
}

QString LaterPrintNews::message()
{
    const LaterPrintNews &news = instance();
    QStringList paragraphs;
    // Prints whose news reads alike, in the order their news came.
    std::vector<std::pair<QStringList, int>> alike;
    // With news A, B, A this gives A counted twice and B once, so A's paragraph comes first and
    // gets the extra line with 2. The search is linear and keeps the order of arrival, which a
    // sorted map would not.
    for (const PrintNews &print : news._prints) {
        const auto same = std::ranges::find(alike, print.lines, &std::pair<QStringList, int>::first);
        if (same != alike.end())
            ++same->second;
        else
            alike.emplace_back(print.lines, 1);
    }
    for (const auto &[lines, prints] : alike) {
        QStringList paragraph = lines;
        if (prints > 1)
            paragraph << newsText("print_news_alike").arg(prints);
        paragraphs << paragraph.join(QLatin1Char('\n'));
    }
    // One line a printer and reason, however many prints wait there.
    std::vector<const Waiting *> told;
    // Two prints waiting at one printer for one reason give one line with the count 2, at the
    // place of the first. A print that waits alone is told with its own title instead.
    for (const Waiting &waiting : news._waiting) {
        if (std::ranges::any_of(told, [&](const Waiting *other) {
                return other->printer == waiting.printer && other->reason == waiting.reason;
            }))
            continue;
        told.push_back(&waiting);
        const auto prints = std::ranges::count_if(news._waiting, [&](const Waiting &other) {
            return other.printer == waiting.printer && other.reason == waiting.reason;
        });
        paragraphs << (prints == 1 ? PrintFailureText::printerStopped(waiting.printer, waiting.reason, waiting.title)
                                   : newsText("print_printer_stopped_prints")
                                         .arg(waiting.printer, waiting.reason, QString::number(prints)));
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

// `_showDue` is true from the first request until the queued call runs; requests in between return
// at once because that call will read the lists as they are then.
void LaterPrintNews::showSoon()
{
    // News of many prints that comes at once is shown once, when it is all in.
    if (std::exchange(_showDue, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before `show`, so news that arrives while the dialog is being made queues
            // another display instead of being swallowed.
            _showDue = false;
            show();
        },
        Qt::QueuedConnection);
}

void LaterPrintNews::show()
{
    if (_prints.empty() && _waiting.empty()) {
        BWDialogHelper::dismiss({}, newsTag);
        return;
    }
    // The number is captured by the answer below. If message 1 is replaced by message 2, the
    // answer to 1 still arrives with 1 and no longer matches `_shown`.
    const int shown = ++_shown;
    BWMessageAlertOptions options;
    options.hideNegative = true;
    options.clickMaskDismiss = false;
    options.tag = newsTag;
    options.keyboard = BWOverlayService::Keyboard::leavesTyping;
    for (const PrintNews &print : _prints)
        options.keptWhole << print.keptWhole;
    // A message open already goes: this one says all it said, and what is new.
    whenAnswered(BWDialogHelper::showMessageAlertDialog(message(), newsText("generic_sure"), {}, options), *this,
                 [this, shown](const std::optional<BWDialogButtonType> &) { read(shown); });
}

void LaterPrintNews::read(int shown)
{
    // An older message was replaced, not read: its news is still part of the newer one and must
    // stay in the lists.
    if (shown != _shown)
        return;
    _prints.clear();
    _waiting.clear();
}
