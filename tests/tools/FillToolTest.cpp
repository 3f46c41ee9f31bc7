// The fill and transparency tools: the sub-tool of each fill kind, where its handles stand, the key model, and
// on an offscreen view the drags that lay a fill out, move its handles and add keys, each one undo step that
// gives every object its own fill back, and the type box.
#include "SelectToolFixture.h"

#include "controls/AttributeNotify.h"
#include "controls/BitmapCategoryTable.h"
#include "dialogs/ColourPickerDlg.h"
#include "document/CommandRouting.h"
#include "document/ObjectDefaults.h"
#include "platform/common/OCCmd.h"
#include "render/SnapGrid.h"
#include "view/SnappingManager.h"
#include "objects/FilledDo.h"
#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FillConical.h"
#include "platform/gdi/FillDiscreteMesh.h"
#include "platform/gdi/FillEllipse.h"
#include "platform/gdi/FillFourColour.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/FillGradient.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FillSquare.h"
#include "platform/gdi/FillThreeColour.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/gdi/TransparencyRadial.h"
#include "platform/gdi/TransparencyFractal.h"
#include "platform/ui/ColourRGBSliderCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/KeyState.h"
#include "tools/FillTransMt.h"
#include "tools/GradientFillMt.h"
#include "tools/MeshFillMt.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillBitmapMesh.h"
#include "platform/ui/OrvexACC.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/RenderTargetContext.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>

namespace selecttool_test {

namespace {

struct SubToolRow {
    const char* name;
    std::function<std::unique_ptr<CFill>()> make;
    int slot;
    const std::type_info& subTool;
};

// A gradient of the kind with keys red at 0, green at 5000 and blue at 10000.
template <class Kind>
std::unique_ptr<CFill> ThreeKeys()
{
    auto fill = std::make_unique<Kind>();
    fill->Clear();
    fill->Add(OrvexGDI::CRGBColour(RGB(255, 0, 0)), 0);
    fill->Add(OrvexGDI::CRGBColour(RGB(0, 255, 0)), 5000);
    fill->Add(OrvexGDI::CRGBColour(RGB(0, 0, 255)), 10000);
    return fill;
}

const OrvexGDI::CFill* BrushOf(const CPtr<CBaseDo>& object)
{
    return object.Cast<CFilledDo>()->GetBrushFill(false, true);
}

void GiveSolid(const CPtr<CBaseDo>& object, COLORREF colour)
{
    const OrvexGDI::CFillSolid fill(colour, QString());
    object.Cast<CFilledDo>()->SetBrushFill(&fill, false, false);
}

// Three selected squares side by side, each of its own solid colour, and the fill tool current.
struct FillView : ToolView {
    explicit FillView(const char* tool = "CFillMt")
    {
        view->GetSnappingManager()->SetOn(false);
        const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
        for (int i = 0; i < 3; ++i) {
            boxes.push_back(AddBox(CRect(72000 + i * 108000, 72000, 144000 + i * 108000, 144000)));
            GiveSolid(boxes.back(), colours[i]);
        }
        fillTool = dynamic_cast<CFillTransMt*>(Use(tool));
    }
    QPoint BoxPoint(int box, int x, int y) const
    {
        return Client(CPoint(72000 + box * 108000 + x, 72000 + y));
    }
    // Where handle i of the current fill is, in client pixels.
    QPoint Handle(int i) const
    {
        const std::vector<CPoint> tiles = fillTool->GetHandleTilePoints();
        const CPoint client = view->PaperToClient(tiles.at(size_t(i)));
        return QPoint(client.x, client.y);
    }

    QString LastUndoText() const
    {
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }

