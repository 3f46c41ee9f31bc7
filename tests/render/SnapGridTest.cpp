// The snap grid: slice snapping and drawing spacing, settings that a file leaves unusable, the property tree and
// the registry default.
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCRegistry.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "units/Units.h"
#include "render/SnapGrid.h"
#include "render/SnapGridSlice.h"
#include "platform/win/Rect.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// Lengths are in document units, 72000 to the inch. A centimetre is then about 28346.46 and 2 mm
// about 5669.29, and the expected numbers in the cases below come from these.
constexpr double kInch = 72000.0;
constexpr double kCentimetre = kInch / 2.54;
// Narrowed to float and widened again, so that it equals a slice's gap exactly. The plain double
// product would differ in its last digits and fail the EXPECT_EQ checks.
const double kTwoMillimetres = static_cast<float>(kInch / 2.54 * 0.2);   // the default gap, as stored

// Compares gaps exactly, with no tolerance, so grids that pass through storage need gaps that
// single precision holds without loss. The orientation of the slices is not compared.
void ExpectSameGrid(const CSnapGrid& a, const CSnapGrid& b)
{
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        const CSnapGridSlice& sa = horizontal ? a.GetHorizontalSlice() : a.GetVerticalSlice();
        const CSnapGridSlice& sb = horizontal ? b.GetHorizontalSlice() : b.GetVerticalSlice();
        EXPECT_EQ(sa.GetOrigin(), sb.GetOrigin());
        EXPECT_EQ(sa.GetGap(), sb.GetGap());
        EXPECT_EQ(sa.GetSubdivisions(), sb.GetSubdivisions());
    }
    EXPECT_EQ(a.GetStyle(), b.GetStyle());
    EXPECT_EQ(a.GetColour(), b.GetColour());
}

// Checks the slices only. Style and colour are left to the caller, because a reset keeps them.
void ExpectDefaultSlices(const CSnapGrid& grid)
{
    EXPECT_EQ(grid.GetOrigin(), CPoint(0, 0));
    for (const CSnapGridSlice* slice : {&grid.GetHorizontalSlice(), &grid.GetVerticalSlice()}) {
        EXPECT_EQ(slice->GetGap(), kTwoMillimetres);
        EXPECT_EQ(slice->GetSubdivisions(), 5);
    }
}

// A grid unlike the defaults in every setting.
CSnapGrid ChangedGrid(qint32 style)
{
    CSnapGrid grid;
    // The point is split over the slices: the horizontal one gets -1234 as its origin and the
    // vertical one 5678.
    grid.SetOrigin(CPoint(-1234, 5678));
    // 1000.5 and, below, 720.25 are exact in single precision, so they come back from storage
    // unchanged.
    grid.GetHorizontalSlice().SetGap(1000.5);
    grid.GetHorizontalSlice().SetSubdivisions(4);
    grid.GetVerticalSlice().SetGap(720.25);
    grid.GetVerticalSlice().SetSubdivisions(10);
    grid.SetStyle(style);
    grid.SetColour(RGB(10, 20, 30));
    return grid;
}

// The grid written into a fresh tree and made again from it by its class name.
std::unique_ptr<CSnapGrid> RoundTrip(CSnapGrid& grid, bool writesDefaults, bool resetsMissing)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    // Has to be set before the grid is written, because it decides whether a value equal to its
    // default is put into the tree.
    session->SetWritesDefaults(writesDefaults);
    IClassProperty* node = session->GetFork("test", true);
    node->PutObject(&grid, grid.GetOutputRuntimeClassName());
    // Matters only for reading: it decides what happens to values the tree lacks, so it is set
    // between writing and creating.
    session->SetResetsMissing(resetsMissing);
    IPropHandler* handler = nullptr;
    int error = 0;
    if (!node->CreateObject(handler, error))
        return nullptr;
    // The new object belongs to this function. If it is not a grid it is deleted here and the
    // result is null; otherwise the returned pointer takes it over.
    auto* made = dynamic_cast<CSnapGrid*>(handler);
    if (!made)
        delete handler;
    return std::unique_ptr<CSnapGrid>(made);
}

// ---- Slice snapping ----

