/*
 * Checks how a drawing scale relates a distance on the page to a distance in the world, how it is
 * stored, and how unit numbers map to ids. The page distance counts page units, while the world
 * distance is a length in 1/72000 inch, so the ratio is the world length divided by the page
 * length in that same measure. Scale builds one directly, and Read goes through a property tree as
 * a file would. Stored values that cannot be used must fall back to defaults, so that the ratio
 * stays finite.
 */
#include "PageModelTestSupport.h"

#include "document/DrawingScale.h"
#include "platform/kernel/Variant.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <memory>

using namespace PageModelTest;

namespace {

// These are the unit type numbers that the scale takes and that are stored in the property tree.
constexpr int kCentimetres = 0;
constexpr int kInches = 1;
constexpr int kMillimetres = 2;
constexpr int kPoints = 3;
constexpr int kFeet = 15;

// The page distance is a count of page units, but the world distance is in 1/72000 inch whatever
// the world unit is. One inch to one foot is therefore 1.0 and 864000.0. Distances that the scale
// refuses fail the calling test.
CDrawingScale Scale(int pageUnit, double pageDistance, int worldUnit, double worldDistance)
{
    CDrawingScale scale;
    scale.SetPageUnit(pageUnit);
    scale.SetWorldUnit(worldUnit);
    EXPECT_TRUE(scale.SetDistances(pageDistance, worldDistance));
    return scale;
}

// Reads a tree holding the given values into a fresh scale.
CDrawingScale Read(const std::vector<std::pair<const char*, CVariant>>& values, bool resetsMissing = false)
{
    // With resetsMissing a value absent from the tree goes back to its default; without it the
    // value the scale already had stays. On the fresh scale used here both give the same result.
    CPtr<OCClassPropertySession> session = MakeSession(false, resetsMissing);
    IClassProperty* fork = session->GetFork("document", true);
    for (const auto& [name, value] : values)
        fork->PutValue(name, value);
    CDrawingScale scale;
    EXPECT_TRUE(scale.SetProperties(fork));
    return scale;
}

} // namespace

TEST(DrawingScale, ANewScaleIsUnscaledInInchesWithLineWidthsInPoints)
{
    const CDrawingScale scale;
    EXPECT_FALSE(scale.IsScaled());
    EXPECT_DOUBLE_EQ(scale.GetRatio(), 1.0);
    EXPECT_EQ(scale.GetUnit(), CDrawingScale::Unit(kPoints, 1.0));
    EXPECT_EQ(scale.GetWorldUnit(), CDrawingScale::Unit(kInches, 1.0));
    EXPECT_EQ(scale.GetPageUnit(), CDrawingScale::Unit(kInches, 1.0));
}

// A new project measures in the desktop country's units; the "C" locale, which names no country, keeps inches.
TEST(DrawingScale, ANewProjectMeasuresInMillimetresWhereTheLocaleIsMetric)
{
    const struct {
        const char* locale;
        int unit;
    } cases[] = {{"de_DE", 2}, {"fr_FR", 2}, {"es_ES", 2}, {"en_AU", 2}, {"en_US", kInches}, {"C", kInches}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(DrawingScaleDefaultUnit(QLocale(QString::fromLatin1(c.locale))), c.unit);
    }
}

// The world distance is 120 inches, which is ten feet, against one inch on the page, hence 120.
// GetUnit gives points while line widths are in points, and the world unit with its factor once
// that is switched off.
TEST(DrawingScale, OneInchToTenFeetShowsFeetTimes120)
{
    CDrawingScale scale = Scale(kInches, 1.0, kFeet, 120 * 72000.0);
    EXPECT_DOUBLE_EQ(scale.GetRatio(), 120.0);
    EXPECT_EQ(scale.GetWorldUnit(), CDrawingScale::Unit(kFeet, 120.0));
    scale.SetLineWidthPoints(false);
    EXPECT_EQ(scale.GetUnit(), CDrawingScale::Unit(kFeet, 120.0));
}

