// Replacing what a picture shows and the outline of a picture frame: the picture keeps its identity and place,
// the new outline keeps the old one's end of the frame, undo gives back outline and feather, and a command
// aimed at something else changes nothing.
#include "CommandTestSupport.h"

#include "commands/CmdReplacePicture.h"
#include "commands/CmdReplacePortholeCurves.h"
#include "objects/NewBitmapDo.h"
#include "objects/PictureTestSupport.h"
#include "objects/PortholeDo.h"
#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

namespace {

CPtr<CBaseDo> Rect(int x)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(x, 0, x + 500, 500));
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

struct PictureDocument {
    PictureDocument()
    {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        layer = spread->GetLayer(spread->GetCurrentLayerIndex());
    }
    bool Submit(const CPtr<OCCmd>& command, const CPtr<CBaseDo>& target)
    {
        doc.GetSelection()->RemoveAll();
        doc.GetSelection()->Add(target);
        return doc.DoCommand(command);
    }
    CVantilDoc doc;
    CPtr<CLayer> layer;
};

} // namespace

TEST(PictureReplaceCommands, ReplacePictureChangesOnlyTheImageAndUndoGivesItBack)
{
    PictureDocument d;
    const CPtr<CNewBitmapDo> picture = PictureTest::SolidPicture(40, 30, RGB(10, 20, 30));
    picture->Transform(O2DLtTranslate(5000, 7000));
    d.layer->AddObject(CPtr<CBaseDo>(picture));
    const CPtr<OrvexGDI::BitmapResource> old = picture->GetBitmapResource();
    const CRect bounds = picture->GetBounds();
    const CPtr<CNewBitmapDo> incoming = PictureTest::SolidPicture(8, 8, RGB(200, 0, 0));
    ASSERT_TRUE(d.Submit(CPtr<OCCmd>(MakePtr<CCmdReplacePicture>(CPtr<CBaseDo>(picture), CPtr<CBaseDo>(incoming))),
                         CPtr<CBaseDo>(picture)));
    EXPECT_EQ(d.layer->GetObject(0), CPtr<CBaseDo>(picture)) << "the same object";
    EXPECT_EQ(picture->GetBitmapResource(), incoming->GetBitmapResource());
    EXPECT_EQ(picture->GetBounds(), bounds);
    ASSERT_TRUE(d.doc.GetCmdStack()->Undo());
    EXPECT_EQ(picture->GetBitmapResource(), old);
    ASSERT_TRUE(d.doc.GetCmdStack()->Redo());
    EXPECT_EQ(picture->GetBitmapResource(), incoming->GetBitmapResource());
}

TEST(PictureReplaceCommands, ReplacePictureOnAnythingButPicturesIsAFailedCheckAndChangesNothing)
{
    PictureDocument d;
    const CPtr<CBaseDo> square = Rect(0);
    d.layer->AddObject(square);
    const CRect bounds = square->GetBounds();
    VerifyRecorder verify;
    d.Submit(CPtr<OCCmd>(MakePtr<CCmdReplacePicture>(square, CPtr<CBaseDo>(PictureTest::SolidPicture(4, 4, 0)))),
             square);
    EXPECT_EQ(d.layer->GetObject(0), square);
    EXPECT_EQ(square->GetBounds(), bounds);
    EXPECT_EQ(square->GetRuntimeClassName(), QStringLiteral("CPolyCurveDo"));
    EXPECT_GE(verify.Count(), 1);
}

TEST(PictureReplaceCommands, TheNewOutlineTakesTheOldOnesEndAndUndoRestoresOutlineAndFeather)
{
    struct Case {
        int order;            // non-zero: the outline is the first child
        int outlineIndex;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
        SCOPED_TRACE(c.order);
        PictureDocument d;
        const CPtr<CNewBitmapDo> picture = PictureTest::SolidPicture(6, 4, RGB(30, 60, 90));
        const CPtr<CBaseDo> outline = Rect(0);
        auto frame = MakePtr<CPortholeDo>();
        frame->Add(c.order ? outline : CPtr<CBaseDo>(picture));
        frame->Add(c.order ? CPtr<CBaseDo>(picture) : outline);
        frame->SetOrder(c.order);
        frame->SetFeather(300);
        d.layer->AddObject(CPtr<CBaseDo>(frame));
        const CPtr<CBaseDo> incoming = Rect(900);
        ASSERT_TRUE(d.Submit(CPtr<OCCmd>(MakePtr<CCmdReplacePortholeCurves>(std::vector<CPtr<CBaseDo>>{incoming}, 1200)),
                             CPtr<CBaseDo>(frame)));
        ASSERT_EQ(frame->GetCount(), 2);
        EXPECT_EQ(frame->GetChild(c.outlineIndex), incoming);
        EXPECT_EQ(frame->GetFeather(), 1200);
        ASSERT_TRUE(d.doc.GetCmdStack()->Undo());
        EXPECT_EQ(frame->GetChild(c.outlineIndex), outline);
        EXPECT_EQ(frame->GetFeather(), 300);
        EXPECT_EQ(frame->GetChild(1 - c.outlineIndex), CPtr<CBaseDo>(picture));
        ASSERT_TRUE(d.doc.GetCmdStack()->Redo());
        EXPECT_EQ(frame->GetChild(c.outlineIndex)->GetBounds(), incoming->GetBounds());
        EXPECT_EQ(frame->GetFeather(), 1200);
    }
}

TEST(PictureReplaceCommands, ReplacingTheOutlineOfANonFrameDoesNothing)
{
    PictureDocument d;
    const CPtr<CBaseDo> square = Rect(0);
    d.layer->AddObject(square);
    const CRect bounds = square->GetBounds();
    d.Submit(CPtr<OCCmd>(MakePtr<CCmdReplacePortholeCurves>(std::vector<CPtr<CBaseDo>>{Rect(900)}, 1200)), square);
    EXPECT_EQ(d.layer->GetObject(0), square);
    EXPECT_EQ(d.layer->GetObjectCount(), 1);
    EXPECT_EQ(square->GetBounds(), bounds);
}