TEST(SnapGridSliceTest, SnapsToTheNearestLine)
{
    const int halfGap = 2835;   // 1 mm, rounded
    // The offset is what has to be added to v to reach the line. For v = -3402 the nearest line is
    // one gap below the origin, at -5669 after rounding, so the offset is -2267. With the origin
    // at 1000, v = -4600 lies 5600 below it and needs another -69.
    struct Case { const char* what; int origin; double gap; int v; int offset; };
    const Case kCases[] = {
        {"on the origin", 0, kTwoMillimetres, 0, 0},
        {"just under 1 mm goes down", 0, kTwoMillimetres, halfGap - 2, -(halfGap - 2)},
        {"just over 1 mm goes up", 0, kTwoMillimetres, halfGap + 1, 5669 - (halfGap + 1)},
        {"-0.4 gap goes to 0", 0, kTwoMillimetres, -2268, 2268},
        {"-0.6 gap goes to -1 gap", 0, kTwoMillimetres, -3402, -2267},
        {"from a moved origin", 1000, kTwoMillimetres, 1000 + 100, -100},
        {"below a moved origin", 1000, kTwoMillimetres, 1000 - 5600, -69},
        {"halfway moves away from the origin", 0, 1000.0, 500, 500},
        {"halfway below moves away from the origin", 0, 1000.0, -500, -500},
        {"halfway past a moved origin", -300, 1000.0, 200, 500},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        CSnapGridSlice slice;
        slice.SetOrigin(c.origin);
        slice.SetGap(c.gap);
        EXPECT_EQ(slice.GetSnapOffset(c.v), c.offset);
    }
}

TEST(SnapGridSliceTest, FarCoordinatesStillLandOnTheNearestLine)
{
    // Coordinate minus origin leaves the int range here; the result must still be a line.
    CSnapGridSlice slice;
    slice.SetGap(1000.0);
    // These origins are whole multiples of the gap. With origin 2000000000 and v = INT_MIN the
    // distance is -4147483648, the nearest line is at -4147484000 from the origin, and the offset
    // is -352.
    for (const int origin : {-2000000000, 0, 2000000000}) {
        for (const int v : {INT_MIN, -2000000001, 2000000001, INT_MAX}) {
            SCOPED_TRACE(testing::Message() << origin << " " << v);
            slice.SetOrigin(origin);
            const int offset = slice.GetSnapOffset(v);
            // INT_MAX is the answer for "no line", so it is ruled out before the size of the
            // offset is judged.
            ASSERT_NE(offset, INT_MAX);
            EXPECT_LE(std::abs(offset), 500);
            // Added up in 64 bits because the line itself may lie outside the int range: INT_MIN -
            // 352 does.
            const std::int64_t snapped = std::int64_t(v) + offset - origin;
            EXPECT_EQ(snapped % 1000, 0);
        }
    }
}

// ---- Unusable settings from a file ----

TEST(SnapGridSliceTest, ASliceWithoutAUsableGapHasNoLines)
{
    // Zero of either sign, a negative gap, not-a-number and infinity give no usable spacing. 1e300
    // is finite as a double but far above the largest float, about 3.4e38, and the gap is kept as
    // a float.
    const double kGaps[] = {0.0, -0.0, -5669.0, std::nan(""), INFINITY, 1e300};
    for (const double gap : kGaps) {
        SCOPED_TRACE(gap);
        CSnapGridSlice slice;
        slice.SetGap(gap);
        EXPECT_FALSE(slice.HasLines());
        // With no lines, snapping answers INT_MAX instead of 0, since 0 would mean that the
        // coordinate is already on a line.
        EXPECT_EQ(slice.GetSnapOffset(1234), INT_MAX);
        EXPECT_EQ(slice.GetDrawSpacing(-1e6, 1e6, 1000.0, kCentimetre).count, 0);
    }
}

TEST(SnapGridSliceTest, AGapBeyondAnyCoordinateOffersNoLine)
{
    CSnapGridSlice slice;
    // This gap still fits a float. The nearest line to any int coordinate is then the origin.
    slice.SetGap(1e30);
    slice.SetOrigin(-2000000000);
    // The origin is 4000000000 away, more than an int offset can express, so no line is offered.
    EXPECT_EQ(slice.GetSnapOffset(2000000000), INT_MAX);
    EXPECT_EQ(slice.GetSnapOffset(-1999999995), -5);   // the origin itself is still in reach
}

