// Reference pictures of bent and turned shapes: an arched envelope and two perspective presets over a rectangle
// shaded by a linear gradient, and a picture in perspective, drawn on a grey ground.
#include "blends/EnvelopeDo.h"
#include "blends/Rotate3dDo.h"
#include "document/Layer.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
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

constexpr int kGoldenSide = 120;
// A rectangle of 2 by 1.2 inches with a margin of half an inch all round, in a picture of 3 by 3 inches.
constexpr int kGoldenInch = 72000;
const CRect kGoldenShape(kGoldenInch / 2, kGoldenInch, kGoldenInch * 5 / 2, kGoldenInch * 11 / 5);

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
    gradient.SetControls({double(kGoldenShape.left), 0.0}, {double(kGoldenShape.right), 0.0});
    shape->SetBrushFill(&gradient, false, false);
    const OrvexGDI::CFillSolid black(RGB(0, 0, 0), QString());
    shape->SetPenFill(&black);
    const OrvexGDI::CLineStyleSolid line(1500);
    shape->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    return CPtr<CBaseDo>(shape.get());
}

// A picture of 200 by 120 pixels in four coloured quarters, placed over the golden shape.
CPtr<CBaseDo> QuarteredPicture()
{
    QImage image(200, 120, QImage::Format_ARGB32);
    {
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
    picture->FitToRect(kGoldenShape);
    return CPtr<CBaseDo>(picture.get());
}

CPtr<OrvexGDI::CLtBitmap> DrawnOnGrey(CBaseDo& object)
{
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(CSize(kGoldenSide, kGoldenSide));
    if (!target)
        return nullptr;
    constexpr double scale = double(kGoldenSide) / (3.0 * kGoldenInch);
    target->SetViewTransform(O2DLtGeneral(scale, 0, 0, 0, scale, 0));
    target->DrawRectangle(CRect(0, 0, 3 * kGoldenInch, 3 * kGoldenInch), MakePtr<OrvexGDI::CGDIBrush>(RGB(90, 90, 90)),
                          nullptr);
    CPtr<OrvexGDI::RenderTargetContext> context =
        MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    object.DrawToContext(context.get());
    return target->GetBitmap();
}

} // namespace

TEST(ContainerGoldens, AnArchedEnvelopeBendsTheShapeAndItsGradient)
{
    const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
    const CPtr<CEnvelopeDo> envelope = MakePtr<CEnvelopeDo>();
    layer->AddObject(CPtr<CBaseDo>(envelope.get()));
    envelope->InsertChildAt(GradientRectangle(), 0);
    constexpr int kArch = 3;
    const O2DEnvelope* arch = O2DGetDefaultEnvelopeStyles().GetAt(kArch);
    ASSERT_NE(arch, nullptr);
    envelope->SetEnvelope(*arch);
    envelope->SetStyle(kArch);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = DrawnOnGrey(*envelope);
    ASSERT_TRUE(bitmap);
    ExpectMatchesGolden(*bitmap, QStringLiteral("golden/blends/envelope-arch.png"), 4);
}

TEST(ContainerGoldens, PerspectivePresetsTurnTheShapeAwayFromTheViewer)
{
    const struct {
        int preset;
        const char* golden;
    } cases[] = {{2, "golden/blends/turned-preset2.png"}, {4, "golden/blends/turned-preset4.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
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
    perspective->GetPreviewOutline(outline, perspective->GetAngles(), perspective->GetPersp());
    const CRect turned = outline.GetBBox();
    constexpr double perPixel = 3.0 * kGoldenInch / kGoldenSide;
    const QPoint middle(int(turned.CenterPoint().x / perPixel), int(turned.CenterPoint().y / perPixel));
    const QPoint beside(int((turned.right + kGoldenInch / 8) / perPixel), middle.y());
    OrvexGDI::CBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(kGoldenSide, kGoldenSide), 32, CRect(0, 0, 3 * kGoldenInch, 3 * kGoldenInch)));
    perspective->Draw(&rc);
    const CPtr<OrvexGDI::CLtBitmap> stacked = rc.DetachLtBitmap();
    ASSERT_TRUE(stacked);
    for (const OrvexGDI::CLtBitmap* drawn : {bitmap.get(), stacked.get()}) {
        const QImage image = drawn->ToImage();
        EXPECT_NE(image.pixelColor(middle), QColor(90, 90, 90));
        EXPECT_GT(image.pixelColor(middle).alpha(), 200);
        EXPECT_LT(image.pixelColor(beside).red(), 100) << "nothing drawn beside the turned picture";
    }
}
