/*
 * Checks how a variant turns into text, back from text and into other kinds, and when two variants
 * are equal. Values in files are text, so what ToString writes the typed readers must accept, with
 * doubles coming back exactly. A conversion that fails returns false and leaves the caller's
 * number, point or id as it was. The last test follows the ownership of text that points into a
 * shared block, through copies, moves and assignments.
 */
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

TEST(VariantTest, TextFormsOfEveryKind)
{
    const QUuid id = QUuid::fromString(QStringLiteral("{6f9619ff-8b86-d011-b42d-00c04fc964ff}"));
    struct Case {
        const char* what;
        CVariant value;
        const char* text;
    };
    // Commas part the numbers within one value and semicolons part the points of an array. Doubles
    // take a short form, so 0.1 stays 0.1 and 2.0 becomes 2.
    const Case cases[] = {
        {"empty", CVariant(), ""},
        {"string", CVariant(QStringLiteral("a \"b\" & c")), "a \"b\" & c"},
        {"int32", CVariant(qint32(-42)), "-42"},
        {"uint32", CVariant(quint32(4294967295u)), "4294967295"},
        {"long", CVariant(long(-7)), "-7"},
        {"ulong", CVariant(static_cast<unsigned long>(7)), "7"},
        {"bool true", CVariant(true), "1"},
        {"bool false", CVariant(false), "0"},
        {"double", CVariant(0.1), "0.1"},
        {"double whole", CVariant(2.0), "2"},
        {"point", CVariant(POINT{3, -4}), "3,-4"},
        {"rect", CVariant(RECT{1, 2, 30, 40}), "1,2,30,40"},
        {"size", CVariant(SIZE{640, 480}), "640,480"},
        {"guid", CVariant(id), "{6f9619ff-8b86-d011-b42d-00c04fc964ff}"},
        {"angle", CVariant::FromAngle(-9000), "-9000"},
        {"transform", CVariant(CVariant::Transform{1, 0.5, -0.5, 1, 72000, -3.25}), "1,0.5,-0.5,1,72000,-3.25"},
        {"point array", CVariant(std::vector<POINT>{{0, 0}, {10, -20}}), "0,0;10,-20"},
        {"empty point array", CVariant(std::vector<POINT>{}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.ToString(), QString::fromUtf8(c.text));
    }
}

// Values read from files are text: every kind must come back from its own text form.
TEST(VariantTest, EveryKindReadsBackFromItsText)
{
    // Turns a value into a string variant, so that the readers below must parse text and cannot
    // just hand back a stored number.
    const auto fromText = [](const CVariant& v) { return CVariant(v.ToString()); };

    qint32 i = 0;
    // Written as a difference because 2147483648 does not fit a 32-bit int before the minus sign
    // is applied.
    EXPECT_TRUE(fromText(CVariant(qint32(-2147483647 - 1))).ToInt32(i));
    EXPECT_EQ(i, std::numeric_limits<qint32>::min());
    quint32 u = 0;
    EXPECT_TRUE(fromText(CVariant(quint32(4000000000u))).ToUInt32(u));
    EXPECT_EQ(u, 4000000000u);
    bool b = false;
    EXPECT_TRUE(fromText(CVariant(true)).ToBool(b));
    EXPECT_TRUE(b);
    POINT p;
    EXPECT_TRUE(fromText(CVariant(POINT{-1, 2})).ToPoint(p));
    EXPECT_EQ(p, (POINT{-1, 2}));
    RECT r;
    EXPECT_TRUE(fromText(CVariant(RECT{-1, -2, 3, 4})).ToRect(r));
    EXPECT_EQ(r, (RECT{-1, -2, 3, 4}));
    SIZE s;
    EXPECT_TRUE(fromText(CVariant(SIZE{5, 6})).ToSize(s));
    EXPECT_EQ(s, (SIZE{5, 6}));
    const QUuid id = QUuid::createUuid();
    QUuid readId;
    EXPECT_TRUE(fromText(CVariant(id)).ToGuid(readId));
    EXPECT_EQ(readId, id);
    qint32 angle = 0;
    EXPECT_TRUE(fromText(CVariant::FromAngle(35999)).ToAngle(angle));
    EXPECT_EQ(angle, 35999);
    const CVariant::Transform t{0.1, 1.0 / 3.0, -1e-9, 1e300, 12345.678, -0.0};
    CVariant::Transform readT;
    EXPECT_TRUE(fromText(CVariant(t)).ToTransform(readT));
    EXPECT_EQ(readT, t);
    const std::vector<POINT> points{{1, 2}, {-3, 4}, {5, -6}};
    std::vector<POINT> readPoints;
    EXPECT_TRUE(fromText(CVariant(points)).ToPointArray(readPoints));
    EXPECT_EQ(readPoints, points);
}

TEST(VariantTest, DoublesKeepEveryBitThroughText)
{
    // Thirds have no finite decimal form, so too few digits would show. The list also holds the
    // largest finite double and the smallest one above zero, where a reader that overflows or
    // drops subnormals would fail.
    const double values[] = {0.1, 1.0 / 3.0, 2.0 / 3.0, 1e-300, 1.7976931348623157e308, -123456789.123456789,
                             5e-324};
    for (double value : values) {
        SCOPED_TRACE(value);
        double read = 0;
        EXPECT_TRUE(CVariant(CVariant(value).ToString()).ToDouble(read));
        EXPECT_EQ(read, value);
    }
}

TEST(VariantTest, ImpossibleConversionsFailAndLeaveTheOutputAlone)
{
    struct Case {
        const char* text;
    };
    // Each text must be refused by all four readers: 1,2,3 has too many numbers for a point and
    // too few for a rectangle, and 99999999999 is over the 32-bit range.
    const Case cases[] = {{"abc"}, {""}, {"1,2,3"}, {"1;2"}, {"x,1"}, {"99999999999"}, {"{not-a-guid}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CVariant v(c.text);
        // Start values that none of the texts contain, so a reader that writes before it fails is
        // caught.
        qint32 i = 77;
        POINT p{7, 7};
        RECT r{7, 7, 7, 7};
        QUuid id = QUuid::createUuid();
        const QUuid before = id;
        EXPECT_FALSE(v.ToInt32(i));
        EXPECT_EQ(i, 77);
        EXPECT_FALSE(v.ToPoint(p));
        EXPECT_EQ(p, (POINT{7, 7}));
        EXPECT_FALSE(v.ToRect(r));
        EXPECT_FALSE(v.ToGuid(id));
        EXPECT_EQ(id, before);
    }
    // A point is no number and no rectangle.
    qint32 i = 5;
    RECT r{};
    EXPECT_FALSE(CVariant(POINT{1, 2}).ToInt32(i));
    EXPECT_FALSE(CVariant(POINT{1, 2}).ToRect(r));
}

TEST(VariantTest, NumbersConvertBetweenKindsWhenTheyFit)
{
    quint32 u = 0;
    EXPECT_TRUE(CVariant(qint32(-1)).ToUInt32(u));    // stored ids use -1 for "none"
    EXPECT_EQ(u, 0xFFFFFFFFu);
    qint32 i = 0;
    EXPECT_TRUE(CVariant(quint32(0xFFFFFFFFu)).ToInt32(i));
    EXPECT_EQ(i, -1);
    // Rounds to the nearest whole number; cutting off the fraction would give 2.
    EXPECT_TRUE(CVariant(2.6).ToInt32(i));
    EXPECT_EQ(i, 3);
    EXPECT_FALSE(CVariant(1e12).ToInt32(i));
    EXPECT_FALSE(CVariant(std::nan("")).ToInt32(i));
    double d = 0;
    EXPECT_TRUE(CVariant(qint32(-5)).ToDouble(d));
    EXPECT_EQ(d, -5.0);
    bool b = true;
    EXPECT_TRUE(CVariant("0").ToBool(b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(CVariant("True").ToBool(b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(CVariant(" 12 ").ToInt32(i));
    EXPECT_EQ(i, 12);
}

TEST(VariantTest, EqualityComparesKindAndValue)
{
    EXPECT_EQ(CVariant(qint32(1)), CVariant(qint32(1)));
    // Equal numbers are not enough: 1 as qint32 and 1 as quint32 differ, though such values
    // convert to each other.
    EXPECT_FALSE(CVariant(qint32(1)) == CVariant(quint32(1)));
    EXPECT_FALSE(CVariant(qint32(1)) == CVariant("1"));
    EXPECT_EQ(CVariant(std::vector<POINT>{{1, 2}}), CVariant(std::vector<POINT>{{1, 2}}));
    EXPECT_FALSE(CVariant(CVariant::Transform{}) == CVariant(CVariant::Transform{2, 0, 0, 2, 0, 0}));
}

// Text read from a file points into its bytes: every copy keeps them alive, and they go with the last value
// holding them, through copies, moves, assignments over other text and over itself.
TEST(VariantTest, TextInABlockLivesAsLongAsTheLastValueHoldingIt)
{
    struct CountedBlock : CVariant::TextBlock {
        int* gone = nullptr;
        ~CountedBlock() override { ++*gone; }
    };
    int firstGone = 0;
    int secondGone = 0;
    auto makeBlock = [](int& gone, const char* text) {
        CPtr<CountedBlock> block = MakePtr<CountedBlock>();
        block->gone = &gone;
        block->bytes = QByteArray(text);
        // The new pointer takes its own count before the local one goes out of scope, so the block
        // survives the return with the caller as its one holder.
        return CPtr<CVariant::TextBlock>(block.get());
    };
    // Declared after the counters, so it is destroyed before them, and outside the inner scope, so
    // it outlives the other values.
    std::optional<CVariant> kept;
    {
        CPtr<CVariant::TextBlock> first = makeBlock(firstGone, "alpha beta");
        CPtr<CVariant::TextBlock> second = makeBlock(secondGone, "gamma");
        // Six bytes skip "alpha " and the next four are "beta". The variant is given the block as
        // well as the pointer, so that it can keep the bytes alive.
        CVariant a = CVariant::FromUtf8(first, first->bytes.constData() + 6, 4);
        CVariant b = CVariant::FromUtf8(second, second->bytes.constData(), 5);
        first = nullptr;
        second = nullptr;
        EXPECT_EQ(firstGone + secondGone, 0);
        CVariant copy(a);
        CVariant moved(std::move(copy));
        const CVariant& same = moved;
        moved = same;   // over itself
        EXPECT_EQ(moved.ToString(), QStringLiteral("beta"));
        b = moved;      // the second block's last holder lets it go
        EXPECT_EQ(secondGone, 1);
        EXPECT_EQ(b.ToString(), QStringLiteral("beta"));
        // Replacing text by a number also gives up this value's hold on the first block.
        b = CVariant(qint32(3));
        a = std::move(moved);
        kept = a;
        EXPECT_EQ(firstGone, 0);
    }
    // The scope has destroyed a, b, copy and moved, so kept alone holds the first block.
    EXPECT_EQ(firstGone, 0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->ToString(), QStringLiteral("beta"));
    qint32 number = 0;
    EXPECT_FALSE(kept->ToInt32(number));
    // The last hold goes here, and a count of exactly 1 shows that the block was destroyed once.
    kept.reset();
    EXPECT_EQ(firstGone, 1);
    EXPECT_EQ(secondGone, 1);
}

} // namespace
