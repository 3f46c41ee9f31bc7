// What the tool draws into the view's overlay: the marquee, the hover glow and the selection in its layer's
// colour; and what it leaves alone.
#include "ToolTestSupport.h"

#include "document/DisplayOptions.h"
#include "document/Preferences.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/ui/XTPCommandBars.h"
#include "support/GoldenPicture.h"
#include "support/PreferencesSnapshot.h"
#include "support/QtPrinters.h"
#include "view/SnappingManager.h"
#include "view/RenderSchedule.h"
#include "view/ui/ToolOverlay.h"
#include "view/ui/ViewRenderer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using tooltest::ToolView;

// Gives a null image while the view has no overlay, so callers check isNull before they read
// pixels. Call it again after every redraw to see the new state.
QImage overlayOf(const ToolView& t)
{
    return t.view->GetToolOverlay() ? t.view->GetToolOverlay()->GetImage() : QImage();
}

// The overlay's part around a client rectangle, as a bitmap for the golden comparison.
CPtr<OrvexGDI::CLtBitmap> overlayPart(const ToolView& t, const QRect& area)
{
    // Overlay pixels are client pixels, so the area needs no conversion. The format is fixed to
    // plain ARGB so that the comparison does not depend on how the overlay stores its alpha.
    return OrvexGDI::CLtBitmap::FromImage(overlayOf(t).copy(area).convertToFormat(QImage::Format_ARGB32));
}

// There is no range check: p has to lie inside the image. Where a point may fall outside it,
// outlineAlphaAt is the one to use.
int alphaAt(const QImage& image, const CPoint& p) { return qAlpha(image.pixel(p.x, p.y)); }

// The strongest alpha on the row within a pixel of p (an edge may fall between two pixels).
int edgeAlphaAt(const QImage& image, const CPoint& p)
{
    int strongest = 0;
    for (int dx = -1; dx <= 1; ++dx)
        strongest = std::max(strongest, alphaAt(image, CPoint(p.x + dx, p.y)));
    return strongest;
}

// The strongest alpha within two pixels of p on its row, 0 outside the image.
int outlineAlphaAt(const QImage& image, const CPoint& p)
{
    // An edge can leave the window after a zoom. Columns outside the image are skipped, so such an
    // edge reads as 0 and fails the test's comparison instead of reading past the picture.
    int strongest = 0;
    for (int dx = -2; dx <= 2; ++dx)
        if (image.rect().contains(p.x + dx, p.y))
            strongest = std::max(strongest, alphaAt(image, CPoint(p.x + dx, p.y)));
    return strongest;
}

// The overlay is drawn with the preferences the program loads at start (hover highlights, for one, are on only
// once loaded), whatever ran before; each test leaves them as it found them for the tools' tests that rely on
// the values before any load.
class ToolOverlay : public ::testing::Test {
protected:
    void SetUp() override { CPreferences::Instance()->LoadConfiguration(CPreferences::Instance()->GetDefaultKey()); }

private:
    // Built with the fixture and so before SetUp runs: it holds the values from before the load,
    // and it is destroyed after the test body has finished.
    PreferencesSnapshot m_preferences;
};

} // namespace

TEST_F(ToolOverlay, TheMarqueeIsAFaintRectangleWithAFirmerEdge)
{
    ToolView t;
    t.AddSquare(QStringLiteral("a"), 216000, 144000);
    // Both corners lie clear of the square, which covers 216000 to 288000 across and 144000 to
    // 216000 down. The press therefore hits empty page and starts a marquee, not a move of the
    // object.
    const CPoint from = t.At(36000, 36000);
    const CPoint to = t.At(144000, 108000);
    t.Move(from);
    t.Down(from);
    t.Move(to, MK_LBUTTON);
    ASSERT_EQ(t.tool->GetHitMode(), HitMode::Marquee);
    const QImage overlay = overlayOf(t);
    ASSERT_FALSE(overlay.isNull());
    const CPoint inside((from.x + to.x) / 2, (from.y + to.y) / 2);
    // About 16 of 255, so the page shows through the fill; the edge has to exceed 60 to stand out
    // from it.
    EXPECT_NEAR(alphaAt(overlay, inside), 16, 3);
    EXPECT_GT(edgeAlphaAt(overlay, CPoint(from.x, inside.y)), 60);
    EXPECT_EQ(alphaAt(overlay, CPoint(to.x + 10, to.y + 10)), 0);
    // The compared area reaches 4 pixels beyond the marquee on each side, so the picture holds the
    // whole edge and some empty overlay around it.
    ExpectMatchesGolden(*overlayPart(t, QRect(from.x - 4, from.y - 4, to.x - from.x + 8, to.y - from.y + 8)),
                        QStringLiteral("tools/overlay-marquee.png"), 8);
    // Ending the drag takes the marquee away again.
    t.Up(to);
    EXPECT_EQ(alphaAt(overlayOf(t), inside), 0);
}

