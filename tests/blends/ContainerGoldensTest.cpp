// Reference pictures of bent, turned and roughened shapes: an arched envelope over a rectangle shaded by a linear
// gradient and over a line of text, two perspective presets, a picture in perspective, the two kinds of
// roughening; and the composition guides over a page. All drawn on a grey ground.
#include "fonts/PrivateFontConfig.h"

#include "blends/EnvelopeDo.h"
#include "blends/Rotate3dDo.h"
#include "blends/RoughenDo.h"
#include "document/Layer.h"
#include "objects/ArtTextDo.h"
#include "objects/DivineDo.h"
#include "objects/ExportOverlayDo.h"
#include "objects/GuideLines.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/ThirdsDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DEnvelope.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// 120 pixels for the 3-inch picture is 40 pixels per inch, or 1800 drawing units per pixel. Both
// drawing helpers and the pixel probes in the picture test rest on this ratio, so a change of side
// calls for new goldens.
constexpr int kGoldenSide = 120;
// A rectangle of 2 by 1.2 inches with a margin of half an inch all round, in a picture of 3 by 3 inches.
constexpr int kGoldenInch = 72000;
// In units this is x 36000 to 180000 and y 72000 to 158400, which lands on pixels 20 to 100 across
// and 40 to 88 down. Each product is formed before its division, so no fraction is lost.
const CRect kGoldenShape(kGoldenInch / 2, kGoldenInch, kGoldenInch * 5 / 2, kGoldenInch * 11 / 5);

// Builds a new object on each call, so each container that takes one as its child gets its own.
CPtr<CBaseDo> GradientRectangle()
{
    O2DPolyCurve curves;
    curves.AddRect(kGoldenShape);
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(curves);
    OrvexGDI::CFillLinear gradient;
    OrvexGDI::ColourIntPairs keys;
    keys.Add(OrvexGDI::CRGBColour(RGB(230, 40, 40)), 0);
    keys.Add(OrvexGDI::CRGBColour(RGB(40, 80, 230)), OrvexGDI::CColourIntPair::kMaxPos);
    gradient.SetColourIntPairs(keys);
    // The axis is horizontal and runs from the left edge to the right one, so the colour depends
    // on x alone and the zero heights don't matter. A bend or turn of the shape then shows in the
    // colour bands as well as in the outline.
    gradient.SetControls({double(kGoldenShape.left), 0.0}, {double(kGoldenShape.right), 0.0});
    shape->SetBrushFill(&gradient, false, false);
    const OrvexGDI::CFillSolid black(RGB(0, 0, 0), QString());
    shape->SetPenFill(&black);
    // 1500 units is about 0.83 of a golden pixel, so the outline is a thin, antialiased line.
    const OrvexGDI::CLineStyleSolid line(1500);
    shape->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    // The base-class handle is made from the raw pointer while shape still holds the object. This
    // relies on the reference count living in the object itself.
    return CPtr<CBaseDo>(shape.get());
}

// A picture of 200 by 120 pixels in four coloured quarters, placed over the golden shape.
CPtr<CBaseDo> QuarteredPicture()
{
    // A new QImage has undefined pixels; the four fills below tile all 200 by 120 of them, so no
    // clearing is needed.
    QImage image(200, 120, QImage::Format_ARGB32);
    {
        // The inner scope destroys the painter, and so finishes the painting, before the image is
        // read.
        QPainter painter(&image);
        painter.fillRect(0, 0, 100, 60, QColor(230, 40, 40));
        painter.fillRect(100, 0, 100, 60, QColor(40, 180, 60));
        painter.fillRect(0, 60, 100, 60, QColor(40, 80, 230));
        painter.fillRect(100, 60, 100, 60, QColor(240, 200, 40));
    }
    CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(OrvexGDI::CLtBitmap::FromImage(image).get());
    resource->SetEmbedding(true);
    CPtr<CNewBitmapDo> picture = MakePtr<CNewBitmapDo>(resource);
    // The picture and the golden shape are both 5 to 3, so nothing is stretched unevenly: 200 by
    // 120 pixels go onto 80 by 48, a reduction of 2.5 both ways.
    picture->FitToRect(kGoldenShape);
    return CPtr<CBaseDo>(picture.get());
}

