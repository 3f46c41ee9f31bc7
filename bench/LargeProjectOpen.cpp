// Opening a large project: 1,000 spreads of 200 filled boxes each (no pictures), saved through the document's own
// save, then opened through the document's own open; against libzip and pugixml alone reading every entry of the
// same file and parsing its XML, in the same run. The project that was saved is gone before anything is timed, so
// that the peak of an open (the peak is reset just before it) is what opening needs. Goals: the open under 1 s and
// under 400 MB (PeakMB, the process's peak; OverResidentMB, its growth over the resident size before the open,
// which leaves out what the heap kept of the saved project); open_vs_bare shows how far the open is from the bare read and parse.
#include "bench/BenchSupport.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCProcessMemory.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"

#include <QFile>
#include <QTemporaryDir>

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

namespace {

const int kSpreads = int(BenchSize(1000));
constexpr int kObjectsPerSpread = 200;
constexpr int kSide = 720000;

struct ProjectFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("large.mivo"));
    bool saved = false;
};

// The project is made, saved and let go once for the whole run.
ProjectFile& TheProject()
{
    static ProjectFile file = [] {
        ProjectFile made;
        CVantilDoc doc;
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(kSide, kSide));
        model.SetPageCount(kSpreads);
        doc.InitFromDocModel(model, false);
        for (int s = 0; s < doc.GetSpreadCount(); ++s) {
            for (int i = 0; i < kObjectsPerSpread; ++i) {
                const int x = 1000 + (i % 20) * 30000;
                const int y = 1000 + (i / 20) * 30000;
                CPtr<CPolyCurveDo> box = MakePtr<CPolyCurveDo>(O2DCurve(CRect(x, y, x + 25000, y + 25000)));
                const CFillSolid fill(RGB(i, s % 256, 128), QString());
                box->SetBrushFill(&fill, false, false);
                doc.AddObject(CPtr<CBaseDo>(box.get()), s);
            }
        }
        made.saved = doc.OnSaveDocument(made.path);
        return made;
    }();
    return file;
}

void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double g_bareSeconds = 0.0;

// Every entry inflated by libzip and its XML parsed by pugixml, nothing built.
void BM_BareReadAndParse(benchmark::State& state)
{
    const ProjectFile& project = TheProject();
    if (!project.saved) {
        state.SkipWithError("save failed");
        return;
    }
    const QByteArray path = QFile::encodeName(project.path);
    double fastest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int error = 0;
        zip_t* zip = zip_open(path.constData(), ZIP_RDONLY, &error);
        if (!zip) {
            state.SkipWithError("zip_open failed");
            return;
        }
        const zip_int64_t count = zip_get_num_entries(zip, 0);
        std::vector<char> bytes;
        size_t nodes = 0;
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            if (zip_stat_index(zip, zip_uint64_t(i), 0, &stat) != 0)
                continue;
            bytes.resize(size_t(stat.size) + 1);
            zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
            if (!file)
                continue;
            const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
            zip_fclose(file);
            const std::string_view name(stat.name);
            if (got <= 0 || name.size() < 4 || name.substr(name.size() - 4) != ".xml")
                continue;
            pugi::xml_document doc;
            if (doc.load_buffer_inplace(bytes.data(), size_t(got)))
                nodes += doc.document_element() ? 1 : 0;
        }
        zip_close(zip);
        benchmark::DoNotOptimize(nodes);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fastest = fastest == 0.0 ? seconds : std::min(fastest, seconds);
    }
    g_bareSeconds = fastest;
}
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

void BM_OpenLargeProject(benchmark::State& state)
{
    const ProjectFile& project = TheProject();
    if (!project.saved) {
        state.SkipWithError("save failed");
        return;
    }
    double peak = 0.0;
    double over = 0.0;
    double fastest = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        const double before = OCProcessMemoryKB("VmRSS") / 1024.0;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            CVantilDoc opened;
            if (!opened.OnOpenDocument(project.path) || opened.GetSpreadCount() != kSpreads)
                state.SkipWithError("open failed");
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            fastest = fastest == 0.0 ? seconds : std::min(fastest, seconds);
            peak = std::max(peak, OCProcessMemoryKB("VmHWM") / 1024.0);
            over = std::max(over, OCProcessMemoryKB("VmHWM") / 1024.0 - before);
        }
    }
    state.counters["PeakMB"] = peak;
    state.counters["OverResidentMB"] = over;
    if (g_bareSeconds > 0.0)
        state.counters["open_vs_bare"] = fastest / g_bareSeconds;
}
BENCHMARK(BM_OpenLargeProject)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

} // namespace

int main(int argc, char** argv)
{
    TheProject();
    return RunBenchmarksAndReportPeak(argc, argv, "Peak memory of the whole run (ru_maxrss)");
}
