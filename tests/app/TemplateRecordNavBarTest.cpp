// The title bar of the pages without a search: the refresh button runs its handler once however
// fast it is clicked, the same bar serves any page, and its customer-service button opens the
// support contacts, which a tap copies.
#include "DialogServiceFixture.h"

#include "AppTranslation.h"
#include "CustomerServiceDialog.h"
#include "MineContactCell.h"
#include "TemplateRecordNavBar.h"
#include "WaitFor.h"
#include "design/BWClick.h"
#include "design/RotationAnimationTap.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class TemplateRecordNavBarTest : public DialogServiceTest
{
protected:
    // A bar shown in the window's home page area with a counting refresh handler.
    TemplateRecordNavBar *bar(const QString &title, int *refreshes)
    {
        auto *shown = new TemplateRecordNavBar(
            title, [refreshes] { ++*refreshes; }, window.get());
        shown->resize(900, TemplateRecordNavBar::barHeight);
        shown->show();
        return shown;
    }
};

} // namespace

TEST_F(TemplateRecordNavBarTest, ClicksWhileThePictureTurnsOrWithinTheDebounceRefreshOnce)
{
    int refreshes = 0;
    TemplateRecordNavBar *navBar = bar(u"Print records"_s, &refreshes);
    RotationAnimationTap *refresh = navBar->refreshButton();
    QTest::mouseClick(refresh, Qt::LeftButton);
    EXPECT_TRUE(refresh->turning());
    QTest::mouseClick(refresh, Qt::LeftButton);
    QTest::mouseClick(refresh, Qt::LeftButton);
    EXPECT_EQ(refreshes, 1);
    // Once the turn and the debounce are over, the next click refreshes again.
    ASSERT_TRUE(waitFor([&] {
        QTest::mouseClick(refresh, Qt::LeftButton);
        return refreshes == 2;
    })) << "a later click refreshes again";
}

TEST_F(TemplateRecordNavBarTest, TheSameBarServesAnyPageWithItsTitleAndHandler)
{
    int records = 0;
    int help = 0;
    TemplateRecordNavBar *first = bar(u"Print records"_s, &records);
    TemplateRecordNavBar *second = bar(u"Common problem"_s, &help);
    EXPECT_EQ(first->findChild<QLabel *>(u"navTitle"_s)->text(), u"Print records"_s);
    EXPECT_EQ(second->findChild<QLabel *>(u"navTitle"_s)->text(), u"Common problem"_s);
    QTest::mouseClick(second->refreshButton(), Qt::LeftButton);
    EXPECT_EQ(help, 1);
    EXPECT_EQ(records, 0);
    EXPECT_EQ(first->height(), TemplateRecordNavBar::barHeight);
}

TEST_F(TemplateRecordNavBarTest, TheServiceButtonShowsTheContactsAndATapCopiesEach)
{
    int refreshes = 0;
    QTest::mouseClick(bar(u"Help"_s, &refreshes)->serviceButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return topPage<CustomerServiceDialog>() != nullptr; })) << "the pop-up opens";
    CustomerServiceDialog *dialog = topPage<CustomerServiceDialog>();
    EXPECT_EQ(dialog->size(), CustomerServiceDialog::dialogSize);
    const struct
    {
        MineContactCell *cell;
        const char *value;
        const char *nameKey;
    } cells[] = {{dialog->phoneCell(), SupportContact::phone, "mine_customer_service"},
                 {dialog->emailCell(), SupportContact::email, "mine_mail"}};
    for (const auto &each : cells) {
        const QString value = QString::fromLatin1(each.value);
        EXPECT_EQ(each.cell->findChild<QLabel *>(u"contactText"_s)->text(), translate(each.nameKey) + u"："_s + value);
        QApplication::clipboard()->clear();
        QTest::mouseClick(each.cell->button(), Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->text(), value);
        EXPECT_TRUE(waitFor([] { return toastText() == translate("success_copy"); }));
    }
    EXPECT_EQ(refreshes, 0);
}
