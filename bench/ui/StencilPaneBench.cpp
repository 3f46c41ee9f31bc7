// The Stencils pane on a category of 500 stored stencils: filling the grid (no picture made), a scroll step that
// draws the cells it brings into view (goal: under 16 ms a frame) against the same step over cells whose pictures
// are ready (the baseline, same run), how many pictures the first frame made (only the cells shown), and the
// memory all 500 pictures take (goal: under 40 MB).
#include "bench/BenchSupport.h"
#include "decor/stencil/StencilCollection.h"
#include "decor/stencil/StencilDrawObject.h"
#include "decor/stencil/StencilSet.h"
#include "objects/PolyCurveDo.h"
#include "panes/StencilCell.h"
#include "panes/StencilPane.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCConfigurableCollectionNode.h"
#include "platform/common/OCRegistry.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kBenchStencils = 500;
// One name for three uses: the collection that is made, the stored last collection and the
// FillGrid calls. They must agree for the pane to show these stencils.
const QString kBenchCategory = QStringLiteral("Bench Stencils");

// A star of 5 to 12 points, so that each cell draws a different outline.
CPtr<CBaseDo> BenchStar(int i)
{
    // The point count follows i % 8 and the size i % 5, which gives 40 shapes before the sequence
    // starts over. For i = 13 that is 10 points at a scale of 1.3.
    const int points = 5 + i % 8;
    O2DCurve star;
    for (int k = 0; k < points * 2; ++k) {
        // Two vertices per point, half a point's angle apart, so points * 2 steps make one full
        // turn. Even k lies on the outer radius and odd k on the inner: for i = 13, 93,600 and
        // 39,000 units around the centre at 72,000.
        const double angle = M_PI * k / points;
        const double radius = (k % 2 ? 30000.0 : 72000.0) * (1.0 + (i % 5) * 0.1);
        star.AddLine(CPoint(LONG(72000 + radius * std::cos(angle)), LONG(72000 + radius * std::sin(angle))));
    }
    // The last vertex is not a repeat of the first, so the outline needs this flag to be closed.
    star.SetIsClosed(true);
    O2DPolyCurve curves;
    curves.Add(star);
    auto stencil = MakePtr<StencilDrawObject>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves)));
    stencil->PrepareNewStencil();
    return CPtr<CBaseDo>(stencil);
}

// Loads the stencil set if needed, adds the category, fills it and saves it. Any failure returns
// false, which main keeps in s_ready. Needs the registry to be initialised, since the last step
// writes a user setting.
bool MakeBenchCategory()
{
    StencilSet& set = StencilSet::GetInstance();
    if (!set.IsLoaded() && !set.Load(QStringLiteral("directories")))
        return false;
    bool exists = false;
    OCConfigurableCollectionNode* node = set.AddCollection(nullptr, kBenchCategory, exists);
    // Covers two failures at once: no node was returned, or its collection is of another kind.
    auto* collection = node ? dynamic_cast<StencilCollection*>(node->GetCollection().get()) : nullptr;
    if (!collection)
        return false;
    for (int i = 0; i < BenchSize(kBenchStencils); ++i)
        collection->Add(Stencil(BenchStar(i)));
    if (!collection->Save())
        return false;
    OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)
        ->Set(QStringLiteral("UI"), QStringLiteral("LastStencilCollection"), kBenchCategory);
    return true;
}

// A pane on a host window of its own, made anew by each benchmark, so that pictures made in one
// benchmark's cells are not counted in the next.
struct BenchStencilPane {
    BenchStencilPane()
    {
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 700), nullptr, 0);
        pane.Create(&host);
        pane.MoveWindow(0, 0, 300, 700);
        pane.ShowWindow(SW_SHOW);
        // Handles the events queued by creating and showing the windows here, before a caller
        // starts timing.
        QCoreApplication::processEvents();
    }
    ~BenchStencilPane()
    {
        // The child goes before its parent, while the host window it was created on still exists.
        pane.DestroyWindow();
        host.DestroyWindow();
    }
    int Pictures() const
    {
        // Asks HasPicture and not EnsurePicture, which would make the missing pictures and spoil
        // the count.
        int made = 0;
        for (int i = 0; i < pane.GetCellCount(); ++i)
            made += pane.GetCellAt(i)->HasPicture() ? 1 : 0;
        return made;
    }
    CWnd host;
    StencilPane pane{StencilPane::kStencilMode};
};

// Set once by main before the benchmarks run. Without the category they report an error instead of
// timing an empty grid.
bool s_ready = false;

