// Whole scenes drawn through the render targets: each compared with a reference picture made by this code
// (MIVORA_UPDATE_GOLDENS=1 writes them anew), and drawn again into a PDF.
#include "support/GoldenPicture.h"
#include "support/TestData.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/BlendMode.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FillConical.h"
#include "platform/gdi/FillEllipse.h"
#include "platform/gdi/FillDiscreteMesh.h"
#include "platform/gdi/FillFourColour.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FillSquare.h"
#include "platform/gdi/FillThreeColour.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/gdi/TransparencyConical.h"
#include "platform/gdi/TransparencyEllipse.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyFourPoint.h"
#include "platform/gdi/TransparencyFractal.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/gdi/TransparencyRadial.h"
#include "platform/gdi/TransparencySquare.h"
#include "platform/gdi/TransparencyThreePoint.h"
#include "platform/gdi/VectorRenderTarget.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace OrvexGDI;
namespace ContainerFormat = OrvexGDI::ContainerFormat;

namespace {

// World units are pixels (points in the PDF).
constexpr int kSide = 200;
// Leaves a margin of 20 on each side of the canvas. Keyed, Opacity and the mesh fit their default
// controls to this box, so changing it alters the reference pictures of the scenes that use them.
const CRect kBox(20, 20, 180, 180);
// Antialiasing and gradient dithering may move a level or two between Cairo builds; a wrong colour, shape or
// mode moves far more.
constexpr int kTolerance = 3;

// The scene name becomes the file name, so renaming a scene means renaming its picture, and two
// scenes must not share a name.
QString GoldenPath(const std::string& name)
{
    return QStringLiteral("gdi/scenes/") + QString::fromStdString(name) + QStringLiteral(".png");
}

// Keys spread evenly from 0 to 10000.
template <class T>
void SetKeys(T& fill, std::initializer_list<COLORREF> colours)
{
    // Clear comes first, so that keys a new fill may already hold do not mix with these.
    fill.Clear();
    // Three colours land at 0, 5000 and 10000, four at 0, 3333, 6666 and 10000 by integer
    // division. A single colour makes last 0, and the test for that avoids a division by zero.
    const int last = int(colours.size()) - 1;
    int i = 0;
    for (COLORREF c : colours)
        fill.Add(CRGBColour(c), last == 0 ? 0 : i++ * 10000 / last);
}

// Returns a fill with its keys set and its controls fitted to the box. A caller may replace the
// controls afterwards, as Blended does.
template <class T>
std::unique_ptr<T> Keyed(std::initializer_list<COLORREF> colours)
{
    auto fill = std::make_unique<T>();
    SetKeys(*fill, colours);
    fill->SetDefaultControls(kBox);
    return fill;
}

// Opacity keys: the level is the grey.
template <class T>
std::unique_ptr<T> Opacity(std::initializer_list<int> levels)
{
    auto fill = std::make_unique<T>();
    fill->Clear();
    // last is the divisor below, so at least two levels are needed. {255, 128, 0} gives keys at 0,
    // 5000 and 10000.
    const int last = int(levels.size()) - 1;
    int i = 0;
    for (int level : levels)
        fill->Add(CRGBColour(RGB(level, level, level)), i++ * 10000 / last);
    fill->SetDefaultControls(kBox);
    return fill;
}

// An 8 x 8 picture of four coloured quarters with a translucent corner, so tiling and alpha both show.
CPtr<CLtBitmap> GoldenScenePicture()
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(8, 8), Kernel::SupportedFormat::BGRA32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The bytes are blue, green, red and alpha. The quarters come out red at top left,
            // blue at top right, green at bottom left and a pale tone with alpha 128 at bottom
            // right. No two are alike, so a flipped or turned picture shows.
            std::uint8_t* p = bitmap->GetRowData(y) + 4 * x;
            const bool right = x >= 4, low = y >= 4;
            p[0] = right ? 220 : 20;
            p[1] = low ? 200 : 40;
            p[2] = right == low ? 240 : 60;
            p[3] = right && low ? 128 : 255;
        }
    return bitmap;
}

