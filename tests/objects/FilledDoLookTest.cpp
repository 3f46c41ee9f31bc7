// A filled object's look across edits, positions and files: the line style's answer, the nib turning with its
// object, layer effects taken over, recorded fills put back, a linked picture pair and 3-D settings kept.
#include "FilledDoTestSupport.h"
#include "attributes/SharedBitmapTestSupport.h"

#include "attributes/FillSharedBitmapHq.h"
#include "attributes/SharedBitmapRef.h"
#include "attributes/TransparencySharedBitmap.h"
#include "document/Layer.h"
#include "objects/DoFX.h"
#include "objects/ObjectPosition.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DLtGeneral.h"

#include <gtest/gtest.h>

using namespace FilledTest;
using namespace OrvexGDI;

namespace {

CPtr<CPolyCurveDo> Square() { return Curve(Rect(CRect(0, 0, 10000, 10000))); }

COLORREF BrushColour(CPolyCurveDo& object)
{
    // Any other kind of fill makes the cast null. The value returned then has its top byte set,
    // which RGB() never does, so a wrong fill cannot match an expected colour.
    const auto* solid = dynamic_cast<const CFillSolid*>(object.GetBrushFill(false, false));
    return solid ? solid->GetColour().GetRGB() : COLORREF(0xFFFFFFFF);
}

// The result describes the line after the call, not whether the call succeeded: false for a
// visible line, true once the none style has taken its place.
TEST(FilledDoLook, SettingALineStyleSaysWhetherTheLineIsNowNone)
{
    CPtr<CPolyCurveDo> curve = Square();
    const CLineStyleSolid solid(500);
    EXPECT_FALSE(curve->SetLineStyle(&solid, static_cast<unsigned>(CLineStyle::MaskAll)));
    const CLineStyleNone none;
    EXPECT_TRUE(curve->SetLineStyle(&none, static_cast<unsigned>(CLineStyle::MaskAll)));
}

// Angles are in hundredths of a degree. The quarter turn takes 4500 to 4500 + 9000 = 13500. The
// mirror reaches the same value another way, 18000 - 4500 = 13500. A move or an even scale has no
// turn in it and leaves 4500.
TEST(FilledDoLook, ACalligraphicNibTurnsWithItsObject)
{
    struct Case { const char* name; O2DLtGeneral t; int nib; };
    const Case kCases[] = {
        {"moved", O2DLtGeneral(1, 0, 500, 0, 1, 700), 4500},
        {"quarter turn", O2DLtGeneral(0, 1, 0, -1, 0, 0), 13500},
        {"mirrored left to right", O2DLtGeneral(-1, 0, 0, 0, 1, 0), 13500},
        {"scaled evenly", O2DLtGeneral(2, 0, 0, 0, 2, 0), 4500},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new curve for each row keeps the turns from adding up.
        CPtr<CPolyCurveDo> curve = Square();
        CLineStyleCalligraphic nib(400);
        nib.SetNibAngle(4500);
        curve->SetLineStyle(&nib, static_cast<unsigned>(CLineStyle::MaskAll));
        curve->Transform(c.t);
        // Read after the transform, since the object may hold a different style object by then.
        // The cast also proves that the line stayed calligraphic.
        const auto* turned = dynamic_cast<const CLineStyleCalligraphic*>(curve->GetLineStyle());
        ASSERT_TRUE(turned);
        EXPECT_EQ(turned->GetNibAngle(), c.nib);
    }
}

TEST(FilledDoLook, TakingAnotherObjectsLookTakesItsLayerEffectSettings)
{
    CPtr<CPolyCurveDo> source = Square();
    // GetEffects gives access to the settings held by the object, so these calls change the source
    // itself. The target is created afterwards and can get the two values from CopyAttributesFrom
    // alone.
    source->GetEffects().SetScaleWithObject(false);
    source->GetEffects().SetApplyToText(false);
    CPtr<CPolyCurveDo> target = Square();
    target->CopyAttributesFrom(source.get(), false);
    EXPECT_FALSE(target->GetEffects().GetScaleWithObject());
    EXPECT_FALSE(target->GetEffects().GetApplyToText());
}

// The line, fills and transparency come over as copies of the source's own: a later change of the source's fill
// never shows on the object that took its look, and a source with nothing to give leaves no fill behind.
TEST(FilledDoLook, TakingAnotherObjectsLookTakesCopiesOfItsLineFillsAndTransparency)
{
    CPtr<CPolyCurveDo> source = Square();
    const CLineStyleSolid wide(3000.0);
    const CFillSolid red(RGB(255, 0, 0), QStringLiteral("red"));
    const CFillSolid green(RGB(0, 255, 0), QStringLiteral("green"));
    const CTransparencyFlat half(128);
    source->SetLineStyle(&wide, static_cast<unsigned>(CLineStyle::MaskAll));
    source->SetPenFill(&red);
    source->SetBrushFill(&green, false, false);
    source->SetTransparency(&half);
    CPtr<CPolyCurveDo> target = Square();
    target->CopyAttributesFrom(source.get(), false);

    // These comparisons are by value, against the originals the source was given, so they hold
    // whether the parts were copied or shared. The alpha change below tells the two apart.
    EXPECT_TRUE(*target->GetLineStyle() == wide);
    EXPECT_TRUE(*target->GetPenFill() == red);
    EXPECT_TRUE(*target->GetBrushFill(false, false) == green);
    EXPECT_TRUE(*target->GetTransparency() == half);
    // Changes the source after the look was taken. A shared brush would show 40 on the target too;
    // its own copy stays at 255.
    source->SetBrushAlpha(40, false, false);
    EXPECT_EQ(target->GetBrushFill(false, false)->GetAlpha(), 255);

    // A source whose brush paints nothing leaves the target's brush painting nothing too.
    CPtr<CPolyCurveDo> bare = Square();
    // A null brush is accepted and means no fill. GetBrushFill still returns an object, one that
    // answers IsNone, so the check below can use it directly.
    bare->SetBrushFill(nullptr, false, false);
    // The target still has its green brush at this point, so an empty source has to overwrite it
    // and may not be skipped.
    target->CopyAttributesFrom(bare.get(), false);
    EXPECT_TRUE(target->GetBrushFill(false, false)->IsNone());
}

TEST(FilledDoLook, AppliedPositionsPutTheRecordedFillsBack)
{
    const CFillSolid red(RGB(255, 0, 0), QStringLiteral("red"));
    const CFillSolid green(RGB(0, 255, 0), QStringLiteral("green"));
    const CFillSolid blue(RGB(0, 0, 255), QStringLiteral("blue"));
    const CTransparencyFlat half(128);
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restored" : "in place");
        CPtr<CLayer> layer = MakePtr<CLayer>();
        CPtr<CPolyCurveDo> curve = Square();
        layer->AddObject(CPtr<CBaseDo>(curve.get()));
        curve->SetBrushFill(&red, false, false);
        curve->SetPenFill(&green);
        // The position must be made while the fills are red and green, because it records them
        // here. The blue set afterwards is what applying it has to undo.
        ObjectPositionList positions{MakePtr<CObjectPosition>(CPtr<CBaseDo>(curve.get()))};

        curve->SetBrushFill(&blue, false, false);
        curve->SetPenFill(&blue);
        // In the restore case the object has left its layer, and applying the position must put it
        // back. In the other case it is still there and must not be added again. Both end with one
        // object in the layer.
        if (restore)
            layer->RemoveObject(CPtr<CBaseDo>(curve.get()));
        ApplyObjectPositions(positions, restore);

        EXPECT_EQ(BrushColour(*curve), RGB(255, 0, 0));
        const auto* pen = dynamic_cast<const CFillSolid*>(curve->GetPenFill());
        ASSERT_TRUE(pen);
        EXPECT_EQ(pen->GetColour().GetRGB(), RGB(0, 255, 0));
        EXPECT_EQ(curve->GetLayer(), layer);
        EXPECT_EQ(layer->GetObjectCount(), 1);
    }
}