// Either condition alone makes a scale count as scaled: millimetres to centimetres at ratio 1
// does. A ratio off by 0.0000005 still passes as 1, while one off by 0.000002 does not.
TEST(DrawingScale, ScaledWhenTheUnitsDifferOrTheRatioIsNotOne)
{
    struct Case { const char* name; int pageUnit; int worldUnit; double ratio; bool scaled; };
    const Case kCases[] = {
        {"same unit, ratio 1", kMillimetres, kMillimetres, 1.0, false},
        {"other world unit, ratio 1", kMillimetres, kCentimetres, 1.0, true},
        {"ratio within 1e-6", kInches, kInches, 1.0000005, false},
        {"ratio beyond 1e-6", kInches, kInches, 1.000002, true},
        {"ratio below 1", kInches, kInches, 0.5, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CDrawingScale scale;
        scale.SetUnit(c.pageUnit);
        scale.SetWorldUnit(c.worldUnit);
        // After SetUnit the world distance is the length of one page unit, so multiplying it by
        // the wanted ratio gives exactly that ratio for a page distance of 1. Changing the world
        // unit in between does not alter that length.
        ASSERT_TRUE(scale.SetDistances(1.0, scale.GetWorldDistance() * c.ratio));
        EXPECT_NEAR(scale.GetRatio(), c.ratio, 1e-12);
        EXPECT_EQ(scale.IsScaled(), c.scaled);
    }
}

// The earlier 3 inches and the feet must leave no trace. One point is 72000 / 72 = 1000, which
// becomes the world distance, and the page distance returns to 1.
TEST(DrawingScale, SetUnitMakesOneUnitStandForOneUnit)
{
    CDrawingScale scale = Scale(kInches, 3.0, kFeet, 5.0);
    scale.SetUnit(kPoints);
    EXPECT_DOUBLE_EQ(scale.GetWorldDistance(), 1000.0);
    EXPECT_DOUBLE_EQ(scale.GetPageDistance(), 1.0);
    EXPECT_EQ(scale.GetPageUnitType(), kPoints);
    EXPECT_EQ(scale.GetWorldUnitType(), kPoints);
    EXPECT_FALSE(scale.IsScaled());
}

// One unit as a length in 1/72000 inch: what SetUnit makes the world distance, and what a scale of one unit to
// the same unit must hold to be unscaled.
TEST(DrawingScale, EachLengthUnitHasItsSizeInInches)
{
    struct Case { int type; double length; };
    const Case kCases[] = {
        {0, 72000.0 / 2.54},   {1, 72000.0},          {2, 72000.0 / 25.4},      {3, 1000.0},
        {15, 72000.0 * 12.0},  {16, 72000.0 * 36.0},  {17, 72000.0 * 63360.0}, {18, 72000.0 / 0.0254},
        {19, 72000.0 / 2.54e-5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        CDrawingScale scale;
        scale.SetUnit(c.type);
        // The tolerance grows with the length, because the sizes run from 1000 for a point to
        // billions for a mile or a kilometre.
        EXPECT_NEAR(scale.GetWorldDistance(), c.length, c.length * 1e-12);
        const CDrawingScale same = Scale(c.type, 1.0, c.type, c.length);
        EXPECT_NEAR(same.GetRatio(), 1.0, 1e-9);
        EXPECT_FALSE(same.IsScaled());
    }
}

TEST(DrawingScale, OneMetreToOneKilometreIsAThousandfold)
{
    constexpr int kMetres = 18;
    constexpr int kKilometres = 19;
    // One metre is 72000 / 0.0254 in 1/72000 inch, and the world distance is a thousand of them,
    // given as a length and not as 1 kilometre.
    const CDrawingScale scale = Scale(kMetres, 1.0, kKilometres, 1000.0 * 72000.0 / 0.0254);
    EXPECT_NEAR(scale.GetRatio(), 1000.0, 1e-9);
    EXPECT_EQ(scale.GetWorldUnit().first, kKilometres);
    EXPECT_TRUE(scale.IsScaled());
}

TEST(DrawingScale, NormaliseKeepsTheRatioWithAPageDistanceOfOne)
{
    // Two centimetres on the page stand for 72000, one inch or 2.54 centimetres, so the ratio is
    // 1.27. With the page distance brought to 1, the world distance has to halve to 36000 to keep
    // it.
    CDrawingScale scale = Scale(kCentimetres, 2.0, kCentimetres, 72000.0);
    const double ratio = scale.GetRatio();
    scale.Normalise();
    EXPECT_DOUBLE_EQ(scale.GetPageDistance(), 1.0);
    EXPECT_DOUBLE_EQ(scale.GetRatio(), ratio);
}

// The five values are the two distances, the two units and the line width flag. The last step
// changes the flag alone, which must be enough to make the scales differ.
TEST(DrawingScale, CloneAssignAndIsDifferentCoverAllFiveValues)
{
    const CDrawingScale scale = Scale(kInches, 2.0, kFeet, 1440000.0);
    const std::unique_ptr<CDrawingScale> clone(scale.Clone());
    EXPECT_FALSE(clone->IsDifferent(scale));
    CDrawingScale other;
    EXPECT_TRUE(other.IsDifferent(scale));
    other.Assign(scale);
    EXPECT_FALSE(other.IsDifferent(scale));
    other.SetLineWidthPoints(false);
    EXPECT_TRUE(other.IsDifferent(scale));
}

// Values equal to their defaults are left out of the tree, so an untouched scale writes no text at
// all. Readers rely on the same defaults for whatever is absent.
TEST(DrawingScale, DefaultsWriteNothingUnlessEveryValueIsAsked)
{
    CDrawingScale scale;
    EXPECT_EQ(WriteToText(scale), QString());
    EXPECT_EQ(WriteToText(scale, true), QStringLiteral("PageDistance = 1\nPageUnit = 1\nWorldDistance = 72000\n"
                                                       "WorldUnit = 1\nLineWidthPoints = 1\n"));
}

TEST(DrawingScale, AWrittenScaleReadsBackUnnormalised)
{
    CDrawingScale scale = Scale(kMillimetres, 2.0, kFeet, 3456.5);
    scale.SetLineWidthPoints(false);
    CPtr<OCClassPropertySession> session = MakeSession(false, false);
    IClassProperty* fork = session->GetFork("document", true);
    ASSERT_TRUE(scale.GetProperties(fork));
    CDrawingScale read;
    ASSERT_TRUE(read.SetProperties(fork));
    EXPECT_FALSE(read.IsDifferent(scale));
    // A page distance of 2 that came back as 1 would mean the scale was normalised on the way,
    // even if its ratio were right.
    EXPECT_DOUBLE_EQ(read.GetPageDistance(), 2.0);
}

TEST(DrawingScale, OnlyTheValuesInTheTreeChangeUnlessMissingOnesAreReset)
{
    const CDrawingScale kept = Read({{"WorldUnit", CVariant(long(kFeet))}});
    CDrawingScale expected;
    expected.SetWorldUnit(kFeet);
    EXPECT_FALSE(kept.IsDifferent(expected));

    // This scale differs from the defaults in its distances and page unit. Since the session
    // resets missing values, a tree with just the world unit must bring it to the same state as
    // the fresh scale above.
    CDrawingScale scale = Scale(kMillimetres, 2.0, kFeet, 3456.5);
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    fork->PutValue("WorldUnit", CVariant(long(kFeet)));
    scale.SetProperties(fork);
    EXPECT_FALSE(scale.IsDifferent(expected));
}

// The ratio divides by the page distance, so a zero would make it infinite. A bad value is
// replaced by 1 while the world distance beside it is kept: 144000 / 72000 gives 2. Minus zero,
// NaN and infinity take the same path.
TEST(DrawingScale, AFilesPageDistanceOfZeroOrLessIsRefused)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    for (const double bad : {0.0, -1.0, -0.0, kNaN, kInf}) {
        SCOPED_TRACE(bad);
        const CDrawingScale scale = Read({{"PageDistance", CVariant(bad)}, {"WorldDistance", CVariant(144000.0)}});
        EXPECT_DOUBLE_EQ(scale.GetPageDistance(), 1.0);
        EXPECT_TRUE(std::isfinite(scale.GetRatio()));
        EXPECT_DOUBLE_EQ(scale.GetRatio(), 2.0);
    }
    CDrawingScale scale;
    // Called directly, the setter reports the refusal and leaves the old distance in place.
    EXPECT_FALSE(scale.SetDistances(0.0, 72000.0));
    EXPECT_DOUBLE_EQ(scale.GetPageDistance(), 1.0);
}

TEST(DrawingScale, AFilesWorldDistanceOrUnitThatIsNoNumberOrNoLengthReadsAsTheDefault)
{
    const CDrawingScale distance = Read({{"WorldDistance", CVariant(QStringLiteral("nan"))}});
    EXPECT_DOUBLE_EQ(distance.GetWorldDistance(), 72000.0);
    // Types 8 and 12 do have ids in the mapping test below, yet they are not accepted as units of
    // a scale; 99 and -3 are in no table at all.
    for (const long unit : {8L, 12L, 99L, -3L}) {
        SCOPED_TRACE(unit);
        // A bad unit in a file is ordinary input, so it must be replaced without tripping a
        // program check; the recorder collects any that fail.
        VerifyRecorder checks;
        const CDrawingScale scale = Read({{"PageUnit", CVariant(unit)}, {"WorldUnit", CVariant(unit)}});
        EXPECT_EQ(scale.GetPageUnitType(), kInches);
        EXPECT_EQ(scale.GetWorldUnitType(), kInches);
        EXPECT_DOUBLE_EQ(scale.GetRatio(), 1.0);
        EXPECT_TRUE(checks.failures.empty());
    }
}

TEST(DrawingScale, UnitIdsMapBothWays)
{
    // Each row is a unit type and its id, and no type or id occurs twice, so both directions can
    // be checked from one table.
    const std::pair<int, int> kRows[] = {{0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 7},   {5, 20},
                                         {8, -10}, {10, 14}, {11, 4},  {12, 12}, {13, 5},  {14, 6},
                                         {15, 15}, {16, 16}, {17, 19}, {18, 17}, {19, 18}};
    VerifyRecorder checks;
    for (const auto& [type, id] : kRows) {
        SCOPED_TRACE(type);
        EXPECT_EQ(DrawingScaleUnitId(type), id);
        EXPECT_EQ(DrawingScaleUnitType(id), type);
    }
    EXPECT_TRUE(checks.failures.empty());
    // A type or an id outside the table falls back to 12 and fails one check each, which makes the
    // two recorded failures.
    EXPECT_EQ(DrawingScaleUnitId(6), 12);
    EXPECT_EQ(DrawingScaleUnitType(99), 12);
    EXPECT_EQ(checks.failures.size(), 2u);
}
