// Layout assets: legacy "Layers" read as one spread and written back as "Spreads", the project kind from
// "UserType" and "DocModel", new spreads replacing retained ones, copies, descriptions, bad trees.
#include "AssetFixtures.h"
#include "assets/AssetLayout.h"
#include "assets/AssetLayoutTable.h"
#include "assets/AssetPreview.h"
#include "document/ImageManager.h"
#include "document/SpreadPropertyLists.h"
#include "document/VnDocModel.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/PropertyItemList.h"
#include "platform/kernel/Variant.h"
#include "support/SkinArchive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks that a layout asset survives being read from and written to property trees, and that it
// builds, copies and drops its spreads at the right moments. Most tests write a layout into an
// item of an in-memory session, read that item into a second layout and compare what comes back.
// The helpers build one small two-layer spread and a matching page model, so layer names tell
// which source a spread came from. A layout that was read keeps its trees and builds spreads only
// when asked, so HasBuiltSpreads has to be checked before any call that builds them.
const CRect kLayoutPage(0, 0, 144000, 72000);

// The two rectangles split the page without overlapping: red covers x from 0 to 72000 and blue
// from 72000 to 144000. Only the lower layer's name varies, the upper one is "Top" each time, so a
// test can tell spreads apart by layer 0.
CPtr<CSpread> LayoutFixtureSpread(const QString& firstLayer)
{
    return OnePageSpread(kLayoutPage, {{firstLayer, {AssetFixtureRect(CRect(0, 0, 72000, 72000), RGB(255, 0, 0))}},
                                       {QStringLiteral("Top"), {AssetFixtureRect(CRect(72000, 0, 144000, 72000), RGB(0, 0, 255))}}});
}

// The sheet takes the size of kLayoutPage so that the model and the fixture spread describe the
// same page. The kind is stored as given, and callers may pass -1 for a model they never write.
CVnDocModel LayoutFixtureModel(int kind)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(kLayoutPage.Width(), kLayoutPage.Height()));
    model.SetDocumentType(kind);
    return model;
}

// A layout with its spreads in memory, written into a new item of session.
IClassProperty* WrittenLayout(OCClassPropertySession& session, const QString& firstLayer, int kind = 0)
{
    CAssetLayout layout;
    layout.SetSpreads({LayoutFixtureSpread(firstLayer)}, LayoutFixtureModel(kind));
    IClassProperty* node = session.GetRoot()->PutChild(IClassProperty::ITEM_TAG);
    // EXPECT is used because a fatal gtest assertion needs a function returning void. The layout
    // is local and gone on return, so whoever reads the node gets its content from the tree alone.
    // The node belongs to the session, which has to outlive its use.
    EXPECT_TRUE(layout.GetProperties(node));
    return node;
}

// Returned by value: the vector is copied out before the local spread is released, and its
// pointers keep the layers alive.
std::vector<CPtr<CLayer>> LayoutFixtureLayers()
{
    const CPtr<CSpread> spread = LayoutFixtureSpread(QStringLiteral("Bottom"));
    return spread->GetLayers();
}

} // namespace

