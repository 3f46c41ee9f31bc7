/*
 * Tests O2DEnvelope, which maps points of an undistorted box into a shape bounded by an editable
 * closed curve, and O2DEnvelopeStyles, the table of its presets. Map moves a single point, ApplyTo
 * moves the points it is given, and ApplyToExpand first divides edges into short pieces so that
 * they can bend. A transform is applied after the mapping and survives a new box. Changes made
 * through GetEditCurve reach the mapping only when UnlockCurves is called.
 */
#include "GeomTestUtil.h"

#include "platform/geom/O2DEnvelope.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

namespace {

O2DDblPoint dbl(const CPoint& p)
{
    return {double(p.x), double(p.y)};
}

// Compares each axis on its own, since mapped points are rounded to whole units.
bool near(const CPoint& a, const CPoint& b, int tol = 2)
{
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol;
}

} // namespace

TEST(Envelope, DefaultMapsEveryPointOntoItself)
{
    const O2DEnvelope envelope;
    // The last point lies outside the default square of 0 to 72000, and the identity has to hold
    // there too.
    for (const CPoint p : {CPoint(0, 0), CPoint(72000, 72000), CPoint(12345, 60000), CPoint(-5000, 80000)})
        EXPECT_TRUE(near(envelope.Map(dbl(p)), p, 1)) << p << " -> " << envelope.Map(dbl(p));
}

TEST(Envelope, EveryPresetTakesTheBoxCornersToItsShapeCorners)
{
    const CRect box(10000, 20000, 110000, 70000);
    for (int style = 0; style < O2DGetDefaultEnvelopeStyles().GetSize(); ++style) {
        SCOPED_TRACE(style);
        // Works on a copy, so the table of presets stays unchanged for the other tests.
        O2DEnvelope envelope = *O2DGetDefaultEnvelopeStyles().GetAt(style);
        envelope.SetUndistortedBBox(box);
        const O2DCurve& curve = envelope.GetEditCurve().GetAt(0);
        // The order is top left, top right, bottom right, bottom left, and must match
        // GetCorners(), whose entries are point indices into the edit curve.
        const CPoint boxCorners[4] = {box.TopLeft(), CPoint(box.right, box.top), box.BottomRight(),
                                      CPoint(box.left, box.bottom)};
        for (int i = 0; i < 4; ++i) {
            const CPoint shapeCorner = curve.GetPoint(envelope.GetCorners()[size_t(i)]);
            EXPECT_TRUE(near(envelope.Map(dbl(boxCorners[i])), shapeCorner)) << i;
        }
    }
    EXPECT_EQ(O2DGetDefaultEnvelopeStyles().GetAt(24), nullptr);
    EXPECT_EQ(O2DGetDefaultEnvelopeStyles().GetAt(-1), nullptr);
}

TEST(Envelope, ExpandBendsTheMiddleOfALongEdge)
{
    // Preset 2 arches the top side upwards: the middle of the box's top edge rises, its ends stay.
    O2DEnvelope envelope = *O2DGetDefaultEnvelopeStyles().GetAt(2);
    envelope.SetUndistortedBBox(CRect(0, 0, 72000, 36000));
    O2DPolyPolygon edge(O2DArrayPoint{CPoint(0, 0), CPoint(72000, 0)});
    // The same object serves as input and output. At most 2880 per piece cuts the edge of 72000
    // into 25 pieces.
    envelope.ApplyToExpand(edge, edge, 2880);
    const O2DArrayPoint bent = edge.GetPolyAt(0);
    ASSERT_GE(bent.GetSize(), 25);
    EXPECT_TRUE(near(bent[0], CPoint(0, 0)));
    EXPECT_TRUE(near(bent[bent.GetSize() - 1], CPoint(72000, 0)));
    // The arch rises by a quarter of the box height (drawn in a square, halved with the box) at the middle.
    EXPECT_LT(bent[bent.GetSize() / 2].y, -36000 / 5);
    // Without ApplyToExpand the two points alone would stay a straight line.
    O2DArrayPoint ends{CPoint(0, 0), CPoint(72000, 0)};
    envelope.ApplyTo(ends, ends);
    EXPECT_EQ(ends.GetSize(), 2);
}

TEST(Envelope, ClosedContourBendsItsClosingEdgeToo)
{
    O2DEnvelope envelope = *O2DGetDefaultEnvelopeStyles().GetAt(3);
    envelope.SetUndistortedBBox(CRect(0, 0, 72000, 72000));
    // Only the four corners are given; the flag marks the contour closed, so the edge from the
    // last corner to the first is implied.
    O2DPolyPolygon square(O2DArrayPoint{CPoint(0, 0), CPoint(72000, 0), CPoint(72000, 72000), CPoint(0, 72000)}, true);
    envelope.ApplyToExpand(square, square, 2880);
    // 4 edges of 72000 in pieces of at most 2880: 25 pieces each, the closing edge not repeating the start.
    EXPECT_EQ(square.GetPolyAt(0).GetSize(), 100);
    EXPECT_TRUE(square.IsClosed());
}

