// The decoupage sheet's settings, its derived layers and what it saves.
#include "decor/DecoupageDrawObject.h"
#include "objects/DoFX.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The default base is twice as wide as high, so a width used in place of a height shows up in the
// results.
CPtr<DecoupageDrawObject> MakeSheet(const CRect& rect = CRect(0, 0, 100000, 50000))
{
    O2DPolyCurve curve;
    curve.AddRect(rect);
    return MakePtr<DecoupageDrawObject>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curve)));
}

// The session is declared before root because members are initialised in that order and root is
// fetched from it. Root is a plain pointer, so keep the whole tree alive while using it.
struct DecoupageTree {
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* root = session->GetFork("document", true);
};

} // namespace

TEST(DecoupageLayers, ANewSheetSpacesFourLayersFromNinetyToSixtyPercent)
{
    CPtr<DecoupageDrawObject> sheet = MakeSheet();
    const float expected[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f};
    for (int level = 0; level < 5; ++level) {
        EXPECT_NEAR(sheet->GetLayerWidthScale(level), expected[level], 1e-6) << level;
        EXPECT_NEAR(sheet->GetLayerHeightScale(level), expected[level], 1e-6) << level;
        EXPECT_EQ(sheet->GetLayerRotation(level), 0);
    }
    EXPECT_TRUE(sheet->GetShowShadow());
    EXPECT_EQ(sheet->GetShadowAngle(), 45);
}

TEST(DecoupageLayers, TheTopLayerTakesTheWholeAngleAndLowerLevelsTheirShare)
{
    CPtr<DecoupageDrawObject> sheet = MakeSheet();
    sheet->SetAngle(60);
    // Hundredths of a degree. With five levels, a layer turns by (level + 1) / 5 of the angle, so
    // level 1 gets 60 * 2 / 5 = 24 degrees and level 4 the full 60. The base does not turn.
    const int expected[] = {0, 2400, 3600, 4800, 6000};
    for (int level = 0; level < 5; ++level)
        EXPECT_EQ(sheet->GetLayerRotation(level), expected[level]) << level;
}

TEST(DecoupageLayers, SettingWidthsFollowsTheSelectorRules)
{
    struct Case {
        int count;
        // Selector 0 is the first layer, 1 the top layer and 2 both. In the expected values 0
        // stands for an end that is not set.
        int selector;
        float value;
        float first;
        float top;
    };
    const Case cases[] = {
        {5, 2, 0.9f, 0.9f, 0.6f},         // both ends: the top follows the spacing
        {5, 2, 0.0f, 0.0f, 0.0f},         // both ends unset
        {11, 2, 0.5f, 0.5f, 0.1f},        // the top never falls below 0.1
        {5, 0, 0.7f, 0.7f, 0.0f},         // the first alone
        {5, 1, 0.95f, 0.0f, 0.79999995f}, // above the cap
        {2, 1, 0.7f, 0.7f, 0.0f},         // one layer: a large value is the first
        {2, 0, 0.4f, 0.0f, 0.4f},         // one layer: a small value is the top, whatever the selector
    };
    for (const Case& c : cases) {
        // A new sheet for each case, since what one end may hold depends on the other and values
        // left over would change the result.
        CPtr<DecoupageDrawObject> sheet = MakeSheet();
        // The count has to be set before the width, because the rules depend on it. With 11
        // levels, nine steps of 0.1 down from 0.5 would go below zero, so the top stops at 0.1;
        // with 2 levels there is one layer and the value itself decides which end it fills.
        sheet->SetLayerCount(c.count);
        sheet->SetLayerWidth(c.selector, c.value);
        EXPECT_FLOAT_EQ(sheet->GetStoredLayerWidth(0), c.first) << c.count << "/" << c.selector;
        EXPECT_FLOAT_EQ(sheet->GetStoredLayerWidth(1), c.top) << c.count << "/" << c.selector;
    }
    CPtr<DecoupageDrawObject> sheet = MakeSheet();
    // The first layer has to be set before the top, whose limit is taken from it: 0.7 is asked
    // for, but 0.6 - 0.1 = 0.5 is stored.
    sheet->SetLayerWidth(0, 0.6f);
    sheet->SetLayerWidth(1, 0.7f);
    EXPECT_FLOAT_EQ(sheet->GetStoredLayerWidth(1), 0.5f) << "the top stays 0.1 below the first";
}

TEST(DecoupageLayers, EveryFactorStaysDrawableWithElevenLevels)
{
    CPtr<DecoupageDrawObject> sheet = MakeSheet();
    // Ten layers stepping down by 0.1 from 0.9 would bring the last one to 0, and a scale of zero
    // has no inverse. The lower limit of 0.1 prevents that.
    sheet->SetLayerCount(40);
    EXPECT_EQ(sheet->GetLayerCount(), 11);
    for (int level = 1; level < 11; ++level) {
        EXPECT_GE(sheet->GetLayerWidthScale(level), 0.1f) << level;
        EXPECT_TRUE(sheet->GetLayerTransform(level).IsInvertible()) << level;
    }
    // The count is limited at both ends: 40 became 11, and 0 becomes 1, the base alone.
    sheet->SetLayerCount(0);
    EXPECT_EQ(sheet->GetLayerCount(), 1);
}