TEST(AssetLayout, LegacyLayersReadAsOneSpreadAndWrittenBackAsSpreads)
{
    const CPtr<OCClassPropertySession> session = AssetFixtureSession();
    IClassProperty* node = session->GetRoot()->PutChild(IClassProperty::ITEM_TAG);
    // Only "Layers" is written, with neither "Spreads" nor "DocModel", so the layout has to wrap
    // the layers in a spread and supply a page model itself.
    WriteItemList(node->PutChild("Layers"), LayoutFixtureLayers());

    CAssetLayout layout;
    ASSERT_TRUE(layout.SetProperties(node));
    // This has to come before GetSpread, which builds the spreads. Reading the tree alone must not
    // build them.
    EXPECT_FALSE(layout.HasBuiltSpreads());
    ASSERT_EQ(layout.GetSpreadCount(), 1);
    const CPtr<CSpread> spread = layout.GetSpread(0);
    EXPECT_EQ(AssetFixtureLayerNames(*spread), (std::vector<QString>{"Bottom", "Top"}));
    ASSERT_EQ(spread->GetPageCount(), 1);
    // Without "DocModel" the page is the 12 x 12 inch default's first page.
    EXPECT_EQ(spread->GetPage(0)->GetRect(), layout.GetDocModel()->GetPageRect(0));
    // 12 inches at 72000 units each make 864000.
    EXPECT_EQ(layout.GetDocModel()->GetSheetSize(), CSize(864000, 864000));
    EXPECT_EQ(layout.GetDocModel()->GetType(), CVnDocModel::TypeNormal);
    EXPECT_EQ(layout.GetProjectKind(), 0);
    // There is one spread, so index 1 is past the end and gives null instead of failing.
    EXPECT_EQ(layout.GetSpread(1), nullptr);

    IClassProperty* written = session->GetRoot()->PutChild(IClassProperty::ITEM_TAG);
    ASSERT_TRUE(layout.GetProperties(written));
    // The old form must not be written beside the new one: the layers now live inside the single
    // item of "Spreads", and reading that back gives the same two names in the same order.
    EXPECT_EQ(written->GetChild("Layers"), nullptr);
    ASSERT_NE(written->GetChild("Spreads"), nullptr);
    CAssetLayout back;
    ASSERT_TRUE(back.SetProperties(written));
    ASSERT_EQ(back.GetSpreadCount(), 1);
    EXPECT_EQ(AssetFixtureLayerNames(*back.GetSpread(0)), (std::vector<QString>{"Bottom", "Top"}));
}

// The node carries both forms with different layer names, plus a second item under "Spreads" that
// holds a layout object. A count of 1 shows that the foreign item was skipped and the legacy
// layers were not added. The name then tells which source was used, as layer 0 of the legacy list
// is called "Bottom".
TEST(AssetLayout, SpreadsWinOverLayersAndWrongItemsAreLeftOut)
{
    const CPtr<OCClassPropertySession> session = AssetFixtureSession();
    IClassProperty* node = WrittenLayout(*session, QStringLiteral("FromSpreads"));
    WriteItemList(node->PutChild("Layers"), LayoutFixtureLayers());
    // An item of another class among the spreads.
    IClassProperty* stray = node->GetChild("Spreads")->PutChild(IClassProperty::ITEM_TAG);
    CAssetLayout notASpread;
    stray->PutObject(&notASpread, notASpread.GetOutputRuntimeClassName());

    CAssetLayout layout;
    ASSERT_TRUE(layout.SetProperties(node));
    ASSERT_EQ(layout.GetSpreadCount(), 1);
    EXPECT_EQ(layout.GetSpread(0)->GetLayer(0)->GetName(), QStringLiteral("FromSpreads"));
}

// A "UserType" that is present decides the kind over the model: "Greeting Cards" with model kind 3
// gives 1. The match is exact in letter case, so "greeting cards" gives 6 and does not fall back
// to the model's 3. Without "UserType" the model's kind stands, and with neither the kind is 0.
TEST(AssetLayout, ProjectKindFromUserTypeAndDocModel)
{
    struct Case {
        const char* userType;   // null: absent
        int docModelKind;       // -1: no "DocModel"
        int kind;
    };
    const Case cases[] = {
        {"Greeting Cards", 3, 1}, {"greeting cards", 3, 6}, {nullptr, 3, 3}, {"Party Crafts", -1, 5},
        {"", 2, 6}, {nullptr, -1, 0}, {"Photobooks", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userType ? c.userType : "<absent>");
        const CPtr<OCClassPropertySession> session = AssetFixtureSession();
        IClassProperty* node = session->GetRoot()->PutChild(IClassProperty::ITEM_TAG);
        if (c.userType)
            node->PutValue("UserType", CVariant(c.userType));
        // For -1 the model is made but never written, because the check below adds "DocModel" only
        // for kinds from 0 up.
        CVnDocModel model = LayoutFixtureModel(c.docModelKind);
        if (c.docModelKind >= 0)
            node->PutChild("DocModel")->PutObject(&model, model.GetOutputRuntimeClassName());
        CAssetLayout layout;
        ASSERT_TRUE(layout.SetProperties(node));
        EXPECT_EQ(layout.GetProjectKind(), c.kind);
        IClassProperty* written = session->GetRoot()->PutChild(IClassProperty::ITEM_TAG);
        ASSERT_TRUE(layout.GetProperties(written));
        CVariant ignored;
        // "UserType" is read but not written again. The kind has to survive without it, which the
        // second read confirms, even where the first tree had no "DocModel" at all.
        EXPECT_FALSE(written->GetValue("UserType", ignored));
        CAssetLayout back;
        ASSERT_TRUE(back.SetProperties(written));
        EXPECT_EQ(back.GetProjectKind(), c.kind);
    }
}

