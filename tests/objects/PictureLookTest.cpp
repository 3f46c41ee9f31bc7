// What a picture shows besides its pixels: the adjusted copy kept as JPEG XR (and rebuilt when it cannot be
// read), pixels of one colour drawn clear, the brush's tint, the picture drawn as a frame band, and what it
// writes when exported.
#include "FilledDoTestSupport.h"
#include "PictureTestSupport.h"
#include "support/GoldenPicture.h"

#include "colour/AdjustImageThread.h"
#include "objects/ExportTarget.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/TransparencyAttributes.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/FilterParams.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace PictureTest;
using namespace OrvexGDI;

namespace {

// Switches the session to resetting missing values before the node builds the object, so the
// result holds only what the tree says or defaults. Gives null when creation fails or when the
// created handler is of another class, so callers assert on the result before using it.
CPtr<CNewBitmapDo> ReadLookPicture(FilledTest::Tree& tree)
{
    tree.session->SetResetsMissing(true);
    IPropHandler* handler = nullptr;
    int error = 0;
    if (!tree.node->CreateObject(handler, error))
        return nullptr;
    return CPtr<CNewBitmapDo>(dynamic_cast<CNewBitmapDo*>(handler));
}

// Levels that turn every grey above 100 white: no draw-time adjustment, so the picture keeps a baked copy.
CLevelsParams WhiteningLevels()
{
    // The tests start from grey 150, which lies above the upper input of 100 and so comes out as
    // 255. That is where the expected 0xFFFFFFFF pixels come from.
    CLevelsParams levels;
    levels.SetInput2(0, 100);
    return levels;
}

// The stored bytes of a picture resource written without an archive.
QByteArray StoredLookBytes(IClassProperty* resource)
{
    CVariant value;
    // A missing child or a missing value gives an empty array. A caller can then pass GetChild
    // straight in and see a failed comparison instead of a null access.
    if (!resource || !resource->GetValue("Bytes", value))
        return {};
    return QByteArray::fromBase64(value.ToString().toLatin1());
}

// Runs the Qt event loop on the calling thread, in passes of up to 10 ms, until the condition
// holds or five seconds have gone by. Plain sleeping would not do, because queued events are
// delivered only while the loop runs.
bool ServeLookEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition met during the last pass still counts when
    // the time has run out.
    return done();
}

// Writes down what pictures export.
class CLookExportTarget : public CExportTarget {
public:
    // One entry for each call, in the order of the calls, so a comparison checks nesting and
    // sequence as well as content.
    QStringList log;
    void OpenGroup(const QString& name) override { log << QStringLiteral("open ") + name; }
    void CloseGroup() override { log << QStringLiteral("close"); }
    void AddBitmap(const QString& name, const CPtr<CLtBitmap>& bitmap, const CRect& rect) override
    {
        // A null bitmap is logged as 0x0 instead of being dereferenced, so it shows up as a failed
        // comparison and not as a crash.
        log << QStringLiteral("bitmap %1 %2x%3 at %4,%5,%6,%7")
                   .arg(name)
                   .arg(bitmap ? bitmap->GetWidth() : 0)
                   .arg(bitmap ? bitmap->GetHeight() : 0)
                   .arg(rect.left)
                   .arg(rect.top)
                   .arg(rect.right)
                   .arg(rect.bottom);
    }
    void AddPath(const QString& name, const O2DPolyPolyCurve& curves, const CGDIBrush* brush, const CGDIPen* pen,
                 bool) override
    {
        // Brush and pen are logged only as present (1) or absent (0). Their colours and widths do
        // not reach the log.
        log << QStringLiteral("path '%1' parts %2 brush %3 pen %4").arg(name).arg(curves.GetSize()).arg(brush != nullptr).arg(pen != nullptr);
    }
    void PushTransform(const O2DLtGeneral& t) override
    {
        // Only the place where the origin lands is logged, so the entry shows the shift of the
        // transform. A pure scale or rotation about the origin would read as "push 0,0".
        CPoint origin(0, 0);
        t.ApplyTo(origin);
        log << QStringLiteral("push %1,%2").arg(origin.x).arg(origin.y);
    }
    void PopTransform() override { log << QStringLiteral("pop"); }
};

} // namespace

