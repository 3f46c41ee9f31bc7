// Writing and reading archives with many small entries, as projects with many spreads and pictures have.
#include "bench/BenchSupport.h"
#include "platform/common/OCCompressionArchive.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds the archive in memory with the same short data in every entry, so the cost measured is
// mostly per entry. The archive writes through the pointer to mem, so it is closed before mem is
// returned.
QByteArray WriteEntries(int count)
{
    QByteArray mem;
    OCCompressionArchive archive;
    archive.NewArchive(&mem);
    const QByteArray data("<spread id=\"1\"><layer/></spread>");
    for (int i = 0; i < count; ++i)
        archive.AddFile(QStringLiteral("Spreads/%1.xml").arg(i), data, true);
    archive.CloseArchive();
    return mem;
}

void BM_AddSmallEntries(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteEntries(static_cast<int>(state.range(0))));
    // Counts entries, not passes, so the reported rate is entries per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The sizes lie far apart, so a rate that falls at the larger one reveals a cost per entry that
// grows with the count.
BENCHMARK(BM_AddSmallEntries)->Arg(BenchSize(1000))->Arg(BenchSize(100000))->Unit(benchmark::kMillisecond);

void BM_OpenAndExtractAll(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // Built outside the timed loop, which leaves opening, searching and extracting to be measured.
    const QByteArray mem = WriteEntries(count);
    for (auto _ : state) {
        OCCompressionArchive archive;
        archive.OpenArchive(mem);
        QByteArray bytes;
        QString name;
        // Each search resumes from the index last found, and a negative index ends the walk.
        // Extraction goes by name, so the name lookup is timed as well.
        for (int i = archive.FindNext(QStringLiteral("Spreads/*")); i >= 0; i = archive.FindNext(QStringLiteral("Spreads/*"), i)) {
            archive.FindFile(i, &name);
            archive.Extract(bytes, name);
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OpenAndExtractAll)->Arg(BenchSize(1000))->Arg(BenchSize(100000))->Unit(benchmark::kMillisecond);

void BM_WriteFileAndReadBack(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.mivo"));
    const QByteArray data("<item/>");
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        OCCompressionArchive writer;
        writer.CreateArchive(path);
        for (int i = 0; i < count; ++i)
            writer.AddFile(QStringLiteral("items/%1.xml").arg(i), data);
        // Closed before the reader opens the same path, so that it finds a finished file.
        writer.CloseArchive();
        OCCompressionArchive reader;
        reader.OpenArchive(path);
        QByteArray bytes;
        // Reads a sample spread over the whole archive: with 100000 entries, 0, 97, 194 and so on
        // up to 99910, which is 1031 extractions.
        for (int i = 0; i < count; i += 97)
            reader.Extract(bytes, QStringLiteral("items/%1.xml").arg(i));
        benchmark::DoNotOptimize(bytes);
    }
    // The rate counts the entries written, not the few read back.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WriteFileAndReadBack)->Arg(BenchSize(100000))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
