// Instant-effect presets: copies, previews, and their property form with its reset rules.
#include "attributes/AttributeTestSupport.h"

#include "document/InstantEffect.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/LayerEffects.h"

#include <gtest/gtest.h>

namespace {

// Gives the caller sole ownership of a set in which just the outer glow has been switched on by
// hand. The tests pass it on to a preset, either directly or with std::move.
std::unique_ptr<CLayerEffects> InstantGlow()
{
    auto effects = std::make_unique<CLayerEffects>();
    effects->GetEffect(int(LayerEffectKind::OuterGlow))->SetEnabled(true);
    return effects;
}

TEST(InstantEffect, ACopyOfAPresetWithoutEffectsHasNone)
{
    CInstantEffect plain;
    plain.SetName(QStringLiteral("Plain"));
    // Copies a preset that holds a name but no effects. The copy must come through without
    // touching the missing set and still report none.
    const CInstantEffect copy(plain);
    EXPECT_EQ(copy.GetName(), QStringLiteral("Plain"));
    EXPECT_FALSE(copy.GetLayerEffects());

    CInstantEffect glow;
    glow.SetLayerEffects(InstantGlow());
    glow.SetPreviewAsSphere(true);
    const CInstantEffect glowCopy(glow);
    ASSERT_TRUE(glowCopy.GetLayerEffects());
    // Different pointers but equal content: the copy owns a set of its own, so a later change to
    // one preset's effects cannot reach the other.
    EXPECT_NE(glowCopy.GetLayerEffects(), glow.GetLayerEffects());
    EXPECT_TRUE(glowCopy.GetLayerEffects()->IsEqualWithoutScale(*glow.GetLayerEffects()));
    EXPECT_TRUE(glowCopy.GetPreviewAsSphere());
}

TEST(InstantEffect, APreviewWithoutItsBasePictureIsPlainWhiteAndKeepsTheScale)
{
    // The tests run without a skin, so the store has no base picture.
    CInstantEffect preset;
    auto effects = InstantGlow();
    // A scale of 0.25 is set so that a preview which changes the scale for its own drawing and
    // does not put it back would be noticed below.
    effects->SetScale(0.25);
    preset.SetLayerEffects(std::move(effects));
    const CPtr<CLtBitmap> preview = preset.GetPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetSize(), CSize(128, 128));
    EXPECT_EQ(preview->GetPixelARGB(64, 64), 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(preset.GetLayerEffects()->GetScale(), 0.25);
    // Compares the bitmap pointers, not the pixels: the second call must hand out the very object
    // made by the first.
    EXPECT_EQ(preset.GetPreview(), preview) << "built once";
}

TEST(InstantEffect, AnEmptyPresetWritesOnlyItsSphereFlag)
{
    CInstantEffect empty;
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("preset", true);
    empty.GetProperties(node);
    CVariant value;
    EXPECT_TRUE(node->GetValue("PreviewAsSphere", value));
    // Just the return value counts here, since value is reused and may still hold the flag read in
    // the line above.
    EXPECT_FALSE(node->GetValue("Name", value));
    EXPECT_FALSE(node->GetChild("LayerEffects"));
    EXPECT_FALSE(node->GetChild("Preview"));
}

TEST(InstantEffect, PresetsAndTablesRoundTrip)
{
    CInstantEffect preset;
    preset.SetName(QStringLiteral("Halo"));
    preset.SetLayerEffects(InstantGlow());
    preset.SetPreviewAsSphere(true);
    std::unique_ptr<CInstantEffect> read = AttributeTest::RoundTrip<CInstantEffect>(preset, false);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetName(), QStringLiteral("Halo"));
    ASSERT_TRUE(read->GetLayerEffects());
    EXPECT_TRUE(read->GetLayerEffects()->IsEqualWithoutScale(*preset.GetLayerEffects()));
    EXPECT_TRUE(read->GetPreviewAsSphere());

    CInstantEffectsTable table;
    table.Add(std::make_unique<CInstantEffect>(preset));
    // A default preset as second entry shows that a table keeps entries with neither name nor
    // effects, so the count stays 2.
    table.Add(std::make_unique<CInstantEffect>());
    std::unique_ptr<CInstantEffectsTable> copy = AttributeTest::RoundTrip<CInstantEffectsTable>(table, false);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->GetCount(), 2);
    EXPECT_EQ(copy->GetEffect(0)->GetName(), QStringLiteral("Halo"));

    // A stored "LayerEffects" that holds no effect set keeps the old effects.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("wrong", true);
    CInstantEffect other;
    // Stores a whole preset under the name where the reader expects an effect set, so the child
    // exists but its object has the wrong class.
    node->PutChild("LayerEffects")->PutObject(&other, other.GetOutputRuntimeClassName());
    read->SetProperties(node);
    ASSERT_TRUE(read->GetLayerEffects());
    EXPECT_TRUE(read->GetLayerEffects()->IsEqualWithoutScale(*preset.GetLayerEffects()));
}

TEST(InstantEffect, ReadBitmapPropertyReportsAMissingNode)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("none", true);
    CPtr<CLtBitmap> bitmap = CLtBitmap::CreateNoFill(CSize(2, 2), 32);
    // The pointer is noted beforehand because the call is given the CPtr itself. On a missing node
    // it must return false, put 2 into error and leave the caller's bitmap in place.
    const CLtBitmap* before = bitmap.get();
    int error = 0;
    EXPECT_FALSE(ReadBitmapProperty(node, "Preview", bitmap, &error));
    EXPECT_EQ(error, 2);
    EXPECT_EQ(bitmap.get(), before);
}

} // namespace