// A closed blob of four cubics inside the box.
O2DPolyCurve Blob()
{
    // The last cubic ends on the start point (100, 25), so closing adds no visible edge, and the
    // outline gets a join there instead of two caps.
    O2DCurve c;
    c.StartCurve(CPoint(100, 25));
    c.AddCubicSimple(CPoint(170, 25), CPoint(185, 90), CPoint(160, 130), 0, 0);
    c.AddCubicSimple(CPoint(135, 175), CPoint(60, 185), CPoint(35, 140), 0, 0);
    c.AddCubicSimple(CPoint(10, 95), CPoint(40, 25), CPoint(100, 25), 0, 0);
    c.AddClose();
    O2DPolyCurve curves;
    curves.Add(c);
    return curves;
}

// A stripe backdrop so that transparency and blending have something to show through.
void Backdrop(IRenderTarget& t)
{
    // The cream rectangle covers the whole canvas, and blue stripes 20 wide start at 0, 40, 80,
    // 120 and 160, so the blob lies across both colours.
    t.DrawRectangle(CRect(0, 0, kSide, kSide), MakePtr<CGDIBrush>(RGB(250, 240, 200)), nullptr);
    for (int x = 0; x < kSide; x += 40)
        t.DrawRectangle(CRect(x, 0, x + 20, kSide), MakePtr<CGDIBrush>(RGB(40, 90, 160)), nullptr);
}

// A fill over the blob with a thin dark outline.
std::function<void(IRenderTarget&)> Filled(const CFill& fill, const CFill* transparency = nullptr)
{
    // The brush is built at once and captured in place of the references, because callers pass
    // temporaries that are gone by the time the returned function runs.
    CPtr<CGDIBrush> brush = MakePtr<CGDIBrush>(&fill, transparency);
    return [brush](IRenderTarget& t) {
        Backdrop(t);
        const CPtr<CGDIPen> outline = MakePtr<CGDIPen>(RGB(20, 20, 20), 255, 2.0);
        t.DrawPolyCurve(Blob(), brush, outline);
    };
}

// Keeps the paint a single red, so that variation inside the blob comes from the transparency and
// the stripes behind it.
std::function<void(IRenderTarget&)> SeeThrough(const CFill& transparency)
{
    return Filled(CFillSolid(RGB(200, 30, 30), QString()), &transparency);
}

// Three open lines, each with the style given, start and finish ends, and a cap.
std::function<void(IRenderTarget&)> Lines(std::unique_ptr<CLineStyle> style)
{
    // std::function needs a callable that can be copied, which a captured unique_ptr would
    // prevent; with a shared_ptr the copies use one style.
    std::shared_ptr<CLineStyle> shared = std::move(style);
    return [shared](IRenderTarget& t) {
        const CFillSolid ink(RGB(30, 60, 140), QString());
        const CPtr<CGDIPen> pen = MakePtr<CGDIPen>(&ink, nullptr, shared.get());
        // The lines start at y = 40, 100 and 160. Their first control point lies 40, 20 and 0
        // above the start, so each leaves at a different angle and a start end is seen in three
        // directions. The finish has the same direction in each row.
        for (int row = 0; row < 3; ++row) {
            O2DCurve c;
            const int y = 40 + 60 * row;
            c.StartCurve(CPoint(35, y));
            c.AddCubicSimple(CPoint(80, y - 40 + 20 * row), CPoint(120, y + 30), CPoint(165, y - 10), 0, 0);
            O2DPolyCurve curves;
            curves.Add(c);
            t.DrawPolyCurve(curves, nullptr, pen);
        }
    };
}

// A soft grey disc on white: the texture a brush stamps, taking the line's colour.
CPtr<CLtBitmap> GreyDisc()
{
    QImage image(16, 16, QImage::Format_Grayscale8);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Distance is measured from the centre at 7.5, 7.5. Grey is (r - 4) * 64: black up to
            // radius 4, 128 at radius 6 and white from radius 8, so the corners, at about 10.6,
            // are white.
            const double r = std::sqrt((x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5));
            const int grey = std::clamp(int((r - 4.0) * 64.0), 0, 255);
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return CLtBitmap::FromImage(image);
}

