/*
 * Builds a photobook's pages from a set of layouts and a list of photo files, or puts a single
 * layout onto the project when no photos are chosen. The main flow asks for the files, works out
 * how many layouts their number needs, adds pages, inserts the chosen spreads as one template and
 * then fills the photo table. Auto-flow comes last because it needs both the template's frames and
 * the loaded photos. Changes are made by commands run directly on the project, and views learn of
 * them through broadcast hints.
 */
#include "app/PhotobookFlow.h"

#include "assets/AssetLayout.h"
#include "assets/AssetPhoto.h"
#include "platform/gdi/MipMap.h"
#include "assets/AssetsChangedHint.h"
#include "assets/ContentAssetTables.h"
#include "assets/DocumentAssetPack.h"
#include "assets/ProjectKind.h"
#include "assets/RecentAssets.h"
#include "commands/AutoFlowVisitors.h"
#include "commands/CmdAutoFlow.h"
#include "commands/CmdInsertTemplate.h"
#include "commands/InsertPageCommand.h"
#include "document/BroadcastCodes.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "newproject/InsertPhotobookDialog.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/kernel/Verify.h"
#include "render/PagesEditHint.h"
#include "render/ViewRedrawHint.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QCursor>

namespace {

constexpr UINT kIdsPhotosAddedText = 1629;
constexpr UINT kIdsPhotosAddedTitle = 1626;

// The wait cursor while it lives.
class PhotobookWaitCursor {
public:
    PhotobookWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PhotobookWaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time for a single set and take another owner's
    // entry off Qt's override stack.
    PhotobookWaitCursor(const PhotobookWaitCursor&) = delete;
    PhotobookWaitCursor& operator=(const PhotobookWaitCursor&) = delete;
};

void RedrawAllViews(CVantilDoc& project)
{
    CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kInvalidateAll);
    project.BroadcastHint(Broadcast::Redraw, &redraw);
}

// Pages added at the end until the project has count of them.
void EnsurePageCount(CVantilDoc& project, int count)
{
    // Read before the insert because it is also the index of the first new page. With 4 pages and
    // a count of 10, missing is 6 and the hint names pages 4 to 9, both included.
    const int before = project.GetPageCount();
    const int missing = count - before;
    if (missing <= 0)
        return;
    CPtr<OCCmd> insert(MakePtr<InsertPageCommand>(&project, missing));
    if (!insert->BaseDo(nullptr))
        return;
    CPagesEditHint inserted(CPagesEditHint::Inserted);
    inserted.m_first = before;
    inserted.m_second = project.GetPageCount() - 1;
    project.BroadcastHint(Broadcast::PagesEdited, &inserted);
}

// The photos in the project's own album; those that give no picture are left out.
CCmdAutoFlow::PhotoList AddPhotosToProject(CVantilDoc& project, const QStringList& files)
{
    CCmdAutoFlow::PhotoList added;
    DocumentAssetPack* pack = GetDocumentAssetPack(project);
    CAssetPhotoTable* photos = pack ? pack->GetPhotoTable(false) : nullptr;
    if (!OC_VERIFY(photos))
        return added;
    for (const QString& file : files) {
        CPtr<CAssetPhoto> photo = MakePtr<CAssetPhoto>(file);
        // Loading the picture first is the test of the file: one that gives none never reaches the
        // table. A photo the table refuses is left out of the result too, so auto-flow gets only
        // photos that were added.
        CPtr<OrvexGDI::BitmapResource> resource = photo->GetResource(false);
        if (!resource || !photos->Add(photo))
            continue;
        added.push_back(resource);
    }
    project.BroadcastHint(Broadcast::AssetsChanged);
    return added;
}

} // namespace

// Frames {1, 4, 2} and 10 photos: the first pass reaches 7 frames, the second adds layout 0 (8)
// and layout 1 (12) and stops there, giving 0, 1, 2, 0, 1.
std::vector<int> ChoosePhotobookSequence(const std::vector<int>& framesPerLayout, int photoCount)
{
    std::vector<int> sequence;
    if (framesPerLayout.empty())
        return sequence;
    int frames = 0;
    // The test for an empty sequence lets the loop run with no photos, so a set that isn't empty
    // always gives at least layout 0.
    while (frames < photoCount || sequence.empty()) {
        int addedThisPass = 0;
        for (std::size_t i = 0; i < framesPerLayout.size(); ++i) {
            sequence.push_back(static_cast<int>(i));
            frames += std::max(0, framesPerLayout[i]);
            addedThisPass += std::max(0, framesPerLayout[i]);
            if (frames >= photoCount)
                return sequence;
        }
        // Without this, {0, 0} and 3 photos would loop forever; instead the answer is 0, 1.
        if (addedThisPass == 0)
            break;
    }
    return sequence;
}

