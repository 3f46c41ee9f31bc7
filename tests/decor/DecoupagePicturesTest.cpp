// What decoupage sheets look like, against reference pictures: a photo cut into hexagon layers with their shadows,
// the same photo shrunk layer by layer, and the five pieces of a sheet laid out on a page for cutting.
#include "decor/DecoupageDrawObject.h"
#include "decor/DecoupagePrintLayoutCommand.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/NewBitmapDo.h"
#include "objects/PictureTestSupport.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtTranslate.h"
#include "render/ClippedModeView.h"
#include "render/DrawContext.h"
#include "support/GoldenPicture.h"

#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr int kDecoupageGoldenTolerance = 24;
// Pictures are drawn at 2 pixels a millimetre-ish: 500 units a pixel.
constexpr double kDecoupageGoldenScale = 1.0 / 500.0;

// A photo-like picture of 160 x 100 pixels at 96 dpi: gradients, a dark band and a bright square, so that every
// cut and every shift shows. With clearLeft its left 50 columns are transparent, as in a cut-out photo.
CPtr<CNewBitmapDo> DecoupageGoldenPhoto(bool clearLeft = false)
{
    QImage image(160, 100, clearLeft ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QRgb colour = qRgb(40 + x, 60 + y * 3 / 2, 200 - x / 2);
            if (y >= 45 && y < 55)
                colour = qRgb(30, 30, 60);
            if (x >= 100 && x < 130 && y >= 15 && y < 40)
                colour = qRgb(250, 230, 80);
            if (clearLeft && x < 50)
                colour = qRgba(0, 0, 0, 0);
            image.setPixel(x, y, colour);
        }
    }
    CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(image);
    bitmap->SetResolution(96, 96);
    CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    return MakePtr<CNewBitmapDo>(resource);
}

// A sheet of the photo, moved in from the corner so that the shadows have room.
CPtr<DecoupageDrawObject> DecoupageGoldenSheet(bool clearLeft = false)
{
    CPtr<DecoupageDrawObject> sheet =
        MakePtr<DecoupageDrawObject>(CPtr<CBaseDo>(DecoupageGoldenPhoto(clearLeft).get()));
    sheet->Transform(O2DLtGeneral(O2DLtTranslate(15000, 15000)));
    return sheet;
}

// The layers' shadows are filter effects: they show as the program draws them, whatever the settings say.
class DecoupagePictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_effectsWereShown = CPreferences::Instance()->GetDrawFilterEffects();
        CPreferences::Instance()->SetDrawFilterEffects(true);
    }
    void TearDown() override { CPreferences::Instance()->SetDrawFilterEffects(m_effectsWereShown); }

private:
    bool m_effectsWereShown = false;
};

// The objects drawn on white, bottom to top.
CPtr<OrvexGDI::CLtBitmap> DrawDecoupageGolden(const std::vector<CPtr<CBaseDo>>& objects, const CSize& size)
{
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(size);
    if (!target)
        return nullptr;
    target->Clear(RGB(255, 255, 255), 255);
    target->SetViewTransform(O2DLtGeneral(kDecoupageGoldenScale, 0, 0, 0, kDecoupageGoldenScale, 0));
    CPtr<OrvexGDI::RenderTargetContext> context =
        MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    context->SetRenderingMode(2);
    for (const CPtr<CBaseDo>& object : objects)
        object->DrawToContext(context.get());
    return target->GetBitmap();
}

// A view as the layers' effect rasters see it: drawings for it keep their rasters.
class DecoupageCacheView : public IClippedModeView {
public:
    bool IsClippedMode() const override { return false; }
    CSpread* GetCurrentSpread() const override { return nullptr; }
    CRect GetCurrentPagesRect() const override { return CRect(); }
    int GetRotation() const override { return 0; }
    O2DLtGeneral GetSpreadToScreenTransform() const override { return {}; }
};