TEST(AssetLayout, DocModelOfAnotherClassKeepsTheModelAndBadPreviewIsRedrawn)
{
    const CPtr<OCClassPropertySession> session = AssetFixtureSession();
    // Kind 4 is neither the default 0 nor a kind used by the bad tree, so finding it later proves
    // that the earlier model was kept.
    IClassProperty* node = WrittenLayout(*session, QStringLiteral("Art"), 4);
    CAssetLayout layout;
    ASSERT_TRUE(layout.SetProperties(node));

    IClassProperty* bad = session->GetRoot()->PutChild(IClassProperty::ITEM_TAG);
    const CPtr<CSpread> spread = LayoutFixtureSpread(QStringLiteral("X"));
    // A spread is stored where a page model belongs. The read still succeeds, and the layout goes
    // on with the model it had from the first read.
    bad->PutChild("DocModel")->PutObject(spread.get(), spread->GetOutputRuntimeClassName());
    // One pixel wider than the limit is enough to be refused. The pixels are left unfilled because
    // only the size matters here.
    const CPtr<OrvexGDI::CLtBitmap> huge = OrvexGDI::CLtBitmap::CreateNoFill(CSize(kAssetStoredPictureMaxSide + 1, 8), 32);
    WriteAssetPreview(bad, "Preview", huge.get());
    // The spread is valid, so there is something to draw once the stored preview has been turned
    // down.
    WriteSpreadArrayProperty(bad->PutChild("Spreads"), {spread});
    ASSERT_TRUE(layout.SetProperties(bad));
    EXPECT_EQ(layout.GetProjectKind(), 4);
    // The oversized stored preview is refused; one is drawn from the spread instead.
    const CPtr<OrvexGDI::CLtBitmap> preview = layout.GetPreviewBitmap();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetSize(), CSize(kAssetPreviewSide, kAssetPreviewSide));
}

