// A photobook built from a set of layouts: how many layouts the photos need, and the pages, album and frames the
// flow leaves after OK with and without auto-flow, and after Cancel.
#include "app/PhotobookFlow.h"
#include "assets/AssetPhoto.h"
#include "platform/gdi/MipMap.h"
#include "assets/ContentAssetTables.h"
#include "assets/DocumentAssetPack.h"
#include "document/Layer.h"
#include "newproject/InsertPhotobookDialog.h"
#include "newproject/LayoutPackFixture.h"
#include "support/FileBytes.h"
#include "support/SolidPng.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both counts are raised for the same object, so filled can never exceed frames.
struct FrameCounts {
    int frames = 0;
    int filled = 0;
};

FrameCounts CountFrames(const CVantilDoc& doc)
{
    FrameCounts counts;
    for (int s = 0; s < doc.GetSpreadCount(); ++s) {
        for (const CPtr<CLayer>& layer : doc.GetSpread(s)->GetLayers()) {
            for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
                // Objects of other types are passed over. The walk stops at each layer's own list,
                // so a frame nested inside another object would not be counted.
                if (const auto* frame = dynamic_cast<const CClipFrameDo*>(object.get())) {
                    ++counts.frames;
                    counts.filled += frame->IsUserFilled() ? 1 : 0;
                }
            }
        }
    }
    return counts;
}

} // namespace

TEST(PhotobookFlow, TheLayoutsTakenInTurnHoldEveryPhotoAndAFramelessSetEnds)
{
    struct Case {
        const char* name;
        std::vector<int> frames;
        int photos;
        std::vector<int> sequence;
    };
    // A sequence ends once its frames can hold the photos. For {2, 1} and seven photos the running
    // total is 2, 3, 5, 6, 8, so five entries are needed and the third starts again at layout 0.
    // Layouts without frames never reach the total, so they end after one pass.
    const Case kCases[] = {
        {"ten photos, four layouts of three frames", {3, 3, 3, 3}, 10, {0, 1, 2, 3}},
        {"more photos than one pass holds", {2, 1}, 7, {0, 1, 0, 1, 0}},
        {"one photo", {3, 3}, 1, {0}},
        {"layouts without frames", {0, 0, 0, 0}, 10, {0, 1, 2, 3}},
        {"no layouts", {}, 4, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChoosePhotobookSequence(c.frames, c.photos), c.sequence);
    }
}

TEST(PhotobookFlow, ThePhotosBuildThePagesAndFillTheFramesWhenAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList photos;
    for (int i = 0; i < 10; ++i) {
        photos.append(dir.filePath(QStringLiteral("photo%1.png").arg(i)));
        WriteAll(photos.back(), SolidPng(i % 2 ? 120 : 80, 100, 0, qRgb(20 * i, 90, 200)));
    }
    std::vector<CPtr<CAssetLayout>> set;
    for (int i = 0; i < 4; ++i)
        set.push_back(layoutpack::Layout(3, 2, QStringLiteral("Holiday")));

    struct Case {
        const char* name;
        bool accept;
        bool autoFlow;
        int pages;
        int album;
        int filled;
    };
    // Three pages of three frames hold nine photos, so ten need a fourth page, which leaves two of
    // the twelve frames empty.
    const Case kCases[] = {
        {"auto-flow", true, true, 4, 10, 10},
        {"photos in the album only", true, false, 4, 10, 0},
        {"cancelled: the first layout alone", false, false, 1, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        layoutpack::ModelView pv(1);
        const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& running) {
            // The cast is unchecked, so it relies on the flow running no dialog of another type.
            auto& dialog = static_cast<InsertPhotobookDialog&>(running);
            if (InsertPhotobookDialog::ImportThread* import = dialog.GetImportThread()) {
                // OK or Cancel must wait for the import to end, or the counts below would depend
                // on how far it had got. Events are processed meanwhile.
                while (import->IsExecuting())
                    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            }
            if (!c.accept) {
                // The import has already ended here, yet the case expects an empty album: Cancel
                // must leave none of the photos behind.
                dialog.OnCancel();
                return;
            }
            dialog.CheckDlgButton(InsertPhotobookDialog::kAutoFlowId, c.autoFlow ? 1 : 0);
            dialog.OnOK();
        });
        RunPhotobookFlow(pv.doc, pv.view.get(), set, photos, nullptr);
        // The hook refers to this case's locals, so it is taken out before an ASSERT can leave the
        // test early.
        CDialog::SetModalHook(old);
        EXPECT_EQ(pv.doc.GetPageCount(), c.pages);
        const DocumentAssetPack* pack = GetDocumentAssetPack(pv.doc);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(static_cast<int>(const_cast<DocumentAssetPack*>(pack)->GetPhotoTable(false)->GetCount()), c.album);
        const FrameCounts frames = CountFrames(pv.doc);
        // Empty frames count too: four pages give twelve, and the cancelled book's single page
        // gives three.
        EXPECT_EQ(frames.frames, 3 * c.pages);
        EXPECT_EQ(frames.filled, c.filled);
    }
}
