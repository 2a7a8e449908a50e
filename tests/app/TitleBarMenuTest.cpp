// The title bar's menu reached from its button: the unit sub-menu that stores and announces the
// unit, the language page, the QR code, Escape closing it; the home tab's unit picker; the shortcut
// key reference.
#include "DialogServiceFixture.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "LocaleUtil.h"
#include "MainPage.h"
#include "ShortcutKeyDialog.h"
#include "SystemPage.h"
#include "TitleBarButtons.h"
#include "TitleBarMoreDialog.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/dialog/BWSinglePickerWidget.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Keeps no pointer to a dialog: the helpers look the menu and its sub-menu up again on each call,
// so a test can ask after a closing step whether they are gone.
class TitleBarMenuTest : public DialogServiceTest
{
protected:
    // The base set-up runs first because the tests need its window. GoogleTest builds a new
    // fixture object for each test, so unitEvents starts at 0 every time and counts only that
    // test's events.
    void SetUp() override
    {
        DialogServiceTest::SetUp();
        eventBus().on<UnitChangeEvent>(&listener, [this](const UnitChangeEvent &) { ++unitEvents; });
    }

    // Clicks the real button inside the title bar button, then waits, since the menu need not be
    // there when the click returns. A function with a return value cannot use ASSERT, so a menu
    // that fails to open gives null, which each caller asserts against.
    TitleBarMoreDialog *openMenu()
    {
        QTest::mouseClick(qobject_cast<TitleBarButton *>(window->mainPage()->moreButton())->button(), Qt::LeftButton);
        EXPECT_TRUE(waitFor([] { return menu() != nullptr; })) << "the menu opens";
        return menu();
    }
    // Two conditions must hold: the overlay service lists the menu as showing, and a visible
    // widget of its type exists. allWidgets() also returns hidden widgets, so without the
    // visibility check a menu already closed but not yet deleted could be found.
    static TitleBarMoreDialog *menu()
    {
        BWOverlayService *service = BWOverlayService::instance();
        if (!service || !service->isShowing(DialogTag::titleBarMore))
            return nullptr;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *more = qobject_cast<TitleBarMoreDialog *>(widget); more && more->isVisible())
                return more;
        return nullptr;
    }
    static AppUnitDialog *units() { return shown<AppUnitDialog>(); }

    QObject listener;
    int unitEvents = 0;
};

} // namespace

TEST_F(TitleBarMenuTest, TheUnitSubMenuStoresTheUnitAnnouncesItAndClosesTheMenuEvenForTheSameUnit)
{
    // The first row below expects mm to be marked, so the stored unit is set rather than taken
    // from whatever was there.
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::mm));
    // Each row starts where the one before ended: mm to inch, inch to inch again, inch back to mm.
    // The middle row is the same-unit case. Reordering rows means recomputing markedBefore.
    const struct
    {
        UnitType tapped;
        UnitType markedBefore;
    } taps[] = {{UnitType::inch, UnitType::mm}, {UnitType::inch, UnitType::inch}, {UnitType::mm, UnitType::inch}};
    int expectedEvents = 0;
    for (const auto &tap : taps) {
        TitleBarMoreDialog *more = openMenu();
        ASSERT_NE(more, nullptr);
        QTest::mouseClick(more->unitRow(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([] { return units() != nullptr; }));
        // The mark is read before the tap, and the other row must be unmarked. In the first pass
        // mm is marked and inch is not.
        EXPECT_TRUE(units()->rowOf(tap.markedBefore)->property("marked").toBool());
        EXPECT_FALSE(units()->rowOf(tap.markedBefore == UnitType::mm ? UnitType::inch : UnitType::mm)->property("marked").toBool());
        QTest::mouseClick(units()->rowOf(tap.tapped), Qt::LeftButton);
        // The stored unit is checked with no wait, so it must be written while the click is
        // handled. The event and the closing are awaited.
        EXPECT_EQ(CacheUtil::getUnit(), tap.tapped);
        // Grows on every tap, the repeated unit included, so three taps must end at 3 events.
        ++expectedEvents;
        EXPECT_TRUE(waitFor([&] { return unitEvents == expectedEvents; }));
        EXPECT_TRUE(waitFor([] { return menu() == nullptr && units() == nullptr; }));
        EXPECT_EQ(layer().popupCount(), 0);
    }
}

TEST_F(TitleBarMenuTest, ASubMenuOpensWhenThePointerRestsOnItsRow)
{
    TitleBarMoreDialog *more = openMenu();
    ASSERT_NE(more, nullptr);
    QTest::mouseMove(more->downloadRow());
    // The Enter event is sent straight to the row, so the test does not depend on the platform
    // turning the simulated move into one. sendEvent delivers before it returns, which lets the
    // event live on the stack.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(more->downloadRow(), &enter);
    ASSERT_TRUE(waitFor([] { return shown<AppDownloadCodeDialog>() != nullptr; }));
    const QPixmap code = shown<AppDownloadCodeDialog>()->findChild<QLabel *>(u"appDownloadCode"_s)->pixmap();
    ASSERT_FALSE(code.isNull()) << "the QR code is drawn";
    EXPECT_EQ(code.size(), QSize(AppDownloadCodeDialog::codeSize, AppDownloadCodeDialog::codeSize));
    // Its left edge lies left of the menu, over the window.
    EXPECT_LT(shown<AppDownloadCodeDialog>()->mapToGlobal(QPoint(0, 0)).x(), more->mapToGlobal(QPoint(0, 0)).x());

    // No wait follows: both popups must be off the layer when this call returns.
    dismissTitleBarMoreDialog();
    EXPECT_EQ(layer().popupCount(), 0) << "the sub-menu goes with the menu";
}