TEST(SnapGridSliceTest, FewerThanOneSubdivisionHasNoMajorLines)
{
    // Zero cannot serve as a divisor, and a negative count has no meaning. Even the origin,
    // otherwise a major line, is then a minor one.
    for (const int subdivisions : {0, -5}) {
        SCOPED_TRACE(subdivisions);
        CSnapGridSlice slice;
        slice.SetSubdivisions(subdivisions);
        EXPECT_FALSE(slice.IsMajorLine(0.0, 1000.0));
        EXPECT_FALSE(slice.IsMajorLine(5000.0, 1000.0));
    }
    CSnapGridSlice slice;
    // The subdivisions are the default five here. It is the zero step that leaves no line to
    // judge.
    EXPECT_FALSE(slice.IsMajorLine(0.0, 0.0));
}

TEST(SnapGridTest, ATreeWithEmptySlicesGivesAGridThatIsSafeToUse)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("test", true);
    // The children exist but hold no values. As missing values are reset, each slice is read and
    // ends with gap 0 and 0 subdivisions, not with the 2 mm and 5 of a new grid.
    node->PutChild("Horizontal");
    node->PutChild("Vertical");
    session->SetResetsMissing(true);
    CSnapGrid grid;
    ASSERT_TRUE(grid.SetProperties(node));
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        const CSnapGridSlice& slice = horizontal ? grid.GetHorizontalSlice() : grid.GetVerticalSlice();
        EXPECT_EQ(slice.GetGap(), 0.0);
        EXPECT_EQ(slice.GetSubdivisions(), 0);
        // The grid passes on the slice's INT_MAX, so a caller has to test for it before adding the
        // offset to a coordinate.
        EXPECT_EQ(grid.GetSnapOffset(O2DLtGeneral(), horizontal, 777), INT_MAX);
        EXPECT_EQ(slice.GetDrawSpacing(-1e5, 1e5, 500.0, kCentimetre).count, 0);
        EXPECT_FALSE(slice.IsMajorLine(0.0, 100.0));
    }
}

// ---- Drawing spacing ----

TEST(SnapGridSliceTest, DrawSpacingKeepsLinesApartAndOnWholeUnits)
{
    // The step is the narrowest accepted spacing that reaches the minimum. For a gap of 3600 and a
    // minimum of 20000, a tenth (7200) and a fifth (14400) of an inch are too narrow, while half
    // an inch is 36000, or ten gaps. With a gap of 7000, half an inch is not a whole number of
    // gaps, so the whole inch is used, although it is not one either.
    struct Case { const char* what; double gap; double unit; double minimum; double step; };
    const Case kCases[] = {
        {"gap lines far enough apart", kTwoMillimetres, kCentimetre, 1000.0, kTwoMillimetres},
        {"gap exactly at the minimum", 1000.0, kCentimetre, 1000.0, 1000.0},
        // 2 mm lines too dense and a fifth of a centimetre no wider: every centimetre.
        {"centimetres", kTwoMillimetres, kCentimetre, 10000.0, kCentimetre},
        // A twentieth of an inch too dense, a tenth wide enough and a whole number of gaps.
        {"tenths of an inch", kInch / 20.0, kInch, 5000.0, kInch / 10.0},
        {"halves of an inch", kInch / 20.0, kInch, 20000.0, kInch / 2.0},
        {"no fraction holds whole gaps", 7000.0, kInch, 20000.0, kInch},
        {"twice the unit", kTwoMillimetres, kCentimetre, 40000.0, 2.0 * kCentimetre},
        {"five gaps, the gap larger than the unit", kTwoMillimetres, kInch / 72.0, 20000.0, 5.0 * kTwoMillimetres},
        {"no display unit", 100.0, 0.0, 1000.0, 1000.0},
        {"tiny gaps", 0.5, 0.0, 1000.0, 1000.0},
        {"a minimum below one unit counts as one", 0.25, 0.0, 0.0, 1.25},
    };
    // Multiples of the gap skip some counts. With a 5669.29 gap and a minimum of 20000, four gaps
    // would reach 22677, yet five are taken. Likewise a 0.25 gap with the minimum raised to 1
    // gives 1.25, not 1.0.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        CSnapGridSlice slice;
        slice.SetGap(c.gap);
        const SnapGridLines lines = slice.GetDrawSpacing(0.0, 1e6, c.minimum, c.unit);
        // The tolerance grows with the step, because five float gaps and one double centimetre
        // agree only to about seven digits.
        EXPECT_NEAR(lines.step, c.step, 1e-6 * c.step);
    }
}

