// Photos into frames: one photo as one step, and auto-flow over many frames and pages.
#include "CommandTestSupport.h"

#include "assets/ContentAssetTables.h"
#include "assets/DocumentAssetPack.h"
#include "commands/AutoFlowVisitors.h"
#include "commands/CmdAddToFrame.h"
#include "commands/CmdAutoFlow.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "objects/ClipFrameDo.h"
#include "objects/PictureTestSupport.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "support/SolidPng.h"
#include "view/PhotoHint.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>

using namespace CommandTest;

namespace {

using PhotoList = CCmdAutoFlow::PhotoList;

// The same rectangle goes in twice, as two separate curve objects, so the frame's two parts
// coincide and the tests can measure a fitted photo against holes itself.
CPtr<CClipFrameDo> FrameOver(const CRect& holes)
{
    O2DPolyCurve outline;
    outline.AddRect(holes);
    return MakePtr<CClipFrameDo>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)),
                                 CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)));
}

// The colour is the same for each photo, and the tests tell photos apart by their resource object.
// The size matters where orientation or fitting is checked.
CPtr<OrvexGDI::BitmapResource> FlowPhoto(int w, int h) { return PictureTest::SolidResource(w, h, RGB(200, 100, 50)); }

// The photo each frame shows, by the index of its resource in photos; -1 for an empty frame.
std::vector<int> ShownPhotos(const std::vector<CPtr<CClipFrameDo>>& frames, const PhotoList& photos)
{
    std::vector<int> shown;
    for (const CPtr<CClipFrameDo>& frame : frames) {
        const CPtr<CNewBitmapDo> picture = frame->GetPicture();
        // The search compares resources, not pixels. A picture whose resource is not in photos
        // also gives -1, so a frame with a photo from elsewhere reads the same as an empty one.
        const auto at = picture ? std::find(photos.begin(), photos.end(), picture->GetBitmapResource()) : photos.end();
        shown.push_back(at == photos.end() ? -1 : static_cast<int>(at - photos.begin()));
    }
    return shown;
}

// The kinds of the photo notifications, read while each is sent (hints live only as long as their broadcast).
class PhotoKindListener : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
    {
        // Code 43 counts only when its payload really is a photo hint. The kind is copied out here
        // because the hint itself must not be kept.
        if (const auto* hint = dynamic_cast<const CPhotoHint*>(payload); code == 43 && hint)
            kinds.push_back(hint->m_kind);
        return 0;
    }
    std::vector<int> kinds;
};

// Where a picture lies on the page: its box placed by its transform.
CRect PlacedPicture(const CNewBitmapDo& picture)
{
    // The box is copied first because ApplyToMaxRect overwrites the rectangle it is given, here
    // with the extent of the transformed box.
    CRect placed = picture.GetBox();
    picture.GetTransform().ApplyToMaxRect(placed);
    return placed;
}

// Shared setup for the tests that need a document. MakePages has to come first in a test, since
// AddFrame needs the spread it puts the frame on. AddToFrame and Flow then run the two commands in
// the differing orders their callers use.
class FrameFlow : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
    }
    // pages pages of 100000 x 80000, one spread each.
    void MakePages(int pages)
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(100000, 80000));
        model.SetPageCount(pages);
        doc.InitFromDocModel(model, false);
    }
    CPtr<CClipFrameDo> AddFrame(int spread, const CRect& holes)
    {
        CPtr<CClipFrameDo> frame = FrameOver(holes);
        // The frame goes straight onto the layer without a command, so it leaves no undo step and
        // the first Undo in a test takes back the command under test.
        doc.GetSpread(spread)->GetLayer(0)->AddObject(CPtr<CBaseDo>(frame.get()));
        return frame;
    }
    // Performs an add-to-frame as the panes do: done, then kept as one step.
    CPtr<CCmdAddToFrame> AddToFrame(const CPtr<CClipFrameDo>& frame, const CPtr<CNewBitmapDo>& picture, bool fit)
    {
        CPtr<CCmdAddToFrame> command = MakePtr<CCmdAddToFrame>(&doc, frame, picture);
        // The flag must be set before BaseDo, which does the placing. When false, the new photo
        // takes over the old one's place instead of being fitted.
        command->m_fit = fit;
        doc.BeginCommand();
        command->BaseDo(nullptr);
        // The command has already been done when it is added here, whereas Flow adds its command
        // first and does it afterwards. Both stay between BeginCommand and EndCommand, so one Undo
        // reverses the whole.
        doc.AddCommand(CPtr<OCCmd>(command.get()));
        doc.EndCommand();
        return command;
    }
    // Runs auto-flow as the album pane does: kept first, then done, inside one group.
    CPtr<CCmdAutoFlow> Flow(const std::function<void(CCmdAutoFlow&)>& options)
    {
        CPtr<CCmdAutoFlow> flow = MakePtr<CCmdAutoFlow>(&doc);
        // Matching is off before options runs, so photos pair with frames in plain list order
        // unless a test turns it on itself.
        flow->AutoMatchOrientation = false;
        options(*flow);
        doc.BeginCommand();
        doc.AddCommand(CPtr<OCCmd>(flow.get()));
        flow->BaseDo(nullptr);
        doc.EndCommand();
        return flow;
    }
};

