// Stroke brushes: their files, and the lines they paint: a bitmap brush stamps its texture, a spray brush
// scatters its nozzles as its seed and flow say; a grey texture takes the line's colour, a colour one keeps its
// own.
#include "FillTestSupport.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/EncodedBitmapProperty.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numbers>

namespace {

using namespace OrvexGDI;
using PaintTest::Image;

// The format decides how a brush treats the picture: the tests pass Format_Grayscale8 for a
// texture that takes the line's colour and Format_ARGB32 for one that keeps its own.
CPtr<CLtBitmap> Picture(int width, int height, QImage::Format format, QColor colour)
{
    QImage image(width, height, format);
    image.fill(colour);
    return CLtBitmap::FromImage(image);
}

// A black disc on white: a grey nozzle.
CPtr<CLtBitmap> GreyDot()
{
    QImage image(16, 16, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    // The centre 7.5 lies midway between pixels 0 and 15, so the disc is symmetric. With a squared
    // radius of 36, pixel (2, 7) gives 30.25 + 0.25 and is inked, while (1, 7) gives 42.25 + 0.25
    // and stays white: the disc is 12 pixels across with a white margin of 2.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) <= 36.0)
                image.setPixel(x, y, qRgb(0, 0, 0));
    return CLtBitmap::FromImage(image);
}

// Each call builds a new brush with one grey texture, so a test may add textures or change values
// without touching another test's brush.
CPtr<CStroke_SprayBrush> Spray()
{
    auto spray = MakePtr<CStroke_SprayBrush>();
    spray->SetLabel(QStringLiteral("Dots"));
    spray->AddTexture(GreyDot());
    spray->SetValue(CStroke_SprayBrush::Overlap, 0.3);
    // The scatter across the line comes from this value; the bounds check in the spray test relies
    // on it to reach past the plain line's edges.
    spray->SetValue(CStroke_SprayBrush::JitterY, 1.0);
    return spray;
}

// The line painted across an image in red; the image.
std::unique_ptr<Image> Paint(const CLineStyleStroke& line)
{
    // InkedPixels and SamePixels loop over this same 200 x 60, so a change of size here must be
    // made there too.
    auto image = std::make_unique<Image>(200, 60);
    cairo_move_to(image->cr(), 20, 30);
    // An S-shaped curve whose midpoint is exactly (100, 30): x is (20 + 3*70 + 3*130 + 180) / 8
    // and y is (30 + 0 + 3*60 + 30) / 8. Tests that read pixel (100, 30) therefore look at the
    // middle of the line.
    cairo_curve_to(image->cr(), 70, 0, 130, 60, 180, 30);
    const detail::CairoPattern red(cairo_pattern_create_rgba(1, 0, 0, 1));
    // Stroke must report success even where nothing is inked, as with a flow of 0.
    EXPECT_TRUE(line.Stroke(image->cr(), red.get()));
    return image;
}

int InkedPixels(const Image& image)
{
    int inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            inked += (image.Raw(x, y) >> 24) != 0;
    return inked;
}

bool SamePixels(const Image& a, const Image& b)
{
    // The comparison is exact, with no tolerance for rounding, so it suits only drawings that
    // should repeat bit for bit.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (a.Raw(x, y) != b.Raw(x, y))
                return false;
    return true;
}

// Serves plain brushes as well as sprays. The width is fixed at 16, which the expected bounds and
// the brushless line of other tests repeat.
CLineStyleStroke SprayLine(const CPtr<CStroke_Brush>& brush, double flow, int seed)
{
    CLineStyleStroke line(16.0);
    line.GetStroke().SetBrush(brush);
    line.SetFlow(flow);
    line.SetSeed(seed);
    return line;
}

TEST(StrokeBrushPaint, ABrushFileReadsBackAsTheKindOfBrushItWas)
{
    QTemporaryDir folder;
    const CPtr<CStroke_SprayBrush> spray = Spray();
    // This becomes texture 1, after the grey dot at index 0. Its different size and format let the
    // checks below tell that both the order and the pixels survive the file.
    spray->AddTexture(Picture(8, 4, QImage::Format_ARGB32, Qt::blue));
    spray->SetValue(CStroke_SprayBrush::RotationOffset, std::numbers::pi);
    spray->SetController(CStroke_SprayBrush::kTextureSelection, StrokeBrushController::Increasing);
    spray->SetParams(CStrokeBrushParams{0.2, 0.8, 0.5, 0.25});
    // Save takes no path, so the file name has to be set before it is called.
    spray->SetFileName(folder.filePath(QStringLiteral("Dots.tvg")));
    ASSERT_TRUE(spray->Save());

    const CPtr<CStroke_Brush> read = CStroke_Brush::Load(spray->GetFileName());
    // Load returns the base type, so only the cast shows that a spray was rebuilt. The assertion
    // stops the test before the null pointer could be used below.
    const auto* readSpray = dynamic_cast<const CStroke_SprayBrush*>(read.get());
    ASSERT_NE(readSpray, nullptr);
    EXPECT_EQ(read->GetID(), spray->GetID());
    EXPECT_EQ(read->GetLabel(), QStringLiteral("Dots"));
    EXPECT_EQ(read->GetFileName(), spray->GetFileName());
    ASSERT_EQ(read->GetTextureCount(), 2);
    EXPECT_EQ(read->GetTexture(1)->GetWidth(), 8);
    EXPECT_EQ(read->GetTexture(1)->GetPixelARGB(3, 2), 0xFF0000FFu);
    EXPECT_DOUBLE_EQ(readSpray->GetValue(CStroke_SprayBrush::Overlap), 0.3);
    EXPECT_DOUBLE_EQ(readSpray->GetValue(CStroke_SprayBrush::RotationOffset), std::numbers::pi);
    EXPECT_EQ(readSpray->GetController(CStroke_SprayBrush::kTextureSelection), StrokeBrushController::Increasing);
    EXPECT_EQ(read->GetParams(), spray->GetParams());

    // The opposite case: a loader that made a spray of every file would pass the checks above but
    // fail here.
    auto plain = MakePtr<CStroke_Brush>();
    plain->AddTexture(GreyDot());
    plain->SetFileName(folder.filePath(QStringLiteral("Plain.tvg")));
    ASSERT_TRUE(plain->Save());
    const CPtr<CStroke_Brush> readPlain = CStroke_Brush::Load(plain->GetFileName());
    ASSERT_TRUE(readPlain);
    EXPECT_EQ(dynamic_cast<const CStroke_SprayBrush*>(readPlain.get()), nullptr);
    EXPECT_EQ(readPlain->GetTextureCount(), 1);
}

TEST(StrokeBrushPaint, FilesThatAreNotWholeBrushesDoNotLoad)
{
    QTemporaryDir folder;
    const CPtr<CStroke_SprayBrush> spray = Spray();
    spray->SetFileName(folder.filePath(QStringLiteral("Whole.tvg")));
    ASSERT_TRUE(spray->Save());
    QFile whole(spray->GetFileName());
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The cut file below is made from a brush that saved properly, so its missing half is the only
    // thing wrong with it.
    const QByteArray bytes = whole.readAll();

    // Returns the full path for Load. The QFile is closed when the lambda returns, which flushes
    // the data, so Load sees the complete file.
    const auto write = [&folder](const QString& name, const QByteArray& data) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return file.fileName();
    };
    EXPECT_FALSE(CStroke_Brush::Load(folder.filePath(QStringLiteral("Missing.tvg"))));
    EXPECT_FALSE(CStroke_Brush::Load(write(QStringLiteral("Text.tvg"), "not a brush")));
    // Half of a real file starts as a brush file should, so this tests that a truncated one is
    // refused as a whole and does not come back as a partly filled brush.
    EXPECT_FALSE(CStroke_Brush::Load(write(QStringLiteral("Cut.tvg"), bytes.left(bytes.size() / 2))));
    EXPECT_FALSE(CStroke_Brush::Load(folder.filePath(QString())));
}

TEST(StrokeBrushPaint, ATexturePastThePictureLimitIsRefused)
{
    // One pixel over the limit in width but only one row high, so the picture breaks the limit
    // while taking little memory.
    const CPtr<CLtBitmap> wide = Picture(CStroke_Brush::kMaxTextureSide + 1, 1, QImage::Format_ARGB32, Qt::black);
    CStroke_Brush brush;
    EXPECT_FALSE(brush.AddTexture(wide));
    EXPECT_EQ(brush.GetTextureCount(), 0);

    // Nor is one read from a file.
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    // The tree is built by hand because AddTexture refuses the picture, so a brush could not be
    // made to write it. Texture names count from 1, and Count has to agree with them.
    IClassProperty* node = session->GetFork("document", true);
    IClassProperty* textures = node->PutChild("Textures");
    textures->PutValue("Count", CVariant(qint32(1)));
    ASSERT_TRUE(WriteEncodedBitmap(textures->PutChild("Texture1"), *wide));
    // The whole read fails; the oversized texture is not just skipped.
    EXPECT_FALSE(brush.SetProperties(node));
    EXPECT_EQ(brush.GetTextureCount(), 0);
}

TEST(StrokeBrushPaint, ASprayScattersTheSameOnEveryDrawAndItsFlowThinsIt)
{
    const CPtr<CStroke_Brush> spray = Spray();
    // The two drawings use separate line objects with one shared brush, so the scatter may depend
    // on the seed but not on anything left over from an earlier draw. Seed 8 then shows that the
    // seed really matters.
    const auto first = Paint(SprayLine(spray, 1.0, 7));
    const auto again = Paint(SprayLine(spray, 1.0, 7));
    const auto otherSeed = Paint(SprayLine(spray, 1.0, 8));
    EXPECT_TRUE(SamePixels(*first, *again));
    EXPECT_FALSE(SamePixels(*first, *otherSeed));

    const int full = InkedPixels(*first);
    // The seed stays at 7, so any loss of ink comes from the flow alone.
    const int half = InkedPixels(*Paint(SprayLine(spray, 0.5, 7)));
    EXPECT_GT(full, 0);
    EXPECT_LT(half, full);
    EXPECT_GT(half, 0);
    EXPECT_EQ(InkedPixels(*Paint(SprayLine(spray, 0.0, 7))), 0);

    // The copies wander across the line by the jitter, beyond the plain line's width, and the bounds hold them.
    const CRect bounds = SprayLine(spray, 1.0, 7).GetBBox({{20, 30}, {180, 30}}, false);
    EXPECT_LE(bounds.top, 30 - 16);
    EXPECT_GE(bounds.bottom, 30 + 16);
}

TEST(StrokeBrushPaint, AGreyTextureTakesTheLineColourAndAColourTextureKeepsItsOwn)
{
    // The ink is the opaque ARGB value expected in the middle of the line. It also serves as the
    // flag for the colour case, since only that row expects blue.
    struct Case {
        const char* name;
        CPtr<CLtBitmap> texture;
        std::uint32_t ink;
    };
    const Case kCases[] = {
        {"grey", Picture(8, 8, QImage::Format_Grayscale8, Qt::black), 0xFFFF0000u},
        {"colour", Picture(8, 8, QImage::Format_ARGB32, Qt::blue), 0xFF0000FFu},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto brush = MakePtr<CStroke_Brush>();
        ASSERT_TRUE(brush->AddTexture(c.texture));
        EXPECT_EQ(brush->HasColourTexture(), c.ink == 0xFF0000FFu);
        const auto image = Paint(SprayLine(brush, 1.0, 0));
        EXPECT_EQ(image->Raw(100, 30), c.ink);
        // The curve crosses x = 100 at y = 30 and is 8 wide to either side, so y = 5 is well clear
        // of it.
        EXPECT_EQ(image->Raw(100, 5) >> 24, 0u) << "nothing far off the line";
    }
}

TEST(StrokeBrushPaint, AColourTextureDrawsOnALineWithoutColourAndAGreyOneDoesNot)
{
    for (const bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "grey");
        auto brush = MakePtr<CStroke_Brush>();
        ASSERT_TRUE(brush->AddTexture(colour ? Picture(8, 8, QImage::Format_ARGB32, Qt::blue)
                                             : Picture(8, 8, QImage::Format_Grayscale8, Qt::black)));
        const CLineStyleStroke line = SprayLine(brush, 1.0, 0);
        // The pen has a null fill, so a colour can come only from the brush's texture. That is why
        // the pen counts as null with the grey texture but not with the colour one.
        const CPtr<CGDIPen> pen = MakePtr<CGDIPen>(CFill::GetNull(), nullptr, &line);
        EXPECT_EQ(pen->IsNull(), !colour);
        const CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(200, 60));
        ASSERT_TRUE(target);
        target->DrawLine(POINT{20, 30}, POINT{180, 30}, pen.get());
        // With the grey texture the target must stay at 0, fully transparent: there is no colour
        // for it to take, and it must not fall back to black.
        EXPECT_EQ(target->GetDevicePixel(100, 30), colour ? 0xFF0000FFu : 0u);
        EXPECT_EQ(target->GetDevicePixel(100, 5), 0u);
    }
}