TEST(SnapGridSliceTest, CentimetreLinesCoverTheRangeWithEveryFifthMajor)
{
    CSnapGridSlice slice;
    slice.SetOrigin(500);
    // The minimum of 10000 rules out the 5669 gap, so the lines are a centimetre apart. They are
    // counted from the origin at 500: -3 cm is the first inside the range, and 7 cm would be past
    // its end.
    const SnapGridLines lines = slice.GetDrawSpacing(-3.5 * kCentimetre, 6.2 * kCentimetre, 10000.0, kCentimetre);
    EXPECT_NEAR(lines.first, 500.0 - 3.0 * kCentimetre, 1e-6);
    ASSERT_EQ(lines.count, 10);   // -3 .. 6 cm from the origin
    for (int i = 0; i < lines.count; ++i) {
        // Major lines are counted from the origin, not from the first line drawn, so scrolling
        // does not change which lines are major. Here they are i = 3 (0 cm) and i = 8 (5 cm).
        const int fromOrigin = i - 3;
        SCOPED_TRACE(fromOrigin);
        EXPECT_EQ(slice.IsMajorLine(lines.first + i * lines.step, lines.step), fromOrigin % 5 == 0);
    }
}

TEST(SnapGridSliceTest, AnEmptyRangeDrawsNothing)
{
    CSnapGridSlice slice;
    // The range ends before it starts; the next one ends in not-a-number. Both have to give a
    // count of 0 and not a negative or huge one.
    EXPECT_EQ(slice.GetDrawSpacing(50000.0, 10000.0, 1000.0, kCentimetre).count, 0);
    EXPECT_EQ(slice.GetDrawSpacing(0.0, std::nan(""), 1000.0, kCentimetre).count, 0);
}

// The spacing from the view's transform: a tenth of a screen inch and the display unit of the slice's axis.
class SnapGridUnits : public ::testing::Test {
protected:
    // The units are global settings shared with other tests, so they are read first and put back
    // in TearDown. The two axes get different units so that a mix-up shows.
    void SetUp() override
    {
        m_unitsPerInch = GetUnitsPerInch();
        m_horizontal = GetHorizontalUnit();
        m_vertical = GetUnitInfo(kCurrentVerticalUnit).UnitId;
        SetUnitsPerInch(kInch);
        SetHorizontalUnit(0);   // centimetres
        SetVerticalUnit(1);     // inches
    }
    void TearDown() override
    {
        SetUnitsPerInch(m_unitsPerInch);
        SetHorizontalUnit(m_horizontal);
        SetVerticalUnit(m_vertical);
    }
    // Device to world with one tenth of a screen inch a little over 10000 document units.
    static O2DLtGeneral Zoomed(double mirror = 1.0)
    {
        // Chosen so that the minimum spacing is just above 10000: the 2 mm gap is too narrow and a
        // whole centimetre is wide enough. Only the x scale takes the mirror's sign.
        const double scale = 100001.0 / GetUnitInfo(7).Factor;
        return O2DLtGeneral(mirror * scale, 0.0, 0.0, 0.0, scale, 0.0);
    }

    double m_unitsPerInch = 0.0;
    int m_horizontal = 0;
    int m_vertical = 0;
};

TEST_F(SnapGridUnits, EachAxisUsesItsOwnDisplayUnit)
{
    // The overload that takes a transform finds its display unit from the slice's orientation, so
    // two otherwise equal slices give different steps.
    const CSnapGridSlice horizontal(CSnapGridSlice::kHorizontal);
    const CSnapGridSlice vertical(CSnapGridSlice::kVertical);
    // The unit table holds the centimetre's factor in single precision.
    EXPECT_NEAR(horizontal.GetDrawSpacing(0.0, 1e6, Zoomed()).step, kCentimetre, 0.01);
    // An inch holds no whole number of 2 mm gaps: whole inches.
    EXPECT_NEAR(vertical.GetDrawSpacing(0.0, 1e6, Zoomed()).step, kInch, 1e-6);
    // A mirrored view spaces its lines alike.
    EXPECT_NEAR(horizontal.GetDrawSpacing(0.0, 1e6, Zoomed(-1.0)).step, kCentimetre, 0.01);
}

