// Pictures from scanners: frames put together as their headers say, and scans from SANE's "test" backend in a
// private configuration.
#include "platform/ui/SaneScanner.h"
#include "platform/ui/ScanImage.h"
#include "support/SaneBackends.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Header = CScanImage::Header;
using Error = CScanImage::Error;

struct Frame {
    Header header;
    QByteArray data;
};

struct FrameCase {
    const char* name;
    std::vector<Frame> frames;
    Error error;
    QSize size;                 // when complete
    std::vector<QRgb> pixels;   // the first pixels of the first line
};

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

QByteArray words(std::initializer_list<quint16> values)
{
    QByteArray out;
    for (quint16 v : values)
        out.append(reinterpret_cast<const char*>(&v), 2);
    return out;
}

constexpr long long kLimit = 64;

const FrameCase kFrameCases[] = {
    {"gray 8", {{{0, true, 2, 2, 2, 8}, bytes({0, 255, 128, 64})}}, Error::None, {2, 2}, {qRgb(0, 0, 0), qRgb(255, 255, 255)}},
    // A set bit is black; the line is padded to whole bytes.
    {"gray 1", {{{0, true, 1, 3, 1, 1}, bytes({0b10100000})}}, Error::None, {3, 1},
     {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0)}},
    {"gray 16", {{{0, true, 4, 2, 1, 16}, words({0xFFFF, 0x8000})}}, Error::None, {2, 1},
     {qRgb(255, 255, 255), qRgb(128, 128, 128)}},
    {"rgb 8", {{{1, true, 6, 2, 1, 8}, bytes({255, 0, 0, 0, 0, 255})}}, Error::None, {2, 1},
     {qRgb(255, 0, 0), qRgb(0, 0, 255)}},
    {"three passes",
     {{{2, false, 1, 1, 1, 8}, bytes({10})}, {{3, false, 1, 1, 1, 8}, bytes({20})}, {{4, true, 1, 1, 1, 8}, bytes({30})}},
     Error::None, {1, 1}, {qRgb(10, 20, 30)}},
    // A hand scanner does not know its length: the lines are what arrived.
    {"unknown length", {{{0, true, 2, 2, -1, 8}, bytes({1, 2, 3, 4, 5, 6})}}, Error::None, {2, 3}, {qRgb(1, 1, 1)}},
    {"short frame", {{{0, true, 2, 2, 3, 8}, bytes({1, 2, 3, 4})}}, Error::ShortFrame, {}, {}},
    {"empty frame", {{{0, true, 2, 2, -1, 8}, QByteArray()}}, Error::ShortFrame, {}, {}},
    {"line shorter than its pixels", {{{1, true, 3, 2, 1, 8}, bytes({1, 2, 3})}}, Error::ShortFrame, {}, {}},
    {"jpeg frame", {{{11, true, 2, 2, 1, 8}, bytes({1, 2})}}, Error::Unsupported, {}, {}},
    {"4 bits", {{{0, true, 1, 2, 1, 4}, bytes({1})}}, Error::Unsupported, {}, {}},
    {"header past the limit", {{{0, true, 100, 100, 100, 8}, QByteArray()}}, Error::TooLarge, {}, {}},
    {"unknown length past the limit", {{{0, true, 8, 8, -1, 8}, QByteArray(8 * 9, '\x7f')}}, Error::TooLarge, {}, {}},
    {"band of another size", {{{2, false, 1, 1, 1, 8}, bytes({1})}, {{3, false, 2, 2, 1, 8}, bytes({1, 2})}},
     Error::ShortFrame, {}, {}},
};

TEST(ScanImageTest, FramesBecomePicturesOrAreRefused)
{
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(c.name);
        CScanImage image(kLimit);
        for (const Frame& frame : c.frames) {
            if (!image.BeginFrame(frame.header) || !image.Append(frame.data.constData(), int(frame.data.size())) ||
                !image.EndFrame())
                break;
        }
        EXPECT_EQ(image.GetError(), c.error);
        const QImage picture = image.GetImage();
        if (c.error != Error::None) {
            EXPECT_TRUE(picture.isNull());
            continue;
        }
        ASSERT_TRUE(image.IsComplete());
        EXPECT_EQ(picture.size(), c.size);
        for (size_t x = 0; x < c.pixels.size(); ++x)
            EXPECT_EQ(picture.pixel(int(x), 0), c.pixels[x]) << "pixel " << x;
    }
}