// The sheet drawn on white for a view, at the scale of the reference pictures.
CPtr<OrvexGDI::CLtBitmap> DrawDecoupageForView(DecoupageDrawObject& sheet)
{
    const DecoupageCacheView view;
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(CSize(300, 210), 0, true, true);
    target->Clear(RGB(255, 255, 255), 255);
    target->SetViewTransform(O2DLtGeneral(kDecoupageGoldenScale, 0, 0, 0, kDecoupageGoldenScale, 0));
    const CPtr<CDrawContext> context = MakePtr<CDrawContext>(target, MakePtr<AbortFlag>(), nullptr);
    context->SetClippedModeView(&view);
    sheet.DrawToContext(context.get());
    return target->GetBitmap();
}

// The largest difference of one colour channel between two drawings of the same size.
int DecoupageLargestDifference(const OrvexGDI::CLtBitmap& a, const OrvexGDI::CLtBitmap& b)
{
    int largest = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            const std::uint32_t p = a.GetPixelARGB(x, y);
            const std::uint32_t q = b.GetPixelARGB(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                largest = std::max(largest, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        }
    }
    return largest;
}

} // namespace

// A layer that only moves keeps its shadow raster: the whole sheet moved, or a layer shifted in shrink mode. A cut
// layer shifted over the photo shows other pixels (here the photo's transparent left part), so its old shadow only
// stands in during a handle drag; so does the old shadow of a layer resized in a drag. Once the drag ends, each
// gets its own. Every drawing that is not a drag's matches a sheet drawn from scratch.
TEST_F(DecoupagePictures, LayersKeepTheirShadowRastersWhereOnlyTheirPlaceChanges)
{
    struct Case {
        const char* name;
        bool live;
        std::function<void(DecoupageDrawObject&)> edit;
        int rastersMade;
    };
    const Case cases[] = {
        {"the sheet moved", false, [](DecoupageDrawObject& s) { s.Transform(O2DLtGeneral(O2DLtTranslate(6000, 0))); }, 0},
        {"the cut layers shifted in a drag", true, [](DecoupageDrawObject& s) { s.SetLayerXOffset(2, 0.2f); }, 0},
        {"the drag ended there", false, [](DecoupageDrawObject& s) { s.SetLayerXOffset(2, 0.2f); }, 4},
        {"the cut layers shifted", false, [](DecoupageDrawObject& s) { s.SetLayerXOffset(2, 0.9f); }, 4},
        // The first layer keeps its width; the three above it change size.
        {"the top layer resized in a drag", true, [](DecoupageDrawObject& s) { s.SetLayerWidth(1, 0.4f); }, 0},
        {"the drag ended there", false, [](DecoupageDrawObject& s) { s.SetLayerWidth(1, 0.4f); }, 3},
        {"the shadow turned", false, [](DecoupageDrawObject& s) { s.SetShadowAngle(135); }, 4},
        {"shrink mode", false, [](DecoupageDrawObject& s) { s.SetScaleLayers(true); }, 4},
        {"the shrunk layers shifted", false, [](DecoupageDrawObject& s) { s.SetLayerXOffset(2, 0.1f); }, 0},
    };
    CPtr<DecoupageDrawObject> sheet = DecoupageGoldenSheet(true);
    sheet->SetCropShapeType(3);
    const auto rastersMade = [&sheet] {
        int made = 0;
        for (const CPtr<CBaseDo>& piece : sheet->GetDrawPieces())
            made += piece->GetEffects().GetRastersMade();
        return made;
    };
    DrawDecoupageForView(*sheet);
    ASSERT_EQ(rastersMade(), 4) << "one shadow for each layer above the base";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sheet->SetLiveEdit(c.live);
        c.edit(*sheet);
        const CPtr<OrvexGDI::CLtBitmap> drawn = DrawDecoupageForView(*sheet);
        EXPECT_EQ(rastersMade(), c.rastersMade);
        if (c.live)
            continue;
        const CPtr<DecoupageDrawObject> fresh = sheet->Clone().Cast<DecoupageDrawObject>();
        ASSERT_TRUE(fresh);
        const CPtr<OrvexGDI::CLtBitmap> expected = DrawDecoupageForView(*fresh);
        ASSERT_TRUE(drawn && expected);
        // A raster drawn where it was made differs by its sub-pixel place only.
        EXPECT_LE(DecoupageLargestDifference(*drawn, *expected), 6);
    }
}

