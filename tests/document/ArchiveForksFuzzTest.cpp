// A short, repeatable run of the project-reader fuzzer inside the normal tests: every seed of tests/data/fuzz
// and a fixed set of mutations of each go through the fuzzer's own entry function.
#include "fuzz/ArchiveForksFuzz.cpp"   // the entry function, built here with the normal compiler

#include "support/TestData.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kByteMutationsPerSeed = 400;
constexpr int kEntryMutationsPerSeed = 200;

// A file that cannot be opened gives an empty array instead of an error. The seeds test checks for
// that; the mutation tests would go on with empty input.
QByteArray ReadSeed(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Small edits of the kinds that break readers: flipped bits, special bytes, insertions, deletions, copies.
class Mutator {
public:
    // The same starting number gives the same run of edits each time, so a failing mutation comes
    // back when the test is repeated.
    explicit Mutator(unsigned seed) : m_random(seed) {}

    // Works on its own copy, so the caller's seed stays unchanged. Each call makes one to four
    // edits, one upon the other.
    QByteArray Mutate(QByteArray bytes)
    {
        const int edits = 1 + Below(4);
        for (int i = 0; i < edits; ++i)
            MutateOnce(bytes);
        return bytes;
    }

private:
    // Gives 0 to n - 1. The check for zero keeps an empty input from causing a division by zero.
    int Below(qsizetype n) { return n <= 0 ? 0 : int(m_random() % quint64(n)); }

    void MutateOnce(QByteArray& bytes)
    {
        static const char kSpecial[] = {'\0', '\xff', '<', '>', '"', '&', '/', '_', '9', '-', ',', ';', '\x7f'};
        const qsizetype size = bytes.size();
        // One more than the last index is possible, so that insertions can also land at the very
        // end. The cases that overwrite a byte bring it back into range with `% size`: with ten
        // bytes, position 10 becomes 0.
        const int at = Below(size + 1);
        switch (Below(6)) {
        case 0:
            // Exactly one bit is flipped, so this edit is sure to change the byte, unlike the next
            // case, which may write the value already there.
            if (size > 0)
                bytes[at % size] = char(bytes[at % size] ^ char(1 << Below(8)));
            break;
        case 1:
            if (size > 0)
                bytes[at % size] = kSpecial[Below(sizeof(kSpecial))];
            break;
        case 2:
            bytes.insert(at, QByteArray(1 + Below(8), kSpecial[Below(sizeof(kSpecial))]));
            break;
        case 3:
            bytes.remove(at, 1 + Below(16));
            break;
        case 4:
            // The piece is copied out by `mid` before the insertion moves anything. Near the end
            // it comes out shorter than the drawn length.
            if (size > 0)
                bytes.insert(at, bytes.mid(Below(size), 1 + Below(32)));
            break;
        default:
            // Position 0 leaves nothing at all, and the full size leaves the input as it was.
            bytes.truncate(at);
            break;
        }
    }

    std::mt19937_64 m_random;
};

// The seed's entries, each mutated in turn, packed again into a valid archive: reaches the fork readers past
// the archive's checksums.
QByteArray MutateOneEntry(const QByteArray& zip, Mutator& mutator, int which)
{
    // Data that is no archive, or an archive without entries, gives an empty result. This also
    // keeps the count used as a divisor below from being zero.
    OCCompressionArchive source;
    if (!source.OpenArchive(zip) || source.GetFileCount() == 0)
        return {};
    QByteArray rebuilt;
    OCCompressionArchive target;
    target.NewArchive(&rebuilt);
    const int count = source.GetFileCount();
    for (int i = 0; i < count; ++i) {
        QString name;
        QByteArray content;
        // An entry that cannot be extracted is left out, so the rebuilt archive can have fewer
        // entries than the source.
        if (!source.FindFile(i, &name) || !source.Extract(content, name))
            continue;
        // Counting calls wrap round the entries: with three entries, call 4 changes entry 1 and
        // copies the other two.
        target.AddFile(name, i == which % count ? mutator.Mutate(content) : content, false);
    }
    target.CloseArchive(false);
    return rebuilt;
}

// Sorted by name because one mutator serves all the seeds in turn, so their order decides which
// edits each seed receives.
QStringList SeedPaths()
{
    const QDir dir(TestDataPath(QStringLiteral("fuzz")));
    QStringList paths;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

FuzzOutcome RunInput(const QByteArray& bytes)
{
    return RunArchiveForksInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

TEST(ArchiveForksFuzzTest, SeedsAreThereAndReadCleanly)
{
    const QStringList seeds = SeedPaths();
    ASSERT_GE(seeds.size(), 3);
    for (const QString& path : seeds) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = ReadSeed(path);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(RunInput(bytes), FuzzOutcome::Ok);
    }
}

TEST(ArchiveForksFuzzTest, ByteMutationsOfEverySeed)
{
    // Created outside the loops, so every round draws new edits. Each one starts again from the
    // untouched seed and damage does not pile up.
    Mutator mutator(0x4d69766f);
    for (const QString& path : SeedPaths()) {
        const QByteArray seed = ReadSeed(path);
        for (int i = 0; i < kByteMutationsPerSeed; ++i) {
            const QByteArray input = mutator.Mutate(seed);
            // The first failure ends the test and prints the input as Base64, so it can be
            // replayed without running the mutations before it.
            ASSERT_EQ(RunInput(input), FuzzOutcome::Ok) << path.toStdString() << " mutation " << i << ": "
                                                   << input.toBase64().toStdString();
        }
    }
}

TEST(ArchiveForksFuzzTest, EntryMutationsOfArchiveSeeds)
{
    Mutator mutator(0x7261);
    for (const QString& path : SeedPaths()) {
        const QByteArray seed = ReadSeed(path);
        // Seeds that are not archives have no entries to mutate; the byte mutations cover them.
        if (!OCCompressionArchive::IsArchiveData(seed))
            continue;
        for (int i = 0; i < kEntryMutationsPerSeed; ++i) {
            const QByteArray input = MutateOneEntry(seed, mutator, i);
            ASSERT_EQ(RunInput(input), FuzzOutcome::Ok) << path.toStdString() << " mutation " << i << ": "
                                                   << input.toBase64().toStdString();
        }
    }
}

} // namespace
