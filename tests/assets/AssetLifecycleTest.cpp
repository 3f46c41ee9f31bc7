// The life of every asset kind that keeps heavy content: a stored preview served without reading the content,
// a rendered preview that lets the content go again, summary and full writes, copies and dispose. One row per
// kind: a kind joins by adding its row to AssetLifecycleKinds.
#include "AssetFixtures.h"
#include "assets/AssetLayout.h"
#include "assets/AssetTable.h"
#include "document/VnDocModel.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/IClassProperty.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct AssetLifecycleKind {
    std::string name;
    // A new asset of the kind with its content held in memory.
    std::function<CPtr<CAsset>()> makeWithContent;
    // A new empty asset, as a table reads one.
    std::function<CPtr<CAsset>()> makeEmpty;
    // Whether the asset holds its heavy content as objects now (not only retained).
    std::function<bool(CAsset&)> contentLoaded;
    // The children a full write adds and a summary write leaves out.
    std::vector<const char*> heavyChildren;
    // Whether a copy shares the source's content objects (true) or duplicates them (false).
    std::function<bool(CAsset& source, CAsset& copy)> copySharesContent;
};

std::vector<AssetLifecycleKind> AssetLifecycleKinds()
{
    std::vector<AssetLifecycleKind> kinds;
    kinds.push_back({
        "layout",
        [] {
            CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
            CVnDocModel model(CVnDocModel::TypeNormal);
            model.SetSheetSize(CSize(72000, 72000));
            layout->SetSpreads({AssetFixtureSpread(CRect(0, 0, 72000, 72000),
                                                   {{QStringLiteral("Art"), {AssetFixtureRect(CRect(0, 0, 36000, 36000), RGB(0, 128, 0))}}})},
                               model);
            return CPtr<CAsset>(layout.get());
        },
        [] { return CPtr<CAsset>(MakePtr<CAssetLayout>().get()); },
        [](CAsset& asset) { return static_cast<CAssetLayout&>(asset).HasBuiltSpreads(); },
        {"Spreads"},
        [](CAsset& source, CAsset& copy) {
            return static_cast<CAssetLayout&>(source).GetSpread(0) == static_cast<CAssetLayout&>(copy).GetSpread(0);
        },
    });
    return kinds;
}

IClassProperty* WriteLifecycleAsset(CAsset& asset, OCClassPropertySession& session)
{
    IClassProperty* node = session.GetRoot()->PutChild(IClassProperty::ITEM_TAG);
    EXPECT_TRUE(asset.GetProperties(node));
    return node;
}

} // namespace

TEST(AssetLifecycle, EveryKindThroughItsLife)
{
    for (const AssetLifecycleKind& kind : AssetLifecycleKinds()) {
        SCOPED_TRACE(kind.name);
        const CPtr<OCClassPropertySession> full = AssetFixtureSession();
        const CPtr<CAsset> source = kind.makeWithContent();
        IClassProperty* written = WriteLifecycleAsset(*source, *full);
        for (const char* child : kind.heavyChildren)
            EXPECT_NE(written->GetChild(child), nullptr) << child;
        EXPECT_NE(written->GetChild("Preview"), nullptr);
        EXPECT_NE(written->GetChild(CAsset::kMipMapPreviewName), nullptr);

        // Stored previews come without reading the content.
        const CPtr<CAsset> read = kind.makeEmpty();
        ASSERT_TRUE(read->SetProperties(written));
        EXPECT_TRUE(read->GetPreviewBitmap());
        EXPECT_TRUE(read->GetMipMapPreview(true));
        EXPECT_FALSE(kind.contentLoaded(*read));
        // A mip map drawn from the content lets the content go again.
        EXPECT_TRUE(read->GetMipMap());
        EXPECT_FALSE(kind.contentLoaded(*read));

        // A summary write leaves the content out; what it holds is enough for the panes.
        const CPtr<OCClassPropertySession> summary = AssetFixtureSession(true);
        IClassProperty* brief = WriteLifecycleAsset(*read, *summary);
        for (const char* child : kind.heavyChildren)
            EXPECT_EQ(brief->GetChild(child), nullptr) << child;
        const CPtr<CAsset> fromSummary = kind.makeEmpty();
        ASSERT_TRUE(fromSummary->SetProperties(brief));
        EXPECT_TRUE(fromSummary->GetPreviewBitmap());
        EXPECT_TRUE(fromSummary->GetMipMapPreview(true));

        // Copies share or duplicate content as the kind says.
        const CPtr<CAsset> copy(source->Clone());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetRuntimeClassName(), source->GetRuntimeClassName());
        EXPECT_FALSE(kind.copySharesContent(*source, *copy));

        // Dispose lets the content go.
        read->GetMipMapPreview(false);
        read->Dispose();
        EXPECT_FALSE(kind.contentLoaded(*read));
    }
}
