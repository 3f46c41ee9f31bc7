// Picture frames and frames with holes: which child is the shape, what each style draws, the feather, property
// round trips with older files' edge styles, frames made from pictures (their holes traced or drawn in the
// frame studio) showing their photos through the holes, photos keeping their proportions, and reference pictures
// of the styles.
#include "FilledDoTestSupport.h"
#include "PictureTestSupport.h"
#include "support/GoldenPicture.h"

#include "document/Layer.h"
#include "objects/ClipFrameDo.h"
#include "objects/ExportTarget.h"
#include "objects/PortholeDo.h"
#include "objects/PolyCurveDo.h"

#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

#include <functional>

using namespace PictureTest;
using namespace OrvexGDI;

namespace {

constexpr COLORREF kFrameRed = RGB(255, 0, 0);
constexpr COLORREF kFrameBlue = RGB(0, 0, 255);
// A COLORREF keeps red in its lowest byte, while pixels read back are 0xAARRGGBB, so the same two
// colours need a second pair of constants.
constexpr std::uint32_t kArgbBlue = 0xFF0000FFu;
constexpr std::uint32_t kArgbRed = 0xFFFF0000u;

// A red square shape over [5000, 15000]: pixels 10..30 at 0.002 pixels per unit.
CPtr<CBaseDo> FrameShape()
{
    CPtr<CPolyCurveDo> shape = FilledTest::Curve(FilledTest::Rect(CRect(5000, 5000, 15000, 15000)));
    const CFillSolid red(kFrameRed, QStringLiteral("red"));
    shape->SetBrushFill(&red, false, true);
    return CPtr<CBaseDo>(shape.get());
}

// A blue photo over [0, 10000]: pixels 0..20.
CPtr<CBaseDo> FramePhoto()
{
    CPtr<CNewBitmapDo> photo = SolidPicture(20, 20, kFrameBlue);
    photo->FitToRect(CRect(0, 0, 10000, 10000));
    return CPtr<CBaseDo>(photo.get());
}

// Builds a frame from the red square and the blue photo, which overlap in pixels 10 to 20. The
// children must go in to match the order: a nonzero order takes the first child as the shape, zero
// the last. With the two out of step the photo would become the shape.
CPtr<CPortholeDo> MakeFrame(int style, int order)
{
    CPtr<CPortholeDo> frame = MakePtr<CPortholeDo>();
    if (order != 0) {
        frame->Add(FrameShape());
        frame->Add(FramePhoto());
    } else {
        frame->Add(FramePhoto());
        frame->Add(FrameShape());
    }
    frame->SetOrder(order);
    frame->SetStyle(style);
    return frame;
}

// Gives null both when the node cannot create its object and when the object is of another type,
// so callers have one check to make.
CPtr<CPortholeDo> ReadFrame(FilledTest::Tree& tree)
{
    IPropHandler* handler = nullptr;
    int error = 0;
    if (!tree.node->CreateObject(handler, error))
        return nullptr;
    return CPtr<CPortholeDo>(dynamic_cast<CPortholeDo*>(handler));
}

// Compares exactly, alpha included. The loops run over the size of a, so b must be at least as
// large; the caller draws both at 40 x 40.
bool SameFramePixels(const CLtBitmap& a, const CLtBitmap& b)
{
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (a.GetPixelARGB(x, y) != b.GetPixelARGB(x, y))
                return false;
        }
    }
    return true;
}

// A 400 x 300 artwork with one transparent hole in the middle, at dpi.
CPtr<CNewBitmapDo> HoledArtwork(int dpi)
{
    // The hole is 200 x 140 pixels and shares its centre (200, 150) with the artwork. The colour
    // reads back as 0xFF785028.
    return SolidPicture(400, 300, RGB(120, 80, 40), dpi, CRect(100, 80, 300, 220));
}

} // namespace