// ---- Grid ----

TEST(SnapGridTest, DefaultsAndCreationByName)
{
    const CSnapGrid grid;
    ExpectDefaultSlices(grid);
    EXPECT_EQ(grid.GetHorizontalSlice().GetOrientation(), CSnapGridSlice::kHorizontal);
    EXPECT_EQ(grid.GetVerticalSlice().GetOrientation(), CSnapGridSlice::kVertical);
    EXPECT_EQ(grid.GetStyle(), CSnapGrid::kSolidLines);
    // A COLORREF keeps red in its lowest byte, so this is red 180, green 180, blue 190.
    EXPECT_EQ(grid.GetColour(), COLORREF(0xBEB4B4));
    EXPECT_NEAR(grid.GetHorizontalSlice().GetGap(), 5669.29, 0.01);
    for (const char* name : {"CSnapGrid", "CSnapGridSlice"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<OCObject> made = OCObjectFactory::Create(QString::fromLatin1(name));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetRuntimeClassName(), QString::fromLatin1(name));
        // Reading a tree makes objects by class name and hands them out as property handlers, so
        // both classes need the name and the interface.
        EXPECT_TRUE(dynamic_cast<IPropHandler*>(made.get()));
    }
}

TEST(SnapGridTest, MinorLinesAreLighterAndCapped)
{
    // Each channel is raised by a fifth and capped at 240: 180 gives 216 and 190 gives 228. The
    // cap also lowers channels that start above it, so 250 and 255 both become 240.
    struct Case { COLORREF colour; COLORREF minor; };
    const Case kCases[] = {
        {RGB(180, 180, 190), RGB(216, 216, 228)},
        {RGB(250, 201, 0), RGB(240, 240, 0)},
        {RGB(0, 100, 255), RGB(0, 120, 240)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.colour);
        CSnapGrid grid;
        grid.SetColour(c.colour);
        EXPECT_EQ(grid.GetMinorColour(), c.minor);
    }
}

TEST(SnapGridTest, ResetKeepsTheLook)
{
    // Starts from settings unlike the defaults, so that what a reset touches (the slices) and what
    // it leaves (style and colour) can be told apart.
    CSnapGrid grid = ChangedGrid(CSnapGrid::kDots);
    grid.ResetToDefaults();
    ExpectDefaultSlices(grid);
    EXPECT_EQ(grid.GetStyle(), CSnapGrid::kDots);
    EXPECT_EQ(grid.GetColour(), RGB(10, 20, 30));
}