// Draws through the render target path. Returns null when the target can't be made, which callers
// must check before comparing.
CPtr<OrvexGDI::CLtBitmap> DrawnOnGrey(CBaseDo& object)
{
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(CSize(kGoldenSide, kGoldenSide));
    if (!target)
        return nullptr;
    // 120 / 216000 is 1/1800, so x = 36000 falls on pixel 20.
    constexpr double scale = double(kGoldenSide) / (3.0 * kGoldenInch);
    target->SetViewTransform(O2DLtGeneral(scale, 0, 0, 0, scale, 0));
    // The ground comes after the view transform, because its rectangle is given in drawing units,
    // and before the object, because it must lie beneath it.
    target->DrawRectangle(CRect(0, 0, 3 * kGoldenInch, 3 * kGoldenInch), MakePtr<OrvexGDI::CGDIBrush>(RGB(90, 90, 90)),
                          nullptr);
    CPtr<OrvexGDI::RenderTargetContext> context =
        MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    object.DrawToContext(context.get());
    return target->GetBitmap();
}

// "Mivora" in 48-point DejaVu Sans, dark blue, its baseline an inch and a half down.
CPtr<CBaseDo> TextLine()
{
    using namespace Lettrix;
    CPtr<CArtTextDo> text = MakePtr<CArtTextDo>();
    text->SetText(QStringLiteral("Mivora"));
    CStory& story = text->GetTextAtts()->GetStory();
    // The range runs one position past the client glyph count, so the three deltas below also
    // cover the place right after the text.
    const int end = story.GetClientGlyphCount() + 1;
    story.ApplyGlyphDelta(0, end, *Delta(GlyphStringFace, QStringLiteral("DejaVu Sans")));
    // Sizes are in thousandths of a point, and at 72000 units to the inch that is the drawing unit
    // too: 48000 is two thirds of an inch, about 27 pixels.
    story.ApplyGlyphDelta(0, end, *Delta(GlyphIntSize, 48 * 1000));
    story.ApplyGlyphDelta(0, end, *Delta(GlyphAttFill, MakePtr<CColorRGBAtt>(RGB(20, 30, 120)).get()));
    // The third and sixth arguments are the shifts, so the text's origin moves to (36000, 108000),
    // pixel (20, 60).
    text->Transform(O2DLtGeneral(1, 0, kGoldenInch / 2, 0, 1, kGoldenInch * 3 / 2));
    return CPtr<CBaseDo>(text.get());
}

// The object drawn the way the screen's back buffers are (guides draw only there), laid over the grey ground.
CPtr<OrvexGDI::CLtBitmap> DrawnOnScreenOverGrey(CBaseDo& object)
{
    // The buffer gets no ground of its own; the grey is put under the finished bitmap afterwards,
    // and pixels the object left transparent show it.
    OrvexGDI::CBitmapRC rc;
    if (!rc.Create(CSize(kGoldenSide, kGoldenSide), 32, CRect(0, 0, 3 * kGoldenInch, 3 * kGoldenInch)))
        return nullptr;
    object.Draw(&rc);
    const CPtr<OrvexGDI::CLtBitmap> drawn = rc.DetachLtBitmap();
    if (!drawn)
        return nullptr;
    QImage ground(kGoldenSide, kGoldenSide, QImage::Format_ARGB32_Premultiplied);
    ground.fill(QColor(90, 90, 90));
    QPainter painter(&ground);
    painter.drawImage(0, 0, drawn->ToImage());
    // The painter is still in scope here, so it has to be ended by hand before the ground is read.
    painter.end();
    return OrvexGDI::CLtBitmap::FromImage(ground);
}

// A roughened copy of the golden rectangle whose values come from a fixed seed, as a file would give them.
CPtr<CRoughenDo> RoughenedAtSeed(int style, double amount)
{
    // The seed is set by a round trip: one object writes its properties, the seed among them is
    // overwritten, and a second object reads them all back. Null means that writing or reading
    // failed.
    const CPtr<CRoughenDo> made = MakePtr<CRoughenDo>(GradientRectangle(), style);
    made->SetAmount(amount);
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("document", true);
    if (!made->GetProperties(node))
        return nullptr;
    // This must follow GetProperties, so that the fixed value is the one that stays in the node.
    node->PutValue("RoughSeed", CVariant(quint32(20261217)));
    CPtr<CRoughenDo> read = MakePtr<CRoughenDo>();
    if (!read->SetProperties(node))
        return nullptr;
    return read;
}