TEST(StrokeBrushPaint, ABrushWithoutTexturesDrawsThePlainLine)
{
    const auto sprayed = Paint(SprayLine(MakePtr<CStroke_SprayBrush>(), 1.0, 0));
    // Same width as SprayLine uses, but with no brush set at all, so an empty spray has to give
    // exactly the pixels of the ordinary line.
    CLineStyleStroke noBrush(16.0);
    const auto plain = Paint(noBrush);
    EXPECT_TRUE(SamePixels(*sprayed, *plain));
    // Two blank pictures would also be equal; this makes sure there is a line to compare.
    EXPECT_GT(InkedPixels(*plain), 0);
}

// Declared ahead because PaintUnder calls it before its definition.
std::unique_ptr<Image> PaintOn(std::unique_ptr<Image> image, const CLineStyleStroke& line,
                               const cairo_matrix_t& matrix, bool recorded);

// The line painted under a matrix on a 240 x 120 picture: straight, or through a recording replayed on the
// picture, which keeps every stamp its own paint.
std::unique_ptr<Image> PaintUnder(const CLineStyleStroke& line, const cairo_matrix_t& matrix, bool recorded)
{
    // Difference and the tile test count on this size.
    auto image = std::make_unique<Image>(240, 120);
    return PaintOn(std::move(image), line, matrix, recorded);
}

