// The select tool's feedback around the selection: the move icon beside the frame, the buttons the selected
// objects offer on the canvas, the outline of the object that new drawings go into, the motion path of an
// animated object, and where a drag out of the view is anchored.
#include "ToolTestSupport.h"

#include "document/DrawPlacement.h"
#include "objects/AnimationRun.h"
#include "platform/geom/O2DCurve.h"
#include "support/QtPrinters.h"
#include "tools/SelectMt.h"
#include "view/SnappingManager.h"
#include "view/ui/ToolOverlay.h"

#include <QDrag>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using tooltest::ToolView;

// Returns null when the view's current tool is not a CSelectMt after the switch, so callers assert
// on the result before using it.
CSelectMt* UseSelectTool(ToolView& t)
{
    t.view->SetMouseToolByClass(QStringLiteral("CSelectMt"), false);
    return dynamic_cast<CSelectMt*>(t.view->GetMouseTool());
}

// Without an overlay this is a null image. ARGB32 holds colours not premultiplied by alpha, so the
// colour limits in IsOrange also work on translucent pixels.
QImage OverlayOf(const ToolView& t)
{
    return t.view->GetToolOverlay() ? t.view->GetToolOverlay()->GetImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

CPoint TileToClient(const ToolView& t, CPoint tile)
{
    return t.view->PaperToClient(tile);
}

CRect TileToClientRect(const ToolView& t, const CRect& tile)
{
    // The two corners are mapped separately, then normalized, so Width and Height come out
    // positive even if the mapping swaps the corners' order.
    CRect client(TileToClient(t, tile.TopLeft()), TileToClient(t, tile.BottomRight()));
    client.NormalizeRect();
    return client;
}

// The most opaque pixel within a few pixels of p.
QRgb StrongestAround(const QImage& image, const CPoint& p, int reach = 3)
{
    // Starting from fully transparent means an empty neighbourhood returns 0. The default reach
    // looks at 7 by 7 pixels, and p must lie at least that reach inside the image because the
    // coordinates are not clamped.
    QRgb strongest = 0;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QRgb pixel = image.pixel(p.x + dx, p.y + dy);
            if (qAlpha(pixel) > qAlpha(strongest))
                strongest = pixel;
        }
    }
    return strongest;
}

bool IsOrange(QRgb pixel)
{
    // The green band separates orange from its neighbours: (255, 100, 0) passes, pure red fails
    // with green 0 and yellow fails with green 255. The alpha limit rejects empty pixels and very
    // faint edges.
    return qAlpha(pixel) > 40 && qRed(pixel) > 200 && qGreen(pixel) > 60 && qGreen(pixel) < 140 && qBlue(pixel) < 60;
}

} // namespace

// ---- Move icon ----

TEST(MoveIcon, StandsJustOutsideTheFramesTopLeftCorner)
{
    ToolView t;
    const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 216000, 144000);
    t.Select({a});
    CSelectMt* select = UseSelectTool(t);
    ASSERT_NE(select, nullptr);
    const CRect icon = TileToClientRect(t, select->GetMoveIconTileRect());
    const CPoint corner = t.At(216000, 144000);
    // 16 by 15 pixels, beyond the corner by half a handle and no further than a handle.
    EXPECT_NEAR(icon.Width(), 16, 1);
    EXPECT_NEAR(icon.Height(), 15, 1);
    EXPECT_LE(icon.right, corner.x);
    EXPECT_LE(icon.bottom, corner.y);
    EXPECT_GE(icon.right, corner.x - 8);
    EXPECT_GE(icon.bottom, corner.y - 8);
    // The frame-space rectangle lies at the same place.
    const CRect frame = select->GetMoveIconRect();
    // This rectangle is compared in document units directly, without the mapping to client pixels
    // used for the tile rectangle above.
    EXPECT_LT(frame.right, 216000);
    EXPECT_LT(frame.bottom, 144000);

    // It is drawn there, and not while the crop tool is current.
    select->RedrawOverlay();
    EXPECT_GT(qAlpha(StrongestAround(OverlayOf(t), icon.CenterPoint(), 2)), 100);
    t.view->SetMouseToolByClass(QStringLiteral("CCropMt"), false);
    // If the switch had left the select tool current, the redraw below would test the wrong tool.
    ASSERT_NE(t.view->GetMouseTool(), select);
    AsBaseMt(t.view->GetMouseTool())->RedrawOverlay();
    EXPECT_EQ(qAlpha(StrongestAround(OverlayOf(t), icon.CenterPoint(), 2)), 0);
}

