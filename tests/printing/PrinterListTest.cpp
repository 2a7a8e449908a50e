// The printer list with the supported models first, the default printer, the current printer and
// its change event, on the private CUPS schedulers.
#include "PrintingFixture.h"

#include "AppEvents.h"
#include "EventBus.h"
#include "PixspoolCups.h"
#include "PrinterUtil.h"

#include <QCoreApplication>

namespace {

QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result.append(QString::fromUtf8(name));
    return result;
}

class PrinterListTest : public PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        subscription = eventBus().on<CurrentPrinterChange>(&owner, [this](const CurrentPrinterChange &) { ++changes; });
    }

    // The bus delivers through the event loop.
    int deliveredChanges()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return changes;
    }

    static void useServer(const char *server)
    {
        PrinterUtil::setPackage(std::make_shared<pixspool::PixspoolCups>(server));
    }

    QObject owner;
    EventSubscription subscription;
    int changes = 0;
};

TEST(PrinterOrderTest, SupportedModelsFirstInTheModelsOrder)
{
    struct Case
    {
        const char *what;
        QStringList installed;
        QStringList models;
        QStringList ordered;
    };
    const Case cases[] = {
        {"models first, the rest in the system's order", names({"A", "B", "C", "D"}), names({"B", "D"}),
         names({"B", "D", "A", "C"})},
        {"in the models' order, not the system's", names({"A", "B", "C", "D"}), names({"D", "B"}),
         names({"D", "B", "A", "C"})},
        {"a name that differs in letter case is no model", names({"a", "B"}), names({"A"}), names({"a", "B"})},
        {"spaces count", names({"B ", "B"}), names({"B"}), names({"B", "B "})},
        {"only the first equal name moves", names({"A", "B", "B"}), names({"B"}), names({"B", "A", "B"})},
        {"a model without a printer adds nothing", names({"A"}), names({"X"}), names({"A"})},
        {"no printers", {}, names({"B"}), {}},
    };
    for (const Case &row : cases)
        EXPECT_EQ(PrinterUtil::orderPrinters(row.installed, row.models), row.ordered) << row.what;
}

TEST_F(PrinterListTest, TheSchedulersQueuesAndDefault)
{
    pixspool::PixspoolCups list(PRINTING_LIST_SERVER);
    EXPECT_EQ(list.printers(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(list.defaultPrinter(), std::optional<std::string>("C"));

    pixspool::PixspoolCups jobs(PRINTING_JOBS_SERVER);
    EXPECT_EQ(jobs.printers(), (std::vector<std::string>{"capture", "failing", "label203"}));
    EXPECT_EQ(jobs.defaultPrinter(), std::nullopt);

    pixspool::PixspoolCups unreachable(std::string(PRINTING_CAPTURED) + "/no-such.sock");
    EXPECT_TRUE(unreachable.printers().empty());
    EXPECT_EQ(unreachable.defaultPrinter(), std::nullopt);
}

TEST_F(PrinterListTest, LoadDataOrdersTheListAndTakesTheDefaultOnlyWhileNoneIsCurrent)
{
    publishModels(names({"B", "D"}));
    useServer(PRINTING_LIST_SERVER);
    EXPECT_TRUE(PrinterUtil::printers().isEmpty()) << "empty until the first load";

    PrinterUtil::loadData();
    EXPECT_EQ(PrinterUtil::printers(), names({"B", "D", "A", "C"}));
    EXPECT_EQ(PrinterUtil::currentPrinter(), QStringLiteral("C")) << "the default while none was current";
    EXPECT_EQ(deliveredChanges(), 1);

    PrinterUtil::setCurrentPrinter(QStringLiteral("A"));
    EXPECT_EQ(deliveredChanges(), 2);
    PrinterUtil::loadData();
    EXPECT_EQ(PrinterUtil::currentPrinter(), QStringLiteral("A")) << "the default never replaces a chosen printer";
    EXPECT_EQ(deliveredChanges(), 2);

    // A printer the system no longer lists stays current until another is chosen.
    useServer(PRINTING_JOBS_SERVER);
    PrinterUtil::loadData();
    EXPECT_EQ(PrinterUtil::printers(), names({"capture", "failing", "label203"}));
    EXPECT_EQ(PrinterUtil::currentPrinter(), QStringLiteral("A"));
    EXPECT_EQ(deliveredChanges(), 2);
}

TEST_F(PrinterListTest, OneChangeEventPerRealChange)
{
    PrinterUtil::setCurrentPrinter(QStringLiteral("B"));
    PrinterUtil::setCurrentPrinter(QStringLiteral("B"));
    EXPECT_EQ(deliveredChanges(), 1) << "choosing the same printer again changes nothing";
    PrinterUtil::setCurrentPrinter(QStringLiteral("b"));
    PrinterUtil::setCurrentPrinter(QString());
    EXPECT_EQ(deliveredChanges(), 3);
    EXPECT_TRUE(PrinterUtil::currentPrinter().isEmpty());
}

TEST_F(PrinterListTest, WithoutADefaultNoPrinterBecomesCurrent)
{
    publishModels(names({"label203"}));
    useServer(PRINTING_JOBS_SERVER);
    PrinterUtil::loadData();
    EXPECT_EQ(PrinterUtil::printers(), names({"label203", "capture", "failing"}));
    EXPECT_TRUE(PrinterUtil::currentPrinter().isEmpty());
    EXPECT_EQ(deliveredChanges(), 0);
}

} // namespace