TEST(FilledDoLook, ALinkedPictureAndTransparencyStayLinkedThroughAFile)
{
    const CSharedBitmapRef picture(SharedBitmapTest::UniqueBitmap().get());
    const CSharedBitmapRef otherPicture(SharedBitmapTest::UniqueBitmap().get());
    // maskPicture is a reference, so the two pictures above must outlive the table.
    struct Case { const char* name; const CSharedBitmapRef& maskPicture; bool linked; };
    const Case kCases[] = {{"same picture", picture, true}, {"another picture", otherPicture, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CPtr<CPolyCurveDo> curve = Square();
        const CFillSharedBitmapHq brush(picture);
        CTransparencySharedBitmap mask;
        mask.SetSharedBitmap(c.maskPicture);
        curve->SetBrushFill(&brush, false, false);
        curve->SetTransparency(&mask);
        // The link is asked for in both rows, after both fills are in place. Once
        // AttributesChanged has run, it holds only where brush and mask show the same picture.
        curve->SetLinked(true);
        curve->AttributesChanged(false);
        EXPECT_EQ(curve->IsLinked(), c.linked);

        // This tree also writes defaults, so the link is recorded when it is off as well, and the
        // second row reads a stored false.
        Tree tree(true);
        tree.Write(*curve);
        CPtr<CPolyCurveDo> read = tree.Read();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->IsLinked(), c.linked);
    }
}

