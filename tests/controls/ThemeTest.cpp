/*
 * Pins down values and helpers the interface shares: colours read from hexadecimal text, sizes
 * scaled to a preview box, asset paths, frame sizes and copying to the clipboard. The helpers are
 * called directly, without a fixture. The clipboard test writes to the application's clipboard,
 * and the asset test loads the pictures themselves, so it fails when a named one is not there.
 */
#include "theme/AppTheme.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

TEST(ThemeTest, ColorHexReadsSixAndEightDigitsWithOrWithoutNumberSign)
{
    // Six digits get full opacity, eight carry their own alpha in front. "#FFF" is no shorthand
    // for white: it is read as the plain number 0xFFF, whose alpha is zero. Of longer texts the
    // last eight digits count, so "1FF3370FF" loses its leading 1.
    const struct
    {
        QString text;
        QRgb argb;
    } cases[] = {
        {QStringLiteral("3370FF"), 0xFF3370FF},
        {QStringLiteral("#3370FF"), 0xFF3370FF},
        {QStringLiteral("803370FF"), 0x803370FF},
        {QStringLiteral("#803370FF"), 0x803370FF},
        {QStringLiteral("#FFF"), 0x00000FFF},
        {QString(), 0x00000000},
        // Not hexadecimal: transparent rather than an exception or a guess.
        {QStringLiteral("#33ZZFF"), 0x00000000},
        {QStringLiteral("#"), 0x00000000},
        {QStringLiteral("-3370FF"), 0x00000000},
        // Only 32 bits make a colour.
        {QStringLiteral("1FF3370FF"), 0xFF3370FF},
        {QStringLiteral("123456789ABCDEF0123"), 0xCDEF0123},
    };
    for (const auto &c : cases)
        EXPECT_EQ(colorHex(c.text).rgba(), c.argb) << c.text.toStdString();
}

TEST(ThemeTest, FitMaxSizeTouchesThePreviewBoxKeepingTheRatio)
{
    // The longer side becomes 240 and the other follows, upwards as well as downwards: 100 by 50
    // grows by 2.4 to 240 by 120, and 960 by 480 shrinks to the same. A size with a zero side
    // comes back unchanged.
    const struct
    {
        QSizeF in;
        QSizeF out;
    } cases[] = {
        {{100, 50}, {240, 120}}, {{50, 100}, {120, 240}}, {{10, 10}, {240, 240}},
        {{0, 30}, {0, 30}},      {{30, 0}, {30, 0}},      {{960, 480}, {240, 120}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppLimit::fitMaxSize(c.in), c.out) << c.in.width() << "x" << c.in.height();
}

TEST(ThemeTest, MipmapAndFrameConstants)
{
    EXPECT_EQ(mipmap(QStringLiteral("empty/empty_search.png")), QStringLiteral("assets/images/empty/empty_search.png"));
    EXPECT_EQ(imagePlaceholder(), QStringLiteral("assets/images/empty/placeholder.png"));
    EXPECT_EQ(imageErrorPlaceholder(), QStringLiteral("assets/images/empty/placeholder_error.png"));
    EXPECT_EQ(imageAdPlaceholder(), QStringLiteral("assets/images/empty/placeholder_banner.png"));
    EXPECT_EQ(AppColor::titleBarHover.rgba(), 0x0A000000u);
    EXPECT_EQ(AppFrame::mainMinSize, QSize(1200, 700));

    QWidget window;
    window.resize(1200, 700);
    // The width is asked for through a child, yet the answer of 720 goes with the 1200 wide
    // window; the child is never given a size.
    auto *child = new QWidget(&window);
    EXPECT_EQ(AppFrame::homeCenterWidth(child), 720);
}

TEST(ThemeTest, CopyClipboardIgnoresEmptyText)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Puts a known text on the clipboard first, so that the empty copy has something it could
    // wrongly erase.
    copyClipboard(QStringLiteral("label-42"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("label-42"));
    copyClipboard(QString());
    EXPECT_EQ(clipboard->text(), QStringLiteral("label-42"));
}

TEST(ThemeTest, EveryAssetTheKitNamesLoads)
{
    const QStringList paths{
        imagePlaceholder(),
        imageErrorPlaceholder(),
        imageAdPlaceholder(),
        mipmap(QStringLiteral("empty/empty_data.png")),
        mipmap(QStringLiteral("empty/empty_search.png")),
        mipmap(QStringLiteral("title_bar/icon_system_close.png")),
        mipmap(QStringLiteral("arrow_data_down.png")),
        mipmap(QStringLiteral("check_gou.png")),
    };
    for (const QString &path : paths)
        EXPECT_FALSE(assetPixmap(path).isNull()) << path.toStdString();
    // A path that names no picture gives a null pixmap, which shows that the check above can fail.
    EXPECT_TRUE(assetPixmap(mipmap(QStringLiteral("no/such.png"))).isNull());
}