TEST_F(ToolOverlay, AnUnselectedObjectUnderTheMouseGlowsOutsideItsOutline)
{
    // The glow depends on this preference, so a load that left it off is reported here and not as
    // a missing halo further down.
    ASSERT_TRUE(CPreferences::Instance()->GetHoverHighlights());
    ToolView t;
    const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 216000, 144000);
    const CPoint centre = t.At(252000, 180000);
    t.Move(centre);
    ASSERT_EQ(t.tool->GetHoveredObject(), a);
    const QImage overlay = overlayOf(t);
    ASSERT_FALSE(overlay.isNull());
    const CPoint left = t.At(216000, 180000);
    // Just outside the square's edge the halo shows; inside it nothing does.
    EXPECT_GT(alphaAt(overlay, CPoint(left.x - 2, left.y)), 20);
    EXPECT_EQ(alphaAt(overlay, centre), 0);
    // The compared area goes 15000 paper units beyond the square on every side, to take in the
    // halo, which lies outside the outline.
    const CPoint topLeft = t.At(216000 - 15000, 144000 - 15000);
    const CPoint bottomRight = t.At(288000 + 15000, 216000 + 15000);
    ExpectMatchesGolden(*overlayPart(t, QRect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y)),
                        QStringLiteral("tools/overlay-hover-glow.png"), 8);

    // A selected object does not glow.
    t.Select({a});
    // Hovering is worked out when the mouse moves, so a move of one pixel makes the tool look
    // again now that the square is selected.
    t.Move(ToolView::Offset(centre, 1, 0));
    EXPECT_EQ(t.tool->GetHoveredObject(), nullptr);
}

TEST_F(ToolOverlay, NoSpreadRecordingInstructionsShowsTheHoverGlow)
{
    ToolView t;
    const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 216000, 144000);
    t.view->SetSpreadInstructionRecording(true);
    const CPoint left = t.At(216000, 180000);
    t.Move(t.At(252000, 180000));
    // The object still counts as hovered while instructions are recorded; only the drawing is left
    // out. Without this check the test would also pass if the mouse had missed the square.
    ASSERT_EQ(t.tool->GetHoveredObject(), a);
    t.tool->RedrawOverlay();
    // The same pixel that has an alpha above 20 in the glow test, two pixels outside the left
    // edge.
    EXPECT_EQ(alphaAt(overlayOf(t), CPoint(left.x - 2, left.y)), 0);
    t.view->SetSpreadInstructionRecording(false);
}

namespace {
// Counts every pixel with any alpha at all. It serves tests where nothing else is in the overlay,
// so that 0 means the guides are gone.
int paintedPixels(const QImage& image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) != 0;
    return painted;
}
} // namespace