TEST(ScanImageTest, UnsupportedFormatIsNamed)
{
    CScanImage image(kLimit);
    EXPECT_FALSE(image.BeginFrame({11, true, 2, 2, 1, 8}));
    EXPECT_EQ(image.GetUnsupportedFormat(), 11);
}

// Written out: the backend keeps what an earlier configuration set while it stays loaded.
constexpr const char* kDefaultScanner = "hand-scanner false\n";

class SaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetSaneBackends("test\n"));
        ASSERT_TRUE(SetSaneTestScanner(kDefaultScanner));
    }
    void TearDown() override { EXPECT_TRUE(SetSaneTestScanner(kDefaultScanner)); }
    static void Backends(const QByteArray& text) { ASSERT_TRUE(SetSaneBackends(text)); }
};

TEST_F(SaneTest, TestBackendIsListedWithItsChoices)
{
    const std::vector<ScannerInfo> scanners = CSaneScanner::ListScanners();
    ASSERT_FALSE(scanners.empty());
    EXPECT_EQ(scanners.front().name, QStringLiteral("test:0"));
    const std::optional<ScannerChoices> choices = CSaneScanner::ReadChoices(QStringLiteral("test:0"));
    ASSERT_TRUE(choices);
    EXPECT_TRUE(choices->modes.contains(QStringLiteral("Gray")));
    EXPECT_TRUE(choices->modes.contains(QStringLiteral("Color")));
    EXPECT_TRUE(std::find(choices->resolutions.begin(), choices->resolutions.end(), 300) != choices->resolutions.end());
    EXPECT_TRUE(std::find(choices->resolutions.begin(), choices->resolutions.end(), choices->resolution) !=
                choices->resolutions.end());
    EXPECT_FALSE(CSaneScanner::ReadChoices(QStringLiteral("test:99")));
}

TEST_F(SaneTest, NoBackendsNoScanners)
{
    Backends("");
    EXPECT_TRUE(CSaneScanner::ListScanners().empty());
}

TEST_F(SaneTest, ScanTakesModeAndResolution)
{
    const std::atomic<bool> cancel{false};
    const ScanResult gray = CSaneScanner::Scan(QStringLiteral("test:0"), {QStringLiteral("Gray"), 75}, cancel, {}, 1LL << 26);
    ASSERT_EQ(gray.status, ScanResult::Status::Done);
    EXPECT_EQ(gray.resolution, 75);
    EXPECT_EQ(gray.image.format(), QImage::Format_Grayscale8);
    const ScanResult colour = CSaneScanner::Scan(QStringLiteral("test:0"), {QStringLiteral("Color"), 150}, cancel, {}, 1LL << 26);
    ASSERT_EQ(colour.status, ScanResult::Status::Done);
    EXPECT_EQ(colour.resolution, 150);
    EXPECT_EQ(colour.image.format(), QImage::Format_RGB32);
    // The same area at twice the resolution: twice the pixels each way (within a pixel of rounding).
    EXPECT_NEAR(colour.image.width(), 2 * gray.image.width(), 2);
    EXPECT_NEAR(colour.image.height(), 2 * gray.image.height(), 2);
}

TEST_F(SaneTest, CancelStopsTheScan)
{
    std::atomic<bool> cancel{false};
    int reports = 0;
    const ScanResult result = CSaneScanner::Scan(
        QStringLiteral("test:0"), {QStringLiteral("Color"), 300}, cancel,
        [&](int) {
            ++reports;
            cancel = true;
        },
        1LL << 26);
    EXPECT_EQ(result.status, ScanResult::Status::Cancelled);
    EXPECT_TRUE(result.image.isNull());
    EXPECT_EQ(reports, 1);
}

