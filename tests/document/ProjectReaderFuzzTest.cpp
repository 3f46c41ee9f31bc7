// A short, repeatable run of the project fuzzer with the program's classes inside the normal tests: every seed of
// tests/data/fuzz, in both modes, and a fixed set of mutations of each, go through the fuzzer's own entry.
#include "fuzz/ProjectReaderFuzz.cpp"   // the entry function, built here with the normal compiler

#include "support/TestData.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kMutationsPerSeed = 40;

QList<QByteArray> Seeds()
{
    const QDir dir(TestDataPath(QStringLiteral("fuzz")));
    QList<QByteArray> seeds;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            seeds << file.readAll();
    }
    return seeds;
}

FuzzOutcome Open(const QByteArray& bytes, ProjectFuzzMode mode)
{
    return RunProjectReaderInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), mode);
}

TEST(ProjectReaderFuzzTest, EverySeedOpensInBothModes)
{
    const QList<QByteArray> seeds = Seeds();
    ASSERT_GE(seeds.size(), 3);
    for (const QByteArray& seed : seeds) {
        EXPECT_EQ(Open(seed, ProjectFuzzMode::File), FuzzOutcome::Ok);
        EXPECT_EQ(Open(seed, ProjectFuzzMode::Forks), FuzzOutcome::Ok);
    }
}

// Mutations within the entries of the packed form: each reaches the document's readers inside a sound archive.
TEST(ProjectReaderFuzzTest, MutatedForksOpenCleanly)
{
    std::mt19937_64 random(0x666f726b);
    static const char kSpecial[] = {'\0', '\xff', '<', '>', '"', '_', '9', '-', ',', '1'};
    for (const QByteArray& seed : Seeds()) {
        if (!seed.contains(kFuzzEntrySeparator))
            continue;
        for (int i = 0; i < kMutationsPerSeed; ++i) {
            QByteArray input = seed;
            const int edits = 1 + int(random() % 4);
            for (int e = 0; e < edits && !input.isEmpty(); ++e) {
                const qsizetype at = qsizetype(random() % quint64(input.size()));
                if (random() % 2)
                    input[at] = kSpecial[random() % sizeof(kSpecial)];
                else
                    input.remove(at, 1 + qsizetype(random() % 8));
            }
            ASSERT_EQ(Open(input, ProjectFuzzMode::Forks), FuzzOutcome::Ok) << input.toBase64().toStdString();
        }
    }
}

} // namespace