// The same on the given picture.
std::unique_ptr<Image> PaintOn(std::unique_ptr<Image> image, const CLineStyleStroke& line,
                               const cairo_matrix_t& matrix, bool recorded)
{
    // Both holders are declared outside the branch because cr borrows from the recorder and the
    // recording is replayed after the stroke; inside it they would be gone by then.
    detail::CairoSurface recording;
    detail::CairoContext recorder;
    cairo_t* cr = image->cr();
    if (recorded) {
        // A null extent makes the recording unbounded, so stamps outside the picture are recorded
        // too and clipped only at replay.
        recording = detail::CairoSurface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
        recorder = detail::CairoContext(cairo_create(recording.get()));
        cr = recorder.get();
    }
    // The matrix goes on the context that strokes. In the recorded case the picture's own context
    // keeps its matrix, so the replay does not transform the line a second time.
    cairo_set_matrix(cr, &matrix);
    cairo_move_to(cr, 20, 40);
    cairo_curve_to(cr, 70, 0, 130, 80, 180, 40);
    const detail::CairoPattern red(cairo_pattern_create_rgba(1, 0, 0, 1));
    EXPECT_TRUE(line.Stroke(cr, red.get()));
    if (recorded) {
        cairo_set_source_surface(image->cr(), recording.get(), 0, 0);
        cairo_paint(image->cr());
    }
    return image;
}