TEST(DecoupageLayers, OffsetsPlaceALayerInTheFreeSpace)
{
    // A 100000 wide base and a first layer of 0.9: 10000 units of free space.
    const struct {
        float offset;
        double dx;
    } cases[] = {{0.0f, -5000.0}, {0.5f, 0.0}, {1.0f, 5000.0}};
    for (const auto& c : cases) {
        CPtr<DecoupageDrawObject> sheet = MakeSheet();
        sheet->SetLayerXOffset(2, c.offset);
        sheet->SetLayerYOffset(2, c.offset);
        // The shift is (offset - 0.5) times the free space, so 0 gives -5000 and 0.5 leaves the
        // layer centred. The base is half as high as wide, which halves the free space and the
        // shift downwards.
        const O2DLtGeneral t = sheet->GetLayerTransform(1);
        EXPECT_NEAR(t.GetM13(), c.dx, 0.5) << c.offset;
        EXPECT_NEAR(t.GetM23(), c.dx / 2, 0.5) << c.offset;
    }
}

TEST(DecoupageLayers, ShrinkModeScalesHeightsWithTheWidths)
{
    // The stored height of 0.5 counts only while shrink mode is off. Once it is on, the height
    // factor is the width's 0.9, so layers keep the base's proportions.
    CPtr<DecoupageDrawObject> sheet = MakeSheet();
    sheet->SetLayerHeight(2, 0.5f);
    EXPECT_NEAR(sheet->GetLayerHeightScale(1), 0.5f, 1e-6);
    sheet->SetScaleLayers(true);
    EXPECT_NEAR(sheet->GetLayerHeightScale(1), 0.9f, 1e-6);
}

TEST(DecoupageLayers, DrawingGivesTheBaseAndOneShadowedPiecePerLayer)
{
    CPtr<DecoupageDrawObject> sheet = MakeSheet();
    sheet->SetCropShapeType(3);
    // Pieces run from the bottom up: the base at index 0, then the layers, with the top one last.
    const std::vector<CPtr<CBaseDo>> pieces = sheet->GetDrawPieces();
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_FALSE(pieces[0]->HasLayerEffects()) << "the base keeps its own effects";
    for (size_t i = 1; i < pieces.size(); ++i)
        EXPECT_TRUE(pieces[i]->GetEffects().IsEffectEnabled(0)) << i;
    // The hexagon of the top layer lies within the base, 60 percent as wide.
    const CRect top = pieces[4]->GetBounds();
    EXPECT_NEAR(top.Width(), 60000, 1000);
    EXPECT_TRUE(CRect(0, 0, 100000, 50000).PtInRect(top.CenterPoint()));
}

TEST(DecoupageLayers, PrintPiecesLeaveOutTheBaseAndTheLayerRotationWhenAsked)
{
    CPtr<DecoupageDrawObject> sheet = MakeSheet();
    sheet->SetAngle(90);
    sheet->SetScaleLayers(true);
    // The first argument leaves out the base, which makes the difference between five pieces and
    // four; the second leaves out the rotation of the layers.
    EXPECT_EQ(sheet->BuildLayerPieces(false, true).size(), 5u);
    const std::vector<CPtr<CBaseDo>> pieces = sheet->BuildLayerPieces(true, true);
    ASSERT_EQ(pieces.size(), 4u);
    // The top layer would take the whole 90 degrees and stand 30000 wide and 60000 high. Without
    // rotation it is 0.6 of the base both ways, since shrink mode ties the height to the width.
    const CRect top = pieces[3]->GetBounds();
    EXPECT_NEAR(top.Width(), 60000, 50) << "unrotated: still wider than high";
    EXPECT_NEAR(top.Height(), 30000, 50);
}

// The move belongs to the sheet, and the base is not touched. GetBounds, HitTest and the drawn
// pieces apply it, while CalcBounds answers in the base's own coordinates, so the two rectangles
// must not be mixed.
TEST(DecoupageLayers, ASheetMovedOnThePageDrawsAndHitsWhereItStands)
{
    CPtr<DecoupageDrawObject> sheet = MakeSheet();
    sheet->Transform(O2DLtTranslate(200000, 0));
    EXPECT_EQ(sheet->GetBounds(), CRect(200000, 0, 300000, 50000));
    EXPECT_TRUE(sheet->HitTest(CPoint(250000, 25000), 0, false, false, true));
    // The middle of the base in its own coordinates, where the sheet no longer stands on the page.
    EXPECT_FALSE(sheet->HitTest(CPoint(50000, 25000), 0, false, false, true));
    EXPECT_EQ(sheet->GetDrawPieces()[0]->GetBounds(), CRect(200000, 0, 300000, 50000));
    EXPECT_EQ(sheet->CalcBounds(), CRect(0, 0, 100000, 50000)) << "the base keeps its own coordinates";
}

