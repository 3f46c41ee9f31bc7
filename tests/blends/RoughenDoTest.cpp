/*
 * Checks a drawing object that roughens its child's outline, either by pushing nodes sideways with
 * pseudo-random values (style 0) or by cutting teeth along scissor profiles (styles above 0). The
 * first tests call the static building blocks directly: the value sequence, the shift of one node
 * and the treatment of one contour. The later ones build an object around a rectangle, change it,
 * copy it or pass it through a property tree, and compare flattened outlines point by point. For
 * style 0 those comparisons rest on a seed or a stored list bringing back the same values.
 */
#include "blends/RoughenDo.h"

#include "document/Layer.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DScissorManager.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

CPtr<CPolyCurveDo> Rectangle(const CRect& r)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    return MakePtr<CPolyCurveDo>(curves);
}

// The child goes in with the constructor, before the amount, because SetAmount limits the amount
// by the child's smaller side: 1.5 x 36000 = 54000 here. The amounts of the outline tests, up to
// 8000, lie well inside that and are stored unchanged.
CPtr<CRoughenDo> Roughened(double amount, int style = 0)
{
    auto roughen = MakePtr<CRoughenDo>(CPtr<CBaseDo>(Rectangle(CRect(0, 0, 72000, 36000))), style);
    roughen->SetAmount(amount);
    return roughen;
}

// Every point of the outline, in order.
std::vector<CPoint> OutlinePoints(const O2DOutline& outline)
{
    std::vector<CPoint> points;
    for (int i = 0; i < outline.GetSize(); ++i) {
        const O2DPolyPolygon& set = outline.GetAt(i);
        for (int j = 0; j < set.GetSize(); ++j)
            points.push_back(set[j]);
    }
    return points;
}

std::vector<CPoint> DrawnPoints(CRoughenDo& roughen)
{
    O2DOutline outline;
    roughen.GetFlatOutline(outline, 1);
    return OutlinePoints(outline);
}

std::vector<CPoint> PreviewPoints(CRoughenDo& roughen, double amount)
{
    O2DOutline outline;
    roughen.GetPreviewOutline(outline, 1, amount);
    return OutlinePoints(outline);
}

// The session has to be declared before the root: members are initialised in that order, and the
// root is asked from the session. The struct also holds the session for as long as a test uses the
// raw root pointer.
struct Tree {
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* root = session->GetFork("document", true);
};

} // namespace

// Each draw is stored less 16383, so values fall on both sides of zero: 41 becomes -16342, 18467
// becomes 2084 and 6334 becomes -10049. A longer request starts with the same values as a shorter
// one from the same seed, so a sequence can be extended later.
TEST(RoughenDo, TheGeneratorIsTheLinearCongruentialSequenceOfItsSeed)
{
    // The first three draws of the sequence seeded with 1 are 41, 18467 and 6334.
    EXPECT_EQ(CRoughenDo::SequenceFrom(1, 3), (std::vector<qint32>{41 - 16383, 18467 - 16383, 6334 - 16383}));
    const std::vector<qint32> many = CRoughenDo::SequenceFrom(12345, 2000);
    for (const qint32 value : many) {
        EXPECT_GE(value, CRoughenDo::kMinValue);
        EXPECT_LE(value, CRoughenDo::kMaxValue);
    }
    EXPECT_EQ(CRoughenDo::SequenceFrom(12345, 10), std::vector<qint32>(many.begin(), many.begin() + 10));
}

// A value of 32767 gives the full shift of 0.3 x amount, so an amount of 1000 moves p by 300 units
// at right angles to the line towards next. A step to the right gives (0, -300) and a vertical one
// (-300, 0). A step to the left gives (0, -300) too, so turning a horizontal segment round does
// not change the side.
TEST(RoughenDo, ANodeMovesSidewaysToItsSegmentByTheValueScaledToTheAmount)
{
    struct Case {
        CPoint p, next;
        int value;
        double amount;
        CPoint expected;
    } const cases[] = {
        {{0, 0}, {1000, 0}, 32767, 1000, {0, -300}},    // along x: straight across, 0.3 x amount at most
        {{0, 0}, {1000, 0}, -32767, 1000, {0, 300}},    // a negative value pushes the other way
        {{0, 0}, {0, 1000}, 32767, 1000, {-300, 0}},    // vertical: dx of 0 counts as positive
        {{500, 500}, {1500, 500}, 0, 1000, {500, 500}}, // no value, no move
        {{0, 0}, {1000, 0}, 32767, 0, {0, 0}},          // no amount, no move
        {{0, 0}, {-1000, 0}, 32767, 1000, {0, -300}},   // the sign of dx makes w, not the direction
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CRoughenDo::DisplacePoint(c.p, c.next, c.value, c.amount), c.expected)
            << c.p.x << "," << c.p.y << " -> " << c.next.x << "," << c.next.y << " value " << c.value;
    }
}

