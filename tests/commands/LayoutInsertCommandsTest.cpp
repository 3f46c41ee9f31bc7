// Layouts and templates onto pages: the first layer covers the page, the others fit inside it, copies that
// reach a neighbouring page are clipped, the user's photos move into the new frames, and undo restores the page.
#include "CommandTestSupport.h"

#include "assets/AssetLayout.h"
#include "commands/CmdInsertAssetLayout.h"
#include "commands/CmdInsertTemplate.h"
#include "document/LayersEditHint.h"
#include "document/BroadcastCodes.h"
#include "document/Page.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "objects/ClipFrameDo.h"
#include "objects/PictureTestSupport.h"
#include "objects/PortholeDo.h"
#include "support/SpreadFixture.h"

using namespace CommandTest;

namespace {

CPtr<CBaseDo> LayoutRect(const CRect& r)
{
    O2DPolyCurve outline;
    outline.AddRect(r);
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline));
}

CPtr<CClipFrameDo> LayoutFrame(const CRect& r) { return MakePtr<CClipFrameDo>(LayoutRect(r), LayoutRect(r)); }

CPtr<CAssetLayout> LayoutOf(std::vector<CPtr<CSpread>> spreads, int kind = 0)
{
    CVnDocModel model;
    model.SetDocumentType(kind);
    CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
    layout->SetSpreads(spreads, model);
    return layout;
}

template <class T>
std::vector<CPtr<T>> ObjectsOfKind(const CLayer& layer)
{
    std::vector<CPtr<T>> found;
    for (const CPtr<CBaseDo>& object : layer.GetObjects()) {
        if (auto* wanted = dynamic_cast<T*>(object.get()))
            found.push_back(CPtr<T>(wanted));
    }
    return found;
}

class LayoutInsert : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
    }
    void MakePages(int pages)
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(100000, 80000));
        model.SetPageCount(pages);
        doc.InitFromDocModel(model, false);
    }
    // Submits as the layout pane does: inside a group of its own.
    void Insert(const CPtr<CSpread>& spread, int page, const CPtr<CAssetLayout>& layout)
    {
        doc.BeginCommand();
        EXPECT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdInsertAssetLayout>(&doc, spread, page, layout))));
        doc.EndCommand();
    }
};

TEST_F(LayoutInsert, TheFirstLayerCoversThePageOthersFitAndUndoRestoresThePage)
{
    MakePages(1);
    const CPtr<CSpread> spread = doc.GetSpread(0);
    const int layers = spread->GetLayerCount();
    const CPtr<CLayer> own = spread->GetLayer(0);
    const QString ownName = own->GetName();
    own->AddObject(LayoutRect(CRect(40000, 30000, 60000, 50000)));              // on the page: deleted
    const CPtr<CBaseDo> offPage = LayoutRect(CRect(90000, 0, 130000, 10000));   // centre off the page: stays
    own->AddObject(offPage);
    const QByteArray before = DocumentText(doc).toUtf8();

    // A 50000 x 20000 page: covering the 100000 x 80000 page scales by 4, fitting by 2.
    const CPtr<CSpread> source = OnePageSpread(CRect(0, 0, 50000, 20000),
        {{QStringLiteral("Background"), {LayoutRect(CRect(0, 0, 50000, 20000))}},
         {QStringLiteral("Photos"), {CPtr<CBaseDo>(LayoutFrame(CRect(0, 0, 10000, 10000)).get())}}});
    source->GetLayer(0)->SetColour(0x123456);
    CPtr<CAssetLayout> layout = LayoutOf({source});
    Insert(spread, 0, layout);
    layout = nullptr;   // the command holds its own reference

    ASSERT_EQ(spread->GetLayerCount(), layers + 1);
    EXPECT_EQ(own->GetName(), ownName) << "the first layer keeps its name";
    EXPECT_EQ(own->GetColour(), 0x123456u) << "and takes the layout layer's settings";
    ASSERT_EQ(own->GetObjectCount(), 2);
    EXPECT_EQ(own->GetObject(0).get(), offPage.get());
    EXPECT_EQ(own->GetObject(1)->GetBounds(), CRect(-50000, 0, 150000, 80000));
    const CPtr<CLayer> photos = spread->GetLayer(layers);
    EXPECT_EQ(photos->GetName(), QStringLiteral("Photos"));
    ASSERT_EQ(photos->GetObjectCount(), 1);
    auto* frame = dynamic_cast<CClipFrameDo*>(photos->GetObject(0).get());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetFirstObject()->GetBounds(), CRect(0, 20000, 20000, 40000));
    EXPECT_FALSE(frame->IsUserFilled());

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(spread->GetLayerCount(), layers);
    EXPECT_EQ(DocumentText(doc).toUtf8(), before);
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(spread->GetLayerCount(), layers + 1);
    EXPECT_EQ(own->GetColour(), 0x123456u);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(DocumentText(doc).toUtf8(), before);
}

