// Layout previews made on a preview thread while the interface thread gives other layouts new previews, both
// under the one lock a pack holds around its assets. Also runs under ThreadSanitizer (scripts/test-tsan).
#include "assets/AssetLayout.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

// Builds a hundred layouts and splits them by index between two threads: the worker asks the even
// ones for a preview while the test's own thread hands new bitmaps to the odd ones. No layout is
// used by both threads, so a race can only come from state shared behind the layouts. One mutex is
// taken for each call rather than for a whole loop, which lets the two threads interleave. After
// the join, every layout must hold a 100 x 100 preview, whichever way it came by it.
constexpr int kThreadedLayouts = 100;

CPtr<CAssetLayout> ThreadedLayout(int n)
{
    O2DPolyCurve outline;
    // The width grows with n, so each layout has different art: n = 99 gives 45900, still inside
    // the 72000 page.
    outline.AddRect(CRect(0, 0, 36000 + n * 100, 36000));
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(outline);
    const OrvexGDI::CFillSolid fill(RGB(n, 100, 200), QString());
    shape->SetBrushFill(&fill, false, false);
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->RemoveAllLayers(false);
    spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 72000, 72000)));
    CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Art"));
    layer->AddObject(CPtr<CBaseDo>(shape.get()));
    spread->AddLayer(layer, false);
    spread->AttachLayers();
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(72000, 72000));
    CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
    layout->SetSpreads({spread}, model);
    return layout;
}

} // namespace

TEST(AssetPreviewThreads, PreviewsMadeWhileOthersAreGivenNewOnes)
{
    std::vector<CPtr<CAssetLayout>> layouts;
    for (int i = 0; i < kThreadedLayouts; ++i)
        layouts.push_back(ThreadedLayout(i));
    std::mutex packLock;
    std::thread previews([&] {
        for (int i = 0; i < kThreadedLayouts; i += 2) {
            const std::lock_guard lock(packLock);
            layouts[size_t(i)]->GetPreviewBitmap();
        }
    });
    for (int i = 1; i < kThreadedLayouts; i += 2) {
        // The bitmap is created before the lock is taken, so this allocation can overlap a preview
        // being made on the other thread.
        CPtr<OrvexGDI::CLtBitmap> given = OrvexGDI::CLtBitmap::CreateNoFill(CSize(100, 100), 32);
        const std::lock_guard lock(packLock);
        layouts[size_t(i)]->SetPreview(given);
    }
    // The checks below read every layout without the lock, so the worker has to be finished first.
    previews.join();
    for (const CPtr<CAssetLayout>& layout : layouts) {
        const CPtr<OrvexGDI::CLtBitmap> preview = layout->GetPreviewBitmap();
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->GetSize(), CSize(100, 100));
    }
}
