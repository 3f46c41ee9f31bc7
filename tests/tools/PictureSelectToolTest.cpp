// The picture select tool's pick modes: red eye in the picture's own pixels, and the transparent colour sampled
// through the colour picker (with its palette index on palette pictures).
#include "CropToolFixture.h"

#include "platform/gdi/TransparencyAttributes.h"
#include "platform/raster/FilterParams.h"
#include "tools/BitmapSelectMt.h"
#include "tools/ColourPicker.h"

#include <gtest/gtest.h>

#include <cmath>

using croptool_test::CropView;

namespace {

constexpr UINT kPictureTransparentColour = 8067;
constexpr UINT kPictureRedEye = 8025;

// A view with one picture placed, selected and ready to pick on. The tests reach the picture
// through OverPixel(), so its position and its 96 dpi are part of the fixture: 72000 units an inch
// / 96 pixels gives the 750 units a pixel used below.
struct PictureView : CropView {
    PictureView() : PictureView(croptool_test::CropSolidResource(300, 200, RGB(40, 90, 200))) {}
    explicit PictureView(const CPtr<OrvexGDI::BitmapResource>& resource)
    {
        picture = AddPictureFrom(resource, 72000, 72000);
        // The picture has to be selected before the select tool is asked for: with a picture
        // selected the view ends up with the picture variant, which Tool() looks for.
        SelectOnly(CPtr<CBaseDo>(picture));
        Use("CSelectMt");
    }
    // The screen source is set through a static call, so one installed by a test would otherwise
    // outlast this view and go on answering picks in later tests.
    ~PictureView() { CColourPicker::SetScreenSource(nullptr); }
    // Null when the view has some other tool, so tests assert it once before using it.
    CBitmapSelectMt* Tool() const { return dynamic_cast<CBitmapSelectMt*>(view->GetMouseTool()); }
    // The client point over bitmap pixel (x, y) of the picture (750 units a pixel from its top left).
    QPoint OverPixel(int x, int y) const { return Client(CPoint(72000 + 750 * x + 375, 72000 + 750 * y + 375)); }
    // Bitmap pixels one screen pixel spans, rounded up, plus one for rounding at both ends.
    int Slack() const { return int(std::ceil(std::abs(view->ClientToPaper(CSize(1, 1)).cx) / 750.0)) + 1; }
    // Fetches the picture's adjustments afresh and keeps them in the member, so the returned
    // pointer lasts until the next call. Callers copy out the rectangles they want to keep. Null
    // means the picture has no adjustments or no red eye among them.
    const CRedEyeParams* RedEye() const
    {
        adjustments = picture->GetAdjustments();
        return adjustments ? dynamic_cast<const CRedEyeParams*>(
                                 OrvexGDI::FindFilterParams(adjustments.get(), OrvexGDI::CFilterParams::RedEye))
                           : nullptr;
    }

    CPtr<CNewBitmapDo> picture;
    // Owns what RedEye() points into; mutable because RedEye() is const.
    mutable std::unique_ptr<OrvexGDI::CFilterParams> adjustments;
};

// An 8-bit picture whose palette holds the given colours.
CPtr<OrvexGDI::BitmapResource> PalettePictureResource(const std::vector<COLORREF>& colours)
{
    CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::Create(CSize(20, 10), Kernel::SupportedFormat::Palette8);
    std::vector<std::uint32_t> palette;
    // COLORREF holds red in its lowest byte while the palette wants 0xAARRGGBB, so the channels
    // are swapped over: RGB(10, 200, 30) becomes 0xFF0AC81E.
    for (const COLORREF c : colours)
        palette.push_back(0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8)
                          | GetBValue(c));
    bitmap->SetPalette(palette);
    // All the pixels use index 0. The colour a test picks comes from the screen source, not from
    // these pixels.
    for (int y = 0; y < 10; ++y)
        std::fill_n(bitmap->GetRowData(y), 20, quint8(0));
    // OverPixel() counts on this resolution.
    bitmap->SetResolution(96, 96);
    CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    return resource;
}

} // namespace

