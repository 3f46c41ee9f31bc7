// The life of every asset kind that keeps heavy content: a stored preview served without reading the content,
// a rendered preview that lets the content go again, summary and full writes, copies and dispose. One row per
// kind: a kind joins by adding its row to AssetLifecycleKinds.
#include "AssetFixtures.h"
#include "assets/AssetBackground.h"
#include "assets/AssetFrame.h"
#include "assets/AssetLayout.h"
#include "assets/AssetLetter.h"
#include "assets/AssetMaterial.h"
#include "assets/AssetScrap.h"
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
    // What the kind does on a copy.
    bool copyShares = false;
    // Whether content read to draw a preview or to be written is let go again (a layout keeps its spreads).
    bool letsGoAfterPreviewAndWrite = false;
};

// The first loaded object of a kind with a list of objects.
CBaseDo* FirstListObject(CAsset& asset)
{
    CObjectListAsset::ObjectList& objects = static_cast<CObjectListAsset&>(asset).GetObjects(false);
    return objects.empty() ? nullptr : objects.front().get();
}

// A row for a kind whose content is a list of objects.
template <class Kind>
AssetLifecycleKind ObjectListLifecycleKind(std::string name, bool copyShares)
{
    return {
        std::move(name),
        [] {
            CPtr<Kind> asset = MakePtr<Kind>();
            asset->SetObjects({AssetFixtureRect(CRect(0, 0, 36000, 36000), RGB(0, 0, 200)),
                               AssetFixtureRect(CRect(40000, 0, 72000, 20000), RGB(200, 0, 0))},
                              true);
            return CPtr<CAsset>(asset.get());
        },
        [] { return CPtr<CAsset>(MakePtr<Kind>().get()); },
        [](CAsset& asset) { return static_cast<CObjectListAsset&>(asset).HasLoadedObjects(); },
        {"Objects"},
        [](CAsset& source, CAsset& copy) { return FirstListObject(source) == FirstListObject(copy); },
        copyShares,
        true,
    };
}

// A row for a kind whose content is one object, stored under child.
template <class Kind>
AssetLifecycleKind SingleObjectLifecycleKind(std::string name, const char* child,
                                             std::function<CPtr<CBaseDo>(Kind&)> object,
                                             std::function<void(Kind&, const CPtr<CBaseDo>&)> setObject)
{
    return {
        std::move(name),
        [setObject] {
            CPtr<Kind> asset = MakePtr<Kind>();
            setObject(*asset, AssetFixtureRect(CRect(0, 0, 50000, 30000), RGB(0, 160, 0)));
            return CPtr<CAsset>(asset.get());
        },
        [] { return CPtr<CAsset>(MakePtr<Kind>().get()); },
        [](CAsset& asset) { return static_cast<CSingleObjectAsset&>(asset).HasLoadedContent(); },
        {child},
        [object](CAsset& source, CAsset& copy) {
            return object(static_cast<Kind&>(source)) == object(static_cast<Kind&>(copy));
        },
        true,
        true,
    };
}