TEST(PictureFrame, OrderChoosesTheShapeAndBothOrdersDrawAlike)
{
    CPtr<CPortholeDo> last = MakeFrame(CPortholeDo::Cropped, 0);
    CPtr<CPortholeDo> first = MakeFrame(CPortholeDo::Cropped, 1);
    EXPECT_EQ(last->GetShapeIndex(), 1);
    EXPECT_EQ(first->GetShapeIndex(), 0);
    // In the cropped style the shape lends its outline and is not itself drawn, so the shape's
    // index is reported as not included and the photo's as included.
    EXPECT_FALSE(last->IsChildIncluded(1));
    EXPECT_TRUE(last->IsChildIncluded(0));
    EXPECT_TRUE(last->HasSinglePicture());
    const CPtr<CLtBitmap> a = RenderPicture(*last, CSize(40, 40), 0.002);
    const CPtr<CLtBitmap> b = RenderPicture(*first, CSize(40, 40), 0.002);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(SameFramePixels(*a, *b));
}

TEST(PictureFrame, EachStyleDrawsExactlyItsContentChildren)
{
    struct Case {
        int style;
        // The first two are full ARGB values, the third is an alpha alone, because of the way the
        // checks below read the pixels.
        std::uint32_t insideBoth, shapeOnly, photoOnly;
    };
    // The red fill shows in the clipped style alone, where the shape lies outside the photo. In
    // none of the three does the photo show outside the shape.
    const Case cases[] = {
        {CPortholeDo::Porthole, kArgbBlue, 0, 0},
        {CPortholeDo::Cropped, kArgbBlue, 0, 0},
        {CPortholeDo::Clipped, kArgbBlue, kArgbRed, 0},
    };
    for (const Case& c : cases) {
        for (const int order : {0, 1}) {
            // The trace number joins both loop values: style 2 with order 1 would read 21.
            SCOPED_TRACE(c.style * 10 + order);
            const CPtr<CLtBitmap> drawn = RenderPicture(*MakeFrame(c.style, order), CSize(40, 40), 0.002);
            ASSERT_TRUE(drawn);
            // At 0.002 pixels per unit, pixel 15 is unit 7500, inside both children. Pixel 25 is
            // unit 12500, in the shape alone, and pixel 5 is unit 2500, in the photo alone.
            EXPECT_EQ(PixelOf(*drawn, 15, 15), c.insideBoth);
            // A fully transparent pixel may carry some colour in its other bytes, so it is folded
            // to 0 before the comparison.
            EXPECT_EQ(PixelOf(*drawn, 25, 25) >> 24 == 0 ? 0u : PixelOf(*drawn, 25, 25), c.shapeOnly);
            EXPECT_EQ(PixelOf(*drawn, 5, 5) >> 24, c.photoOnly);
        }
    }
}