TEST_F(ToolOverlay, SnappingGuidesShowAsThePreferenceSaysAndAPointGuideIsACyanSquare)
{
    ToolView t;
    CPreferences* preferences = CPreferences::Instance();
    const bool wasOn = preferences->GetDynamicSnappingGuides();
    SnappingManager* snapping = t.view->GetSnappingManager();
    const std::pair<CPoint, CPoint> line(CPoint(72000, 144000), CPoint(360000, 144000));
    // The first argument is the horizontal guide, the second the vertical one, and nullopt means
    // there is none. The view holds no objects, so this line is all there is to draw.
    snapping->SetFeedback(line, std::nullopt);
    preferences->SetDynamicSnappingGuides(false);
    t.tool->RedrawOverlay();
    EXPECT_EQ(paintedPixels(overlayOf(t)), 0) << "the preference is off";
    preferences->SetDynamicSnappingGuides(true);
    t.tool->RedrawOverlay();
    EXPECT_GT(paintedPixels(overlayOf(t)), 100);

    // A guide that is a point: a square in cyan whichever of the two guides it is.
    preferences->SetDynamicSnappingGuides(true);
    const CPoint at(216000, 216000);
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        const std::pair<CPoint, CPoint> point(at, at);
        // The cast to FeedbackLine is needed because the two arms of the conditional must share a
        // type, and a pair and nullopt have none in common. Each pass fills one slot and empties
        // the other.
        snapping->SetFeedback(horizontal ? SnappingManager::FeedbackLine(point) : std::nullopt,
                              horizontal ? std::nullopt : SnappingManager::FeedbackLine(point));
        t.tool->RedrawOverlay();
        const CPoint centre = t.At(at.x, at.y);
        const QColor colour = overlayOf(t).pixelColor(centre.x, centre.y);
        // The square is opaque, so its colour can be compared exactly, which a half transparent
        // pixel would not allow.
        EXPECT_EQ(colour.alpha(), 255);
        EXPECT_EQ(colour.red(), 0);
        EXPECT_EQ(colour.green(), 200);
        EXPECT_EQ(colour.blue(), 200);
    }
    snapping->SetFeedback(std::nullopt, std::nullopt);
    preferences->SetDynamicSnappingGuides(wasOn);
}

TEST_F(ToolOverlay, TurningTheSnappingGuidesOffWhileOneShowsTakesItAwayAtOnce)
{
    ToolView t;
    CPreferences* preferences = CPreferences::Instance();
    const bool wasOn = preferences->GetDynamicSnappingGuides();
    preferences->SetDynamicSnappingGuides(true);
    // As the application hands every change of the display preferences to every view.
    const CPreferences::DisplayOptionsBroadcast before = preferences->SetDisplayOptionsBroadcast(
        [&t](const CDisplayOptions& change) { t.view->ApplyDisplayOptions(change); });
    SnappingManager* snapping = t.view->GetSnappingManager();
    snapping->SetFeedback(std::make_pair(CPoint(72000, 144000), CPoint(360000, 144000)), std::nullopt);
    t.tool->RedrawOverlay();
    ASSERT_GT(paintedPixels(overlayOf(t)), 100);

    // The setter alone has to clear the overlay: it broadcasts the change, the view applies it,
    // and the guide goes. Unlike the test before, no RedrawOverlay is called here, which is the
    // point.
    preferences->SetDynamicSnappingGuides(false);
    EXPECT_EQ(paintedPixels(overlayOf(t)), 0) << "with no other redraw of the overlay";
    // Nor does the old guide come back when they are turned on again.
    preferences->SetDynamicSnappingGuides(true);
    // The feedback itself has been dropped, not just hidden, so turning the preference on again
    // has nothing to draw.
    EXPECT_FALSE(snapping->GetHorizontalFeedback().has_value());
    EXPECT_EQ(paintedPixels(overlayOf(t)), 0);

    preferences->SetDisplayOptionsBroadcast(before);
    preferences->SetDynamicSnappingGuides(wasOn);
}

// A tool with a read-out beside the pointer.
class ReadoutMt : public tooltest::BaseProbeMt {
public:
    // A fixed text wide enough to change plenty of pixels; only the place and the removal of the
    // read-out are tested.
    QString GetReadoutText() const override { return QStringLiteral("W 88888"); }
};