TEST(AssetLayout, SetSpreadsThenWriteStoresTheNewSpreadsOnly)
{
    const CPtr<OCClassPropertySession> session = AssetFixtureSession();
    CAssetLayout layout;
    ASSERT_TRUE(layout.SetProperties(WrittenLayout(*session, QStringLiteral("Old"))));
    // Holding the old preview keeps its bitmap alive, so the new one cannot land at the same
    // address and the pointer comparison below means something.
    const CPtr<OrvexGDI::CLtBitmap> oldPreview = layout.GetPreviewBitmap();
    ASSERT_TRUE(oldPreview);

    const CPtr<CSpread> fresh = OnePageSpread(kLayoutPage, {{QStringLiteral("New"), {}}});
    layout.SetSpread(fresh, LayoutFixtureModel(3));
    // Setting a spread must drop the retained trees at once. A retained "Spreads" could otherwise
    // be written in place of the new content, and a retained preview would show the old page.
    EXPECT_EQ(layout.FindProperty(QStringLiteral("Spreads")), nullptr);
    EXPECT_EQ(layout.FindProperty(QStringLiteral("Preview")), nullptr);
    EXPECT_EQ(layout.FindProperty(QStringLiteral("MipMapPreview")), nullptr);
    // The layout holds a copy, not the caller's spread.
    EXPECT_NE(layout.GetSpread(0), fresh);
    const CPtr<OrvexGDI::CLtBitmap> newPreview = layout.GetPreviewBitmap();
    ASSERT_TRUE(newPreview);
    EXPECT_NE(newPreview, oldPreview);

    IClassProperty* written = session->GetRoot()->PutChild(IClassProperty::ITEM_TAG);
    ASSERT_TRUE(layout.GetProperties(written));
    CAssetLayout back;
    ASSERT_TRUE(back.SetProperties(written));
    ASSERT_EQ(back.GetSpreadCount(), 1);
    EXPECT_EQ(AssetFixtureLayerNames(*back.GetSpread(0)), std::vector<QString>{"New"});
    EXPECT_EQ(back.GetProjectKind(), 3);
    // A null spread makes the whole call do nothing: the model passed with it is ignored too, so
    // the kind stays 3 and does not become 1.
    layout.SetSpread(nullptr, LayoutFixtureModel(1));
    EXPECT_EQ(layout.GetProjectKind(), 3);
}

// Drawing a mip map needs the page content but must not change whether the layout holds built
// spreads. It is tried from both states: not built before and after the first call, built before
// and after the second.
TEST(AssetLayout, MipMapLeavesSpreadsAsItFoundThem)
{
    const CPtr<OCClassPropertySession> session = AssetFixtureSession();
    CAssetLayout layout;
    ASSERT_TRUE(layout.SetProperties(WrittenLayout(*session, QStringLiteral("Art"))));
    const CPtr<OrvexGDI::MipMap> mipMap = layout.GetMipMap();
    ASSERT_TRUE(mipMap);
    ASSERT_EQ(mipMap->GetLevels().size(), 3u);
    EXPECT_EQ(mipMap->GetLevels()[1]->GetSize(), CSize(128, 128));
    EXPECT_FALSE(layout.HasBuiltSpreads());
    // Called only for its effect of building the spreads.
    layout.GetSpreads();
    EXPECT_TRUE(layout.GetMipMap());
    EXPECT_TRUE(layout.HasBuiltSpreads());
    CAssetLayout empty;
    // With no spreads and the model reset there is nothing to draw, and the mip map is null.
    empty.ResetDocModel();
    EXPECT_EQ(empty.GetMipMap(), nullptr);
}

TEST(AssetLayout, CopyKeepsKindAndPagesAndOwnsItsSpreads)
{
    CPtr<CAssetLayout> source = MakePtr<CAssetLayout>();
    source->SetSpreads({LayoutFixtureSpread(QStringLiteral("Art"))}, LayoutFixtureModel(2));
    const CPtr<CAsset> copy(source->Clone());
    auto* layout = dynamic_cast<CAssetLayout*>(copy.get());
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->IsPhotobookLayout());
    EXPECT_EQ(layout->GetPageCount(), 1);
    // Different pointers show that the copy duplicated its spreads instead of sharing them.
    EXPECT_NE(layout->GetSpread(0), source->GetSpread(0));
    // Emptying the copy and changing its kind must leave the source with its one spread and kind
    // 2.
    layout->SetSpreads({}, LayoutFixtureModel(0));
    EXPECT_EQ(source->GetSpreadCount(), 1);
    EXPECT_EQ(source->GetProjectKind(), 2);
}