TEST(RoughenDo, AClosedContourEndsOnItsDisplacedFirstNodeAndValuesPastTheEndMoveNothing)
{
    // The first corner is listed again at index 4. The two values serve indices 0 and 1, index 2
    // finds none left, and index 4 takes over the moved first node; a corner left where it was
    // would open the contour.
    O2DArrayPoint square{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    const std::vector<qint32> values = {16384, -16383};
    size_t index = 0;
    CRoughenDo::RoughenContour(square, true, 0, 10000, values, &index);
    EXPECT_EQ(index, 2u) << "only the values there are are used";
    EXPECT_NE(square[0], CPoint(0, 0));
    EXPECT_NE(square[1], CPoint(1000, 0));
    EXPECT_EQ(square[2], CPoint(1000, 1000)) << "no value left: the node stays";
    EXPECT_EQ(square[4], square[0]);

}

// Styles above 0 cut along the scissor profiles: teeth 0.3 x amount long and deep. An open line starts at the
// motif's start; a closed contour part way into it, 0.15 x amount.
TEST(RoughenDo, AJaggedStyleCutsTeethAsDeepAsTheyAreLongAndAnOpenLineStartsAtTheMotifsStart)
{
    const std::vector<qint32> values;
    // Patterns are numbered from 1 to GetCount(), so this is the first number past the end. The
    // loop over all profiles uses it as its bound too.
    const int unknown = O2DScissorManager::GetInstance().GetCount() + 1;
    O2DArrayPoint line{{0, 0}, {30000, 0}};
    CRoughenDo::RoughenContour(line, false, unknown, 10000, values, nullptr);
    EXPECT_EQ(line.GetSize(), 2) << "an unknown pattern cuts straight";
    CRoughenDo::RoughenContour(line, false, 1, 0, values, nullptr);
    EXPECT_EQ(line.GetSize(), 2) << "no roughness, no cut";

    // Style 1 is the zigzag: its first tip a quarter period (3000 / 4) along, 3000 off the line.
    CRoughenDo::RoughenContour(line, false, 1, 10000, values, nullptr);
    ASSERT_GT(line.GetSize(), 2);
    EXPECT_EQ(line[0], CPoint(0, 0));
    EXPECT_EQ(line[1].x, 750);
    EXPECT_EQ(std::abs(line[1].y), 3000);
    EXPECT_EQ(line[line.GetSize() - 1], CPoint(30000, 0)) << "ten whole teeth: the end stays";
    int deepest = 0;
    for (const CPoint& p : line)
        deepest = std::max(deepest, std::abs(p.y));
    EXPECT_EQ(deepest, 3000);

    // Every profile cuts an open line; the same line closed on itself starts elsewhere in the motif.
    for (int style = 1; style < unknown; ++style) {
        SCOPED_TRACE(style);
        O2DArrayPoint open{{0, 0}, {30000, 0}, {30000, 30000}};
        CRoughenDo::RoughenContour(open, false, style, 10000, values, nullptr);
        EXPECT_GT(open.GetSize(), 3);
    }
    // Both copies hold the same five points and differ only in the closed argument. The closed one
    // starts 0.15 x 10000 = 1500 into the motif, half of its 3000 period, so the second points
    // cannot agree.
    O2DArrayPoint open{{0, 0}, {30000, 0}, {30000, 30000}, {0, 30000}, {0, 0}};
    O2DArrayPoint closed = open;
    CRoughenDo::RoughenContour(open, false, 1, 10000, values, nullptr);
    CRoughenDo::RoughenContour(closed, true, 1, 10000, values, nullptr);
    EXPECT_EQ(closed[0], closed[closed.GetSize() - 1]) << "a closed contour stays closed";
    EXPECT_NE(open[1], closed[1]);
}

// The child measures 72000 by 36000, so the limit is 54000. LimitAmount keeps the sign, giving
// -54000 for -100000, and turns a value that is not a number into 0. SetAmount applies the same
// limit but stores the magnitude, so -2500 reads back as 2500.
TEST(RoughenDo, TheAmountIsLimitedByTheChildsSmallerSideAndStoredWithoutItsSign)
{
    const CPtr<CRoughenDo> roughen = Roughened(0);
    const double limit = 1.5 * 36000;
    EXPECT_DOUBLE_EQ(roughen->LimitAmount(-100000), -limit);
    EXPECT_DOUBLE_EQ(roughen->LimitAmount(2000), 2000);
    EXPECT_DOUBLE_EQ(roughen->LimitAmount(std::numeric_limits<double>::quiet_NaN()), 0);
    roughen->SetAmount(-100000);
    EXPECT_DOUBLE_EQ(roughen->GetAmount(), limit);
    roughen->SetAmount(-2500);
    EXPECT_DOUBLE_EQ(roughen->GetAmount(), 2500);
}

TEST(RoughenDo, NoAmountDrawsTheChildsOutlineAndAnAmountRoughensItClosed)
{
    const CPtr<CRoughenDo> plain = Roughened(0);
    EXPECT_EQ(plain->GetBounds(), CRect(0, 0, 72000, 36000));
    const std::vector<CPoint> flat = DrawnPoints(*plain);
    // Four corners with the first repeated would make five points, so more than eight show that
    // the sides are divided even at amount 0. Style 0 needs these extra nodes, since it is nodes
    // that it moves.
    ASSERT_GT(flat.size(), 8u) << "long sides are cut into fine pieces";

    const CPtr<CRoughenDo> rough = Roughened(8000);
    const std::vector<CPoint> moved = DrawnPoints(*rough);
    EXPECT_NE(moved, flat);
    EXPECT_NE(rough->GetBounds(), plain->GetBounds());
    O2DPolyPolyCurve curves;
    rough->GetCurves(curves);
    ASSERT_GT(curves.GetSize(), 0);
    EXPECT_TRUE(curves.GetAt(0).IsClosed());
}

TEST(RoughenDo, AChildsNewFillReachesTheDrawingWithoutChangingItsShape)
{
    const CPtr<CRoughenDo> rough = Roughened(8000);
    // On a layer, as a child tells its container of its changes only there.
    const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
    layer->AddObject(CPtr<CBaseDo>(rough.get()));
    const std::vector<CPoint> before = DrawnPoints(*rough);
    const OrvexGDI::CFillSolid blue(RGB(0, 0, 200), QString());
    rough->GetChild(0)->SetBrushFill(&blue, false, false);
    DrawObjectList curves;
    rough->ConvertToCurves(curves);
    ASSERT_EQ(curves.size(), 1u);
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(curves.front()->GetBrushFill(false, false));
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->GetColour().GetRGB(), RGB(0, 0, 200));
    EXPECT_EQ(DrawnPoints(*rough), before);
}