// Inside, away from its outline, an object without a brush fill is hit in the first pass only where it shows
// something there anyway: a picture, or a shape a picture frame shows its content through. That keeps a photo
// over a filled shape the first thing a click finds.
TEST(PictureFrame, APictureAndAFramesShapeAreHitInsideWithoutABrushFill)
{
    // Makes a new square on each call, because one has to stay without a parent while the other
    // goes into the frame. FrameShape would not do here: its red fill makes the inside count as a
    // hit by itself.
    const auto unfilledSquare = [] {
        CPtr<CPolyCurveDo> shape = FilledTest::Curve(FilledTest::Rect(CRect(5000, 5000, 15000, 15000)));
        const CFillNone none;
        shape->SetBrushFill(&none, false, true);
        return CPtr<CBaseDo>(shape.get());
    };
    const CPtr<CBaseDo> alone = unfilledSquare();
    const CPtr<CBaseDo> photo = FramePhoto();
    const CPtr<CBaseDo> frameShape = unfilledSquare();
    CPtr<CPortholeDo> frame = MakePtr<CPortholeDo>();
    frame->Add(frameShape);
    frame->Add(FramePhoto());
    frame->SetOrder(1);
    frame->SetStyle(1);
    // On a layer, as in a project: only there do children know their frame.
    const CPtr<CLayer> layer = MakePtr<CLayer>();
    frame->SetOwners(layer.get(), nullptr);
    // The third row depends on these two links: the frame must take this square as its shape, and
    // the square must know its parent. Apart from that it equals the lone square, so a differing
    // hit result comes from the frame.
    ASSERT_EQ(frame->GetContent(), frameShape);
    ASSERT_EQ(frameShape->GetParent(), CPtr<CBaseDo>(frame));
    struct Case {
        const char* what;
        // A plain pointer is enough, as the CPtr variables above outlive the table.
        CBaseDo* object;
        // Each point is the centre of its object, 5000 units from the nearest side, so the outline
        // cannot account for a hit.
        CPoint inside;
        bool firstPass;
    };
    const Case cases[] = {
        {"a shape without a fill", alone.get(), CPoint(10000, 10000), false},
        {"a picture", photo.get(), CPoint(5000, 5000), true},
        {"the shape of a picture frame", frameShape.get(), CPoint(10000, 10000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The third argument asks for an outline-only test and the last one for the second pass.
        EXPECT_EQ(c.object->HitTest(c.inside, 10, false, false, false), c.firstPass);
        EXPECT_TRUE(c.object->HitTest(c.inside, 10, false, false, true)) << "the second pass takes every inside";
        EXPECT_FALSE(c.object->HitTest(c.inside, 10, true, false, false)) << "an outline-only test never does";
    }
}

TEST(PictureFrame, TheFeatherGrowsTheRenderBoundsAndGoesWithCopies)
{
    CPtr<CPortholeDo> frame = MakeFrame(CPortholeDo::Cropped, 1);
    // Taken before the feather is set, since the expected bounds are built from it.
    const CRect plain = frame->GetRenderBounds();
    frame->SetFeather(7200);
    CRect expected = plain;
    // The feather counts in full on each side, so width and height both grow by 14400.
    expected.InflateRect(7200, 7200);
    EXPECT_EQ(frame->GetRenderBounds(), expected);

    const CPtr<CBaseDo> clone = frame->Clone();
    // The plain pointer stays valid because clone holds the object to the end of the test.
    auto* copy = dynamic_cast<CPortholeDo*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetFeather(), 7200);
    EXPECT_EQ(copy->GetStyle(), CPortholeDo::Cropped);
    EXPECT_EQ(copy->GetOrder(), 1);
}

TEST(PictureFrame, PropertiesRoundTripAndSayTheyKnowEdgeStyles)
{
    CPtr<CPortholeDo> frame = MakeFrame(CPortholeDo::Clipped, 1);
    frame->SetFeather(300);
    frame->SetOldStyle(true);
    FilledTest::Tree tree;
    tree.Write(*frame);
    CVariant value;
    // Starts false, so a conversion that left it untouched could not pass the check for true.
    bool supportEdge = false;
    ASSERT_TRUE(tree.node->GetValue("SupportEdge", value) && value.ToBool(supportEdge));
    EXPECT_TRUE(supportEdge);
    // The frame was given no line style, so it must not write one.
    EXPECT_FALSE(tree.Has("LineStyle"));

    const CPtr<CPortholeDo> read = ReadFrame(tree);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetStyle(), CPortholeDo::Clipped);
    EXPECT_EQ(read->GetOrder(), 1);
    EXPECT_EQ(read->GetFeather(), 300);
    EXPECT_TRUE(read->GetOldStyle());
    EXPECT_EQ(read->GetCount(), 2);
    // The photo was added second and must still be child 1. If the children came back swapped,
    // order 1 would make the photo the shape.
    EXPECT_TRUE(dynamic_cast<CNewBitmapDo*>(read->GetChild(1).get()));
}