// How far two pictures differ: the mean channel difference over the pixels either inks, 0..1.
double Difference(const Image& a, const Image& b, int& inked)
{
    double sum = 0.0;
    inked = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 240; ++x) {
            const std::uint32_t p = a.Raw(x, y);
            const std::uint32_t q = b.Raw(x, y);
            // Pixels blank in both pictures are left out; counted, the large empty background
            // would pull the mean towards 0 and hide real differences.
            if (p == 0 && q == 0)
                continue;
            ++inked;
            for (int shift = 0; shift < 32; shift += 8)
                sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        }
    // Divides by four channels of 255 each. One opaque red pixel against a blank one differs by
    // 255 in alpha and 255 in red, 510 / 1020 = 0.5. With nothing inked the result is 0, the same
    // as a perfect match, so callers must check the count as well.
    return inked ? sum / (inked * 4.0 * 255.0) : 0.0;
}

TEST(StrokeBrushPaint, OnAPictureTheStampsPaintAsWhenEachIsPaintedAlone)
{
    auto grey = MakePtr<CStroke_Brush>();
    grey->AddTexture(GreyDot());
    auto colour = MakePtr<CStroke_Brush>();
    // Red rises from 0 to 220 along x while blue falls from 255 to 35, and alpha rises from 120 to
    // 220 along y. A stamp that is flipped or turned wrongly changes the picture, and the partial
    // alpha makes the blending of overlapping stamps count.
    QImage ramp(12, 6, QImage::Format_ARGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x)
            ramp.setPixel(x, y, qRgba(20 * x, 0, 255 - 20 * x, 120 + 20 * y));
    colour->AddTexture(CLtBitmap::FromImage(ramp));
    const CPtr<CStroke_SprayBrush> spray = Spray();
    // A second nozzle of another size and tone, so stamps of different textures mix along one
    // line.
    spray->AddTexture(Picture(6, 10, QImage::Format_Grayscale8, Qt::darkGray));
    spray->SetValue(CStroke_SprayBrush::JitterSize, 0.6);
    spray->SetValue(CStroke_SprayBrush::JitterOpacity, 0.7);
    spray->SetValue(CStroke_SprayBrush::RotationVariance, 2.0);

    cairo_matrix_t plain, zoomed, turned, mirrored;
    cairo_matrix_init_identity(&plain);
    // Cairo takes the matrix as xx, yx, xy, yy, x0, y0. The line's ends at x = 20 and 180 land on
    // 16 and 224, so the zoomed line still fits the 240 wide picture.
    cairo_matrix_init(&zoomed, 1.3, 0, 0, 1.3, -10, 5);
    cairo_matrix_init_rotate(&turned, 0.25);
    // Cairo applies a later translate to the points first, so the line is moved by (30, -15) and
    // then turned by 0.25 radians.
    cairo_matrix_translate(&turned, 30, -15);
    // Turns y into 100 - y, so the line at 40 lies at 60, still within the picture.
    cairo_matrix_init(&mirrored, 1, 0, 0, -1, 0, 100);
    const struct {
        const char* name;
        CPtr<CStroke_Brush> brush;
        cairo_matrix_t matrix;
    } kCases[] = {
        {"grey", grey, plain},        {"colour", colour, plain}, {"spray", spray, plain},
        {"zoomed", grey, zoomed},     {"turned", spray, turned}, {"turned colour", colour, turned},
        {"mirrored", grey, mirrored},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const CLineStyleStroke line = SprayLine(c.brush, 1.0, 5);
        // Both drawings use the same line with seed 5, so the scatter is the same and only the way
        // the stamps are painted differs.
        const auto gathered = PaintUnder(line, c.matrix, false);
        const auto alone = PaintUnder(line, c.matrix, true);
        int inked = 0;
        const double difference = Difference(*gathered, *alone, inked);
        // Guards the next check, as Difference returns 0 for two blank pictures.
        EXPECT_GT(inked, 1000);
        // The two ways may round differently, so a mean of up to about 9 levels in 255 passes.
        EXPECT_LT(difference, 0.035);
    }
}

