// Typing into a frame text of 250 words on a 1920 x 1080 offscreen view that also holds 300 curve objects: 200
// characters typed through the view's key events with the frame text tool, each timed from the key event until
// the view has drawn and presented the change; as the baseline, the same 200 insertions applied to the story
// as text commands without a view, in the same run. An artistic text dragged out with the artistic text tool
// times each move of its creation drag. The counters give the median and the slowest 5 %, the heap the
// 200 keystrokes add to the undo stack, and what the tool's first activation (its caret, mouse controller and
// drop target) takes.
#include "bench/ui/ViewBenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "commands/StoryCommands.h"
#include "document/Layer.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/FrameTextDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"
#include "tools/BaseMt.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 300;
constexpr int kWords = 250;
constexpr int kKeys = 200;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
const CRect kTypingFrame(36000, 36000, 396000, 396000);

QString TypingWords()
{
    static const char* const kVocabulary[] = {"paper", "card", "photo", "border", "letter", "garden", "winter", "song"};
    QStringList words;
    for (int i = 0; i < kWords; ++i)
        words << QString::fromLatin1(kVocabulary[i % 8]);
    return words.join(QLatin1Char(' '));
}

class TypingView {
public:
    TypingView()
    {
        CLayer* layer = AddBenchSpread(doc, CRect(0, 0, 720000, 576000));
        CSpread* spread = layer->GetSpread();
        const CFillSolid fill(RGB(120, 160, 220), QStringLiteral("fill"));
        for (int i = 0; i < kObjects; ++i) {
            const int x = 20000 + (i % 20) * 34000;
            const int y = 20000 + (i / 20) * 36000;
            spread->InsertObjectInLayer(CPtr<CBaseDo>(RoundedBoxObject(x, y, 30000, 30000, fill)), i, layer);
        }
        frame = MakePtr<CFrameTextDo>(0);
        frame->RemapResources(doc.GetTextRoot());
        CObjectDefaults::Of(&doc).ApplyTo(frame.get(), true);
        frame->FitShapeToRect(kTypingFrame, O2DLtGeneral());
        frame->FitTextToFrame();
        frame->GetTextAtts()->SetText(TypingWords());
        spread->InsertObjectInLayer(CPtr<CBaseDo>(frame.get()), kObjects, layer);
        doc.GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(frame.get()), 0);
        view = OpenBenchView(doc, kWidth, kHeight);
    }
    ~TypingView() { CloseBenchView(doc, *view); }

    void Key(QChar c)
    {
        const int key = c == QLatin1Char(' ') ? Qt::Key_Space : int(c.toUpper().unicode());
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(view->GetViewport(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(view->GetViewport(), &up);
    }

    CVantilDoc doc;
    CPtr<CFrameTextDo> frame;
    std::unique_ptr<CVantilView> view;
};

TypingView& View()
{
    return BenchFixture<TypingView>();
}

void ReportTimes(benchmark::State& state, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    if (times.empty())
        return;
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    state.counters["slowest_ms"] = times.back();
}

// Lets the event loop run until the renderer has drawn what the edit queued and is idle again (the caret's
// blink keeps asking for the overlay, so a redraw still wanted does not count); false after two seconds.
bool WaitUntilTypedShown(CVantilView& view)
{
    CRenderSchedule& schedule = view.GetRenderer()->Schedule();
    QElapsedTimer timer;
    timer.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 1);
        if (schedule.GetState() == CRenderSchedule::State::Idle)
            return true;
    } while (timer.elapsed() < 2000);
    return false;
}

QChar TypedChar(int i)
{
    return i % 6 == 5 ? QLatin1Char(' ') : QChar(QLatin1Char('a' + i % 26));
}

// 200 characters typed with the frame text tool, each until the view has presented it.
void BM_TypeIntoFrameText(benchmark::State& state)
{
    TypingView& bench = View();
    const long long heapBeforeTool = bench_heap::LiveBytes();
    bench.view->SetMouseToolByClass(QStringLiteral("CFrameTextMt"), true);
    const long long toolHeap = bench_heap::LiveBytes() - heapBeforeTool;
    if (!bench.doc.GetTextRoot()->GetCurrentSelection()) {
        state.SkipWithError("the frame text is not being edited");
        return;
    }
    std::vector<double> times;
    long long undoHeap = 0;
    for (auto _ : state) {
        times.clear();
        WaitUntilTypedShown(*bench.view);
        const long long heapBefore = bench_heap::LiveBytes();
        for (int i = 0; i < kKeys; ++i) {
            const auto start = std::chrono::steady_clock::now();
            bench.Key(TypedChar(i));
            if (!WaitUntilTypedShown(*bench.view))
                state.SkipWithError("the view never finished drawing");
            const auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        undoHeap = bench_heap::LiveBytes() - heapBefore;
    }
    ReportTimes(state, times);
    state.counters["undo_heap_MB"] = double(undoHeap) / (1024.0 * 1024.0);
    state.counters["tool_heap_MB"] = double(toolHeap) / (1024.0 * 1024.0);
}
BENCHMARK(BM_TypeIntoFrameText)->Iterations(1)->Unit(benchmark::kMillisecond);

// The baseline: the same 200 insertions as text commands on the edited story, without the view drawing.
void BM_InsertTextCommands(benchmark::State& state)
{
    TypingView& bench = View();
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        CSelection& selection = *bench.doc.GetSelection();
        for (int i = 0; i < kKeys; ++i) {
            const auto start = std::chrono::steady_clock::now();
            ApplyStoryCommand(selection, MakePtr<Lettrix::CCmdInsertText>(QString(TypedChar(i))), false, QString(),
                              true);
            const auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    ReportTimes(state, times);
}
BENCHMARK(BM_InsertTextCommands)->Iterations(1)->Unit(benchmark::kMillisecond);

// An artistic text dragged out with the artistic text tool: each of 200 moves until its outline is presented.
void BM_ArtisticTextCreationDrag(benchmark::State& state)
{
    TypingView& bench = View();
    bench.view->SetMouseToolByClass(QStringLiteral("CArtTextMt"), true);
    auto* tool = dynamic_cast<CBaseMt*>(bench.view->GetMouseTool());
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        const QPoint from = SpreadToClient(*bench.view, CPoint(450000, 450000));
        SendBenchMouse(*bench.view, QEvent::MouseMove, from, false);
        SendBenchMouse(*bench.view, QEvent::MouseButtonPress, from, true);
        for (int i = 1; i <= kKeys; ++i) {
            const auto start = std::chrono::steady_clock::now();
            SendBenchMouse(*bench.view, QEvent::MouseMove, from + QPoint(i, i / 2), true);
            const auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        if (!tool || !tool->IsDragging())
            state.SkipWithError("the press started no drag");
        else
            tool->OnCancelMode();
        SendBenchMouse(*bench.view, QEvent::MouseButtonRelease, from + QPoint(kKeys, kKeys / 2), false);
    }
    ReportTimes(state, times);
}
BENCHMARK(BM_ArtisticTextCreationDrag)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunViewBenchmarks<TypingView>(argc, argv);
}