TEST_F(FrameFlow, AddingToAFrameTellsOfTheOldPhotoLeavingAndTheNewOneComing)
{
    MakePages(2);
    const CPtr<CClipFrameDo> frame = AddFrame(0, CRect(10000, 10000, 50000, 30000));
    const CPtr<CNewBitmapDo> old = PictureTest::SolidPicture(4, 2, RGB(1, 1, 1));
    frame->AddChild(CPtr<CBaseDo>(old.get()));
    // The selection lies on another spread: it is left alone.
    const CPtr<CBaseDo> elsewhere = Fill(*doc.GetSpread(1)->GetLayer(0), 1).front();
    doc.GetSelection()->Add(elsewhere);
    // Setup has already caused notifications. Clearing them here, and adding the kind listener
    // only now, leaves just what the command sends.
    listener.heard.clear();
    PhotoKindListener photoKinds;
    doc.AddView(&photoKinds);

    const CPtr<CNewBitmapDo> photo = MakePtr<CNewBitmapDo>(FlowPhoto(40, 30));
    const CPtr<CCmdAddToFrame> command = AddToFrame(frame, photo, true);
    // The listener is a local object, so it must leave the document before it is destroyed.
    // Removing it before the undo also keeps the undo's notifications out of kinds.
    doc.RemoveView(&photoKinds);
    // The listed codes are left out of the result. The two 43s that remain are the photo
    // notifications, and the next check shows that the first is the removal and the second the
    // arrival.
    EXPECT_EQ(listener.Codes({30, 38, 39, 26, 28, 3, 6, 7, 10}), "4 43 5 29 43");
    EXPECT_EQ(photoKinds.kinds, (std::vector<int>{CPhotoHint::Removed, CPhotoHint::Added}));
    EXPECT_EQ(frame->GetPicture().get(), photo.get());
    EXPECT_EQ(doc.GetSelection()->GetObjects(), std::vector<CPtr<CBaseDo>>{elsewhere});
    const OCCmd* kept = doc.GetCmdStack()->GetUndo(0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetDescription(255), QStringLiteral("Add Photo to Frame"));

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    // Undo must bring back the same picture object, not an equal copy, and leave it as the frame's
    // one picture.
    EXPECT_EQ(frame->GetPicture().get(), old.get());
    EXPECT_EQ(frame->GetPictureCount(), 1);
}

TEST_F(FrameFlow, AFittedPhotoCoversTheFrameKeepingItsProportionsAndTheUsersSelectionStays)
{
    MakePages(1);
    const CRect holes(10000, 10000, 50000, 30000);   // 2:1
    const CPtr<CClipFrameDo> frame = AddFrame(0, holes);
    // Cleared beforehand so that the later checks can show the command setting the flag and the
    // undo clearing it again.
    frame->SetUserFilled(false);
    doc.GetSelection()->Add(Fill(*doc.GetSpread(0)->GetLayer(0), 1).front());

    const CPtr<CNewBitmapDo> photo = MakePtr<CNewBitmapDo>(FlowPhoto(30, 30));   // square
    AddToFrame(frame, photo, true);
    // The opening is 40000 by 20000 and the photo is square, so covering it takes the larger side:
    // 40000 by 40000. Centred on (30000, 20000), the photo reaches from y 0 to y 40000, past the
    // opening above and below. The tolerance of 2 allows for rounding.
    const CRect placed = PlacedPicture(*photo);
    EXPECT_NEAR(placed.Width(), 40000, 2);
    EXPECT_NEAR(placed.Height(), 40000, 2);
    EXPECT_NEAR(placed.CenterPoint().x, 30000, 2);
    EXPECT_NEAR(placed.CenterPoint().y, 20000, 2);
    EXPECT_TRUE(frame->IsUserFilled());
    // On the frame's spread the frame becomes the selection; undo leaves it so.
    EXPECT_EQ(doc.GetSelection()->GetObjects(), std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(frame.get())});
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(frame->GetPictureCount(), 0);
    EXPECT_FALSE(frame->IsUserFilled());
    EXPECT_EQ(doc.GetSelection()->GetObjects(), std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(frame.get())});
}

