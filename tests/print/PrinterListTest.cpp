// The printer list over a printing system of the test's own: the current printer, cutters registered and
// forgotten, their settings kept in the registry, and the resolution a cutter may have.
#include "platform/common/OCRegistry.h"
#include "platform/print/Printer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A print system with a fixed list of queues. It prints nothing: SubmitFile notes the queue's
// name, returns 1 and leaves its last argument untouched.
class ListedQueues : public IPrintSystem {
public:
    explicit ListedQueues(std::vector<PrintQueueInfo> queues) : m_queues(std::move(queues)) {}
    std::vector<PrintQueueInfo> ListQueues() override { return m_queues; }
    int SubmitFile(const QString& queue, const QString&, const QString&, int, int, QString&) override
    {
        sent.append(queue);
        return 1;
    }
    QStringList sent;

private:
    std::vector<PrintQueueInfo> m_queues;
};

// Fields other than the name and the default flag keep their initial values; a test that needs
// paper or margins sets them itself.
PrintQueueInfo Queue(const char* name, bool isDefault = false)
{
    PrintQueueInfo info;
    info.name = QString::fromLatin1(name);
    info.isDefault = isDefault;
    return info;
}

} // namespace

TEST(PrinterListTest, TheCurrentPrinterIsTheChosenOneElseTheDefault)
{
    // The printer list is one shared object that outlives each test, so a test installs its own
    // print system before asking it anything.
    OCSystemPrinters& printers = OCSystemPrinters::Instance();
    printers.SetPrintSystem(std::make_unique<ListedQueues>(std::vector{Queue("office"), Queue("photo", true)}));
    ASSERT_TRUE(printers.GetCurPrinter(false));
    // The default wins although it is second in the list; nothing has been chosen yet.
    EXPECT_EQ(printers.GetCurPrinter(false)->GetPrinterName(), QStringLiteral("photo"));
    printers.SetCurPrinter(QStringLiteral("office"));
    EXPECT_EQ(printers.GetCurPrinter(true)->GetPrinterName(), QStringLiteral("office"));
    // The element type is spelled out because an empty list gives the compiler nothing to deduce
    // it from. With no queues, the earlier choice of office does not survive.
    printers.SetPrintSystem(std::make_unique<ListedQueues>(std::vector<PrintQueueInfo>{}));
    EXPECT_EQ(printers.GetCurPrinter(true), nullptr);
}

TEST(PrinterListTest, CuttersAreRegisteredPrintersWhoseSettingsAreKept)
{
    QTemporaryDir dir;
    OCRegistry registry(dir.filePath(QStringLiteral("settings.ini")), false);
    OCSystemPrinters& printers = OCSystemPrinters::Instance();
    printers.SetPrintSystem(std::make_unique<ListedQueues>(std::vector{Queue("office"), Queue("plotter"), Queue("vinyl")}));
    printers.SetRegistry(&registry);
    EXPECT_EQ(printers.GetCurrentCutter(false), -1);
    EXPECT_EQ(printers.GetCurCutter(false), nullptr);

    OCCutterSettings vinyl = printers.GetSettingForCutter(printers.FindPrinter(QStringLiteral("vinyl")));
    EXPECT_EQ(vinyl.stepsPerMm, 20) << "defaults for a new cutter";
    vinyl.stepsPerMm = 0;   // out of range: kept sane
    vinyl.costForward = 3.5;
    vinyl.registrationRect = CRect(10, 12, 200, 280);
    printers.SetSettingForCutter(vinyl);
    // Storing the default settings unchanged is enough to register plotter as a cutter.
    printers.SetSettingForCutter(printers.GetSettingForCutter(printers.FindPrinter(QStringLiteral("plotter"))));
    EXPECT_EQ(printers.GetNumberOfSystemCutters(), 2);
    EXPECT_FALSE(printers.IsIndexACutter(0));
    // The index counts all printers, not just cutters: vinyl is number 2 of office, plotter and
    // vinyl.
    EXPECT_TRUE(printers.IsIndexACutter(2));
    printers.SetCurrentCutter(printers.FindCutterNumByName(QStringLiteral("vinyl")));
    ASSERT_TRUE(printers.SaveCutterList());

    // Read back as the next run of the program would.
    printers.SetRegistry(nullptr);
    EXPECT_EQ(printers.GetNumberOfSystemCutters(), 0);
    printers.SetRegistry(&registry);
    ASSERT_EQ(printers.GetNumberOfSystemCutters(), 2);
    ASSERT_TRUE(printers.GetCurCutter(false));
    EXPECT_EQ(printers.GetCurCutter(false)->GetPrinterName(), QStringLiteral("vinyl"));
    const OCCutterSettings kept = printers.GetSettingForCutter(printers.GetCurCutter(false));
    // The 0 stored above comes back as 1.
    EXPECT_EQ(kept.stepsPerMm, 1);
    EXPECT_EQ(kept.costForward, 3.5);
    EXPECT_EQ(kept.registrationRect, CRect(10, 12, 200, 280));

    printers.EraseCutterSettings(printers.FindPrinter(QStringLiteral("vinyl")));
    EXPECT_EQ(printers.GetNumberOfSystemCutters(), 1);
    EXPECT_EQ(printers.GetCurCutter(false)->GetPrinterName(), QStringLiteral("plotter")) << "the first that is left";
    // The registry is a local while the printer list lives on, so its pointer is taken back before
    // the registry goes.
    printers.SetRegistry(nullptr);
}

TEST(PrinterListTest, LandscapeTurnsThePaperAndItsMargins)
{
    PrintQueueInfo info = Queue("office");
    info.paper = CSize(612000, 792000);
    // These are four distances from the edges, not a rectangle; all differ, so a mix-up would
    // show.
    info.margins = CRect(1000, 2000, 3000, 4000);
    OCPrinter printer(info);
    EXPECT_EQ(printer.GetPrintableRect(), CRect(1000, 2000, 609000, 788000));
    // At 1000 dots per inch, 612000 / 72000 = 8.5 in gives 8500.
    EXPECT_EQ(printer.GetPageSize(1000), CSize(8500, 11000));
    printer.SetIsLandscape(true);
    EXPECT_EQ(printer.GetPaperSize(), CSize(792000, 612000));
    // The old top margin is now left, the right one top, the bottom one right and the left one
    // bottom: 792000 - 4000 = 788000 and 612000 - 1000 = 611000.
    EXPECT_EQ(printer.GetPrintableRect(), CRect(2000, 3000, 788000, 611000));
}
