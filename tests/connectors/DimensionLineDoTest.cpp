// The dimension-line object: its text always shows the measurement, re-routing lays the lines out around it,
// only the dimension line carries line ends, an angle router brings an angular style, copies keep their style's
// kind and display-units flag, and the object comes back whole from its properties.
#include "DimensionTestSupport.h"
#include "support/InchUnits.h"
#include "support/VerifyRecorder.h"

#include "connectors/DimensionLineDo.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "text/TextAtt.h"

#include <gtest/gtest.h>

namespace {

// The router goes in before the points because it decides how many connections the line has: three
// for kind 7, two for the other kinds used here. The closing Reroute(false) is the full pass,
// which writes the measurement into the text; a drag pass would leave the text as it was.
CPtr<CDimensionLineDo> MakeLine(int kind, std::vector<CPoint> points)
{
    auto line = MakePtr<CDimensionLineDo>();
    line->SetRouter(CDimensionRouter::Create(kind));
    for (int i = 0; i < int(points.size()); ++i)
        line->SetLocation(i, points[size_t(i)]);
    line->Reroute(false);
    return line;
}

// Reads the stored text and recomputes nothing, so after a drag pass it still returns the old
// measurement.
QString TextOf(const CDimensionLineDo& line) { return line.GetTextAttsConst()->GetText(); }

// The sub-paths' points, in order.
std::vector<std::vector<CPoint>> PathsOf(const O2DOutline& outline)
{
    // Plain nested vectors let EXPECT_EQ compare two layouts by the number of sub-paths, their
    // order and every point.
    std::vector<std::vector<CPoint>> paths;
    for (int i = 0; i < outline.GetSize(); ++i)
        paths.push_back(outline.GetAt(i).GetData());
    return paths;
}

// Writes the line into a property tree and lets the tree build a new object from it. The result is
// empty both when creation fails and when the object is of another class, so callers must check it
// before use.
CPtr<CDimensionLineDo> ReadBack(CDimensionLineDo& line)
{
    DimensionPropertyTree tree;
    // The class name is stored with the properties because CreateObject has nothing else from
    // which to choose the class to build.
    tree.root->PutObject(&line, line.GetRuntimeClassName());
    IPropHandler* handler = nullptr;
    int error = 0;
    if (!tree.root->CreateObject(handler, error))
        return nullptr;
    return CPtr<CDimensionLineDo>(dynamic_cast<CDimensionLineDo*>(handler));
}

} // namespace

using DimensionLineDo = InchUnitsFixture;

TEST_F(DimensionLineDo, TextShowsTheMeasurementAndFollowsThePoints)
{
    // Lengths are 72000 units to the inch, so this span reads as 1.00 in.
    CPtr<CDimensionLineDo> line = MakeLine(4, {CPoint(0, 0), CPoint(72000, 0)});
    EXPECT_EQ(TextOf(*line), QStringLiteral("1.00 in"));
    // Kind 4 measures along x only: the 50000 step in y adds nothing, and 36000 / 72000 gives
    // 0.50.
    line->SetLocation(1, CPoint(36000, 50000));
    line->Reroute(false);
    EXPECT_EQ(TextOf(*line), QStringLiteral("0.50 in"));
    // No Reroute follows this call or the style change below; both must refresh the text by
    // themselves.
    line->SetDisplayUnits(false);
    EXPECT_EQ(TextOf(*line), QStringLiteral("0.50"));

    CDsBase millimetres;
    // Unit 2 is millimetres: half an inch is 12.70. The mask passes on the unit alone, and the
    // plain source is merged into the line's style rather than replacing it, so the style's class
    // stays CDsLinear.
    millimetres.SetUnit(2);
    line->SetDimensionStyle(millimetres, CDsBase::kUnit);
    EXPECT_EQ(TextOf(*line), QStringLiteral("12.70"));
    EXPECT_EQ(line->GetDimensionStyle().GetRuntimeClassName(), QStringLiteral("CDsLinear"));
}

TEST_F(DimensionLineDo, TypedTextIsReplacedByTheMeasurement)
{
    CPtr<CDimensionLineDo> line = MakeLine(6, {CPoint(0, 0), CPoint(0, 144000)});
    // The edit goes straight into the text attributes, behind the line's back. NotifyOwner is what
    // tells the line, which then writes its measurement over the typed words.
    auto* text = const_cast<CTextAtt*>(line->GetTextAttsConst());
    text->SetText(QStringLiteral("typed"));
    text->NotifyOwner();
    EXPECT_EQ(TextOf(*line), QStringLiteral("2.00 in"));
}

