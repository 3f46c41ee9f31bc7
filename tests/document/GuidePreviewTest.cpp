// The thumbnail of a composition guide is its kind's picture from the image store, not its hair-thin lines.
#include "document/ImageManager.h"
#include "document/Layer.h"
#include "document/ObjectPreviewThread.h"
#include "objects/DivineDo.h"
#include "objects/ExportOverlayDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/ThirdsDo.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "support/SkinArchive.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Renders the object into 40 by 40 pixels and gives its centre pixel. An object without a picture
// gives an invalid QColor, which equals none of the colours tested for.
QColor GuidePreviewMiddle(const CPtr<CBaseDo>& object)
{
    const CPtr<OrvexGDI::CLtBitmap> picture = CObjectPreviewThread::RenderSubject(
        object, nullptr, nullptr, CSize(40, 40), MakePtr<OrvexGDI::AbortFlag>(), 0, nullptr);
    return picture ? picture->ToImage().pixelColor(20, 20) : QColor();
}

} // namespace

TEST(GuidePreview, EachGuideShowsItsKindsPictureAndOtherObjectsThemselves)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString skin = dir.filePath(QStringLiteral("default.skin"));
    // Each store picture is one flat colour, so the centre pixel alone tells which picture was
    // shown, at whatever scale it was drawn.
    ASSERT_TRUE(WriteSkin(skin, {{QStringLiteral("Design Guide Previews/Divine Proportions.png"), SkinPng(48, 48, Qt::red)},
                                 {QStringLiteral("Design Guide Previews/Rule Of Thirds.png"), SkinPng(48, 48, Qt::green)},
                                 {QStringLiteral("Design Guide Previews/Export Overlay.png"), SkinPng(48, 48, Qt::blue)}}));
    ImageManager& images = *ImageManager::Instance();
    ASSERT_TRUE(images.OpenSkin(skin));

    O2DPolyCurve lines;
    lines.AddRect(CRect(0, 0, 72000, 72000));
    O2DCurve spiral;
    spiral.StartCurve(CPoint(0, 0));
    spiral.AddLine(CPoint(72000, 72000));
    const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
    const struct {
        CPtr<CBaseDo> guide;
        QColor picture;
    } cases[] = {{CPtr<CBaseDo>(MakePtr<CDivineDo>(spiral, lines, lines).get()), Qt::red},
                 {CPtr<CBaseDo>(MakePtr<CThirdsDo>(lines).get()), Qt::green},
                 {CPtr<CBaseDo>(MakePtr<CExportOverlayDo>(lines).get()), Qt::blue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guide->GetRuntimeClassName().toStdString());
        // The guide joins a layer and has its cached geometry updated before it is rendered, the
        // same order as for the box below.
        layer->AddObject(c.guide);
        c.guide->UpdateCachedGeometry();
        EXPECT_EQ(GuidePreviewMiddle(c.guide), c.picture);
    }

    // An ordinary shape is drawn as it is.
    CPtr<CBaseDo> box = MakePtr<CPolyCurveDo>(lines);
    // Yellow is none of the three store colours, so the check fails if the box is given a guide's
    // picture.
    const OrvexGDI::CFillSolid yellow(RGB(255, 255, 0), QString());
    box->SetBrushFill(&yellow, false, false);
    layer->AddObject(box);
    box->UpdateCachedGeometry();
    EXPECT_EQ(GuidePreviewMiddle(box), QColor(255, 255, 0));
    // The store is one shared instance, so closing it serves the last check and also keeps later
    // tests from finding this skin open after its temporary directory is gone.
    images.Close();

    // Without the store's pictures a guide is drawn like any object: no picture, no failure.
    EXPECT_NE(GuidePreviewMiddle(cases[1].guide), QColor(Qt::green));
}