void BM_FillCategory(benchmark::State& state)
{
    if (!s_ready) {
        state.SkipWithError("no category");
        return;
    }
    // Made outside the loop, so that the iterations time FillGrid alone and not the creation of
    // windows.
    BenchStencilPane shown;
    for (auto _ : state)
        shown.pane.FillGrid(kBenchCategory);
    state.counters["cells"] = shown.pane.GetCellCount();
    // Read straight after the last fill, with no render in between, so it tells whether filling
    // itself made pictures.
    state.counters["pictures"] = shown.Pictures();
}
BENCHMARK(BM_FillCategory)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

// One scroll step a frame down the grid and back, each frame drawn whole.
void ScrollFrames(benchmark::State& state, BenchStencilPane& shown, bool refillEachPass)
{
    OrvexUiGdi::CGridCategoryCtrl* grid = shown.pane.GetGrid();
    // The scroll range must match the cells just filled in before the total height and positions
    // are used.
    grid->RecalcScrollbar();
    QImage frame(grid->size(), QImage::Format_RGB32);
    // The furthest scroll position, kept at 1 or more. If the cells fit the grid, any step passes
    // the range and the position stays at 0.
    const int range = std::max(1, grid->GetTotalHeight() - grid->height());
    int position = 0;
    for (auto _ : state) {
        // Half a grid height per frame, so half of what is drawn is new. With a height of 600 and
        // a total of 10,000 the range is 9,400: positions run 300, 600 up to 9,300, and the next,
        // 9,600, jumps back to 0.
        position += grid->height() / 2;
        if (position > range) {
            position = 0;
            // By the end of a pass the cells shown have their pictures, so a second pass would
            // time ready ones. The refill starts over with new cells, and the timer is paused to
            // keep its cost out of the frames.
            if (refillEachPass) {
                state.PauseTiming();
                shown.pane.FillGrid(kBenchCategory);
                grid->RecalcScrollbar();
                state.ResumeTiming();
            }
        }
        grid->SetScrollPos(position);
        // render draws at once into the image, so the frame's whole cost falls inside the
        // iteration and does not wait for a paint event.
        grid->render(&frame);
    }
}

void BM_ScrollMakingPictures(benchmark::State& state)
{
    if (!s_ready) {
        state.SkipWithError("no category");
        return;
    }
    BenchStencilPane shown;
    shown.pane.FillGrid(kBenchCategory);
    // The frame at position 0 is drawn before timing starts, to count the pictures one view needs.
    // The timed loop adds its step before drawing, so it begins further down.
    QImage first(shown.pane.GetGrid()->size(), QImage::Format_RGB32);
    shown.pane.GetGrid()->render(&first);
    state.counters["pictures_first_frame"] = shown.Pictures();
    ScrollFrames(state, shown, true);
}
BENCHMARK(BM_ScrollMakingPictures)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(100));

void BM_ScrollReadyPictures(benchmark::State& state)
{
    if (!s_ready) {
        state.SkipWithError("no category");
        return;
    }
    BenchStencilPane shown;
    shown.pane.FillGrid(kBenchCategory);
    double bytes = 0;
    // Makes the picture of every cell before the timed loop and adds up their sizes. Passing false
    // below keeps these cells, and so their pictures, for the whole run.
    for (int i = 0; i < shown.pane.GetCellCount(); ++i)
        bytes += double(shown.pane.GetCellAt(i)->EnsurePicture().sizeInBytes());
    state.counters["all_pictures_MB"] = bytes / (1024.0 * 1024.0);
    ScrollFrames(state, shown, false);
}
BENCHMARK(BM_ScrollReadyPictures)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(100));

} // namespace

int main(int argc, char** argv)
{
    // The stored set lives in a user folder of the run's own.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mivora-bench-XXXXXX"));
    // Stops before anything is stored, as without the folder the run would have no place of its
    // own to write to.
    if (!home.isValid())
        return 2;
    const QByteArray root = home.path().toUtf8();
    // HOME is redirected along with the XDG folders, because paths that do not follow XDG are
    // derived from it. This has to come before QApplication and the registry.
    setenv("HOME", root.constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    // Qt picks its platform plugin when QApplication is constructed. A value set by the caller is
    // kept, so the bench can also run on a real display.
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    OCAppRegistry::Instance()->SetInstallFolder(home.path() + QStringLiteral("/install"));
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("StencilBench"),
                                    QStringLiteral("1.0"), QStringLiteral("Misc"));
    OCAppUserFile::Instance()->Init(QString(), QString(), QString(), QString(), 0);
    // Comes after both Init calls, because it stores the category and a user setting.
    s_ready = MakeBenchCategory();
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    // Lets go of the stencils while the application and the temporary folder still exist.
    StencilSet::GetInstance().Unload();
    return result;
}