    std::vector<CPtr<CBaseDo>> boxes;
    CFillTransMt* fillTool = nullptr;
};

} // namespace

TEST(FillSubTools, EachKindOfFillAndTransparencyHasTheSubToolOfItsKind)
{
    const SubToolRow rows[] = {
        {"none", [] { return std::make_unique<OrvexGDI::CFillNone>(); }, 0, typeid(CNullFillMt)},
        {"solid", [] { return std::make_unique<OrvexGDI::CFillSolid>(); }, 0, typeid(CNullFillMt)},
        {"flat transparency", [] { return std::make_unique<OrvexGDI::CTransparencyFlat>(128); }, 0,
         typeid(CNullFillMt)},
        {"linear", [] { return std::make_unique<OrvexGDI::CFillLinear>(); }, 1, typeid(CLinearFillMt)},
        {"linear transparency", [] { return std::make_unique<OrvexGDI::CTransparencyLinear>(); }, 1,
         typeid(CLinearFillMt)},
        {"radial", [] { return std::make_unique<OrvexGDI::CFillRadial>(); }, 2, typeid(CRadialFillMt)},
        {"radial transparency", [] { return std::make_unique<OrvexGDI::CTransparencyRadial>(); }, 2,
         typeid(CRadialFillMt)},
        {"three-colour", [] { return std::make_unique<OrvexGDI::CFillThreeColour>(); }, 3,
         typeid(CThreeColourFillMt)},
        {"four-colour", [] { return std::make_unique<OrvexGDI::CFillFourColour>(); }, 4, typeid(CFourColourFillMt)},
        {"plasma", [] { return std::make_unique<OrvexGDI::CFillFractal>(); }, 5, typeid(CFractalFillMt)},
        {"square", [] { return std::make_unique<OrvexGDI::CFillSquare>(); }, 6, typeid(CSquareFillMt)},
        {"ellipse", [] { return std::make_unique<OrvexGDI::CFillEllipse>(); }, 7, typeid(CEllipticalFillMt)},
        {"conical", [] { return std::make_unique<OrvexGDI::CFillConical>(); }, 8, typeid(CConicalFillMt)},
        {"bitmap", [] { return std::make_unique<OrvexGDI::CFillBitmap>(); }, 9, typeid(CBitmapFillMt)},
        {"mesh", [] { return std::make_unique<OrvexGDI::CFillDiscreteMesh>(); }, 10, typeid(CMeshFillMt)},
    };
    EXPECT_EQ(FillSubToolSlot(nullptr), 0);
    for (const SubToolRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<CFill> fill = row.make();
        EXPECT_EQ(FillSubToolSlot(fill.get()), row.slot);
        const std::unique_ptr<CFillSubMt> sub = MakeFillSubTool(row.slot, fill.get());
        const CFillSubMt& held = *sub;
        EXPECT_EQ(typeid(held), row.subTool);
        ASSERT_NE(sub->GetFill(), nullptr);
        EXPECT_TRUE(*sub->GetFill() == *fill);
    }
    const std::unique_ptr<CFillSubMt> outside = MakeFillSubTool(42, nullptr);
    EXPECT_TRUE(outside->IsNoFill());
}

TEST(FillSubTools, HandlesStandOnTheKeysAndControlsOfEachKind)
{
    const CRect r(0, 0, 1000, 600);
    struct Row {
        const char* name;
        std::function<std::unique_ptr<CFill>()> make;
        std::vector<O2DDblPoint> handles;
    };
    const Row rows[] = {
        {"linear", ThreeKeys<OrvexGDI::CFillLinear>, {{0, 300}, {500, 300}, {1000, 300}}},
        {"radial", ThreeKeys<OrvexGDI::CFillRadial>, {{500, 300}, {750, 300}, {1000, 300}}},
        // The centre, the seam (first key), the middle key a quarter turn on, the point opposite the seam.
        {"conical", ThreeKeys<OrvexGDI::CFillConical>, {{500, 300}, {1000, 300}, {500, 800}, {0, 300}}},
        // The second axis's end follows the keys.
        {"ellipse", ThreeKeys<OrvexGDI::CFillEllipse>, {{500, 300}, {750, 300}, {1000, 300}, {500, 600}}},
        {"square", ThreeKeys<OrvexGDI::CFillSquare>, {{500, 300}, {750, 300}, {1000, 300}, {500, 600}}},
        {"three-colour", [] { return std::make_unique<OrvexGDI::CFillThreeColour>(); },
         {{0, 0}, {1000, 0}, {500, 600}}},
        {"four-colour", [] { return std::make_unique<OrvexGDI::CFillFourColour>(); },
         {{0, 0}, {1000, 0}, {1000, 600}, {0, 600}}},
        // The tiles are centred: keys from the centre to the first half-axis's end, then the second's end.
        {"plasma", [] { return std::make_unique<OrvexGDI::CFillFractal>(); }, {{500, 300}, {1000, 300}, {500, 600}}},
        {"plasma of three keys", ThreeKeys<OrvexGDI::CFillFractal>,
         {{500, 300}, {750, 300}, {1000, 300}, {500, 600}}},
        {"bitmap", [] { return std::make_unique<OrvexGDI::CFillBitmap>(); }, {{500, 300}, {1000, 300}, {500, 600}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CFill> fill = row.make();
        fill->SetDefaultControls(r);
        const std::unique_ptr<CFillSubMt> sub = MakeFillSubTool(FillSubToolSlot(fill.get()), fill.get());
        const std::vector<O2DDblPoint> handles = sub->GetHandlePoints();
        ASSERT_EQ(handles.size(), row.handles.size());
        for (size_t i = 0; i < handles.size(); ++i) {
            EXPECT_NEAR(handles[i].x, row.handles[i].x, 1e-9) << i;
            EXPECT_NEAR(handles[i].y, row.handles[i].y, 1e-9) << i;
        }
        EXPECT_TRUE(sub->AreHandlesShown());
    }
}

// A frame is too small to edit once either of its sides is shorter than the shortest axis: its handles hide
// (and a drag that leaves it so is dropped). The handle on a second axis's end stands for the last key.
TEST(FillSubTools, EitherSideOfAFrameTooShortHidesItsHandles)
{
    const CRect r(0, 0, 1000, 600);
    struct Row {
        const char* name;
        std::function<std::unique_ptr<CFill>()> make;
        // The controls with the frame's second side cut to the given length.
        std::function<std::vector<O2DDblPoint>(const std::vector<O2DDblPoint>&, double)> shorten;
    };
    const auto thirdNearFirst = [](std::vector<O2DDblPoint> c, double length) {
        c[2] = c[0] + O2DDblPoint(0, length);
        return c;
    };
    const Row rows[] = {
        {"ellipse", ThreeKeys<OrvexGDI::CFillEllipse>, thirdNearFirst},
        {"square", ThreeKeys<OrvexGDI::CFillSquare>, thirdNearFirst},
        {"three-colour", [] { return std::make_unique<OrvexGDI::CFillThreeColour>(); }, thirdNearFirst},
        {"plasma", ThreeKeys<OrvexGDI::CFillFractal>, thirdNearFirst},
        {"bitmap", [] { return std::make_unique<OrvexGDI::CFillBitmap>(); }, thirdNearFirst},
        // Round the patch: P0, P1, the corner opposite P0, P2.
        {"four-colour", [] { return std::make_unique<OrvexGDI::CFillFourColour>(); },
         [](std::vector<O2DDblPoint> c, double length) {
             c[2] = c[1] + O2DDblPoint(0, length);
             c[3] = c[0] + O2DDblPoint(0, length);
             return c;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CFill> fill = row.make();
        fill->SetDefaultControls(r);
        const std::vector<O2DDblPoint> full = fill->GetControls();
        for (const double length : {49.0, 50.0}) {
            SCOPED_TRACE(length);
            ASSERT_TRUE(fill->ReplaceControls(row.shorten(full, length)));
            const std::unique_ptr<CFillSubMt> sub = MakeFillSubTool(FillSubToolSlot(fill.get()), fill.get());
            EXPECT_EQ(sub->AreHandlesShown(), length >= 50.0);
        }
    }
    for (const auto& make : {ThreeKeys<OrvexGDI::CFillEllipse>, ThreeKeys<OrvexGDI::CFillSquare>}) {
        std::unique_ptr<CFill> fill = make();
        fill->SetDefaultControls(r);
        const std::unique_ptr<CFillSubMt> sub = MakeFillSubTool(FillSubToolSlot(fill.get()), fill.get());
        EXPECT_EQ(sub->GetKeyForHandle(3), 2);
        EXPECT_EQ(sub->GetKeyForHandle(4), -1);
    }
}

TEST(FillSubTools, KeysAreAddedMovedAndDeletedButTheEndKeysStay)
{
    std::unique_ptr<CFill> fill = ThreeKeys<OrvexGDI::CFillLinear>();
    fill->SetDefaultControls(CRect(0, 0, 10000, 100));
    CLinearFillMt sub(fill.get());
    // A key added on the axis takes the colour the gradient already has there.
    const int added = sub.InsertKeyAt(2500);
    EXPECT_EQ(added, 1);
    ASSERT_EQ(sub.GetKeyCount(), 4);
    EXPECT_EQ(sub.GetKeyColour(1)->GetRGB(), RGB(128, 128, 0));
    // Moved past its neighbour, the key changes place and its index follows it.
    EXPECT_EQ(sub.MoveKey(1, 7500), 2);
    EXPECT_EQ(sub.GetKeyColour(2)->GetRGB(), RGB(128, 128, 0));
    EXPECT_FALSE(sub.DeleteKey(0));
    EXPECT_FALSE(sub.DeleteKey(3));
    EXPECT_TRUE(sub.DeleteKey(2));
    EXPECT_EQ(sub.GetKeyCount(), 3);
    EXPECT_EQ(sub.MoveKey(9, 100), 1);   // past the end means the last key, moved to second place

    // A transparency's keys take grey levels: 255 minus the colour's intensity.
    const OrvexGDI::CTransparencyLinear transparency;
    CLinearFillMt clear(&transparency);
    ASSERT_TRUE(clear.SetKeyColour(0, OrvexGDI::CRGBColour(RGB(255, 255, 255))));
    const auto* grey = dynamic_cast<const OrvexGDI::CMonoColour*>(clear.GetKeyColour(0));
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->GetRGB(), RGB(0, 0, 0));
    EXPECT_FALSE(clear.SetKeyColour(5, OrvexGDI::CRGBColour(0)));
}

// A colour per corner: the three- and four-colour kinds keep all their keys, whatever key is chosen.
TEST(FillSubTools, TheCornerColourKindsKeepTheirKeys)
{
    const std::unique_ptr<CFill> three = ThreeKeys<OrvexGDI::CFillThreeColour>();
    const std::unique_ptr<CFill> four = ThreeKeys<OrvexGDI::CFillFourColour>();
    for (const CFill* fill : {three.get(), four.get()}) {
        const std::unique_ptr<CFillSubMt> sub = MakeFillSubTool(FillSubToolSlot(fill), fill);
        auto* gradient = dynamic_cast<CGradientFillMt*>(sub.get());
        ASSERT_NE(gradient, nullptr);
        const int keys = gradient->GetKeyCount();
        ASSERT_GE(keys, 3);
        EXPECT_FALSE(gradient->DeleteKey(1));
        EXPECT_EQ(gradient->GetKeyCount(), keys);
    }
}

TEST(FillSubTools, MovingAnAxisEndTurnsTheSecondAxisWithItAndTheCentreMovesTheWholeFill)
{
    std::unique_ptr<CFill> fill = std::make_unique<OrvexGDI::CFillEllipse>();
    fill->SetDefaultControls(CRect(0, 0, 2000, 1000));   // centre (1000, 500), axes to (2000, 500), (1000, 1000)
    CEllipticalFillMt sub(fill.get());
    const int last = sub.GetKeyCount() - 1;
    // The first axis turned a quarter: the second keeps half its length and turns too.
    sub.MoveHandle(*fill, last, O2DDblPoint(1000, 1500), 0);
    const std::vector<O2DDblPoint>& turned = sub.GetFill()->GetControls();
    EXPECT_EQ(turned[1], O2DDblPoint(1000, 1500));
    EXPECT_NEAR(turned[2].x, 500.0, 1e-9);
    EXPECT_NEAR(turned[2].y, 500.0, 1e-9);
    // The second axis's handle follows the mouse and turns the first axis with it, as long as before.
    sub.MoveHandle(*fill, last + 1, O2DDblPoint(1300, 800), 0);
    const std::vector<O2DDblPoint>& second = sub.GetFill()->GetControls();
    EXPECT_EQ(second[2], O2DDblPoint(1300, 800));
    EXPECT_NEAR(second[1].x, 1000 + 1000 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(second[1].y, 500 - 1000 / std::sqrt(2.0), 1e-6);
    // The centre carries everything with it.
    sub.MoveHandle(*fill, 0, O2DDblPoint(1100, 600), 0);
    EXPECT_EQ(sub.GetFill()->GetControls(),
              (std::vector<O2DDblPoint>{{1100, 600}, {2100, 600}, {1100, 1100}}));
    // An axis shorter than the least that can be edited hides the handles.
    sub.MoveHandle(*fill, last, O2DDblPoint(1010, 500), 0);
    EXPECT_FALSE(sub.AreHandlesShown());
}

TEST(FillSubTools, ControlsThatCannotBeDrawnAreRefused)
{
    OrvexGDI::CFillLinear fill;
    const std::vector<O2DDblPoint> before = fill.GetControls();
    EXPECT_FALSE(fill.ReplaceControls({{0, 0}, {std::nan(""), 1}}));
    EXPECT_FALSE(fill.ReplaceControls({{0, 0}}));
    EXPECT_EQ(fill.GetControls(), before);
    EXPECT_TRUE(fill.ReplaceControls({{1, 2}, {3, 4}}));
}

TEST(FillTool, DraggingAcrossTheSelectionLaysALinearFillOutAsOneUndoStep)
{
    FillView t;
    ASSERT_NE(t.fillTool, nullptr);
    EXPECT_TRUE(t.fillTool->GetSubTool()->IsNoFill());
    const QPoint from = t.BoxPoint(0, 10000, 36000);
    const QPoint to = t.BoxPoint(0, 60000, 36000);
    t.Drag(from, to);
    EXPECT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Fill"));
    for (const CPtr<CBaseDo>& box : t.boxes) {
        const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(BrushOf(box));
        ASSERT_NE(linear, nullptr);
        EXPECT_NEAR(linear->GetControls()[0].x, 82000, 2000);
        EXPECT_NEAR(linear->GetControls()[1].x, 132000, 2000);
    }
    const CFillSubMt& sub = *t.fillTool->GetSubTool();
    EXPECT_EQ(typeid(sub), typeid(CLinearFillMt));
    t.doc.GetCmdStack()->Undo();
    EXPECT_TRUE(BrushOf(t.boxes[1])->IsSolid());
}

// A fill laid out with Ctrl starts on the first object whatever the press: a linear fill at its left centre, the
// kinds that grow from a centre at its centre.
TEST(FillTool, WithCtrlAFillIsLaidOutFromTheObjectsCentreOrALinearOneFromItsLeftCentre)
{
    struct Case {
        const char* kind;
        std::function<std::unique_ptr<CFill>()> make;
        O2DDblPoint start;
    };
    const Case cases[] = {
        {"linear", ThreeKeys<OrvexGDI::CFillLinear>, {72000, 108000}},
        {"radial", ThreeKeys<OrvexGDI::CFillRadial>, {108000, 108000}},
        {"plasma", [] { return std::make_unique<OrvexGDI::CFillFractal>(); }, {108000, 108000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FillView t;
        std::unique_ptr<CFill> fill = c.make();
        fill->SetDefaultControls(t.boxes[0]->GetBounds());
        t.boxes[0].Cast<CFilledDo>()->SetBrushFill(fill.get(), false, false);
        t.Selection().RemoveAll();
        t.Selection().AddObjectOnSpread(t.boxes[0], 0);
        t.fillTool->FollowSelection();
        t.Drag(t.BoxPoint(0, 6000, 6000), t.BoxPoint(0, 30000, 64000), Qt::ControlModifier);
        ASSERT_EQ(t.Steps(), 1);
        const OrvexGDI::CFill* made = BrushOf(t.boxes[0]);
        ASSERT_EQ(typeid(*made), typeid(*fill));
        EXPECT_EQ(made->GetControls()[0], c.start);
    }
}

// Under the program's keys Delete removes the selected objects; while colour keys or mesh points are edited it
// must reach the tool instead, and leaving the tool gives the program its keys back.
TEST(FillTool, GradientAndMeshKindsLeaveDeleteToTheTool)
{
    struct Case {
        const char* kind;
        std::function<std::unique_ptr<CFill>()> make;
        int context;
    };
    const Case cases[] = {
        {"solid", [] { return std::make_unique<OrvexGDI::CFillSolid>(RGB(1, 2, 3), QString()); }, 0},
        {"linear", ThreeKeys<OrvexGDI::CFillLinear>, 2},
        {"plasma", ThreeKeys<OrvexGDI::CFillFractal>, 2},
        {"mesh", [] { return std::make_unique<OrvexGDI::CFillDiscreteMesh>(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FillView t;
        // Only the tool of the view being worked in sets the keys.
        t.view->OnActivateView(TRUE, t.view.get(), nullptr);
        std::unique_ptr<CFill> fill = c.make();
        fill->SetDefaultControls(t.boxes[0]->GetBounds());
        t.boxes[0].Cast<CFilledDo>()->SetBrushFill(fill.get(), false, false);
        t.Selection().SelectOnly(t.boxes[0]);
        t.fillTool->FollowSelection();
        EXPECT_EQ(OrvexACC::GetCurrentContext(), c.context);
        t.Use("CSelectMt");
        EXPECT_EQ(OrvexACC::GetCurrentContext(), 0);
    }
}

TEST(FillTool, AClickWithoutMovingLeavesTheFillsAlone)
{
    FillView t;
    const QPoint at = t.BoxPoint(0, 36000, 36000);
    t.Drag(at, at);
    EXPECT_EQ(t.Steps(), 0);
    EXPECT_TRUE(BrushOf(t.boxes[0])->IsSolid());

    // A click on a handle records no step either: an undo that changes nothing is no step a person made.
    std::unique_ptr<CFill> gradient = ThreeKeys<OrvexGDI::CFillLinear>();
    gradient->SetDefaultControls(t.boxes[0]->GetBounds());
    t.boxes[0].Cast<CFilledDo>()->SetBrushFill(gradient.get(), false, false);
    t.Selection().SelectOnly(t.boxes[0]);
    t.fillTool->FollowSelection();
    for (int handle = 0; handle < 3; ++handle) {
        SCOPED_TRACE(handle);
        t.Drag(t.Handle(handle), t.Handle(handle));
        EXPECT_EQ(t.Steps(), 0);
        EXPECT_TRUE(*BrushOf(t.boxes[0]) == *gradient);
    }
}

TEST(FillTool, AHandleDragOnObjectsOfDifferentFillsUndoesToEachOwnFill)
{
    FillView t;
    // Only the first box has a gradient; the others keep their own solids until the drag.
    std::unique_ptr<CFill> gradient = ThreeKeys<OrvexGDI::CFillLinear>();
    gradient->SetDefaultControls(CRect(72000, 72000, 144000, 144000));
    t.boxes[0].Cast<CFilledDo>()->SetBrushFill(gradient.get(), false, false);
    t.fillTool->FollowSelection();
    ASSERT_EQ(t.fillTool->GetHandleTilePoints().size(), 3u);

    t.Drag(t.Handle(2), t.Handle(2) + t.Pixels(0, 36000));
    ASSERT_EQ(t.Steps(), 1);
    for (const CPtr<CBaseDo>& box : t.boxes) {
        const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(BrushOf(box));
        ASSERT_NE(linear, nullptr);
        EXPECT_NEAR(linear->GetControls()[1].y, 144000, 2000);
    }
    t.doc.GetCmdStack()->Undo();
    EXPECT_TRUE(*BrushOf(t.boxes[0]) == *gradient);
    EXPECT_EQ(dynamic_cast<const OrvexGDI::CFillSolid&>(*BrushOf(t.boxes[1])).GetColour().GetRGB(), RGB(0, 200, 0));
    EXPECT_EQ(dynamic_cast<const OrvexGDI::CFillSolid&>(*BrushOf(t.boxes[2])).GetColour().GetRGB(), RGB(0, 0, 200));
}

TEST(FillTool, ClickingOnTheAxisAddsAKeyThatIsDraggedAndDeleteTakesItAway)
{
    FillView t;
    std::unique_ptr<CFill> gradient = ThreeKeys<OrvexGDI::CFillLinear>();
    gradient->SetDefaultControls(CRect(72000, 72000, 144000, 144000));
    for (const CPtr<CBaseDo>& box : t.boxes)
        box.Cast<CFilledDo>()->SetBrushFill(gradient.get(), false, false);
    t.fillTool->FollowSelection();

    // A quarter along the axis, between two handles.
    const QPoint onAxis = t.BoxPoint(0, 18000, 36000);
    t.Drag(onAxis, onAxis + t.Pixels(6000, 0));
    ASSERT_EQ(t.Steps(), 1);
    const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(BrushOf(t.boxes[2]));
    ASSERT_NE(linear, nullptr);
    ASSERT_EQ(linear->GetColourIntPairs().GetCount(), 4);
    EXPECT_NEAR(linear->GetColourIntPairs()[1].GetPos(), 3333, 300);
    EXPECT_EQ(t.fillTool->GetSubTool()->GetSelectedHandle(), 1);

    EXPECT_TRUE(t.fillTool->OnKeyDown(VK_DELETE, 1, 0));
    EXPECT_EQ(t.Steps(), 2);
    EXPECT_EQ(dynamic_cast<const OrvexGDI::CFillLinear*>(BrushOf(t.boxes[1]))->GetColourIntPairs().GetCount(), 3);
    // The end keys stay: Delete on the first key is used up but changes nothing.
    t.fillTool->GetSubTool()->SetSelectedHandle(0);
    EXPECT_TRUE(t.fillTool->OnKeyDown(VK_DELETE, 1, 0));
    EXPECT_EQ(t.Steps(), 2);
}

TEST(FillTool, AKeyColourFromTheContextBarRecoloursThatKeyOnEveryObjectAsOneStep)
{
    FillView t;
    std::unique_ptr<CFill> gradient = std::make_unique<OrvexGDI::CFillLinear>();
    gradient->SetDefaultControls(CRect(72000, 72000, 144000, 144000));
    for (const CPtr<CBaseDo>& box : t.boxes)
        box.Cast<CFilledDo>()->SetBrushFill(gradient.get(), false, false);
    t.fillTool->FollowSelection();
    EXPECT_EQ(t.fillTool->GetKeyOfButton(CFillTransMt::kStartColourButton), 0);
    EXPECT_EQ(t.fillTool->GetKeyOfButton(CFillTransMt::kEndColourButton), 1);

    const OrvexGDI::CRGBColour red(RGB(255, 0, 0));
    ASSERT_TRUE(t.fillTool->SetKeyColourOnSelection(CFillTransMt::kEndColourButton, red));
    EXPECT_EQ(t.Steps(), 1);
    for (const CPtr<CBaseDo>& box : t.boxes) {
        const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(BrushOf(box));
        ASSERT_NE(linear, nullptr);
        EXPECT_EQ(linear->GetColourIntPairs()[1].GetColour().GetRGB(), RGB(255, 0, 0));
    }
    // The colour the key already has changes nothing.
    EXPECT_FALSE(t.fillTool->SetKeyColourOnSelection(CFillTransMt::kEndColourButton, red));
    EXPECT_EQ(t.Steps(), 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_TRUE(*BrushOf(t.boxes[2]) == *gradient);
}

namespace {

// Stands in for the main window: writes down the fills it is asked to open the fill editor on.
class FillEditorSite : public CCmdTarget {
public:
    FillEditorSite() { SetMainFrameRoute(this); }
    ~FillEditorSite() override { SetMainFrameRoute(nullptr); }

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        const NMHDR* header = extra && !info && code != CN_COMMAND && code != CN_UPDATE_COMMAND_UI
                                  ? static_cast<AFX_NOTIFY*>(extra)->pNMHDR
                                  : nullptr;
        if (id != kAttributeNotifyId || !header || header->code != kFillNotifyEditFill)
            return FALSE;
        const auto* record = reinterpret_cast<const CFillNotifyFill*>(header);
        edited.push_back(record->fill ? record->fill->Clone() : nullptr);
        targets.push_back(record->target);
        return TRUE;
    }

    std::vector<std::unique_ptr<CFill>> edited;
    std::vector<int> targets;
};

} // namespace

// A click on a colour button of the bar: over a gradient it opens the colour selector on that key's colour, and
// the colour chosen there recolours the key on every object as one step; over one colour it asks the main window
// to open the fill editor on the first object's fill.
TEST(FillTool, ClickingAColourButtonEditsItsKeyOrOpensTheFillEditor)
{
    FillView t;
    const auto click = [&t](int button) { t.view->OnCmdMsg(UINT(button), CN_COMMAND, nullptr, nullptr); };
    {
        FillEditorSite site;
        click(CFillTransMt::kKeyColourButton);
        ASSERT_EQ(site.edited.size(), 1u);
        const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(site.edited[0].get());
        ASSERT_NE(solid, nullptr);
        EXPECT_EQ(solid->GetColour().GetRGB(), RGB(200, 0, 0));
        EXPECT_EQ(site.targets[0], t.fillTool->GetEditTarget());
    }
    EXPECT_EQ(t.Steps(), 0);

    OrvexGDI::CFillLinear gradient;
    gradient.SetDefaultControls(CRect(72000, 72000, 144000, 144000));
    for (const CPtr<CBaseDo>& box : t.boxes)
        box.Cast<CFilledDo>()->SetBrushFill(&gradient, false, false);
    t.fillTool->FollowSelection();
    const COLORREF endBefore = gradient.GetColourIntPairs()[1].GetColour().GetRGB();
    struct Case {
        const char* what;
        int answer;
        COLORREF end;
        int steps;
    };
    const Case kCases[] = {{"cancelled", IDCANCEL, endBefore, 0}, {"chosen", IDOK, RGB(12, 34, 56), 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        COLORREF offered = 0xFFFFFFFFu;
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
            auto* picker = dynamic_cast<CColourPickerDlg*>(&dialog);
            ASSERT_NE(picker, nullptr);
            offered = picker->GetColour() ? picker->GetColour()->GetRGB() : offered;
            auto* sliders = dynamic_cast<OrvexUiGdi::ColourRGBSliderCtrl*>(
                picker->GetModel(CColourPickerDlg::ModelRGBSliders));
            ASSERT_NE(sliders, nullptr);
            sliders->SetChannelValue(0, 12);
            sliders->SetChannelValue(1, 34);
            sliders->SetChannelValue(2, 56);
                if (c.answer == IDOK)
                picker->OnOK();
            else
                picker->OnCancel();
        });
        click(CFillTransMt::kEndColourButton);
        CDialog::SetModalHook(previous);
        EXPECT_EQ(offered, endBefore);
        EXPECT_EQ(t.Steps(), c.steps);
        for (const CPtr<CBaseDo>& box : t.boxes) {
            const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(BrushOf(box));
            ASSERT_NE(linear, nullptr);
            EXPECT_EQ(linear->GetColourIntPairs()[1].GetColour().GetRGB(), c.end);
        }
    }
}

TEST(FillTool, ThePointerSaysWhatADragThereDoes)
{
    FillView t;
    std::unique_ptr<CFill> gradient = ThreeKeys<OrvexGDI::CFillLinear>();
    gradient->SetDefaultControls(CRect(72000, 72000, 144000, 144000));
    t.boxes[0].Cast<CFilledDo>()->SetBrushFill(gradient.get(), false, false);
    t.Selection().SelectOnly(t.boxes[0]);
    t.fillTool->FollowSelection();
    const auto cursorAt = [&](const QPoint& at) {
        t.fillTool->OnMouseMove(0, CPoint(at.x(), at.y()));
        HCURSOR cursor = 0;
        EXPECT_TRUE(t.fillTool->GetCursor(cursor));
        return cursor;
    };
    struct Case {
        const char* name;
        QPoint at;
        HCURSOR cursor;
    };
    const Case cases[] = {
        {"a key's handle", t.Handle(1), 427},
        {"the axis between keys", t.BoxPoint(0, 18000, 36000), 475},
        {"the object away from the axis", t.BoxPoint(0, 36000, 8000), 274},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cursorAt(c.at), c.cursor);
    }
    // While a handle is dragged the pointer stays the handle's, wherever the drag has got to.
    t.Drag(t.Handle(1), t.BoxPoint(0, 50000, 8000), Qt::NoModifier, false);
    HCURSOR dragging = 0;
    t.fillTool->GetCursor(dragging);
    EXPECT_EQ(dragging, HCURSOR(427));
    t.Mouse(QEvent::MouseButtonRelease, t.BoxPoint(0, 50000, 8000));
}

TEST(FillTool, APlasmaValueIsOneStepThatLeavesEachObjectsOtherValues)
{
    FillView t;
    for (int i = 0; i < 2; ++i) {
        OrvexGDI::CFillFractal plasma;
        plasma.SetDefaultControls(t.boxes[size_t(i)]->GetBounds());
        plasma.SetGrain(10 + i * 40);
        plasma.SetSeed(3 + i);
        t.boxes[size_t(i)].Cast<CFilledDo>()->SetBrushFill(&plasma, false, false);
    }
    t.Selection().SelectOnly(t.boxes[0]);
    t.Selection().Add(t.boxes[1]);
    t.fillTool->FollowSelection();
    const auto plasmaOf = [&](int i) {
        return dynamic_cast<const OrvexGDI::CFillFractal*>(BrushOf(t.boxes[size_t(i)]));
    };
    ASSERT_TRUE(t.fillTool->SetPlasmaValue(CFillTransMt::kPlasmaSeed, 77));
    EXPECT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Fill"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(plasmaOf(i), nullptr);
        EXPECT_EQ(plasmaOf(i)->GetSeed(), 77);
        EXPECT_EQ(plasmaOf(i)->GetGrain(), 10 + i * 40);
    }
    // The value they already have is no edit.
    EXPECT_FALSE(t.fillTool->SetPlasmaValue(CFillTransMt::kPlasmaSeed, 77));
    EXPECT_EQ(t.Steps(), 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(plasmaOf(0)->GetSeed(), 3);
    EXPECT_EQ(plasmaOf(1)->GetSeed(), 4);
}

TEST(FillTool, FittingAPictureFillToTheShapeStretchesOrKeepsItsProportions)
{
    struct Case {
        const char* name;
        bool keepAspect;
        CRect frame;
    };
    // A 200 x 100 picture on a one-inch square: kept in proportion it grows half an inch each side.
    const Case cases[] = {
        {"stretched", false, CRect(72000, 72000, 144000, 144000)},
        {"in proportion", true, CRect(36000, 72000, 180000, 144000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillView t;
        OrvexGDI::CFillBitmap picture;
        picture.SetBitmapForFill(OrvexGDI::CLtBitmap::Create(CSize(200, 100), Kernel::SupportedFormat::BGRA32));
        picture.SetDefaultControls(CRect(0, 0, 5000, 5000));
        t.boxes[0].Cast<CFilledDo>()->SetBrushFill(&picture, false, false);
        t.Selection().SelectOnly(t.boxes[0]);
        t.fillTool->FollowSelection();
        ASSERT_TRUE(t.fillTool->FitFillToSelection(c.keepAspect));
        EXPECT_EQ(t.Steps(), 1);
        OrvexGDI::CFillBitmap expected(picture);
        expected.SetDefaultControls(c.frame);
        EXPECT_EQ(BrushOf(t.boxes[0])->GetControls(), expected.GetControls());
        // Fitted already: nothing more to do.
        EXPECT_FALSE(t.fillTool->FitFillToSelection(c.keepAspect));
    }
}

// A picture fill dragged out anew across a square takes the picture's proportions, not the square's.
TEST(FillTool, APictureFillLaidOutOnThePageKeepsThePicturesProportions)
{
    FillView t;
    OrvexGDI::CFillBitmap picture;
    picture.SetBitmapForFill(OrvexGDI::CLtBitmap::Create(CSize(200, 100), Kernel::SupportedFormat::BGRA32));
    picture.SetDefaultControls(CRect(0, 0, 5000, 5000));
    t.boxes[0].Cast<CFilledDo>()->SetBrushFill(&picture, false, false);
    t.Selection().SelectOnly(t.boxes[0]);
    t.fillTool->FollowSelection();
    t.Drag(t.BoxPoint(0, 20000, 36000), t.BoxPoint(0, 60000, 36000));
    ASSERT_EQ(t.Steps(), 1);
    const std::vector<O2DDblPoint> c = BrushOf(t.boxes[0])->GetControls();
    ASSERT_EQ(c.size(), 3u);
    const double across = c[0].Distance(c[1]);
    ASSERT_GT(across, 30000.0);
    EXPECT_NEAR(c[0].Distance(c[2]), across / 2, 1.0);
}

TEST(FillTool, EscapeDuringADragPutsEveryFillBack)
{
    FillView t;
    const QPoint from = t.BoxPoint(0, 10000, 36000);
    t.Drag(from, t.BoxPoint(0, 60000, 36000), Qt::NoModifier, false);
    EXPECT_FALSE(BrushOf(t.boxes[0])->IsSolid());
    t.Escape();
    t.Mouse(QEvent::MouseButtonRelease, t.BoxPoint(0, 60000, 36000));
    t.dragging = false;
    EXPECT_EQ(t.Steps(), 0);
    for (const CPtr<CBaseDo>& box : t.boxes)
        EXPECT_TRUE(BrushOf(box)->IsSolid());
}

TEST(FillTool, RotatingAFillWithTheRatioLockedTurnsItAboutTheObjectAndFitsItsHeight)
{
    FillView t;
    const CPtr<CBaseDo> wide = t.AddBox(CRect(72000, 216000, 272000, 316000), false);
    std::unique_ptr<CFill> gradient = std::make_unique<OrvexGDI::CFillLinear>();
    gradient->SetDefaultControls(CRect(72000, 216000, 272000, 316000));   // (72000, 266000) to (272000, 266000)
    wide.Cast<CFilledDo>()->SetBrushFill(gradient.get(), false, false);
    t.Selection().RemoveAll();
    t.Selection().AddObjectOnSpread(wide, 0);
    auto* fill = dynamic_cast<CFillMt*>(t.fillTool);
    fill->FollowSelection();
    ASSERT_TRUE(fill->RotateFill(true));
    EXPECT_EQ(t.Steps(), 1);
    const CRect bounds = wide->GetBounds();
    const double cx = (bounds.left + bounds.right) / 2, cy = (bounds.top + bounds.bottom) / 2;
    const std::vector<O2DDblPoint>& turned = BrushOf(wide)->GetControls();
    // Half as long and upright: from above the centre to below it.
    EXPECT_NEAR(turned[0].x, cx, 1.0);
    EXPECT_NEAR(turned[1].x, cx, 1.0);
    EXPECT_NEAR(turned[1].y - turned[0].y, 100000 * double(bounds.Height()) / bounds.Width() * 2, 1.0);
    fill->SetRatioLocked(false);
    ASSERT_TRUE(fill->RotateFill(false));
    EXPECT_NEAR(BrushOf(wide)->GetControls()[0].y, cy, 1.0);
    t.doc.GetCmdStack()->Undo();
    t.doc.GetCmdStack()->Undo();
    EXPECT_TRUE(*BrushOf(wide) == *gradient);
}

TEST(TransparencyTool, DraggingAcrossTheSelectionGivesALinearTransparencyAsOneStep)
{
    FillView t("CTransMt");
    ASSERT_NE(dynamic_cast<CTransMt*>(t.fillTool), nullptr);
    t.Drag(t.BoxPoint(1, 0, 36000), t.BoxPoint(1, 72000, 36000));
    EXPECT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Transparency"));
    for (const CPtr<CBaseDo>& box : t.boxes) {
        const CFill* transparency = box.Cast<CFilledDo>()->GetTransparency();
        ASSERT_NE(transparency, nullptr);
        EXPECT_NE(dynamic_cast<const OrvexGDI::CTransparencyLinear*>(transparency), nullptr);
        EXPECT_TRUE(BrushOf(box)->IsSolid());
    }
}

namespace {

// The three boxes share a three-key linear gradient laid out across the first; a fourth, unselected box below
// them is grey.
struct DropView : FillView {
    DropView()
    {
        gradient = ThreeKeys<OrvexGDI::CFillLinear>();
        gradient->SetDefaultControls(CRect(72000, 72000, 144000, 144000));
        for (const CPtr<CBaseDo>& box : boxes)
            box.Cast<CFilledDo>()->SetBrushFill(gradient.get(), false, false);
        loose = AddBox(CRect(72000, 216000, 144000, 288000), false);
        GiveSolid(loose, RGB(128, 128, 128));
        fillTool->FollowSelection();
    }
    CPoint Tile(const QPoint& client) const { return view->ClientToPaper(CPoint(client.x(), client.y())); }
    const OrvexGDI::CFillLinear* Linear(int box) const
    {
        return dynamic_cast<const OrvexGDI::CFillLinear*>(BrushOf(boxes[size_t(box)]));
    }
    // Every object has the fill it had before the drop.
    void ExpectUntouched() const
    {
        for (const CPtr<CBaseDo>& box : boxes)
            EXPECT_TRUE(*BrushOf(box) == *gradient);
        const auto* grey = dynamic_cast<const OrvexGDI::CFillSolid*>(BrushOf(loose));
        ASSERT_NE(grey, nullptr);
        EXPECT_EQ(grey->GetColour().GetRGB(), RGB(128, 128, 128));
    }

    std::unique_ptr<CFill> gradient;
    CPtr<CBaseDo> loose;
};

const COLORREF kDropYellow = RGB(255, 255, 0);

} // namespace

TEST(FillTool, AColourDroppedOnAKeyTheAxisOrAnObjectChangesThatAloneAsOneUndoStep)
{
    struct Row {
        const char* name;
        std::function<QPoint(DropView&)> where;
        bool withColour;
        bool changes;
        std::function<void(DropView&)> check;
    };
    const Row rows[] = {
        {"on the last key's handle", [](DropView& t) { return t.Handle(2); }, true, true,
         [](DropView& t) {
             for (int box = 0; box < 3; ++box) {
                 ASSERT_NE(t.Linear(box), nullptr);
                 const OrvexGDI::ColourIntPairs& keys = t.Linear(box)->GetColourIntPairs();
                 ASSERT_EQ(keys.GetCount(), 3);
                 EXPECT_EQ(keys[2].GetColour().GetRGB(), kDropYellow);
                 EXPECT_EQ(keys[1].GetColour().GetRGB(), RGB(0, 255, 0));
             }
         }},
        {"on the axis between keys", [](DropView& t) { return t.BoxPoint(0, 18000, 36000); }, true, true,
         [](DropView& t) {
             for (int box = 0; box < 3; ++box) {
                 ASSERT_NE(t.Linear(box), nullptr);
                 const OrvexGDI::ColourIntPairs& keys = t.Linear(box)->GetColourIntPairs();
                 ASSERT_EQ(keys.GetCount(), 4);
                 EXPECT_NEAR(keys[1].GetPos(), 2500, 300);
                 EXPECT_EQ(keys[1].GetColour().GetRGB(), kDropYellow);
             }
         }},
        {"on a selected object away from the axis", [](DropView& t) { return t.BoxPoint(1, 36000, 60000); }, true,
         true,
         [](DropView& t) {
             const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(BrushOf(t.boxes[1]));
             ASSERT_NE(solid, nullptr);
             EXPECT_EQ(solid->GetColour().GetRGB(), kDropYellow);
             EXPECT_TRUE(*BrushOf(t.boxes[2]) == *t.gradient);
         }},
        {"on an unselected object", [](DropView& t) { return t.Client(CPoint(108000, 252000)); }, true, true,
         [](DropView& t) {
             const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(BrushOf(t.loose));
             ASSERT_NE(solid, nullptr);
             EXPECT_EQ(solid->GetColour().GetRGB(), kDropYellow);
             EXPECT_TRUE(*BrushOf(t.boxes[0]) == *t.gradient);
             EXPECT_FALSE(t.Selection().Contains(t.loose.get()));
         }},
        {"without a colour on an unselected object", [](DropView& t) { return t.Client(CPoint(108000, 252000)); },
         false, true, [](DropView& t) { EXPECT_TRUE(BrushOf(t.loose)->IsNone()); }},
        {"without a colour on a key", [](DropView& t) { return t.Handle(2); }, false, true,
         [](DropView& t) { EXPECT_TRUE(BrushOf(t.boxes[0])->IsNone()); }},
        {"on empty page area", [](DropView& t) { return t.Client(CPoint(500000, 400000)); }, true, false,
         [](DropView& t) { t.ExpectUntouched(); }},
    };
    const OrvexGDI::CRGBColour yellow(kDropYellow);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DropView t;
        const bool changed = t.fillTool->DropColour(t.Tile(row.where(t)), row.withColour ? &yellow : nullptr);
        EXPECT_EQ(changed, row.changes);
        EXPECT_EQ(t.Steps(), row.changes ? 1 : 0);
        row.check(t);
        if (!row.changes)
            continue;
        EXPECT_EQ(t.LastUndoText(), QStringLiteral("Fill"));
        t.doc.GetCmdStack()->Undo();
        t.ExpectUntouched();
    }
}

TEST(FillTool, AColourDroppedFromAPaneReachesTheToolBeforeTheFillTarget)
{
    DropView t;
    // Where the cursor is when the pane tells the view of the drop: on the first key's handle.
    QCursor::setPos(t.Viewport()->mapToGlobal(t.Handle(0)));
    const OrvexGDI::CRGBColour yellow(kDropYellow);
    CFillNotifyColour record;
    record.colour = &yellow;
    SendCmdNotify(t.view.get(), kAttributeNotifyId, kFillNotifyDropColourAtCursor, record.hdr);
    ASSERT_EQ(t.Steps(), 1);
    for (int box = 0; box < 3; ++box) {
        ASSERT_NE(t.Linear(box), nullptr) << "the gradient was replaced";
        EXPECT_EQ(t.Linear(box)->GetColourIntPairs()[0].GetColour().GetRGB(), kDropYellow);
    }
}

TEST(TransparencyTool, ALevelFromThePaneSetsTheSelectedKeyOrAFlatLevelAsOneStep)
{
    struct Row {
        const char* name;
        bool gradient;
    };
    const Row rows[] = {{"a gradient's selected key", true}, {"objects without a transparency", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FillView t("CTransMt");
        std::unique_ptr<CFill> linear = std::make_unique<OrvexGDI::CTransparencyLinear>();
        linear->SetDefaultControls(CRect(72000, 72000, 144000, 144000));
        if (row.gradient) {
            for (const CPtr<CBaseDo>& box : t.boxes)
                box.Cast<CFilledDo>()->SetTransparency(linear.get());
            t.fillTool->FollowSelection();
            t.fillTool->GetSubTool()->SetSelectedHandle(0);
        }
        // The pane records the state once, then sends each level of the slider.
        NMHDR start{};
        SendCmdNotify(t.view.get(), kAttributeNotifyId, kTransNotifyRecordLevel, start);
        for (const int level : {100, 50}) {
            CFillNotifyLevel record;
            record.level = BYTE(level);
            SendCmdNotify(t.view.get(), kAttributeNotifyId, kTransNotifySetLevel, record.hdr);
        }
        ASSERT_EQ(t.Steps(), 1);
        for (const CPtr<CBaseDo>& box : t.boxes) {
            const CFill* transparency = box.Cast<CFilledDo>()->GetTransparency();
            ASSERT_NE(transparency, nullptr);
            if (row.gradient) {
                const auto* edited = dynamic_cast<const OrvexGDI::CTransparencyLinear*>(transparency);
                ASSERT_NE(edited, nullptr);
                const auto& original = dynamic_cast<const OrvexGDI::CTransparencyLinear&>(*linear);
                EXPECT_EQ(edited->GetColourIntPairs()[0].GetColour().GetRGB() & 0xFF, 50u);
                EXPECT_EQ(edited->GetColourIntPairs()[1].GetColour().GetRGB(),
                          original.GetColourIntPairs()[1].GetColour().GetRGB());
            } else {
                const auto* flat = dynamic_cast<const OrvexGDI::CTransparencyFlat*>(transparency);
                ASSERT_NE(flat, nullptr);
                EXPECT_EQ(flat->GetLevel(), 50);
            }
        }
        t.doc.GetCmdStack()->Undo();
        const CFill* back = t.boxes[1].Cast<CFilledDo>()->GetTransparency();
        if (row.gradient)
            EXPECT_TRUE(back && *back == *linear);
        else
            EXPECT_TRUE(!back || back->IsNone());
    }
}

TEST(FillTool, TheTypeBoxTurnsTheFillIntoAnotherKindFittedToEachObject)
{
    FillView t;
    auto* fill = dynamic_cast<CFillMt*>(t.fillTool);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetTypeIndex(), 1);   // solid
    EXPECT_FALSE(fill->ChooseType(1));    // the same kind changes nothing
    EXPECT_EQ(t.Steps(), 0);
    ASSERT_TRUE(fill->ChooseType(3));     // radial
    EXPECT_EQ(t.Steps(), 1);
    for (const CPtr<CBaseDo>& box : t.boxes) {
        const auto* radial = dynamic_cast<const OrvexGDI::CFillRadial*>(BrushOf(box));
        ASSERT_NE(radial, nullptr);
        EXPECT_EQ(radial->GetControls()[0], O2DDblPoint(box->GetBounds().CenterPoint()));
    }
    EXPECT_EQ(fill->GetTypeIndex(), 3);
    const CFillSubMt& sub = *t.fillTool->GetSubTool();
    EXPECT_EQ(typeid(sub), typeid(CRadialFillMt));
}

// The type boxes' "Bitmap" entry takes the first picture of the gallery's current category (the fill) or of its
// first category (the transparency); without a picture it changes nothing.
TEST(FillTool, TheBitmapEntryTakesTheGallerysFirstPicture)
{
    OrvexGDI::FilterManager filters;
    OrvexGDI::FilterManager::SetInstance(&filters);
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("Grain"))));
    CBitmapCategoryTable& table = GetBitmapCategoryTable();
    {
        FillView empty;
        auto* fill = dynamic_cast<CFillMt*>(empty.fillTool);
        ASSERT_NE(fill, nullptr);
        if (table.GetItemCount(0) == 0)
            EXPECT_FALSE(fill->ChooseType(11));
        EXPECT_EQ(empty.Steps(), 0);
    }
    table.AddCategoriesFromFolder(root.path(), true);
    const int grain = table.FindCategory(QStringLiteral("Grain"));
    ASSERT_GE(grain, 0);
    QImage picture(170, 64, QImage::Format_RGB32);
    picture.fill(qRgb(120, 100, 80));
    ASSERT_TRUE(table.AddBitmapToCategory(root.filePath(QStringLiteral("oak.jpg")), grain,
                                          *OrvexGDI::CLtBitmap::FromImage(picture)));
    table.RefreshCategory(grain);
    table.SetCurrentCategory(grain);

    FillView t;
    auto* fill = dynamic_cast<CFillMt*>(t.fillTool);
    ASSERT_TRUE(fill->ChooseType(11));
    EXPECT_EQ(t.Steps(), 1);
    for (const CPtr<CBaseDo>& box : t.boxes) {
        const auto* bitmap = dynamic_cast<const OrvexGDI::CFillBitmap*>(BrushOf(box));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->GetBitmapForFill()->GetWidth(), 85);
    }
    EXPECT_EQ(fill->GetTypeIndex(), 11);
    EXPECT_FALSE(fill->ChooseType(11)) << "already a picture fill";

    FillView transparent("CTransMt");
    auto* trans = dynamic_cast<CTransMt*>(transparent.fillTool);
    ASSERT_NE(trans, nullptr);
    ASSERT_TRUE(trans->ChooseType(9));
    EXPECT_EQ(transparent.Steps(), 1);
    EXPECT_NE(dynamic_cast<const OrvexGDI::CTransparencyBitmap*>(
                  transparent.boxes[0].Cast<CFilledDo>()->GetTransparency()),
              nullptr);
    EXPECT_EQ(trans->GetTypeIndex(), 9);
    table.SetCurrentCategory(0);
    OrvexGDI::FilterManager::SetInstance(nullptr);
}

TEST(FillTool, WithNothingSelectedTheTypeBoxSetsTheObjectDefaults)
{
    FillView t;
    t.Selection().RemoveAll();
    auto* fill = dynamic_cast<CFillMt*>(t.fillTool);
    ASSERT_TRUE(fill->ChooseType(2));   // linear
    EXPECT_EQ(t.Steps(), 0);
    const CObjectDefaults& defaults = CObjectDefaults::Of(&t.doc);
    EXPECT_NE(dynamic_cast<const OrvexGDI::CFillLinear*>(defaults.GetBrushFill(CObjectDefaults::kOtherObjects)),
              nullptr);
    EXPECT_EQ(fill->GetTypeIndex(), 2);
}

} // namespace selecttool_test

namespace selecttool_test {

// The fill tool's handles and axis over the first box, drawn by the overlay on a clear picture.
CPtr<OrvexGDI::CLtBitmap> FillHandlesPicture(FillView& t)
{
    const QPoint topLeft = t.BoxPoint(0, 0, 0) - QPoint(24, 24);
    const QPoint bottomRight = t.BoxPoint(0, 72000, 72000) + QPoint(24, 24);
    const CRect client(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
    OrvexGDI::CAlphaBitmapRC rc;
    EXPECT_TRUE(rc.Create(CSize(client.Width(), client.Height()), 32, t.view->ClientToPaper(client)));
    t.fillTool->RenderHandlesAndButtons(&rc);
    rc.SetBitmapAlpha();
    return rc.DetachLtBitmap();
}

TEST(FillTool, TheHandlesOfEachKindDrawAsTheirGoldenPictures)
{
    struct Row {
        const char* name;
        const char* tool;
        std::function<std::unique_ptr<CFill>()> make;
    };
    const Row rows[] = {
        {"linear", "CFillMt", ThreeKeys<OrvexGDI::CFillLinear>},
        {"radial", "CFillMt", ThreeKeys<OrvexGDI::CFillRadial>},
        {"ellipse", "CFillMt", ThreeKeys<OrvexGDI::CFillEllipse>},
        {"conical", "CFillMt", ThreeKeys<OrvexGDI::CFillConical>},
        {"square", "CFillMt", ThreeKeys<OrvexGDI::CFillSquare>},
        {"three-colour", "CFillMt", [] { return std::make_unique<OrvexGDI::CFillThreeColour>(); }},
        {"four-colour", "CFillMt", [] { return std::make_unique<OrvexGDI::CFillFourColour>(); }},
        {"plasma", "CFillMt", [] { return std::make_unique<OrvexGDI::CFillFractal>(); }},
        {"linear-transparency", "CTransMt", [] { return std::make_unique<OrvexGDI::CTransparencyLinear>(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FillView t(row.tool);
        ASSERT_NE(t.fillTool, nullptr);
        std::unique_ptr<CFill> fill = row.make();
        fill->SetDefaultControls(t.boxes[0]->GetBounds());
        if (fill->IsTransparency())
            t.boxes[0].Cast<CFilledDo>()->SetTransparency(fill.get());
        else
            t.boxes[0].Cast<CFilledDo>()->SetBrushFill(fill.get(), false, false);
        t.Selection().RemoveAll();
        t.Selection().AddObjectOnSpread(t.boxes[0], 0);
        t.fillTool->FollowSelection();
        ExpectMatchesGolden(*FillHandlesPicture(t), QStringLiteral("golden/tools/fill-handles-%1.png").arg(QString::fromLatin1(row.name)), 8);
    }
}


// The first box, drawn 64 pixels wide with an 8-pixel margin; with checkers, over a grey checkerboard, so that a
// transparency shows what lies under it.
CPtr<OrvexGDI::CLtBitmap> FirstBoxPicture(FillView& t, bool checkers)
{
    constexpr int kSide = 80;
    constexpr double kScale = 64.0 / 72000.0;
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(CSize(kSide, kSide));
    EXPECT_TRUE(target);
    if (!target)
        return nullptr;
    const double offset = 8.0 - 72000.0 * kScale;
    target->SetViewTransform(O2DLtGeneral(kScale, 0, offset, 0, kScale, offset));
    if (checkers) {
        constexpr int kCell = 9000;   // 8 pixels
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                const CRect cell(63000 + x * kCell, 63000 + y * kCell, 63000 + (x + 1) * kCell, 63000 + (y + 1) * kCell);
                const COLORREF grey = (x + y) % 2 ? RGB(90, 90, 90) : RGB(230, 230, 230);
                target->DrawRectangle(cell, MakePtr<OrvexGDI::CGDIBrush>(grey), nullptr);
            }
        }
    }
    CPtr<OrvexGDI::RenderTargetContext> context =
        MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    t.boxes[0]->DrawToContext(context.get());
    return target->GetBitmap();
}

// A 4 x 4 mesh with a bent middle, bicubic, a colour per point; with fade, its rows go from opaque to clear.
std::unique_ptr<OrvexGDI::CFillDiscreteMesh> GoldenMesh(bool fade)
{
    auto fill = std::make_unique<OrvexGDI::CFillDiscreteMesh>();
    OrvexGDI::CFillBitmapMesh mesh;
    mesh.Reinit(4, 4);
    mesh.SetInterpolation(OrvexGDI::CFillBitmapMesh::GlobalBicubic);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            mesh.SetNodeColour({r, c}, RGB(60 * c + 60, 255 - 70 * r, (r + c) % 2 ? 40 : 220),
                               BYTE(fade ? 255 - 85 * r : 255));
    }
    mesh.Node({1, 1}).pos = {0.45, 0.25};
    fill->SetMesh(mesh);
    return fill;
}

// Every kind the type boxes offer, made on one shape by the fill tool and, over a checkerboard, by the
// transparency tool; the picture kinds are fitted to the shape, and the mesh is a 4 x 4 bicubic one (as a
// transparency, its points fading row by row).
TEST(FillTool, EveryKindOfFillAndTransparencyDrawsAsItsGoldenPicture)
{
    struct Row {
        const char* name;
        int typeIndex;   // -1: given directly
    };
    const Row fills[] = {{"linear", 2},   {"radial", 3},      {"elliptical", 4},   {"conical", 5},
                         {"plasma", 6},   {"square", 7},      {"four-colour", 8},  {"three-colour", 9},
                         {"bitmap", -1},  {"mesh", -1}};
    const Row transparencies[] = {{"linear", 1}, {"radial", 2},       {"conical", 3},     {"elliptical", 4},
                                  {"square", 5}, {"three-colour", 6}, {"four-colour", 7}, {"plasma", 8},
                                  {"bitmap", -1}, {"mesh", -1}};
    QImage picture(16, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, x < 8 ? qRgba(220, 40 + 20 * y, 30, 255) : qRgba(20, 80, 200 - 20 * y, 140));
    for (const bool transparency : {false, true}) {
        for (const Row& row : transparency ? transparencies : fills) {
            SCOPED_TRACE(std::string(transparency ? "transparency " : "fill ") + row.name);
            FillView t(transparency ? "CTransMt" : "CFillMt");
            ASSERT_NE(t.fillTool, nullptr);
            t.Selection().RemoveAll();
            t.Selection().AddObjectOnSpread(t.boxes[0], 0);
            CFilledDo& box = *t.boxes[0].Cast<CFilledDo>();
            if (row.typeIndex >= 0) {
                auto* fillTool = dynamic_cast<CFillMt*>(t.fillTool);
                auto* transparencyTool = dynamic_cast<CTransMt*>(t.fillTool);
                ASSERT_TRUE(transparency ? transparencyTool && transparencyTool->ChooseType(row.typeIndex)
                                         : fillTool && fillTool->ChooseType(row.typeIndex));
            } else if (row.name == std::string("mesh")) {
                std::unique_ptr<OrvexGDI::CFillDiscreteMesh> mesh = GoldenMesh(transparency);
                mesh->SetDefaultControls(box.GetBounds());
                box.SetBrushFill(mesh.get(), false, false);
            } else {
                std::unique_ptr<OrvexGDI::CFillBitmap> bitmap;
                if (transparency)
                    bitmap = std::make_unique<OrvexGDI::CTransparencyBitmap>();
                else
                    bitmap = std::make_unique<OrvexGDI::CFillBitmap>();
                bitmap->SetBitmapForFill(OrvexGDI::CLtBitmap::FromImage(picture));
                bitmap->SetDefaultControls(box.GetBounds());
                if (transparency)
                    box.SetTransparency(bitmap.get());
                else
                    box.SetBrushFill(bitmap.get(), false, false);
                t.fillTool->FollowSelection();
                ASSERT_TRUE(t.fillTool->FitFillToSelection(true));
            }
            const CPtr<OrvexGDI::CLtBitmap> drawn = FirstBoxPicture(t, transparency);
            ASSERT_TRUE(drawn);
            ExpectMatchesGolden(*drawn,
                                QStringLiteral("golden/tools/%1-kind-%2.png")
                                    .arg(transparency ? QStringLiteral("transparency") : QStringLiteral("fill"),
                                         QString::fromLatin1(row.name)),
                                4);
        }
    }
}

// A plasma's or picture's frame: its third handle dragged alone skews the frame (P1 stays); with Shift the
// frame turns with it, P1 keeping its length about P0.
TEST(FillTool, TheThirdHandleOfATileFrameSkewsAloneAndTurnsTheFrameWithShift)
{
    struct Case {
        const char* kind;
        std::function<std::unique_ptr<OrvexGDI::CFill>()> make;
    };
    const Case cases[] = {
        {"plasma", [] { return std::make_unique<OrvexGDI::CFillFractal>(); }},
        {"picture", [] { return std::make_unique<OrvexGDI::CFillBitmap>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<OrvexGDI::CFill> before = c.make();
        ASSERT_TRUE(before->ReplaceControls({{1000, 1000}, {3000, 1000}, {1000, 2000}}));
        const std::unique_ptr<CFillSubMt> sub = MakeFillSubTool(FillSubToolSlot(before.get()), before.get());
        // A quarter turn: P2 from straight below P0 to its left.
        const O2DDblPoint to(0, 1000);
        sub->MoveHandle(*before, 2, to, 0);
        const std::vector<O2DDblPoint> skewed{{1000, 1000}, {3000, 1000}, {0, 1000}};
        EXPECT_EQ(sub->GetFill()->GetControls(), skewed);
        sub->MoveHandle(*before, 2, to, MK_SHIFT);
        const std::vector<O2DDblPoint>& turned = sub->GetFill()->GetControls();
        ASSERT_EQ(turned.size(), 3u);
        EXPECT_NEAR(turned[1].x, 1000, 1e-6);
        EXPECT_NEAR(turned[1].y, 3000, 1e-6);
        EXPECT_EQ(turned[2], to);
        EXPECT_EQ(turned[0], (O2DDblPoint(1000, 1000)));
    }
}

// With Ctrl the third handle scales and turns the whole frame: P1 moves by the drag offset turned and scaled as
// P1 stands to P2, so the frame keeps its shape about P0 (Ctrl wins over Shift).
TEST(FillTool, TheThirdHandleOfATileFrameWithCtrlScalesAndTurnsTheWholeFrame)
{
    struct Case {
        const char* kind;
        std::function<std::unique_ptr<OrvexGDI::CFill>()> make;
        UINT flags;
        O2DDblPoint to;
        O2DDblPoint p1;
    };
    const auto plasma = [] { return std::make_unique<OrvexGDI::CFillFractal>(); };
    const auto picture = [] { return std::make_unique<OrvexGDI::CFillBitmap>(); };
    const Case cases[] = {
        // Half as long again along its own axis: P1 grows by half as well.
        {"plasma longer", plasma, MK_CONTROL, {1000, 2500}, {4000, 1000}},
        // Turned a quarter and doubled: P1 turns the same way and doubles.
        {"plasma turned", plasma, MK_CONTROL, {-1000, 1000}, {1000, 5000}},
        {"picture turned", picture, MK_CONTROL, {-1000, 1000}, {1000, 5000}},
        {"picture with Shift too", picture, MK_CONTROL | MK_SHIFT, {-1000, 1000}, {1000, 5000}},
        // The drag offset is what counts: a handle dragged back onto itself leaves P1 alone.
        {"picture unmoved", picture, MK_CONTROL, {1000, 2000}, {3000, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<OrvexGDI::CFill> before = c.make();
        ASSERT_TRUE(before->ReplaceControls({{1000, 1000}, {3000, 1000}, {1000, 2000}}));
        const std::unique_ptr<CFillSubMt> sub = MakeFillSubTool(FillSubToolSlot(before.get()), before.get());
        EXPECT_EQ(sub->MoveHandle(*before, 2, c.to, c.flags), 2);
        const std::vector<O2DDblPoint>& moved = sub->GetFill()->GetControls();
        ASSERT_EQ(moved.size(), 3u);
        EXPECT_EQ(moved[0], (O2DDblPoint(1000, 1000)));
        EXPECT_NEAR(moved[1].x, c.p1.x, 1e-6);
        EXPECT_NEAR(moved[1].y, c.p1.y, 1e-6);
        EXPECT_EQ(moved[2], c.to);
    }
}

// A square fill's axis ends: the dragged end moves by the drag, the other turns with it about the centre
// keeping its length; with Ctrl the other end moves so that the frame keeps its shape (scaled and turned).
TEST(FillSubTools, ASquareFillsAxisEndTurnsTheOtherOrWithCtrlScalesIt)
{
    struct Case {
        const char* name;
        int handle;   // 2: the last key (P1), 3: the second axis's end (P2)
        UINT flags;
        O2DDblPoint to;
        O2DDblPoint p1;
        O2DDblPoint p2;
    };
    const Case cases[] = {
        {"P2 turned a quarter: P1 turns too, as long as before", 3, 0, {-1000, 1000}, {1000, 3000}, {-1000, 1000}},
        {"P2 lengthened only: P1 stays", 3, 0, {1000, 3000}, {3000, 1000}, {1000, 3000}},
        {"P2 turned and doubled with Ctrl: P1 turns and doubles", 3, MK_CONTROL, {-1000, 1000}, {1000, 5000},
         {-1000, 1000}},
        {"P2 half as long again with Ctrl: so is P1", 3, MK_CONTROL, {1000, 2500}, {4000, 1000}, {1000, 2500}},
        {"P1 turned a quarter: P2 turns too, as long as before", 2, 0, {1000, 3000}, {1000, 3000}, {0, 1000}},
        {"P1 doubled with Ctrl: so is P2", 2, MK_CONTROL, {5000, 1000}, {5000, 1000}, {1000, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CFill> before = ThreeKeys<OrvexGDI::CFillSquare>();
        ASSERT_TRUE(before->ReplaceControls({{1000, 1000}, {3000, 1000}, {1000, 2000}}));
        CSquareFillMt sub(before.get());
        EXPECT_EQ(sub.MoveHandle(*before, c.handle, c.to, c.flags), c.handle);
        const std::vector<O2DDblPoint>& moved = sub.GetFill()->GetControls();
        ASSERT_EQ(moved.size(), 3u);
        EXPECT_EQ(moved[0], (O2DDblPoint(1000, 1000)));
        EXPECT_NEAR(moved[1].x, c.p1.x, 1e-6);
        EXPECT_NEAR(moved[1].y, c.p1.y, 1e-6);
        EXPECT_NEAR(moved[2].x, c.p2.x, 1e-6);
        EXPECT_NEAR(moved[2].y, c.p2.y, 1e-6);
    }
}

// A four-colour patch stays a parallelogram: an axis end turns the other axis with it (with Ctrl scales it) and
// the opposite corner follows; the opposite corner dragged slides both ends along their sides, with Ctrl along
// the diagonal so that the patch scales about its first corner.
TEST(FillSubTools, AFourColourPatchKeepsItsSidesParallelWhicheverCornerIsDragged)
{
    using Points = std::vector<O2DDblPoint>;
    struct Case {
        const char* name;
        Points before;   // in order round the patch: P0, P1, the corner opposite P0, P2
        int handle;
        UINT flags;
        O2DDblPoint to;
        Points after;
    };
    const Points square{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    const Points skewed{{0, 0}, {1000, 0}, {1500, 1000}, {500, 1000}};
    const Case cases[] = {
        {"first corner: the patch moves whole", square, 0, 0, {500, 300}, {{500, 300}, {1500, 300}, {1500, 1300}, {500, 1300}}},
        {"P1 turned a quarter: P2 turns too", square, 1, 0, {0, 1000}, {{0, 0}, {0, 1000}, {-1000, 1000}, {-1000, 0}}},
        {"P1 doubled with Ctrl: so is P2", square, 1, MK_CONTROL, {2000, 0}, {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}},
        {"P2 lengthened: P1 stays", square, 3, 0, {0, 3000}, {{0, 0}, {1000, 0}, {1000, 3000}, {0, 3000}}},
        {"opposite corner: the ends slide along their sides", square, 2, 0, {3000, 1500},
         {{0, 0}, {3000, 0}, {3000, 1500}, {0, 1500}}},
        {"opposite corner with Ctrl keeps to the diagonal", square, 2, MK_CONTROL, {2400, 1600},
         {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}},
        {"a skewed patch scaled with Ctrl keeps its skew", skewed, 2, MK_CONTROL, {2800, 2300},
         {{0, 0}, {2000, 0}, {3000, 2000}, {1000, 2000}}},
        {"a skewed patch's opposite corner keeps the sides' directions", skewed, 2, 0, {2500, 2000},
         {{0, 0}, {1500, 0}, {2500, 2000}, {1000, 2000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvexGDI::CFillFourColour before;
        ASSERT_TRUE(before.ReplaceControls(c.before));
        CFourColourFillMt sub(&before);
        EXPECT_EQ(sub.MoveHandle(before, c.handle, c.to, c.flags), c.handle);
        const Points& moved = sub.GetFill()->GetControls();
        ASSERT_EQ(moved.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(moved[i].x, c.after[i].x, 1e-6) << i;
            EXPECT_NEAR(moved[i].y, c.after[i].y, 1e-6) << i;
        }
    }
}

// A drag snaps the control the pointer drags and nothing else: a fill moved whole by its centre snaps the centre
// while the rest keeps the drag's own offset.
TEST(FillSubTools, OnlyTheDraggedControlSnaps)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CFill>()> make;
        std::vector<O2DDblPoint> controls;
        int handle;
        O2DDblPoint to;
        std::vector<O2DDblPoint> after;
    };
    const Case cases[] = {
        // A round fill's centre drag snaps its centre and its radius end each; an ellipse's the centre alone.
        {"radial centre", ThreeKeys<OrvexGDI::CFillRadial>, {{1000, 1000}, {3000, 1000}}, 0, {1330, 1260},
         {{1500, 1500}, {3500, 1500}}},
        {"conical centre", ThreeKeys<OrvexGDI::CFillConical>, {{1000, 1000}, {3000, 1000}}, 0, {1330, 1260},
         {{1500, 1500}, {3500, 1500}}},
        {"ellipse centre", ThreeKeys<OrvexGDI::CFillEllipse>, {{1000, 1000}, {3000, 1000}, {1000, 2000}}, 0,
         {1330, 1260}, {{1500, 1500}, {3330, 1260}, {1330, 2260}}},
        {"conical point opposite the seam: nothing snaps", ThreeKeys<OrvexGDI::CFillConical>,
         {{1000, 1000}, {3000, 1000}}, 3, {-1260, 1180}, {{1000, 1000}, {3260, 820}}},
        {"linear end", ThreeKeys<OrvexGDI::CFillLinear>, {{1000, 1000}, {3000, 1000}}, 2, {3260, 1180},
         {{1000, 1000}, {3500, 1000}}},
        {"linear middle key: no control moves", ThreeKeys<OrvexGDI::CFillLinear>, {{1000, 1000}, {3000, 1000}}, 1,
         {2260, 1180}, {{1000, 1000}, {3000, 1000}}},
        {"three-colour corner", [] { return std::make_unique<OrvexGDI::CFillThreeColour>(); },
         {{1000, 1000}, {3000, 1000}, {1000, 2000}}, 0, {1260, 1240}, {{1500, 1000}, {3260, 1240}, {1260, 2240}}},
    };
    const auto toHalfThousands = [](const O2DDblPoint& p) {
        return O2DDblPoint(std::round(p.x / 500) * 500, std::round(p.y / 500) * 500);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CFill> before = c.make();
        ASSERT_TRUE(before->ReplaceControls(c.controls));
        const std::unique_ptr<CFillSubMt> sub = MakeFillSubTool(FillSubToolSlot(before.get()), before.get());
        sub->SetSnapper(toHalfThousands);
        sub->MoveHandle(*before, c.handle, c.to, 0);
        EXPECT_EQ(sub->GetFill()->GetControls(), c.after);
    }
}

// The colour swatches choose between fill and line: the fill tool edits what they choose, and the transparency
// tool gives way to the fill tool once the change has reached every listener.
TEST(FillTool, TheViewsColourTargetChoosesWhatTheFillToolEdits)
{
    // The fixture's document does not pass its hints on to the view: the tool is told as the view would tell it.
    constexpr int kColourTargetChanged = 24;
    {
        FillView t;
        ASSERT_NE(t.fillTool, nullptr);
        t.view->SetColourTarget(2);
        t.fillTool->OnUpdate(nullptr, kColourTargetChanged, nullptr);
        EXPECT_TRUE(t.fillTool->IsEditingLine());
        EXPECT_FALSE(t.fillTool->IsEditingFill());
        t.view->SetColourTarget(1);
        t.fillTool->OnUpdate(nullptr, kColourTargetChanged, nullptr);
        EXPECT_TRUE(t.fillTool->IsEditingFill());
    }
    FillView clear("CTransMt");
    ASSERT_NE(clear.fillTool, nullptr);
    clear.view->SetColourTarget(2);
    clear.fillTool->OnUpdate(nullptr, kColourTargetChanged, nullptr);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    auto* fill = dynamic_cast<CFillMt*>(clear.view->GetMouseTool());
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->IsEditingLine());
}

// A cone's keys run half a turn from its seam: the handles are the centre, the seam, the middle keys at their
// angles and the point opposite the seam; the angle either way round from the seam gives the same key position.
TEST(FillSubTools, AConicalFillsKeysStandAtTheirAnglesFoldedOverHalfATurn)
{
    std::unique_ptr<CFill> fill = ThreeKeys<OrvexGDI::CFillConical>();
    ASSERT_TRUE(fill->ReplaceControls({{1000, 1000}, {2000, 1000}}));
    CConicalFillMt sub(fill.get());
    const int keyOfHandle[] = {0, 0, 1, 2, -1};
    for (int h = 0; h < 5; ++h)
        EXPECT_EQ(sub.GetKeyForHandle(h), keyOfHandle[h]) << h;
    EXPECT_EQ(sub.GetHandleForKey(1), 2);
    EXPECT_FALSE(sub.ShowsKeyColour(0));
    EXPECT_TRUE(sub.ShowsKeyColour(1));

    struct Case {
        const char* name;
        O2DDblPoint point;
        int position;
    };
    const double diagonal = 1000 / std::sqrt(2.0);
    const Case cases[] = {
        {"the seam", {2000, 1000}, 0},
        {"a quarter turn clockwise", {1000, 2000}, 5000},
        {"a quarter turn the other way", {1000, 0}, 5000},
        {"an eighth clockwise", {1000 + diagonal, 1000 + diagonal}, 2500},
        {"three eighths the other way", {1000 - diagonal, 1000 - diagonal}, 7500},
        {"opposite the seam", {0, 1000}, 10000},
        {"inside the circle", {1500, 1000}, -1},
        {"outside it", {1000, 2100}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sub.GetKeyPositionAt(c.point, 20.0), c.position);
    }
}

TEST(FillSubTools, AConicalFillsHandlesDragItsCentreSeamKeysAndOppositePoint)
{
    struct Case {
        const char* name;
        int handle;
        O2DDblPoint to;
        std::vector<O2DDblPoint> controls;
        int handleAfter;
        std::vector<int> positions;
    };
    const double diagonal = 1000 / std::sqrt(2.0);
    const Case cases[] = {
        {"the centre carries the seam", 0, {1100, 1200}, {{1100, 1200}, {2100, 1200}}, 0, {0, 5000, 10000}},
        {"the seam turns and sizes the cone", 1, {1000, 1500}, {{1000, 1000}, {1000, 1500}}, 1, {0, 5000, 10000}},
        {"the opposite point mirrors onto the seam", 3, {0, 1300}, {{1000, 1000}, {2000, 700}}, 3,
         {0, 5000, 10000}},
        {"a middle key turns to the pointer's angle", 2, {1000 + diagonal, 1000 + diagonal},
         {{1000, 1000}, {2000, 1000}}, 2, {0, 2500, 10000}},
        {"past the half-way point on the other side it keeps its place", 2, {1000, 0},
         {{1000, 1000}, {2000, 1000}}, 2, {0, 5000, 10000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CFill> before = ThreeKeys<OrvexGDI::CFillConical>();
        ASSERT_TRUE(before->ReplaceControls({{1000, 1000}, {2000, 1000}}));
        CConicalFillMt sub(before.get());
        EXPECT_EQ(sub.MoveHandle(*before, c.handle, c.to, 0), c.handleAfter);
        const std::vector<O2DDblPoint> controls = sub.GetFill()->GetControls();
        ASSERT_EQ(controls.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(controls[i].x, c.controls[i].x, 1e-9);
            EXPECT_NEAR(controls[i].y, c.controls[i].y, 1e-9);
        }
        std::vector<int> positions;
        for (const CColourIntPair& key : dynamic_cast<const OrvexGDI::CFillGradient&>(*sub.GetFill()).GetColourIntPairs())
            positions.push_back(key.GetPos());
        EXPECT_EQ(positions, c.positions);
    }
}

// A plasma's keys stand along its x edge: a click there adds one, a middle key slides along the edge, the last
// key's handle turns the frame and the handle after the keys skews it.
TEST(FillSubTools, APlasmasMiddleKeysSlideAlongItsEdgeAndTheEndHandlesMoveTheFrame)
{
    std::unique_ptr<CFill> before = ThreeKeys<OrvexGDI::CFillFractal>();
    ASSERT_TRUE(before->ReplaceControls({{0, 0}, {1000, 0}, {0, 600}}));
    CFractalFillMt sub(before.get());
    const int keyOfHandle[] = {0, 1, 2, 2, -1};
    for (int h = 0; h < 5; ++h)
        EXPECT_EQ(sub.GetKeyForHandle(h), keyOfHandle[h]) << h;
    EXPECT_EQ(sub.GetKeyPositionAt({250, 8}, 10.0), 2500);
    EXPECT_EQ(sub.GetKeyPositionAt({250, 80}, 10.0), -1);
    EXPECT_EQ(sub.InsertKeyAt(2500), 1);
    EXPECT_EQ(sub.GetHandlePoints().size(), 5u);

    struct Case {
        const char* name;
        int handle;
        O2DDblPoint to;
        std::vector<O2DDblPoint> controls;
        int movedKeyPosition;
    };
    const Case cases[] = {
        {"a middle key slides along the edge", 1, {800, 40}, {{0, 0}, {1000, 0}, {0, 600}}, 8000},
        {"the first key carries the frame", 0, {50, 60}, {{50, 60}, {1050, 60}, {50, 660}}, 5000},
        {"the handle after the keys skews the frame alone", 3, {100, 600}, {{0, 0}, {1000, 0}, {100, 600}}, 5000},
        {"the last key turns the frame", 2, {0, 1000}, {{0, 0}, {0, 1000}, {-600, 0}}, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sub.MoveHandle(*before, c.handle, c.to, 0), c.handle);
        const std::vector<O2DDblPoint> controls = sub.GetFill()->GetControls();
        ASSERT_EQ(controls.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(controls[i].x, c.controls[i].x, 1e-9);
            EXPECT_NEAR(controls[i].y, c.controls[i].y, 1e-9);
        }
        EXPECT_EQ(sub.GetKeyCount(), 3);
        EXPECT_EQ(dynamic_cast<const OrvexGDI::CFillGradient&>(*sub.GetFill()).GetColourIntPairs()[1].GetPos(),
                  c.movedKeyPosition);
    }
}

// On the page, Shift turns a dragged end in 15 degree steps about the other end and snaps nothing; without Shift
// the dragged end lands on the grid. Each drag is one undo step.
TEST(FillTool, ADraggedEndSnapsToTheGridOrWithShiftTurnsInFifteenDegreeSteps)
{
    FillView t;
    CSnapGrid* grid = t.doc.GetSnapGrid();
    ASSERT_NE(grid, nullptr);
    for (CSnapGridSlice* slice : {&grid->GetHorizontalSlice(), &grid->GetVerticalSlice()}) {
        slice->SetOrigin(0);
        slice->SetGap(36000);
        slice->SetSubdivisions(1);
    }
    SnappingManager* snapping = t.view->GetSnappingManager();
    snapping->SetOn(true);
    snapping->SetOptions(SnappingManager::kGrid);
    std::unique_ptr<CFill> gradient = ThreeKeys<OrvexGDI::CFillLinear>();
    ASSERT_TRUE(gradient->ReplaceControls({{80000, 108000}, {140000, 108000}}));
    t.boxes[0].Cast<CFilledDo>()->SetBrushFill(gradient.get(), false, false);
    t.Selection().RemoveAll();
    t.Selection().AddObjectOnSpread(t.boxes[0], 0);
    t.fillTool->FollowSelection();

    // Dragged a pixel off a grid point, the end lands on it; the start stays.
    t.Drag(t.Handle(2), t.Client(CPoint(180000, 144000)) + QPoint(1, -1));
    ASSERT_EQ(t.Steps(), 1);
    const std::vector<O2DDblPoint> snapped = BrushOf(t.boxes[0])->GetControls();
    EXPECT_EQ(snapped[0], O2DDblPoint(80000, 108000));
    EXPECT_EQ(snapped[1], O2DDblPoint(180000, 144000));

    // With Shift the end leaves the grid for the nearest 15 degree ray from the start, at the pointer's distance.
    const O2DDblPoint pointer(80000 + 100000, 108000 + 30000);
    t.Drag(t.Handle(2), t.Client(CPoint(int(pointer.x), int(pointer.y))), Qt::ShiftModifier);
    ASSERT_EQ(t.Steps(), 2);
    const std::vector<O2DDblPoint> turned = BrushOf(t.boxes[0])->GetControls();
    EXPECT_EQ(turned[0], O2DDblPoint(80000, 108000));
    const O2DDblPoint arm = turned[1] - turned[0];
    EXPECT_NEAR(std::atan2(arm.y, arm.x) * 180 / M_PI, 15.0, 0.01);
    EXPECT_NEAR(std::hypot(arm.x, arm.y), std::hypot(100000, 30000), 1500);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(BrushOf(t.boxes[0])->GetControls(), snapped);
}

// With Ctrl (the object's size known) a picture frame's edges round up to the next eighth of the object's width
// and height, the other edge taking the object's proportions; without it the frame follows the mouse.
TEST(FillSubTools, WithCtrlAPictureFrameRoundsUpToEighthsOfTheObject)
{
    struct Case {
        const char* name;
        int handle;   // -1: laid out from (0, 0)
        UINT flags;
        O2DDblPoint size;
        O2DDblPoint to;
        std::vector<O2DDblPoint> controls;
    };
    const O2DDblPoint object(8000, 4000);   // eighths: 1000 across, 500 down
    const Case cases[] = {
        {"laid out", -1, MK_CONTROL, object, {2500, 0}, {{0, 0}, {3000, 0}, {0, 1500}}},
        {"laid out on a whole eighth: the next one", -1, MK_CONTROL, object, {3000, 0}, {{0, 0}, {4000, 0}, {0, 2000}}},
        {"laid out without Ctrl", -1, 0, {}, {2500, 0}, {{0, 0}, {2500, 0}, {0, 1250}}},
        {"second edge dragged", 2, MK_CONTROL, object, {0, 1700}, {{0, 0}, {4000, 0}, {0, 2000}}},
        {"first edge dragged and turned", 1, MK_CONTROL, object, {0, 4200}, {{0, 0}, {0, 5000}, {-2500, 0}}},
        {"second edge dragged without Ctrl", 2, 0, {}, {300, 1700}, {{0, 0}, {3000, 0}, {300, 1700}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvexGDI::CFillBitmap before;
        ASSERT_TRUE(before.ReplaceControls({{0, 0}, {3000, 0}, {0, 1500}}));
        CBitmapFillMt sub(&before);
        sub.SetCtrlObjectSize(c.size);
        if (c.handle < 0)
            sub.CreateFromVector(O2DDblPoint(0, 0), c.to, 0.5);
        else
            EXPECT_EQ(sub.MoveHandle(before, c.handle, c.to, c.flags), c.handle);
        const std::vector<O2DDblPoint>& moved = sub.GetFill()->GetControls();
        ASSERT_EQ(moved.size(), c.controls.size());
        for (size_t i = 0; i < moved.size(); ++i) {
            EXPECT_NEAR(moved[i].x, c.controls[i].x, 1e-6) << i;
            EXPECT_NEAR(moved[i].y, c.controls[i].y, 1e-6) << i;
        }
    }
}

// On the page: Ctrl held through a drag of a plasma's third handle reaches the frame, which keeps its shape while
// it grows, as one undo step.
TEST(FillTool, CtrlDraggingAPlasmasThirdHandleOnThePageKeepsTheFramesShape)
{
    FillView t;
    OrvexGDI::CFillFractal plasma;
    plasma.SetDefaultControls(t.boxes[0]->GetBounds());
    t.boxes[0].Cast<CFilledDo>()->SetBrushFill(&plasma, false, false);
    t.Selection().RemoveAll();
    t.Selection().AddObjectOnSpread(t.boxes[0], 0);
    t.fillTool->FollowSelection();
    ASSERT_EQ(t.fillTool->GetHandleTilePoints().size(), 3u);
    const std::vector<O2DDblPoint> before = plasma.GetControls();

    t.Drag(t.Handle(2), t.Handle(2) + t.Pixels(18000, 36000), Qt::ControlModifier);
    ASSERT_EQ(t.Steps(), 1);
    const auto* after = dynamic_cast<const OrvexGDI::CFillFractal*>(BrushOf(t.boxes[0]));
    ASSERT_NE(after, nullptr);
    const std::vector<O2DDblPoint>& moved = after->GetControls();
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0], before[0]);
    EXPECT_GT(moved[1].Distance(before[1]), 1000.0);
    // The arms keep their lengths' ratio and the angle between them.
    const auto ratio = [](const std::vector<O2DDblPoint>& c) { return c[1].Distance(c[0]) / c[2].Distance(c[0]); };
    const auto angle = [](const std::vector<O2DDblPoint>& c) {
        const O2DDblPoint a = c[1] - c[0];
        const O2DDblPoint b = c[2] - c[0];
        return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
    };
    EXPECT_NEAR(ratio(moved), ratio(before), 0.01);
    EXPECT_NEAR(angle(moved), angle(before), 0.01);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(BrushOf(t.boxes[0])->GetControls(), before);
}

// The transparency tool shows a two-key transparency's ends as opacity fields. Spun values show on every object
// with no undo step; the final value gives each object its own transparency back first and is one step, so that
// undo returns each object's own.
// The transparency tool shows a flat transparency's opacity in one field ("Opacity:"), and no field without a
// transparency; the final value is one step for every object, spun values none, and full opacity is none at all.
TEST(TransparencyTool, AFlatTransparencysOpacityFieldSetsItOnEveryObjectAsOneStep)
{
    FillView t("CTransMt");
    ASSERT_NE(t.fillTool, nullptr);
    const auto barShows = [&] {
        QToolBar host;
        CXTPToolBar bar(&host);
        CBaseMt::SetContextBarSource([&bar] { return &bar; });
        t.fillTool->RebuildContextBar();
        CBaseMt::SetContextBarSource(nullptr);
        std::vector<int> shown;
        for (int i = 0; i < bar.GetControls()->GetCount(); ++i)
            shown.push_back(bar.GetControls()->GetAt(i)->GetID());
        return std::find(shown.begin(), shown.end(), CFillTransMt::kKeyOpacityLabel) != shown.end() &&
               std::find(shown.begin(), shown.end(), CFillTransMt::kKeyOpacityField) != shown.end();
    };
    EXPECT_FALSE(barShows());
    EXPECT_EQ(t.fillTool->GetKeyOpacityPercent(CFillTransMt::kKeyOpacityField), -1);
    EXPECT_FALSE(t.fillTool->SetKeyOpacity(CFillTransMt::kKeyOpacityField, 40, false));

    const OrvexGDI::CTransparencyFlat half(128);
    for (const CPtr<CBaseDo>& box : t.boxes)
        box.Cast<CFilledDo>()->SetTransparency(&half);
    t.fillTool->FollowSelection();
    EXPECT_TRUE(barShows());
    EXPECT_EQ(t.fillTool->GetKeyOpacityPercent(CFillTransMt::kKeyOpacityField), 50);
    const auto levelOf = [&](int i) {
        const auto* flat =
            dynamic_cast<const OrvexGDI::CTransparencyFlat*>(t.boxes[size_t(i)].Cast<CFilledDo>()->GetTransparency());
        return flat ? flat->GetLevel() : -1;
    };
    const int steps = t.Steps();
    ASSERT_TRUE(t.fillTool->SetKeyOpacity(CFillTransMt::kKeyOpacityField, 30, true));
    EXPECT_EQ(t.Steps(), steps) << "spun values record nothing";
    EXPECT_EQ(levelOf(2), 77);
    ASSERT_TRUE(t.fillTool->SetKeyOpacity(CFillTransMt::kKeyOpacityField, 40, false));
    EXPECT_EQ(t.Steps(), steps + 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(levelOf(i), 102) << i;
    ASSERT_TRUE(t.fillTool->SetKeyOpacity(CFillTransMt::kKeyOpacityField, 100, false));
    EXPECT_EQ(t.Steps(), steps + 2);
    const OrvexGDI::CFill* opaque = t.boxes[0].Cast<CFilledDo>()->GetTransparency();
    EXPECT_TRUE(!opaque || opaque->IsNone());
    t.doc.GetCmdStack()->Undo();
    t.doc.GetCmdStack()->Undo();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(levelOf(i), 128) << i;
}

// Each tool's bar begins with the tool, then the button of its editor, then its type box, each in a group.
TEST(FillTool, TheContextBarsOfferTheFillAndTransparencyEditorsBeforeTheTypeBox)
{
    struct Case {
        const char* tool;
        std::vector<int> leading;
    };
    const Case kCases[] = {
        {"CFillMt", {1080, CFillMt::kFillPropertiesCommand, CFillMt::kFillTypeBox}},
        {"CTransMt", {1081, CTransMt::kTransparencyPropertiesCommand, CTransMt::kTransparencyTypeBox}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.tool);
        FillView t(c.tool);
        ASSERT_NE(t.fillTool, nullptr);
        QToolBar host;
        CXTPToolBar bar(&host);
        CBaseMt::SetContextBarSource([&bar] { return &bar; });
        t.fillTool->RebuildContextBar();
        CBaseMt::SetContextBarSource(nullptr);
        std::vector<int> shown;
        for (int i = 0; i < bar.GetControls()->GetCount() && shown.size() < c.leading.size(); ++i)
            shown.push_back(bar.GetControls()->GetAt(i)->GetID());
        EXPECT_EQ(shown, c.leading);
    }
}

TEST(FillTool, TheTransparencyToolsOpacityFieldsSetAKeyOnEveryObjectAsOneStep)
{
    FillView t("CTransMt");
    for (int i = 0; i < 3; ++i) {
        OrvexGDI::CTransparencyFractal plasma;
        plasma.SetDefaultControls(t.boxes[size_t(i)]->GetBounds());
        plasma.SetSeed(5 + i);
        t.boxes[size_t(i)].Cast<CFilledDo>()->SetTransparency(&plasma);
    }
    t.fillTool->FollowSelection();

    QToolBar host;
    CXTPToolBar bar(&host);
    CBaseMt::SetContextBarSource([&bar] { return &bar; });
    t.fillTool->RebuildContextBar();
    CBaseMt::SetContextBarSource(nullptr);
    std::vector<int> shown;
    for (int i = 0; i < bar.GetControls()->GetCount(); ++i)
        shown.push_back(bar.GetControls()->GetAt(i)->GetID());
    for (const int id : {2007, 1846, 2008, 1847})
        EXPECT_NE(std::find(shown.begin(), shown.end(), id), shown.end()) << id;
    EXPECT_EQ(std::find(shown.begin(), shown.end(), CFillTransMt::kStartColourButton), shown.end());

    std::vector<std::unique_ptr<OrvexGDI::CFill>> before;
    for (const CPtr<CBaseDo>& box : t.boxes)
        before.push_back(box.Cast<CFilledDo>()->GetTransparency()->Clone());
    const int endOpacity = t.fillTool->GetKeyOpacityPercent(CFillTransMt::kEndOpacityField);
    ASSERT_GE(endOpacity, 0);
    const auto endGreyOf = [&](int i) {
        const auto* plasma = dynamic_cast<const OrvexGDI::CFillFractal*>(
            t.boxes[size_t(i)].Cast<CFilledDo>()->GetTransparency());
        return plasma ? plasma->GetColourIntPairs()[plasma->GetColourIntPairs().GetCount() - 1].GetColour().GetIntensity()
                      : -1;
    };

    ASSERT_TRUE(t.fillTool->SetKeyOpacity(CFillTransMt::kEndOpacityField, 60, true));
    ASSERT_TRUE(t.fillTool->SetKeyOpacity(CFillTransMt::kEndOpacityField, 30, true));
    EXPECT_EQ(t.Steps(), 0) << "spun values record nothing";
    EXPECT_EQ(endGreyOf(2), 77);
    ASSERT_TRUE(t.fillTool->SetKeyOpacity(CFillTransMt::kEndOpacityField, 30, false));
    EXPECT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Transparency"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(endGreyOf(i), 77) << i;
    EXPECT_EQ(t.fillTool->GetKeyOpacityPercent(CFillTransMt::kEndOpacityField), 30);

    t.doc.GetCmdStack()->Undo();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(*t.boxes[size_t(i)].Cast<CFilledDo>()->GetTransparency() == *before[size_t(i)]);
    }
    EXPECT_NE(endOpacity, 30);
}

} // namespace selecttool_test
