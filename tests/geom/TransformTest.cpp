/*
 * Checks the affine transform and the simpler transforms that convert to it: how each maps points,
 * how they combine, invert and split into parts, and how they are stored. Points are taken as
 * columns, so a matrix reads row by row, while += appends a step that runs after those already
 * there. Most other tests build on that order, and rounding, tolerances and singular matrices are
 * checked at their borders.
 */
#include "GeomTestUtil.h"

#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtShearX.h"
#include "platform/geom/O2DLtShearY.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DVector.h"
#include "platform/kernel/Variant.h"

#include <2geom/affine.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using std::numbers::pi;

namespace {

struct MapCase {
    std::string name;
    // The special transforms are converted to the general form here, so the table checks the
    // conversion as well.
    O2DLtGeneral t;
    CPoint in;
    CPoint out;
};

TEST(O2DLtGeneral, EveryConstructorMapsAsItsMatrixSays)
{
    // (1, 2, 3, 4, 5, 6) gives x = 1 + 2 + 3 = 6 and y = 4 + 5 + 6 = 15 for the point (1, 1).
    // Positive rotations turn anticlockwise on screen in hundredths of a degree, whereas FromPolar
    // takes radians clockwise. In the rectangle form the target comes first and the source second:
    // with a source of no width x is just moved, 12 - 10 + 5 = 7, while y is scaled by 4.5 to 27.5
    // and rounds to 28.
    const MapCase kCases[] = {
        {"identity", O2DLtGeneral(), {3, 4}, {3, 4}},
        {"script order", O2DLtGeneral(1, 2, 3, 4, 5, 6), {1, 1}, {6, 15}},
        {"translate, halves away from zero", O2DLtTranslate(10.5, -10.5), {0, 0}, {11, -11}},
        {"translate by point", O2DLtTranslate(CPoint(5, -7)), {1, 1}, {6, -6}},
        {"translate by size", O2DLtTranslate(CSize(2, 3)), {1, 1}, {3, 4}},
        {"polar, clockwise radians", O2DLtTranslate::FromPolar(100, pi / 2), {0, 0}, {0, 100}},
        {"scale", O2DLtScale(2, 3), {5, 5}, {10, 15}},
        {"uniform mirror", O2DLtScale(-1), {5, -2}, {-5, 2}},
        {"rotate a quarter: up the screen", O2DLtRotate(9000), {1000, 0}, {0, -1000}},
        {"rotate 30 degrees", O2DLtRotate(3000), {1000, 0}, {866, -500}},
        {"shear x", O2DLtShearX(0.5), {10, 20}, {20, 20}},
        {"shear y", O2DLtShearY(0.5), {10, 20}, {10, 25}},
        {"rect onto rect", O2DLtGeneral(CRect(0, 0, 100, 200), CRect(10, 10, 20, 20)), {15, 15}, {50, 100}},
        {"swapped corners mirror", O2DLtGeneral(CRect(100, 0, 0, 100), CRect(0, 0, 10, 10)), {2, 3}, {80, 30}},
        {"zero-width source keeps factor 1", O2DLtGeneral(CRect(5, 5, 50, 50), CRect(10, 0, 10, 10)), {12, 5}, {7, 28}},
        {"about a point", O2DLtGeneral(CPoint(100, 100), O2DLtRotate(18000)), {110, 100}, {90, 100}},
        {"then translate", O2DLtGeneral::TransformPlusTranslate(O2DLtScale(2), CSize(1, 1)), {3, 3}, {7, 7}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CPoint p = c.in;
        c.t.ApplyTo(p);
        EXPECT_EQ(p, c.out);
    }
}

TEST(O2DLtGeneral, CompositionReadsFirstThenNext)
{
    O2DLtGeneral moveThenScale = O2DLtTranslate(10, 0);
    moveThenScale += O2DLtScale(2);
    O2DLtGeneral scaleThenMove = O2DLtTranslate(10, 0);
    // AddRight puts the scale before the move already held, the opposite of +=. From x = 1 that
    // gives 1 * 2 + 10 = 12, where += gives (1 + 10) * 2 = 22.
    scaleThenMove.AddRight(O2DLtScale(2));

    CPoint a(1, 0);
    moveThenScale.ApplyTo(a);
    EXPECT_EQ(a, CPoint(22, 0));
    CPoint b(1, 0);
    scaleThenMove.ApplyTo(b);
    EXPECT_EQ(b, CPoint(12, 0));
}

// Saved transforms and goldens hold the geometry library's products: composing must give them to the last bit,
// signed zeros and rounding included.
TEST(O2DLtGeneral, CompositionIsTheGeometryLibrarysProductBitForBit)
{
    const auto toAffine = [](const O2DLtGeneral& t) {
        // The library keeps the two factors of x together, then those of y, then the move, so the
        // middle coefficients change places.
        return Geom::Affine(t.GetM11(), t.GetM21(), t.GetM12(), t.GetM22(), t.GetM13(), t.GetM23());
    };
    // Comparing bytes tells -0.0 from 0.0, which == does not, and lets a NaN match an identical
    // NaN.
    const auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The fixed cases bring in signed zeros and magnitudes whose products overflow, such as 1e300
    // * 1e300.
    std::vector<O2DLtGeneral> cases = {
        O2DLtGeneral(), O2DLtTranslate(1, 0), O2DLtTranslate(-1, 0), O2DLtTranslate(0.1, -0.3),
        O2DLtGeneral(-0.0, 0.0, -0.0, -0.0, -0.0, 0.0), O2DLtGeneral(1, -0.0, 5, -0.0, 1, -7),
        O2DLtRotate(4500), O2DLtScale(-2, 3), O2DLtShearX(0.4), O2DLtGeneral(1e300, 1e-300, 1e308, -1e-308, 3, 1e15),
    };
    // The fixed seed repeats the same transforms on each run, so a failure can be reproduced.
    std::mt19937_64 random(85);
    std::uniform_real_distribution<double> coefficient(-1e4, 1e4);
    for (int i = 0; i < 200; ++i)
        cases.emplace_back(coefficient(random), coefficient(random), coefficient(random), coefficient(random),
                           coefficient(random), coefficient(random));
    // Ten fixed and 200 random transforms are paired in both orders, also with themselves, which
    // makes 44100 products.
    for (const O2DLtGeneral& first : cases) {
        for (const O2DLtGeneral& next : cases) {
            O2DLtGeneral ours = first;
            ours += next;
            const Geom::Affine theirs = toAffine(first) * toAffine(next);
            // Undoes the swap made in toAffine, so that both arrays run row by row.
            const double expected[6] = {theirs[0], theirs[2], theirs[4], theirs[1], theirs[3], theirs[5]};
            const double got[6] = {ours.GetM11(), ours.GetM12(), ours.GetM13(),
                                   ours.GetM21(), ours.GetM22(), ours.GetM23()};
            for (int k = 0; k < 6; ++k)
                ASSERT_TRUE(sameBits(got[k], expected[k])) << "coefficient " << k << ": " << got[k] << " vs "
                                                           << expected[k];
        }
    }
    O2DLtGeneral self = O2DLtRotate(1234);
    const Geom::Affine squared = toAffine(self) * toAffine(self);
    // Both operands are the same object. Writing one coefficient before the others have been
    // computed from the old values would spoil the product.
    self += self;
    EXPECT_TRUE(sameBits(self.GetM12(), squared[2]));
    EXPECT_TRUE(sameBits(self.GetM21(), squared[1]));
}

TEST(O2DLtGeneral, InverseUndoesAndSingularHasNone)
{
    // The steps mix rotation, shear, a mirroring scale and a move, so every coefficient takes part
    // in the inversion.
    O2DLtGeneral t(O2DLtRotate(1234));
    t += O2DLtShearX(0.4);
    t += O2DLtScale(-2, 3);
    t += O2DLtTranslate(100, -50);
    const auto inverse = t.GetInverse();
    ASSERT_TRUE(inverse.has_value());
    O2DLtGeneral roundTrip = t;
    roundTrip += *inverse;
    EXPECT_TRUE(roundTrip.IsAlmostEqual(O2DLtGeneral(), 1e-12));

    EXPECT_FALSE(O2DLtScale(0, 1).GetInverse().has_value());
    // The rows (1, 2) and (2, 4) are multiples of each other, so the determinant 1 * 4 - 2 * 2 is
    // zero.
    EXPECT_FALSE(O2DLtGeneral(1, 2, 0, 2, 4, 0).IsInvertible());
    // The determinant is 1e-14, not zero, but already too small to count as invertible.
    EXPECT_FALSE(O2DLtScale(1e-7, 1e-7).GetInverse().has_value());
}

TEST(O2DLtGeneral, IdentityAndTranslationTolerances)
{
    // For the identity a move may be off by 1e-7, and by 1e-6 further down, but not by 1e-5.
    // IsTranslation does not look at the size of the move, just at the other four coefficients.
    EXPECT_TRUE(O2DLtTranslate(1e-7, 0).IsIdentity());
    EXPECT_FALSE(O2DLtTranslate(1e-5, 0).IsIdentity());
    EXPECT_TRUE(O2DLtTranslate(1e-5, 0).IsTranslation());
    EXPECT_TRUE(O2DLtGeneral(1 + 1e-10, 0, 5, 0, 1, 5).IsTranslation());
    // A hundredth of a degree already puts about 1.7e-4 off the diagonal, beyond the tolerance.
    EXPECT_FALSE(O2DLtRotate(1).IsTranslation());
    EXPECT_FALSE(O2DLtScale(1.001).IsIdentity());
    EXPECT_FALSE(O2DLtGeneral(-0.0, 0, 0, 0, 1, 0).IsTranslation());
    EXPECT_TRUE(O2DLtGeneral(1, -0.0, -0.0, -0.0, 1, 1e-6).IsIdentity());
    // Comparisons with NaN are false, so a test that merely looks for a difference above the
    // tolerance would let it pass.
    EXPECT_FALSE(O2DLtGeneral(1, std::nan(""), 0, 0, 1, 0).IsTranslation());
    EXPECT_FALSE(O2DLtTranslate(std::nan(""), 0).IsIdentity());
}

// Runs the steps in the order listed, starting from the identity.
O2DLtGeneral compose(std::initializer_list<O2DLtGeneral> steps)
{
    O2DLtGeneral out;
    for (const auto& s : steps)
        out += s;
    return out;
}

TEST(O2DLtGeneral, DecompositionsRebuildTheTransform)
{
    const std::pair<const char*, O2DLtGeneral> kCases[] = {
        {"rotation", O2DLtRotate(3000)},
        {"shear", O2DLtShearX(0.3)},
        {"mirror", O2DLtScale(-1, 1)},
        {"non-uniform scale", O2DLtScale(2, 0.5)},
        {"everything", compose({O2DLtScale(-2, 3), O2DLtShearX(0.4), O2DLtRotate(1234), O2DLtTranslate(7, -9)})},
        {"shear y and rotation", compose({O2DLtShearY(-0.7), O2DLtRotate(-20000), O2DLtScale(0.5, 4)})},
    };
    for (const auto& [name, t] : kCases) {
        SCOPED_TRACE(name);
        O2DLtScale s(1);
        O2DLtGeneral rest;
        // The scale is the step that runs first and rest follows it, as the compose call below
        // confirms.
        t.DecomposeScaleGeometrically(s, rest);
        EXPECT_GE(s.GetScaleX(), 0);
        EXPECT_TRUE(compose({s, rest}).IsAlmostEqual(t, 1e-9));
        // The scale carries the whole determinant, including a mirror's sign. As the x factor is
        // not negative, that sign ends up in y.
        EXPECT_NEAR(s.GetScaleX() * s.GetScaleY(), t.GetDeterminant(), 1e-9);

        O2DDblPoint move;
        O2DDblPoint s1;
        O2DDblPoint s2;
        double r1 = 0;
        double r2 = 0;
        t.PolarDecompose(move, s1, r1, r2, s2);
        // The second scale stays at 1 because the first scale and the two rotations already
        // describe the linear part.
        EXPECT_EQ(s2, O2DDblPoint(1, 1));
        // The first angle is kept within one turn, above -pi and up to pi, with slack for
        // rounding.
        EXPECT_GT(r1, -pi - 1e-12);
        EXPECT_LE(r1, pi + 1e-12);
        EXPECT_EQ(s1.y < 0, t.GetDeterminant() < 0);
        O2DLtGeneral rebuilt;
        rebuilt.PolarCompose(move, s1, r1, r2, s2);
        EXPECT_TRUE(rebuilt.IsAlmostEqual(t, 1e-9));
    }
}

TEST(O2DLtGeneral, DecompositionValues)
{
    const O2DLtGeneral t = compose({O2DLtScale(2, 3), O2DLtRotate(3000), O2DLtTranslate(5, 6)});
    const O2DLtScale s = t.GetScale();
    EXPECT_NEAR(s.GetScaleX(), 2, 1e-12);
    EXPECT_NEAR(s.GetScaleY(), 3, 1e-12);
    EXPECT_NEAR(t.GetShearX(), 0, 1e-12);
    O2DDblPoint move;
    O2DDblPoint scale;
    double angle = 0;
    double shear = 0;
    t.DecomposeGeometrically(move, scale, angle, shear);
    EXPECT_EQ(move, O2DDblPoint(5, 6));
    // The rotation was given as 3000 hundredths of a degree but comes back in radians.
    EXPECT_NEAR(angle, pi / 6, 1e-12);

    // A mirror in x equals a mirror in y followed by a half turn, so the negative factor is
    // reported for y.
    const O2DLtScale mirror = O2DLtGeneral(O2DLtScale(-1, 1)).GetScale();
    EXPECT_NEAR(mirror.GetScaleX(), 1, 1e-12);
    EXPECT_NEAR(mirror.GetScaleY(), -1, 1e-12);
    EXPECT_NEAR(O2DLtGeneral(O2DLtShearX(0.25)).GetShearX(), 0.25, 1e-12);

    // The first column is zero, so the plane collapses onto a line. Both factors are 0 then,
    // although the y axis still maps to (1, 1).
    const O2DLtScale flat = O2DLtGeneral(0, 1, 0, 0, 1, 0).GetScale();
    EXPECT_EQ(flat.GetScaleX(), 0);
    EXPECT_EQ(flat.GetScaleY(), 0);

    O2DDblPoint s1;
    O2DDblPoint s2;
    // The angles start at 1, so the zeros checked below must have been written by the call.
    double r1 = 1;
    double r2 = 1;
    O2DLtGeneral(O2DLtScale(3, 2)).PolarDecompose(move, s1, r1, r2, s2);
    EXPECT_NEAR(s1.x, 3, 1e-12);
    EXPECT_NEAR(s1.y, 2, 1e-12);
    EXPECT_NEAR(r1, 0, 1e-12);
    EXPECT_NEAR(r2, 0, 1e-12);
}

TEST(O2DLtGeneral, ShearThenRotateGivesTheIsometricTopFace)
{
    // The shear takes the y axis to (577, 1000), which points at 300 degrees anticlockwise on
    // screen. Turning by 30 brings it to 330, and the x axis, which the shear leaves alone, to 30.
    O2DLtGeneral t = O2DLtShearX(std::tan(pi / 6));
    t += O2DLtRotate(3000);
    O2DDblPoint x(1000, 0);
    O2DDblPoint y(0, 1000);
    t.ApplyTo(x);
    t.ApplyTo(y);
    EXPECT_EQ(O2DVector(x.x, x.y).AntiClockwiseAngle(), 3000);
    EXPECT_EQ(O2DVector(y.x, y.y).AntiClockwiseAngle(), 33000);
}

TEST(O2DLtGeneral, RectanglesSizesAndLengths)
{
    CRect r(0, 0, 10, 10);
    O2DLtScale(-1, 1).ApplyTo(r);
    EXPECT_EQ(r, CRect(0, 0, -10, 10)) << "corners mapped, not normalised";

    CRect box(0, 0, 100, 100);
    // The far corner lands at x = 141.4 and the box ends at 142, so edges are rounded outwards and
    // the mapped shape stays covered.
    O2DLtRotate(4500).ApplyToMaxRect(box);
    EXPECT_EQ(box, CRect(0, -71, 142, 71));

    CSize s(10, 0);
    O2DLtGeneral t = O2DLtRotate(9000);
    t += O2DLtTranslate(500, 500);
    t.ApplyTo(s);
    EXPECT_EQ(s, CSize(0, -10)) << "sizes ignore the move";

    // A length is scaled by the square root of the determinant's size: sqrt(2 * 8) = 4 gives 40,
    // and a mirror does not make it negative.
    EXPECT_DOUBLE_EQ(O2DLtScale(2, 8).ApplyTo(10.0), 40);
    EXPECT_DOUBLE_EQ(O2DLtScale(-2, 8).ApplyTo(10.0), 40);
    // 4.5 rounds to 5 and -4.5 to -5, away from zero for both integer types.
    EXPECT_EQ(O2DLtScale(1.5).ApplyTo(3L), 5L);
    EXPECT_EQ(O2DLtScale(1.5).ApplyTo(-3), -5);
}

TEST(O2DLtGeneral, VariantAndBinaryFormsRoundTripExactly)
{
    // The last coefficient has no short decimal form, so text with too few digits would not come
    // back equal.
    const O2DLtGeneral t(1.1, -2.2, 3.3e7, 4.4, 5.5, 6.6 + 1.0 / 3.0);
    const CVariant value = t.ToVariant();
    const auto direct = O2DLtGeneral::FromVariant(value);
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(*direct, t);
    // Files keep the text form.
    const auto fromText = O2DLtGeneral::FromVariant(CVariant(value.ToString()));
    ASSERT_TRUE(fromText.has_value());
    EXPECT_EQ(*fromText, t);
    // The variant names the coefficients the row-vector way.
    CVariant::Transform raw;
    ASSERT_TRUE(value.ToTransform(raw));
    // The variant's m21 holds what the transform calls m12, and dx holds m13. Mixing up the two
    // conventions would transpose saved transforms.
    EXPECT_EQ(raw.m21, -2.2);
    EXPECT_EQ(raw.dx, 3.3e7);
    EXPECT_FALSE(O2DLtGeneral::FromVariant(CVariant(QStringLiteral("not a transform"))).has_value());

    const QByteArray bytes = t.ToBinary();
    // Six doubles of eight bytes, with no header.
    ASSERT_EQ(bytes.size(), 48);
    double first = 0;
    std::memcpy(&first, bytes.constData(), 8);   // the test machine is little-endian
    EXPECT_EQ(first, 1.1);
    const auto back = O2DLtGeneral::FromBinary(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, t);
    // One missing byte is enough for the data to be refused.
    EXPECT_FALSE(O2DLtGeneral::FromBinary(bytes.left(47)).has_value());
}

} // namespace
