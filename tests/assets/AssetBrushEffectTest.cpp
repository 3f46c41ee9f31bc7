// Brush and effect assets: content kept in the asset's own node, previews, summaries, copies, and the brush
// table's search by id.
#include "ContentAssetSupport.h"
#include "assets/AssetBrush.h"
#include "assets/AssetBrushTable.h"
#include "assets/AssetEffect.h"
#include "document/InstantEffect.h"
#include "platform/gdi/EncodedBitmapProperty.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

namespace {

// At 32 bits a pixel takes four bytes, so a row has width × 4 bytes to write. CreateNoFill does
// not set the pixels, and the loops give every byte a known value.
CPtr<OrvexGDI::CLtBitmap> BrushPicture(int width, int height)
{
    CPtr<OrvexGDI::CLtBitmap> picture = OrvexGDI::CLtBitmap::CreateNoFill(CSize(width, height), 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 4; ++x)
            picture->GetRowData(y)[x] = 0xC0;
    return picture;
}

// Tests choose a different preview side for each brush, so a preview's size tells which brush it
// came from.
CPtr<CStroke_Brush> LabelledBrush(const char* label, int previewSide)
{
    CPtr<CStroke_Brush> brush = MakePtr<CStroke_Brush>();
    brush->SetLabel(QString::fromLatin1(label));
    brush->SetPreview(BrushPicture(previewSide, previewSide));
    return brush;
}

} // namespace

TEST(AssetBrush, AStoredPreviewIsShownWithoutABrushAndABrushGivesItsOwn)
{
    AssetTree tree;
    // Only a preview is written, with no brush beside it, so the asset has nothing to build a
    // brush from.
    OrvexGDI::WriteEncodedBitmap(tree.item->PutChild("Preview"), *BrushPicture(7, 5));
    CPtr<CAssetBrush> stored = MakePtr<CAssetBrush>();
    ASSERT_TRUE(stored->SetProperties(tree.item));
    ASSERT_TRUE(stored->GetPreview());
    // Unequal sides would reveal a width and height that had been swapped.
    EXPECT_EQ(stored->GetPreview()->GetSize(), CSize(7, 5));
    EXPECT_FALSE(stored->GetBrush());

    // A full write puts the brush into the asset's own node; read back, the brush is built on demand.
    CPtr<CAssetBrush> asset = MakePtr<CAssetBrush>(LabelledBrush("Chalk", 9));
    IClassProperty* full = tree.NewItem();
    ASSERT_TRUE(asset->GetProperties(full));
    QString className;
    // The class name is read from the node itself, not from a child, which proves that the brush
    // and its asset share one node.
    ASSERT_TRUE(full->ReadClass(className));
    EXPECT_EQ(className, "CStroke_Brush");
    CPtr<CAssetBrush> back = MakePtr<CAssetBrush>();
    ASSERT_TRUE(back->SetProperties(full));
    ASSERT_TRUE(back->GetPreview());
    EXPECT_EQ(back->GetPreview()->GetSize(), CSize(9, 9));
    ASSERT_TRUE(back->GetBrush());
    // The id survives writing and reading, so look-ups by id still work on a brush that was read
    // back.
    EXPECT_EQ(back->GetBrush()->GetID(), asset->GetBrush()->GetID());
    EXPECT_EQ(back->GetBrush()->GetLabel(), "Chalk");
    // Neither a preview bitmap of its own nor a mip map, in any state.
    EXPECT_FALSE(back->GetPreviewBitmap());
    EXPECT_FALSE(back->GetMipMapPreview(true));
    EXPECT_FALSE(back->GetMipMapPreview(false));
}

TEST(AssetBrush, ASummaryHoldsThePreviewAndNotTheBrush)
{
    CPtr<CAssetBrush> asset = MakePtr<CAssetBrush>(LabelledBrush("Ink", 6));
    AssetTree tree(true);
    ASSERT_TRUE(asset->GetProperties(tree.item));
    CVariant value;
    // The missing id shows that the brush's own values were left out, while the preview is still
    // there as a child.
    EXPECT_FALSE(tree.item->GetValue("ID", value));
    ASSERT_TRUE(tree.item->GetChild("Preview"));
    CPtr<CAssetBrush> back = MakePtr<CAssetBrush>();
    ASSERT_TRUE(back->SetProperties(tree.item));
    EXPECT_FALSE(back->GetBrush());
    ASSERT_TRUE(back->GetPreview());
    EXPECT_EQ(back->GetPreview()->GetSize(), CSize(6, 6));
}

