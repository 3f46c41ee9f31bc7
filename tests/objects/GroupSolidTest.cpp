// A group made solid: one solid from its children's outlines and fills, drawn at 96 dpi in place of the children,
// switched with them, saved and read back, copied.
#include "FilledDoTestSupport.h"
#include "objects/Do3dGroupEffects.h"
#include "objects/GroupDo.h"
#include "document/Layer.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"

#include <gtest/gtest.h>

using namespace FilledTest;
using OrvexGDI::CBitmapRC;
using OrvexGDI::CFillSolid;

namespace {

// 96 dpi: 750 document units a pixel.
constexpr int kUnitsPerPixel = 750;
// The origin sits 15000 units inside the left and top edges, which puts document point (0, 0) at
// pixel (20, 20). The two squares end at x 66000 and y 30000, so the same 20 pixels stay free on
// the right and below for walls that a turned solid pushes outwards.
const CRect kWindow(-15000, -15000, 81000, 45000);   // 128 x 80 pixels

// The depth stays at 6000 units, which is 8 pixels, and the third angle at 0, so two parameter
// sets from here differ in nothing but the x and y turn.
O3dApplet::Parameters GroupSolidTurned(double x, double y)
{
    O3dApplet::Parameters p;
    p.extrusion = 6000;
    p.SetRotation({x, y, 0}, true);
    return p;
}

// The squares are 40 pixels wide with an 8 pixel gap between them, one red and one blue, so a
// pixel's colour tells which child painted it. The group is given a raw pointer to the layer;
// because the layer is declared first, it is destroyed after the group and the children.
class GroupSolid : public ::testing::Test {
protected:
    CPtr<CLayer> layer = MakePtr<CLayer>();
    CPtr<CPolyCurveDo> left = Curve(Rect(CRect(0, 0, 30000, 30000)));
    CPtr<CPolyCurveDo> right = Curve(Rect(CRect(36000, 0, 66000, 30000)));
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    // Render bounds of the group before any solid is switched on, the baseline that switching off
    // has to return to.
    CRect flat;

    void SetUp() override
    {
        const CFillSolid red(RGB(220, 0, 0), QString());
        const CFillSolid blue(RGB(0, 0, 220), QString());
        left->SetBrushFill(&red, false, false);
        right->SetBrushFill(&blue, false, false);
        group->SetOwners(layer.get(), nullptr);
        // The group gets a counted pointer of its own while the fixture keeps left and right,
        // which lets a test change a child directly after it has joined the group.
        group->Add(CPtr<CBaseDo>(left.get()));
        group->Add(CPtr<CBaseDo>(right.get()));
        // Taken after both children are in and before a test calls MakeSolid; at any other moment
        // it would not be the flat box of the whole group.
        flat = group->GetRenderBounds();
    }

    void MakeSolid(const O3dApplet::Parameters& p)
    {
        // The parameters go in before the switch, so the solid is never enabled with the default
        // set.
        group->Get3dEffects()->SetParameterSet(p);
        group->Set3dEffectsEnabled(true);
    }

    // Each call draws into a new context, so no pixel carries over from an earlier drawing.
    // Returns null when the context cannot be created, which is why callers assert the result
    // before reading pixels.
    static CPtr<OrvexGDI::CLtBitmap> Drawn(CBaseDo& object)
    {
        CBitmapRC rc;
        if (!rc.Create(CSize(kWindow.Width() / kUnitsPerPixel, kWindow.Height() / kUnitsPerPixel), 32, kWindow))
            return nullptr;
        // Opaque white is the background that IsWhite recognises; a pixel that is still white
        // afterwards counts as not painted.
        rc.Clear(RGB(255, 255, 255), 255);
        object.Draw(&rc);
        return rc.GetBitmap();
    }

    // Maps a document point to its pixel: (15000, 15000) gives (15000 + 15000) / 750 = 40 on both
    // axes. The point must lie inside kWindow, as no range check is made here.
    static Argb At(const OrvexGDI::CLtBitmap& b, const CPoint& document)
    {
        return Split(b.GetPixelARGB((document.x - kWindow.left) / kUnitsPerPixel,
                                    (document.y - kWindow.top) / kUnitsPerPixel));
    }

    static bool IsWhite(const Argb& p) { return p.r == 255 && p.g == 255 && p.b == 255; }

    static bool SamePixels(const OrvexGDI::CLtBitmap& a, const OrvexGDI::CLtBitmap& b) { return a == b; }

    static int PartsOf(CBaseDo& object)
    {
        // The box itself is discarded; the call comes first so that the geometry has been asked
        // for before its parts are counted.
        object.GetRenderBounds();
        // The const overload is chosen on purpose through as_const. An object without a group
        // effect yields -1, which cannot be mistaken for a solid of zero parts.
        const auto* effect = dynamic_cast<const CDo3dGroupEffects*>(std::as_const(object).Get3dEffects());
        return effect ? effect->GetPartCount() : -1;
    }
};

} // namespace