TEST(SnapGridTest, SnapOffsetOnAProjectionPlane)
{
    CSnapGrid grid;
    grid.GetHorizontalSlice().SetGap(1000.0);
    grid.GetVerticalSlice().SetGap(700.0);
    const O2DLtGeneral identity;
    // Scales both axes by two. Coordinate 3000 is 1500 on the grid, halfway between two lines. It
    // goes up to 2000 there, which is 4000 on the plane, so the offset is 1000.
    const O2DLtGeneral doubled(2.0, 0.0, 0.0, 0.0, 2.0, 0.0);
    struct Case { const char* what; const O2DLtGeneral* plane; bool horizontal; int v; int offset; };
    const Case kCases[] = {
        {"no plane: the x slice", &identity, true, 2900, 100},
        {"no plane: the y slice", &identity, false, 2900, -100},
        // On a plane at twice the size the x lines lie 2000 apart.
        {"doubled plane, down", &doubled, true, 2900, -900},
        {"doubled plane, halfway", &doubled, true, 3000, 1000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(grid.GetSnapOffset(*c.plane, c.horizontal, c.v), c.offset);
    }
    // An all-zero transform cannot be inverted, so no grid line can be found for the coordinate.
    EXPECT_EQ(grid.GetSnapOffset(O2DLtGeneral(0.0, 0.0, 0.0, 0.0, 0.0, 0.0), true, 2900), INT_MAX);
}

// ---- Property tree ----

TEST(SnapGridTest, PropertiesRoundTrip)
{
    // The bare 3 goes in beside the named styles to show that reading keeps the number as stored
    // and does not force it to a known style.
    for (const qint32 style : {CSnapGrid::kDots, CSnapGrid::kSolidLines, CSnapGrid::kDashedLines, 3}) {
        for (const bool writesDefaults : {true, false}) {
            SCOPED_TRACE(testing::Message() << "style " << style << " defaults " << writesDefaults);
            CSnapGrid grid = ChangedGrid(style);
            const std::unique_ptr<CSnapGrid> read = RoundTrip(grid, writesDefaults, true);
            ASSERT_TRUE(read);
            ExpectSameGrid(*read, grid);
        }
    }
}

TEST(SnapGridTest, StyleOneIsLeftOutUnlessDefaultsAreWritten)
{
    for (const bool writesDefaults : {true, false}) {
        SCOPED_TRACE(writesDefaults);
        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetWritesDefaults(writesDefaults);
        IClassProperty* node = session->GetFork("test", true);
        CSnapGrid grid;
        ASSERT_TRUE(grid.GetProperties(node));
        CVariant value;
        // Style is the value tested for being omitted when it equals its default. The colour and
        // the gaps are expected in the tree either way.
        EXPECT_EQ(node->GetValue("Style", value), writesDefaults);
        EXPECT_TRUE(node->GetValue("Colour", value));
        ASSERT_TRUE(node->GetChild("Horizontal"));
        EXPECT_TRUE(node->GetChild("Horizontal")->GetValue("Gap", value));
        ASSERT_TRUE(node->GetChild("Vertical"));

        // The omitted style comes back as 1 over a grid that had another.
        session->SetResetsMissing(true);
        CSnapGrid dashed = ChangedGrid(CSnapGrid::kDashedLines);
        ASSERT_TRUE(dashed.SetProperties(node));
        EXPECT_EQ(dashed.GetStyle(), CSnapGrid::kSolidLines);
        ExpectSameGrid(dashed, grid);
    }
}

TEST(SnapGridTest, MissingValuesResetOrStay)
{
    struct Case { bool resets; qint32 style; COLORREF colour; double gap; qint32 subdivisions; qint32 origin; };
    // A missing style resets to solid lines, but the other missing values reset to zero, not to a
    // new grid's defaults: the gap becomes 0 and not 5669.29. Without resetting, all of them stay
    // as they were.
    const Case kCases[] = {
        {true, CSnapGrid::kSolidLines, 0, 0.0, 0, 0},
        {false, CSnapGrid::kDots, RGB(10, 20, 30), 1000.5, 4, -1234},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.resets);
        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        IClassProperty* node = session->GetFork("test", true);
        // Only this child is made, and it is empty. The grid therefore reads the horizontal slice
        // and skips the vertical one.
        node->PutChild("Horizontal");
        session->SetResetsMissing(c.resets);
        CSnapGrid grid = ChangedGrid(CSnapGrid::kDots);
        ASSERT_TRUE(grid.SetProperties(node));
        EXPECT_EQ(grid.GetStyle(), c.style);
        EXPECT_EQ(grid.GetColour(), c.colour);
        EXPECT_EQ(grid.GetHorizontalSlice().GetGap(), c.gap);
        EXPECT_EQ(grid.GetHorizontalSlice().GetSubdivisions(), c.subdivisions);
        EXPECT_EQ(grid.GetHorizontalSlice().GetOrigin(), c.origin);
        // A slice the tree does not have keeps its settings either way.
        EXPECT_EQ(grid.GetVerticalSlice().GetGap(), static_cast<float>(720.25));
        EXPECT_EQ(grid.GetVerticalSlice().GetOrigin(), 5678);
    }
}