TEST(PictureAdjustedCopy, IsStoredAsJpegXrAndReadBack)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(24, 16, RGB(150, 150, 150));
    const CLevelsParams levels = WhiteningLevels();
    // The copy handed in is 1 x 1 and black. The 24 x 16 white copy expected after reading can
    // therefore only come from the baking step below, not from this argument.
    picture->SetAdjustments(&levels, SolidResource(1, 1, RGB(0, 0, 0)));
    picture->SetAdjustments(&levels, SolidResource(1, 1, RGB(0, 0, 0)));
    // Has to run before the tree is written, since the tree stores the adjusted copy the picture
    // holds at that moment.
    ASSERT_TRUE(picture->ApplyAdjustmentsNow());
    FilledTest::Tree tree;
    tree.Write(*picture);
    const QByteArray stored = StoredLookBytes(tree.node->GetChild("AdjustedResource"));
    // A JPEG XR file opens with the letters II and the byte 0xBC. The length 3 is given
    // explicitly, and an empty array fails this check too.
    EXPECT_TRUE(stored.startsWith(QByteArray("II\xBC", 3)));
    const CPtr<CNewBitmapDo> read = ReadLookPicture(tree);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->GetAdjustedResource());
    const CPtr<CLtBitmap> adjusted = read->GetAdjustedResource()->GetLtBitmap();
    ASSERT_TRUE(adjusted);
    EXPECT_EQ(adjusted->GetSize(), CSize(24, 16));
    EXPECT_EQ(adjusted->GetPixelARGB(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(adjusted->GetContainerFormat(), ContainerFormat::JpegXR);
}

TEST(PictureAdjustedCopy, APngCopyOfAnOlderProjectIsStillRead)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(8, 8, RGB(150, 150, 150));
    const CLevelsParams levels = WhiteningLevels();
    // The copy is grey 250, while baking these levels from grey 150 would give 255. The two values
    // tell a copy that was read from one that was rebuilt.
    picture->SetAdjustments(&levels, SolidResource(8, 8, RGB(250, 250, 250)));
    FilledTest::Tree tree;
    tree.Write(*picture);
    IClassProperty* stored = tree.node->GetChild("AdjustedResource");
    ASSERT_TRUE(stored);
    QByteArray png;
    ASSERT_TRUE(BitmapResource::Manager().Save(SolidBitmap(8, 8, RGB(250, 250, 250)).get(), png, ContainerFormat::Png));
    // Writing produced a copy in the current format, so its bytes are replaced by hand with a PNG
    // of the same pixels, in the Base64 form the reader expects.
    stored->PutValue("Bytes", CVariant(QString::fromLatin1(png.toBase64())));
    const CPtr<CNewBitmapDo> read = ReadLookPicture(tree);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->GetAdjustedResource());
    // 250 is 0xFA in each channel: the stored copy was taken as it stood and not baked again.
    EXPECT_EQ(read->GetAdjustedResource()->GetLtBitmap()->GetPixelARGB(1, 1), 0xFFFAFAFAu);
}

TEST(PictureAdjustedCopy, ACopyThatCannotBeReadIsBakedAgainOnTheWorker)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(12, 12, RGB(150, 150, 150));
    const CLevelsParams levels = WhiteningLevels();
    picture->SetAdjustments(&levels, SolidResource(12, 12, RGB(255, 255, 255)));
    FilledTest::Tree tree;
    tree.Write(*picture);
    IClassProperty* stored = tree.node->GetChild("AdjustedResource");
    ASSERT_TRUE(stored);
    QByteArray broken = StoredLookBytes(stored);
    // The loop below writes bytes 8 to 39, so the array must be longer than that before it is
    // indexed.
    ASSERT_GT(broken.size(), 40);
    // The first eight bytes stay, signature included. The data still begins like a JPEG XR file
    // and fails further in.
    for (int i = 8; i < 40; ++i)
        broken[i] = static_cast<char>(0x5A);
    stored->PutValue("Bytes", CVariant(QString::fromLatin1(broken.toBase64())));
    const CPtr<CNewBitmapDo> read = ReadLookPicture(tree);
    ASSERT_TRUE(read);
    // Reading does not wait for the rebuild: the picture comes back with no adjusted copy, and one
    // appears only while events are served.
    EXPECT_FALSE(read->GetAdjustedResource());
    ASSERT_TRUE(ServeLookEventsUntil([&] { return read->GetAdjustedResource() != nullptr; }));
    EXPECT_EQ(read->GetAdjustedResource()->GetLtBitmap()->GetPixelARGB(6, 6), 0xFFFFFFFFu);
}

