// Line styles: dash arrays, caps, joins, ends, double and aligned lines, nibs and chains drawn into small
// images; bounds; masked copies and comparisons; property round trips over every kind.
#include "FillTestSupport.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/Chain.h"
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleChain.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LineStyleVisitor.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <QHashFunctions>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace PaintTest {

// Items of one width after another, remembering where they were drawn.
class TestChain : public OCObject, public OrvexGDI::CChain {
    OC_DECLARE_DYNCREATE()
public:
    // The base takes the gap between items. With the default widths an item is 10 long, so items
    // start 15 apart: 0, 15, 30.
    TestChain() : CChain(5.0) {}
    std::vector<int> widths{10, 10};
    // Mutable because DrawItem is const. IsEqual and GetHash leave the record out, so a chain that
    // has drawn still equals one that has not. Clone copies it along with the rest.
    mutable std::vector<std::pair<int, O2DLtGeneral>> drawn;

    std::unique_ptr<CChain> Clone() const override { return std::make_unique<TestChain>(*this); }
    int GetCount() const override { return int(widths.size()); }
    // The item lies to the right of its origin and is centred on the line: a width of 10 gives (0,
    // -4) to (10, 4), 8 high with its centre at (5, 0). The transform is ignored, as DrawItem
    // applies it through the Cairo matrix.
    CRect GetItemBounds(const O2DLtGeneral&, int i) const override { return {0, -4, widths[size_t(i)], 4}; }
    // Records where the item went and fills its bounds there.
    void DrawItem(cairo_t* cr, const O2DLtGeneral& t, int i) const override
    {
        drawn.emplace_back(i, t);
        cairo_matrix_t m;
        // Cairo takes the matrix column by column, so M21 comes before M12; swapped, items on a
        // turned path would rotate the wrong way.
        cairo_matrix_init(&m, t.GetM11(), t.GetM21(), t.GetM12(), t.GetM22(), t.GetM13(), t.GetM23());
        cairo_save(cr);
        cairo_transform(cr, &m);
        const CRect b = GetItemBounds(O2DLtGeneral(), i);
        cairo_rectangle(cr, b.left, b.top, b.Width(), b.Height());
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Equal chains must hash alike, and they do: the hash covers the widths, which equality
    // compares too. Chains that differ in spacing alone share a hash but are not equal. A chain of
    // another class fails the cast.
    bool IsEqual(const CChain& other) const override
    {
        const auto* chain = dynamic_cast<const TestChain*>(&other);
        return chain && chain->widths == widths && chain->GetSpacing() == GetSpacing();
    }
    size_t GetHash() const override { return qHashRange(widths.begin(), widths.end()); }
    bool GetProperties(IClassProperty* node) override
    {
        std::vector<double> w(widths.begin(), widths.end());
        OrvexGDI::detail::PutDoubles(node, "Widths", w, {});
        return true;
    }
    bool SetProperties(IClassProperty* node) override
    {
        std::vector<double> w;
        OrvexGDI::detail::GetDoubles(node, "Widths", w, {});
        widths.assign(w.begin(), w.end());
        return true;
    }
};

OC_IMPLEMENT_DYNCREATE(TestChain, "TestChain")

} // namespace PaintTest

namespace {

using namespace OrvexGDI;
using PaintTest::Image;

// Pressure rising along the line from none to full.
CPressureProfile RisingPressure()
{
    O2DDblCurve curve;
    curve.StartCurve({0.0, 0.0});
    curve.AddLine({1.0, 1.0});
    return CPressureProfile(curve, "Rising");
}

int AlphaAt(const Image& image, int x, int y) { return int(image.Raw(x, y) >> 24); }

// Strokes a polyline (device units, the matrix left as the identity) in opaque black.
Image Stroked(const CLineStyle& style, const std::vector<O2DDblPoint>& points, bool closed = false, int w = 64,
              int h = 32)
{
    Image image(w, h);
    cairo_move_to(image.cr(), points[0].x, points[0].y);
    for (const O2DDblPoint& p : points)
        cairo_line_to(image.cr(), p.x, p.y);
    if (closed)
        cairo_close_path(image.cr());
    const detail::CairoPattern black(cairo_pattern_create_rgba(0, 0, 0, 1));
    EXPECT_TRUE(style.Stroke(image.cr(), black.get()));
    return image;
}

// GetDashArray takes the width as an argument, so the style's own width plays no part. An entry is
// segment * width / 100: 240 at width 50 gives 120. A negative segment becomes 0, and a list that
// comes out all zero, by its segments or by a zero width, gives an empty array, which means an
// unbroken line.
TEST(LineStyleTest, DashesAreHundredthsOfTheWidth)
{
    struct Case { std::vector<double> segments; double width; std::vector<double> dashes; };
    const Case kCases[] = {
        {{120, 120}, 200, {240, 240}},
        {{120, 120, 240, 120}, 50, {60, 60, 120, 60}},
        {{100}, 8, {8}},
        {{0, 0}, 200, {}},          // nothing to repeat: unbroken
        {{-50, 100}, 100, {0, 100}},
        {{120, 120}, 0, {}},
    };
    for (const Case& c : kCases) {
        CLineStyleDashed dashed;
        dashed.SetSegmentSpacing(c.segments);
        EXPECT_EQ(dashed.GetDashArray(c.width), c.dashes);
    }
    EXPECT_TRUE(CLineStyleSolid(200).GetDashArray(200).empty());
}

// With width 4, 100 hundredths make dashes and gaps of 4 pixels: ink at 0 to 4 and 8 to 12, a gap
// at 4 to 8. The samples at 2, 6 and 10 fall in the middle of these. The line covers rows 14 to
// 17.
TEST(LineStyleTest, DashesAreDrawnAlongTheLine)
{
    CLineStyleDashed dashed(4.0);
    dashed.SetSegmentSpacing({100, 100});
    const Image image = Stroked(dashed, {{0, 16}, {64, 16}});
    EXPECT_EQ(AlphaAt(image, 2, 16), 255);
    EXPECT_EQ(AlphaAt(image, 6, 16), 0);
    EXPECT_EQ(AlphaAt(image, 10, 16), 255);
    EXPECT_EQ(AlphaAt(image, 2, 19), 0) << "four wide about y = 16";
}

TEST(LineStyleTest, CapsReachBeyondTheEndsAsTheirKindSays)
{
    struct Case { int cap; int beyondEnd; int beyondCorner; };
    const Case kCases[] = {
        {CLineStyle::CapButt, 0, 0},
        {CLineStyle::CapSquare, 255, 255},
        {CLineStyle::CapProjecting, 255, 255},
        {CLineStyle::CapRound, 255, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.cap);
        CLineStyleSolid solid(8.0);
        solid.SetCap(c.cap);
        const Image image = Stroked(solid, {{20, 16}, {44, 16}});
        EXPECT_EQ(AlphaAt(image, 17, 16), c.beyondEnd);
        EXPECT_EQ(AlphaAt(image, 16, 12), c.beyondCorner);
        EXPECT_EQ(AlphaAt(image, 30, 16), 255);
    }
}

TEST(LineStyleTest, JoinsShapeTheOuterCorner)
{
    struct Case { int join; int corner; };
    // The path turns at (20, 20) with 4 units on either side, so a mitre fills the corner out to
    // (24, 24). The bevel cuts from (20, 24) to (24, 20) and the round join stops 4 from the turn;
    // both miss pixel (23, 23), whose nearest point is about 4.2 away. Pixel (22, 19) belongs to
    // the upright arm and is inked with any join.
    const Case kCases[] = {{CLineStyle::JoinMitre, 255}, {CLineStyle::JoinBevel, 0}, {CLineStyle::JoinRound, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.join);
        CLineStyleSolid solid(8.0);
        solid.SetJoin(c.join);
        const Image image = Stroked(solid, {{4, 20}, {20, 20}, {20, 4}});
        EXPECT_EQ(AlphaAt(image, 23, 23), c.corner);
        EXPECT_EQ(AlphaAt(image, 22, 19), 255);
    }
}

TEST(LineStyleTest, ZeroWidthIsOneDevicePixel)
{
    Image image(32, 32);
    cairo_scale(image.cr(), 0.1, 0.1);   // ten units a pixel
    cairo_move_to(image.cr(), 0, 160);
    cairo_line_to(image.cr(), 320, 160);
    const detail::CairoPattern black(cairo_pattern_create_rgba(0, 0, 0, 1));
    ASSERT_TRUE(CLineStyleSolid(0.0).Stroke(image.cr(), black.get()));
    // The line runs at device y = 16, the border between two rows, so its single pixel of width is
    // split between row 15 and row 16. The sum is tested because the split may round either way,
    // 127 and 128 or the reverse.
    EXPECT_EQ(AlphaAt(image, 5, 15) + AlphaAt(image, 5, 16), 255);
    EXPECT_EQ(AlphaAt(image, 5, 14), 0);
    EXPECT_EQ(AlphaAt(image, 5, 17), 0);
}

TEST(LineStyleTest, InternalEndsSitOnTheEndAndShortenTheLine)
{
    CLineStyleSolid solid(2.0);
    solid.SetFinishLineEnd(LineEnd::Arrow);
    solid.SetIsInternalEnds(true);
    // Half-transparent ink: where line and arrow overlapped, the alpha would add up.
    Image image(64, 32);
    cairo_move_to(image.cr(), 4, 16);
    cairo_line_to(image.cr(), 50, 16);
    // At alpha 0.5 a single coat reads 128; a second coat over it would give 0.75, or 191. This
    // makes an overlap visible which opaque ink would hide.
    const detail::CairoPattern ink(cairo_pattern_create_rgba(0, 0, 0, 0.5));
    ASSERT_TRUE(solid.Stroke(image.cr(), ink.get()));
    // The arrow is three widths long, 6 pixels, and takes x = 44 to 50; the line stops where it
    // begins. At x = 45 the line would cover rows 15 and 16, so ink in row 17 comes from the
    // arrow.
    EXPECT_EQ(AlphaAt(image, 30, 15), 128);
    EXPECT_EQ(AlphaAt(image, 47, 15), 128) << "only the arrow, not the line under it";
    EXPECT_EQ(AlphaAt(image, 45, 17), 128) << "the arrow is wider than the line";
    EXPECT_EQ(AlphaAt(image, 51, 15), 0) << "the tip ends on the end point";

    solid.SetIsInternalEnds(false);
    const Image outside = Stroked(solid, {{4, 16}, {50, 16}});
    EXPECT_EQ(AlphaAt(outside, 53, 15), 255) << "the arrow begins at the end point";
    EXPECT_EQ(AlphaAt(outside, 57, 15), 0);
}

TEST(LineStyleTest, EveryEndKindDrawsAtBothEnds)
{
    const int kEnds[] = {LineEnd::Arrow, LineEnd::NarrowArrow, LineEnd::BarbedArrow, LineEnd::Tail, LineEnd::Dot,
                         LineEnd::Box, LineEnd::Diamond, LineEnd::Bar};
    for (int end : kEnds) {
        SCOPED_TRACE(end);
        EXPECT_TRUE(LineEnd::IsKnown(end));
        CLineStyleSolid solid(2.0);
        solid.SetStartLineEnd(end);
        solid.SetFinishLineEnd(end);
        const CRect plain = CLineStyleSolid(2.0).GetBBox({{100, 100}, {300, 100}}, false);
        const CRect ended = solid.GetBBox({{100, 100}, {300, 100}}, false);
        EXPECT_LT(ended.top, plain.top);
        EXPECT_TRUE(ended.left < plain.left || ended.right > plain.right || end == LineEnd::Tail);
    }
    EXPECT_FALSE(LineEnd::IsKnown(7));
    EXPECT_TRUE(LineEnd::GetShape(7).outline.empty()) << "unknown kinds draw nothing";
}

TEST(LineStyleTest, BoundsCoverCapsJoinsAndEnds)
{
    const std::vector<POINT> line{{0, 0}, {1000, 0}};
    CLineStyleSolid butt(100);
    EXPECT_EQ(butt.GetBBox(line, false), CRect(0, -50, 1000, 50));
    CLineStyleSolid round(100);
    round.SetCap(CLineStyle::CapRound);
    EXPECT_EQ(round.GetBBox(line, false), CRect(-50, -50, 1050, 50));
    CLineStyleSolid arrow(100);
    arrow.SetFinishLineEnd(LineEnd::Arrow);
    EXPECT_EQ(arrow.GetBBox(line, false).right, 1300) << "outside the line: three widths beyond";
    arrow.SetIsInternalEnds(true);
    EXPECT_EQ(arrow.GetBBox(line, false).right, 1000);
    EXPECT_EQ(arrow.GetBBox(line, false).top, -150);

    const std::vector<POINT> spike{{0, 0}, {1000, 0}, {0, 300}};
    CLineStyleSolid mitre(100), bevel(100);
    mitre.SetJoin(CLineStyle::JoinMitre);
    mitre.SetMitre(16);
    bevel.SetJoin(CLineStyle::JoinBevel);
    EXPECT_GT(mitre.GetBBox(spike, false).right, bevel.GetBBox(spike, false).right + 50);

    EXPECT_EQ(CLineStyleNone().GetBBox(line, false), CRect());
    EXPECT_EQ(butt.GetBBox({}, false), CRect());
    // Far from the origin, beyond Cairo's fixed-point range.
    const CRect far = butt.GetBBox({{20000000, 30000000}, {20001000, 30000000}}, false);
    EXPECT_NEAR(far.left, 20000000, 2);
    EXPECT_NEAR(far.bottom, 30000050, 2);
    // Longer than Cairo's range: measured at a smaller scale.
    const CRect longLine = butt.GetBBox({{0, 0}, {30000000, 0}}, false);
    EXPECT_NEAR(longLine.right, 30000000, 16);
    EXPECT_NEAR(longLine.top, -50, 16);
}

TEST(LineStyleTest, DoubleLinesClearTheirMiddleButNothingBelow)
{
    CLineStyleSolid solid(12.0);
    solid.SetDoubleLine(1);
    Image image(64, 32);
    // An opaque white ground tells a gap in the line from a hole punched through everything:
    // clearing the middle on the image itself would leave 0 in row 15, not white. Whole pixels are
    // compared, since alpha is 255 in black and white alike.
    cairo_set_source_rgb(image.cr(), 1, 1, 1);
    cairo_paint(image.cr());
    cairo_move_to(image.cr(), 0, 16);
    cairo_line_to(image.cr(), 64, 16);
    const detail::CairoPattern black(cairo_pattern_create_rgba(0, 0, 0, 1));
    ASSERT_TRUE(solid.Stroke(image.cr(), black.get()));
    EXPECT_EQ(image.Raw(30, 11), 0xFF000000u);
    EXPECT_EQ(image.Raw(30, 20), 0xFF000000u);
    EXPECT_EQ(image.Raw(30, 15), 0xFFFFFFFFu) << "the white below shows through the gap";
    EXPECT_EQ(image.Raw(30, 23), 0xFFFFFFFFu);
}

TEST(LineStyleTest, AlignedLinesLieOnOneSideOfAClosedPath)
{
    const std::vector<O2DDblPoint> square{{8, 8}, {24, 8}, {24, 24}, {8, 24}};
    struct Case { int side; int outside; int inside; int centreOutside; };
    const Case kCases[] = {
        {CLineStyle::EdgeCentre, 0, 0, 255},
        {CLineStyle::EdgeInner, 0, 255, 0},
        {CLineStyle::EdgeOuter, 255, 0, 255},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.side);
        CLineStyleSolid solid(4.0);
        solid.SetEdgeSide(c.side);
        const Image image = Stroked(solid, square, true, 32, 32);
        EXPECT_EQ(AlphaAt(image, 5, 16), c.outside);
        EXPECT_EQ(AlphaAt(image, 10, 16), c.inside);
        EXPECT_EQ(AlphaAt(image, 7, 16), c.centreOutside);
        EXPECT_EQ(AlphaAt(image, 16, 16), 0);
    }
}

TEST(LineStyleTest, CalligraphicNibIsThinAlongItsAngle)
{
    // Nib angles are in hundredths of a degree. At 0 the 8 wide nib slides along its own edge and
    // leaves row 18 empty; at 9000, 90 degrees, the same line covers rows 12 to 19, so row 18 is
    // inked and 21 is not.
    CLineStyleCalligraphic flat(8.0);
    flat.SetNibAngle(0);   // nib along the line: a thin stroke
    const Image thin = Stroked(flat, {{4, 16}, {60, 16}});
    EXPECT_EQ(AlphaAt(thin, 30, 15), 255);
    EXPECT_EQ(AlphaAt(thin, 30, 18), 0);
    CLineStyleCalligraphic upright(8.0);
    upright.SetNibAngle(9000);   // nib across the line: its full width
    const Image wide = Stroked(upright, {{4, 16}, {60, 16}});
    EXPECT_EQ(AlphaAt(wide, 30, 18), 255);
    EXPECT_EQ(AlphaAt(wide, 30, 21), 0);
}

TEST(LineStyleTest, NothingIsDrawnWithoutLineOrInk)
{
    Image image(8, 8);
    cairo_move_to(image.cr(), 0, 4);
    cairo_line_to(image.cr(), 8, 4);
    const detail::CairoPattern black(cairo_pattern_create_rgba(0, 0, 0, 1));
    // Stroke reports whether it painted. It consumes the path even when it paints nothing, so a
    // caller cannot stroke the same path again and has to lay it anew, as done below for the
    // missing ink.
    EXPECT_FALSE(CLineStyleNone().Stroke(image.cr(), black.get()));
    EXPECT_FALSE(cairo_has_current_point(image.cr())) << "the path is used up either way";
    cairo_move_to(image.cr(), 0, 4);
    cairo_line_to(image.cr(), 8, 4);
    EXPECT_FALSE(CLineStyleSolid(2).Stroke(image.cr(), nullptr));
    EXPECT_EQ(image.Raw(4, 4), 0u);
    EXPECT_TRUE(CLineStyle::GetNull()->IsNone());
}

// Where each item of a chain went along a straight line from (0, 50) to (200, 50), or the way given.
struct ChainPlacement {
    int item;
    O2DDblPoint centre;   // where the item's centre (5, 0) landed
    double m11, m21;      // its x axis
};

std::vector<ChainPlacement> PlacedChain(const std::function<void(OrvexGDI::CChain&)>& set,
                                        O2DDblPoint from = {0, 50}, O2DDblPoint to = {200, 50})
{
    PaintTest::TestChain chain;
    set(chain);
    CLineStyleChain style;
    style.SetChain(&chain);
    // The image is tiny because placement is read from DrawItem's record, not from pixels; items
    // far outside it must still be drawn for the record to be complete.
    Image image(8, 8);
    cairo_move_to(image.cr(), from.x, from.y);
    cairo_line_to(image.cr(), to.x, to.y);
    const detail::CairoPattern black(cairo_pattern_create_rgba(0, 0, 0, 1));
    EXPECT_TRUE(style.Stroke(image.cr(), black.get()));
    std::vector<ChainPlacement> placed;
    // The record is read from the chain the style holds, not from the local one handed to
    // SetChain. The centre is the transform applied to (5, 0), so the M12 and M22 terms drop out.
    for (const auto& [item, t] : static_cast<const PaintTest::TestChain*>(style.GetChain())->drawn)
        placed.push_back({item, {t.GetM11() * 5 + t.GetM13(), t.GetM21() * 5 + t.GetM23()}, t.GetM11(), t.GetM21()});
    return placed;
}

TEST(LineStyleTest, AChainLaysItsItemsByItsSettings)
{
    using Set = std::function<void(OrvexGDI::CChain&)>;
    struct Case {
        const char* name;
        Set set;
        std::vector<int> items;          // the first items laid
        std::vector<double> centreX;     // their centres along the line
        std::vector<double> centreY;     // and across it
        double m11, m21;                 // the first item's x axis
    };
    // An item advances by its length along the line plus a gap of 5. Scale 200 doubles the length
    // but not the gap: centres at 10, 35, 60. A quarter turn puts the height of 8 along the line:
    // 4, then 8 + 5 + 4 = 17. With a turn added per item the lengths alternate 10, 8, 10: 5, then
    // 15 + 4 = 19, then 28 + 5 = 33. Left of a line running right is up the page, so an offset of
    // 20 gives y = 30.
    const Case cases[] = {
        {"plain", [](OrvexGDI::CChain&) {}, {0, 1, 0}, {5, 20, 35}, {50, 50, 50}, 1, 0},
        {"two dabs of each", [](OrvexGDI::CChain& c) { c.SetDabs(2); }, {0, 0, 1, 1, 0}, {5, 20, 35, 50, 65},
         {50, 50, 50, 50, 50}, 1, 0},
        {"20 off to the left", [](OrvexGDI::CChain& c) { c.SetOffset(20); }, {0, 1}, {5, 20}, {30, 30}, 1, 0},
        {"20 off to the right",
         [](OrvexGDI::CChain& c) {
             c.SetOffset(20);
             c.SetOffsetType(OrvexGDI::CChain::OffsetRight);
         },
         {0, 1}, {5, 20}, {70, 70}, 1, 0},
        {"alternating sides",
         [](OrvexGDI::CChain& c) {
             c.SetOffset(20);
             c.SetOffsetType(OrvexGDI::CChain::OffsetAlternate);
         },
         {0, 1, 0}, {5, 20, 35}, {30, 70, 30}, 1, 0},
        {"twice the size: 20 long, gaps of 5", [](OrvexGDI::CChain& c) { c.SetScale(200.0); }, {0, 1, 0},
         {10, 35, 60}, {50, 50, 50}, 2, 0},
        {"a quarter turn: 8 along the line", [](OrvexGDI::CChain& c) { c.SetRotation(90); }, {0, 1}, {4, 17},
         {50, 50}, 0, 1},
        {"a quarter turn more for each", [](OrvexGDI::CChain& c) { c.SetRotationIncrement(90); }, {0, 1, 0},
         {5, 19, 33}, {50, 50, 50}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ChainPlacement> placed = PlacedChain(c.set);
        ASSERT_GE(placed.size(), c.items.size());
        for (size_t k = 0; k < c.items.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(placed[k].item, c.items[k]);
            EXPECT_NEAR(placed[k].centre.x, c.centreX[k], 1e-6);
            EXPECT_NEAR(placed[k].centre.y, c.centreY[k], 1e-6);
        }
        EXPECT_NEAR(placed[0].m11, c.m11, 1e-9);
        EXPECT_NEAR(placed[0].m21, c.m21, 1e-9);
    }
}

// Takes a chain's items as Generate reports them; shapes would be a fault for a chain.
class ChainItemRecorder : public CLineStyleVisitor {
public:
    std::vector<std::pair<int, O2DLtGeneral>> items;
    int shapes = 0;
    void OnPointArray(const O2DArrayDblPoint&) override { ++shapes; }
    void OnPolygon(const O2DPolyPolygon&) override { ++shapes; }
    void OnDisplayListItem(const O2DLtGeneral& t, const OrvexGDI::CChain&, int index) override
    {
        items.emplace_back(index, t);
    }
};

TEST(LineStyleTest, AChainGeneratesItsItemsWhereItDrawsThem)
{
    struct Case {
        const char* name;
        std::vector<CPoint> points;
        bool closed;
        std::function<void(OrvexGDI::CChain&)> set;
    };
    // Stroke and Generate get the same points by different routes, a Cairo path and an O2DOutline.
    // The cases cover state that carries on along the path: alternating sides, a growing turn,
    // corners, repeated dabs and the closing edge.
    const Case cases[] = {
        {"a straight line", {{0, 50}, {200, 50}}, false, [](OrvexGDI::CChain&) {}},
        {"alternating sides, turning", {{0, 50}, {120, 50}, {120, 170}}, false,
         [](OrvexGDI::CChain& c) {
             c.SetOffset(20);
             c.SetOffsetType(OrvexGDI::CChain::OffsetAlternate);
             c.SetRotationIncrement(30);
         }},
        {"round a closed square", {{10, 10}, {90, 10}, {90, 90}, {10, 90}}, true,
         [](OrvexGDI::CChain& c) { c.SetDabs(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintTest::TestChain chain;
        c.set(chain);
        CLineStyleChain style;
        style.SetChain(&chain);

        Image image(8, 8);
        cairo_move_to(image.cr(), c.points[0].x, c.points[0].y);
        for (size_t i = 1; i < c.points.size(); ++i)
            cairo_line_to(image.cr(), c.points[i].x, c.points[i].y);
        if (c.closed)
            cairo_close_path(image.cr());
        const detail::CairoPattern black(cairo_pattern_create_rgba(0, 0, 0, 1));
        ASSERT_TRUE(style.Stroke(image.cr(), black.get()));
        const auto& drawn = static_cast<const PaintTest::TestChain*>(style.GetChain())->drawn;
        ASSERT_FALSE(drawn.empty());

        O2DArrayPoint points;
        for (const CPoint& p : c.points)
            points.Add(p);
        O2DOutline outline;
        outline.Add(O2DPolyPolygon(points, c.closed), c.closed);
        ChainItemRecorder recorder;
        style.Generate(outline, recorder);

        EXPECT_EQ(recorder.shapes, 0);
        ASSERT_EQ(recorder.items.size(), drawn.size());
        for (size_t k = 0; k < drawn.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(recorder.items[k].first, drawn[k].first);
            const O2DLtGeneral& a = recorder.items[k].second;
            const O2DLtGeneral& b = drawn[k].second;
            // All six terms of the transform are compared. The first entry spells out std::pair so
            // that the list's type can be deduced and the rest can be bare braces.
            for (const auto& [x, y] : {std::pair{a.GetM11(), b.GetM11()}, {a.GetM12(), b.GetM12()}, {a.GetM13(), b.GetM13()},
                                       {a.GetM21(), b.GetM21()}, {a.GetM22(), b.GetM22()}, {a.GetM23(), b.GetM23()}})
                EXPECT_NEAR(x, y, 1e-9);
        }
    }
}

TEST(LineStyleTest, AChainWithoutItemsGeneratesNothing)
{
    O2DArrayPoint points;
    points.Add(CPoint(0, 0));
    points.Add(CPoint(100, 0));
    O2DOutline outline;
    outline.Add(O2DPolyPolygon(points, false), false);
    ChainItemRecorder recorder;
    CLineStyleChain().Generate(outline, recorder);
    PaintTest::TestChain empty;
    empty.widths.clear();
    CLineStyleChain emptyChain;
    emptyChain.SetChain(&empty);
    emptyChain.Generate(outline, recorder);
    EXPECT_TRUE(recorder.items.empty());
    EXPECT_EQ(recorder.shapes, 0);
}

TEST(LineStyleTest, AChainOffTheLineIsDrawnWhereItLies)
{
    PaintTest::TestChain chain;
    chain.SetOffset(20);
    chain.SetOffsetType(OrvexGDI::CChain::OffsetAlternate);
    CLineStyleChain style;
    style.SetChain(&chain);
    // The items lie 16 to 24 away from the line, well clear of any outline of it, so ink there
    // shows that Stroke does not cut the chain off at the line's own area.
    Image image(64, 100);
    cairo_move_to(image.cr(), 0, 50);
    cairo_line_to(image.cr(), 64, 50);
    const detail::CairoPattern black(cairo_pattern_create_rgba(0, 0, 0, 1));
    ASSERT_TRUE(style.Stroke(image.cr(), black.get()));
    // Items 10 long and 8 high: the first above the line (0-10 across 26-34), the second below (15-25, 66-74).
    EXPECT_EQ(AlphaAt(image, 5, 30), 255);
    EXPECT_EQ(AlphaAt(image, 5, 70), 0);
    EXPECT_EQ(AlphaAt(image, 20, 70), 255);
    EXPECT_EQ(AlphaAt(image, 20, 30), 0);
    // Nothing on the line itself.
    EXPECT_EQ(AlphaAt(image, 5, 50), 0);
    EXPECT_EQ(AlphaAt(image, 20, 50), 0);
}

TEST(LineStyleTest, AChainNotFollowingThePathKeepsItsItemsUpright)
{
    // On a path running down the page an item that follows it has its x axis turned to (0, 1); one
    // that does not keeps (1, 0). Both runs use the same path, so the flag is the sole difference.
    const auto upright = PlacedChain([](OrvexGDI::CChain& c) { c.SetIsFollowPath(false); }, {0, 0}, {0, 100});
    ASSERT_FALSE(upright.empty());
    EXPECT_NEAR(upright[0].m11, 1.0, 1e-12);
    EXPECT_NEAR(upright[0].m21, 0.0, 1e-12);
    const auto turned = PlacedChain([](OrvexGDI::CChain&) {}, {0, 0}, {0, 100});
    ASSERT_FALSE(turned.empty());
    EXPECT_NEAR(turned[0].m21, 1.0, 1e-12);
}

TEST(LineStyleTest, AChainsOrderPicksItsItems)
{
    using Set = std::function<void(OrvexGDI::CChain&)>;
    const Set byDirection = [](OrvexGDI::CChain& c) { c.SetOrderType(OrvexGDI::CChain::OrderByDirection); };
    // Two items share the turn: to the right the first, to the left and downwards the second.
    for (const ChainPlacement& p : PlacedChain(byDirection))
        EXPECT_EQ(p.item, 0);
    for (const ChainPlacement& p : PlacedChain(byDirection, {200, 50}, {0, 50}))
        EXPECT_EQ(p.item, 1);

    // Random still has to be repeatable: a redraw that shuffled the items would change the picture
    // on each pass. Two separate chains and styles must pick the same sequence, so the choice
    // cannot rest on state left over from an earlier stroke.
    const Set random = [](OrvexGDI::CChain& c) { c.SetOrderType(OrvexGDI::CChain::OrderRandom); };
    const auto first = PlacedChain(random);
    const auto again = PlacedChain(random);
    ASSERT_EQ(first.size(), again.size());
    bool both = false;
    for (size_t k = 0; k < first.size(); ++k) {
        EXPECT_EQ(first[k].item, again[k].item) << "the same on every pass";
        both = both || first[k].item != first[0].item;
    }
    EXPECT_TRUE(both) << "a random order uses every item";
}

TEST(LineStyleTest, ChainItemsFollowThePath)
{
    PaintTest::TestChain chain;
    CLineStyleChain style;
    style.SetChain(&chain);
    Image image(8, 8);
    cairo_move_to(image.cr(), 0, 0);
    cairo_line_to(image.cr(), 0, 100);   // downwards
    const detail::CairoPattern black(cairo_pattern_create_rgba(0, 0, 0, 1));
    ASSERT_TRUE(style.Stroke(image.cr(), black.get()));
    // Seven items fill the line exactly: 7 * 10 + 6 * 5 = 100. The last ends on the end point and
    // must not be dropped.
    const auto& drawn = static_cast<const PaintTest::TestChain*>(style.GetChain())->drawn;
    // Items 10 long with gaps of 5: centres at 5, 20, ... 95.
    ASSERT_EQ(drawn.size(), 7u);
    for (size_t k = 0; k < drawn.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(drawn[k].first, int(k % 2));
        const O2DLtGeneral& t = drawn[k].second;
        // The item's centre (5, 0) lands on the path; its x axis runs down the page.
        EXPECT_NEAR(t.GetM11() * 5 + t.GetM13(), 0.0, 1e-9);
        EXPECT_NEAR(t.GetM21() * 5 + t.GetM23(), 5.0 + 15.0 * double(k), 1e-9);
        EXPECT_NEAR(t.GetM21(), 1.0, 1e-12);
        EXPECT_NEAR(t.GetM11(), 0.0, 1e-12);
    }
}

TEST(LineStyleTest, MaskedCopyTakesOnlyTheMaskedAttributes)
{
    CLineStyleSolid cur(100);
    CLineStyleSolid src(300);
    src.SetDoubleLine(2);
    src.SetJoin(CLineStyle::JoinBevel);
    src.SetStartLineEnd(LineEnd::Dot);
    src.SetFinishLineEnd(LineEnd::Arrow);
    src.SetIsInternalEnds(true);
    src.SetLineEndScale(2.0);
    src.SetBehindFill(true);
    src.SetScaleWithObject(true);
    src.SetCap(CLineStyle::CapRound);
    src.SetEdgeSide(CLineStyle::EdgeOuter);
    src.SetMitre(9);
    src.SetOffset(250);
    const CPressureProfile pressure = RisingPressure();
    src.SetPressureProfile(&pressure);
    // src has to differ from cur in everything a listed bit covers, or the first check in the loop
    // fails; a new mask bit needs a setter call above and an entry here.
    const int kBits[] = {CLineStyle::MaskWidth,        CLineStyle::MaskPattern,       CLineStyle::MaskJoin,
                         CLineStyle::MaskPressure,
                         CLineStyle::MaskStartEnd,     CLineStyle::MaskFinishEnd,     CLineStyle::MaskLineEndSettings,
                         CLineStyle::MaskBehindFill,   CLineStyle::MaskScaleWithObject, CLineStyle::MaskCap,
                         CLineStyle::MaskEdgeSide,     CLineStyle::MaskMitre,         CLineStyle::MaskOffset};
    for (int bit : kBits) {
        SCOPED_TRACE(bit);
        EXPECT_FALSE(cur.IsEqualMasked(src, bit));
        // The two checks after the copy split the mask: under the bit the result matches src,
        // under the remaining bits it is still cur, so an attribute that leaks along with another
        // is caught.
        const std::unique_ptr<CLineStyle> masked = CLineStyle::SetMasked(cur, src, bit);
        EXPECT_TRUE(masked->IsEqualMasked(src, bit));
        EXPECT_TRUE(masked->IsEqualMasked(cur, ~bit));
    }
    EXPECT_TRUE(*CLineStyle::SetMasked(cur, src, CLineStyle::MaskAll) == src);
    EXPECT_TRUE(*CLineStyle::SetMasked(cur, src, 0) == cur);
}

TEST(LineStyleTest, MaskedKindBringsTheSourcesOwnSettings)
{
    CLineStyleSolid cur(100);
    cur.SetStartLineEnd(LineEnd::Arrow);
    CLineStyleDashed src(300);
    src.SetSegmentSpacing({50, 25});
    // The kind carries the class and the settings that class alone has, here the dash segments.
    // Width and line ends are common to the kinds and stay with cur unless their own bits are set,
    // so the width is 100 here and 300 with MaskWidth added.
    const std::unique_ptr<CLineStyle> kind = CLineStyle::SetMasked(cur, src, CLineStyle::MaskKind);
    auto* dashed = dynamic_cast<CLineStyleDashed*>(kind.get());
    ASSERT_TRUE(dashed);
    EXPECT_EQ(dashed->GetSegmentSpacing(), (std::vector<double>{50, 25}));
    EXPECT_EQ(dashed->GetWidth(), 100);
    EXPECT_EQ(dashed->GetStartLineEnd(), LineEnd::Arrow);
    EXPECT_EQ(CLineStyle::SetMasked(cur, src, CLineStyle::MaskKind | CLineStyle::MaskWidth)->GetWidth(), 300);
    // Without the kind, a solid line stays solid.
    EXPECT_TRUE(dynamic_cast<CLineStyleSolid*>(CLineStyle::SetMasked(cur, src, CLineStyle::MaskPattern).get()));

    CLineStyleCalligraphic pen(100), other(100);
    other.SetNibAngle(9000);
    auto nib = [](const std::unique_ptr<CLineStyle>& s) { return static_cast<CLineStyleCalligraphic&>(*s).GetNibAngle(); };
    EXPECT_EQ(nib(CLineStyle::SetMasked(pen, other, CLineStyle::MaskOwnSettings)), 9000);
    EXPECT_EQ(nib(CLineStyle::SetMasked(pen, other, CLineStyle::MaskWidth)), pen.GetNibAngle());
    EXPECT_FALSE(pen.IsEqualMasked(other, CLineStyle::MaskOwnSettings));
    EXPECT_TRUE(pen.IsEqualMasked(other, ~CLineStyle::MaskOwnSettings));
    EXPECT_TRUE(pen.IsStyleEqual(CLineStyleCalligraphic(900)));
    EXPECT_FALSE(pen.IsStyleEqual(other));
}

TEST(LineStyleTest, AWidthGivenToNoLineMakesTheLine)
{
    const CLineStyleNone none;
    const CLineStyleSolid wide(2500);
    // The result changes class here though MaskKind is not set: with the width alone the copy
    // would still be a style that draws nothing.
    const std::unique_ptr<CLineStyle> line = CLineStyle::SetMasked(none, wide, CLineStyle::MaskWidth);
    ASSERT_TRUE(dynamic_cast<CLineStyleSolid*>(line.get()));
    EXPECT_EQ(line->GetWidth(), 2500);
    // Only a width does: other attributes, a zero width or no line at all leave none.
    EXPECT_TRUE(CLineStyle::SetMasked(none, wide, CLineStyle::MaskBehindFill)->IsNone());
    EXPECT_TRUE(CLineStyle::SetMasked(none, CLineStyleSolid(0), CLineStyle::MaskWidth)->IsNone());
    EXPECT_TRUE(CLineStyle::SetMasked(none, CLineStyleNone(), CLineStyle::MaskWidth)->IsNone());
}

struct StyleKind {
    const char* name;
    std::function<std::unique_ptr<CLineStyle>()> make;   // a changed style of the kind
};

// Values here should differ from the defaults: one equal to its default would pass the round trip
// even if it were never stored, and would not show whether missing values are reset. A new common
// attribute belongs in this list for the same reason.
void ChangeCommon(CLineStyle& s)
{
    s.SetWidth(1234.5);
    s.SetJoin(CLineStyle::JoinMitre);
    s.SetCap(CLineStyle::CapProjecting);
    s.SetMitre(11);
    s.SetEdgeSide(CLineStyle::EdgeInner);
    s.SetOffset(-20);
    s.SetBehindFill(true);
    s.SetScaleWithObject(true);
    s.SetDoubleLine(3);
    s.SetStartLineEnd(LineEnd::Diamond);
    s.SetFinishLineEnd(LineEnd::BarbedArrow);
    s.SetIsInternalEnds(true);
    s.SetLineEndScale(1.5);
    CPressureProfile pressure = RisingPressure();
    pressure.SetRangeLower(0.25);
    pressure.SetOpacityScale(0.5);
    // The profile is a local, so the style must not hold on to this pointer after the call.
    s.SetPressureProfile(&pressure);
}

const std::vector<StyleKind>& StyleKinds()
{
    static const std::vector<StyleKind> kinds = {
        {"CLineStyleNone", [] { auto s = std::make_unique<CLineStyleNone>(); ChangeCommon(*s); return s; }},
        {"CLineStyleSolid", [] { auto s = std::make_unique<CLineStyleSolid>(); ChangeCommon(*s); return s; }},
        {"CLineStyleDashed",
         [] {
             auto s = std::make_unique<CLineStyleDashed>();
             ChangeCommon(*s);
             s->SetSegmentSpacing({240, 240, 480, 240, 12.5});
             return s;
         }},
        {"CLineStyleCalligraphic",
         [] {
             auto s = std::make_unique<CLineStyleCalligraphic>();
             ChangeCommon(*s);
             s->SetNibAngle(-3000);
             return s;
         }},
        {"CLineStyleChain",
         [] {
             auto s = std::make_unique<CLineStyleChain>();
             ChangeCommon(*s);
             PaintTest::TestChain chain;
             chain.widths = {3, 7, 11};
             // The chain dies when the lambda returns while the style lives on, so SetChain has to
             // leave the style with a chain of its own.
             s->SetChain(&chain);
             return s;
         }},
        {"CLineStyleStroke",
         [] {
             auto s = std::make_unique<CLineStyleStroke>();
             ChangeCommon(*s);
             s->GetStroke().SetBrushID(OCCryptoID(QUuid("{6f1a0c52-4c1e-4d0b-9a57-2b0c5d7e8f90}")));
             s->SetFlow(0.4);
             s->SetSeed(17);
             return s;
         }},
    };
    return kinds;
}

TEST(LineStyleTest, EveryKindRoundTripsInBothWriterModes)
{
    for (const StyleKind& kind : StyleKinds()) {
        // One mode stores what differs from the defaults, the other stores everything; both have
        // to read back as an equal style. Equality is followed by the hash, because equal styles
        // must hash alike.
        for (bool writesDefaults : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (writesDefaults ? " all values" : " changed values"));
            const std::unique_ptr<CLineStyle> style = kind.make();
            const std::unique_ptr<CLineStyle> read = PaintTest::RoundTrip(*style, writesDefaults);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->GetRuntimeClassName(), QString::fromLatin1(kind.name));
            EXPECT_TRUE(*read == *style);
            EXPECT_EQ(read->GetHash(), style->GetHash());
            EXPECT_TRUE(*style->Clone() == *style);
        }
    }
}

TEST(LineStyleTest, DefaultsAreSkippedAndResetOnlyWhenTheReaderAsks)
{
    for (const StyleKind& kind : StyleKinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<OCObject> object = OCObjectFactory::Create(QString::fromLatin1(kind.name));
        // fresh points into object, which must stay alive for the whole pass. It holds the
        // defaults of the class and later serves as the expected state after a reset.
        auto* fresh = dynamic_cast<CLineStyle*>(object.get());
        ASSERT_TRUE(fresh);
        PaintTest::Tree tree;
        tree.Write(*fresh);
        CVariant value;
        EXPECT_FALSE(tree.node->GetValue("Width", value));
        EXPECT_FALSE(tree.node->GetValue("Join", value));

        PaintTest::Tree empty;
        const std::unique_ptr<CLineStyle> style = kind.make();
        // An empty node can mean two things. With the reset off, missing entries leave the changed
        // style as it was, compared with a second one from make(); with it on, a missing entry
        // goes back to its default, so the style must equal fresh.
        empty.session->SetResetsMissing(false);
        ASSERT_TRUE(style->SetProperties(empty.node));
        EXPECT_TRUE(*style == *kind.make());
        empty.session->SetResetsMissing(true);
        ASSERT_TRUE(style->SetProperties(empty.node));
        EXPECT_TRUE(*style == *fresh);
    }
}

TEST(LineStyleTest, JoinAndCapAreStoredByName)
{
    CLineStyleSolid solid(10);
    solid.SetJoin(CLineStyle::JoinBevel);
    solid.SetCap(CLineStyle::CapProjecting);
    PaintTest::Tree tree;
    tree.Write(solid);
    CVariant value;
    // The stored text is the constant's name without its prefix, so renumbering the constants
    // leaves saved styles readable, while a changed name does not.
    ASSERT_TRUE(tree.node->GetValue("Join", value));
    EXPECT_EQ(value.ToString(), QStringLiteral("Bevel"));
    ASSERT_TRUE(tree.node->GetValue("Cap", value));
    EXPECT_EQ(value.ToString(), QStringLiteral("Projecting"));
}

} // namespace
