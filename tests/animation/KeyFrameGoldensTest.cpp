// Pictures of a key-frame animation drawn by our own code and kept as references: a red square key on the first
// frame and a blue circle key on the third give, on the frame between, a shape morphed halfway in a colour halfway;
// and the key camera as the screen draws it.
#include "AnimationTestSupport.h"

#include "animation/KeyCameraDo.h"
#include "animation/KeyFrameMorph.h"
#include "animation/KeyFrameUpdate.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "render/VantilScreenRC.h"
#include "support/GoldenPicture.h"

#include <QImage>
#include <QPainter>

using namespace AnimationTest;

namespace {

constexpr int kPictureSide = 120;
constexpr int kStageSide = 300000;   // document units shown by the picture

CPtr<OrvexGDI::CLtBitmap> DrawnOnWhite(CBaseDo& object)
{
    const CPtr<OrvexGDI::BitmapRenderTarget> target =
        OrvexGDI::BitmapRenderTarget::Create(CSize(kPictureSide, kPictureSide));
    if (!target)
        return nullptr;
    constexpr double scale = double(kPictureSide) / kStageSide;
    target->SetViewTransform(O2DLtGeneral(scale, 0, 0, 0, scale, 0));
    target->DrawRectangle(CRect(0, 0, kStageSide, kStageSide), MakePtr<OrvexGDI::CGDIBrush>(RGB(255, 255, 255)),
                          nullptr);
    const CPtr<OrvexGDI::RenderTargetContext> context =
        MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    object.DrawToContext(context.get());
    return target->GetBitmap();
}

class TweenPictures : public Movie {
protected:
    // The object, top-level on the frame's first layer, with its own ID.
    CPtr<CBaseDo> PlaceShape(int frame, const CPtr<CBaseDo>& object, COLORREF colour)
    {
        const OrvexGDI::CFillSolid fill(colour, QString());
        object->SetBrushFill(&fill, false, false);
        LayerOf(frame)->AddObject(object);
        object->SetOwners(LayerOf(frame).get(), nullptr);
        object->SetID(doc.NextID());
        return object;
    }
};

} // namespace

TEST_F(TweenPictures, ARedSquareTweenedIntoABlueCircleShowsThePurpleShapeBetween)
{
    ASSERT_NE(KeyFrameMorph::Get(), nullptr);
    Make(3);
    O2DPolyCurve squareCurves;
    squareCurves.AddRect(CRect(20000, 100000, 100000, 180000));
    const CPtr<CBaseDo> square = PlaceShape(0, MakePtr<CPolyCurveDo>(squareCurves), RGB(230, 20, 20));
    const CPtr<CBaseDo> ghost = Place(1, 20000, 100000, 80000);
    O2DCurve circleCurve;
    circleCurve.AppendEllipse(40000, 40000, 0, -36000, 240000, 140000, true);
    circleCurve.AddClose();
    const CPtr<CBaseDo> circle = PlaceShape(2, MakePtr<CPolyCurveDo>(circleCurve), RGB(20, 20, 230));
    ghost->SetGhost(true);
    Join({square, ghost, circle});
    KeyFrameHelper::UpdateObjectFromFrame(doc, circle->GetID(), 2, true);

    const CPtr<CBaseDo> between = LayerOf(1)->GetObject(0);
    ASSERT_TRUE(between);
    EXPECT_TRUE(between->IsGhost());
    const CPtr<OrvexGDI::CLtBitmap> picture = DrawnOnWhite(*between);
    ASSERT_TRUE(picture);
    ExpectMatchesGolden(*picture, QStringLiteral("golden/animation/square-to-circle-between.png"), 4);
    for (auto& member : {square, between, circle})
        member->LeaveAnimationRun();
}

TEST(KeyCameraPicture, TheCameraDrawsItsFrameOnTheScreen)
{
    const CPtr<CKeyCameraDo> camera = CKeyCameraDo::Create(CRect(30000, 60000, 270000, 240000));
    ASSERT_TRUE(camera);
    // A back buffer of no view: the camera shows its frame on the screen only.
    CVantilScreenRC screen(nullptr);
    screen.SetRect(CRect(0, 0, kPictureSide, kPictureSide));
    constexpr double scale = double(kPictureSide) / kStageSide;
    screen.SetViewTransform(O2DLtGeneral(scale, 0, 0, 0, scale, 0));
    camera->Draw(&screen);
    const CPtr<OrvexGDI::CLtBitmap> drawn(screen.GetBitmap());
    ASSERT_TRUE(drawn);
    QImage ground(kPictureSide, kPictureSide, QImage::Format_ARGB32_Premultiplied);
    ground.fill(QColor(255, 255, 255));
    QPainter painter(&ground);
    painter.drawImage(0, 0, drawn->ToImage());
    painter.end();
    ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(ground), QStringLiteral("golden/animation/key-camera.png"), 4);
}