TEST_F(LayoutInsert, OnlyCopiesReachingANeighbourPageAreClippedToTheTargetPage)
{
    struct Case {
        const char* name;
        int pages;
        int page;
        bool clipped;
    };
    const Case cases[] = {
        {"one page: no neighbours", 1, 0, false},
        {"page 0 of two: page 1 is tested", 2, 0, true},
        {"page 1 of two: only page 0 is tested", 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<CSpread> spread = AddSpread();
        for (int p = 0; p < c.pages; ++p)
            spread->InsertPage(p, MakePtr<CPage>(CRect(100000 * p, 0, 100000 * (p + 1), 80000)));
        // Scaled by 2 onto a page: the wide one runs 20000 units past the page's right edge.
        const CPtr<CSpread> source = OnePageSpread(CRect(0, 0, 50000, 40000),
            {{QStringLiteral("Art"), {LayoutRect(CRect(5000, 5000, 20000, 20000)),
                                      LayoutRect(CRect(40000, 5000, 60000, 20000))}}});
        Insert(spread, c.page, LayoutOf({source}));

        const CPtr<CLayer> layer = spread->GetLayer(0);
        ASSERT_EQ(layer->GetObjectCount(), 2);
        const std::vector<CPtr<CPortholeDo>> frames = ObjectsOfKind<CPortholeDo>(*layer);
        ASSERT_EQ(frames.size(), c.clipped ? 1u : 0u);
        if (!c.clipped)
            continue;
        const CRect page = spread->GetPageRect(c.page);
        const CPtr<CBaseDo> wide = frames.front()->GetChild(0);
        const CRect clip = frames.front()->GetChild(1)->GetBounds();
        EXPECT_EQ(wide->GetBounds().right, page.right + 20000);
        EXPECT_EQ(clip.right, page.right);
        EXPECT_EQ(clip.left, wide->GetBounds().left);
        EXPECT_EQ(frames.front()->GetBounds().right, page.right) << "the copy shows only on its page";
    }
}

TEST_F(LayoutInsert, TheUsersPhotosReflowIntoTheNewFramesAndPlaceholdersAreDropped)
{
    MakePages(1);
    const CPtr<CSpread> spread = doc.GetSpread(0);
    std::vector<CPtr<OrvexGDI::BitmapResource>> userPhotos;
    for (int i = 0; i < 2; ++i) {
        const CPtr<CClipFrameDo> frame = LayoutFrame(CRect(10000 + 30000 * i, 10000, 30000 + 30000 * i, 30000));
        const CPtr<CNewBitmapDo> photo = PictureTest::SolidPicture(20 + i, 20, RGB(1, 2, 3));
        userPhotos.push_back(photo->GetBitmapResource());
        frame->AddChild(CPtr<CBaseDo>(photo.get()));
        spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(frame.get()));
    }
    const CPtr<CClipFrameDo> placeholder = LayoutFrame(CRect(10000, 50000, 30000, 70000));
    placeholder->AddChild(CPtr<CBaseDo>(PictureTest::SolidPicture(5, 5, RGB(9, 9, 9)).get()));
    placeholder->SetUserFilled(false);
    spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(placeholder.get()));
    const QByteArray before = DocumentText(doc).toUtf8();

    std::vector<CPtr<CBaseDo>> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(CPtr<CBaseDo>(LayoutFrame(CRect(30000 * i, 0, 30000 * i + 20000, 20000)).get()));
    Insert(spread, 0, LayoutOf({OnePageSpread(CRect(0, 0, 100000, 80000), {{QStringLiteral("Frames"), frames}})}));

    const std::vector<CPtr<CClipFrameDo>> placed = ObjectsOfKind<CClipFrameDo>(*spread->GetLayer(0));
    ASSERT_EQ(placed.size(), 3u);
    std::vector<CPtr<OrvexGDI::BitmapResource>> shown;
    for (const CPtr<CClipFrameDo>& frame : placed) {
        if (const CPtr<CNewBitmapDo> picture = frame->GetPicture())
            shown.push_back(picture->GetBitmapResource());
    }
    EXPECT_EQ(shown, userPhotos) << "two user photos in two new frames; the placeholder's is not moved";

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(DocumentText(doc).toUtf8(), before);
}