TEST_F(DimensionLineDo, TextSitsAtTheRoutersTextPointAndInsideTheBounds)
{
    CPtr<CDimensionLineDo> line = MakeLine(4, {CPoint(0, 0), CPoint(288000, 0)});
    // Node 1 is the text handle. It puts the text at the middle of the span, 72000 below the
    // measured points, since y grows downwards.
    line->GetRouter()->SetNode(1, CPoint(144000, 72000));
    // With the text on the line, its box is centred on the router's text point; the checks below
    // allow 100 units of deviation.
    CDsBase onLine;
    onLine.SetTextPos(CDsBase::kOnLine);
    line->SetDimensionStyle(onLine, CDsBase::kTextPos);
    const CRect text = const_cast<CTextAtt*>(line->GetTextAttsConst())->GetBBox();
    ASSERT_FALSE(text.IsRectEmpty());
    EXPECT_NEAR((text.left + text.right) / 2, 144000, 100);
    EXPECT_NEAR((text.top + text.bottom) / 2, 72000, 100);
    const CRect bounds = line->GetBounds();
    EXPECT_LE(bounds.top, text.top);
    EXPECT_GE(bounds.bottom, text.bottom);
    // Two extension lines plus the dimension line in two halves, because text on the line splits
    // it.
    EXPECT_EQ(line->GetRouteOutline().GetSize(), 4);
}

TEST_F(DimensionLineDo, DraggingDrawsTheTextBoxAndKeepsTheText)
{
    CPtr<CDimensionLineDo> line = MakeLine(4, {CPoint(0, 0), CPoint(72000, 0)});
    line->SetLocation(1, CPoint(144000, 0));
    // The drag pass moves the lines but not the text: the span is now two inches and the text
    // still says one. The closed sub-path at index 3 is the text box, after two extension lines
    // and the undivided dimension line.
    line->Reroute(true);
    const O2DOutline route = line->GetRouteOutline();
    ASSERT_EQ(route.GetSize(), 4);
    EXPECT_TRUE(route.IsClosed(3));
    EXPECT_EQ(TextOf(*line), QStringLiteral("1.00 in"));
    line->Reroute(false);
    EXPECT_EQ(TextOf(*line), QStringLiteral("2.00 in"));
    // The box is gone after the full pass, and the line stays whole because the text is not on it.
    EXPECT_EQ(line->GetRouteOutline().GetSize(), 3);
}

TEST(DimensionLineSegments, OnlyTheDimensionLineCarriesEnds)
{
    using Ends = CDimensionLineDo::SegmentEnds;
    struct Case { int index; int count; Ends ends; };
    // Indexes 0 and 1 are the extension lines. With three sub-paths, index 2 is the whole
    // dimension line and gets both ends; with four, indexes 2 and 3 are its halves, and each
    // carries only its outer end.
    const Case cases[] = {
        {0, 3, Ends::None},     {1, 3, Ends::None},      {2, 3, Ends::Both},
        {2, 4, Ends::StartOnly}, {3, 4, Ends::FinishOnly}, {4, 5, Ends::None},
    };
    for (const Case& c : cases) {
        // The trace packs both numbers into one: 24 is index 2 of 4.
        SCOPED_TRACE(c.index * 10 + c.count);
        EXPECT_EQ(CDimensionLineDo::GetSegmentEnds(c.index, c.count), c.ends);
    }
    // A sixth sub-path is outside what the layouts produce, so it must be reported once and still
    // give a usable answer.
    VerifyRecorder verify;
    EXPECT_EQ(CDimensionLineDo::GetSegmentEnds(5, 6), Ends::None);
    EXPECT_EQ(verify.Count(), 1);
}

TEST_F(DimensionLineDo, AngleRouterBringsAnAngularStyleKeepingThePrecision)
{
    // The style is set before the router on purpose, so that the router change has to convert it:
    // precision 1 is carried over, while millimetres cannot measure an angle and become degrees,
    // unit 8.
    auto line = MakePtr<CDimensionLineDo>();
    CDsBase style;
    style.SetPrecision(1);
    style.SetUnit(2);
    line->SetDimensionStyle(style, CDsBase::kPrecision | CDsBase::kUnit);
    line->SetRouter(CDimensionRouter::Create(7));
    EXPECT_EQ(line->GetConnectionCount(), 3);
    const CDsBase& angular = line->GetDimensionStyle();
    EXPECT_EQ(angular.GetRuntimeClassName(), QStringLiteral("CDsAngular"));
    EXPECT_EQ(angular.GetPrecision(), 1);
    EXPECT_EQ(angular.GetUnit(), 8);
    // The vertex, record 2, is left at the origin. Arm A points right and arm B up, since negative
    // y is up, which makes a quarter turn.
    line->SetLocation(0, CPoint(72000, 0));
    line->SetLocation(1, CPoint(0, -72000));
    line->Reroute(false);
    EXPECT_EQ(TextOf(*line), QString::fromUtf8("90.0 \u00b0"));
}

