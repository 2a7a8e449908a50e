// The editor's button: its picture and caption style by state (disabled before selected before
// hovered), the tool-bar picture names, and a disabled button that never runs its action.
#include "components/LabelButton.h"
#include "utils/CvUtils.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QTest>

namespace {

// Builds a button whose pictures and caption colours differ by state, so that what it shows tells
// which state won. Enter and leave events are sent straight to the button's surface, making
// hovering independent of the real pointer. The tests then swap whole option sets and compare the
// shown picture and colour with the options they passed in. Presses are counted through a pointer,
// so the counter must outlive the button.
LabelButtonOptions stateful(int *presses)
{
    // The call fills in the normal, disabled and selected pictures by name; the hover picture is
    // not part of that rule and is set by hand.
    LabelButtonOptions options = iconButtonPictures(QStringLiteral("menu_copy"), true);
    options.hoverIcon = CvUtils::imgPath(QStringLiteral("menu_cut"));
    options.text = QStringLiteral("Copy");
    options.textStyle = {12, QFont::Normal, Qt::black};
    options.hoverTextStyle = BWTextStyle{12, QFont::Normal, Qt::blue};
    options.selectedTextStyle = BWTextStyle{12, QFont::Normal, Qt::green};
    options.disabledTextStyle = BWTextStyle{12, QFont::Normal, Qt::gray};
    options.fillColor = Qt::white;
    options.onPressed = [presses] { ++*presses; };
    return options;
}

void hover(QWidget *widget)
{
    // sendEvent delivers before it returns and takes no ownership, so an event on the stack is
    // enough and the hover state can be checked at once.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(widget, &enter);
}

// The offscreen pointer may start over the button.
void leave(QWidget *widget)
{
    QEvent exit(QEvent::Leave);
    QApplication::sendEvent(widget, &exit);
}

} // namespace

TEST(LabelButtonTest, ToolBarPicturesFollowTheNamingRule)
{
    const LabelButtonOptions plain = iconButtonPictures(QStringLiteral("btn_undo"), false);
    EXPECT_EQ(plain.icon, CvUtils::imgPath(QStringLiteral("btn_undo.png")));
    EXPECT_EQ(plain.disabledIcon, CvUtils::imgPath(QStringLiteral("btn_undo_disable.png")));
    // The selected picture is filled in only when the second argument is true; the disabled one is
    // there even with false, as the line above shows.
    EXPECT_TRUE(plain.selectedIcon.isEmpty());
    const LabelButtonOptions selectable = iconButtonPictures(QStringLiteral("btn_bold"), true);
    EXPECT_EQ(selectable.selectedIcon, CvUtils::imgPath(QStringLiteral("btn_bold_selected.png")));
}

TEST(LabelButtonTest, TheStateChoosesPictureCaptionStyleAndFill)
{
    int presses = 0;
    LabelButton button(stateful(&presses));
    button.resize(80, 32);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    // A second, equal set of options serves as the reference; it shares the counter, so setting it
    // later still counts into presses.
    const LabelButtonOptions base = stateful(&presses);

    leave(button.surface());
    EXPECT_EQ(button.shownIcon(), base.icon);
    hover(button.surface());
    ASSERT_TRUE(button.hovered());
    EXPECT_EQ(button.shownIcon(), base.hoverIcon);
    EXPECT_EQ(button.shownTextStyle().color, QColor(Qt::blue));

    // No leave is sent from here on and each set is copied from the one before, so the states pile
    // up: hovered, then also selected, then also disabled. That is what puts their precedence to
    // the test.
    LabelButtonOptions selected = base;
    selected.selected = true;
    button.setOptions(selected);
    EXPECT_EQ(button.shownIcon(), base.selectedIcon) << "selected wins over hovered";
    EXPECT_EQ(button.shownTextStyle().color, QColor(Qt::green));

    LabelButtonOptions disabled = selected;
    disabled.disabled = true;
    button.setOptions(disabled);
    EXPECT_EQ(button.shownIcon(), base.disabledIcon) << "disabled wins over selected and hovered";
    EXPECT_EQ(button.shownTextStyle().color, QColor(Qt::gray));
    // Opaque light grey in ARGB order, in place of the white fillColor from the options.
    EXPECT_EQ(button.surfaceColor().rgba(), 0xFFEEEEEEu);
    QTest::mouseClick(button.surface(), Qt::LeftButton);
    EXPECT_EQ(presses, 0);

    // The same click now counts, which shows that the 0 above came from the disabled state and not
    // from a click that missed.
    button.setOptions(base);
    QTest::mouseClick(button.surface(), Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    // With NoFocus a click on the button leaves the keyboard focus where it was, for instance in a
    // text field.
    EXPECT_EQ(button.surface()->focusPolicy(), Qt::NoFocus);
}

TEST(LabelButtonTest, WithoutAHoverPictureOrStyleThePointerChangesNothingShown)
{
    int presses = 0;
    LabelButtonOptions options = stateful(&presses);
    // An empty path and an unset optional both mean "no hover look", so the button has to fall
    // back to its normal picture and the black textStyle.
    options.hoverIcon.clear();
    options.hoverTextStyle.reset();
    LabelButton button(options);
    button.show();
    leave(button.surface());
    EXPECT_EQ(button.shownIcon(), options.icon);
    hover(button.surface());
    EXPECT_EQ(button.shownIcon(), options.icon);
    EXPECT_EQ(button.shownTextStyle().color, QColor(Qt::black));
}
