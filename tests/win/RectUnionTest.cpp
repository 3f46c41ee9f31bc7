// The one rectangle union: Win32's rule by default, and the two other readings of "empty" its callers name.
#include "platform/win/Rect.h"

#include <gtest/gtest.h>

namespace {

// One union to check: the operands, the rule for leaving an operand out, and the rectangle that
// must come out.
struct RectUnionCase {
    const char* name;
    CRect a;
    CRect b;
    UnionSkips skip;
    CRect expected;
};

// NoArea drops an operand with no width or no height, swapped edges included; Null drops only the
// all-zero rectangle; Nothing drops neither. The flat {50, 50, 80, 50} shows the difference: under
// NoArea it adds nothing to {1, 2, 3, 4}, while under Null it stretches {0, 0, 10, 10} to {0, 0,
// 80, 50}.
const RectUnionCase kRectUnionCases[] = {
    {"overlapping", {0, 0, 10, 10}, {5, 5, 20, 15}, UnionSkips::NoArea, {0, 0, 20, 15}},
    {"apart", {-10, -10, -5, -5}, {5, 5, 6, 6}, UnionSkips::NoArea, {-10, -10, 6, 6}},
    {"nested", {0, 0, 10, 10}, {2, 2, 3, 3}, UnionSkips::NoArea, {0, 0, 10, 10}},
    {"null adds nothing", {}, {1, 2, 3, 4}, UnionSkips::NoArea, {1, 2, 3, 4}},
    {"flat adds nothing", {1, 2, 3, 4}, {50, 50, 80, 50}, UnionSkips::NoArea, {1, 2, 3, 4}},
    {"point adds nothing", {50, 50, 50, 50}, {1, 2, 3, 4}, UnionSkips::NoArea, {1, 2, 3, 4}},
    {"swapped adds nothing", {1, 2, 3, 4}, {10, 10, 5, 20}, UnionSkips::NoArea, {1, 2, 3, 4}},
    {"both without area give null", {50, 50, 80, 50}, {5, 5, 5, 5}, UnionSkips::NoArea, {}},
    {"flat counts past null", {}, {50, 50, 80, 50}, UnionSkips::Null, {50, 50, 80, 50}},
    {"flat stretches", {0, 0, 10, 10}, {50, 50, 80, 50}, UnionSkips::Null, {0, 0, 80, 50}},
    {"point stretches", {40, 60, 40, 60}, {0, 0, 10, 10}, UnionSkips::Null, {0, 0, 40, 60}},
    {"two flats", {0, 5, 10, 5}, {5, 0, 5, 20}, UnionSkips::Null, {0, 0, 10, 20}},
    {"null skipped", {1, 2, 3, 4}, {}, UnionSkips::Null, {1, 2, 3, 4}},
    {"both null", {}, {}, UnionSkips::Null, {}},
    {"seeded: null reaches the origin", {5, 5, 10, 10}, {}, UnionSkips::Nothing, {0, 0, 10, 10}},
    {"seeded: flat counts", {5, 5, 10, 10}, {20, 7, 30, 7}, UnionSkips::Nothing, {5, 5, 30, 10}},
};

TEST(RectUnion, LeavesOutWhatItsRuleNamesAndHoldsTheRest)
{
    for (const RectUnionCase& c : kRectUnionCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnionOf(c.a, c.b, c.skip), c.expected);
        // The operands swapped must give the same result, so a rule applied to just one side would
        // fail here.
        EXPECT_EQ(UnionOf(c.b, c.a, c.skip), c.expected);
    }
}

TEST(RectUnion, MemberFormSaysWhetherTheResultHasArea)
{
    // r is both the target and an operand in the calls below, so its old edges must be read before
    // they are overwritten. Each check also starts from the value the previous one left.
    CRect r(1, 1, 1, 1);
    EXPECT_FALSE(r.UnionRect(r, CRect(5, 5, 9, 5)));
    EXPECT_EQ(r, CRect());
    EXPECT_TRUE(r.UnionRect(r, CRect(2, 3, 4, 5)));
    EXPECT_EQ(r, CRect(2, 3, 4, 5));
    EXPECT_TRUE(r.UnionRect(r, CRect(0, 0, 1, 1)));
    EXPECT_EQ(r, CRect(0, 0, 4, 5));
    // Being in a static_assert, this also requires the union and the comparison to stay usable at
    // compile time.
    static_assert(UnionOf(CRect(0, 0, 1, 1), CRect(1, 1, 2, 2)) == CRect(0, 0, 2, 2));
}

} // namespace

TEST(RectArea, ARectangleWiderThanAnIntStillHasArea)
{
    // Twice kFar is 2147486424, which is 2777 more than a 32-bit int holds. A test for area that
    // subtracts the edges in 32 bits would wrap: the wide rectangle would look negative and the
    // swapped one positive.
    constexpr LONG kFar = (1 << 30) + 1388;
    const struct {
        const char* name;
        CRect rect;
        bool empty;
    } cases[] = {
        {"wider and taller than an int", {-kFar, -kFar, kFar, kFar}, false},
        {"wider than an int, flat", {-kFar, 5, kFar, 5}, true},
        {"swapped across the range", {kFar, -kFar, -kFar, kFar}, true},
        {"ordinary", {0, 0, 1, 1}, false},
        {"point", {3, 3, 3, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rect.IsRectEmpty(), c.empty);
    }
}
