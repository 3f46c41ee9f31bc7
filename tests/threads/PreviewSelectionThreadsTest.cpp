// A tool's preview worker reads the selection while the user-interface thread keeps changing it: every pass
// reads only the copy it took when it began, which nothing else frees or edits, even when the user-interface
// thread takes new copies or lets the old one go while the pass still runs. Runs under ThreadSanitizer too
// (scripts/test-tsan).
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/geom/O2DPolyCurve.h"
#include "view/DynamicPreviewRendererThread.h"
#include "view/PreviewSelectionSnapshot.h"
#include "document/Selection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// A preview host as a tool is one: its pass reads the selection through the pass's snapshot.
class SnapshotPreviewHost : public IDynamicPreviewHost {
public:
    explicit SnapshotPreviewHost(CPreviewSelectionSnapshot& snapshot) : m_snapshot(snapshot) {}
    CSize GetPreviewSize() const override { return CSize(16, 16); }
    void SetPreviewState(int) override {}
    void PrepareContext(OrvexGDI::CAlphaBitmapRC&) override {}
    void RenderPreview(OrvexGDI::CAlphaBitmapRC&) override
    {
        const CPreviewSelectionSnapshot::Pass pass(m_snapshot);
        const CSelection* selection = CPreviewSelectionSnapshot::Current();
        if (!selection)
            return;
        // Walk the copy for a while, as a slow preview would, while the live selection changes.
        for (int round = 0; round < 50; ++round) {
            int count = 0;
            for (const CPtr<CBaseDo>& object : selection->GetObjects())
                count += object ? 1 : 0;
            if (count != selection->GetCount())
                mismatches.fetch_add(1);
        }
        passes.fetch_add(1);
        if (CPreviewSelectionSnapshot::Current() != selection)
            mismatches.fetch_add(1);
    }
    void SetPreviewObjects(CPtr<OrvexGDI::CLtBitmap>, CPtr<OrvexGDI::CLtBitmap>) override {}

    std::atomic<int> passes{0};
    std::atomic<int> mismatches{0};

private:
    CPreviewSelectionSnapshot& m_snapshot;
};

CPtr<CBaseDo> PreviewSquare(int left)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(left, 0, left + 1000, 1000));
    return MakePtr<CPolyCurveDo>(curves);
}

} // namespace

TEST(PreviewSelectionThreads, EachPassReadsItsOwnCopyWhileTheSelectionChanges)
{
    CVantilDoc doc;
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
    doc.InsertSpread(0, spread);
    spread->SetDocument(&doc);
    spread->AttachLayers();
    std::vector<CPtr<CBaseDo>> objects;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(PreviewSquare(i * 2000));
        spread->GetCurrentLayer()->AddObject(objects.back());
    }
    CSelection* live = doc.GetSelection();

    CPreviewSelectionSnapshot snapshot;
    SnapshotPreviewHost host(snapshot);
    CDynamicPreviewRendererThread worker(host);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int step = 0; host.passes.load() < 30 && std::chrono::steady_clock::now() < deadline; ++step) {
        // The user-interface thread: a copy before each pass, as the tool takes it, then edits of the live
        // selection and new copies while the pass still reads the one it took.
        if (!worker.IsExecuting()) {
            snapshot.Take(live);
            worker.Start();
        }
        if (step % 3 == 0)
            live->AddObjectOnSpread(objects[size_t(step) % objects.size()], 0);
        else if (!live->IsEmpty())
            live->RemoveAt(0);
        if (step % 5 == 4)
            snapshot.Take(live);
        std::this_thread::yield();
    }
    ASSERT_TRUE(worker.WaitUntilFinished(10000));
    EXPECT_GE(host.passes.load(), 30);
    EXPECT_EQ(host.mismatches.load(), 0);
    EXPECT_EQ(CPreviewSelectionSnapshot::Current(), nullptr);
}

TEST(PreviewSelectionThreads, ThePassKeepsItsCopyAfterTheOwnerLetsGo)
{
    CVantilDoc doc;
    CSelection* live = doc.GetSelection();
    CPreviewSelectionSnapshot snapshot;
    snapshot.Take(live);
    const CPreviewSelectionSnapshot::Pass pass(snapshot);
    CSelection* copy = pass.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, live);
    snapshot.Clear();
    snapshot.Take(nullptr);
    // Still the pass's own.
    EXPECT_EQ(CPreviewSelectionSnapshot::Current(), copy);
    EXPECT_TRUE(copy->IsEmpty());
}