TEST(PictureTransparencyAttributes, PixelsOfTheColourDrawClearAndTheSettingRoundTrips)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(20, 20, RGB(0, 255, 0), 96, CRect());
    // The left half green, the right half blue.
    CPtr<CLtBitmap> bitmap = SolidBitmap(20, 20, RGB(0, 255, 0));
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x) {
            // The bitmap is BGRA, so p[0] is blue. The alpha byte stays at the 255 that
            // SolidBitmap wrote, which means any clear pixel seen later comes from drawing and not
            // from the image.
            std::uint8_t* p = bitmap->GetRowData(y) + 4 * x;
            p[0] = 255, p[1] = 0, p[2] = 0;
        }
    CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    picture->SetResource(CPtr<DocResource>(resource.get()), true);
    // 10000 units at 0.002 pixels per unit give 20 pixels, so image and drawing match one to one:
    // x = 3 lies in the green half and x = 16 in the blue half.
    picture->FitToRect(CRect(0, 0, 10000, 10000));
    const CTransparencyAttributes greenClear(RGB(0, 255, 0), -1);
    picture->SetTransparencyAttributes(&greenClear);
    CPtr<CLtBitmap> drawn = RenderPicture(*picture, CSize(20, 20), 0.002);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(PixelOf(*drawn, 3, 10) >> 24, 0u);
    EXPECT_EQ(PixelOf(*drawn, 16, 10), 0xFF0000FFu);

    FilledTest::Tree tree;
    tree.Write(*picture);
    CPtr<CNewBitmapDo> read = ReadLookPicture(tree);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->GetTransparencyAttributes());
    EXPECT_TRUE(*read->GetTransparencyAttributes() == greenClear);
    // A child of another class keeps what the picture had; removing them draws every pixel again.
    tree.node->GetChild("TransAtts")->PutObject(nullptr, QStringLiteral("CFillSolid"));
    // Reads into the picture that already has the attributes, with missing values kept, so what is
    // checked is that an unsuitable child does not wipe them.
    tree.ReadInto(*read, false);
    ASSERT_TRUE(read->GetTransparencyAttributes());
    EXPECT_TRUE(*read->GetTransparencyAttributes() == greenClear);
    picture->SetTransparencyAttributes(nullptr);
    drawn = RenderPicture(*picture, CSize(20, 20), 0.002);
    ASSERT_TRUE(drawn);
    // Green is back at full alpha, so the attributes act only while drawing and leave the image's
    // own pixels alone.
    EXPECT_EQ(PixelOf(*drawn, 3, 10), 0xFF00FF00u);
}

TEST(PictureTint, ASolidBrushTintsThePictureWhenHslFillIsOn)
{
    struct Case {
        const char* name;
        COLORREF brush;
        bool hslFill;
        bool tinted;
    };
    // The same red brush is used twice and only the HSL fill setting differs, so the setting alone
    // accounts for the change in colour.
    const Case cases[] = {
        {"red brush, hsl fill", RGB(255, 0, 0), true, true},
        {"red brush, no hsl fill", RGB(255, 0, 0), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CNewBitmapDo> picture = SolidPicture(10, 10, RGB(128, 128, 128));
        picture->FitToRect(CRect(0, 0, 5000, 5000));
        const CFillSolid brush(c.brush, QString());
        picture->SetBrushFill(&brush, false, true);
        picture->SetHSLFill(c.hslFill);
        const CPtr<CLtBitmap> drawn = RenderPicture(*picture, CSize(10, 10), 0.002);
        ASSERT_TRUE(drawn);
        const std::uint32_t p = PixelOf(*drawn, 5, 5);
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (c.tinted) {
            // The image is grey, so a red tint must lift red well above the other two channels
            // while green and blue stay level with each other.
            EXPECT_GT(r, g + 100);
            EXPECT_NEAR(g, b, 2);
        } else {
            EXPECT_NEAR(r, 128, 1);
            EXPECT_NEAR(g, 128, 1);
        }
    }
    // No brush (the default) leaves the picture as it is.
    CPtr<CNewBitmapDo> plain = SolidPicture(10, 10, RGB(128, 128, 128));
    plain->FitToRect(CRect(0, 0, 5000, 5000));
    const CPtr<CLtBitmap> drawn = RenderPicture(*plain, CSize(10, 10), 0.002);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(PixelOf(*drawn, 5, 5), 0xFF808080u);
}

namespace {

// A 30 x 30 frame artwork: a red border 6 pixels wide round a green middle, a blue mark in each corner.
CPtr<CNewBitmapDo> FrameArtworkPicture()
{
    CPtr<CLtBitmap> bitmap = SolidBitmap(30, 30, RGB(0, 255, 0));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            std::uint8_t* p = bitmap->GetRowData(y) + 4 * x;
            const bool border = x < 6 || y < 6 || x >= 24 || y >= 24;
            const bool corner = (x < 3 || x >= 27) && (y < 3 || y >= 27);
            // Corner pixels satisfy the border test as well, so they have to be tested first; the
            // other way round the blue marks would be painted red.
            if (corner)
                p[0] = 255, p[1] = 0, p[2] = 0;
            else if (border)
                p[0] = 0, p[1] = 0, p[2] = 255;
        }
    CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    return MakePtr<CNewBitmapDo>(resource);
}

} // namespace