TEST_F(DecoupagePictures, SheetsDrawTheirReferencePictures)
{
    struct Case {
        const char* golden;
        bool shrink;
        int cropShape;
        quint16 angle;
    };
    const Case cases[] = {
        {"golden/decor/decoupage-crop-hexagon.png", false, 3, 0},
        {"golden/decor/decoupage-shrink.png", true, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        CPtr<DecoupageDrawObject> sheet = DecoupageGoldenSheet();
        sheet->SetScaleLayers(c.shrink);
        sheet->SetCropShapeType(c.cropShape);
        sheet->SetShowShadow(true);
        sheet->SetAngle(c.angle);
        const CPtr<OrvexGDI::CLtBitmap> bitmap = DrawDecoupageGolden({CPtr<CBaseDo>(sheet.get())}, CSize(300, 210));
        ASSERT_TRUE(bitmap);
        ExpectMatchesGolden(*bitmap, QString::fromLatin1(c.golden), kDecoupageGoldenTolerance);
    }
}

TEST_F(DecoupagePictures, ALayoutPageShowsTheFivePiecesApart)
{
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(360000, 288000));
    model.SetPageCount(1);
    model.SetCanAddPages(true);
    model.SetMargins(CRect(5000, 5000, 5000, 5000));
    doc.InitFromDocModel(model, false);
    CPtr<DecoupageDrawObject> sheet = DecoupageGoldenSheet();
    sheet->SetCropShapeType(3);
    sheet->SetAngle(30);

    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<DecoupagePrintLayoutCommand>(sheet.get(), false, &doc))));
    ASSERT_EQ(doc.GetPageCount(), 1);
    const std::vector<CPtr<CBaseDo>>& pieces = doc.GetSpread(0)->GetCurrentLayer()->GetObjects();
    ASSERT_EQ(pieces.size(), 5u);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = DrawDecoupageGolden(pieces, CSize(720, 576));
    ASSERT_TRUE(bitmap);
    ExpectMatchesGolden(*bitmap, QStringLiteral("golden/decor/decoupage-layout-page.png"), kDecoupageGoldenTolerance);
}

// A project holding a sheet of a photo, saved and opened again: the same sheet on the same place, over the same photo.
TEST(DecoupageProject, ASheetOfAPhotoIsSavedAndOpenedUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("decoupage.mivo"));
    CPtr<DecoupageDrawObject> sheet = DecoupageGoldenSheet();
    sheet->SetCropShapeType(4);
    sheet->SetCropShapeBase(true);
    sheet->SetLayerCount(7);
    sheet->SetAngle(40);
    sheet->SetLayerWidth(1, 0.5f);
    sheet->SetLayerXOffset(0, 0.2f);
    sheet->SetShadowAngle(200);
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(1);
        CVantilDoc doc;
        doc.InitFromDocModel(model, false);
        doc.AddObject(CPtr<CBaseDo>(sheet.get()), 0);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    const std::vector<CPtr<CBaseDo>>& objects = opened.GetSpread(0)->GetCurrentLayer()->GetObjects();
    ASSERT_EQ(objects.size(), 1u);
    const CPtr<DecoupageDrawObject> read = objects.front().Cast<DecoupageDrawObject>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetCropShapeType(), 4);
    EXPECT_TRUE(read->GetCropShapeBase());
    EXPECT_EQ(read->GetLayerCount(), 7);
    EXPECT_EQ(read->GetAngle(), 40);
    EXPECT_EQ(read->GetShadowAngle(), 200);
    EXPECT_EQ(read->GetStoredFactors(), sheet->GetStoredFactors());
    EXPECT_EQ(read->GetBounds(), sheet->GetBounds());
    ASSERT_TRUE(read->GetBase().Cast<CNewBitmapDo>());
    const CPtr<OrvexGDI::BitmapResource> photo = read->GetBase().Cast<CNewBitmapDo>()->GetBitmapResource();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->GetOriginalSize(), CSize(160, 100));
}