// A bitmap brush line whose pen pressure rises to full at its middle and falls again: thin, wide, thin.
std::unique_ptr<CLineStyle> BitmapBrushWithPressure()
{
    auto brush = MakePtr<CStroke_Brush>();
    brush->AddTexture(GreyDisc());
    auto s = std::make_unique<CLineStyleStroke>(14.0);
    s->GetStroke().SetBrush(brush);
    // The curve maps the way along the line, 0 to 1, to pressure: 0.1 at both ends and 1.0 in the
    // middle, with straight segments between them.
    O2DDblCurve peak;
    peak.StartCurve({0.0, 0.1});
    peak.AddLine({0.5, 1.0});
    peak.AddLine({1.0, 0.1});
    s->AssignPressureProfile(std::make_unique<CPressureProfile>(peak, QStringLiteral("peak")));
    return s;
}

// A spray line with a fixed seed, so that its scatter is the same on every draw.
std::unique_ptr<CLineStyle> SprayWithSeed()
{
    auto spray = MakePtr<CStroke_SprayBrush>();
    spray->AddTexture(GreyDisc());
    spray->SetValue(CStroke_SprayBrush::Overlap, 0.3);
    spray->SetValue(CStroke_SprayBrush::JitterY, 1.0);
    spray->SetValue(CStroke_SprayBrush::JitterSize, 0.5);
    auto s = std::make_unique<CLineStyleStroke>(18.0);
    s->GetStroke().SetBrush(spray);
    // Another seed would scatter the stamps differently, and the reference picture would then have
    // to be made again.
    s->SetSeed(11);
    return s;
}

// internal switches two settings together, the internal ends and a line end scale of 1.5, so the
// scene that uses it covers both. Without it the style keeps its own defaults for them.
std::unique_ptr<CLineStyle> SolidWithEnds(int start, int finish, int cap, int join, bool internal = false)
{
    auto s = std::make_unique<CLineStyleSolid>(8.0);
    s->SetStartLineEnd(start);
    s->SetFinishLineEnd(finish);
    s->SetCap(cap);
    s->SetJoin(join);
    if (internal) {
        s->SetIsInternalEnds(true);
        s->SetLineEndScale(1.5);
    }
    return s;
}

// Dashed lines are 6 wide against 8 for the solid ones. The segment list may have two entries for
// a plain dash or more for a longer pattern, as the scenes with {300, 150} and {400, 250, 100,
// 250} show.
std::unique_ptr<CLineStyle> Dashed(std::vector<double> segments, int cap, int start, int finish)
{
    auto s = std::make_unique<CLineStyleDashed>(6.0);
    s->SetSegmentSpacing(segments);
    s->SetCap(cap);
    s->SetStartLineEnd(start);
    s->SetFinishLineEnd(finish);
    return s;
}

// A vertical ramp of three colours below, a round fill of another colour blended over it.
std::function<void(IRenderTarget&)> Blended(int mode)
{
    return [mode](IRenderTarget& t) {
        // The lower ramp runs down the canvas and the upper one across the box. At right angles
        // they bring many pairs of colours together in one picture, so a mode that goes wrong for
        // some pairs alone still shows. Both fills are made on each draw, and the mode is all that
        // is captured.
        auto below = Keyed<CFillLinear>({RGB(230, 50, 30), RGB(40, 200, 90), RGB(30, 60, 220)});
        // Replaces the controls set by Keyed, which were fitted to the box and not to the whole
        // canvas.
        below->SetControls({0, 0}, {0, double(kSide)});
        t.DrawRectangle(CRect(0, 0, kSide, kSide), MakePtr<CGDIBrush>(below.get(), nullptr), nullptr);
        auto above = Keyed<CFillLinear>({RGB(250, 220, 40), RGB(120, 40, 200)});
        above->SetControls({double(kBox.left), 0}, {double(kBox.right), 0});
        above->SetBlendMode(mode);
        // Erase needs a backdrop copy to act on; the other modes draw the same inside one.
        t.PushBlendBackground(CRect(0, 0, kSide, kSide));
        // Has to stay between the push and the pop, and those two belong together as a pair.
        t.DrawPolyCurve(Blob(), MakePtr<CGDIBrush>(above.get(), nullptr), nullptr);
        t.PopBlendBackground(true);
    };
}