TEST_F(FrameFlow, WithoutTheFitFlagTheNewPhotoTakesTheOldOnesPlaceAndARedoKeepsIt)
{
    MakePages(1);
    const CPtr<CClipFrameDo> frame = AddFrame(0, CRect(0, 0, 40000, 20000));
    const CPtr<CNewBitmapDo> old = PictureTest::SolidPicture(4, 4, RGB(1, 1, 1));
    // The target is 20000 by 20000 and both photos are square, so each can fill it exactly and the
    // comparison needs no tolerance.
    old->FitToRect(CRect(5000, 2000, 25000, 22000));
    frame->AddChild(CPtr<CBaseDo>(old.get()));

    const CPtr<CNewBitmapDo> photo = MakePtr<CNewBitmapDo>(FlowPhoto(40, 40));
    AddToFrame(frame, photo, false);
    EXPECT_EQ(PlacedPicture(*photo), CRect(5000, 2000, 25000, 22000));
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    // The photo is moved by 700 while it is out of the frame. A redo that only puts it back gives
    // left 5000 + 700 = 5700, while one that fitted it again would return it to 5000.
    photo->Transform(O2DLtTranslate(700, 0));
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(PlacedPicture(*photo), CRect(5700, 2000, 25700, 22000)) << "a redo does not fit the photo again";
}

