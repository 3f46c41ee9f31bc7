// A short, repeatable run of the SVG-reader fuzzer inside the normal tests: every seed of tests/data/fuzz-svg and
// a fixed set of mutations of each go through the fuzzer's own entry function.
#include "fuzz/SvgReaderFuzz.cpp"   // the entry function, built here with the normal compiler

#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kSvgMutationsPerSeed = 300;

QByteArray ReadSvgSeed(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList SvgSeedPaths()
{
    const QDir dir(TestDataPath(QStringLiteral("fuzz-svg")));
    QStringList paths;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

SvgFuzzOutcome RunSvgInput(const QByteArray& bytes)
{
    return RunSvgReaderInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

// Small edits of the kinds that break XML and path readers.
QByteArray MutateSvg(QByteArray bytes, std::mt19937_64& random)
{
    static const char kSvgSpecial[] = {'\0', '<', '>', '"', '\'', '&', '/', '-', '9', 'e', '.', ' ', ';', '#'};
    auto below = [&random](qsizetype n) { return n <= 0 ? 0 : int(random() % quint64(n)); };
    const int edits = 1 + below(4);
    for (int i = 0; i < edits; ++i) {
        const qsizetype size = bytes.size();
        const int at = below(size + 1);
        switch (below(5)) {
        case 0:
            if (size > 0)
                bytes[at % size] = kSvgSpecial[below(sizeof(kSvgSpecial))];
            break;
        case 1:
            bytes.insert(at, QByteArray(1 + below(6), kSvgSpecial[below(sizeof(kSvgSpecial))]));
            break;
        case 2:
            bytes.remove(at, 1 + below(12));
            break;
        case 3:
            if (size > 0)
                bytes.insert(at, bytes.mid(below(size), 1 + below(40)));
            break;
        default:
            bytes.truncate(at);
            break;
        }
    }
    return bytes;
}

} // namespace

TEST(SvgReaderFuzzTest, SeedsAreThereAndReadCleanly)
{
    const QStringList seeds = SvgSeedPaths();
    ASSERT_GE(seeds.size(), 3);
    for (const QString& path : seeds) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = ReadSvgSeed(path);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(RunSvgInput(bytes), SvgFuzzOutcome::Ok);
    }
}

TEST(SvgReaderFuzzTest, MutationsOfEverySeed)
{
    // Broken inputs are expected here: Qt's warnings about them would only bury the test's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.svg=false\nqt.gui.imageio=false"));
    std::mt19937_64 random(0x537667);
    for (const QString& path : SvgSeedPaths()) {
        const QByteArray seed = ReadSvgSeed(path);
        for (int i = 0; i < kSvgMutationsPerSeed; ++i) {
            const QByteArray input = MutateSvg(seed, random);
            ASSERT_EQ(RunSvgInput(input), SvgFuzzOutcome::Ok)
                << path.toStdString() << " mutation " << i << ": " << input.toBase64().toStdString();
        }
    }
}