TEST(StrokeBrushPaint, ATileOfThePictureTakesItsShareOfTheGatheredStamps)
{
    // A tile drawn on its own surface, offset as the screen's tiles are, matches that part of the whole picture.
    const CLineStyleStroke line = SprayLine(Spray(), 1.0, 5);
    cairo_matrix_t plain;
    cairo_matrix_init_identity(&plain);
    const auto whole = PaintUnder(line, plain, false);
    auto tile = std::make_unique<Image>(240, 120);
    // The offset puts the picture's point (60, 10) on the tile's pixel (0, 0).
    cairo_surface_set_device_offset(cairo_get_target(tile->cr()), -60, -10);
    cairo_new_path(tile->cr());
    tile = PaintOn(std::move(tile), line, plain, false);
    int differing = 0;
    // Only the part both surfaces hold is compared: 240 - 60 columns and 120 - 10 rows. Tile pixel
    // (0, 0) is checked against (60, 10) of the whole.
    for (int y = 0; y < 110; ++y)
        for (int x = 0; x < 180; ++x)
            differing += tile->Raw(x, y) != whole->Raw(x + 60, y + 10);
    // Exact equality, unlike the tolerance above: any difference between neighbouring tiles could
    // show as a seam on the line.
    EXPECT_EQ(differing, 0);
}

} // namespace
