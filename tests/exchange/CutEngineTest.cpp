// The cut engine: the outline of the printable top-level objects, cut holes first and nearest next, the cutter's
// resolution kept sane, and a cut job written to a file through the same path a cutter is fed.
#include "ExchangeDocument.h"
#include "support/FileBytes.h"

#include "exchange/CutOrder.h"
#include "exchange/CuttingVisitor.h"
#include "exchange/PrintEngine.h"
#include "objects/PortholeDo.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace ExchangeTest;

namespace {

// Lists the four corners once, without repeating the first at the end, and starts at the left top
// one. All squares run the same way round, so whether one is a hole can only be told from its
// lying inside another.
O2DArrayPoint CutSquare(LONG left, LONG top, LONG side)
{
    return O2DArrayPoint{{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}};
}

// The order paths are cut in, as the index each had in the list given.
std::vector<int> CutSequence(const std::vector<O2DArrayPoint>& paths, const CutOrder::Weights& weights)
{
    // The callback gets a path and not its index, so the index is found by comparing points. Equal
    // paths would each be listed under both their indexes, so this helper is only for lists
    // without duplicates.
    std::vector<int> order;
    CutOrder cut(paths, weights, [&](const O2DArrayPoint& path) {
        for (int i = 0; i < int(paths.size()); ++i)
            if (paths[i] == path)
                order.push_back(i);
    });
    cut.EmitAll();
    return order;
}

O2DPolyPolygon VisitFirstSpread(CVantilDoc& doc, int bleed, double stepsPerMm = 20)
{
    // The bleed is in document units of 1/72000 inch, positive outwards and negative inwards, as
    // the bleed cases further down show.
    CCuttingVisitor visitor(stepsPerMm, bleed);
    visitor.VisitSpread(doc.GetSpread(0).get());
    return visitor.GetPolygons();
}

} // namespace

TEST(CutEngineTest, PathsAreCutNearestFirstWithHolesBeforeWhatHoldsThem)
{
    struct Case {
        const char* name;
        std::vector<O2DArrayPoint> paths;
        CutOrder::Weights weights;
        std::vector<int> expected;
    };
    const CutOrder::Weights even;
    CutOrder::Weights forwardCostly;   // moving towards increasing x is dear
    forwardCostly.increasingX = 10.0;
    // Cutting starts from the origin. In the ring case the outside begins right there and is still
    // cut last, so lying inside comes before distance. In the dear case 10000 towards increasing x
    // weighs as 100000, so the square 20000 away in y goes first.
    const Case kCases[] = {
        {"nearest first from the origin", {CutSquare(50000, 0, 1000), CutSquare(10000, 0, 1000), CutSquare(30000, 0, 1000)}, even, {1, 2, 0}},
        {"a ring's hole before its outside", {CutSquare(0, 0, 10000), CutSquare(2000, 2000, 2000)}, even, {1, 0}},
        {"nested shapes from the innermost out",
         {CutSquare(0, 0, 30000), CutSquare(5000, 5000, 20000), CutSquare(10000, 10000, 5000)}, even, {2, 1, 0}},
        {"a dear direction is put off",
         {CutSquare(10000, 0, 1000), CutSquare(0, 20000, 1000)}, forwardCostly, {1, 0}},
        {"equal distances keep the list order", {CutSquare(10000, 0, 1000), CutSquare(0, 10000, 1000)}, even, {0, 1}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CutSequence(c.paths, c.weights), c.expected);
    }
}

TEST(CutEngineTest, IdenticalPathsAreEachCutOnce)
{
    const std::vector<O2DArrayPoint> twins = {CutSquare(0, 0, 5000), CutSquare(0, 0, 5000)};
    int cuts = 0;
    // Counts calls instead of using CutSequence, which would list four indexes for these two
    // paths. Equal paths each lie within the other's bounds, and neither may be dropped or keep
    // the other waiting.
    CutOrder cut(twins, CutOrder::Weights(), [&](const O2DArrayPoint&) { ++cuts; });
    cut.EmitAll();
    EXPECT_EQ(cuts, 2);
}