TEST(RoughenDo, ThePreviewTakesItsAmountWithoutChangingTheStoredOne)
{
    const CPtr<CRoughenDo> roughen = Roughened(3000);
    O2DOutline atStored;
    // The sign makes no difference to a preview: -3000 has to give the same box as the drawing at
    // 3000.
    roughen->GetPreviewOutline(atStored, 1, -3000);
    O2DOutline larger;
    roughen->GetPreviewOutline(larger, 1, 9000);
    EXPECT_DOUBLE_EQ(roughen->GetAmount(), 3000);
    EXPECT_NE(larger.GetBBox(), atStored.GetBBox());
    O2DOutline drawn;
    roughen->GetFlatOutline(drawn, 1);
    EXPECT_EQ(drawn.GetBBox(), atStored.GetBBox()) << "the preview at the stored amount is what is drawn";
}

// The preview keeps what it measured of the captured outline between moves: after a move, a scale, a copy or a
// read, the preview at the stored amount is still, point for point, what is drawn.
TEST(RoughenDo, ThePreviewAtTheStoredAmountIsWhatIsDrawnAfterAMoveAScaleACopyOrARead)
{
    for (const int style : {0, 2, 6}) {
        SCOPED_TRACE(style);
        const CPtr<CRoughenDo> roughen = Roughened(3000, style);
        const std::vector<CPoint> before = DrawnPoints(*roughen);
        EXPECT_EQ(PreviewPoints(*roughen, 3000), before);
        EXPECT_NE(PreviewPoints(*roughen, 4500), before);

        // Scales by 2 and 1.5 and moves at the same time. The amount grows by the square root of 2
        // x 1.5, from 3000 to about 5196, which is why the previews from here on pass GetAmount()
        // and not 3000.
        roughen->Transform(O2DLtGeneral(2, 0, 5000, 0, 1.5, -700));
        const std::vector<CPoint> moved = DrawnPoints(*roughen);
        EXPECT_NE(moved, before);
        EXPECT_EQ(PreviewPoints(*roughen, roughen->GetAmount()), moved);

        const CPtr<CBaseDo> copy = roughen->Clone();
        auto* copied = dynamic_cast<CRoughenDo*>(copy.get());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(PreviewPoints(*copied, copied->GetAmount()), moved);

        // An object read over another one forgets what it measured of its old outline.
        const CPtr<CRoughenDo> read = Roughened(1000, style);
        // Called for its effect alone: the object measures its old outline, so that the read below
        // has something outdated to discard.
        PreviewPoints(*read, 3000);
        Tree tree;
        ASSERT_TRUE(roughen->GetProperties(tree.root));
        ASSERT_TRUE(read->SetProperties(tree.root));
        EXPECT_EQ(PreviewPoints(*read, read->GetAmount()), moved);
    }
}

