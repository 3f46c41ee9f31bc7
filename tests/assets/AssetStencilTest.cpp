// Stencil assets read their entry from the pack's tree only when asked, draw their preview and mip map from it
// for that moment only, keep what was made in memory, and write the entry except in a pack's summary.
#include "AssetFixtures.h"
#include "assets/AssetPreview.h"
#include "assets/AssetRetainedContentTables.h"
#include "decor/stencil/Stencil.h"
#include "decor/stencil/StencilDrawObject.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

namespace {

CPtr<CBaseDo> AssetStencilShape(LONG side)
{
    auto stencil = MakePtr<StencilDrawObject>(AssetFixtureRect(CRect(0, 0, side, side), RGB(200, 0, 0)));
    stencil->PrepareNewStencil();
    return CPtr<CBaseDo>(stencil);
}

// A table of one stencil item as a pack stores it, without a stored preview.
struct StencilTableFixture {
    CPtr<OCClassPropertySession> session = AssetFixtureSession();
    AssetStencilTable table;

    explicit StencilTableFixture(const CPtr<CBaseDo>& object)
    {
        IClassProperty* list = session->GetRoot()->PutChild("In");
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        item->PutValue("Name", CVariant("Heart"));
        Stencil entry;
        entry.SetDrawObject(object);
        // A plain shape goes in as it is, so the tree may hold what is no stencil.
        if (!entry.HasDrawObject())
            item->PutChild("Stencil")->PutChild("DrawObject")->PutObject(object.get(), object->GetOutputRuntimeClassName());
        else
            entry.GetProperties(item->PutChild("Stencil"));
        EXPECT_TRUE(table.SetProperties(list));
    }
    AssetStencil& asset() { return *table.GetAt(0); }
    // The table written into a new node of a session in the given mode.
    IClassProperty* Write(bool summary)
    {
        written = AssetFixtureSession(summary);
        IClassProperty* out = written->GetRoot()->PutChild("Out");
        EXPECT_TRUE(table.GetProperties(out));
        std::vector<IClassProperty*> items;
        out->GetItems(IClassProperty::ITEM_TAG, items);
        return items.size() == 1 ? items[0] : nullptr;
    }
    CPtr<OCClassPropertySession> written;
};

} // namespace

TEST(AssetStencil, ARetainedEntryIsParsedOnlyForItsPreviewAndMipMap)
{
    StencilTableFixture read(AssetStencilShape(72000));
    AssetStencil& asset = read.asset();
    EXPECT_FALSE(asset.HasLoadedStencil());

    const CPtr<OrvexGDI::CLtBitmap> preview = asset.GetPreviewBitmap();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetSize(), CSize(kAssetPreviewSide, kAssetPreviewSide));
    EXPECT_FALSE(asset.HasLoadedStencil());

    const CPtr<OrvexGDI::MipMap> mipMap = asset.CreateMipMapPreview();
    ASSERT_TRUE(mipMap);
    EXPECT_EQ(mipMap->GetLevels().front()->GetSize(), CSize(kAssetMipMapSide, kAssetMipMapSide));
    EXPECT_EQ(mipMap->GetSmallestSize(), CSize(kAssetMipMapSmallestSide, kAssetMipMapSmallestSide));
    EXPECT_FALSE(asset.HasLoadedStencil());

    // Once asked for, the entry stays until it is let go; the tree gives it back again.
    const std::shared_ptr<Stencil> entry = asset.GetStencil();
    ASSERT_TRUE(entry);
    ASSERT_TRUE(dynamic_cast<StencilDrawObject*>(entry->GetDrawObject().get()));
    asset.CreateMipMapPreview();
    EXPECT_TRUE(asset.HasLoadedStencil());
    asset.UnloadStencil();
    EXPECT_FALSE(asset.HasLoadedStencil());
    EXPECT_TRUE(asset.GetStencil());
}

TEST(AssetStencil, AnAssetMadeInMemoryKeepsItsEntry)
{
    auto entry = std::make_shared<Stencil>(AssetStencilShape(36000));
    AssetStencil asset(entry);
    EXPECT_TRUE(asset.GetPreviewBitmap());
    EXPECT_TRUE(asset.CreateMipMapPreview());
    asset.UnloadStencil();
    asset.Dispose();
    EXPECT_EQ(asset.GetStencil(), entry);
    EXPECT_TRUE(asset.GetPreviewBitmap());

    // A copy has an entry of its own that shares the stencil object.
    const CPtr<CAsset> copy(asset.Clone());
    const std::shared_ptr<Stencil> copied = static_cast<AssetStencil&>(*copy).GetStencil();
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, entry);
    EXPECT_EQ(copied->GetDrawObject(), entry->GetDrawObject());

    // A new entry draws a new preview.
    const CPtr<OrvexGDI::CLtBitmap> before = asset.GetPreviewBitmap();
    asset.SetStencil(std::make_shared<Stencil>(AssetStencilShape(18000)));
    EXPECT_NE(asset.GetPreviewBitmap(), before);
}

TEST(AssetStencil, APageObjectBecomesAStencilEntry)
{
    AssetStencil asset;
    EXPECT_FALSE(asset.SetStencilFromObject(nullptr));
    EXPECT_FALSE(asset.GetStencil());
    ASSERT_TRUE(asset.SetStencilFromObject(AssetFixtureRect(CRect(0, 0, 72000, 36000), RGB(0, 0, 255))));
    ASSERT_TRUE(asset.GetStencil());
    EXPECT_TRUE(dynamic_cast<StencilDrawObject*>(asset.GetStencil()->GetDrawObject().get()));
}

TEST(AssetStencil, TheSummaryWritesThePreviewButNoEntry)
{
    const struct {
        const char* name;
        bool summary;
        bool parsedFirst;
        bool entryWritten;
    } cases[] = {
        {"the pack's summary", true, false, false},
        {"the whole pack, entry never parsed", false, false, true},
        {"the whole pack, entry parsed", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StencilTableFixture read(AssetStencilShape(72000));
        if (c.parsedFirst)
            ASSERT_TRUE(read.asset().GetStencil());
        const IClassProperty* item = read.Write(c.summary);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(ReadAssetPreview(item->GetChild("Preview")));
        EXPECT_EQ(item->GetChild("Stencil") != nullptr, c.entryWritten);
        if (!c.entryWritten)
            continue;
        // What was written reads back as the same stencil.
        Stencil again;
        ASSERT_TRUE(again.SetProperties(item->GetChild("Stencil")));
        EXPECT_EQ(again.GetDrawObject()->GetGeometricBounds(),
                  read.asset().GetStencil()->GetDrawObject()->GetGeometricBounds());
    }
}

TEST(AssetStencil, ATreeHoldingNoStencilGivesNothingToDraw)
{
    StencilTableFixture read(AssetFixtureRect(CRect(0, 0, 72000, 72000), RGB(0, 0, 0)));
    AssetStencil& asset = read.asset();
    EXPECT_FALSE(asset.GetStencil());
    EXPECT_FALSE(asset.GetPreviewBitmap());
    EXPECT_FALSE(asset.CreateMipMapPreview());
    // The tree goes back as read all the same.
    const IClassProperty* item = read.Write(false);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->GetChild("Stencil"), nullptr);
}
