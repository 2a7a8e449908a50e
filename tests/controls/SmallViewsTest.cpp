/*
 * Checks small display widgets through their sizes, labels and painted pixels, without sending any
 * input. A part with nothing to show is absent and its getter returns null, as with the spinner's
 * message and the empty page's image. For the empty page's text, the room the label got is
 * compared with what its own font metrics say the wrapped lines need.
 */
#include "design/BWEmptyPage.h"
#include "design/BWLoadingWidget.h"
#include "design/BWSpacedText.h"
#include "design/BWToastWidget.h"
#include "theme/AppTheme.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>

TEST(SmallViewsTest, LoadingSpinnerShrinksWhenAMessageShows)
{
    BWLoadingWidget quiet;
    EXPECT_EQ(quiet.spinnerSize(), 50);
    EXPECT_EQ(quiet.messageLabel(), nullptr);
    EXPECT_EQ(quiet.minimumSize(), QSize(110, 110));

    BWLoadingWidget talking(QStringLiteral("Saving…"));
    EXPECT_EQ(talking.spinnerSize(), 40);
    ASSERT_NE(talking.messageLabel(), nullptr);
    EXPECT_EQ(talking.messageLabel()->text(), QStringLiteral("Saving…"));
}

TEST(SmallViewsTest, EmptyPageLeavesOutAnEmptyImage)
{
    BWEmptyPage withImage(mipmap(QStringLiteral("empty/empty_data.png")), QStringLiteral("Nothing here"));
    ASSERT_NE(withImage.imageLabel(), nullptr);
    EXPECT_FALSE(withImage.imageLabel()->pixmap().isNull());
    EXPECT_EQ(withImage.imageLabel()->size(), QSize(180, 180));

    auto *extra = new QLabel(QStringLiteral("Sign in"));
    BWEmptyPage textOnly(QString(), QStringLiteral("<i>No templates</i>"), extra);
    EXPECT_EQ(textOnly.imageLabel(), nullptr);
    EXPECT_EQ(textOnly.textLabel()->textFormat(), Qt::PlainText);
    // The page becomes the parent of the widget it is given and so deletes it; the caller creates
    // it with new and must not delete it again.
    EXPECT_EQ(extra->parentWidget(), &textOnly);
}

TEST(SmallViewsTest, EmptyPageGivesAWrappedTextTheHeightOfAllItsLines)
{
    const QString text = QStringLiteral("You are not logged in yet, please log in to view~");
    for (int width = 200; width <= 720; width += 40) {
        SCOPED_TRACE(width);
        BWEmptyPage page(mipmap(QStringLiteral("empty/empty_data.png")), text, new QLabel(QStringLiteral("Sign in")));
        page.resize(width, 600);
        page.show();
        // Applies the pending layout at once; the sizes read below would otherwise depend on
        // events not yet delivered.
        page.layout()->activate();

        QLabel *label = page.textLabel();
        // Measures the text wrapped at the width the label really got. The height of 1000 is only
        // generous room and does not limit the result.
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, text);
        EXPECT_GE(label->height(), needed.height());
        EXPECT_GE(label->width(), needed.width());
    }
}

TEST(SmallViewsTest, EmptyPageShowsEveryLineOfALongText)
{
    const QString text = QStringLiteral("You are not signed in yet, please sign in to view the templates of your account~");
    BWEmptyPage page(QString(), text);
    page.resize(1000, 600);
    page.show();
    QLabel *label = page.textLabel();
    ASSERT_TRUE(label->wordWrap());
    const int oneLine = label->fontMetrics().lineSpacing();
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(text)) << "a text that fits stays on one line";
    EXPECT_GE(label->height(), oneLine);

    page.resize(260, 600);
    page.layout()->activate();
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "the wrapped lines are all shown";
    // At 260 px the long text cannot fit on one line, so at least two line heights are expected.
    EXPECT_GE(label->height(), 2 * oneLine);
}

TEST(SmallViewsTest, ToastKeepsItsBoxAwayFromTheEdges)
{
    BWToastWidget toast(QStringLiteral("Saved"));
    EXPECT_EQ(toast.message(), QStringLiteral("Saved"));
    toast.resize(toast.sizeHint());
    QImage image(toast.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first. Drawing the children without
    // the window background then leaves whatever the toast does not paint at alpha 0.
    image.fill(Qt::transparent);
    toast.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Columns count from 0, so edgeMargin - 1 is the last column of the margin and must stay
    // empty, while edgeMargin + 2 lies just inside the box.
    EXPECT_EQ(image.pixelColor(BWToastWidget::edgeMargin - 1, image.height() / 2).alpha(), 0);
    EXPECT_GT(image.pixelColor(BWToastWidget::edgeMargin + 2, image.height() / 2).alpha(), 0);
}

TEST(SmallViewsTest, SpacedTextStepsEachLineByItsLineHeightAndKeepsLineBreaks)
{
    const BWTextStyle style{10};
    // One short line: 10 px at 1.6 is a 16 px line (the font's own height is less than that).
    EXPECT_EQ(BWSpacedText(QStringLiteral("one"), style, 1.6).heightForWidth(400), 16);
    // Each line break starts a line, an empty one too.
    EXPECT_EQ(BWSpacedText(QStringLiteral("one\n\nthree"), style, 1.6).heightForWidth(400), 48);
    // A narrower width wraps into more lines; markup is text, never read.
    const BWSpacedText words(QStringLiteral("<b>wrapped</b> words wrap into several lines when narrow"), style, 1.6);
    EXPECT_EQ(words.heightForWidth(2000), 16);
    EXPECT_GT(words.heightForWidth(60), 16 * 3);
    // Wrapped or not, the height is a whole number of 16 px lines, with nothing added before,
    // between or after them.
    EXPECT_EQ(words.heightForWidth(60) % 16, 0);
    EXPECT_EQ(words.text(), QStringLiteral("<b>wrapped</b> words wrap into several lines when narrow"));
}