TEST(PictureFrame, AnOlderFileMovesTheShapesEdgeStyleOntoTheFrame)
{
    CPtr<CPortholeDo> frame = MakeFrame(CPortholeDo::Clipped, 1);
    CLineStyleSolid edge(2000);
    edge.SetEdgeSide(CLineStyle::EdgeInner);
    frame->GetChild(0)->SetLineStyle(&edge, static_cast<unsigned>(CLineStyle::MaskAll));
    // Makes sure the shape starts with an edge style; without one the checks at the end would say
    // nothing about moving it.
    ASSERT_TRUE(frame->GetChild(0)->GetLineStyle()->IsEdge());
    FilledTest::Tree tree;
    tree.Write(*frame);
    // Has to follow Write, which puts true here. Overwritten with false, the tree reads like a
    // file whose writer did not know edge styles, and that sends the reader down the conversion
    // path.
    tree.node->PutValue("SupportEdge", CVariant(false));
    const CPtr<CPortholeDo> read = ReadFrame(tree);
    ASSERT_TRUE(read);
    // The style is moved and not copied: the frame has it afterwards and the shape has none.
    ASSERT_TRUE(read->GetEdgeLineStyle());
    EXPECT_TRUE(read->GetChild(0)->GetLineStyle()->IsNone());
}

