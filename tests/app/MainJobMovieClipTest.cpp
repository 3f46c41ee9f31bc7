// A movie clip placed in the real main window: in a key-frame animation, Animation > Insert Movie Clip... asks
// for the movie through the file dialog, converts a video other than FLV to Flash video, and a drag with the
// movie-clip tool places the clip in one step; the project saved and opened again holds the same clip.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "animation/MovieClipDo.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "dialogs/MoviePlayerDlg.h"
#include "document/AnimationOptions.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/video/MovieDecoder.h"
#include "support/TestMovie.h"
#include "view/ui/VantilView.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <cmath>

namespace {

// A message box of the program answered with OK; its text is kept.
mainjob::Gestures::DialogAnswer MovieClipBoxOk(QString* text)
{
    return {[text](QDialog& dialog) {
                auto* box = qobject_cast<QMessageBox*>(&dialog);
                QAbstractButton* button = box ? box->button(QMessageBox::Ok) : nullptr;
                if (!button)
                    return false;
                *text = box->text();
                mainjob::ClickWidget(button);
                return true;
            },
            "qt_msgbox_label"};
}

} // namespace

TEST(MainJob, AMovieClipIsInsertedFromTheAnimationMenuDraggedOutAndReopened)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(person.MenuItemEnabled({"Animation", "Insert Movie Clip..."})) << "only in key-frame animations";
    {
        OCScopedResponder answers({IDNO});
        ASSERT_TRUE(person.ChooseMenu({"File", "Convert to Animation"}));
    }
    ASSERT_TRUE(project.IsKeyframeAnimation());
    ASSERT_TRUE(person.MenuItemEnabled({"Animation", "Insert Movie Clip..."}));

    QTemporaryDir dir;
    const QString movie = dir.filePath(QStringLiteral("ten seconds.avi"));
    ASSERT_TRUE(TestMovie::Write(movie, TestMovie::Spec()));

    // A file the libraries cannot read is refused with message 570, and no tool waits for a drag.
    const QString junk = dir.filePath(QStringLiteral("junk.mov"));
    ASSERT_TRUE(OCFileName::Save(junk, QByteArray(4096, 'j')));
    int answered = 0;
    QString told;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(junk), MovieClipBoxOk(&told)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Animation", "Insert Movie Clip..."}));
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(told.contains(QStringLiteral("unable to transcode"))) << told.toStdString();
    EXPECT_FALSE(view->IsCurrentToolOfClass(QStringLiteral("CMovieClipMt")));

    // The video is converted to Flash video; the tool then waits for a drag.
    const int steps = project.GetCmdStack()->UndoSize();
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(movie)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Animation", "Insert Movie Clip..."}));
    EXPECT_EQ(answered, 1);
    ASSERT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CMovieClipMt")));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps) << "choosing the movie is no step";

    person.DragOnPage(person.OnPage(0.2, 0.2), person.OnPage(0.6, 0.5));
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    const CPtr<CMovieClipDo> clip = mainjob::OnlyObjectOf<CMovieClipDo>(project);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetKind(), CMovieClipDo::KindFlv);
    EXPECT_EQ(clip->GetMovieFile().GetSourceFile().Get(), movie);
    EXPECT_TRUE(clip->GetMovieFile().GetPath().Get().endsWith(QStringLiteral(".flv")));
    EXPECT_NEAR(clip->GetDuration(), 10000, 300);
    EXPECT_FALSE(clip->GetBounds().IsRectEmpty());
    EXPECT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CSelectMt")))
        << "the next tool after the drag, not " << (view->GetMouseTool() ? view->GetMouseTool()->GetToolClassName().toStdString() : "");
    clip->UpdateTimePosition();
    clip->WaitForPicture();
    ASSERT_TRUE(clip->GetPicture());
    EXPECT_EQ(TestMovie::ReadFrameIndex(clip->GetPicture()->ToImage()), 0) << "the first frame shows the start";

    // Exported from the File menu: the movie carries the clip's video, which decodes to the clip's frames.
    const QString exported = dir.filePath(QStringLiteral("with clip.swf"));
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(exported)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Export as SWF Movie..."}));
    EXPECT_EQ(answered, 1);
    {
        OCMovieDecoder decoder;
        ASSERT_TRUE(decoder.Open(exported));
        EXPECT_EQ(decoder.GetInfo().videoCodec, QStringLiteral("flv1"));
        const QImage first = decoder.GrabFrame(0);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(TestMovie::ReadFrameIndex(first), clip->ComputeTimePosition() / 100);
        const QImage later = decoder.GrabFrame(500);
        ASSERT_FALSE(later.isNull());
        EXPECT_EQ(TestMovie::ReadFrameIndex(later), clip->ComputeTimePosition() / 100 + 5);
    }

    // Previewed in the movie player, the clip's video plays in its frame: half a second into the clip's frame,
    // the movie's picture of that moment.
    ASSERT_TRUE(person.ChooseMenu({"File", "Preview in Movie Player"}));
    ASSERT_EQ(CMoviePlayerDlg::OpenPlayers().size(), 1u);
    {
        CMoviePlayerDlg* player = CMoviePlayerDlg::OpenPlayers().front();
        ASSERT_TRUE(player->IsMovieOpen());
        const double fps = project.GetAnimationOptions().GetFramesPerSecond();
        const int own = project.GetSpreadIndex(clip->GetSpread());
        int before = 0;
        for (int f = 0; f < own; ++f)
            before += static_cast<int>(project.GetSpread(f)->GetDuration() / (1000.0 / fps));
        const int half = static_cast<int>(fps / 2);
        for (int i = 0; i < before + half; ++i)
            mainjob::ClickWidget(player->GetDlgItem(CMoviePlayerDlg::kStepForwardId));
        ASSERT_EQ(player->GetCurrentFrame(), before + half);
        const QImage shown = player->GetFrameImage();
        const CRect pages = clip->GetSpread()->GetPagesRect();
        const double scale = shown.width() / (pages.Width() / 750.0);
        CRect box = clip->GetBounds();
        box.OffsetRect(-pages.left, -pages.top);
        const QRect area(QPoint(int(std::ceil(box.left / 750.0 * scale)), int(std::ceil(box.top / 750.0 * scale))),
                         QPoint(int(box.right / 750.0 * scale) - 1, int(box.bottom / 750.0 * scale) - 1));
        const int ms = static_cast<int>(std::lround(half * 1000.0 / fps));
        EXPECT_EQ(TestMovie::ReadFrameIndex(shown.copy(area)), (clip->ComputeTimePosition() + ms) / 100);
        player->GetWidget()->close();
        mainjob::Gestures::Settle();
    }

    // Saved through the file dialog and opened again: the same clip, its movie carried by the project.
    const QString path = dir.filePath(QStringLiteral("clip.mivo"));
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(path)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Save As..."}));
    EXPECT_EQ(answered, 1);
    ASSERT_TRUE(QFile::exists(path));
    {
        CVantilDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        const CPtr<CMovieClipDo> read = mainjob::OnlyObjectOf<CMovieClipDo>(reopened);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetKind(), clip->GetKind());
        EXPECT_EQ(read->GetDuration(), clip->GetDuration());
        EXPECT_EQ(read->GetBounds(), clip->GetBounds());
        EXPECT_EQ(read->GetMovieFile().GetSourceFile().Get(), movie);
        EXPECT_NE(read->GetMovieFile().GetPath().Get(), clip->GetMovieFile().GetPath().Get()) << "a copy of its own";
        QFile copy(read->GetMovieFile().GetPath().Get());
        EXPECT_EQ(copy.size(), QFile(clip->GetMovieFile().GetPath().Get()).size());
    }

    // Ctrl+Z takes the clip away in one step.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainjob::OnlyObjectOf<CMovieClipDo>(project), nullptr);
}
