// Cutting objects along a line: the ribbon the line becomes, the pieces of one object (closed shapes split into
// parts with their holes, open lines split where crossed, outlines the line misses left alone), frames cut in
// place of their pictures, and the cut of several objects as one undoable step that keeps the stacking order.
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/common/OCCmd.h"
#include "objects/FilledDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "view/CurveJoin.h"
#include "commands/KnifeCut.h"
#include "view/ShapeBuilderRegions.h"

#include <gtest/gtest.h>

namespace {

CPtr<CBaseDo> Filled(const O2DPolyCurve& curves, COLORREF colour = RGB(200, 0, 0))
{
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(curves);
    const OrvexGDI::CFillSolid brush(colour, QString());
    shape->SetBrushFill(&brush, false, false);
    return CPtr<CBaseDo>(shape.get());
}

CPtr<CBaseDo> Square(int left, int top, int size, COLORREF colour = RGB(200, 0, 0))
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(left, top, left + size, top + size));
    return Filled(curves, colour);
}

// A square with a square hole in its middle.
CPtr<CBaseDo> Ring(int left, int top, int size)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(left, top, left + size, top + size));
    curves.AddRect(CRect(left + size / 4, top + size / 4, left + 3 * size / 4, top + 3 * size / 4));
    return Filled(curves);
}

// A right triangle in the top-left half of its box: a line through the box's bottom-right corner misses it.
CPtr<CBaseDo> Triangle(int left, int top, int size)
{
    O2DCurve c;
    c.StartCurve(CPoint(left, top));
    c.AddLine(CPoint(left + size, top));
    c.AddLine(CPoint(left, top + size));
    c.AddClose();
    O2DPolyCurve curves;
    curves.Add(c);
    return Filled(curves);
}

CPtr<CBaseDo> OpenLine(const CPoint& a, const CPoint& b)
{
    O2DCurve c;
    c.StartCurve(a);
    c.AddLine(b);
    c.EndCurve();
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(c).get());
}

O2DPolyPolygon RibbonAlong(const CPoint& a, const CPoint& b)
{
    O2DCurve c;
    c.StartCurve(a);
    c.AddLine(b);
    c.EndCurve();
    O2DPolyCurve line;
    line.Add(c);
    return KnifeCut::RibbonAround(line, 2);
}

double Area(const CPtr<CBaseDo>& object)
{
    O2DPolyPolygon region;
    return ShapeBuilderRegions::RegionOf(object, region) ? CurveJoin::RegionArea(region) : 0.0;
}

} // namespace

TEST(KnifeRibbon, IsAThinClosedBandAlongTheLine)
{
    const O2DPolyPolygon ribbon = RibbonAlong(CPoint(0, 0), CPoint(10000, 0));
    ASSERT_FALSE(ribbon.IsEmpty());
    EXPECT_TRUE(ribbon.IsClosed());
    const CRect box = ribbon.GetBBox();
    EXPECT_LE(box.Height(), 4);
    EXPECT_GE(box.Width(), 10000);
    O2DPolyCurve none;
    EXPECT_TRUE(KnifeCut::RibbonAround(none, 2).IsEmpty());
}

