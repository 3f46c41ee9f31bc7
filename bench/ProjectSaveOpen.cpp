// Saving and opening a project of 100 spreads with 200 filled boxes each (no pictures), through the document's
// own save and open. Prints the first save of the process against the saves after it, and the peak memory of one
// open (the peak is reset just before it) and of the run.
#include "bench/BenchSupport.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCProcessMemory.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "tests/support/ZipBomb.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSpreads = 100;
constexpr int kObjectsPerSpread = 200;
constexpr int kSide = 720000;

std::unique_ptr<CVantilDoc> MakeProject()
{
    auto doc = std::make_unique<CVantilDoc>();
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(kSide, kSide));
    model.SetPageCount(kSpreads);
    doc->InitFromDocModel(model, false);
    for (int s = 0; s < doc->GetSpreadCount(); ++s) {
        for (int i = 0; i < kObjectsPerSpread; ++i) {
            const int x = 1000 + (i % 20) * 30000;
            const int y = 1000 + (i / 20) * 30000;
            CPtr<CPolyCurveDo> box = MakePtr<CPolyCurveDo>(O2DCurve(CRect(x, y, x + 25000, y + 25000)));
            const CFillSolid fill(RGB(i, s, 128), QString());
            box->SetBrushFill(&fill, false, false);
            doc->AddObject(CPtr<CBaseDo>(box.get()), s);
        }
    }
    return doc;
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<CVantilDoc> doc = MakeProject();
    QString path = dir.filePath(QStringLiteral("bench.mivo"));
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_SaveProject(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    for (auto _ : state) {
        QFile::remove(fixture.path);
        if (!fixture.doc->OnSaveDocument(fixture.path))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_OpenProject(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    if (!QFile::exists(fixture.path))
        fixture.doc->OnSaveDocument(fixture.path);
    // PeakMB is the process's peak during the open, the source project (kept in memory) included: an upper
    // bound of what opening needs.
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        state.ResumeTiming();
        {
            CVantilDoc opened;
            if (!opened.OnOpenDocument(fixture.path) || opened.GetSpreadCount() != kSpreads)
                state.SkipWithError("open failed");
        }
        peak = std::max(peak, OCProcessMemoryKB("VmHWM") / 1024.0);
    }
    state.counters["PeakMB"] = peak;
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

// Opening hostile files: 0 a bomb of 600 MB in 600 KB that tells its size, 1 the same claiming as much as the
// expansion check lets through. OverFootprintMB is the peak over the resident size before the open; every open
// must fail with the usual message.
void BM_OpenHostileArchive(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.mivo"));
    {
        const QByteArray honest = ZipBomb("Spreads/1.xml", qint64(600) << 20, -1);
        const qint64 claimed = state.range(0) == 0 ? -1 : qint64(honest.size()) * 299;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(claimed < 0 ? honest : ZipBomb("Spreads/1.xml", qint64(600) << 20, claimed));
    }
    double over = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        const double before = OCProcessMemoryKB("VmRSS") / 1024.0;
        state.ResumeTiming();
        {
            OCScopedResponder answers{IDOK};
            CVantilDoc victim;
            if (victim.OnOpenDocument(path) || answers->Asked().size() != 1 ||
                !answers->Asked()[0].text.startsWith(QStringLiteral("This file:")))
                state.SkipWithError("a hostile file was not refused with the usual message");
        }
        over = std::max(over, OCProcessMemoryKB("VmHWM") / 1024.0 - before);
    }
    state.counters["OverFootprintMB"] = over;
}
BENCHMARK(BM_OpenHostileArchive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first save a process makes against the saves after it (median of five), each into a fresh name; run before
// anything else has saved, so that the first save's one-off costs show.
void PrintFirstAndRepeatedSave()
{
    Fixture& fixture = TheFixture();
    const auto saveMs = [&fixture] {
        QFile::remove(fixture.path);
        const auto start = std::chrono::steady_clock::now();
        if (!fixture.doc->OnSaveDocument(fixture.path))
            std::printf("save failed\n");
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    const double first = saveMs();
    std::vector<double> repeated;
    for (int i = 0; i < 5; ++i)
        repeated.push_back(saveMs());
    std::sort(repeated.begin(), repeated.end());
    std::printf("First save %.1f ms, repeated save %.1f ms (median of %zu): %.2fx\n", first, repeated[repeated.size() / 2],
                repeated.size(), first / repeated[repeated.size() / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    PrintFirstAndRepeatedSave();
    return RunBenchmarksAndReportPeak(argc, argv, "Peak memory of the whole run (ru_maxrss)");
}