TEST_F(TitleBarMenuTest, EscapeClosesTheMenuAndASubMenuOpenBesideIt)
{
    // The window has the keyboard, as when the user clicks its menu button.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The second pass opens the menu again, so it also relies on the first Escape having left
    // nothing behind.
    for (const bool subMenu : {false, true}) {
        SCOPED_TRACE(subMenu ? "with the unit sub-menu open" : "the menu alone");
        TitleBarMoreDialog *more = openMenu();
        ASSERT_NE(more, nullptr);
        if (subMenu) {
            QTest::mouseClick(more->unitRow(), Qt::LeftButton);
            ASSERT_TRUE(waitFor([] { return units() != nullptr; }));
        }
        // The key goes to whichever widget holds the focus, not to the menu directly, so the test
        // also covers that Escape gets there from the place where a user's key press would land.
        QWidget *keyboard = QApplication::focusWidget();
        ASSERT_NE(keyboard, nullptr);
        QTest::keyClick(keyboard, Qt::Key_Escape);
        // One key press must empty the layer in both passes, so with the sub-menu open a single
        // Escape closes two popups.
        EXPECT_TRUE(waitFor([] { return layer().popupCount() == 0; }));
        EXPECT_EQ(menu(), nullptr);
    }
}

TEST_F(TitleBarMenuTest, TheLanguageEntryClosesTheMenuAndOpensTheLanguagePage)
{
    TitleBarMoreDialog *more = openMenu();
    ASSERT_NE(more, nullptr);
    QTest::mouseClick(more->languageRow(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return layer().isShowing(DialogTag::system); }));
    EXPECT_FALSE(layer().isShowing(DialogTag::titleBarMore));
    EXPECT_NE(shown<SystemPage>(), nullptr);
}

// Unlike the menu's sub-menu, this picker closes silently when the stored unit is chosen again.
TEST_F(TitleBarMenuTest, TheHomeUnitPickerChangesOnlyADifferentUnit)
{
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::mm));
    // tapped is a cell index, 0 for mm and 1 for inch, and events is the running total, not the
    // count of one tap. Tapping 0, 1, 1 from mm therefore gives totals of 0, 1, 1.
    const struct
    {
        int tapped;
        UnitType stored;
        int events;
    } taps[] = {{0, UnitType::mm, 0}, {1, UnitType::inch, 1}, {1, UnitType::inch, 1}};
    for (const auto &tap : taps) {
        showUnitDialog(window->mainPage()->moreButton());
        ASSERT_TRUE(waitFor([] { return shown<BWSinglePickerWidget>() != nullptr; }));
        QTest::mouseClick(shown<BWSinglePickerWidget>()->cells().at(tap.tapped), Qt::LeftButton);
        EXPECT_TRUE(waitFor([] { return layer().popupCount() == 0; }));
        EXPECT_EQ(CacheUtil::getUnit(), tap.stored);
        // Events arrive through the event loop.
        EXPECT_TRUE(waitFor([&] { return unitEvents == tap.events; })) << unitEvents << " unit events";
    }
}

TEST_F(TitleBarMenuTest, ShortcutKeysShowTheirCapsWithAPlusBetweenTwo)
{
    showShortcutKeyDialog();
    ASSERT_TRUE(waitFor([] { return shown<ShortcutKeyDialog>() != nullptr; }));
    // Finds the entry by its object name and returns its label texts in child order: the name
    // first, then the caps with a "+" label between two. A slash does not split a cap, so
    // "Delete/Backspace" is one text.
    const auto caps = [](const char *entry) {
        QWidget *widget = shown<ShortcutKeyDialog>()->findChild<QWidget *>(QString::fromLatin1(entry));
        QStringList texts;
        for (const QLabel *label : widget->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    };
    EXPECT_EQ(caps("shortcut_key_delete"), (QStringList{u"Delete"_s, u"Delete/Backspace"_s}));
    EXPECT_EQ(caps("shortcut_key_move_up"), (QStringList{u"Move up"_s, u"↑"_s}));
    EXPECT_EQ(caps("shortcut_key_zoom_fit"),
              (QStringList{u"Fit to window"_s, u"Ctrl"_s, u"+"_s, u"Alt"_s, u"+"_s, u"0"_s}));
    // The total over all groups is fixed, so adding or removing a shortcut means changing this
    // number too.
    int entries = 0;
    for (const ShortcutKeyGroup &group : ShortcutKeyDialog::groups())
        entries += int(group.entries.size());
    EXPECT_EQ(entries, 27);

    // After a change of language the names follow, the caps stay.
    layer().dismiss();
    // The dialog was dismissed first, so the one read next is opened under the new locale.
    LocaleUtil::updateLocal(QLocale(u"zh_CN"_s));
    showShortcutKeyDialog();
    ASSERT_TRUE(waitFor([] { return shown<ShortcutKeyDialog>() != nullptr; }));
    const QStringList chinese = caps("shortcut_key_zoom_fit");
    EXPECT_EQ(chinese.first(), translate("shortcut_key_zoom_fit"));
    // Being equal to the translation is not enough, as a lookup that still gave English would
    // pass. The name must also differ from the English one.
    EXPECT_NE(chinese.first(), u"Fit to window"_s);
    EXPECT_EQ(chinese.mid(1), (QStringList{u"Ctrl"_s, u"+"_s, u"Alt"_s, u"+"_s, u"0"_s}));
    // The locale is set by a static call rather than held in the fixture, so the test puts English
    // back itself.
    LocaleUtil::updateLocal(QLocale(u"en_US"_s));
}