TEST(KnifeCutObject, SplitsShapesAndLinesWhereTheLineCrossesThem)
{
    struct Case {
        const char* name;
        CPtr<CBaseDo> object;
        CPoint from;
        CPoint to;
        bool cut;
        int pieces;
    };
    const Case kCases[] = {
        {"square across its middle", Square(0, 0, 10000), CPoint(-1000, 5000), CPoint(11000, 5000), true, 2},
        {"square nicked from one side", Square(0, 0, 10000), CPoint(-1000, 5000), CPoint(5000, 5000), true, 1},
        {"ring across the hole", Ring(0, 0, 20000), CPoint(-1000, 10000), CPoint(21000, 10000), true, 2},
        {"ring along its band only", Ring(0, 0, 20000), CPoint(-1000, 2000), CPoint(21000, 2000), true, 2},
        {"line missing the square", Square(0, 0, 10000), CPoint(-1000, 20000), CPoint(11000, 20000), false, 0},
        {"line through the box only", Triangle(0, 0, 10000), CPoint(7000, 11000), CPoint(11000, 7000), false, 0},
        {"open line crossed", OpenLine(CPoint(0, 0), CPoint(10000, 0)), CPoint(5000, -1000), CPoint(5000, 1000), true, 2},
        {"open line missed", OpenLine(CPoint(0, 0), CPoint(10000, 0)), CPoint(20000, -1000), CPoint(20000, 1000), false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<CPtr<CBaseDo>> pieces;
        EXPECT_EQ(KnifeCut::CutObject(c.object, RibbonAlong(c.from, c.to), pieces), c.cut);
        EXPECT_EQ(int(pieces.size()), c.pieces);
    }
}

TEST(KnifeCutObject, PiecesKeepTheHolesAndTheLookOfTheObject)
{
    const CPtr<CBaseDo> ring = Ring(0, 0, 20000);
    std::vector<CPtr<CBaseDo>> pieces;
    // A cut through the band's top only leaves the ring whole but for a slot, with its hole.
    ASSERT_TRUE(KnifeCut::CutObject(ring, RibbonAlong(CPoint(10000, -1000), CPoint(10000, 3000)), pieces));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(Area(pieces[0]), Area(ring), 0.01 * Area(ring));
    auto* filled = dynamic_cast<CFilledDo*>(pieces[0].get());
    ASSERT_NE(filled, nullptr);
    const auto* fill = dynamic_cast<const OrvexGDI::CFillSolid*>(filled->GetBrushFill(false, false));
    ASSERT_NE(fill, nullptr);
}

TEST(KnifeCutTargets, AFrameIsCutOnceInPlaceOfItsPictures)
{
    CPtr<CPortholeDo> frame = MakePtr<CPortholeDo>();
    const CPtr<CBaseDo> first = Square(0, 0, 1000);
    const CPtr<CBaseDo> second = Square(0, 0, 500);
    frame->InsertAt(first, 0, true);
    frame->InsertAt(second, 1, true);
    const CPtr<CBaseDo> loose = Square(5000, 0, 1000);
    // Children know their frame once it stands in a layer.
    const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
    layer->AddObject(CPtr<CBaseDo>(frame.get()));
    layer->AddObject(loose);
    frame->RelinkChildren();
    const std::vector<CPtr<CBaseDo>> targets = KnifeCut::SubstituteFrames({first, loose, second});
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].get(), static_cast<CBaseDo*>(frame.get()));
    EXPECT_EQ(targets[1], loose);
}

namespace {

class KnifeCutDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        layer = spread->GetLayer(0);
        for (const CPtr<CBaseDo>& object : {below, a, b, c, above})
            layer->AddObject(object);
    }
    std::vector<CBaseDo*> Stack() const
    {
        std::vector<CBaseDo*> out;
        for (const CPtr<CBaseDo>& object : layer->GetObjects())
            out.push_back(object.get());
        return out;
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    CPtr<CLayer> layer;
    CPtr<CBaseDo> below = Square(0, 50000, 10000);
    CPtr<CBaseDo> a = Square(0, 0, 10000);
    CPtr<CBaseDo> b = Square(20000, 0, 10000);
    CPtr<CBaseDo> c = Square(40000, 0, 10000);
    CPtr<CBaseDo> above = Square(0, 80000, 10000);
};

} // namespace

TEST_F(KnifeCutDocument, ThreeObjectsAreCutInOneStepThatUndoRestores)
{
    const std::vector<CBaseDo*> before = Stack();
    const int steps = doc.GetCmdStack()->UndoSize();
    KnifeCut::Result result;
    ASSERT_TRUE(KnifeCut::CutObjects(doc, {a, b, c, below}, RibbonAlong(CPoint(-1000, 5000), CPoint(51000, 5000)),
                                     QStringLiteral("Vector Scissors"), result));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(100), QStringLiteral("Vector Scissors"));
    ASSERT_EQ(result.pieces.size(), 6u);
    ASSERT_EQ(result.untouched.size(), 1u);
    EXPECT_EQ(result.untouched[0], below);
    // Each pair of pieces stands where its square stood, between the untouched neighbours.
    const std::vector<CBaseDo*> after = Stack();
    ASSERT_EQ(after.size(), 8u);
    EXPECT_EQ(after.front(), below.get());
    EXPECT_EQ(after.back(), above.get());
    for (size_t i = 0; i < result.pieces.size(); ++i)
        EXPECT_EQ(after[i + 1], result.pieces[i].get());
    EXPECT_LT(result.pieces[0]->GetBounds().right, result.pieces[2]->GetBounds().left);

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(Stack(), before);
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(Stack(), after);
}

TEST_F(KnifeCutDocument, ALineThatCutsNothingLeavesNoStep)
{
    const std::vector<CBaseDo*> before = Stack();
    const int steps = doc.GetCmdStack()->UndoSize();
    KnifeCut::Result result;
    EXPECT_FALSE(KnifeCut::CutObjects(doc, {a, b}, RibbonAlong(CPoint(-1000, 30000), CPoint(51000, 30000)),
                                      QStringLiteral("Vector Scissors"), result));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps);
    EXPECT_EQ(Stack(), before);
    EXPECT_EQ(result.untouched.size(), 2u);
}
