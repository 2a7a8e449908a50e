// What printers did with prints after those told, as the user reads it in the window: one message
// for every print, news that reads alike told once, a printer that stopped told once for the prints
// waiting on it, each print's news in place of what was told of it before, and what was read not
// told again.
#include "LaterPrintNews.h"
#include "PreviewWindow.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogActionBar.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

int alertsShown(const PreviewWindow &window)
{
    int shown = 0;
    for (const BWAlertDialog *alert : window.window()->findChildren<BWAlertDialog *>())
        shown += alert->isVisible() ? 1 : 0;
    return shown;
}

void pressSure(const PreviewWindow &window)
{
    window.shown<BWAlertDialog>()->actionBar()->positiveButton()->click();
}

TEST(LaterPrintNewsTest, OneMessageForEveryPrintKeptCurrentUntilRead)
{
    PreviewWindow window;
    ASSERT_TRUE(LaterPrintNews::message().isEmpty()) << "no news left by an earlier case";
    const QStringList firstDropped{u"Label #1 of \"Shelf\" did not print"_s, u"1 of 1 labels sent"_s};
    const QStringList secondDropped{u"Label 2 of \"Tray\" did not print"_s, u"3 of 3 labels sent, 1 to 3"_s};
    const int shelf = LaterPrintNews::nextPrint();
    const int bin = LaterPrintNews::nextPrint();
    const int tray = LaterPrintNews::nextPrint();
    const QString twoPrintsPaused = u"Printer capture has stopped (Paused): the labels of 2 prints not printed yet "
                                    u"wait there until it prints again"_s;
    const QString trayOutOfPaper = u"Printer label203 has stopped (Out of paper): the labels of \"Tray\" not printed "
                                   u"yet wait there until it prints again"_s;

    // News of one burst: alike news once, one line for a printer and reason, one message.
    LaterPrintNews::tell(shelf, firstDropped, {});
    LaterPrintNews::tell(bin, firstDropped, {});
    LaterPrintNews::tell(tray, secondDropped, {});
    LaterPrintNews::printerStopped(shelf, u"capture"_s, u"Paused"_s, u"Shelf"_s);
    LaterPrintNews::printerStopped(bin, u"capture"_s, u"Paused"_s, u"Bin"_s);
    LaterPrintNews::printerStopped(tray, u"label203"_s, u"Out of paper"_s, u"Tray"_s);
    const QString burst = firstDropped.join(u'\n') + u"\nThe same for 2 prints\n\n"_s + secondDropped.join(u'\n')
                          + u"\n\n"_s + twoPrintsPaused + u"\n\n"_s + trayOutOfPaper;
    ASSERT_TRUE(waitFor([&] { return window.said() == QStringList{burst}; })) << window.said().join(u'|').toStdString();
    EXPECT_EQ(alertsShown(window), 1);

    // A print's news takes the place of its own; a stop no longer true leaves the message.
    const QStringList binBoth{u"Labels #1 and #2 of \"Bin\" did not print"_s, u"2 of 2 labels sent"_s};
    LaterPrintNews::tell(bin, binBoth, {});
    LaterPrintNews::printerStopped(shelf, u"capture"_s, std::nullopt, u"Shelf"_s);
    LaterPrintNews::printerStopped(tray, u"label203"_s, std::nullopt, u"Tray"_s);
    const QString current = firstDropped.join(u'\n') + u"\n\n"_s + secondDropped.join(u'\n') + u"\n\n"_s
                            + binBoth.join(u'\n') + u"\n\n"_s
                            + u"Printer capture has stopped (Paused): the labels of \"Bin\" not printed yet wait "
                              u"there until it prints again"_s;
    ASSERT_TRUE(waitFor([&] { return window.said() == QStringList{current}; }))
        << window.said().join(u'|').toStdString();
    EXPECT_EQ(alertsShown(window), 1);

    // Read: only what comes after is told.
    pressSure(window);
    ASSERT_TRUE(waitFor([&] { return alertsShown(window) == 0; }));
    EXPECT_TRUE(LaterPrintNews::message().isEmpty());
    LaterPrintNews::tell(tray, secondDropped, {});
    ASSERT_TRUE(waitFor([&] { return window.said() == QStringList{secondDropped.join(u'\n')}; }))
        << window.said().join(u'|').toStdString();
    pressSure(window);
    ASSERT_TRUE(waitFor([&] { return alertsShown(window) == 0; }));
}

} // namespace
