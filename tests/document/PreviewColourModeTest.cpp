// Previews of CMYK documents are drawn in CMYK and shown through the screen transform; RGB documents' as they
// are drawn. Both give a screen bitmap of the asked size.
#include "document/Layer.h"
#include "document/ObjectPreviewThread.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/CMYKBitmap.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIColourTransform.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

TEST(PreviewColourMode, CmykAndRgbPreviewsAreScreenPicturesOfTheAskedSize)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 72000, 72000));
    CPtr<CBaseDo> box = MakePtr<CPolyCurveDo>(curves);
    const OrvexGDI::CFillSolid blue(RGB(0, 0, 255), QString());
    box->SetBrushFill(&blue, false, false);
    // Objects draw as members of a layer.
    CLayer layer(QStringLiteral("Layer"));
    layer.AddObject(box);
    box->UpdateCachedGeometry();
    const CPtr<OrvexGDI::CGDIColourTransform> screen = MakePtr<OrvexGDI::CGDIColourTransform>();
    struct Case {
        const char* name;
        int mode;
        const OrvexGDI::CGDIColourTransform* transform;
    };
    const Case cases[] = {{"rgb", 0, nullptr}, {"cmyk, naive", 1, nullptr}, {"cmyk, screen transform", 1, screen.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<OrvexGDI::CLtBitmap> picture = CObjectPreviewThread::RenderSubject(
            box, nullptr, nullptr, CSize(32, 32), MakePtr<OrvexGDI::AbortFlag>(), c.mode, c.transform);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetWidth(), 32);
        EXPECT_EQ(picture->GetHeight(), 32);
        // A screen picture, not CMYK pixels.
        EXPECT_FALSE(dynamic_cast<const OrvexGDI::CCMYKBitmap*>(picture.get()));
        ASSERT_FALSE(picture->ToImage().isNull());
        // The blue box fills the preview, in either colour mode.
        const QColor middle = picture->ToImage().pixelColor(16, 16);
        EXPECT_GT(middle.blue(), 150) << middle.name().toStdString();
        EXPECT_LT(middle.red(), 100) << middle.name().toStdString();
    }
}