int CountLayoutFrames(CAssetLayout& layout)
{
    CAutoFlowClipFrameCountVisitor count;
    count.VisitLayout(layout);
    return count.m_count;
}

void InsertLayoutAsTemplate(CVantilDoc& project, CVantilView* view, const CPtr<CAssetLayout>& layout)
{
    if (!OC_VERIFY(layout))
        return;
    EnsurePageCount(project, layout->GetPageCount());
    CPtr<OCCmd> insert(MakePtr<CCmdInsertTemplate>(&project, layout));
    insert->BaseDo(nullptr);
    if (view)
        view->GoToSpread(0);
    project.BroadcastHint(Broadcast::SelectionChanging);
    project.BroadcastHint(Broadcast::SelectionChanged);
    CPagesEditHint changed(CPagesEditHint::GeometryChanged);
    project.BroadcastHint(Broadcast::PagesEdited, &changed);
    CPagesEditHint done(CPagesEditHint::SpreadChanged);
    project.BroadcastHint(Broadcast::PagesEdited, &done);
    RedrawAllViews(project);
    RecentAssets::GetInstance().Add(*layout);
}

void RunPhotobookFlow(CVantilDoc& project, CVantilView* view, const std::vector<CPtr<CAssetLayout>>& layouts,
                      const QStringList& requestFiles, QWidget* parent)
{
    if (!OC_VERIFY(!layouts.empty()))
        return;
    InsertPhotobookDialog dialog(parent);
    dialog.m_files = requestFiles;
    int answer = IDCANCEL;
    {
        // The block limits the wait cursor to the dialog, and the old cursor is back before any
        // pages are built.
        PhotobookWaitCursor wait;
        answer = dialog.DoModal();
    }
    if (answer != IDOK || dialog.m_files.isEmpty()) {
        InsertLayoutAsTemplate(project, view, layouts.front());
        return;
    }
    RedrawAllViews(project);
    // Paired with EndToolChange at the end; a return added in between would have to call that as
    // well.
    if (view)
        view->BeginToolChange();

    std::vector<int> frames;
    frames.reserve(layouts.size());
    // A null layout counts as 0 rather than being skipped, so that an index into frames is also an
    // index into layouts.
    for (const CPtr<CAssetLayout>& layout : layouts)
        frames.push_back(layout ? CountLayoutFrames(*layout) : 0);
    // Counts the chosen files before any is loaded, so files that turn out to give no picture
    // still claim frames.
    const std::vector<int> sequence = ChoosePhotobookSequence(frames, static_cast<int>(dialog.m_files.size()));

    // One combined layout: each chosen layout's spreads, in turn, on the project's page model.
    std::vector<CPtr<CSpread>> spreads;
    // A layout that comes up twice puts the same spread pointers into the list twice; nothing is
    // cloned here. Null layouts can be in the sequence and are passed over.
    for (const int index : sequence) {
        if (const CPtr<CAssetLayout>& layout = layouts[static_cast<std::size_t>(index)]) {
            for (const CPtr<CSpread>& spread : layout->GetSpreads())
                spreads.push_back(spread);
        }
    }
    EnsurePageCount(project, static_cast<int>(spreads.size()));
    auto combined = MakePtr<CAssetLayout>();
    if (const CVnDocModel* model = project.GetDocModel())
        combined->SetSpreads(spreads, *model);
    combined->SetProjectKind(ProjectKindPhotobooks);
    CPtr<OCCmd> insert(MakePtr<CCmdInsertTemplate>(&project, combined));
    insert->BaseDo(nullptr);
    if (view)
        view->GoToSpread(0);

    const CCmdAutoFlow::PhotoList photos = AddPhotosToProject(project, dialog.m_files);
    if (dialog.m_autoFlow && !photos.empty()) {
        auto flow = MakePtr<CCmdAutoFlow>(&project);
        flow->m_givenPhotos = photos;
        flow->AutoMatchOrientation = dialog.m_autoMatch;
        flow->RandomOrder = dialog.m_randomize;
        flow->BaseDo(nullptr);
    } else if (view) {
        view->ShowToast(kIdsPhotosAddedText, kIdsPhotosAddedTitle, QStringLiteral("Assets/Photo.png"));
    }
    CAssetsChangedHint changed(AssetType::All, false, false, true);
    project.BroadcastHint(Broadcast::AssetsChanged, &changed);
    if (view) {
        view->EndToolChange();
        view->Invalidate();
    }
    RedrawAllViews(project);
}