TEST(FilledDoLook, ThreeDSettingsSurviveReadingAndWritingAgain)
{
    CPtr<CPolyCurveDo> original = Square();
    Tree first;
    first.Write(*original);
    // Builds the block by hand in the form the reader must still accept: an Enabled value and a
    // Parameters child directly below it, unlike the form checked at the end.
    IClassProperty* effects = first.node->PutChild("ThreeDEffects");
    effects->WriteClass(QStringLiteral("CDo3dEffects"));
    effects->PutValue("Enabled", CVariant(true));
    effects->PutChild("Parameters")->PutValue("Depth", CVariant(qint32(42)));

    CPtr<CPolyCurveDo> read = first.Read();
    ASSERT_TRUE(read);
    // A copy keeps them too, as undo copies objects.
    CPtr<CPolyCurveDo> copy = Square();
    // Writing the copy instead of the object that was read covers two steps at once: settings lost
    // by either the reader or CopyFrom would be missing in the second tree.
    copy->CopyFrom(read.get());
    Tree second;
    second.Write(*copy);
    const IClassProperty* kept = second.node->GetChild("ThreeDEffects");
    ASSERT_TRUE(kept);
    QString className;
    EXPECT_TRUE(kept->ReadClass(className));
    EXPECT_EQ(className, QStringLiteral("CDo3dEffects"));
    // Written in today's form: switched on (no "Active"), the block read under "Params".
    CVariant active;
    EXPECT_FALSE(kept->GetValue("Active", active));
    EXPECT_TRUE(copy->Has3dEffects());
    // The block has moved one level down. Depth was stored as ThreeDEffects/Parameters/Depth and
    // is now found at ThreeDEffects/Params/Parameters/Depth, with its value of 42 unchanged.
    const IClassProperty* params = kept->GetChild("Params");
    ASSERT_TRUE(params);
    const IClassProperty* parameters = params->GetChild("Parameters");
    ASSERT_TRUE(parameters);
    CVariant depth;
    qint32 value = 0;
    // The left side must succeed before the variant is converted; value starts at 0, so a failed
    // read cannot pass for 42.
    EXPECT_TRUE(parameters->GetValue("Depth", depth) && depth.ToInt32(value));
    EXPECT_EQ(value, 42);
}

} // namespace
