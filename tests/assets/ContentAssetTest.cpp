// The assets whose content is draw objects, beyond their life in the lifecycle table: content set in memory is
// their only copy and stays; content of the wrong class in a tree is dropped, never taken for a draw object.
#include "ContentAssetSupport.h"
#include "assets/AssetBackground.h"
#include "assets/AssetFrame.h"
#include "assets/AssetLetter.h"
#include "assets/AssetMaterial.h"
#include "assets/AssetScrap.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One kind of asset, as the table of cases sees it.
struct ContentKind {
    const char* name;
    // The child its content is stored under; lists hold one item per object.
    const char* contentChild;
    bool isList;
    // A copy shares the loaded content (same objects) rather than duplicating it.
    bool copyShares;
    std::function<CPtr<CAsset>()> make;
    // Reads (if needed) and returns the content the asset holds.
    std::function<std::vector<CBaseDo*>(CAsset&)> content;
};

std::vector<CBaseDo*> ListContent(CObjectListAsset& asset)
{
    std::vector<CBaseDo*> objects;
    for (const CPtr<CBaseDo>& object : asset.GetObjects(false))
        objects.push_back(object.get());
    return objects;
}

std::vector<CBaseDo*> OneObject(const CPtr<CBaseDo>& object)
{
    return object ? std::vector<CBaseDo*>{object.get()} : std::vector<CBaseDo*>{};
}

const std::vector<ContentKind>& ContentKinds()
{
    static const std::vector<ContentKind> kinds = {
        {"background", "Objects", true, false, [] { return CPtr<CAsset>(MakePtr<CAssetBackground>()); },
         [](CAsset& a) { return ListContent(dynamic_cast<CObjectListAsset&>(a)); }},
        {"scrap", "Objects", true, true, [] { return CPtr<CAsset>(MakePtr<CAssetScrap>()); },
         [](CAsset& a) { return ListContent(dynamic_cast<CObjectListAsset&>(a)); }},
        {"letter", "Objects", true, false, [] { return CPtr<CAsset>(MakePtr<CAssetLetter>(u'Q')); },
         [](CAsset& a) { return ListContent(dynamic_cast<CObjectListAsset&>(a)); }},
        {"frame", "Frame", false, true, [] { return CPtr<CAsset>(MakePtr<CAssetFrame>()); },
         [](CAsset& a) { return OneObject(dynamic_cast<CAssetFrame&>(a).GetFrame(false)); }},
        {"material", "Object", false, true, [] { return CPtr<CAsset>(MakePtr<CAssetMaterial>()); },
         [](CAsset& a) { return OneObject(dynamic_cast<CAssetMaterial&>(a).GetObject(false)); }},
    };
    return kinds;
}

CPtr<CAsset> ReadContentAsset(const ContentKind& kind, AssetTree& tree)
{
    CPtr<CAsset> asset = kind.make();
    EXPECT_TRUE(asset->SetProperties(tree.item));
    return asset;
}

} // namespace

TEST(ContentAsset, ContentSetInMemoryIsNeverLetGo)
{
    for (const ContentKind& kind : ContentKinds()) {
        SCOPED_TRACE(kind.name);
        const CPtr<CAsset> asset = kind.make();
        const CPtr<CBaseDo> square = CountedSquare(0, 0, 72000);
        if (auto* list = dynamic_cast<CObjectListAsset*>(asset.get()))
            list->SetObjects({square}, true);
        else if (auto* frame = dynamic_cast<CAssetFrame*>(asset.get()))
            frame->SetFrame(square);
        else
            dynamic_cast<CAssetMaterial&>(*asset).SetObject(square);
        const std::vector<CBaseDo*> held = kind.content(*asset);
        ASSERT_EQ(held.size(), 1u);
        // A list duplicates what it is given; a single object is kept itself.
        EXPECT_EQ(held[0] == square.get(), !kind.isList);

        AssetTree first;
        AssetTree second;
        ASSERT_TRUE(asset->GetProperties(first.item));
        ASSERT_TRUE(asset->GetProperties(second.item));
        EXPECT_TRUE(first.item->GetChild(kind.contentChild));
        EXPECT_TRUE(second.item->GetChild(kind.contentChild));
        EXPECT_EQ(kind.content(*asset), held);
    }
}

TEST(ContentAsset, ContentOfTheWrongClassIsDroppedNeverCast)
{
    for (const ContentKind& kind : ContentKinds()) {
        SCOPED_TRACE(kind.name);
        AssetTree tree;
        // A bitmap where draw objects belong.
        CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::CreateNoFill(CSize(2, 2), 32);
        IClassProperty* content = tree.item->PutChild(kind.contentChild);
        if (kind.isList)
            content = content->PutChild(IClassProperty::ITEM_TAG);
        content->PutObject(bitmap.get(), bitmap->GetOutputRuntimeClassName());
        const CPtr<CAsset> asset = ReadContentAsset(kind, tree);
        for (CBaseDo* object : kind.content(*asset))
            EXPECT_EQ(object, nullptr);
        // A list still draws (nothing); a single object gives no preview and no mip map.
        EXPECT_EQ(bool(asset->GetPreviewBitmap()), kind.isList);
        if (!kind.isList) {
            EXPECT_FALSE(asset->GetMipMapPreview(false));
        }
    }
}
