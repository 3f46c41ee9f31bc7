// Key-frame markers: in a keyframe animation the selected object's run shows a marker on each other frame
// where it stands, tweened frames between its keys marked out; pressing a marker goes to that frame without
// selecting what lies under it there.
#include "ToolTestSupport.h"

#include "objects/AnimationRun.h"
#include "support/QtPrinters.h"
#include "tools/SelectMt.h"

#include <gtest/gtest.h>

namespace {

using tooltest::ToolView;

// Four frames of one object moving right: keys on frames 0 and 3, tweened (ghost) copies on 1 and 2.
struct AnimationView : ToolView {
    AnimationView()
    {
        doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
        for (int i = 1; i < 4; ++i) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
            doc.InsertSpread(i, spread);
            spread->SetDocument(&doc);
            spread->AttachLayers();
        }
        run = MakePtr<CAnimationRun>(7);
        for (int i = 0; i < 4; ++i) {
            O2DPolyCurve curves;
            curves.AddRect(CRect(72000 + 108000 * i, 144000, 144000 + 108000 * i, 216000));
            CPtr<CBaseDo> frame(MakePtr<CPolyCurveDo>(curves));
            doc.GetSpread(i)->GetCurrentLayer()->AddObject(frame);
            frame->SetGhost(i == 1 || i == 2);
            frame->SetAnimationRun(run);
            frames.push_back(frame);
        }
        view->OnActivateView(TRUE, view.get(), nullptr);
    }
    void SelectFrame(int i)
    {
        doc.GetSelection()->RemoveAll();
        doc.GetSelection()->AddObjectOnSpread(frames[size_t(i)], i);
        view->SetCurrentSpreadIndex(i);
        view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
        select = dynamic_cast<CSelectMt*>(view->GetMouseTool());
        if (select)
            select->UpdateDragRects();
    }
    std::vector<int> MarkerSpreads() const
    {
        std::vector<int> out;
        for (const CSelectMt::KeyFrameMarker& marker : select->GetKeyFrameMarkers())
            out.push_back(marker.spread);
        return out;
    }
    std::vector<bool> Highlights() const
    {
        std::vector<bool> out;
        for (const CSelectMt::KeyFrameMarker& marker : select->GetKeyFrameMarkers())
            out.push_back(marker.highlight);
        return out;
    }

    CPtr<CAnimationRun> run;
    std::vector<CPtr<CBaseDo>> frames;
    CSelectMt* select = nullptr;
};

} // namespace

TEST(KeyFrameMarkers, TheRunShowsItsOtherFramesAndMarksTheTweensAroundTheSelectedOne)
{
    struct Case {
        int selected;
        std::vector<int> spreads;
        std::vector<bool> highlights;
    };
    // Every frame but the selected one has a marker. Highlighted: the tweens after a selected key up to the
    // next key; for a selected tween, also those before it back to the key that starts them.
    const Case cases[] = {
        {0, {1, 2, 3}, {true, true, false}},
        {2, {0, 1, 3}, {true, true, false}},
        {3, {0, 1, 2}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        AnimationView t;
        t.SelectFrame(c.selected);
        ASSERT_NE(t.select, nullptr);
        EXPECT_EQ(t.MarkerSpreads(), c.spreads);
        EXPECT_EQ(t.Highlights(), c.highlights);
    }
}

TEST(KeyFrameMarkers, NoMarkersOutsideAKeyframeAnimationOrForSeveralObjects)
{
    AnimationView t;
    t.SelectFrame(0);
    t.doc.GetSelection()->AddObjectOnSpread(t.AddSquare(QStringLiteral("b"), 432000, 360000), 0);
    t.select->UpdateDragRects();
    EXPECT_TRUE(t.select->GetKeyFrameMarkers().empty());

    t.SelectFrame(0);
    t.doc.SetDocType(CVantilDoc::TypeNormal);
    t.select->UpdateDragRects();
    EXPECT_TRUE(t.select->GetKeyFrameMarkers().empty());
}

TEST(KeyFrameMarkers, PressingAMarkerGoesToItsFrameAndTheClickSelectsNothingElse)
{
    AnimationView t;
    t.SelectFrame(0);
    const std::vector<CSelectMt::KeyFrameMarker> markers = t.select->GetKeyFrameMarkers();
    ASSERT_EQ(markers.size(), 3u);
    const CPoint at = t.At(markers[1].centre.x, markers[1].centre.y);
    EXPECT_EQ(t.select->FindKeyFrameMarker(t.select->ClientToTile(at)), 1);
    t.Move(at);
    EXPECT_EQ(t.select->GetHitMode(), CSelectMt::kHitKeyFrame);
    EXPECT_EQ(t.select->GetCursorId(), 2270);
    t.Down(at);
    t.Up(at);
    EXPECT_EQ(t.view->GetCurrentSpreadIndex(), 2);
    // The click that pressed the marker is swallowed: the frame under it on the new spread is not selected.
    EXPECT_TRUE(t.doc.GetSelection()->IsEmpty());
    EXPECT_EQ(t.UndoSteps(), 0);
}