TEST_F(GroupSolid, SwitchingTheGroupSwitchesItsChildrenAndItsBounds)
{
    EXPECT_FALSE(group->Has3dEffects());
    MakeSolid(GroupSolidTurned(20, 30));
    EXPECT_TRUE(group->Has3dEffects());
    EXPECT_TRUE(left->Has3dEffects());
    EXPECT_TRUE(right->Has3dEffects());
    EXPECT_EQ(PartsOf(*group), 2);

    CRect solid;
    ASSERT_TRUE(group->Get3dEffects()->GetEffectBounds(solid));
    const CRect render = group->GetRenderBounds();
    EXPECT_TRUE(render.Width() > flat.Width() && render.Height() > flat.Height());
    // A union grows as soon as some of the solid sticks out of the render box, so an unchanged
    // union proves containment.
    EXPECT_EQ(UnionOf(render, solid, UnionSkips::Null), render) << "the render box holds the solid";

    group->Set3dEffectsEnabled(false);
    EXPECT_FALSE(left->Has3dEffects());
    EXPECT_FALSE(right->Has3dEffects());
    // For a flat group the call reports failure, so the box left in solid from the earlier call
    // means nothing here.
    EXPECT_FALSE(group->Get3dEffects()->GetEffectBounds(solid));
    EXPECT_EQ(group->GetRenderBounds(), flat);
}

TEST_F(GroupSolid, DrawsOneSolidFromTheGroupsParametersAtNinetySixDpi)
{
    MakeSolid(GroupSolidTurned(20, 30));
    const CPtr<OrvexGDI::CLtBitmap> drawn = Drawn(*group);
    ASSERT_TRUE(drawn);
    // Each child's front face in its own fill.
    const Argb onLeft = At(*drawn, CPoint(15000, 15000));
    // The centre of the right square, 36000 + 15000 = 51000, which is pixel column 88.
    const Argb onRight = At(*drawn, CPoint(51000, 15000));
    // The limits are loose because shading may darken a face: a red of 220 can drop a long way and
    // still pass, while a face in the other child's fill cannot.
    EXPECT_TRUE(onLeft.r > 100 && onLeft.b < 80) << onLeft.r << "," << onLeft.b;
    EXPECT_TRUE(onRight.b > 100 && onRight.r < 80) << onRight.r << "," << onRight.b;
    // Walls paint where the flat squares leave the page white; nothing is painted outside the solid's box.
    CRect box;
    ASSERT_TRUE(group->Get3dEffects()->GetEffectBounds(box));
    int walls = 0, outsideBox = 0;
    // Starting half a pixel in, at -14625, and stepping by 750 takes one sample at the centre of
    // each of the 128 x 80 pixels.
    for (int y = kWindow.top + kUnitsPerPixel / 2; y < kWindow.bottom; y += kUnitsPerPixel)
        for (int x = kWindow.left + kUnitsPerPixel / 2; x < kWindow.right; x += kUnitsPerPixel) {
            if (IsWhite(At(*drawn, CPoint(x, y))))
                continue;
            // The gap from 30000 to 36000 counts as outside the squares, so a side wall seen
            // between them is counted as a wall.
            const bool inSquares = y >= 0 && y <= 30000 && ((x >= 0 && x <= 30000) || (x >= 36000 && x <= 66000));
            walls += inSquares ? 0 : 1;
            // One pixel of slack on each side allows for edges that cover a pixel partly or are
            // rounded to the next one.
            const bool inBox = x >= box.left - kUnitsPerPixel && x <= box.right + kUnitsPerPixel &&
                               y >= box.top - kUnitsPerPixel && y <= box.bottom + kUnitsPerPixel;
            outsideBox += inBox ? 0 : 1;
        }
    // Needing more than 40 of the 10240 samples keeps a few stray edge pixels from passing as
    // walls.
    EXPECT_GT(walls, 40);
    EXPECT_EQ(outsideBox, 0);

    // The children's own solids do not show: turning a child's changes nothing, turning the group's does.
    left->Get3dEffects()->SetParameterSet(GroupSolidTurned(-40, 10));
    left->InvalidateCachedGeometry();
    // Both caches are dropped, the child's and the group's. Otherwise the equal pictures below
    // might show no more than that an old solid was drawn again.
    group->InvalidateCachedGeometry();
    const CPtr<OrvexGDI::CLtBitmap> childTurned = Drawn(*group);
    ASSERT_TRUE(childTurned);
    EXPECT_TRUE(SamePixels(*drawn, *childTurned));
    // The counter-check: the same comparison must notice a turn of the group, or the equality
    // above would prove little.
    group->Get3dEffects()->SetParameterSet(GroupSolidTurned(-20, -30));
    group->InvalidateCachedGeometry();
    const CPtr<OrvexGDI::CLtBitmap> groupTurned = Drawn(*group);
    ASSERT_TRUE(groupTurned);
    EXPECT_FALSE(SamePixels(*drawn, *groupTurned));
}