// The program stops a scan by closing the scan process's input: the process tells the scanner to stop, and ends
// by itself with a cancelled scan rather than being killed with the scanner still running.
TEST_F(SaneTest, ClosedInputStopsTheScannerAndTheProcessEndsTheScanAsCancelled)
{
    QProcess scan;
    scan.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/mivora-scan")));
    scan.setArguments({QStringLiteral("test:0"), QStringLiteral("Color"), QStringLiteral("300"), QString::number(1LL << 26)});
    scan.start(QIODevice::ReadWrite);
    ASSERT_TRUE(scan.waitForStarted());
    // The first frame's header and some of its lines have arrived: the scanner is scanning.
    QByteArray output;
    while (output.size() < 1 + 6 * 4 + 4 + 1024 && scan.state() == QProcess::Running)
        if (scan.waitForReadyRead(-1))
            output += scan.readAll();
    ASSERT_GT(output.size(), 0);
    EXPECT_EQ(output.front(), 'F');

    scan.closeWriteChannel();
    // Bounded only so that a driver stuck in its stop fails the test instead of holding it.
    const bool ended = scan.waitForFinished(120000);
    if (!ended)
        scan.kill();
    ASSERT_TRUE(ended);
    output += scan.readAll();
    EXPECT_EQ(scan.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(scan.exitCode(), 0);
    ASSERT_GE(output.size(), 9);
    const QByteArray end = output.right(9);
    EXPECT_EQ(end.front(), 'E');
    std::int32_t status = -1;
    std::memcpy(&status, end.constData() + 1, sizeof status);
    EXPECT_EQ(status, 1) << "cancelled";
}

struct LimitCase {
    const char* name;
    const char* scanner;   // the test scanner's options
    int resolution;
    long long limit;
    ScanResult::Status status;
};

// A picture known to be too large is refused before the scanner starts; one of unknown length (a hand scanner) is
// read until its bytes pass the limit, then the scan stops. Within the limit it is the lines that arrived.
const LimitCase kLimitCases[] = {
    {"known size past the limit", kDefaultScanner, 300, 1000, ScanResult::Status::Failed},
    {"unknown length past the limit", "hand-scanner true\n", 75, 1000, ScanResult::Status::Failed},
    {"unknown length within the limit", "hand-scanner true\n", 75, 1LL << 26, ScanResult::Status::Done},
};

TEST_F(SaneTest, PictureLimitRefusesTheScan)
{
    const std::atomic<bool> cancel{false};
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetSaneTestScanner(c.scanner));
        const ScanResult result =
            CSaneScanner::Scan(QStringLiteral("test:0"), {QStringLiteral("Gray"), c.resolution}, cancel, {}, c.limit);
        EXPECT_EQ(result.status, c.status);
        if (c.status == ScanResult::Status::Failed) {
            EXPECT_EQ(result.message, CSaneScanner::kScanFailed);
            EXPECT_TRUE(result.image.isNull());
        } else {
            EXPECT_GT(result.image.height(), 0);
            EXPECT_LE(static_cast<long long>(result.image.width()) * result.image.height(), c.limit);
        }
    }
}

// Scans stopped at the limit one after another leave SANE usable for the next scan.
TEST_F(SaneTest, ScansStoppedAtTheLimitLeaveSaneUsable)
{
    const std::atomic<bool> cancel{false};
    ASSERT_TRUE(SetSaneTestScanner("hand-scanner true\n"));
    for (int i = 0; i < 10; ++i) {
        const ScanResult refused =
            CSaneScanner::Scan(QStringLiteral("test:0"), {QStringLiteral("Color"), 75}, cancel, {}, 1000);
        ASSERT_EQ(refused.status, ScanResult::Status::Failed);
    }
    ASSERT_TRUE(SetSaneTestScanner(kDefaultScanner));
    const ScanResult result = CSaneScanner::Scan(QStringLiteral("test:0"), {QStringLiteral("Gray"), 75}, cancel, {}, 1LL << 26);
    EXPECT_EQ(result.status, ScanResult::Status::Done);
}

} // namespace