TEST_F(ToolOverlay, TheCursorReadOutIsShownBesideThePointerAndGoesWhenDrawnAgain)
{
    ToolView t;
    ASSERT_TRUE(CPreferences::Instance()->GetDisplayToolReadout());
    // AddTool takes ownership of the new tool; the pointer it returns is used only while the view
    // lives.
    CBaseMt* tool = CToolCt::FromView(*t.view)->AddTool(std::make_unique<ReadoutMt>());
    t.view->SetMouseTool(tool, false);
    const CPoint pointer = t.At(144000, 144000);
    // The hit point is kept in paper coordinates, so the client position is converted. It is set
    // directly because no mouse event is sent in this test.
    tool->SetHitPoint(t.view->ClientToPaper(pointer));
    // The page drawn and presented first, so that only the read-out changes between the pictures.
    const CRenderSchedule& schedule = t.view->GetRenderer()->Schedule();
    // Page drawing that finished between two grabs would look like a change made by the read-out.
    // The loop runs events until the schedule is idle with nothing left to redraw, and its limit
    // turns a view that never settles into a failure instead of a hang.
    for (int i = 0; i < 100000 && (schedule.GetState() != CRenderSchedule::State::Idle || schedule.NeedsRedraw()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(schedule.GetState(), CRenderSchedule::State::Idle);
    const QImage before = t.view->GetViewport()->grab().toImage();
    // The same call shows and removes the read-out: the first one draws it, the second near the
    // end takes it away.
    tool->DrawXorFeedback();
    ASSERT_TRUE(tool->IsXorFeedbackShown());
    const QImage shown = t.view->GetViewport()->grab().toImage();
    // The text stands to the right of the pointer, on its line.
    int changed = 0;
    // A band of 17 rows around the pointer's line, from 10 to 79 pixels to its right. The loop
    // below checks the 40 columns on its left, where nothing may change.
    for (int y = pointer.y - 8; y <= pointer.y + 8; ++y)
        for (int x = pointer.x + 10; x < pointer.x + 80; ++x)
            changed += before.pixel(x, y) != shown.pixel(x, y);
    EXPECT_GT(changed, 20);
    int leftOfPointer = 0;
    for (int y = pointer.y - 8; y <= pointer.y + 8; ++y)
        for (int x = pointer.x - 40; x < pointer.x; ++x)
            leftOfPointer += before.pixel(x, y) != shown.pixel(x, y);
    EXPECT_EQ(leftOfPointer, 0);
    tool->DrawXorFeedback();
    EXPECT_FALSE(tool->IsXorFeedbackShown());
    // The whole viewport is compared, so a trace left anywhere by the removal fails the test.
    EXPECT_EQ(t.view->GetViewport()->grab().toImage(), before);
}

TEST_F(ToolOverlay, TheSelectionIsOutlinedInItsLayersColour)
{
    ToolView t;
    // Pure green has the same value in COLORREF order and in RGB order, so the check cannot be
    // upset by swapped red and blue.
    t.doc.GetSpread(0)->GetCurrentLayer()->SetColour(0x00FF00);
    const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 216000, 144000);
    t.Select({a});
    EXPECT_EQ(t.tool->GetHighlightColour(), COLORREF(0x00FF00));
    t.tool->RedrawOverlay();
    const QImage overlay = overlayOf(t);
    const CPoint edge = t.At(216000, 180000);
    // The outline may fall between two pixels or be softened at its sides. The pixel with the
    // highest alpha within two of the edge is taken, as it carries the colour best.
    QRgb strongest = 0;
    for (int dx = -2; dx <= 2; ++dx) {
        const QRgb p = overlay.pixel(edge.x + dx, edge.y);
        if (qAlpha(p) > qAlpha(strongest))
            strongest = p;
    }
    EXPECT_GT(qAlpha(strongest), 100);
    EXPECT_GT(qGreen(strongest), 200);
    EXPECT_LT(qRed(strongest), 60);

    // Nothing selected, no drag: nothing of the selection is drawn.
    t.Select({});
    t.tool->RedrawOverlay();
    EXPECT_EQ(alphaAt(overlayOf(t), edge), 0);
}

TEST_F(ToolOverlay, TheSelectionOutlineFollowsAZoomSetWithoutTheMouse)
{
    ToolView t;
    const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 216000, 144000);
    t.Select({a});
    t.tool->RedrawOverlay();
    const CPoint before = t.At(216000, 180000);
    ASSERT_GT(outlineAlphaAt(overlayOf(t), before), 100);
    // As the zoom box sets it: the zoom alone changes and no mouse move follows.
    t.view->SetZoomPercent(150);
    const CPoint left = t.At(216000, 180000);
    const CPoint right = t.At(288000, 180000);
    ASSERT_GT(std::abs(left.x - before.x), 10) << "the square's edge moved on the screen";
    const QImage overlay = overlayOf(t);
    EXPECT_GT(outlineAlphaAt(overlay, left), 100) << "outlined where the square is now";
    EXPECT_GT(outlineAlphaAt(overlay, right), 100);
    // Where the left edge was lies inside the square now, or beside it: nothing is drawn there any more.
    ASSERT_TRUE(before.x > left.x + 4 || before.x < left.x - 4);
    ASSERT_TRUE(before.x > right.x + 4 || before.x < right.x - 4);
    EXPECT_EQ(outlineAlphaAt(overlay, before), 0) << "no outline left at the old scale";
}