TEST(PictureTiledFrame, TheBandShowsCornersAndEdgesAndLeavesTheMiddleClear)
{
    for (const int mode : {CFrameParams::Repeat, CFrameParams::Stretch}) {
        SCOPED_TRACE(mode);
        CPtr<CNewBitmapDo> picture = FrameArtworkPicture();
        CFrameParams frame;
        frame.SetWidth(4500);   // 6 pixels of the artwork at 96 dpi
        frame.SetMode(mode);
        picture->SetTiledFrame(true, frame);
        // Gives 60 x 40 pixels at the scale of 0.001 used below. The band of 4500 units is then
        // 4.5 pixels wide and a corner mark, half of it, about 2.25, so (1, 1) and (58, 38) fall
        // on blue and (30, 1) on red.
        picture->FitToRect(CRect(0, 0, 60000, 40000));
        const CPtr<CLtBitmap> drawn = RenderPicture(*picture, CSize(60, 40), 0.001);
        ASSERT_TRUE(drawn);
        // The middle is not drawn; the band is red with blue corner marks.
        EXPECT_EQ(PixelOf(*drawn, 30, 20) >> 24, 0u);
        EXPECT_EQ(PixelOf(*drawn, 1, 1), 0xFF0000FFu);
        EXPECT_EQ(PixelOf(*drawn, 30, 1), 0xFFFF0000u);
        EXPECT_EQ(PixelOf(*drawn, 58, 38), 0xFF0000FFu);
        // The golden name carries the mode, because repeated and stretched edges are each compared
        // with an image of their own.
        ExpectMatchesGolden(*drawn, QStringLiteral("objects/picture-tiled-frame-mode%1.png").arg(mode), 3);
    }
}

TEST(PictureExport, APictureWritesItsImageIntoBoxAndItsOutlineAsAPath)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(20, 10, RGB(1, 2, 3));
    picture->SetNameWithType(QStringLiteral("Beach"));
    picture->Transform(O2DLtGeneral(1, 0, 5000, 0, 1, 7000));
    CLookExportTarget plain;
    picture->RenderToAlphaBitmap(&plain);
    // The box does not include the shift by 5000, 7000. The image is exported in box coordinates,
    // and the transform pushed before it puts it in place.
    const CRect box = picture->GetBox();
    const QString image = QStringLiteral("bitmap %1 20x10 at %2,%3,%4,%5");
    EXPECT_EQ(plain.log, QStringList({QStringLiteral("push 5000,7000"),
                                      image.arg(QStringLiteral("Beach")).arg(box.left).arg(box.top).arg(box.right).arg(box.bottom),
                                      QStringLiteral("pop")}));

    const CLineStyleSolid line(600);
    picture->SetLineStyle(&line, static_cast<unsigned>(CLineStyle::MaskAll));
    CLookExportTarget outlined;
    picture->RenderToAlphaBitmap(&outlined);
    // Stops the test here when the count differs, since the entries are then read by index.
    ASSERT_EQ(outlined.log.size(), 8);
    EXPECT_EQ(outlined.log[1], QStringLiteral("open Beach"));
    // Once there is an outline, the name goes to the group round image and path, and both of these
    // are written with an empty name.
    EXPECT_EQ(outlined.log[2], image.arg(QString()).arg(box.left).arg(box.top).arg(box.right).arg(box.bottom));
    // The outline is written under a push that undoes the outer one: 5000 - 5000 = 0 and 7000 -
    // 7000 = 0. The path therefore ends up in the coordinates outside the picture's own transform.
    EXPECT_EQ(outlined.log[3], QStringLiteral("push -5000,-7000"));
    EXPECT_EQ(outlined.log[4], QStringLiteral("path '' parts 1 brush 0 pen 1"));
    EXPECT_EQ(outlined.log.mid(5), QStringList({QStringLiteral("pop"), QStringLiteral("close"), QStringLiteral("pop")}));
}