std::vector<AssetLifecycleKind> AssetLifecycleKinds()
{
    std::vector<AssetLifecycleKind> kinds;
    kinds.push_back({
        "layout",
        [] {
            CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
            CVnDocModel model(CVnDocModel::TypeNormal);
            model.SetSheetSize(CSize(72000, 72000));
            layout->SetSpreads({OnePageSpread(CRect(0, 0, 72000, 72000),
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
    kinds.push_back(ObjectListLifecycleKind<CAssetBackground>("background", false));
    kinds.push_back(ObjectListLifecycleKind<CAssetScrap>("scrap", true));
    kinds.push_back(ObjectListLifecycleKind<CAssetLetter>("letter", false));
    kinds.push_back(SingleObjectLifecycleKind<CAssetFrame>(
        "frame", "Frame", [](CAssetFrame& a) { return a.GetFrame(false); },
        [](CAssetFrame& a, const CPtr<CBaseDo>& o) { a.SetFrame(o); }));
    kinds.push_back(SingleObjectLifecycleKind<CAssetMaterial>(
        "material", "Object", [](CAssetMaterial& a) { return a.GetObject(false); },
        [](CAssetMaterial& a, const CPtr<CBaseDo>& o) { a.SetObject(o); }));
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
        // So does a preview drawn from it, once the stored one is forgotten.
        const CPtr<CAsset> drawn = kind.makeEmpty();
        ASSERT_TRUE(drawn->SetProperties(written));
        drawn->SetPreview(nullptr);
        const CPtr<OrvexGDI::CLtBitmap> preview = drawn->GetPreviewBitmap();
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->GetSize(), CSize(100, 100));
        EXPECT_EQ(kind.contentLoaded(*drawn), !kind.letsGoAfterPreviewAndWrite);
        // A full write of what was read carries the content, read for the write and let go after.
        const CPtr<OCClassPropertySession> again = AssetFixtureSession();
        IClassProperty* rewritten = WriteLifecycleAsset(*read, *again);
        for (const char* child : kind.heavyChildren)
            EXPECT_NE(rewritten->GetChild(child), nullptr) << child;
        if (kind.letsGoAfterPreviewAndWrite) {
            EXPECT_FALSE(kind.contentLoaded(*read));
        }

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
        EXPECT_EQ(kind.copySharesContent(*source, *copy), kind.copyShares);

        // Dispose lets the content go.
        read->GetMipMapPreview(false);
        read->Dispose();
        EXPECT_FALSE(kind.contentLoaded(*read));
    }
}

// A preview and a mip map that show nothing are not written (they cost every pack's summary 23 KB an asset); reading
// such an asset back serves the same transparent pictures, made from its content.
TEST(AssetLifecycle, PicturesOfNothingAreMadeAgainInsteadOfStored)
{
    for (const bool summaryWrite : {false, true}) {
        SCOPED_TRACE(summaryWrite ? "summary" : "full");
        CAssetScrap empty;
        empty.SetName(QStringLiteral("Nothing yet"));
        const CPtr<OrvexGDI::MipMap> made = empty.GetMipMap();
        ASSERT_TRUE(made);
        const CPtr<OrvexGDI::CLtBitmap> drawn = empty.GetPreviewBitmap();
        ASSERT_TRUE(drawn);
        const CPtr<OCClassPropertySession> session = AssetFixtureSession(summaryWrite);
        IClassProperty* written = WriteLifecycleAsset(empty, *session);
        EXPECT_EQ(written->GetChild(CAsset::kMipMapPreviewName), nullptr);
        EXPECT_EQ(written->GetChild("Preview"), nullptr);

        CAssetScrap read;
        ASSERT_TRUE(read.SetProperties(written));
        const CPtr<OrvexGDI::CLtBitmap> preview = read.GetPreviewBitmap();
        ASSERT_TRUE(preview);
        EXPECT_TRUE(*preview == *drawn);
        const CPtr<OrvexGDI::MipMap> served = read.GetMipMapPreview(true);
        ASSERT_TRUE(served);
        ASSERT_EQ(served->GetLevels().size(), made->GetLevels().size());
        for (size_t i = 0; i < made->GetLevels().size(); ++i)
            EXPECT_TRUE(*served->GetLevels()[i] == *made->GetLevels()[i]) << "level " << i;
    }
    // One drawn object is enough for both to be stored.
    for (const AssetLifecycleKind& kind : AssetLifecycleKinds()) {
        SCOPED_TRACE(kind.name);
        const CPtr<OCClassPropertySession> summary = AssetFixtureSession(true);
        IClassProperty* written = WriteLifecycleAsset(*kind.makeWithContent(), *summary);
        EXPECT_NE(written->GetChild(CAsset::kMipMapPreviewName), nullptr);
        EXPECT_NE(written->GetChild("Preview"), nullptr);
    }
}