TEST(FrameWithHoles, VisiblePixelBoundsAreFoundAndAFullyClearPictureHasNone)
{
    struct Case {
        const char* name;
        CPtr<CLtBitmap> bitmap;
        bool found;
        CRect bounds;
    };
    // No pixel is written here, so the first row relies on a new bitmap starting with alpha 0.
    CPtr<CLtBitmap> clear = CLtBitmap::Create(CSize(6, 5), Kernel::SupportedFormat::BGRA32);
    CPtr<CLtBitmap> dot = CLtBitmap::Create(CSize(6, 5), Kernel::SupportedFormat::BGRA32);
    // Byte 4 * 3 + 3 is the alpha of pixel (3, 2). The value 1 is the faintest alpha there is and
    // must still count as visible.
    dot->GetRowData(2)[4 * 3 + 3] = 1;
    // This is the alpha of pixel (1, 4). Right and bottom lie one past the last visible pixel, so
    // x 1 to 3 and y 2 to 4 give the bounds (1, 2, 4, 5).
    dot->GetRowData(4)[4 * 1 + 3] = 255;
    CPtr<CLtBitmap> rgb = CLtBitmap::Create(CSize(6, 5), Kernel::SupportedFormat::RGB24);
    const Case cases[] = {
        {"fully clear", clear, false, CRect()},
        {"two visible pixels", dot, true, CRect(1, 2, 4, 5)},
        {"no alpha: the whole picture", rgb, true, CRect(0, 0, 6, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect bounds;
        EXPECT_EQ(CClipFrameDo::GetBitmapContentBounds(*c.bitmap, bounds), c.found);
        // The bounds are compared after a find alone; what they hold otherwise is left open.
        if (c.found) {
            EXPECT_EQ(bounds, c.bounds);
        }
    }
}

TEST(FrameWithHoles, APictureWithAHoleBecomesAFrameSizedFromItsResolution)
{
    struct Case {
        int dpi;
        // The size goes inversely with the resolution: 96 / 300 = 0.32. At 96 dpi a pixel is 750
        // units, so 400 pixels are 300000 units; at 300 dpi it is 240 units, which gives 96000.
        double scale;
    };
    for (const Case& c : {Case{96, 1.0}, Case{300, 0.32}}) {
        SCOPED_TRACE(c.dpi);
        // Starts at the opposite of the expected value, so the call has to write it.
        bool cancelled = true;
        const CPtr<CClipFrameDo> frame = CClipFrameDo::CreateFromBitmap(HoledArtwork(c.dpi), true, cancelled);
        ASSERT_TRUE(frame);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(frame->GetCount(), 2);
        // The artwork is a bitmap too, but it does not count as a picture of the frame; those are
        // the photos added later.
        EXPECT_EQ(frame->GetPictureCount(), 0);
        const CRect artwork = frame->GetSecondObject()->GetRenderBounds();
        EXPECT_NEAR(artwork.Width(), 300000 * c.scale, 2);
        EXPECT_NEAR(artwork.Height(), 225000 * c.scale, 2);
        // The hole is the shape: 200 x 140 pixels.
        const CRect hole = frame->GetFirstObject()->GetBounds();
        // Tracing may move the outline a little, hence the wide tolerance: 1500 units are two
        // pixels at 96 dpi.
        EXPECT_NEAR(hole.Width(), 150000 * c.scale, 1500);
        EXPECT_NEAR(hole.Height(), 105000 * c.scale, 1500);
    }
    // A picture without holes gives no frame automatically and nothing without a studio.
    bool cancelled = false;
    EXPECT_FALSE(CClipFrameDo::CreateFromBitmap(SolidPicture(40, 30, RGB(1, 2, 3)), true, cancelled));
    EXPECT_TRUE(cancelled);
}

namespace {

// The frame studio as a person answers it: the picture it is given, with the middle half of it cut out
// (transparent), which is what the studio hands back.
class StudioCuttingTheMiddle {
public:
    // The hook is shared by the whole class and captures this, so the object must stay in place
    // while the hook is set. It is installed here and taken out by the destructor.
    StudioCuttingTheMiddle()
    {
        CClipFrameDo::SetStudioHook([this](const CPtr<CLtBitmap>& source, CClipFrameDo::StudioResult& result) {
            ++asked;
            // Works on a copy, which leaves the source as it was, and in BGRA32 so that there is
            // an alpha byte to clear.
            CPtr<CLtBitmap> cut = source->CloneToSupported(Kernel::SupportedFormat::BGRA32);
            if (!cut)
                return false;
            const int w = cut->GetWidth(), h = cut->GetHeight();
            // For a 400 x 300 source this clears x 100 to 299 and y 75 to 224. The colour bytes
            // stay; alpha alone makes the hole.
            for (int y = h / 4; y < 3 * h / 4; ++y)
                for (int x = w / 4; x < 3 * w / 4; ++x)
                    cut->GetRowData(y)[4 * x + 3] = 0;
            cut->SetTransparent(true);
            result.image = cut;
            // The cut picture has the size of the source, so it needs no shift.
            result.offset = CPoint();
            return true;
        });
    }
    // Without this the hook would keep pointing at a destroyed object, and later tests would find
    // a studio where they expect none.
    ~StudioCuttingTheMiddle() { CClipFrameDo::SetStudioHook({}); }
    int asked = 0;
};

} // namespace

// A frame whose hole was drawn in the studio, from a picture without holes or from a drawn shape (what the
// Frames tab makes of a dropped selection), shows a photo put into it through the hole, the artwork around it.
TEST(FrameWithHoles, AHoleDrawnInTheStudioShowsThePhotoPutInTheFrame)
{
    const struct {
        const char* name;
        std::function<CPtr<CClipFrameDo>(bool&)> make;
        std::uint32_t artwork;
    } kCases[] = {
        {"a picture without holes",
         [](bool& cancelled) { return CClipFrameDo::CreateFromBitmap(SolidPicture(400, 300, RGB(120, 80, 40)), true, cancelled); },
         0xFF785028u},
        {"a drawn red square",
         [](bool& cancelled) {
             return CClipFrameDo::CreateFromObjects({FrameShape()}, true, cancelled);
         },
         kArgbRed},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count starts at 0 and the hook is gone before the next
        // case sets its own.
        StudioCuttingTheMiddle studio;
        bool cancelled = true;
        const CPtr<CClipFrameDo> frame = c.make(cancelled);
        ASSERT_TRUE(frame);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(studio.asked, 1) << "no hole to trace: the studio is asked";
        ASSERT_EQ(frame->GetCount(), 2);
        // Moved to the origin and drawn 120 pixels wide.
        const CRect placed = frame->GetRenderBounds();
        // A pure shift by the negative corner. The drawn square, for one, starts out at 5000 and
        // not at the origin.
        frame->Transform(O2DLtGeneral(1, 0, -placed.left, 0, 1, -placed.top));
        const CRect bounds = frame->GetRenderBounds();
        // The width is the divisor of the scale below, so an empty frame has to stop the test
        // here.
        ASSERT_GT(bounds.Width(), 0);
        const double scale = 120.0 / bounds.Width();
        // The height follows the frame's proportions, about 90 pixels for the 400 x 300 picture,
        // and is kept at 1 or more for a very flat frame.
        const CSize size(120, std::max(1, int(bounds.Height() * scale)));
        const CPtr<CLtBitmap> empty = RenderPicture(*frame, size, scale);
        ASSERT_TRUE(empty);
        EXPECT_EQ(PixelOf(*empty, size.cx / 2, size.cy / 2) >> 24, 0u) << "the hole is open";

        CPtr<CNewBitmapDo> photo = SolidPicture(30, 30, kFrameBlue);
        // The photo covers the whole frame, so the hole alone can keep it off the artwork.
        photo->FitToRect(bounds);
        frame->AddChild(CPtr<CBaseDo>(photo.get()));
        const CPtr<CLtBitmap> filled = RenderPicture(*frame, size, scale);
        ASSERT_TRUE(filled);
        EXPECT_EQ(PixelOf(*filled, size.cx / 2, size.cy / 2), kArgbBlue) << "the photo shows in the hole";
        // At 120 pixels wide the hole starts at x 30, so x 15 is well inside the artwork.
        EXPECT_EQ(PixelOf(*filled, size.cx / 8, size.cy / 2), c.artwork) << "the artwork around it";
    }
}

TEST(FrameWithHoles, AnEmptyFrameShowsItsHolesAndAPhotoFillsThem)
{
    bool cancelled = false;
    const CPtr<CClipFrameDo> frame = CClipFrameDo::CreateFromBitmap(HoledArtwork(96), true, cancelled);
    ASSERT_TRUE(frame);
    // 0.0004 pixels per unit: the frame is 120 x 90 pixels, the hole centre at (60, 45).
    CPtr<CLtBitmap> empty = RenderPicture(*frame, CSize(120, 90), 0.0004);
    ASSERT_TRUE(empty);
    // The hole covers pixels 30 to 90 across and 24 to 66 down, which puts (5, 5) in the artwork.
    EXPECT_EQ(PixelOf(*empty, 60, 45) >> 24, 0u);          // the artwork is a picture: no placeholder
    EXPECT_EQ(PixelOf(*empty, 5, 5), 0xFF785028u);        // the artwork itself

    CPtr<CNewBitmapDo> photo = SolidPicture(30, 30, kFrameBlue);
    // As large as the frame, so the photo also lies over (5, 5) and would show there if the hole
    // did not clip it.
    photo->FitToRect(CRect(0, 0, 300000, 225000));
    frame->AddChild(CPtr<CBaseDo>(photo.get()));
    // The frame hands back the very object that was added, not a copy.
    EXPECT_EQ(frame->GetPicture().get(), photo.get());
    CPtr<CLtBitmap> filled = RenderPicture(*frame, CSize(120, 90), 0.0004);
    ASSERT_TRUE(filled);
    EXPECT_EQ(PixelOf(*filled, 60, 45), kArgbBlue);
    EXPECT_EQ(PixelOf(*filled, 5, 5), 0xFF785028u);       // the photo shows only in the hole

    // Taken out again, the frame is empty once more.
    frame->RemoveAt(2);
    EXPECT_FALSE(frame->GetPicture());
    const CPtr<CLtBitmap> again = RenderPicture(*frame, CSize(120, 90), 0.0004);
    EXPECT_EQ(PixelOf(*again, 60, 45) >> 24, 0u);
}

TEST(FrameWithHoles, AFrameOfOtherArtworkShowsTheGreyPlaceholder)
{
    // The artwork is a red ring around the square hole.
    O2DPolyCurve ring;
    ring.Add(FilledTest::Rect(CRect(0, 0, 20000, 20000)));
    ring.Add(FilledTest::Rect(CRect(5000, 5000, 15000, 15000)));
    CPtr<CPolyCurveDo> artwork = MakePtr<CPolyCurveDo>(ring);
    const CFillSolid red(kFrameRed, QStringLiteral("red"));
    artwork->SetBrushFill(&red, false, true);
    // The artwork goes in first and the hole shape second. The shape has a red fill of its own,
    // yet the hole is grey below, so that fill is not drawn.
    CPtr<CClipFrameDo> frame = MakePtr<CClipFrameDo>(CPtr<CBaseDo>(artwork.get()), FrameShape());
    const CPtr<CLtBitmap> drawn = RenderPicture(*frame, CSize(40, 40), 0.002);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(PixelOf(*drawn, 20, 20), 0xFF808080u);
    EXPECT_EQ(PixelOf(*drawn, 2, 2), kArgbRed);

    // With a photo the placeholder goes.
    frame->AddChild(FramePhoto());
    const CPtr<CLtBitmap> withPhoto = RenderPicture(*frame, CSize(40, 40), 0.002);
    EXPECT_EQ(PixelOf(*withPhoto, 15, 15), kArgbBlue);
    EXPECT_EQ(PixelOf(*withPhoto, 25, 25) >> 24, 0u);
}

TEST(FrameWithHoles, StretchingTheFrameKeepsThePhotosProportions)
{
    bool cancelled = false;
    const CPtr<CClipFrameDo> frame = CClipFrameDo::CreateFromBitmap(HoledArtwork(96), true, cancelled);
    ASSERT_TRUE(frame);
    CPtr<CNewBitmapDo> photo = SolidPicture(30, 30, kFrameBlue);
    // This is the hole's own rectangle: pixels 100 to 300 and 80 to 220 at 750 units each.
    photo->FitToRect(CRect(75000, 60000, 225000, 165000));
    frame->AddChild(CPtr<CBaseDo>(photo.get()));
    const CRect before = photo->GetExtraBounds();
    // The frame doubles in width and keeps its height. The photo takes the larger factor both
    // ways, so its height doubles as well instead of the image being stretched.
    frame->Transform(O2DLtScale(2.0, 1.0));
    const CRect after = photo->GetExtraBounds();
    EXPECT_NEAR(after.Width(), 2 * before.Width(), 2);
    EXPECT_NEAR(after.Height(), 2 * before.Height(), 2);
    // About its centre: the photo's centre moved with the frame's.
    EXPECT_NEAR((after.top + after.bottom) / 2, (before.top + before.bottom) / 2, 2);
}

TEST(FrameWithHoles, AFrameMadeFromAFrameLeavesItsPhotoBehind)
{
    bool cancelled = false;
    const CPtr<CClipFrameDo> frame = CClipFrameDo::CreateFromBitmap(HoledArtwork(96), true, cancelled);
    ASSERT_TRUE(frame);
    // Not fitted to the frame, since the test counts children and draws nothing.
    frame->AddChild(CPtr<CBaseDo>(SolidPicture(30, 30, kFrameBlue).get()));
    const CPtr<CClipFrameDo> copy = CClipFrameDo::CreateFromObjects({CPtr<CBaseDo>(frame.get())}, true, cancelled);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), frame.get());
    // The new frame has a hole shape and artwork alone, and the original still holds its three
    // children, so the photo was neither taken along nor taken away.
    EXPECT_EQ(copy->GetCount(), 2);
    EXPECT_EQ(frame->GetCount(), 3);
    // An empty selection gives no frame.
    EXPECT_FALSE(CClipFrameDo::CreateFromObjects({}, true, cancelled));
}

