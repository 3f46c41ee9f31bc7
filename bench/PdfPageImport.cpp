// Importing a simple PDF as a project, per page: 20 pages of 200 filled squares and a few lines of text each,
// drawn by Cairo. Every page's content is first read apart in a bounded child process (so that a page whose
// streams decode without end is stopped), then walked: the time per page shows what that reading costs a sound
// file. Also: a page whose content stream is a JBIG2 page of 100000 x 100000 pixels, refused at the page-reading
// bounds (the time until it is refused). Aims: a simple page under 30 ms; the bomb refused within the 30 s bound.
#include "bench/BenchSupport.h"

#include "document/VantilDoc.h"
#include "exchange/PdfImporter.h"
#include "support/PdfFixtures.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cairo.h>

#include <chrono>

namespace {

const int kPages = int(std::max<std::int64_t>(2, BenchSize(20)));

QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray SimplePdf()
{
    std::vector<PdfFixtures::Page> pages;
    for (int p = 0; p < kPages; ++p) {
        pages.push_back({QSizeF(595, 842), [p](cairo_t* cr) {
                             for (int i = 0; i < 200; ++i) {
                                 cairo_set_source_rgb(cr, (i % 7) / 7.0, (p % 5) / 5.0, 0.5);
                                 cairo_rectangle(cr, 20 + i % 20 * 27, 20 + i / 20 * 40, 20, 30);
                                 cairo_fill(cr);
                             }
                             cairo_set_source_rgb(cr, 0, 0, 0);
                             cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                                    CAIRO_FONT_WEIGHT_NORMAL);
                             cairo_set_font_size(cr, 12);
                             for (int line = 0; line < 10; ++line) {
                                 cairo_move_to(cr, 20, 460 + line * 20);
                                 cairo_show_text(cr, "A line of text on a simple page of a simple file.");
                             }
                         }});
    }
    return PdfFixtures::MakePdf(pages);
}

void BM_ImportSimplePdfPerPage(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "simple.pdf", SimplePdf());
    for (auto _ : state) {
        PdfImporter importer;
        CVantilDoc document;
        const auto start = std::chrono::steady_clock::now();
        const bool imported = importer.Open(path) && importer.Import(&document, nullptr, -1);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!imported)
            state.SkipWithError("the simple file was not imported");
        state.SetIterationTime(seconds / kPages);
    }
    state.counters["pages"] = kPages;
}
BENCHMARK(BM_ImportSimplePdfPerPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

void BM_RefuseContentBomb(benchmark::State& state)
{
    QTemporaryDir dir;
    constexpr quint32 kSide = 100000;
    const QString path = WriteFile(dir, "bomb.pdf",
                                   PdfFixtures::MakePdfWithJbig2Content(PdfFixtures::Jbig2Page(kSide, kSide, kSide, kSide)));
    for (auto _ : state) {
        PdfImporter importer;
        CVantilDoc document;
        if (importer.Open(path) && importer.Import(&document, nullptr, -1))
            state.SkipWithError("the bomb was imported");
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["ChildPeakMB"] = double(children.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_RefuseContentBomb)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(1));

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
