// The movie player window: a file that is no movie leaves it saying why, its buttons off; a movie steps
// forward and back within its frames and the window goes when closed; a movie's sound is handed out while it
// plays and stops with it.
#include "dialogs/MoviePlayerDlg.h"
#include "platform/common/OCFileName.h"
#include "platform/gdi/SWFRC.h"
#include "platform/video/MovieSound.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

TEST(MoviePlayerDlg, ANonMovieIsRefusedWithItsReasonAndAMovieStepsWithinItsFrames)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.swf"));
    ASSERT_TRUE(OCFileName::Save(junk, QByteArray("GIF89a not a movie at all")));
    CMoviePlayerDlg* refused = CMoviePlayerDlg::Open(junk, nullptr);
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->IsMovieOpen());
    auto* picture = qobject_cast<QLabel*>(refused->GetDlgItem(CMoviePlayerDlg::kPictureId));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->text(), QStringLiteral("This movie cannot be played: the file is not a movie"));
    EXPECT_FALSE(refused->GetDlgItem(CMoviePlayerDlg::kStepForwardId)->isEnabled());
    refused->OnCancel();

    const QString path = dir.filePath(QStringLiteral("three.swf"));
    CSWFRC rc({}, CRect(0, 0, 40 * 750, 30 * 750), 10.0, RGB(255, 255, 255), false, 6, 100);
    ASSERT_TRUE(rc.Create());
    rc.EndAnimationFrame({}, true, 3, false, false);
    ASSERT_TRUE(rc.WriteFile(path));
    CMoviePlayerDlg* player = CMoviePlayerDlg::Open(path, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->IsMovieOpen());
    EXPECT_EQ(player->GetFrameImage().size(), QSize(40, 30));
    for (int i = 0; i < 4; ++i)
        player->StepForward();
    EXPECT_EQ(player->GetCurrentFrame(), 2) << "no frame after the last";
    player->Rewind();
    player->StepBack();
    EXPECT_EQ(player->GetCurrentFrame(), 0);
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    player->OnCancel();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(CMoviePlayerDlg::OpenPlayers().empty());
}

namespace {

// Counts what the player hands its audio output.
struct PlayerHeard {
    qint64 frames = 0;
    bool running = false;
};

class PlayerCountingOutput : public IOCAudioOutput {
public:
    explicit PlayerCountingOutput(std::shared_ptr<PlayerHeard> heard) : m_heard(std::move(heard)) {}
    bool Start(int, int) override { return m_heard->running = true; }
    void Write(const qint16*, qint64 frames) override { m_heard->frames += frames; }
    void Stop() override { m_heard->running = false; }

private:
    std::shared_ptr<PlayerHeard> m_heard;
};

} // namespace

TEST(MoviePlayerDlg, AMoviesSoundPlaysWhilePlayingAndAWindowClosedWhileDecodingGoesCleanly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sound.swf"));
    CSWFRC rc({}, CRect(0, 0, 40 * 750, 30 * 750), 10.0, RGB(255, 255, 255), false, 6, 100);
    rc.SetSoundReader([](const QString&, OrvexGDI::SWFSound& sound) {
        // Any bytes do: the player hands silence for a sound it cannot decode, in step all the same. They must
        // not pack too well, or the reader takes the movie for an expansion bomb.
        quint32 noise = 12345;
        for (int i = 0; i < 30000; ++i) {
            noise = noise * 1103515245u + 12345u;
            sound.mp3.append(static_cast<char>(noise >> 24));
        }
        sound.sampleRate = 22050;
        return true;
    });
    ASSERT_TRUE(rc.Create());
    rc.PlayBackgroundSound(QStringLiteral("any.mp3"));
    rc.EndAnimationFrame({}, true, 20, false, false);
    ASSERT_TRUE(rc.WriteFile(path));

    const auto heard = std::make_shared<PlayerHeard>();
    OCAudioOutput::SetFactory([heard] { return std::make_unique<PlayerCountingOutput>(heard); });
    CMoviePlayerDlg* closedAtOnce = CMoviePlayerDlg::Open(path, nullptr);
    ASSERT_NE(closedAtOnce, nullptr);
    ASSERT_TRUE(closedAtOnce->IsMovieOpen());
    EXPECT_TRUE(closedAtOnce->HasSound());
    closedAtOnce->OnCancel();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(CMoviePlayerDlg::OpenPlayers().empty());

    CMoviePlayerDlg* player = CMoviePlayerDlg::Open(path, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->HasSound());
    while (!player->IsSoundReady())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    player->Play();
    EXPECT_TRUE(heard->running);
    EXPECT_EQ(heard->frames, 4410) << "the frame shown hands its tenth of a second";
    player->StepForward();
    EXPECT_FALSE(heard->running) << "stepping stops the sound";
    EXPECT_EQ(heard->frames, 4410);
    player->OnCancel();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    OCAudioOutput::SetFactory({});
}