TEST(PictureFrameGolden, TheThreeStylesWithFeatherAndAFrameWithHoles)
{
    for (const int style : {CPortholeDo::Porthole, CPortholeDo::Cropped, CPortholeDo::Clipped}) {
        SCOPED_TRACE(style);
        CPtr<CPortholeDo> frame = MakeFrame(style, 1);
        frame->SetFeather(1500);
        CLineStyleSolid line(600);
        // Order 1 makes child 0 the shape, so the line goes around the opening and not around the
        // photo.
        frame->GetChild(0)->SetLineStyle(&line, static_cast<unsigned>(CLineStyle::MaskAll));
        const CPtr<CLtBitmap> drawn = RenderPicture(*frame, CSize(40, 40), 0.002);
        ASSERT_TRUE(drawn);
        // The style's number is part of the file name, so renumbering the styles would compare
        // against the wrong picture.
        ExpectMatchesGolden(*drawn, QStringLiteral("objects/picture-frame-style%1.png").arg(style), 3);
    }
    bool cancelled = false;
    const CPtr<CClipFrameDo> holes = CClipFrameDo::CreateFromBitmap(HoledArtwork(96), true, cancelled);
    ASSERT_TRUE(holes);
    CPtr<CNewBitmapDo> photo = SolidPicture(30, 30, kFrameBlue);
    photo->FitToRect(CRect(0, 0, 300000, 225000));
    holes->AddChild(CPtr<CBaseDo>(photo.get()));
    const CPtr<CLtBitmap> drawn = RenderPicture(*holes, CSize(120, 90), 0.0004);
    ASSERT_TRUE(drawn);
    ExpectMatchesGolden(*drawn, QStringLiteral("objects/frame-with-holes.png"), 3);
}