TEST(DecoupagePersistence, ASavedSheetReadsBackEqual)
{
    CPtr<DecoupageDrawObject> sheet = MakeSheet();
    sheet->SetAngle(30);
    sheet->SetCropShapeType(6);
    sheet->SetCropShapeBase(true);
    sheet->SetLayerCount(7);
    sheet->SetLayerWidth(0, 0.85f);
    sheet->SetLayerYOffset(1, 0.25f);
    sheet->SetShadowAngle(300);
    DecoupageTree tree;
    ASSERT_TRUE(sheet->GetProperties(tree.root));
    // With this set, a value that was not saved is reset on reading and does not quietly keep a
    // default, so a setting left out of the saved tree is noticed.
    tree.session->SetResetsMissing(true);
    CPtr<DecoupageDrawObject> read = MakePtr<DecoupageDrawObject>();
    ASSERT_TRUE(read->SetProperties(tree.root));
    ASSERT_TRUE(read->GetBase());
    EXPECT_EQ(read->GetAngle(), 30);
    EXPECT_EQ(read->GetCropShapeType(), 6);
    EXPECT_TRUE(read->GetCropShapeBase());
    EXPECT_EQ(read->GetLayerCount(), 7);
    EXPECT_FLOAT_EQ(read->GetStoredLayerWidth(0), 0.85f);
    EXPECT_FLOAT_EQ(read->GetLayerYOffset(1), 0.25f);
    // Only the top offset was changed, so the first one has to come back as the centred 0.5.
    EXPECT_FLOAT_EQ(read->GetLayerYOffset(0), 0.5f);
    EXPECT_EQ(read->GetShadowAngle(), 300);
    EXPECT_EQ(read->GetBounds(), sheet->GetBounds());
}

TEST(DecoupagePersistence, MissingValuesResetToTheReaderDefaults)
{
    CPtr<DecoupageDrawObject> sheet = MakeSheet();
    DecoupageTree tree;
    ASSERT_TRUE(sheet->GetProperties(tree.root));
    DecoupageTree bare;
    bare.session->SetResetsMissing(true);
    // Only the container part: copy the child list by saving a plain sheet and dropping our own values.
    CPtr<DecoupageDrawObject> read = MakeSheet();
    read->SetCropShapeType(4);
    ASSERT_FALSE(read->SetProperties(bare.root)) << "no base: the reader drops the sheet";
    // These differ from a new sheet, which has five levels and its shadow shown at 45 degrees. A
    // count of 0 can come only from reading, since SetLayerCount does not go below 1.
    EXPECT_EQ(read->GetLayerCount(), 0);
    EXPECT_FALSE(read->GetShowShadow());
    EXPECT_EQ(read->GetShadowAngle(), 0);
    EXPECT_EQ(read->GetCropShapeType(), 4) << "the shape keeps its value";
    EXPECT_FLOAT_EQ(read->GetLayerXOffset(2), 0.5f);
    // Both checks are implications: if there are pieces there must be a base, and a point may be
    // hit only if there is a base.
    EXPECT_TRUE(read->GetDrawPieces().empty() || read->GetBase());
    EXPECT_FALSE(read->HitTest(CPoint(10, 10)) && !read->GetBase());
}

TEST(DecoupagePersistence, DamagedValuesReadAsUsableOnes)
{
    CPtr<DecoupageDrawObject> sheet = MakeSheet();
    DecoupageTree tree;
    ASSERT_TRUE(sheet->GetProperties(tree.root));
    // The bad values replace good ones in a complete tree, so the base still reads and only the
    // settings are put to the test.
    tree.root->PutValue("CropShapeType", CVariant(qint32(12)));
    tree.root->PutValue("LayerCount", CVariant(qint32(200)));
    // Comparisons with NaN are false, so a plain range check can let it through. NaN and infinity
    // both have to read as unset factors.
    tree.root->PutValue("LayerWidth_First", CVariant(std::numeric_limits<double>::quiet_NaN()));
    tree.root->PutValue("LayerWidth_Top", CVariant(std::numeric_limits<double>::infinity()));
    tree.root->PutValue("LayerXOffset_First", CVariant(-3.0));
    tree.root->PutValue("LayerYOffset_Top", CVariant(7.0));
    tree.root->PutValue("Angle", CVariant(qint32(725)));
    CPtr<DecoupageDrawObject> read = MakePtr<DecoupageDrawObject>();
    ASSERT_TRUE(read->SetProperties(tree.root));
    EXPECT_EQ(read->GetCropShapeType(), 0);
    EXPECT_EQ(read->GetLayerCount(), 11);
    EXPECT_FALSE(DecoupageDrawObject::IsFactorSet(read->GetStoredLayerWidth(0)));
    EXPECT_FALSE(DecoupageDrawObject::IsFactorSet(read->GetStoredLayerWidth(1)));
    EXPECT_FLOAT_EQ(read->GetLayerXOffset(0), 0.0f);
    EXPECT_FLOAT_EQ(read->GetLayerYOffset(1), 1.0f);
    // Whole turns are dropped: 725 - 2 * 360 = 5.
    EXPECT_EQ(read->GetAngle(), 5);
    // Base and ten layers are still drawn although both width ends are unset.
    EXPECT_EQ(read->GetDrawPieces().size(), 11u);
}