TEST_F(DimensionLineDo, CopyKeepsTheStylesKindAndTheDisplayUnitsFlag)
{
    CPtr<CDimensionLineDo> line = MakeLine(7, {CPoint(72000, 0), CPoint(0, -72000), CPoint()});
    line->SetDisplayUnits(false);
    const CPtr<CBaseDo> copy = line->Clone();
    auto* duplicate = dynamic_cast<CDimensionLineDo*>(copy.get());
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(duplicate->GetDimensionStyle().GetRuntimeClassName(), QStringLiteral("CDsAngular"));
    EXPECT_FALSE(duplicate->GetDisplayUnits());
    EXPECT_EQ(duplicate->GetConnectionLocation(1), CPoint(0, -72000));
    ASSERT_TRUE(duplicate->GetRouter());
    // The copy needs a router of its own, because a router works on the points of the one owner it
    // is set to.
    EXPECT_NE(duplicate->GetRouter(), line->GetRouter());
    duplicate->Reroute(false);
    EXPECT_EQ(TextOf(*duplicate), QStringLiteral("90.00"));
}

TEST_F(DimensionLineDo, ComesBackWholeFromItsProperties)
{
    for (int kind : {4, 5, 6, 7, 8}) {
        SCOPED_TRACE(kind);
        // The third point matters only to kind 7, where it is the vertex.
        CPtr<CDimensionLineDo> line =
            MakeLine(kind, {CPoint(10000, 20000), CPoint(154000, 92000), CPoint(-30000, 60000)});
        // The text handle comes after the three records for the angle kind, hence node 3; for the
        // others it is node 1.
        line->GetRouter()->SetNode(kind == 7 ? 3 : 1, CPoint(40000, -30000));
        // Precision 3 differs from the default 2. A default value is not written at all, so it
        // could not show that the field survives the trip.
        CDsBase precise;
        precise.SetPrecision(3);
        line->SetDimensionStyle(precise, CDsBase::kPrecision);
        line->SetDisplayUnits(false);
        line->Reroute(false);

        CPtr<CDimensionLineDo> read = ReadBack(*line);
        ASSERT_TRUE(read);
        ASSERT_TRUE(read->GetRouter());
        EXPECT_EQ(read->GetRouter()->GetKind(), kind);
        EXPECT_EQ(read->GetConnectionCount(), line->GetConnectionCount());
        EXPECT_EQ(read->GetConnectionLocation(1), CPoint(154000, 92000));
        EXPECT_EQ(read->GetDimensionStyle().GetRuntimeClassName(), line->GetDimensionStyle().GetRuntimeClassName());
        EXPECT_EQ(read->GetDimensionStyle().GetPrecision(), 3);
        EXPECT_FALSE(read->GetDisplayUnits());
        EXPECT_EQ(read->GetRouter()->GetTextPoint(), line->GetRouter()->GetTextPoint());
        // The object read back is never rerouted here, so reading alone has to restore the text
        // and the layout.
        EXPECT_EQ(TextOf(*read), TextOf(*line));
        EXPECT_EQ(PathsOf(read->GetRouteOutline()), PathsOf(line->GetRouteOutline()));
    }
}

TEST_F(DimensionLineDo, ReadingWithoutAStyleGivesALinearOneAndCutsExtraRecords)
{
    DimensionPropertyTree tree;
    tree.root->PutChild("Router")->PutObject(CDimensionRouter::Create(4).get(), QStringLiteral("CDimensionRouterHoriz"));
    IClassProperty* list = tree.root->PutChild("Connections");
    list->SetIsList(true);
    // Five records for a router that takes two: the surplus is reported once, not once per record,
    // and the first two points remain, 72000 apart.
    for (int i = 0; i < 5; ++i)
        list->PutChild(IClassProperty::ITEM_TAG)->PutValue("Location", CVariant(POINT{i * 72000, 0}));
    VerifyRecorder verify;
    CDimensionLineDo line;
    line.SetProperties(tree.root);
    EXPECT_EQ(verify.Count(), 1);
    EXPECT_EQ(line.GetDimensionStyle().GetRuntimeClassName(), QStringLiteral("CDsLinear"));
    EXPECT_EQ(line.GetConnectionCount(), 2);
    EXPECT_EQ(TextOf(line), QStringLiteral("1.00 in"));
}

TEST_F(DimensionLineDo, AnUnknownRouterReadsAsAStraightLineThroughThePoints)
{
    DimensionPropertyTree tree;
    IClassProperty* router = tree.root->PutChild("Router");
    // No router can be built from this class name, yet the line must still end up with one after
    // reading.
    router->PutValue(OCClassPropertyNode::CLASS_TAG, CVariant(QStringLiteral("CNoSuchRouter")));
    IClassProperty* list = tree.root->PutChild("Connections");
    list->SetIsList(true);
    for (int i = 0; i < 2; ++i)
        list->PutChild(IClassProperty::ITEM_TAG)->PutValue("Location", CVariant(POINT{i * 72000, 36000}));
    CDimensionLineDo line;
    line.SetProperties(tree.root);
    ASSERT_TRUE(line.GetRouter());
    EXPECT_EQ(line.GetConnectionCount(), 2);
    // One sub-path from point to point, without the extension lines that a kind 4 layout would
    // add.
    EXPECT_EQ(PathsOf(line.GetRouteOutline()),
              (std::vector<std::vector<CPoint>>{{CPoint(0, 36000), CPoint(72000, 36000)}}));
    EXPECT_EQ(TextOf(line), QStringLiteral("1.00 in"));
}
