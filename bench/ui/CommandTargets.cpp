// The command routing of one drawing view with its 33 command targets and its current tool: an idle update pass
// over every command of the menus, a command that only the first-registered target answers, Select All on a
// spread of 1,000 objects, and the heap one view's targets and 67 tools keep.
#include "bench/BenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "commandtargets/BaseCt.h"
#include "controls/CommandIds.h"
#include "commandtargets/CommandTargetSet.h"
#include "commandtargets/ToolCt.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/uicore/CmdUI.h"
#include "tools/BaseMt.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

#include <memory>
#include <set>
#include <vector>

namespace {

// Three of the benchmarks share one BenchView, a document with a single spread and an open view on
// it, built on first use. BenchView puts FirstTargetCt into slot 0 just while its view is being
// set up, and the routing benchmark then sends this command through the view to reach it. The heap
// benchmark leaves the view alone and makes its own set of targets from CommandTargetSet. main
// drops the shared view before the QApplication goes.
constexpr UINT kFirstTargetCommand = 40990;
// Sets both how many objects are inserted and how many Select All must report.
constexpr int kObjectCount = 1000;
constexpr int kToolCount = 67;

// Stands in the first slot and answers the one command the routing bench sends.
class FirstTargetCt : public CBaseCt {
public:
    // Does next to nothing, so the time measured is that of the routing.
    void OnBenchCommand() { ++m_calls; }
    long m_calls = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FirstTargetCt, CBaseCt)
    ON_COMMAND(kFirstTargetCommand, &FirstTargetCt::OnBenchCommand)
END_MESSAGE_MAP()

// A tool that is not built yet: it answers only its class.
class PlaceholderMt : public CBaseMt {
public:
    // The number makes each class name distinct, for example CBenchTool2 and CBenchTool3.
    explicit PlaceholderMt(int number) : m_name(QStringLiteral("CBenchTool%1").arg(number)) {}
    QString GetToolClassName() const override { return m_name; }

private:
    QString m_name;
};

// Every command id of the program's menus.
std::vector<UINT> MenuCommandIds()
{
    // The set merges ids that occur in several menus, so each command is updated once per pass, in
    // ascending order.
    std::set<UINT> ids;
    // MultilineOption lets ^ match at each line start; a line "item", tab, "57", tab yields 57.
    const QRegularExpression item(QStringLiteral("^item\\t(\\d+)\\t"), QRegularExpression::MultilineOption);
    for (const char* name : {":/mivora/menus/1.menu", ":/mivora/menus/166.menu", ":/mivora/menus/12312.menu"}) {
        QFile file(QString::fromLatin1(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = item.globalMatch(text); match.hasNext();)
            ids.insert(match.next().captured(1).toUInt());
    }
    return {ids.begin(), ids.end()};
}

class BenchView {
public:
    BenchView()
    {
        // Has to be registered before the view exists, so that the view's targets include it.
        CommandTargetSet::SetMaker(0, [] { return std::unique_ptr<CBaseCt>(std::make_unique<FirstTargetCt>()); });
        CPtr<CSpread> spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        CLayer* layer = spread->GetCurrentLayer();
        for (int i = 0; i < kObjectCount; ++i) {
            O2DPolyCurve curves;
            // Fills 40 columns and 25 rows of separate squares: object 999 lands at x = 39 * 15000
            // = 585000, y = 24 * 15000 = 360000, still inside the page.
            const int x = (i % 40) * 15000, y = (i / 40) * 15000;
            curves.AddRect(CRect(x, y, x + 10000, y + 10000));
            spread->InsertObjectInLayer(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves)), i, layer);
        }
        view = std::make_unique<CVantilView>();
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
        QApplication::processEvents();
        view->OnInitialUpdate();
        view->OnActivateView(TRUE, view.get(), nullptr);
        // Withdraws the maker after activation, so the targets made later by the heap benchmark do
        // not include FirstTargetCt.
        CommandTargetSet::SetMaker(0, {});
    }
    ~BenchView()
    {
        // The window is closed and the view detached while both view and document are alive; the
        // members are destroyed only afterwards.
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
    }