TEST(AssetBrush, CopiesShareTheBrushAndANodeOfAnotherClassGivesNone)
{
    CPtr<CAssetBrush> asset = MakePtr<CAssetBrush>(LabelledBrush("Pencil", 4));
    const CPtr<CAssetBrush> copy(asset->Clone());
    // Compares addresses, not contents: Clone hands on the same brush, so the new label set
    // through the copy below shows up in the original.
    EXPECT_EQ(copy->GetBrush().get(), asset->GetBrush().get());
    copy->GetBrush()->SetLabel(QStringLiteral("Charcoal"));
    EXPECT_EQ(asset->GetBrush()->GetLabel(), "Charcoal");

    AssetTree tree;
    const CPtr<OrvexGDI::CLtBitmap> notABrush = BrushPicture(2, 2);
    // The node names a bitmap class where a brush is expected. Reading still succeeds, and the
    // mismatch shows only as an asset with neither brush nor preview.
    tree.item->PutObject(notABrush.get(), notABrush->GetOutputRuntimeClassName());
    CPtr<CAssetBrush> wrong = MakePtr<CAssetBrush>();
    ASSERT_TRUE(wrong->SetProperties(tree.item));
    EXPECT_FALSE(wrong->GetBrush());
    EXPECT_FALSE(wrong->GetPreview());
}

TEST(AssetBrushTable, FindsABrushByItsIdPassingOverAssetsWithout)
{
    CAssetBrushTable table;
    const CPtr<CStroke_Brush> first = LabelledBrush("First", 2);
    const CPtr<CStroke_Brush> second = LabelledBrush("Second", 2);
    // An asset without a brush at index 0: the search has to step over it without using its null
    // brush, yet it still counts, so the other two are found at 1 and 2.
    table.Add(MakePtr<CAssetBrush>());
    table.Add(MakePtr<CAssetBrush>(first));
    table.Add(MakePtr<CAssetBrush>(second));
    EXPECT_EQ(table.FindBrushById(second->GetID()), 2);
    EXPECT_EQ(table.FindBrushById(first->GetID()), 1);
    // A newly made id belongs to no brush in the table, and the search answers -1.
    EXPECT_EQ(table.FindBrushById(OCCryptoID::New()), -1);
}

TEST(AssetEffect, ThePresetIsReadFromTheAssetsOwnNode)
{
    CInstantEffect preset;
    preset.SetName(QStringLiteral("Soft Glow"));
    // The sphere flag serves as the marker below, because a preset that was not read from a node
    // has it off.
    preset.SetPreviewAsSphere(true);
    AssetTree tree;
    ASSERT_TRUE(preset.GetProperties(tree.item));
    CPtr<CAssetEffect> asset = MakePtr<CAssetEffect>();
    ASSERT_TRUE(asset->SetProperties(tree.item));
    ASSERT_TRUE(asset->GetEffect());
    EXPECT_TRUE(asset->GetEffect()->GetPreviewAsSphere());
    EXPECT_FALSE(asset->GetMipMapPreview(true));
    EXPECT_FALSE(asset->GetMipMapPreview(false));

    // Without preset values the asset still has a preset, an empty one.
    AssetTree bare;
    CPtr<CAssetEffect> empty = MakePtr<CAssetEffect>();
    ASSERT_TRUE(empty->SetProperties(bare.item));
    ASSERT_TRUE(empty->GetEffect());
    EXPECT_FALSE(empty->GetEffect()->GetPreviewAsSphere());

    // A summary carries the common properties only: read back, the preset is empty.
    AssetTree summary(true);
    ASSERT_TRUE(asset->GetProperties(summary.item));
    CPtr<CAssetEffect> fromSummary = MakePtr<CAssetEffect>();
    ASSERT_TRUE(fromSummary->SetProperties(summary.item));
    EXPECT_FALSE(fromSummary->GetEffect()->GetPreviewAsSphere());
}

TEST(AssetEffect, ACopyOwnsItsPresetAndTakesTheKeyTrimmed)
{
    CPtr<CAssetEffect> asset = MakePtr<CAssetEffect>();
    AssetTree tree;
    // Written straight into the asset's node, with no preset object involved, under the name the
    // preset reads.
    tree.item->PutValue("PreviewAsSphere", CVariant(true));
    ASSERT_TRUE(asset->SetProperties(tree.item));
    asset->SetKey(QStringLiteral("  Pack|3 "));
    CPtr<CAssetEffect> copy(asset->Clone());
    // Only the outer blanks go; the bar inside the key stays.
    EXPECT_EQ(copy->GetKey(), "Pack|3");
    ASSERT_TRUE(copy->GetEffect());
    EXPECT_NE(copy->GetEffect(), asset->GetEffect());
    // Releases the original before the copy's preset is read, which would fail if the copy merely
    // pointed at the original's preset. An effect is thus copied, unlike a brush, which is shared.
    asset = nullptr;
    EXPECT_TRUE(copy->GetEffect()->GetPreviewAsSphere());
}