// A 4 x 4 mesh with a bent middle and a colour per point, blended bicubically across the box.
std::unique_ptr<CFillDiscreteMesh> GoldenSceneMesh()
{
    auto fill = std::make_unique<CFillDiscreteMesh>();
    CFillBitmapMesh mesh;
    mesh.Reinit(4, 4);
    mesh.SetInterpolation(CFillBitmapMesh::GlobalBicubic);
    // Red rises by 60 per column from 60 to 240, green falls by 70 per row from 255 to 45, and
    // blue alternates between 220 and 40 like a chessboard. Swapping rows and columns would
    // therefore change the picture.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            mesh.SetNodeColour({r, c}, RGB(60 * c + 60, 255 - 70 * r, (r + c) % 2 ? 40 : 220), 255);
    }
    // Moves one inner node and pushes a handle of its diagonal neighbour, so that the patches get
    // uneven, curved sides. This comes after Reinit, which sets the mesh size, and before SetMesh
    // hands the mesh to the fill.
    mesh.Node({1, 1}).pos = {0.45, 0.25};
    *mesh.GetInterior({2, 2}, Mesh_Right) += O2DDblPoint(0.05, 0.2);
    fill->SetMesh(mesh);
    fill->SetDefaultControls(kBox);
    return fill;
}

// draw takes the abstract target, so one scene serves both the bitmap and the PDF tests. It must
// paint all it needs itself, since each test gives it a new target.
struct Scene {
    std::string name;
    std::function<void(IRenderTarget&)> draw;
};