TEST(PictureSelectTool, RedEyeClickAddsAPointAndADragARectangleInBitmapPixels)
{
    PictureView t;
    ASSERT_TRUE(t.Tool());
    EXPECT_TRUE(t.Update(kPictureRedEye).enabled);

    t.Command(kPictureRedEye);
    EXPECT_EQ(t.Update(kPictureRedEye).checked, 1);
    // A drag that ends where it began stands for a click.
    t.Drag(t.OverPixel(100, 50), t.OverPixel(100, 50));
    ASSERT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.UndoText(), QStringLiteral("Adjust Picture"));
    ASSERT_TRUE(t.RedEye());
    ASSERT_EQ(t.RedEye()->GetAreas().size(), 1u);
    const CRect point = t.RedEye()->GetAreas().front();
    EXPECT_TRUE(t.RedEye()->GetRound().front()) << "a click corrects a round area";
    EXPECT_NEAR(point.CenterPoint().x, 100, t.Slack());
    EXPECT_NEAR(point.CenterPoint().y, 50, t.Slack());
    // The size is compared exactly because it follows from the picture's size; the centre depends
    // on the mouse and gets the slack.
    EXPECT_EQ(point.Width(), 2 * CBitmapSelectMt::RedEyePointRadius(CSize(300, 200)));
    EXPECT_EQ(t.Tool()->GetPickMode(), CBitmapSelectMt::kPickNone) << "one pick, then selecting again";

    // A drag adds a rectangle and keeps the earlier area, in one more step.
    t.Command(kPictureRedEye);
    t.Drag(t.OverPixel(200, 20), t.OverPixel(260, 80));
    ASSERT_EQ(t.Steps(), 2);
    ASSERT_TRUE(t.RedEye());
    ASSERT_EQ(t.RedEye()->GetAreas().size(), 2u);
    // New areas go to the end, so back() is the dragged one and front() is still the click.
    const CRect rect = t.RedEye()->GetAreas().back();
    EXPECT_FALSE(t.RedEye()->GetRound().back());
    EXPECT_NEAR(rect.left, 200, t.Slack());
    EXPECT_NEAR(rect.top, 20, t.Slack());
    EXPECT_NEAR(rect.right, 260, t.Slack());
    EXPECT_NEAR(rect.bottom, 80, t.Slack());
    EXPECT_EQ(t.Selection().GetCount(), 1) << "a pick selects nothing";
}

TEST(PictureSelectTool, ATransparentColourOnAPalettePictureSetsItsPaletteIndexToo)
{
    struct Case {
        const char* name;
        bool palette;
        COLORREF picked;
        // The expected palette index, -1 where the picked colour has none.
        int index;
    };
    // The first two rows differ by one in red: 10 is the third entry, index 2, while 11 gives -1,
    // so a near match does not count.
    const Case cases[] = {
        {"palette holds it", true, RGB(10, 200, 30), 2},
        {"palette lacks it", true, RGB(11, 200, 30), -1},
        {"true colour", false, RGB(40, 90, 200), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureView t(c.palette ? PalettePictureResource({RGB(0, 0, 0), RGB(255, 255, 255), RGB(10, 200, 30)})
                                : croptool_test::CropSolidResource(300, 200, RGB(40, 90, 200)));
        const COLORREF picked = c.picked;
        // Answers with an image of one colour in whatever size is asked for, so the result does
        // not hang on which pixel the picker reads.
        CColourPicker::SetScreenSource([picked](const QRect& area, bool useView) {
            EXPECT_TRUE(useView) << "the picture tool reads the view's own picture";
            QImage image(area.size(), QImage::Format_RGB32);
            image.fill(QColor(GetRValue(picked), GetGValue(picked), GetBValue(picked)));
            return image;
        });
        ASSERT_TRUE(t.Tool());
        EXPECT_TRUE(t.Update(kPictureTransparentColour).enabled);
        t.Command(kPictureTransparentColour);
        t.Drag(t.OverPixel(5, 5), t.OverPixel(6, 6));
        ASSERT_EQ(t.Steps(), 1);
        const auto attributes = t.picture->GetTransparencyAttributes();
        ASSERT_TRUE(attributes);
        // The colour is stored even when the palette lacks it; just the index tells the cases
        // apart.
        EXPECT_EQ(attributes->GetTransparentColour(), picked);
        EXPECT_EQ(attributes->GetPaletteIndex(), c.index);
        EXPECT_EQ(t.Tool()->GetPickMode(), CBitmapSelectMt::kPickNone);
    }
}

TEST(PictureSelectTool, CancellingAPickAppliesNothingAndChoosingTheModeAgainSwitchesItOff)
{
    PictureView t;
    ASSERT_TRUE(t.Tool());
    t.Command(kPictureRedEye);
    // The same command a second time leaves the mode instead of starting it anew.
    t.Command(kPictureRedEye);
    EXPECT_EQ(t.Tool()->GetPickMode(), CBitmapSelectMt::kPickNone);
    t.Command(kPictureRedEye);
    t.Command(kPictureTransparentColour);
    EXPECT_EQ(t.Tool()->GetPickMode(), CBitmapSelectMt::kPickTransparentColour) << "the other command switches over";

    t.Command(kPictureRedEye);
    // The last argument holds back the button release, so Escape arrives in the middle of the
    // drag.
    t.Drag(t.OverPixel(10, 10), t.OverPixel(50, 50), Qt::NoModifier, false);
    t.Escape();
    // The late release must not bring the cancelled pick back to life.
    t.Mouse(QEvent::MouseButtonRelease, t.OverPixel(50, 50));
    // The release was sent past Drag(), so the fixture's own flag is reset by hand.
    t.dragging = false;
    EXPECT_EQ(t.Steps(), 0);
    EXPECT_EQ(t.Tool()->GetPickMode(), CBitmapSelectMt::kPickNone);
}
