// A short, repeatable run of the PDF reader fuzzer inside the normal tests: every seed of tests/data/fuzz-pdf
// (damaged, locked, hostile and sound files) and a fixed set of mutations of each go through the fuzzer's entry.
#include "fuzz/PdfReaderFuzz.cpp"   // the entry function, built here with the normal compiler

#include "support/TestData.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kPdfMutationsPerSeed = 40;

QList<QByteArray> PdfSeeds()
{
    const QDir dir(TestDataPath(QStringLiteral("fuzz-pdf")));
    QList<QByteArray> seeds;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            seeds << file.readAll();
    }
    return seeds;
}

PdfFuzzOutcome ReadPdf(const QByteArray& bytes)
{
    return RunPdfReaderInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

TEST(PdfReaderFuzzTest, EverySeedReadsCleanly)
{
    const QList<QByteArray> seeds = PdfSeeds();
    ASSERT_GE(seeds.size(), 5);
    for (const QByteArray& seed : seeds)
        EXPECT_EQ(ReadPdf(seed), PdfFuzzOutcome::Ok);
}

TEST(PdfReaderFuzzTest, MutatedSeedsReadCleanly)
{
    std::mt19937_64 random(0x70646666);
    static const char kPdfSpecial[] = {'\0', '\xff', '(', ')', '<', '>', '[', ']', '/', '9', '-', '.', ' ', 'R'};
    for (const QByteArray& seed : PdfSeeds()) {
        for (int i = 0; i < kPdfMutationsPerSeed; ++i) {
            QByteArray input = seed;
            const int edits = 1 + int(random() % 4);
            for (int e = 0; e < edits && !input.isEmpty(); ++e) {
                const qsizetype at = qsizetype(random() % quint64(input.size()));
                switch (random() % 3) {
                case 0:
                    input[at] = kPdfSpecial[random() % sizeof(kPdfSpecial)];
                    break;
                case 1:
                    input.remove(at, 1 + qsizetype(random() % 16));
                    break;
                default:
                    input.insert(at, QByteArray::number(qint64(random() % 100000000)));
                    break;
                }
            }
            ASSERT_EQ(ReadPdf(input), PdfFuzzOutcome::Ok) << input.toBase64().toStdString();
        }
    }
}

} // namespace