    // Declared before the view, so it is destroyed after it.
    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
};

// Made on first use and gone before the application: a view must not outlive its windowing.
BenchView& View()
{
    return BenchFixture<BenchView>();
}

void BM_IdleUpdatePass(benchmark::State& state)
{
    BenchView& bench = View();
    const std::vector<UINT> ids = MenuCommandIds();
    if (ids.empty()) {
        state.SkipWithError("no menu commands found");
        return;
    }
    for (auto _ : state) {
        int enabled = 0;
        for (const UINT id : ids) {
            // A fresh CCmdUI per command keeps one command's answer from carrying over to the
            // next.
            CCmdUI ui;
            ui.m_nID = id;
            ui.DoUpdate(bench.view.get(), TRUE);
            // A command whose enable state nobody set counts as not enabled.
            enabled += ui.GetRequestedEnable().value_or(false) ? 1 : 0;
        }
        benchmark::DoNotOptimize(enabled);
    }
    state.counters["commands"] = double(ids.size());
    state.counters["targets"] = bench.view->GetCommandTargetCount();
}
BENCHMARK(BM_IdleUpdatePass)->Unit(benchmark::kMicrosecond);

void BM_RouteToFirstRegisteredTarget(benchmark::State& state)
{
    BenchView& bench = View();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.view->OnCmdMsg(kFirstTargetCommand, CN_COMMAND, nullptr, nullptr));
}
BENCHMARK(BM_RouteToFirstRegisteredTarget)->Unit(benchmark::kMicrosecond);

void BM_SelectAllThousandObjects(benchmark::State& state)
{
    BenchView& bench = View();
    for (auto _ : state) {
        // Emptying the selection is not timed, yet each pass needs it to select all objects anew.
        state.PauseTiming();
        bench.doc.GetSelection()->RemoveAll();
        state.ResumeTiming();
        bench.view->OnCmdMsg(ID_EDIT_SELECT_ALL, CN_COMMAND, nullptr, nullptr);
    }
    // Checks what the last pass left selected, since nothing clears the selection after it.
    if (bench.doc.GetSelection()->GetCount() != kObjectCount)
        state.SkipWithError("Select All did not take every object");
}
BENCHMARK(BM_SelectAllThousandObjects)->Unit(benchmark::kMillisecond);

// The heap one view's 33 targets and 67 tools keep, made as a view makes them.
void BM_TargetsAndToolsHeap(benchmark::State& state)
{
    long long kept = 0;
    for (auto _ : state) {
        const long long before = bench_heap::LiveBytes();
        {
            // The inner scope frees the targets at the end of each pass, after the live bytes have
            // been read.
            std::vector<std::unique_ptr<CBaseCt>> targets;
            for (int slot = 0; slot < CommandTargetSet::kSlotCount; ++slot)
                targets.push_back(CommandTargetSet::MakeTarget(slot));
            for (const auto& target : targets) {
                if (auto* tools = dynamic_cast<CToolCt*>(target.get())) {
                    // Starts at 2, so 65 placeholders are added and the total of 67 takes two
                    // tools as already there.
                    for (int i = 2; i < kToolCount; ++i)
                        tools->AddTool(std::make_unique<PlaceholderMt>(i));
                }
            }
            kept = bench_heap::LiveBytes() - before;
            benchmark::DoNotOptimize(targets.data());
        }
    }
    state.counters["heap_kB"] = double(kept) / 1024.0;
}
// One pass is enough, as the result is a byte count and not a time.
BENCHMARK(BM_TargetsAndToolsHeap)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which reads the variable when constructed; a platform
    // already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    DropBenchFixture<BenchView>();
    return result;
}
