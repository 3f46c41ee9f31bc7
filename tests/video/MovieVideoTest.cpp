// Movies read and converted with FFmpeg's libraries: a ten-second fixture movie whose frames show their own
// index, its figures and the frame at a time, and its conversion to Flash video (FLV1 pictures, 22050 Hz sound),
// cancelled or not.
#include "platform/video/MovieDecoder.h"
#include "platform/video/VideoTranscoder.h"
#include "support/TestMovie.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes a fresh fixture movie into a temporary directory for each test, then reads, grabs from or
// converts it. Since each picture carries its own index, a test can tell exactly which frame the
// decoder returned. Converted files are opened again with the same decoder, so the conversion is
// judged by what can be read back. Failed and cancelled conversions are judged by the files left
// in the directory.
class MovieVideoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works on a missing
        // movie.
        ASSERT_TRUE(m_dir.isValid());
        m_movie = m_dir.filePath(QStringLiteral("ten seconds.avi"));
        ASSERT_TRUE(TestMovie::Write(m_movie, TestMovie::Spec()));
    }

    // Removes the directory with its files when the test object goes, so tests can reuse names
    // such as out.flv.
    QTemporaryDir m_dir;
    QString m_movie;
};

TEST_F(MovieVideoTest, FiguresComeFromTheContainer)
{
    OCMovieInfo info;
    ASSERT_TRUE(OCMovieDecoder::ReadInfo(m_movie, info));
    // The tolerance of 100 ms is one frame at 10 frames a second.
    EXPECT_NEAR(info.durationMs, 10000, 100);
    EXPECT_DOUBLE_EQ(info.frameRate, 10.0);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_EQ(info.videoCodec, QStringLiteral("mpeg4"));
}

TEST_F(MovieVideoTest, GrabsTheFrameShowingAtATime)
{
    OCMovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(m_movie));
    // Out of order, across key frames (one a second), inside a frame's time and past either end.
    const struct {
        // At 10 frames a second the frame is the time divided by 100, rounded down and held to 0
        // through 99: 5099 gives 50, 15000 gives 99 and -40 gives 0.
        int ms;
        int frame;
    } cases[] = {{2000, 20}, {0, 0}, {1250, 12}, {9950, 99}, {5099, 50}, {15000, 99}, {-40, 0}, {1999, 19}};
    for (const auto& c : cases) {
        const QImage picture = decoder.GrabFrame(c.ms);
        ASSERT_FALSE(picture.isNull()) << c.ms;
        EXPECT_EQ(picture.size(), QSize(64, 48));
        EXPECT_EQ(TestMovie::ReadFrameIndex(picture), c.frame) << c.ms;
    }
}

TEST_F(MovieVideoTest, FilesTheLibrariesCannotReadDoNotOpen)
{
    const QString junk = m_dir.filePath(QStringLiteral("junk.mov"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    // Closing writes out what is buffered, so the decoder sees all 4096 bytes.
    file.close();
    OCMovieDecoder decoder;
    EXPECT_FALSE(decoder.Open(junk));
    // Grabbing after a failed open is allowed and answers with a null picture.
    EXPECT_TRUE(decoder.GrabFrame(0).isNull());
    OCMovieInfo info;
    EXPECT_FALSE(OCMovieDecoder::ReadInfo(m_dir.filePath(QStringLiteral("missing.avi")), info));
    const QString target = m_dir.filePath(QStringLiteral("junk.flv"));
    EXPECT_EQ(OCVideoTranscoder::Transcode(junk, target), OCVideoTranscoder::Result::Failed);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(MovieVideoTest, TranscodesToFlashVideoWithProgress)
{
    const QString target = m_dir.filePath(QStringLiteral("out.flv"));
    // Starting below zero lets a first report of 0 count as rising. If no report came, the check
    // for 1000 would fail.
    int last = -1;
    bool rising = true;
    const auto result = OCVideoTranscoder::Transcode(m_movie, target, [&](int permille) {
        // Equal reports in a row are accepted; only a step back clears the flag, and it then stays
        // cleared.
        rising = rising && permille >= last;
        last = permille;
        return true;
    });
    ASSERT_EQ(result, OCVideoTranscoder::Result::Done);
    EXPECT_TRUE(rising);
    EXPECT_EQ(last, 1000);
    OCMovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(target));
    EXPECT_EQ(decoder.GetInfo().videoCodec, QStringLiteral("flv1"));
    EXPECT_EQ(decoder.GetInfo().audioCodec, QStringLiteral("mp3"));
    EXPECT_EQ(decoder.GetInfo().audioSampleRate, 22050);
    EXPECT_NEAR(decoder.GetInfo().durationMs, 10000, 300);
    EXPECT_EQ(TestMovie::ReadFrameIndex(decoder.GrabFrame(2000)), 20);
}

TEST_F(MovieVideoTest, CancelLeavesNoFile)
{
    const QString target = m_dir.filePath(QStringLiteral("out.flv"));
    int calls = 0;
    // The first four reports return true and the fifth returns false. A count of exactly 5 shows
    // that no report follows the refusal.
    const auto cancelled = OCVideoTranscoder::Transcode(m_movie, target, [&](int) { return ++calls < 5; });
    EXPECT_EQ(cancelled, OCVideoTranscoder::Result::Cancelled);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(QFile::exists(target));
    // Hidden files are listed as well, so a leftover under a dotted name would also be counted.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "only the source is left";
}

} // namespace
