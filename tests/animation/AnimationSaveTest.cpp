// A key-frame animation saved and opened again: frames, durations, runs, ghosts and tween envelopes.
#include "AnimationTestSupport.h"

#include "commands/CmdBreakRun.h"
#include "commands/CmdFrameBGSound.h"
#include "commands/CmdInsertKeyframe.h"
#include "document/DocumentExternalFile.h"
#include "document/FrameMarker.h"
#include "document/Selection.h"
#include "document/VnDocModel.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DLtTranslate.h"

#include <QFile>
#include <QTemporaryDir>

using namespace AnimationTest;

namespace {

// The part of a frame that must survive saving. The vectors run in parallel, with one entry per
// object, and the defaulted comparison covers every field, so a new field is compared without
// further work.
struct FrameLook {
    int objects = 0;
    std::vector<bool> ghosts;
    std::vector<quint32> animationIds;
    std::vector<size_t> runSizes;
    std::vector<CPoint> centres;
    int duration = 0;
    bool operator==(const FrameLook&) const = default;
};

// Looks at the current layer of each frame only. Objects are taken in layer order, so two
// documents with the same objects in another order differ.
std::vector<FrameLook> LookOf(const CVantilDoc& document)
{
    std::vector<FrameLook> frames;
    for (int f = 0; f < document.GetSpreadCount(); ++f) {
        FrameLook look;
        const CPtr<CLayer> layer = document.GetSpread(f)->GetCurrentLayer();
        look.objects = layer->GetObjectCount();
        look.duration = document.GetSpread(f)->GetDuration();
        for (int i = 0; i < layer->GetObjectCount(); ++i) {
            const CPtr<CBaseDo> object = layer->GetObject(i);
            look.ghosts.push_back(object->IsGhost());
            look.animationIds.push_back(object->GetAnimationID());
            // An object without a run counts as 0, which tells it apart from the sole member of a
            // run.
            look.runSizes.push_back(object->GetAnimationRun() ? object->GetAnimationRun()->GetKeyObjects().size() : 0);
            look.centres.push_back(CentreOf(object));
        }
        frames.push_back(look);
    }
    return frames;
}

} // namespace

// Two squares on two frames form one run, and inserting key frames between them turns the two
// frames into four. The frames are then compared with those of the reopened file, the tween
// options separately.
TEST(AnimationFile, AnimatedFramesReopenAsTheyWereSaved)
{
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(720000, 540000));
    model.SetPageCount(2);
    doc.InitFromDocModel(model, false);
    doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    ASSERT_EQ(doc.GetSpreadCount(), 2);
    O2DPolyCurve square;
    square.AddRect(CRect(0, 0, 10000, 10000));
    CPtr<CBaseDo> a = MakePtr<CPolyCurveDo>(square);
    CPtr<CBaseDo> b = MakePtr<CPolyCurveDo>(square);
    // The second square stands 300000 further right, so the two keys have different centres for
    // the comparison to check.
    b->Transform(O2DLtTranslate(300000, 0));
    doc.AddObject(a, 0);
    doc.AddObject(b, 1);
    const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(doc.NextAnimationID());
    // The id and the run are set separately, and both are needed: the look compares the object's
    // own id as well as the size of its run.
    for (const CPtr<CBaseDo>& key : {a, b}) {
        key->SetAnimationID(run->GetAnimationID());
        key->SetAnimationRun(run);
    }
    CTweenOptions eased;
    O2DDblCurve envelope;
    envelope.AddLine(O2DDblPoint(0, 0));
    // A straight envelope would pass through 0.5 here. With 0.9 the curve differs from a straight
    // one, so an envelope lost on saving shows up in the comparison.
    envelope.AddLine(O2DDblPoint(0.5, 0.9));
    envelope.AddLine(O2DDblPoint(1, 1));
    eased.SetTweenEnvelope(CTweenOptions::Position, envelope);
    run->SetTweenOptions(*a, eased);
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdInsertKeyframe>(&doc, 0, 2, false, false, 0.5))));
    ASSERT_EQ(doc.GetSpreadCount(), 4);
    const std::vector<FrameLook> saved = LookOf(doc);
    // The inserted frame 1 holds a single ghost, which belongs to the same run as the two keys:
    // four frames, four members.
    EXPECT_EQ(saved[1].ghosts, std::vector<bool>{true});
    EXPECT_EQ(saved[1].runSizes, std::vector<size_t>{4});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("movie.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_TRUE(reopened.IsKeyframeAnimation());
    // The animation ids are part of the look, so they must come back with the same numbers and not
    // merely group the same objects.
    EXPECT_EQ(LookOf(reopened), saved);
    const CPtr<CBaseDo> first = reopened.GetSpread(0)->GetCurrentLayer()->GetObject(0);
    ASSERT_TRUE(first && first->GetAnimationRun());
    // FrameLook has no tween options, so the envelope needs this check of its own.
    EXPECT_TRUE(*first->GetAnimationRun()->GetTweenOptions(first.get()) == eased);
    a->LeaveAnimationRun();
    b->LeaveAnimationRun();
}

