// The document's spread drawing: forwards to the spread, refused while the document is busy or for a bad index.
#include "LayerPictureSupport.h"
#include "support/VerifyRecorder.h"

#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "render/DrawContext.h"

#include <gtest/gtest.h>

#include <functional>

using namespace OrvexGDI;
using namespace LayerPicture;

namespace {

constexpr std::uint32_t kVantilDocDrawWhite = 0xFFFFFFFFu;

// A ready document with one spread: one page over the left half, a red square on the right.
class VantilDocDrawTest : public ::testing::Test {
protected:
    VantilDocDrawTest()
    {
        // The page covers x 0 to 32 and the square x 40 to 64, with a gap between them. Pixel 16
        // can therefore show nothing but paper and pixel 50 nothing but the square, which is how
        // the tests tell the two drawings apart.
        spread->InsertPage(0, MakePtr<CPage>(Units(0, 0, 32, 64)));
        spread->GetLayer(1)->AddObject(Square(Units(40, 0, 64, 64), RGB(255, 0, 0)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        // Drawing is refused while the document is marked not ready, so the mark is cleared once
        // the spread is linked to the document and its layers are attached.
        doc.SetNotReady(false);
    }

    // What draw leaves on a transparent target, through a draw context that draws pages.
    CPtr<CLtBitmap> Drawn(const std::function<void(CDrawContext*)>& draw)
    {
        CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kPixels, kPixels));
        // Maps an area of kPixels units a side onto the whole device rect, so a place given in
        // Units is read back at the pixel of the same number.
        target->SetViewTransform(O2DLtGeneral(target->GetDeviceClipRect(), Units(0, 0, kPixels, kPixels)));
        CPtr<CDrawContext> context = MakePtr<CDrawContext>(CPtr<IRenderTarget>(target.get()), nullptr, nullptr);
        context->SetDrawPages(true);
        draw(context.get());
        return target->GetBitmap();
    }

    CVantilDoc doc;
    CPtr<CSpread> spread = MakePtr<CSpread>();
};

} // namespace

TEST_F(VantilDocDrawTest, ASpreadAndItsPaperAreDrawnThroughTheDocument)
{
    VerifyRecorder checks;
    const CPtr<CLtBitmap> layers = Drawn([this](CDrawContext* c) { doc.DrawSpread(c, 0); });
    EXPECT_EQ(layers->GetPixelARGB(50, 32), kRed);
    EXPECT_EQ(layers->GetPixelARGB(16, 32), 0u) << "the layers only";
    const CPtr<CLtBitmap> paper = Drawn([this](CDrawContext* c) { doc.DrawSpreadPaper(c, 0); });
    EXPECT_EQ(paper->GetPixelARGB(16, 32), kVantilDocDrawWhite);
    EXPECT_EQ(paper->GetPixelARGB(50, 32), 0u) << "the paper only";
    EXPECT_EQ(checks.Count(), 0);
}

TEST_F(VantilDocDrawTest, ABusyDocumentOrABadIndexDrawsNothing)
{
    struct Case {
        const char* name;
        bool loading;
        bool notReady;
        int index;
    };
    // The document holds one spread, so 0 is the one good index and -1 and 1 are its nearest bad
    // neighbours. The first two rows use index 0, so that the state alone causes the refusal.
    const Case kCases[] = {
        {"loading", true, false, 0},
        {"not ready", false, true, 0},
        {"index below", false, false, -1},
        {"index past the end", false, false, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both flags are set in each round, so the loading state of the first row does not carry
        // over into the next.
        doc.SetLoading(c.loading);
        doc.SetNotReady(c.notReady);
        // A new recorder for each row starts at zero; the two draw calls then add one failed check
        // each.
        VerifyRecorder checks;
        const CPtr<CLtBitmap> layers = Drawn([&](CDrawContext* context) { doc.DrawSpread(context, c.index); });
        const CPtr<CLtBitmap> paper = Drawn([&](CDrawContext* context) { doc.DrawSpreadPaper(context, c.index); });
        EXPECT_EQ(layers->GetPixelARGB(50, 32), 0u);
        EXPECT_EQ(paper->GetPixelARGB(16, 32), 0u);
        EXPECT_EQ(checks.Count(), 2) << "each refusal is a failed check";
    }
}

TEST_F(VantilDocDrawTest, RefreshingASpreadsLayersLinksTheirObjectsAgain)
{
    const CPtr<CBaseDo> object = spread->GetLayer(1)->GetObject(0);
    // Cuts the object's links first, so that finding its layer afterwards proves the refresh
    // restored them.
    object->SetOwners(nullptr, nullptr);
    doc.SetLoading(true);   // refreshing is not drawing: a busy document still refreshes
    VerifyRecorder checks;
    doc.RefreshSpreadLayers(0);
    EXPECT_EQ(object->GetLayer(), spread->GetLayer(1));
    EXPECT_EQ(checks.Count(), 0);
    doc.RefreshSpreadLayers(3);
    EXPECT_EQ(checks.Count(), 1);
}