// Draws child bent under the arch preset on grey and compares it with its golden.
void ExpectArchedEnvelopeMatches(const CPtr<CBaseDo>& child, const QString& golden)
{
    const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
    const CPtr<CEnvelopeDo> envelope = MakePtr<CEnvelopeDo>();
    layer->AddObject(CPtr<CBaseDo>(envelope.get()));
    envelope->InsertChildAt(child, 0);
    // The same index picks the envelope's geometry and is recorded as its style, so the two agree.
    constexpr int kArch = 3;
    const O2DEnvelope* arch = O2DGetDefaultEnvelopeStyles().GetAt(kArch);
    // ASSERT leaves only this helper, not the test that called it, and needs a function returning
    // void.
    ASSERT_NE(arch, nullptr);
    envelope->SetEnvelope(*arch);
    envelope->SetStyle(kArch);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = DrawnOnGrey(*envelope);
    ASSERT_TRUE(bitmap);
    ExpectMatchesGolden(*bitmap, golden, 4);
}

// A suite of its own, since googletest doesn't allow TEST and TEST_F under one suite name.
class ContainerTextGoldens : public PrivateFontsTest {};

} // namespace

TEST(ContainerGoldens, AnArchedEnvelopeBendsTheShapeAndItsGradient)
{
    ExpectArchedEnvelopeMatches(GradientRectangle(), QStringLiteral("golden/blends/envelope-arch.png"));
}

TEST(ContainerGoldens, PerspectivePresetsTurnTheShapeAwayFromTheViewer)
{
    const struct {
        int preset;
        const char* golden;
    } cases[] = {{2, "golden/blends/turned-preset2.png"}, {4, "golden/blends/turned-preset4.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        // Layer, container and child are made anew for each preset, so nothing carries over from
        // one case to the next.
        const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
        const CPtr<CRotate3dDo> perspective = MakePtr<CRotate3dDo>();
        layer->AddObject(CPtr<CBaseDo>(perspective.get()));
        perspective->InsertChildAt(GradientRectangle(), 0);
        perspective->ApplyPreset(c.preset);
        const CPtr<OrvexGDI::CLtBitmap> bitmap = DrawnOnGrey(*perspective);
        ASSERT_TRUE(bitmap);
        ExpectMatchesGolden(*bitmap, QString::fromLatin1(c.golden), 4);
    }
}

TEST(ContainerGoldens, APictureInPerspectiveIsDeformedOntoItsTurnedOutlineOnBothDrawingPaths)
{
    const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
    const CPtr<CRotate3dDo> perspective = MakePtr<CRotate3dDo>();
    layer->AddObject(CPtr<CBaseDo>(perspective.get()));
    perspective->InsertChildAt(QuarteredPicture(), 0);
    perspective->ApplyPreset(2);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = DrawnOnGrey(*perspective);
    ASSERT_TRUE(bitmap);
    ExpectMatchesGolden(*bitmap, QStringLiteral("golden/blends/turned-picture.png"), 4);

    // Where the turned outline lies the picture shows; outside it the ground does, on both paths.
    O2DOutline outline;
    // Asked for with the angles and perspective the preset has set, so the probe points follow the
    // preset.
    perspective->GetPreviewOutline(outline, perspective->GetAngles(), perspective->GetPersp());
    const CRect turned = outline.GetBBox();
    constexpr double perPixel = 3.0 * kGoldenInch / kGoldenSide;
    const QPoint middle(int(turned.CenterPoint().x / perPixel), int(turned.CenterPoint().y / perPixel));
    // An eighth of an inch is 9000 units, 5 pixels right of the turned outline's box. The point
    // stays inside the image while that box ends left of pixel 115.
    const QPoint beside(int((turned.right + kGoldenInch / 8) / perPixel), middle.y());
    OrvexGDI::CBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(kGoldenSide, kGoldenSide), 32, CRect(0, 0, 3 * kGoldenInch, 3 * kGoldenInch)));
    perspective->Draw(&rc);
    const CPtr<OrvexGDI::CLtBitmap> stacked = rc.DetachLtBitmap();
    ASSERT_TRUE(stacked);
    for (const OrvexGDI::CLtBitmap* drawn : {bitmap.get(), stacked.get()}) {
        const QImage image = drawn->ToImage();
        EXPECT_NE(image.pixelColor(middle), QColor(90, 90, 90));
        // The second bitmap has no grey ground, so an undrawn, transparent pixel would also differ
        // from grey; the alpha check rules that out.
        EXPECT_GT(image.pixelColor(middle).alpha(), 200);
        // The limit of 100 admits both grounds: red is 90 on the grey one and 0 where the buffer
        // stayed clear.
        EXPECT_LT(image.pixelColor(beside).red(), 100) << "nothing drawn beside the turned picture";
    }
}