TEST(CutEngineTest, StepsPerMmAreKeptWithinWhatACutterCanHave)
{
    struct Case {
        double steps;
        int tolerance;   // 1/72000 inch
    };
    // One millimetre is 72000 / 25.4 = 2834 whole units, and the tolerance is the length of one
    // cutter step: at 20 steps it is 141.7, cut down to 141. Above 2834 steps the length would
    // fall below one unit, so it stays at 1.
    const Case kCases[] = {{0, 2834}, {-5, 2834}, {1, 2834}, {20, 141}, {2834, 1}, {5000, 1}, {1e12, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(CCuttingVisitor::FlatteningTolerance(c.steps), c.tolerance);
    }
    // NaN is handled like the lowest value, one step per millimetre, and does not spread into the
    // result.
    EXPECT_EQ(CCuttingVisitor::FlatteningTolerance(std::nan("")), 2834);
    EXPECT_EQ(OCCutterSettings::ClampStepsPerMm(0), 1);
    EXPECT_EQ(OCCutterSettings::ClampStepsPerMm(99999), 2834);
}

TEST(CutEngineTest, OverlappingObjectsGiveOneOutlineAndTheBleedMovesIt)
{
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(1);
    // Both squares of the test document lie on layer 1. On their own they give two outlines, so
    // the single polygon expected below comes from the bridge added here.
    CLayer* layer = doc->GetSpread(0)->GetLayer(1).get();
    // A third square bridging the two makes one shape of all three.
    layer->AddObject(FlatSquare(CRect(50000, 20000, 100000, 50000), RGB(0, 255, 0)));
    struct Case {
        const char* name;
        int bleed;
        CRect box;
    };
    // The bleed moves each side by its own amount. With 3600 the left side goes from 9000 to 5400
    // and the right from 135000 to 138600; with -3600 they go to 12600 and 131400.
    const Case kCases[] = {
        {"on the outline", 0, CRect(9000, 9000, 135000, 63000)},
        {"outside", 3600, CRect(5400, 5400, 138600, 66600)},
        {"inside", -3600, CRect(12600, 12600, 131400, 59400)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const O2DPolyPolygon cut = VisitFirstSpread(*doc, c.bleed);
        // Fatal on purpose, since the box of several outlines could match even if the shapes had
        // not been merged.
        ASSERT_EQ(cut.GetPolyCount(), 1);
        const CRect box = cut.GetBBox();
        EXPECT_NEAR(box.left, c.box.left, 2);
        EXPECT_NEAR(box.top, c.box.top, 2);
        EXPECT_NEAR(box.right, c.box.right, 2);
        EXPECT_NEAR(box.bottom, c.box.bottom, 2);
    }
}

TEST(CutEngineTest, HiddenLayersAndEmptyFramesAreNotCut)
{
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(1);
    // The starting count, so that the two checks after it show what the added frame and the hidden
    // layer change.
    EXPECT_EQ(VisitFirstSpread(*doc, 0).GetPolyCount(), 2);
    doc->GetSpread(0)->GetLayer(1)->AddObject(MakePtr<CPortholeDo>());
    EXPECT_EQ(VisitFirstSpread(*doc, 0).GetPolyCount(), 2) << "an empty frame cuts nothing";
    // Neither printed nor shown (printing may follow what is shown).
    doc->GetSpread(0)->GetLayer(1)->SetFlag(CLayer::kPrintable, false);
    // All objects of the spread are on this layer, so with it neither printable nor visible no
    // polygon may remain.
    doc->GetSpread(0)->GetLayer(1)->SetVisible(false);
    EXPECT_EQ(VisitFirstSpread(*doc, 0).GetPolyCount(), 0);
}

TEST(CutEngineTest, TheRegistrationOffsetAndWeightsFollowTheSheetsOrientation)
{
    CPrintJob job;
    job.registrationRect = CRect(10, 5, 200, 280);
    job.originX = 1000;
    job.originY = 2000;
    // The rectangle is in millimetres and the origin in units of 1/72000 inch. Its left of 10 is
    // 28346 units, less 1000 gives 27346; its top of 5 is 14173, less 2000 gives 12173. The other
    // orientation turns both signs.
    EXPECT_EQ(CPrintRenderer::RegistrationOffset(job, false), CPoint(27346, 12173));
    EXPECT_EQ(CPrintRenderer::RegistrationOffset(job, true), CPoint(-27346, -12173));
    double ix = 0, iy = 0, dx = 0, dy = 0;
    CPrintRenderer::Weights(job, true, ix, iy, dx, dy);
    // The values are the weights for increasing x, increasing y, decreasing x and decreasing y.
    // Changing the orientation swaps the x and y weights and leaves the numbers as they are.
    EXPECT_EQ((std::vector<double>{ix, iy, dx, dy}), (std::vector<double>{1.0, 0.25, 2.0, 0.25}));
    CPrintRenderer::Weights(job, false, ix, iy, dx, dy);
    EXPECT_EQ((std::vector<double>{ix, iy, dx, dy}), (std::vector<double>{0.25, 1.0, 0.25, 2.0}));
}

TEST(CutEngineTest, ACutJobPrintsToAFileThroughTheSamePath)
{
    QTemporaryDir dir;
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(2);
    CPrintJob job;
    job.cut = true;
    job.stepsPerMm = 0;   // corrected, not a division by zero
    job.outputFile = dir.filePath(QStringLiteral("cut.pdf"));
    CPrintEngine engine(doc.get());
    auto imposition = CImposition::CreateImposition(job.printSettings);
    const OrvexUiGdi::PrintQueueInfo queue;
    OCPrinter cutter(queue);
    // The imposition has to be given the document model, the settings and the printer before it is
    // moved into Run. After the move the engine owns it and the test must not touch it.
    ASSERT_TRUE(imposition->Set(doc->GetDocModel(), &job.printSettings, &cutter));
    ASSERT_TRUE(engine.Run(job, nullptr, std::move(imposition))) << engine.GetError().toStdString();
    const QByteArray pdf = ReadAll(job.outputFile);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The character after the name matters: "/Type /Pages" is the page tree of a PDF and must not
    // be counted. What remains is one page object for each of the two spreads.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 2);
}

TEST(CutEngineTest, AJobThatCannotStartReportsItsFailure)
{
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(1);
    CPrintEngine engine(doc.get());
    CPrintJob job;
    job.cut = true;
    // The folder does not exist, so the output file cannot be created and Run must fail with a
    // text to show.
    job.outputFile = QStringLiteral("/nonexistent/folder/cut.pdf");
    auto imposition = CImposition::CreateImposition(job.printSettings);
    OCPrinter cutter{OrvexUiGdi::PrintQueueInfo()};
    ASSERT_TRUE(imposition->Set(doc->GetDocModel(), &job.printSettings, &cutter));
    EXPECT_FALSE(engine.Run(job, nullptr, std::move(imposition)));
    EXPECT_FALSE(engine.GetError().isEmpty());

    // This job has neither an output file nor a printer, and its imposition has not been set up,
    // so the run has nowhere to send the cut.
    CPrintJob noCutter;
    noCutter.cut = true;
    EXPECT_FALSE(engine.Run(noCutter, nullptr, CImposition::CreateImposition(noCutter.printSettings)));
    EXPECT_FALSE(engine.GetError().isEmpty());
}

namespace {

// Records what a run shows and cancels when asked to at a page.
class RecordedProgress : public IPrintProgress {
public:
    // Pages are counted from 1, so the default of 0 matches no page and the run is never
    // cancelled.
    explicit RecordedProgress(int cancelAfterPage = 0) : m_cancelAfter(cancelAfterPage) {}
    void Begin(const QString& document, const QString&, const QString& port, const CPtr<AbortFlag>& abort) override
    {
        // The port carries the output path. Only the file name is recorded, because the temporary
        // folder has a different name in each run.
        events.push_back("begin " + document.toStdString() + " " + QFileInfo(port).fileName().toStdString());
        m_abort = abort;
    }
    void Page(int page, int pages) override
    {
        events.push_back(std::to_string(page) + " of " + std::to_string(pages));
        // Setting the shared flag is all that happens here. The run has to notice it by itself,
        // either through the flag or by asking Continue.
        if (page == m_cancelAfter && m_abort)
            m_abort->Set();   // as Cancel does while the page draws
    }
    // Without a flag there is nothing to cancel, so the run goes on.
    bool Continue() override { return !m_abort || !m_abort->IsSet(); }
    void End() override { events.push_back("end"); }

    std::vector<std::string> events;

private:
    int m_cancelAfter;
    CPtr<AbortFlag> m_abort;
};

// Holds plain values because the engine, the document and the temporary folder are gone once
// RunThreeSheets returns.
struct ProgressRun {
    bool ok;
    QString error;
    bool cancelled;
    bool fileWritten;
};

ProgressRun RunThreeSheets(RecordedProgress& progress)
{
    QTemporaryDir dir;
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(3);
    doc->SetTitleText(QStringLiteral("Garden"));
    CPrintJob job;
    job.cut = true;
    job.outputFile = dir.filePath(QStringLiteral("cut.pdf"));
    CPrintEngine engine(doc.get());
    auto imposition = CImposition::CreateImposition(job.printSettings);
    OCPrinter cutter{OrvexUiGdi::PrintQueueInfo()};
    // The fatal gtest assertions only work in functions that return void, so a failure here is
    // handed back as a result and shows up in the caller's check of ok.
    if (!imposition->Set(doc->GetDocModel(), &job.printSettings, &cutter))
        return {false, QStringLiteral("no imposition"), false, false};
    const bool ok = engine.Run(job, nullptr, std::move(imposition), &progress);
    // The file is looked for before the function returns, since the temporary folder is deleted
    // with everything in it when dir goes out of scope.
    return {ok, engine.GetError(), engine.WasCancelled(), QFileInfo::exists(job.outputFile)};
}

} // namespace

TEST(CutEngineTest, ARunShowsEachPageOfAllAndEndsItsWindow)
{
    RecordedProgress progress;
    const ProgressRun run = RunThreeSheets(progress);
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    EXPECT_TRUE(run.fileWritten);
    // Comparing the whole list checks the order as well: the window opens once, each sheet is
    // reported as it comes, and the end follows the last sheet.
    EXPECT_EQ(progress.events,
              (std::vector<std::string>{"begin Garden cut.pdf", "1 of 3", "2 of 3", "3 of 3", "end"}));
}

TEST(CutEngineTest, ACutCancelledAfterItsFirstSheetWritesNothing)
{
    RecordedProgress progress(1);
    const ProgressRun run = RunThreeSheets(progress);
    EXPECT_FALSE(run.ok);
    EXPECT_TRUE(run.cancelled);
    EXPECT_TRUE(run.error.contains(QStringLiteral("cancelled")));
    EXPECT_FALSE(run.fileWritten);
    // Page 1 had already been announced when the flag was set, page 2 must not be. The end still
    // comes, so a cancelled run closes its window too.
    EXPECT_EQ(progress.events, (std::vector<std::string>{"begin Garden cut.pdf", "1 of 3", "end"}));
    // The flag was this run's: the next run goes through.
    RecordedProgress again;
    EXPECT_TRUE(RunThreeSheets(again).ok);
}