// The part of the key before the bar, "Garden", leads the text. Kind 3 is described by the
// layout's own name, while kinds 0 and 1 use a fixed word even when named: "Autumn" gives "Garden
// - Autumn" for 3 but "Garden - Scrap Page" for 0. Without a page model nothing follows the dash.
TEST(AssetLayout, TypeDescriptions)
{
    struct Case {
        int kind;   // -1: no page model
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {3, "Autumn", "Garden - Autumn"}, {3, "", "Garden - Stationery"}, {0, "Autumn", "Garden - Scrap Page"},
        {1, "Autumn", "Garden - Greeting Card"}, {2, "", "Garden - Photobook"}, {-1, "Autumn", "Garden - "},
    };
    for (const Case& c : cases) {
        CAssetLayout layout;
        layout.SetKey(QStringLiteral("Garden|4"));
        layout.SetName(QString::fromUtf8(c.name));
        if (c.kind >= 0)
            layout.SetProjectKind(c.kind);
        EXPECT_EQ(layout.GetTypeDescription(true), QString::fromUtf8(c.description)) << c.kind << c.name;
    }
}

TEST(AssetLayout, LoadingPictureStandsInWithoutBeingKeptOrWritten)
{
    QTemporaryDir dir;
    const QString skin = dir.filePath(QStringLiteral("skin.zip"));
    // The odd size of 7 x 5 makes the loading picture easy to tell from a drawn preview, which is
    // square.
    ASSERT_TRUE(WriteSkin(skin, {{QStringLiteral("Loading.png"), SkinPng(7, 5)}}));
    ImageManager& images = *ImageManager::Instance();
    ASSERT_TRUE(images.OpenSkin(skin));

    // Nothing to draw: the loading picture shows, and is neither kept nor written.
    CAssetLayout layout;
    layout.ResetDocModel();
    const CPtr<OrvexGDI::CLtBitmap> placeholder = layout.GetPreviewBitmap();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->GetSize(), CSize(7, 5));
    const CPtr<OCClassPropertySession> session = AssetFixtureSession();
    IClassProperty* written = session->GetRoot()->PutChild(IClassProperty::ITEM_TAG);
    ASSERT_TRUE(layout.GetProperties(written));
    EXPECT_EQ(written->GetChild("Preview"), nullptr);

    // Once there is a page, the next request draws it.
    layout.SetSpread(LayoutFixtureSpread(QStringLiteral("Art")), LayoutFixtureModel(0));
    const CPtr<OrvexGDI::CLtBitmap> drawn = layout.GetPreviewBitmap();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->GetSize(), CSize(kAssetPreviewSide, kAssetPreviewSide));
    // The image manager is shared by the whole process, so the skin is closed before its temporary
    // folder goes.
    images.Close();
}

// The two inner blocks end the life of each session and archive, so only the bytes pass from
// writing to reading, and only the table passes from reading to the checks. Spreads are first
// asked for after that, and can be built only if the layout itself keeps its source trees alive.
TEST(AssetLayout, TableThroughAnArchiveKeepsItsSessionForLaterBuilding)
{
    QByteArray bytes;
    {
        const CPtr<OCClassPropertySession> session = AssetFixtureSession();
        CAssetLayoutTable table;
        CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
        layout->SetSpreads({LayoutFixtureSpread(QStringLiteral("Art"))}, LayoutFixtureModel(2));
        layout->SetName(QStringLiteral("Album"));
        layout->SetTags({"travel"});
        table.Add(layout);
        ASSERT_TRUE(table.GetProperties(session->GetFork("layouts", true)));
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.NewArchive(&bytes));
        ASSERT_GT(XMLSaveAllUsedForksToArchive(session.get(), &archive), 0);
        // The archive has to be closed before the bytes are opened for reading.
        ASSERT_TRUE(archive.CloseArchive());
    }
    CAssetLayoutTable read;
    {
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.OpenArchive(bytes));
        const CPtr<OCClassPropertySession> session = AssetFixtureSession();
        ASSERT_GT(XMLLoadAllForksFromArchive(session.get(), &archive), 0);
        ASSERT_TRUE(read.SetProperties(session->GetFork("layouts", false)));
    }
    // The reading session is gone from here on: the layout's retained trees keep it.
    ASSERT_EQ(read.GetCount(), 1u);
    const CPtr<CAssetLayout> layout = read.GetAt(0);
    EXPECT_EQ(layout->GetName(), QStringLiteral("Album"));
    EXPECT_EQ(layout->GetTags(), std::vector<QString>{"travel"});
    EXPECT_TRUE(layout->IsPhotobookLayout());
    const CPtr<OrvexGDI::CLtBitmap> preview = layout->GetPreviewBitmap();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetContainerFormat(), OrvexGDI::ContainerFormat::JpegXR);
    EXPECT_TRUE(layout->GetMipMapPreview(true));
    ASSERT_EQ(layout->GetSpreadCount(), 1);
    EXPECT_EQ(AssetFixtureLayerNames(*layout->GetSpread(0)), (std::vector<QString>{"Art", "Top"}));
}