TEST_F(ToolOverlay, AQuickShapeBeingDraggedOutIsOutlinedBeforeTheRelease)
{
    ToolView t;
    ASSERT_TRUE(t.view->SetMouseToolByClass(QStringLiteral("CQShapeMt"), true));
    const CPoint from = t.At(144000, 144000);
    const CPoint to = t.At(432000, 360000);
    t.Move(from);
    t.Down(from);
    // The drag goes by way of the middle, so the tool gets more than one move with the button
    // down, as it does from a real mouse.
    t.Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), MK_LBUTTON);
    t.Move(to, MK_LBUTTON);
    const auto objectCount = [&t] { return t.doc.GetSpread(0)->GetCurrentLayer()->GetObjects().size(); };
    ASSERT_EQ(objectCount(), 0u) << "nothing is made before the release";
    const QImage overlay = overlayOf(t);
    ASSERT_FALSE(overlay.isNull());
    const int middleY = (from.y + to.y) / 2;
    EXPECT_GT(outlineAlphaAt(overlay, CPoint(from.x, middleY)), 100) << "the shape's left side";
    EXPECT_GT(outlineAlphaAt(overlay, CPoint(to.x, middleY)), 100) << "the shape's right side";
    // A marquee would tint its inside with an alpha of about 16, so 0 in the middle shows that
    // only the shape's outline is drawn.
    EXPECT_EQ(alphaAt(overlay, CPoint((from.x + to.x) / 2, middleY)), 0) << "an outline, no marquee";
    t.Up(to);
    EXPECT_EQ(objectCount(), 1u);
}

TEST_F(ToolOverlay, AToolThatIsNotCurrentLeavesTheOverlayAlone)
{
    ToolView t;
    const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 216000, 144000);
    t.Select({a});
    // AddTool only adds the tool and does not make it current. The cast is needed to reach
    // SetForcedCurrent, which the base class pointer does not offer.
    tooltest::BaseProbeMt* other =
        static_cast<tooltest::BaseProbeMt*>(CToolCt::FromView(*t.view)->AddTool(std::make_unique<tooltest::BaseProbeMt>()));
    other->RedrawOverlay();
    EXPECT_TRUE(overlayOf(t).isNull() || alphaAt(overlayOf(t), t.At(216000, 180000)) == 0);
    // The same call on the same tool now draws the selection, so being current is what made the
    // difference above, not an empty selection.
    other->SetForcedCurrent(true);
    other->RedrawOverlay();
    EXPECT_GT(alphaAt(overlayOf(t), t.At(216000, 180000)), 0);
}

TEST(ToolContextBar, TheEndOfAChangeThatAsksForItBuildsTheBarAgain)
{
    CXTPToolBar bar;
    // The source hands out a local bar. The inner block makes the view go first, while the bar
    // still exists, and the source is cleared at the end before the bar itself is destroyed.
    CBaseMt::SetContextBarSource([&bar] { return &bar; });
    {
        ToolView t;
        const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 72000, 72000);
        const CPtr<CBaseDo> b = t.AddSquare(QStringLiteral("b"), 216000, 72000);
        // Gives 0 for an empty bar, so a cleared bar can be told from one that begins with a real
        // command.
        auto first = [&bar] { return bar.GetControls()->GetCount() ? bar.GetControls()->GetAt(0)->GetID() : 0; };
        // Two changes are nested, and both ends carry the same force, so the result does not
        // depend on which of them is the outer one.
        auto change = [&t](bool force) {
            t.view->BeginToolChange();
            t.view->BeginToolChange();
            t.view->EndToolChange(force);
            t.view->EndToolChange(force);
        };
        t.Select({a});
        change(true);
        EXPECT_EQ(first(), 2195) << "one object: the page commands";
        t.Select({a, b});
        // The bar is emptied first. The page commands from the step before would otherwise hide
        // whether the unforced end built anything.
        t.tool->ClearContextBarNow();
        change(false);
        EXPECT_EQ(first(), 0) << "an unforced end leaves the bar of the same tool alone";
        change(true);
        EXPECT_EQ(first(), 32833) << "two objects: the align commands";
    }
    CBaseMt::SetContextBarSource({});
}