TEST(MoveIcon, NoIconWithoutAFrameToMoveOrWhileCropping)
{
    struct Case {
        const char* name;
        CRect line;   // the selected object's extent
        const char* tool;
        bool icon;
    };
    const Case kCases[] = {
        {"a square", CRect(216000, 144000, 288000, 216000), "CSelectMt", true},
        {"a horizontal line", CRect(216000, 144000, 288000, 144000), "CSelectMt", false},
        {"a vertical line", CRect(216000, 144000, 216000, 216000), "CSelectMt", false},
        {"a square with the crop tool", CRect(216000, 144000, 288000, 216000), "CCropMt", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ToolView t;
        O2DPolyCurve curves;
        O2DCurve path;
        // The path runs from top left to bottom right to top right. For the square that is a
        // triangle with the full 72000 by 72000 extent. For the horizontal line the third point
        // repeats the second, (288000, 144000), and for the vertical line it returns to the start,
        // (216000, 144000), so both keep an extent of zero in one direction.
        path.StartCurve(c.line.TopLeft());
        path.AddLine(c.line.BottomRight());
        path.AddLine(CPoint(c.line.right, c.line.top));
        curves.Add(path);
        CPtr<CBaseDo> object(MakePtr<CPolyCurveDo>(curves));
        t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(object);
        t.Select({object});
        // The select tool is fetched before the case's own tool is set, so that in the crop case
        // it can still be asked for its icon while another tool is current.
        CSelectMt* select = UseSelectTool(t);
        ASSERT_NE(select, nullptr);
        t.view->SetMouseToolByClass(QString::fromLatin1(c.tool), false);
        EXPECT_EQ(!select->GetMoveIconTileRect().IsRectEmpty(), c.icon);
        EXPECT_EQ(!select->GetMoveIconRect().IsRectEmpty(), c.icon);
    }
}

TEST(MoveIcon, APressOnTheIconDragsTheSelection)
{
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "icon on" : "icon off");
        ToolView t;
        const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 216000, 144000);
        t.Select({a});
        CSelectMt* select = UseSelectTool(t);
        ASSERT_NE(select, nullptr);
        // Taken while the icon is still on, so that both runs press at the same spot.
        const CRect icon = select->GetMoveIconTileRect();
        ASSERT_FALSE(icon.IsRectEmpty());
        select->SetMoveIconEnabled(enabled);
        int drags = 0;
        // The runner stands in for the real drag and reports that nothing was dropped. It holds a
        // reference to the local counter and is set through the class, not this view, so it has to
        // be cleared before the counter goes out of scope. The fatal assertions come before this
        // point, since an early return after it would leave the runner installed.
        CBaseMt::SetDragOutRunner([&drags](QDrag&, Qt::DropActions) {
            ++drags;
            return Qt::IgnoreAction;
        });
        const CPoint on = TileToClient(t, icon.CenterPoint());
        // The hover comes before the press so that the hit mode can be checked with no button
        // down.
        t.Move(on);
        EXPECT_EQ(select->GetHitMode() == HitMode::Border, enabled);
        t.Down(on);
        t.Move(ToolView::Offset(on, 12, 6), MK_LBUTTON);
        t.Up(ToolView::Offset(on, 12, 6));
        CBaseMt::SetDragOutRunner(nullptr);
        // On the icon the press takes the selection along; without it the press was beside the selection.
        EXPECT_EQ(drags, enabled ? 1 : 0);
        if (enabled) {
            EXPECT_EQ(t.Selected(), QStringList{QStringLiteral("a")});
        }
    }
}

// ---- The selected objects' own canvas buttons ----

TEST(SelectionCanvasButtons, TheSelectedObjectsOfferTheirCommandsBesideThem)
{
    struct Case {
        const char* name;
        int objects;
        int offered;   // a caption-bar command that must be there
        int absent;    // one that must not
    };
    // Each case's absent command is the one the other case offers, so a tool that offered both
    // regardless of the selection would fail.
    const Case kCases[] = {
        {"one curve: edit its nodes", 1, 32803, 32804},
        {"two curves: group them", 2, 32804, 32803},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ToolView t;
        std::vector<CPtr<CBaseDo>> selected = {t.AddSquare(QStringLiteral("a"), 72000, 72000)};
        if (c.objects == 2)
            selected.push_back(t.AddSquare(QStringLiteral("b"), 216000, 72000));
        t.Select(selected);
        CSelectMt* select = UseSelectTool(t);
        ASSERT_NE(select, nullptr);
        select->UpdateDragRects();
        std::vector<int> captions;
        for (const CanvasButton& button : select->GetCanvasButtons()) {
            // Buttons of the icon row are left out, as the expected commands are looked for among
            // the caption-bar ones.
            if (!button.iconRow)
                captions.push_back(button.command);
        }
        EXPECT_NE(std::find(captions.begin(), captions.end(), c.offered), captions.end()) << ::testing::PrintToString(captions);
        EXPECT_EQ(std::find(captions.begin(), captions.end(), c.absent), captions.end()) << ::testing::PrintToString(captions);
    }
}