namespace {

// Writes down the elements a frame exports.
class CFrameExportTarget : public CExportTarget {
public:
    QStringList log;
    CPtr<CLtBitmap> bitmap;
    void OpenGroup(const QString& name) override { log << QStringLiteral("open ") + name; }
    void CloseGroup() override { log << QStringLiteral("close"); }
    void AddBitmap(const QString& name, const CPtr<CLtBitmap>& added, const CRect&) override
    {
        log << QStringLiteral("bitmap ") + name;
        bitmap = added;
    }
    void AddPath(const QString& name, const O2DPolyPolyCurve&, const OrvexGDI::CGDIBrush*, const OrvexGDI::CGDIPen*,
                 bool) override
    {
        log << QStringLiteral("path ") + name;
    }
};

} // namespace

TEST(PictureFrame, AStyleZeroFrameExportsAsOneBitmapOfWhatItShows)
{
    CPtr<CPortholeDo> porthole = MakeFrame(CPortholeDo::Porthole, 1);
    porthole->SetNameWithType(QStringLiteral("Window"));
    CFrameExportTarget target;
    porthole->RenderToAlphaBitmap(&target);
    // The whole log is compared: one bitmap, with no group around it and no path beside it.
    ASSERT_EQ(target.log, QStringList({QStringLiteral("bitmap Window")}));
    ASSERT_TRUE(target.bitmap);
    // 300 dpi over the 10000-unit shape: the photo shows in its top-left part only.
    EXPECT_GE(target.bitmap->GetWidth(), 41);
    // The bitmap starts at the shape's corner, unit 5000, and the photo ends at 10000, which is
    // about pixel 21. Pixel 5 is therefore inside the photo.
    EXPECT_EQ(target.bitmap->GetPixelARGB(5, 5), kArgbBlue);
    // The shape is square, so the width serves for both coordinates. At 36 or more the point is
    // past the photo, and the shape's red must not show there.
    const int far = target.bitmap->GetWidth() - 5;
    EXPECT_EQ(target.bitmap->GetPixelARGB(far, far) >> 24, 0u);

    // A cropped frame writes its content inside a group named after it.
    CPtr<CPortholeDo> cropped = MakeFrame(CPortholeDo::Cropped, 1);
    cropped->SetNameWithType(QStringLiteral("Crop"));
    CFrameExportTarget croppedTarget;
    cropped->RenderToAlphaBitmap(&croppedTarget);
    // Opening, at least one element and closing make three. Stopping here also keeps front and
    // back from being called on an empty list.
    ASSERT_GE(croppedTarget.log.size(), 3);
    EXPECT_EQ(croppedTarget.log.front(), QStringLiteral("open Crop"));
    EXPECT_EQ(croppedTarget.log.back(), QStringLiteral("close"));
}