// Three tests walk this list. A new entry therefore needs a unique name, a reference picture,
// output that differs from the other scenes, and enough content to make its PDF clearly larger
// than a blank one.
std::vector<Scene> AllScenes()
{
    std::vector<Scene> scenes;
    const auto add = [&](std::string name, std::function<void(IRenderTarget&)> draw) {
        scenes.push_back({std::move(name), std::move(draw)});
    };

    // Fills
    add("fill-solid", Filled(CFillSolid(RGB(220, 120, 30), QString())));
    add("fill-linear", Filled(*Keyed<CFillLinear>({RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 0, 255)})));
    add("fill-radial", Filled(*Keyed<CFillRadial>({RGB(255, 255, 255), RGB(0, 120, 60)})));
    add("fill-elliptical", Filled(*Keyed<CFillEllipse>({RGB(250, 200, 0), RGB(120, 0, 160)})));
    add("fill-conical", Filled(*Keyed<CFillConical>({RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)})));
    add("fill-square", Filled(*Keyed<CFillSquare>({RGB(0, 0, 0), RGB(0, 200, 255)})));
    add("fill-three-colour", Filled(*Keyed<CFillThreeColour>({RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)})));
    add("fill-four-colour",
        Filled(*Keyed<CFillFourColour>({RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)})));
    {
        auto plasma = Keyed<CFillFractal>({RGB(10, 20, 120), RGB(240, 240, 255)});
        // The fractal pattern has to be the same in each run to match its reference, hence the
        // fixed seed.
        plasma->SetSeed(7);
        add("fill-fractal", Filled(*plasma));
    }
    {
        CFillBitmap picture;
        picture.SetBitmapForFill(GoldenScenePicture());
        // The three points span a tile of 40 x 40, so four fit across the 160 wide box and each of
        // the picture's 8 pixels a side is enlarged five times.
        picture.SetControlsForTiling({20, 20}, {60, 20}, {20, 60});
        add("fill-bitmap", Filled(picture));
    }

    add("fill-mesh-bicubic", Filled(*GoldenSceneMesh()));

    // Transparencies: opaque keys at one end, clear at the other
    add("transparency-flat", SeeThrough(CTransparencyFlat(100)));
    add("transparency-linear", SeeThrough(*Opacity<CTransparencyLinear>({255, 0})));
    add("transparency-radial", SeeThrough(*Opacity<CTransparencyRadial>({255, 30})));
    add("transparency-elliptical", SeeThrough(*Opacity<CTransparencyEllipse>({30, 255})));
    add("transparency-conical", SeeThrough(*Opacity<CTransparencyConical>({255, 0})));
    add("transparency-square", SeeThrough(*Opacity<CTransparencySquare>({255, 40})));
    add("transparency-three-point", SeeThrough(*Opacity<CTransparencyThreePoint>({255, 128, 0})));
    add("transparency-four-point", SeeThrough(*Opacity<CTransparencyFourPoint>({255, 0, 128, 64})));
    {
        auto plasma = Opacity<CTransparencyFractal>({255, 0});
        plasma->SetSeed(3);
        add("transparency-fractal", SeeThrough(*plasma));
    }
    {
        CTransparencyBitmap picture;
        picture.SetBitmapForFill(GoldenScenePicture());
        // The points span 80 x 80 here, twice the side used for the bitmap fill, so two tiles fit
        // across the box.
        picture.SetControlsForTiling({20, 20}, {100, 20}, {20, 100});
        add("transparency-bitmap", SeeThrough(picture));
    }

    // Line styles, ends and dashes
    add("line-arrows-round", Lines(SolidWithEnds(LineEnd::Arrow, LineEnd::Tail, CLineStyle::CapRound,
                                                 CLineStyle::JoinRound)));
    // The solid line scenes change ends, cap and join together, so a few pictures cover many
    // settings; a mismatch in one may come from any of the three.
    add("line-markers-butt", Lines(SolidWithEnds(LineEnd::Dot, LineEnd::Box, CLineStyle::CapButt,
                                                 CLineStyle::JoinMitre)));
    add("line-barbed-square", Lines(SolidWithEnds(LineEnd::BarbedArrow, LineEnd::NarrowArrow,
                                                  CLineStyle::CapSquare, CLineStyle::JoinBevel)));
    add("line-diamond-bar", Lines(SolidWithEnds(LineEnd::Diamond, LineEnd::Bar, CLineStyle::CapButt,
                                                CLineStyle::JoinRound)));
    add("line-internal-ends", Lines(SolidWithEnds(LineEnd::Arrow, LineEnd::Arrow, CLineStyle::CapButt,
                                                  CLineStyle::JoinRound, true)));
    add("line-dashed-butt", Lines(Dashed({300, 150}, CLineStyle::CapButt, LineEnd::None, LineEnd::None)));
    add("line-dashed-round", Lines(Dashed({10, 200}, CLineStyle::CapRound, LineEnd::None, LineEnd::None)));
    add("line-dashed-pattern-arrows",
        Lines(Dashed({400, 250, 100, 250}, CLineStyle::CapSquare, LineEnd::Arrow, LineEnd::Dot)));
    add("brush-bitmap-pressure", Lines(BitmapBrushWithPressure()));
    add("brush-spray-seed", Lines(SprayWithSeed()));

    // Blend modes
    const char* const modes[Fill::BlendModeCount] = {
        "normal", "darken", "multiply", "colour-burn", "lighten", "screen", "colour-dodge", "overlay", "soft-light",
        "hard-light", "difference", "exclusion", "hue", "saturation", "colour", "luminosity", "erase"};
    // Each name is looked up by mode number, so the list has to follow the order of the mode
    // values and be as long as their count. A missing entry would be a null pointer added to a
    // string, which is undefined behaviour.
    for (int mode = 0; mode < Fill::BlendModeCount; ++mode)
        add(std::string("blend-") + modes[mode], Blended(mode));
    return scenes;
}

