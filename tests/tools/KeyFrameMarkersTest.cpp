// Key-frame markers: in a keyframe animation the selected object's run shows a marker on each other frame
// where it stands, tweened frames between its keys marked out; pressing a marker goes to that frame without
// selecting what lies under it there, and a frame where the object stands just where it stands on the frame
// shown has none, so a drag of the object stays on that frame. The dashed motion path runs through the frames.
#include "ToolTestSupport.h"

#include "objects/AnimationRun.h"
#include "platform/geom/O2DCurve.h"
#include "support/QtPrinters.h"
#include "tools/SelectMt.h"
#include "view/ui/ToolOverlay.h"

#include <QImage>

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
    EXPECT_EQ(t.select->GetHitMode(), HitMode::KeyFrame);
    EXPECT_EQ(t.select->GetCursorId(), 2270);
    t.Down(at);
    t.Up(at);
    EXPECT_EQ(t.view->GetCurrentSpreadIndex(), 2);
    // The click that pressed the marker is swallowed: the frame under it on the new spread is not selected.
    EXPECT_TRUE(t.doc.GetSelection()->IsEmpty());
    EXPECT_EQ(t.UndoSteps(), 0);
}

// Frame 2 holds the object where the last key has it, as a key frame inserted after another does: a drag from
// the object's centre on frame 3 moves that frame's object and leaves frame 2's where it was.
TEST(KeyFrameMarkers, AFrameWhereTheObjectStandsStillLeavesThePressToTheObject)
{
    AnimationView t;
    t.frames[2]->Transform(O2DLtGeneral(1, 0, 108000, 0, 1, 0));
    t.frames[2]->SetGhost(false);
    const CRect before = t.frames[2]->GetBounds();
    ASSERT_EQ(before, t.frames[3]->GetBounds());
    t.SelectFrame(3);
    ASSERT_NE(t.select, nullptr);
    EXPECT_EQ(t.MarkerSpreads(), (std::vector<int>{0, 1})) << "no marker under the object";

    const CPoint centre = before.CenterPoint();
    const CPoint at = t.At(centre.x, centre.y);
    EXPECT_EQ(t.select->FindKeyFrameMarker(t.select->ClientToTile(at)), -1);
    t.Drag(at, t.At(centre.x + 36000, centre.y));
    EXPECT_EQ(t.view->GetCurrentSpreadIndex(), 3) << "the view stays on the frame shown";
    EXPECT_EQ(t.UndoSteps(), 1);
    EXPECT_GT(t.frames[3]->GetBounds().left, before.left);
    EXPECT_EQ(t.frames[2]->GetBounds(), before) << "the frame before keeps its object where it was";
}

TEST(MotionPath, RunsThroughTheCentresOfTheRunsObjectsThatLieOnALayer)
{
    AnimationView t;
    // A member taken off its layer has no place on the path.
    t.doc.GetSpread(2)->GetCurrentLayer()->RemoveObject(t.frames[2]);
    O2DCurve path;
    std::vector<int> indices;
    t.run->GetMotionPath(path, indices);
    const std::vector<CPoint> expected = {CPoint(108000, 180000), CPoint(216000, 180000), CPoint(432000, 180000)};
    EXPECT_EQ(path.GetPoints(), expected);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 3}));
}

TEST(MotionPath, TheSelectedObjectsPathIsDrawnOnlyInAKeyframeAnimation)
{
    for (const bool keyframes : {true, false}) {
        SCOPED_TRACE(keyframes ? "keyframe animation" : "ordinary project");
        AnimationView t;
        if (!keyframes)
            t.doc.SetDocType(CVantilDoc::TypeNormal);
        t.SelectFrame(0);
        ASSERT_NE(t.select, nullptr);
        t.select->RedrawOverlay();
        const QImage overlay = t.view->GetToolOverlay()->GetImage().convertToFormat(QImage::Format_ARGB32);
        // Half-way between the second and third frames the dashed path crosses; a dash lies within a few pixels.
        const CPoint between = t.At(270000, 180000);
        QRgb strongest = 0;
        for (int dx = -8; dx <= 8; ++dx) {
            const QRgb pixel = overlay.pixel(between.x + dx, between.y);
            if (qAlpha(pixel) > qAlpha(strongest))
                strongest = pixel;
        }
        if (!keyframes) {
            EXPECT_EQ(qAlpha(strongest), 0);
            continue;
        }
        EXPECT_GT(qAlpha(strongest), 60);
        // Pale: half-way to white.
        const QColor pale = QColor::fromRgba(strongest);
        EXPECT_GE(pale.red(), 100);
        EXPECT_GE(pale.green(), 100);
        EXPECT_GE(pale.blue(), 100);
        // The ghost frames' markers are white squares, the last key's a black one.
        const QRgb ghost = overlay.pixel(t.At(216000, 180000).x, t.At(216000, 180000).y);
        const QRgb key = overlay.pixel(t.At(432000, 180000).x, t.At(432000, 180000).y);
        EXPECT_GT(qAlpha(ghost), 60);
        EXPECT_GT(qAlpha(key), 60);
        EXPECT_GT(qRed(ghost), qRed(key) + 50);
    }
}