TEST(SnapGridTest, ReadUIntPropertyOnlyTakesUnsignedNumbers)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("test", true);
    node->PutValue("Big", CVariant(quint32(0xFFFFFFFFu)));
    // A text that holds a number is converted. 4000000000 is above the largest signed 32-bit
    // value, 2147483647, so it must not pass through a signed int.
    node->PutValue("Text", CVariant("4000000000"));
    node->PutValue("Word", CVariant("grey"));
    struct Case { const char* name; bool read; quint32 value; };
    const Case kCases[] = {
        {"Big", true, 0xFFFFFFFFu},
        {"Text", true, 4000000000u},
        {"Word", false, 7},
        {"Missing", false, 7},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // 7 stands for the caller's earlier value, which a failed read has to leave alone.
        quint32 value = 7;
        EXPECT_EQ(ReadUIntProperty(node, QString::fromLatin1(c.name), value), c.read);
        EXPECT_EQ(value, c.value);
    }
    quint32 value = 7;
    EXPECT_FALSE(ReadUIntProperty(nullptr, "Big", value));
}

// ---- Registry default ----

class SnapGridRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a registry name of its own, so that it finds nothing stored by the test
        // before it. The first-start test depends on this.
        static int run = 0;
        OCAppRegistry::Instance()->SetInstallFolder(m_install.path());
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                        QStringLiteral("SnapGridSettings%1").arg(++run), QStringLiteral("1.0"),
                                        QStringLiteral("Misc"));
        OCAppUserFile::Instance()->Init(QString(), QString(), QString(), QString(), 0);
        // Clears what an earlier run of the program left under the same number. The folder is
        // known only after both calls to Init.
        QDir(OCAppUserFile::Instance()->GetUserFolder()).removeRecursively();
    }
    static OCRegistry& User() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }
    // The result of Get is not looked at: a missing entry shows as an empty array, which the tests
    // check for.
    static QByteArray Stored()
    {
        QByteArray bytes;
        User().Get(QStringLiteral("Preferences"), QStringLiteral("Snap Grid"), bytes);
        return bytes;
    }

    QTemporaryDir m_install;
};

TEST_F(SnapGridRegistry, SavedSettingsComeBack)
{
    for (const qint32 style : {CSnapGrid::kDashedLines, CSnapGrid::kSolidLines}) {
        SCOPED_TRACE(style);
        CSnapGrid saved = ChangedGrid(style);
        ASSERT_TRUE(saved.SaveDefaultConfiguration());
        EXPECT_FALSE(Stored().isEmpty());
        CSnapGrid loaded = ChangedGrid(CSnapGrid::kDots);
        // The slices go back to their defaults and the style is dots, so a match with the saved
        // grid has to come from loading.
        loaded.ResetToDefaults();
        ASSERT_TRUE(loaded.LoadDefaultConfiguration());
        ExpectSameGrid(loaded, saved);
    }
}

TEST_F(SnapGridRegistry, FirstStartWritesTheDefaults)
{
    CSnapGrid grid = ChangedGrid(CSnapGrid::kDashedLines);
    // False means that nothing was stored. The call still resets the slices and stores the grid.
    EXPECT_FALSE(grid.LoadDefaultConfiguration());
    ExpectDefaultSlices(grid);
    ASSERT_FALSE(Stored().isEmpty());
    CSnapGrid again = ChangedGrid(CSnapGrid::kDots);
    ASSERT_TRUE(again.LoadDefaultConfiguration());
    // The second grid had dots and now has dashed lines: a first start stores the style the grid
    // had, not the default one.
    ExpectSameGrid(again, grid);
}

TEST_F(SnapGridRegistry, UnreadableSettingsStayStored)
{
    const QByteArray garbage("not a grid");
    ASSERT_TRUE(User().Set(QStringLiteral("Preferences"), QStringLiteral("Snap Grid"), garbage));
    CSnapGrid grid = ChangedGrid(CSnapGrid::kDots);
    EXPECT_FALSE(grid.LoadDefaultConfiguration());
    ExpectDefaultSlices(grid);
    EXPECT_EQ(grid.GetStyle(), CSnapGrid::kDots);
    // Unlike on a first start, the defaults are not written back over an entry that exists but
    // cannot be read.
    EXPECT_EQ(Stored(), garbage);
}

} // namespace

// ---- Drawing ----