TEST(AssetLayout, DisposeLetsGoOnlyWhatCanComeBack)
{
    const CPtr<OCClassPropertySession> session = AssetFixtureSession();
    CAssetLayout read;
    ASSERT_TRUE(read.SetProperties(WrittenLayout(*session, QStringLiteral("Art"))));
    // Held so that the spread built after Dispose must have another address.
    const CPtr<CSpread> before = read.GetSpread(0);
    read.GetPreviewBitmap();
    read.Dispose();
    EXPECT_FALSE(read.HasBuiltSpreads());
    ASSERT_EQ(read.GetSpreadCount(), 1);
    EXPECT_NE(read.GetSpread(0), before);
    EXPECT_TRUE(read.GetPreviewBitmap());

    // These spreads were set in memory and have no tree to be rebuilt from, so Dispose has to keep
    // them: the same object comes back.
    CAssetLayout made;
    made.SetSpreads({LayoutFixtureSpread(QStringLiteral("Art"))}, LayoutFixtureModel(0));
    const CPtr<CSpread> held = made.GetSpread(0);
    made.Dispose();
    EXPECT_EQ(made.GetSpread(0), held);
}

// A photobook's set is every photobook layout of the table named like it, whatever the letter case; other kinds
// and unnamed layouts stand alone, and a layout from elsewhere has no set.
TEST(AssetLayout, APhotobookSetHoldsThePhotobookLayoutsOfItsName)
{
    const auto make = [](int kind, const QString& name) {
        CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
        layout->SetSpread(LayoutFixtureSpread(QStringLiteral("Art")), LayoutFixtureModel(kind));
        layout->SetName(name);
        return layout;
    };
    CAssetLayoutTable table;
    const std::vector<CPtr<CAssetLayout>> layouts = {
        make(2, QStringLiteral("Holiday")), make(2, QStringLiteral("Garden")), make(1, QStringLiteral("Holiday")),
        make(2, QStringLiteral("HOLIDAY")), make(2, QString()),               make(2, QString()),
    };
    for (const CPtr<CAssetLayout>& layout : layouts)
        ASSERT_TRUE(table.Add(layout));
    // Same name and kind as a member, but never added to the table. Its set is empty and does not
    // even hold itself.
    const CPtr<CAssetLayout> stranger = make(2, QStringLiteral("Holiday"));

    struct Case {
        const char* name;
        CAssetLayout* member;
        std::vector<CAssetLayout*> set;
    };
    // The first row asks for index 3, "HOLIDAY", and gets 0 and 3 in table order. Index 2 shares
    // the name but is of kind 1, so it is left out.
    const Case kCases[] = {
        {"named in another case", layouts[3].get(), {layouts[0].get(), layouts[3].get()}},
        {"alone of its name", layouts[1].get(), {layouts[1].get()}},
        {"a card of the same name", layouts[2].get(), {layouts[2].get()}},
        {"unnamed", layouts[5].get(), {layouts[5].get()}},
        {"not in the table", stranger.get(), {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<CAssetLayout*> set;
        for (const CPtr<CAssetLayout>& layout : table.GetPhotobookSet(*c.member))
            set.push_back(layout.get());
        EXPECT_EQ(set, c.set);
    }
}