TEST(Envelope, TransformMovesTheMappingAndUndoesForComparison)
{
    O2DEnvelope envelope = *O2DGetDefaultEnvelopeStyles().GetAt(7);
    envelope.SetUndistortedBBox(CRect(0, 0, 50000, 30000));
    const O2DEnvelope untouched = envelope;
    // Sends (x, y) to (100000 - y, x + 20000); the origin, for example, goes to (100000, 20000).
    const O2DLtGeneral turn(0, -1, 100000, 1, 0, 20000);   // a quarter turn and a move
    envelope.Transform(turn);
    for (const CPoint p : {CPoint(0, 0), CPoint(25000, 15000), CPoint(50000, 7000)}) {
        // The expected point is mapped by the untransformed envelope first and turned afterwards.
        // The other order would give a different result.
        CPoint expected = untouched.Map(dbl(p));
        turn.ApplyTo(expected);
        EXPECT_TRUE(near(envelope.Map(dbl(p)), expected)) << p;
    }
    // The comparison disregards the transform, so the turned envelope still equals its untouched
    // copy, while another preset does not.
    EXPECT_TRUE(envelope.IsUntransformedEqual(untouched));
    EXPECT_FALSE(envelope.IsUntransformedEqual(*O2DGetDefaultEnvelopeStyles().GetAt(2)));
}

TEST(Envelope, NewBoxKeepsTheShapeAndThePlacement)
{
    O2DEnvelope envelope = *O2DGetDefaultEnvelopeStyles().GetAt(5);
    // The move is set before the box, to show that a new box does not discard it: the corners
    // below still come out shifted by (1000, 2000).
    envelope.Transform(O2DLtGeneral(1, 0, 1000, 0, 1, 2000));
    // A reversed box is normalised; an empty one is refused.
    envelope.SetUndistortedBBox(CRect(40000, 20000, 0, 0));
    EXPECT_EQ(envelope.GetUndistortedBBox(), CRect(0, 0, 40000, 20000));
    EXPECT_TRUE(near(envelope.Map(O2DDblPoint{0, 0}), CPoint(1000, 2000)));
    EXPECT_TRUE(near(envelope.Map(O2DDblPoint{40000, 20000}), CPoint(41000, 22000)));
    // Left and right are both 5, so the box has no width to scale by, and the previous one stays
    // in force.
    envelope.SetUndistortedBBox(CRect(5, 5, 5, 100));
    EXPECT_EQ(envelope.GetUndistortedBBox(), CRect(0, 0, 40000, 20000));
}

TEST(Envelope, EditedCurveTakesEffectOnUnlockAndALostShapeGivesTheIdentity)
{
    O2DEnvelope envelope;
    O2DCurve& curve = envelope.GetEditCurve().GetAt(0);
    curve.SetPoint(envelope.GetCorners()[1], CPoint(72000, -10000));   // top-right corner raised
    // The curve already holds the raised corner, but the mapping still follows the old shape until
    // the unlock.
    EXPECT_TRUE(near(envelope.Map(O2DDblPoint{72000, 0}), CPoint(72000, 0)));
    envelope.UnlockCurves();
    EXPECT_TRUE(near(envelope.Map(O2DDblPoint{72000, 0}), CPoint(72000, -10000)));

    // Deleting these nodes leaves a curve that can no longer serve as an envelope shape. The
    // unlock then restores the default curve of 13 points, and with it the identity mapping.
    envelope.GetEditCurve().GetAt(0).DeleteNodes(3, 6);
    envelope.UnlockCurves();
    EXPECT_TRUE(near(envelope.Map(O2DDblPoint{72000, 0}), CPoint(72000, 0)));
    EXPECT_EQ(envelope.GetEditCurve().GetAt(0).GetPointCount(), 13);
}

TEST(Envelope, UserStyleIsSetAndResetByReinit)
{
    O2DEnvelopeStyles styles;
    O2DEnvelope user = *styles.GetAt(3);
    // Overwrites entry 1 with a copy of preset 3. Reinit brings back the plain default envelope
    // there, and the table keeps its 24 entries.
    styles.SetAt(1, user);
    EXPECT_TRUE(styles.GetAt(1)->IsUntransformedEqual(user));
    styles.Reinit();
    EXPECT_TRUE(styles.GetAt(1)->IsUntransformedEqual(O2DEnvelope()));
    EXPECT_EQ(styles.GetSize(), 24);
}
