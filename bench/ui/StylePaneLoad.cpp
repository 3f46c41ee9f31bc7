// The Styles tab on a category of 200 style files: from asking for the category until the first cell shows
// (goal: under 100 ms) and until every cell shows (goal: under 1 s), with the longest time the user-interface
// thread went without turning its event loop meanwhile (goal: never over 16 ms).
#include "bench/BenchSupport.h"
#include "panes/GraphicStylePane.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleEffectComponent.h"
#include "styles/GraphicStyleFolders.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kBenchStyles = 200;
const QString kBenchCategory = QStringLiteral("Bench Styles");

bool s_ready = false;

// 200 styles, each a drop shadow of its own colour with its preview.
bool MakeBenchCategory()
{
    const QString user = GraphicStyleFolders::GetFolderPair().user;
    if (user.isEmpty())
        return false;
    const QString folder = user + kBenchCategory + QStringLiteral("/All/");
    for (int i = 0; i < BenchSize(kBenchStyles); ++i) {
        CGraphicStyle style;
        style.InitNew();
        style.Find<CGraphicStyleEffectComponent>(5)->SetValue(26, 1.0);
        style.Find<CGraphicStyleEffectComponent>(5)->SetValue(33, double(RGB(i % 256, 40, 200)));
        style.MakePreview(i % 4);
        if (FAILED(style.SaveToFile(folder + QStringLiteral("Style %1.gstyle").arg(i, 3, 10, QLatin1Char('0')))))
            return false;
    }
    return true;
}

int StyleCells(const QListWidget& grid)
{
    int cells = 0;
    for (int row = 0; row < grid.count(); ++row)
        cells += grid.item(row)->data(GraphicStylePane::kKindRole).toInt() == GraphicStylePane::kStyleCell ? 1 : 0;
    return cells;
}

void BM_StylePaneLoad(benchmark::State& state)
{
    if (!s_ready) {
        state.SkipWithError("no category");
        return;
    }
    CWnd host;
    host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 700), nullptr, 0);
    GraphicStylePane pane;
    pane.Create(&host);
    pane.MoveWindow(0, 0, 250, 700);
    pane.ShowWindow(SW_SHOW);
    QCoreApplication::processEvents();
    while (pane.IsLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const int expected = int(BenchSize(kBenchStyles));
    double firstMs = 0;
    double allMs = 0;
    double longestGapMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        QElapsedTimer gap;
        double longest = 0;
        double first = -1;
        // A timer that fires whenever the loop turns: the time between two turns is how long the thread was busy.
        QTimer ticker;
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, double(gap.nsecsElapsed()) / 1e6);
            gap.restart();
        });
        clock.start();
        gap.start();
        ticker.start();
        if (!pane.SelectCategory(kBenchCategory)) {
            state.SkipWithError("category not listed");
            break;
        }
        pane.RefreshGrid();
        longest = std::max(longest, double(gap.nsecsElapsed()) / 1e6);
        gap.restart();
        while (pane.IsLoading() || StyleCells(*pane.GetGrid()) < expected) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (first < 0 && StyleCells(*pane.GetGrid()) > 0)
                first = double(clock.nsecsElapsed()) / 1e6;
            if (!pane.IsLoading() && StyleCells(*pane.GetGrid()) < expected)
                break;   // a file did not read: the run ends with what came
        }
        allMs = double(clock.nsecsElapsed()) / 1e6;
        ticker.stop();
        firstMs = first;
        longestGapMs = longest;
    }
    state.counters["cells"] = StyleCells(*pane.GetGrid());
    state.counters["first_cell_ms"] = firstMs;
    state.counters["all_cells_ms"] = allMs;
    state.counters["longest_ui_block_ms"] = longestGapMs;
    pane.DestroyWindow();
    host.DestroyWindow();
}
BENCHMARK(BM_StylePaneLoad)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

} // namespace

int main(int argc, char** argv)
{
    // The styles live in a user folder of the run's own.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mivora-bench-XXXXXX"));
    if (!home.isValid())
        return 2;
    const QByteArray root = home.path().toUtf8();
    setenv("HOME", root.constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    OCAppRegistry::Instance()->SetInstallFolder(home.path() + QStringLiteral("/install"));
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("StyleBench"),
                                    QStringLiteral("1.0"), QStringLiteral("Misc"));
    OCAppUserFile::Instance()->Init(QString(), QString(), QString(), QString(), 0);
    s_ready = MakeBenchCategory();
    return RunBenchmarksAndReportPeak(argc, argv);
}