TEST(ToolContextBar, WhileAScriptDrivesTheProgramTheBarIsBuiltOnceWhenTheLoopRuns)
{
    CXTPToolBar bar;
    CBaseMt::SetContextBarSource([&bar] { return &bar; });
    // This is a static switch for all views, so it is turned off again at the end for the tests
    // that follow.
    CViewRenderer::SetScreenDrawingSuspended(true);
    {
        ToolView t;
        const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 72000, 72000);
        const CPtr<CBaseDo> b = t.AddSquare(QStringLiteral("b"), 216000, 72000);
        auto first = [&bar] { return bar.GetControls()->GetCount() ? bar.GetControls()->GetAt(0)->GetID() : 0; };
        auto change = [&t] {
            t.view->BeginToolChange();
            t.view->EndToolChange(true);
        };
        // Starting from an empty bar makes any build during the two forced changes below visible.
        t.tool->ClearContextBarNow();
        t.Select({a});
        change();
        t.Select({a, b});
        change();
        EXPECT_EQ(first(), 0) << "no step of the script builds the bar";
        // The rebuild waits for the event loop. By then two squares are selected, so the align
        // commands appear and the bar for the single square is never seen.
        QCoreApplication::processEvents();
        EXPECT_EQ(first(), 32833) << "the loop builds it for what the script left selected";
        // Built once: a second turn of the loop finds nothing due.
        bar.GetControls()->GetAt(0)->SetVisible(false);
        QCoreApplication::processEvents();
        EXPECT_FALSE(bar.GetControls()->GetAt(0)->IsVisible());
    }
    CViewRenderer::SetScreenDrawingSuspended(false);
    CBaseMt::SetContextBarSource({});
}

TEST(ToolContextBar, TheDefaultBarFollowsTheSelection)
{
    CXTPToolBar bar;
    CBaseMt::SetContextBarSource([&bar] { return &bar; });
    {
        ToolView t;
        const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 72000, 72000);
        const CPtr<CBaseDo> b = t.AddSquare(QStringLiteral("b"), 216000, 72000);
        auto ids = [&bar] {
            std::vector<int> out;
            for (int i = 0; i < bar.GetControls()->GetCount(); ++i) {
                const CXTPControl* control = bar.GetControls()->GetAt(i);
                // A control that begins a group is listed with its number negated, so one list
                // checks both the order and the grouping: -2197 is command 2197 with a group mark
                // before it.
                out.push_back(control->GetBeginGroup() ? -control->GetID() : control->GetID());
            }
            return out;
        };
        t.Select({a});
        t.tool->RebuildContextBar();
        EXPECT_EQ(ids(), (std::vector<int>{2195, -2197, -57605, 1993, 1555}));
        t.Select({a, b});
        t.tool->RebuildContextBar();
        EXPECT_EQ(ids(), (std::vector<int>{32833, -1753, 1754, 1755, 1756, 1757, 1758, 1759, 1760}));

        // Two group marks in a row begin one group.
        t.tool->ClearContextBarNow();
        // A 0 stands for a group mark and adds no control. It applies to the next command, so 0,
        // 0, 1753, 1754 gives two controls with the mark on the first.
        t.tool->AddContextBarControl(0);
        t.tool->AddContextBarControl(0);
        t.tool->AddContextBarControl(1753);
        t.tool->AddContextBarControl(1754);
        EXPECT_EQ(ids(), (std::vector<int>{-1753, 1754}));
        // -1 means the control added last: with two on the bar that is index 1, command 1754.
        t.tool->HideContextBarControl(-1);
        EXPECT_FALSE(bar.GetControls()->GetAt(1)->IsVisible());
    }
    CBaseMt::SetContextBarSource({});
}