TEST_F(LayoutInsert, ALayoutWithoutSpreadsOnlyClearsThePageAndAFlatPageFitsAsItIs)
{
    MakePages(1);
    const CPtr<CSpread> spread = doc.GetSpread(0);
    spread->GetLayer(0)->AddObject(LayoutRect(CRect(40000, 30000, 60000, 50000)));
    const int layers = spread->GetLayerCount();
    Insert(spread, 0, LayoutOf({}));
    EXPECT_EQ(spread->GetLayer(0)->GetObjectCount(), 0);
    EXPECT_EQ(spread->GetLayerCount(), layers);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(spread->GetLayer(0)->GetObjectCount(), 1);

    // A layout page without width gives no scale: the copies keep their geometry.
    Insert(spread, 0, LayoutOf({OnePageSpread(CRect(0, 0, 0, 40000),
                                              {{QStringLiteral("Art"), {LayoutRect(CRect(100, 200, 300, 400))}}})}));
    ASSERT_EQ(spread->GetLayer(0)->GetObjectCount(), 1);
    EXPECT_EQ(spread->GetLayer(0)->GetObject(0)->GetBounds(), CRect(100, 200, 300, 400));
}

TEST_F(LayoutInsert, ATemplateInsertedInsideAGroupAddsEachNewLayerOnceAndUndoTakesItOut)
{
    MakePages(1);
    const CPtr<CSpread> spread = doc.GetSpread(0);
    const int layers = spread->GetLayerCount();
    const QByteArray before = DocumentText(doc).toUtf8();
    const CPtr<CAssetLayout> templ = LayoutOf({OnePageSpread(CRect(0, 0, 100000, 80000),
        {{spread->GetLayer(0)->GetName(), {LayoutRect(CRect(0, 0, 100000, 80000))}},
         {QStringLiteral("Extra"), {LayoutRect(CRect(1000, 1000, 2000, 2000))}}})});

    doc.BeginCommand();
    EXPECT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdInsertTemplate>(&doc, templ))));
    doc.EndCommand();
    ASSERT_EQ(spread->GetLayerCount(), layers + 1);
    EXPECT_EQ(spread->GetLayer(layers)->GetName(), QStringLiteral("Extra"));
    EXPECT_EQ(spread->GetLayer(layers)->GetObjectCount(), 1);
    EXPECT_EQ(spread->GetLayer(0)->GetObjectCount(), 1);

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(spread->GetLayerCount(), layers);
    EXPECT_EQ(DocumentText(doc).toUtf8(), before);
}

// Outside a group (as the photobook flow runs it) the new layer is told as added and current, so the layers
// control gives it a row.
TEST_F(LayoutInsert, ATemplateInsertedOutsideAGroupTellsItsNewLayerAsAddedAndCurrent)
{
    MakePages(1);
    const CPtr<CSpread> spread = doc.GetSpread(0);
    const CPtr<CAssetLayout> templ = LayoutOf({OnePageSpread(CRect(0, 0, 100000, 80000),
        {{spread->GetLayer(0)->GetName(), {LayoutRect(CRect(0, 0, 100000, 80000))}},
         {QStringLiteral("Extra"), {LayoutRect(CRect(1000, 1000, 2000, 2000))}}})});
    listener.heard.clear();

    CPtr<OCCmd> insert(MakePtr<CCmdInsertTemplate>(&doc, templ));
    insert->BaseDo(nullptr);
    std::vector<int> flags;
    for (const Heard& h : listener.heard) {
        if (h.code == Broadcast::LayersEdited)
            flags.push_back(h.layerFlags);
    }
    EXPECT_EQ(flags, (std::vector<int>{CLayersEditHint::kAdded | CLayersEditHint::kInserted}));
}

TEST_F(LayoutInsert, APhotobookTemplateFillsOnlyThePagesTheProjectHas)
{
    MakePages(2);
    std::vector<CPtr<CSpread>> spreads;
    for (int i = 0; i < 3; ++i)
        spreads.push_back(OnePageSpread(CRect(0, 0, 100000, 80000),
                                        {{QStringLiteral("Pictures"), {LayoutRect(CRect(1000, 1000, 9000, 9000))}}}));
    const CPtr<CAssetLayout> book = LayoutOf(spreads, ProjectKindPhotobooks);
    CCmdInsertTemplate(&doc, book).BaseDo(nullptr);   // outside any group, as the new-project flow does

    int copies = 0;
    for (const CPtr<CSpread>& spread : doc.GetSpreads()) {
        const CPtr<CLayer> pictures = spread->FindLayerByName(QStringLiteral("Pictures"));
        ASSERT_TRUE(pictures);
        copies += pictures->GetObjectCount();
    }
    EXPECT_EQ(copies, 2);
}

} // namespace
