// The movie player window: a file that is no movie leaves it saying why, its buttons off; a movie steps
// forward and back within its frames and the window goes when closed.
#include "dialogs/MoviePlayerDlg.h"
#include "platform/common/OCFileName.h"
#include "platform/gdi/SWFRC.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