// Four squares, one on each frame, form a single run that is broken at the member on frame 1. That
// member is then in a run of two, and the one on frame 2 has another id; both facts must survive
// saving.
TEST(AnimationFile, ABrokenRunAndAFrameMarkerReopenAsTheyWereSaved)
{
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(720000, 540000));
    model.SetPageCount(4);
    doc.InitFromDocModel(model, false);
    doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    ASSERT_EQ(doc.GetSpreadCount(), 4);
    O2DPolyCurve square;
    square.AddRect(CRect(0, 0, 10000, 10000));
    const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(doc.NextAnimationID());
    std::vector<CPtr<CBaseDo>> members;
    for (int frame = 0; frame < 4; ++frame) {
        CPtr<CBaseDo> member = MakePtr<CPolyCurveDo>(square);
        // The squares stand at 0, 50000, 100000 and 150000, so each frame has its own centre and
        // swapped frames would be noticed.
        member->Transform(O2DLtTranslate(frame * 50000, 0));
        doc.AddObject(member, frame);
        member->SetAnimationID(run->GetAnimationID());
        member->SetAnimationRun(run);
        members.push_back(member);
    }
    // The command is made without arguments and works from the selection, so the selection must
    // hold just this one member.
    doc.GetSelection()->RemoveAll();
    doc.GetSelection()->Add(members[1]);
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdBreakRun>())));
    doc.GetSpread(2)->GetFrameMarker().SetName(QStringLiteral("Loop"));
    doc.GetSpread(2)->GetFrameMarker().SetType(2);
    // Taken after the break, so the comparison is with the broken run and not the first one.
    const std::vector<FrameLook> saved = LookOf(doc);
    EXPECT_EQ(saved[1].runSizes, std::vector<size_t>{2});
    EXPECT_NE(saved[2].animationIds, saved[1].animationIds);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(LookOf(reopened), saved);
    // Markers aren't part of FrameLook. Frame 2 must bring back its name and type, and frame 1,
    // which was given none, must have an empty name and type 0.
    EXPECT_EQ(reopened.GetSpread(2)->GetFrameMarker(), CFrameMarker(QStringLiteral("Loop"), 2));
    EXPECT_EQ(reopened.GetSpread(1)->GetFrameMarker(), CFrameMarker(QString(), 0));
    for (const CPtr<CBaseDo>& member : members)
        member->LeaveAnimationRun();
}

// A frame's background sound is one step: set, cleared, undone and redone exactly; saved inside the project, the
// sound's bytes come back with it on opening, in a working copy of the project's own.
TEST(AnimationFile, AFramesSoundIsOneStepAndReopensWithItsBytes)
{
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(720000, 540000));
    model.SetPageCount(3);
    doc.InitFromDocModel(model, false);
    doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("bell.wav"));
    // These 20 bytes are compared whole with the working copy after the project is reopened.
    const QByteArray bytes("RIFF1234WAVEfmt bell");
    ASSERT_TRUE(OCFileName::Save(wav, bytes));
    const CPtr<CSpread> frame = doc.GetSpread(1);
    // Gives the path the sound was taken from, not that of the working copy. It therefore still
    // equals wav after the file itself has been removed.
    const auto soundOf = [](const CSpread& spread) { return spread.GetSound().GetSourceFile().Get(); };

    CDocumentExternalFile bell(doc.GetExternalFileTable(), OCFileName(wav), true);
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdFrameBGSound>(&doc, frame, bell))));
    EXPECT_EQ(soundOf(*frame), wav);
    EXPECT_TRUE(soundOf(*doc.GetSpread(0)).isEmpty()) << "only the frame chosen";
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    // Frame 1 had no sound before the command, so undo must bring back an empty path; redo then
    // restores the same one.
    EXPECT_TRUE(soundOf(*frame).isEmpty());
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(soundOf(*frame), wav);

    const QString path = dir.filePath(QStringLiteral("sounding.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    ASSERT_TRUE(QFile::remove(wav)) << "the project must carry the sound itself";
    {
        // This document is gone at the end of the block, before the project is saved again under
        // the same path.
        CVantilDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        const CDocumentExternalFile& sound = reopened.GetSpread(1)->GetSound();
        EXPECT_EQ(sound.GetSourceFile().Get(), wav);
        EXPECT_FALSE(sound.GetWorkingName().isEmpty());
        // GetPath leads to the working copy, which can be read although the source file no longer
        // exists.
        QFile copy(sound.GetPath().Get());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), bytes);
        // Frame 0 was never given a sound and must not pick up the one saved for frame 1.
        EXPECT_TRUE(reopened.GetSpread(0)->GetSound().GetPath().Get().isEmpty());
    }

    // Cleared: the frame has no sound, and the project saves none; undo brings it back.
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdFrameBGSound>(&doc, frame, CDocumentExternalFile()))));
    // An external file built without arguments stands for no sound, so the same command serves for
    // setting and clearing.
    EXPECT_TRUE(frame->GetSound().GetPath().Get().isEmpty());
    ASSERT_TRUE(doc.OnSaveDocument(path));
    {
        CVantilDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        EXPECT_TRUE(reopened.GetSpread(1)->GetSound().GetPath().Get().isEmpty());
    }
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    // Undo still works after the save and returns the frame to its former source path.
    EXPECT_EQ(soundOf(*frame), wav);
}