TEST_F(ContainerTextGoldens, AnArchedEnvelopeBendsALineOfText)
{
    ExpectArchedEnvelopeMatches(TextLine(), QStringLiteral("golden/blends/envelope-arch-text.png"));
}

TEST(ContainerGoldens, RoughenedOutlinesAtAFixedSeed)
{
    // Style 0 pushes each node of the outline sideways by its value; style 2 cuts the outline into a jagged pattern.
    const struct {
        int style;
        const char* golden;
    } cases[] = {{0, "golden/blends/roughen-style0.png"}, {2, "golden/blends/roughen-style2.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
        const CPtr<CRoughenDo> roughen = RoughenedAtSeed(c.style, kGoldenInch / 2.0);
        ASSERT_TRUE(roughen);
        layer->AddObject(CPtr<CBaseDo>(roughen.get()));
        // Checked before the comparison, so a seed lost in the round trip shows up as such and not
        // as a picture mismatch.
        ASSERT_EQ(roughen->GetSeed(), 20261217u);
        const CPtr<OrvexGDI::CLtBitmap> bitmap = DrawnOnGrey(*roughen);
        ASSERT_TRUE(bitmap);
        ExpectMatchesGolden(*bitmap, QString::fromLatin1(c.golden), 4);
    }
}

TEST(ContainerGoldens, CompositionGuidesOverAPage)
{
    // Pages of 2 by 2.75 inches standing and lying in the 3-inch picture.
    const CRect portrait(kGoldenInch / 2, kGoldenInch / 8, kGoldenInch * 5 / 2, kGoldenInch * 23 / 8);
    // The portrait page with x and y exchanged: pixels 5 to 115 across and 20 to 100 down.
    const CRect landscape(kGoldenInch / 8, kGoldenInch / 2, kGoldenInch * 23 / 8, kGoldenInch * 5 / 2);
    const auto divine = [](const CRect& page) {
        const DivineCurves curves = BuildDivineCurves(page);
        return CPtr<CBaseDo>(MakePtr<CDivineDo>(curves.spiral, curves.rectangles, curves.tangents).get());
    };
    // Both overlays draw thirds over the portrait page and differ only in the mask, so their two
    // goldens show what masking changes.
    const auto overlay = [&](bool masked) {
        O2DPolyCurve rect;
        rect.AddRect(portrait);
        CPtr<CExportOverlayDo> made = MakePtr<CExportOverlayDo>(rect);
        made->SetDrawThirds(true);
        made->SetMasked(masked);
        return CPtr<CBaseDo>(made.get());
    };
    const struct {
        const char* golden;
        CPtr<CBaseDo> guide;
    } cases[] = {
        {"golden/blends/guide-divine-portrait.png", divine(portrait)},
        {"golden/blends/guide-divine-landscape.png", divine(landscape)},
        {"golden/blends/guide-thirds.png", CPtr<CBaseDo>(MakePtr<CThirdsDo>(BuildThirdsCurve(landscape)).get())},
        {"golden/blends/guide-overlay.png", overlay(false)},
        {"golden/blends/guide-overlay-masked.png", overlay(true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
        layer->AddObject(c.guide);
        // The guide itself is drawn, not the layer; the array keeps its handle to the guide until
        // the loop is over.
        const CPtr<OrvexGDI::CLtBitmap> bitmap = DrawnOnScreenOverGrey(*c.guide);
        ASSERT_TRUE(bitmap);
        ExpectMatchesGolden(*bitmap, QString::fromLatin1(c.golden), 4);
    }
}