namespace {

// 200 by 200 pixels showing one inch: a 0.1 inch gap puts a line every 20 pixels, every fifth (100 pixels) major.
struct DrawnGrid {
    // The clip is in document units, so the default covers the whole inch. The transform is set
    // before rendering, because it maps those units to pixels.
    explicit DrawnGrid(qint32 style, const CRect& clip = CRect(0, 0, 72000, 72000))
    {
        grid.SetStyle(style);
        grid.SetColour(RGB(100, 100, 200));   // minor lines: (120, 120, 240)
        for (CSnapGridSlice* slice : {&grid.GetHorizontalSlice(), &grid.GetVerticalSlice()})
            slice->SetGap(7200.0);
        target = OrvexGDI::BitmapRenderTarget::Create(CSize(200, 200));
        target->SetViewTransform(O2DLtGeneral(CRect(0, 0, 200, 200), CRect(0, 0, 72000, 72000)));
        grid.Render(*target, clip);
    }
    // The strongest ink of the 3 by 3 pixels about (x, y): lines may fall either side of a pixel edge.
    std::uint32_t Ink(int x, int y) const
    {
        // Pixels are compared as whole numbers with alpha in the top byte, so the pixel with the
        // most coverage wins whatever its colour.
        std::uint32_t strongest = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                strongest = std::max(strongest, target->GetDevicePixel(x + dx, y + dy));
        return strongest;
    }
    bool Inked(int x, int y) const { return (Ink(x, y) >> 24) > 96; }
    // Major lines have less red than the lightened minor ones (the pixel taken back from premultiplied).
    bool Major(int x, int y) const
    {
        const std::uint32_t ink = Ink(x, y);
        const std::uint32_t alpha = ink >> 24;
        // The alpha test comes first and so also keeps zero out of the division. At alpha 128 a
        // major line's red of 100 is stored as 50 and comes back as 99, while a minor line's 120
        // is stored as 60 and comes back as 119. The limit of 110 lies between them.
        return alpha > 96 && ((ink >> 16) & 0xFF) * 255 / alpha < 110;
    }

    CSnapGrid grid;
    CPtr<OrvexGDI::BitmapRenderTarget> target;
};

} // namespace

TEST(SnapGridTest, LinesAreDrawnAtTheGapWithEveryFifthMajor)
{
    const DrawnGrid drawn(CSnapGrid::kSolidLines);
    ASSERT_TRUE(drawn.target);
    // Vertical lines at x = 20, 40, ... and horizontal ones at y = 20, 40, ...
    EXPECT_TRUE(drawn.Inked(40, 50));
    EXPECT_TRUE(drawn.Inked(50, 40));
    EXPECT_FALSE(drawn.Major(40, 50));
    // The fifth line from the origin, 5 times 20 pixels.
    EXPECT_TRUE(drawn.Major(100, 50));
    EXPECT_TRUE(drawn.Major(50, 100));
    // Between the lines the target stays as it was.
    EXPECT_FALSE(drawn.Inked(50, 50));
    EXPECT_FALSE(drawn.Inked(130, 170));
}

TEST(SnapGridTest, DotsMarkOnlyTheCrossings)
{
    const DrawnGrid drawn(CSnapGrid::kDots);
    ASSERT_TRUE(drawn.target);
    // Both coordinates are multiples of 20, so two lines cross here. The probes below lie on one
    // line only and must stay empty.
    EXPECT_TRUE(drawn.Inked(40, 60));
    EXPECT_TRUE(drawn.Inked(100, 100));
    EXPECT_FALSE(drawn.Inked(40, 50)) << "no line between two crossings";
    EXPECT_FALSE(drawn.Inked(50, 40));
}

TEST(SnapGridTest, NothingIsDrawnOutsideTheClip)
{
    // The right half only.
    const DrawnGrid drawn(CSnapGrid::kSolidLines, CRect(36000, 0, 72000, 72000));
    ASSERT_TRUE(drawn.target);
    // Document x = 36000 is pixel 100, so a vertical line at 40 and the left part of the
    // horizontal line at y = 40 are both cut off.
    EXPECT_FALSE(drawn.Inked(40, 50));
    EXPECT_FALSE(drawn.Inked(50, 40));
    EXPECT_TRUE(drawn.Inked(140, 50));
    EXPECT_TRUE(drawn.Inked(150, 40));
    // An empty clip draws nothing at all.
    const DrawnGrid none(CSnapGrid::kSolidLines, CRect());
    // The probe is a crossing that lies inside the clip used above, so only the empty clip can
    // explain its lack of ink.
    EXPECT_FALSE(none.Inked(140, 40));
}