TEST_F(GroupSolid, AChildsNewFillShowsAtTheNextDrawing)
{
    MakeSolid(GroupSolidTurned(20, 30));
    // This drawing lets the group build and keep its red solid first. No cache is invalidated by
    // hand afterwards, so the change of fill alone has to bring about the new colour.
    ASSERT_TRUE(Drawn(*group));
    const CFillSolid green(RGB(0, 200, 0), QString());
    left->SetBrushFill(&green, false, false);
    const CPtr<OrvexGDI::CLtBitmap> drawn = Drawn(*group);
    ASSERT_TRUE(drawn);
    const Argb onLeft = At(*drawn, CPoint(15000, 15000));
    EXPECT_TRUE(onLeft.g > 100 && onLeft.r < 80) << onLeft.r << "," << onLeft.g;
}

TEST_F(GroupSolid, SavedAndReadBackTheSame)
{
    MakeSolid(GroupSolidTurned(20, 30));
    const CRect render = group->GetRenderBounds();
    const CPtr<OrvexGDI::CLtBitmap> before = Drawn(*group);
    Tree tree;
    tree.Write(*group);
    EXPECT_TRUE(tree.Has("Effects3d"));

    IPropHandler* handler = nullptr;
    int error = 0;
    tree.session->SetResetsMissing(true);
    ASSERT_TRUE(tree.node->CreateObject(handler, error));
    const CPtr<CGroupDo> back(dynamic_cast<CGroupDo*>(handler));
    ASSERT_TRUE(back);
    // The group that was read back gets the same layer as the original before its bounds and
    // pixels are compared.
    back->SetOwners(layer.get(), nullptr);
    EXPECT_TRUE(back->Has3dEffects());
    EXPECT_TRUE(back->Get3dEffects()->GetParameterSet() == group->Get3dEffects()->GetParameterSet());
    // This loop would also pass for an empty group; the comparisons of bounds and pixels after it
    // show that the children came back.
    for (int i = 0; i < back->GetCount(); ++i)
        EXPECT_TRUE(back->GetChild(i)->Has3dEffects());
    EXPECT_EQ(back->GetRenderBounds(), render);
    const CPtr<OrvexGDI::CLtBitmap> after = Drawn(*back);
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(SamePixels(*before, *after));
}

TEST_F(GroupSolid, AFlatGroupWritesNoSolidAndReadsFlat)
{
    Tree tree;
    // SetUp never touches the effects, so this writes a group whose solid was never enabled, into
    // a tree that does not write defaults.
    tree.Write(*group);
    EXPECT_FALSE(tree.Has("Effects3d")) << "files of flat groups stay as they were";
    IPropHandler* handler = nullptr;
    int error = 0;
    ASSERT_TRUE(tree.node->CreateObject(handler, error));
    const CPtr<CGroupDo> back(dynamic_cast<CGroupDo*>(handler));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->Has3dEffects());
    EXPECT_FALSE(back->GetChild(0)->Has3dEffects());
}

TEST_F(GroupSolid, ACopyAndANestedGroupBuildTheirOwnSolids)
{
    MakeSolid(GroupSolidTurned(20, 30));
    const CPtr<CBaseDo> copy = group->Clone();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->Has3dEffects());
    EXPECT_EQ(PartsOf(*copy), 2);
    EXPECT_EQ(copy->GetRenderBounds(), group->GetRenderBounds());
    // The copy's solid follows its own children, not the original's.
    copy->Transform(O2DLtGeneral(1, 0, 100000, 0, 1, 0));
    // The matrix shifts x by 100000 and leaves y alone. Had the two groups shared children, the
    // original would have moved as well and the difference would be 0.
    EXPECT_EQ(copy->GetRenderBounds().left, group->GetRenderBounds().left + 100000);

    CPtr<CGroupDo> outer = MakePtr<CGroupDo>();
    outer->SetOwners(layer.get(), nullptr);
    outer->Add(copy);
    outer->Add(CPtr<CBaseDo>(Curve(Rect(CRect(0, 40000, 10000, 50000))).get()));
    outer->Get3dEffects()->SetParameterSet(GroupSolidTurned(10, 10));
    outer->Set3dEffectsEnabled(true);
    // Two shapes come from the nested copy and one from the square beside it; a nested group taken
    // as a single shape would give 2.
    EXPECT_EQ(PartsOf(*outer), 3) << "a nested group gives its children's shapes";
}