// ---- Inside-target outline ----

TEST(InsideTargetOutline, TheTargetOfPlacementIsRingedInOrangeUnlessHidden)
{
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden target" : "visible target");
        ToolView t;
        const CPtr<CBaseDo> target = t.AddSquare(QStringLiteral("t"), 216000, 144000);
        target->SetFlag(CBaseDo::kFlagHidden, hidden);
        CDrawPlacement* placement = t.doc.GetDrawPlacement();
        placement->SetActive(true);
        placement->SetMode(CDrawPlacement::Inside);
        placement->SetReference(target);
        t.tool->RedrawOverlay();
        // A point on the target's left edge, 36000 units below its top corner, so the sample is
        // taken from the side of the ring.
        const QRgb edge = StrongestAround(OverlayOf(t), t.At(216000, 180000));
        EXPECT_EQ(IsOrange(edge), !hidden) << std::hex << edge;
        // Placement off: no ring.
        placement->SetActive(false);
        t.tool->RedrawOverlay();
        EXPECT_FALSE(IsOrange(StrongestAround(OverlayOf(t), t.At(216000, 180000))));
    }
}

TEST(InsideTargetOutline, WhileATargetIsSetEveryPassRedrawsTheWholeWindow)
{
    ToolView t;
    const CPtr<CBaseDo> target = t.AddSquare(QStringLiteral("t"), 216000, 144000);
    t.tool->UpdateDragRects();
    CRect whole(CPoint(0, 0), t.view->GetClientSize());
    // The client area is brought into tile space and normalized, because the dirty rectangle is
    // compared with it for exact equality.
    t.tool->GetScreenToTileTransform().ApplyToMaxRect(whole);
    whole.NormalizeRect();
    // The baseline: without it, the equality below could hold for reasons that have nothing to do
    // with the target.
    EXPECT_NE(t.tool->GetOverlayDirtyRect(), whole);
    t.doc.GetDrawPlacement()->SetActive(true);
    t.doc.GetDrawPlacement()->SetReference(target);
    EXPECT_EQ(t.tool->GetOverlayDirtyRect(), whole);
    // Placement on without a target changes nothing.
    t.doc.GetDrawPlacement()->SetReference(nullptr);
    // Placement is still active here, so it is the missing target that makes the difference.
    EXPECT_NE(t.tool->GetOverlayDirtyRect(), whole);
}

// ---- Drag out ----

TEST(DragOutAnchor, TheSnappingAnchorIsWhereTheDragBegan)
{
    ToolView t;
    const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 216000, 144000);
    t.Select({a});
    SnappingManager* snapping = t.view->GetSnappingManager();
    ASSERT_NE(snapping, nullptr);
    // A known origin far from the press, so a value left unchanged by the drag cannot pass for the
    // anchor.
    snapping->SetConstraintOrigin(CPoint(0, 0));
    CPoint anchorDuringDrag;
    CBaseMt::SetDragOutRunner([&](QDrag&, Qt::DropActions) {
        // Read while the drag is running, since the test is about the anchor at that moment and
        // not after the release.
        anchorDuringDrag = snapping->GetConstraintOrigin();
        return Qt::IgnoreAction;
    });
    const CPoint press = t.At(252000, 180000);
    t.Move(press);
    t.Down(press);
    // Six pixels at 1500 units each are 9000 units, so an anchor taken from the moved pointer
    // would be near 261000 and fall outside the tolerance around 252000.
    t.Move(ToolView::Offset(press, 6, 0), MK_LBUTTON);
    t.Up(ToolView::Offset(press, 6, 0));
    // The runner refers to locals of this test and must not outlive them.
    CBaseMt::SetDragOutRunner(nullptr);
    // In the spread's units, within a pixel (1500 units at 50 percent).
    EXPECT_NEAR(anchorDuringDrag.x, 252000, 1500);
    EXPECT_NEAR(anchorDuringDrag.y, 180000, 1500);
}