TEST(AutoFlowOrder, TheSeededShuffleIsBitExact)
{
    PhotoList photos;
    for (int i = 0; i < 6; ++i)
        photos.push_back(FlowPhoto(2 + i, 2));
    struct Case {
        std::uint32_t seed;
        size_t count;
        std::vector<int> expected;
    };
    // Each expected list gives original positions in shuffled order: seed 12345 puts photo 1 first
    // and photo 0 fifth. A change in the generator, or in how many numbers the shuffle draws and
    // in what order, breaks these lists.
    const Case cases[] = {{12345, 6, {1, 3, 5, 4, 0, 2}}, {1, 6, {0, 3, 1, 5, 4, 2}}, {7, 3, {0, 2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        const PhotoList some(photos.begin(), photos.begin() + static_cast<std::ptrdiff_t>(c.count));
        // Each case gets a fresh generator, so its result depends on its own seed and not on the
        // cases run before it.
        OCRandom random(c.seed);
        const PhotoList shuffled = CCmdAutoFlow::ShufflePhotos(some, random);
        std::vector<int> order;
        for (const auto& photo : shuffled)
            order.push_back(static_cast<int>(std::find(photos.begin(), photos.end(), photo) - photos.begin()));
        EXPECT_EQ(order, c.expected);
    }
}

TEST(AutoFlowOrder, PortraitFramesTakePortraitPhotosAndNearlySquareFramesTakeAny)
{
    const PhotoList photos = {FlowPhoto(40, 30), FlowPhoto(50, 30), FlowPhoto(30, 40), FlowPhoto(20, 60)};   // L L P P
    struct Case {
        const char* name;
        std::vector<CRect> frames;
        std::vector<int> expected;
    };
    // Photos 0 and 1 are landscape, 2 and 3 portrait. In the first case the portrait frame takes
    // 2, the landscape one 0, the next portrait one 3, and the unused 1 follows. A height of 10090
    // to a width of 10000 is 0.9% off square, so photo 0 is taken; 10200 is 2% off and takes photo
    // 2. In the last case the third landscape frame finds 0 and 1 gone and takes 2.
    const Case cases[] = {
        {"each frame its orientation", {CRect(0, 0, 100, 200), CRect(0, 0, 200, 100), CRect(0, 0, 100, 300)},
         {2, 0, 3, 1}},
        {"within 1% is square: first photo", {CRect(0, 0, 10000, 10090), CRect(0, 0, 10000, 20000)}, {0, 2, 1, 3}},
        {"beyond 1% is portrait", {CRect(0, 0, 10000, 10200)}, {2, 0, 1, 3}},
        {"no photo of the orientation: the first left", {CRect(0, 0, 100, 50), CRect(0, 0, 100, 50),
                                                         CRect(0, 0, 100, 50)}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCmdAutoFlow::FrameList frames;
        for (const CRect& r : c.frames)
            frames.push_back(FrameOver(r));
        // The result holds the photos in pairing order, one per frame, followed by the leftovers
        // in their original order. None may be lost, because surplus photos can still be needed
        // for inserted pages.
        const PhotoList matched = CCmdAutoFlow::MatchOrientation(frames, photos);
        std::vector<int> order;
        for (const auto& photo : matched)
            order.push_back(static_cast<int>(std::find(photos.begin(), photos.end(), photo) - photos.begin()));
        EXPECT_EQ(order, c.expected);
    }
}

TEST_F(FrameFlow, GivenFramesAndPhotosPairUpAndUnreadablePhotosAreSkipped)
{
    MakePages(1);
    std::vector<CPtr<CClipFrameDo>> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(AddFrame(0, CRect(20000 * i, 0, 20000 * i + 15000, 10000)));
    // The first entry is null and the second is a resource that was never given an image. Neither
    // uses up a frame, so photos 2 and 3 land in frames 0 and 1 and frame 2 stays empty.
    const PhotoList photos = {nullptr, MakePtr<OrvexGDI::BitmapResource>(), FlowPhoto(30, 20), FlowPhoto(20, 10)};

    const CPtr<CCmdAutoFlow> flow = Flow([&](CCmdAutoFlow& f) {
        f.m_givenFrames = frames;
        f.m_givenPhotos = photos;
    });
    EXPECT_EQ(ShownPhotos(frames, photos), (std::vector<int>{2, 3, -1})) << "more frames than photos: the first";
    // One entry is recorded per filled frame, so the skipped photos and the empty third frame add
    // nothing.
    EXPECT_EQ(flow->GetPerformed().size(), 2u);
    EXPECT_EQ(flow->GetDescription(255), QStringLiteral("AutoFlow"));

    // Both placements are taken back by this single undo, and the redo below must restore the same
    // pairing.
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(ShownPhotos(frames, photos), (std::vector<int>{-1, -1, -1}));
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(ShownPhotos(frames, photos), (std::vector<int>{2, 3, -1}));
}

TEST_F(FrameFlow, TheDocumentsFramesAreFoundAndSurplusPhotosAreDroppedWithoutNewPages)
{
    MakePages(2);
    const CPtr<CClipFrameDo> empty = AddFrame(0, CRect(0, 0, 10000, 10000));
    const CPtr<CClipFrameDo> placeholder = AddFrame(1, CRect(0, 0, 10000, 10000));
    placeholder->AddChild(CPtr<CBaseDo>(PictureTest::SolidPicture(2, 2, RGB(9, 9, 9)).get()));
    placeholder->SetUserFilled(false);
    const CPtr<CClipFrameDo> users = AddFrame(1, CRect(20000, 0, 30000, 10000));
    const CPtr<CNewBitmapDo> usersPhoto = PictureTest::SolidPicture(2, 2, RGB(8, 8, 8));
    users->AddChild(CPtr<CBaseDo>(usersPhoto.get()));

    // Four photos meet two fillable frames, so photos 0 and 1 are placed. The other two are
    // dropped because InsertNewPages is not turned on.
    const PhotoList photos = {FlowPhoto(10, 10), FlowPhoto(11, 10), FlowPhoto(12, 10), FlowPhoto(13, 10)};
    Flow([&](CCmdAutoFlow& f) { f.m_givenPhotos = photos; });
    EXPECT_EQ(ShownPhotos({empty, placeholder}, photos), (std::vector<int>{0, 1}));
    EXPECT_EQ(users->GetPicture().get(), usersPhoto.get()) << "the user's own photo stays";
    EXPECT_EQ(doc.GetPageCount(), 2);

    // Nothing to fill: nothing is done.
    CPtr<CCmdAutoFlow> none = MakePtr<CCmdAutoFlow>(&doc);
    none->m_givenFrames = {};
    none->m_givenPhotos = {};
    EXPECT_FALSE(none->BaseDo(nullptr));
    EXPECT_TRUE(none->GetPerformed().empty());
}

TEST_F(FrameFlow, MorePhotosThanFramesInsertCopiesOfChosenSpreadsAndUndoRemovesThem)
{
    MakePages(1);
    const CPtr<CSpread> first = doc.GetSpread(0);
    AddFrame(0, CRect(0, 0, 40000, 30000));
    AddFrame(0, CRect(50000, 0, 90000, 30000));
    // Taken once the frames are in place but before the flow, so the undo can be compared with the
    // whole document text and not just the page count.
    const QByteArray before = DocumentText(doc).toUtf8();

    // Two frames, five photos: two copies of the spread are needed, the last with a frame left empty.
    PhotoList photos;
    for (int i = 0; i < 5; ++i)
        photos.push_back(FlowPhoto(40 + i, 30));
    Flow([&](CCmdAutoFlow& f) {
        f.m_givenPhotos = photos;
        f.InsertNewPages = true;
        f.Spreads = {first};
    });
    ASSERT_EQ(doc.GetPageCount(), 3);
    std::vector<CPtr<CClipFrameDo>> frames;
    for (int s = 0; s < 3; ++s) {
        // The copied frames are unknown to the test until now, so they are gathered spread by
        // spread. A new visitor for each spread gives page order: two frames on each of three
        // pages, six for five photos.
        CGetAllClipFramesVisitor all(true, true);
        all.VisitSpread(doc.GetSpread(s).get());
        frames.insert(frames.end(), all.m_frames.begin(), all.m_frames.end());
    }
    EXPECT_EQ(ShownPhotos(frames, photos), (std::vector<int>{0, 1, 2, 3, 4, -1}));

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(doc.GetPageCount(), 1);
    EXPECT_EQ(DocumentText(doc).toUtf8(), before);
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(doc.GetPageCount(), 3);
    // These are the frame objects gathered before the undo. A redo that made fresh copies would
    // leave the old ones as the undo left them, so this also shows that the same spreads return.
    EXPECT_EQ(ShownPhotos(frames, photos), (std::vector<int>{0, 1, 2, 3, 4, -1}));
}

} // namespace

TEST_F(FrameFlow, WithoutGivenPhotosTheProjectsUnusedAlbumPhotosFlow)
{
    QTemporaryDir files;
    const auto photoFile = [&files](const char* name, QRgb colour) {
        const QString path = files.filePath(QString::fromLatin1(name));
        // The file closes when the lambda returns, so its bytes are on disk before the album or a
        // resource reads the path.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(SolidPng(12, 10, 96, colour));
        return path;
    };
    const QString loose = photoFile("loose.png", qRgb(10, 0, 0));
    const QString framed = photoFile("framed.png", qRgb(0, 10, 0));
    const QString unused = photoFile("unused.png", qRgb(0, 0, 10));
    struct Case {
        bool replace;
        std::vector<QString> shown;   // by the empty frame, then the filled one
    };
    // The loose photo is in use on the page in both cases and never flows. When keeping, the
    // framed photo is in use too, so the empty frame gets the unused one. When replacing, the
    // framed photo is free again and comes before the unused one in album order, so the two frames
    // get framed and then unused.
    const Case cases[] = {{false, {unused, framed}}, {true, {framed, unused}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replace ? "replacing" : "keeping");
        MakePages(1);
        DocumentAssetPack* album = GetDocumentAssetPack(doc);
        ASSERT_TRUE(album);
        // The table is emptied so that the second case does not start with photos added by the
        // first.
        album->GetPhotoTable(false)->Clear();
        for (const QString& path : {loose, framed, unused})
            ASSERT_TRUE(album->AddPhoto(path));
        const auto pictureOf = [](const QString& path) {
            CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
            // An EXPECT is needed here, since gtest's ASSERT macros return without a value and
            // this lambda returns a picture.
            EXPECT_TRUE(resource->Create(path));
            return MakePtr<CNewBitmapDo>(resource);
        };
        // This picture lies directly on the layer with no frame around it, which must still count
        // as using the photo.
        doc.GetSpread(0)->GetLayer(0)->AddObject(CPtr<CBaseDo>(pictureOf(loose).get()));
        const CPtr<CClipFrameDo> empty = AddFrame(0, CRect(0, 0, 10000, 10000));
        const CPtr<CClipFrameDo> filled = AddFrame(0, CRect(20000, 0, 30000, 10000));
        filled->AddChild(CPtr<CBaseDo>(pictureOf(framed).get()));

        Flow([&](CCmdAutoFlow& f) { f.ReplaceExisting = c.replace; });
        std::vector<QString> shown;
        for (const CPtr<CClipFrameDo>& frame : {empty, filled}) {
            const CPtr<CNewBitmapDo> picture = frame->GetPicture();
            // The flowed resources come from the album and not from a list the test holds, so they
            // are compared by file name. A frame without a picture gives an empty string, which
            // matches none of the expected paths.
            shown.push_back(picture && picture->GetBitmapResource() ? picture->GetBitmapResource()->GetFileName()
                                                                    : QString());
        }
        EXPECT_EQ(shown, c.shown);
    }
}