TEST(RoughenDo, AReadObjectDrawsTheSameOutlineAndKeepsItsStyle)
{
    const CPtr<CRoughenDo> roughen = Roughened(6000, 0);
    const std::vector<CPoint> before = DrawnPoints(*roughen);
    ASSERT_NE(roughen->GetSeed(), 0u);
    Tree tree;
    ASSERT_TRUE(roughen->GetProperties(tree.root));
    CVariant value;
    EXPECT_TRUE(tree.root->GetValue("RoughSeed", value));
    EXPECT_EQ(tree.root->GetChild("RoughValues"), nullptr) << "a seed stands for its values";

    auto read = MakePtr<CRoughenDo>();
    ASSERT_TRUE(read->SetProperties(tree.root));
    EXPECT_DOUBLE_EQ(read->GetAmount(), 6000);
    EXPECT_EQ(DrawnPoints(*read), before);

    const CPtr<CRoughenDo> jagged = Roughened(6000, 2);
    const CPtr<CBaseDo> copy = jagged->Clone();
    auto* copied = dynamic_cast<CRoughenDo*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetStyle(), 2);
    EXPECT_EQ(DrawnPoints(*copied), DrawnPoints(*jagged));
}

TEST(RoughenDo, ReadValuesWithoutASeedAreKeptAndNewOnesGoOnWithTheSequence)
{
    const CPtr<CRoughenDo> roughen = Roughened(0);
    Tree tree;
    roughen->GetProperties(tree.root);
    // Turns the written object into the listed form, with a seed of 0 and one item for each value.
    // The last value, 99999, is above the range and is read as kMaxValue.
    tree.root->PutValue("RoughSeed", CVariant(quint32(0)));
    IClassProperty* list = tree.root->PutChild("RoughValues");
    for (const qint32 v : {100, -200, 99999})
        list->PutChild(IClassProperty::ITEM_TAG)->PutValue("VALUE", CVariant(v));

    auto read = MakePtr<CRoughenDo>();
    ASSERT_TRUE(read->SetProperties(tree.root));
    // A list with a seed of 0 is the list; a new capture needs more values than it holds.
    read->ChildrenChanged();
    // The bounds themselves are not needed. Asking for them has the outline captured again, which
    // fills up the values before they are fetched below.
    read->GetBounds();
    const std::vector<qint32> values = read->GetRoughValues();
    ASSERT_GT(values.size(), 3u);
    EXPECT_EQ(std::vector<qint32>(values.begin(), values.begin() + 3),
              (std::vector<qint32>{100, -200, CRoughenDo::kMaxValue}));
    ASSERT_NE(read->GetSeed(), 0u);
    // Positions count from the start of the list: the fourth value is the fourth draw of the new
    // seed and not its first, because the three listed values take the place of the first three
    // draws.
    const std::vector<qint32> sequence = CRoughenDo::SequenceFrom(read->GetSeed(), static_cast<int>(values.size()));
    EXPECT_EQ(std::vector<qint32>(values.begin() + 3, values.end()),
              std::vector<qint32>(sequence.begin() + 3, sequence.end()));
}

// The square root shares an uneven scale between both directions. Scaling 2 by 2 gives sqrt(4) =
// 2, so 1000 becomes 2000; scaling 2 by 1 gives sqrt(2), so 1000 becomes about 1414.
TEST(RoughenDo, ScalingScalesTheAmountByTheSquareRootOfTheAreaFactor)
{
    const CPtr<CRoughenDo> both = Roughened(1000);
    both->Transform(O2DLtGeneral(O2DLtScale(2, 2)));
    EXPECT_NEAR(both->GetAmount(), 2000, 1e-9);
    const CPtr<CRoughenDo> one = Roughened(1000);
    one->Transform(O2DLtGeneral(O2DLtScale(2, 1)));
    EXPECT_NEAR(one->GetAmount(), 1000 * std::sqrt(2.0), 1e-9);
}

TEST(RoughenDo, AnOriginalItemThatIsNoCurveFailsTheRead)
{
    const CPtr<CRoughenDo> roughen = Roughened(1000);
    Tree tree;
    roughen->GetProperties(tree.root);
    IClassProperty* original = tree.root->GetChild("Original");
    ASSERT_NE(original, nullptr);
    auto group = MakePtr<CContainerDo>();
    // The group is put in after GetProperties has written the curves, so valid items stand beside
    // the one that must be refused. The read reports failure but does not throw away the curves it
    // took in.
    original->PutChild(IClassProperty::ITEM_TAG)->PutObject(group.get(), group->GetRuntimeClassName());
    auto read = MakePtr<CRoughenDo>();
    EXPECT_FALSE(read->SetProperties(tree.root));
    EXPECT_FALSE(DrawnPoints(*read).empty()) << "the curves that were read still draw";
}