TEST(GoldenScene, EverySceneMatchesItsReferencePicture)
{
    for (const Scene& scene : AllScenes()) {
        // Puts the scene name into each failure below. A failed ASSERT ends the whole test, so the
        // scenes after it are then not compared.
        SCOPED_TRACE(scene.name);
        // A new target for each scene, so no paint or state carries over from the one before.
        CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kSide, kSide));
        ASSERT_TRUE(target);
        scene.draw(*target);
        CPtr<CLtBitmap> bitmap = target->GetBitmap();
        ASSERT_TRUE(bitmap);
        ExpectMatchesGolden(*bitmap, GoldenPath(scene.name), kTolerance);
    }
}

TEST(GoldenScene, EverySceneMakesAPdf)
{
    // An empty page gives the size of the PDF's own framework. Measuring it here instead of
    // writing down a number keeps the comparison fair when the PDF writer changes.
    CPtr<VectorRenderTarget> blank = VectorRenderTarget::CreateInMemory(VectorRenderTarget::Pdf, CSize(kSide, kSide));
    ASSERT_TRUE(blank);
    ASSERT_TRUE(blank->Finish());
    const qsizetype blankSize = blank->GetData().size();
    for (const Scene& scene : AllScenes()) {
        SCOPED_TRACE(scene.name);
        CPtr<VectorRenderTarget> pdf = VectorRenderTarget::CreateInMemory(VectorRenderTarget::Pdf, CSize(kSide, kSide));
        ASSERT_TRUE(pdf);
        scene.draw(*pdf);
        // Finish comes before GetData, because the end of a PDF is written when the document is
        // closed, and the check for %%EOF depends on it.
        ASSERT_TRUE(pdf->Finish());
        const QByteArray& data = pdf->GetData();
        EXPECT_TRUE(data.startsWith("%PDF-"));
        // trimmed drops a line break that may follow the end marker.
        EXPECT_TRUE(data.trimmed().endsWith("%%EOF"));
        // Every scene paints several shapes, so its page holds more than a blank one.
        EXPECT_GT(data.size(), blankSize + 150) << "blank page: " << blankSize;
    }
}

// Guards the scenes themselves: a scene that drew nothing, or the same as another, would match its reference
// picture and prove nothing.
TEST(GoldenScene, ScenesDifferFromEachOther)
{
    // The pictures are kept until all are drawn, because each is compared with the rest.
    std::vector<std::pair<std::string, CPtr<CLtBitmap>>> drawn;
    for (const Scene& scene : AllScenes()) {
        CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kSide, kSide));
        ASSERT_TRUE(target);
        scene.draw(*target);
        drawn.emplace_back(scene.name, target->GetBitmap());
    }
    // Takes each pair once, since j starts at i + 1: three pictures give 0-1, 0-2 and 1-2. No
    // tolerance is used here, unlike in the comparison with the reference pictures.
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_FALSE(*drawn[i].second == *drawn[j].second) << drawn[i].first << " vs " << drawn[j].first;
}

} // namespace

// A brush line reaches the PDF as its stamped texture, not as the plain line a missing brush falls back to.
TEST(GoldenScene, BrushLinesReachThePdfAsTheirStamps)
{
    // The solid line is the counter-check: its file must hold no image, which shows that the text
    // searched for is not simply present in every PDF.
    const struct {
        const char* name;
        std::function<void(IRenderTarget&)> draw;
        bool stamped;
    } cases[] = {
        {"bitmap brush with pressure", Lines(BitmapBrushWithPressure()), true},
        {"spray", Lines(SprayWithSeed()), true},
        {"solid line", Lines(SolidWithEnds(LineEnd::None, LineEnd::None, CLineStyle::CapRound, CLineStyle::JoinRound)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<VectorRenderTarget> pdf = VectorRenderTarget::CreateInMemory(VectorRenderTarget::Pdf, CSize(kSide, kSide));
        ASSERT_TRUE(pdf);
        c.draw(*pdf);
        ASSERT_TRUE(pdf->Finish());
        // An image's dictionary stands in plain text in a PDF even when its pixel data is
        // compressed, so a search of the raw bytes finds it. The match includes the space, and so
        // depends on how the writer formats the entry.
        EXPECT_EQ(pdf->GetData().contains("/Subtype /Image"), c.stamped);
    }
}
