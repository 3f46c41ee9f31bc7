/*
 * Pairs photos with frames and fills them one by one. BaseDo first calls prepare, which gathers
 * both lists, adds pages if asked, orders the photos and cuts the lists to equal length; the fill
 * loop then walks them by a shared index. Two records drive undo and redo: m_insertions, written
 * while prepare runs, and m_performed, written by the loop. Fills depend on the inserted pages, so
 * undo takes the fills back first and redo brings the pages back first.
 */
#include "commands/CmdAutoFlow.h"

#include "assets/AssetLayout.h"
#include "assets/ContentAssetTables.h"
#include "assets/DocumentAssetPack.h"
#include "commands/AutoFlowVisitors.h"
#include "commands/CmdAddToFrame.h"
#include "commands/CmdInsertAssetLayout.h"
#include "commands/InsertPageCommand.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/Selection.h"
#include "objects/ClipFrameDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/MemoryManager.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

constexpr unsigned kAutoFlowText = 1567;   // "AutoFlow"

std::uint32_t AutoFlowClockSeed()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// A photo that can be placed: it has a size (its file could be read).
bool IsReadablePhoto(const CPtr<OrvexGDI::BitmapResource>& photo)
{
    if (!photo)
        return false;
    const CSize size = photo->GetOriginalSize();
    // A photo that reports no size still counts when its bitmap can be had.
    return (size.cx > 0 && size.cy > 0) || photo->GetBitmap() != nullptr;
}

} // namespace

CCmdAutoFlow::CCmdAutoFlow(CVantilDoc* document) { m_document = document; }

CCmdAutoFlow::CCmdAutoFlow(const CCmdAutoFlow& other)
    : Kernel::CRefCount(), OCCmd(other), CCmdAutoFlowOptions(other), m_givenFrames(other.m_givenFrames),
      m_givenPhotos(other.m_givenPhotos), m_frames(other.m_frames), m_photos(other.m_photos),
      m_index(other.m_index), m_random(other.m_random), m_fixedSeed(other.m_fixedSeed),
      m_performed(other.m_performed), m_insertions(other.m_insertions)
{
}

CCmdAutoFlow::~CCmdAutoFlow() = default;

QString CCmdAutoFlow::GetDescription(int) const { return LoadResString(kAutoFlowText); }
bool CCmdAutoFlow::CanUndo() const { return true; }
CPtr<OCCmd> CCmdAutoFlow::Clone() const { return MakePtr<CCmdAutoFlow>(*this); }

bool CCmdAutoFlow::BaseDo(IOCCmdTarget*)
{
    m_performed.clear();
    m_insertions.clear();
    // prepare can succeed with no pairs, for instance when the given frames were all null, so the
    // lists are checked as well.
    if (!prepare() || m_frames.empty() || m_photos.empty())
        return false;
    // The index starts at -1 and is raised before use: with 3 pairs the loop fills 0, 1 and 2,
    // then stops because 2 + 1 is not below 3.
    while (m_index + 1 < static_cast<int>(m_frames.size()) && m_frames.size() == m_photos.size()) {
        Kernel::MemoryManager::GetInstance().ManageMemory();
        ++m_index;
        const CPtr<CNewBitmapDo> picture = MakePtr<CNewBitmapDo>(m_photos[m_index]);
        const CPtr<CCmdAddToFrame> step = MakePtr<CCmdAddToFrame>(m_document, m_frames[m_index], picture);
        step->m_fit = true;
        step->BaseDo(nullptr);
        m_performed.push_back(step);
    }
    return !m_performed.empty();
}

bool CCmdAutoFlow::Undo()
{
    for (const CPtr<CCmdAddToFrame>& step : m_performed)
        step->Undo();
    // Newest first, because a layout was placed on a spread that an earlier step inserted.
    for (auto it = m_insertions.rbegin(); it != m_insertions.rend(); ++it)
        (*it)->Undo();
    return true;
}

bool CCmdAutoFlow::Redo()
{
    // The frames on added pages must be back in the document before photos go into them.
    for (const CPtr<OCCmd>& step : m_insertions)
        step->Redo();
    for (const CPtr<CCmdAddToFrame>& step : m_performed)
        step->Redo();
    return true;
}

bool CCmdAutoFlow::doInsertion(const CPtr<OCCmd>& step)
{
    if (!step->BaseDo(m_document ? m_document->GetSelection() : nullptr))
        return false;
    // Only steps that succeeded are kept, so Undo does not reverse an insertion that was refused.
    m_insertions.push_back(step);
    return true;
}

bool CCmdAutoFlow::prepare()
{
    m_frames.clear();
    m_photos.clear();
    m_index = -1;
    // Seeded anew on every run, so a fixed seed gives the same order each time for the same
    // photos.
    m_random.Seed(m_fixedSeed ? *m_fixedSeed : AutoFlowClockSeed());
    if (!m_document)
        return false;

    if (!m_givenFrames.empty()) {
        m_frames = m_givenFrames;
    } else {
        CGetAllClipFramesVisitor visitor(ReplaceExisting, true);
        visitor.VisitDocument(m_document);
        if (visitor.m_frames.empty())
            return false;
        m_frames = visitor.m_frames;
    }
    // Null frames must go before anything is counted, or each would use up a photo and lower the
    // number of pages to insert.
    m_frames.erase(std::remove(m_frames.begin(), m_frames.end(), nullptr), m_frames.end());

    // Given photos are not compared with those in use, so one that the document already shows can
    // be placed again.
    if (!m_givenPhotos.empty()) {
        for (const CPtr<OrvexGDI::BitmapResource>& photo : m_givenPhotos) {
            if (IsReadablePhoto(photo))
                m_photos.push_back(photo);
        }
    } else if (!collectUnusedPhotos()) {
        return false;
    }
    if (m_photos.empty())
        return false;

    // The order of these steps matters. Pages are inserted while the full photo count is known,
    // and shuffling precedes matching because matching takes the first fitting photo in list
    // order; shuffling afterwards would undo the pairing.
    if (InsertNewPages)
        insertPages();
    if (RandomOrder)
        m_photos = ShufflePhotos(m_photos, m_random);
    if (AutoMatchOrientation)
        m_photos = MatchOrientation(m_frames, m_photos);
    // With 5 frames and 3 photos, 3 pairs remain and the last two frames stay as they are; with 3
    // frames and 5 photos, the last two photos are left out. Cutting after matching lets a later
    // photo of the right orientation displace an earlier one.
    const size_t pairs = std::min(m_frames.size(), m_photos.size());
    m_frames.resize(pairs);
    m_photos.resize(pairs);
    return true;
}

// The photos of the document's own pack that no picture of the document shows yet (with ReplaceExisting, those
// in frames count as free).
bool CCmdAutoFlow::collectUnusedPhotos()
{
    DocumentAssetPack* pack = GetDocumentAssetPack(*m_document);
    CAssetPhotoTable* photos = pack ? pack->GetPhotoTable(false) : nullptr;
    if (!photos)
        return false;
    CUsedPhotoPathVisitor used;
    used.VisitDocument(m_document);
    const auto contains = [](const std::vector<QString>& paths, const QString& path) {
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    };
    for (const CPtr<CAssetPhoto>& photo : *photos) {
        const CPtr<OrvexGDI::BitmapResource> resource = photo->GetResource(false);
        if (!resource)
            continue;
        const QString& path = photo->GetLink();
        // A photo used outside a frame is always passed over; one used in a frame is passed over
        // only when existing photos are to be kept.
        if (contains(used.m_loosePaths, path) || (!ReplaceExisting && contains(used.m_framedPaths, path)))
            continue;
        m_photos.push_back(resource);
    }
    return true;
}

CCmdAutoFlow::PhotoList CCmdAutoFlow::ShufflePhotos(const PhotoList& photos, OCRandom& random)
{
    PhotoList left = photos;
    PhotoList shuffled;
    shuffled.reserve(photos.size());
    while (!left.empty()) {
        const int r = random.Next();
        const double k = static_cast<double>(left.size());
        // With 5 photos left, r = 16384 gives 0.5 * 5 = 2.5, so index 2, and r = 32767 gives index
        // 4. The clamp below keeps the index in range should r reach 32768 or more.
        auto at = static_cast<size_t>(r * (1.0 / 32768.0) * k);
        at = std::min(at, left.size() - 1);
        shuffled.push_back(left[at]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return shuffled;
}

CCmdAutoFlow::PhotoList CCmdAutoFlow::MatchOrientation(const FrameList& frames, const PhotoList& photos)
{
    PhotoList left = photos;
    PhotoList matched;
    matched.reserve(photos.size());
    for (const CPtr<CClipFrameDo>& frame : frames) {
        if (left.empty())
            break;
        // The frame's first object decides its orientation. Without one the bounds are empty, both
        // sides are 0, and the frame counts as square.
        const CPtr<CBaseDo> shape = frame ? frame->GetFirstObject() : nullptr;
        const CRect bounds = shape ? shape->GetRenderBounds() : CRect();
        const long width = static_cast<long>(bounds.right) - bounds.left;
        const long height = static_cast<long>(bounds.bottom) - bounds.top;
        // In whole numbers: 1000 by 992 differs by 8, within the limit of 10, and is square; 1000
        // by 980 is not. Below 100 units the limit rounds down to 0, so the sides must be equal.
        const bool square = std::labs(width - height) <= std::max(std::labs(width), std::labs(height)) * 10 / 1000;
        const bool landscape = height < width;
        auto pick = left.begin();
        if (!square) {
            const auto fits = std::find_if(left.begin(), left.end(), [landscape](const auto& photo) {
                const CSize size = photo->GetOriginalSize();
                // A square photo is not wider than high, so it counts as portrait here.
                return (size.cy < size.cx) == landscape;
            });
            if (fits != left.end())
                pick = fits;
        }
        matched.push_back(*pick);
        left.erase(pick);
    }
    // The surplus is appended so that the result holds as many photos as came in; the caller does
    // the trimming.
    matched.insert(matched.end(), left.begin(), left.end());
    return matched;
}

void CCmdAutoFlow::insertPages()
{
    // Both sizes are made signed first, so more frames than photos gives a negative number instead
    // of a huge unsigned one.
    const int needed = static_cast<int>(m_photos.size()) - static_cast<int>(m_frames.size());
    if (needed < 1)
        return;
    CAutoFlowPagesToInsertVisitor chosen(needed);
    chosen.VisitChosenSpreads(Spreads);
    chosen.VisitChosenLayouts(Layouts);

    FrameList newFrames;
    int remaining = needed;
    // Each pass copies every chosen spread once, then lets layouts supply what is still needed. If
    // 5 frames are needed and the one chosen spread has 2, three passes add 6; the sixth frame
    // gets no photo.
    while (remaining > 0) {
        const int before = remaining;
        for (const CPtr<CSpread>& source : chosen.m_spreads) {
            if (remaining <= 0)
                break;
            const CPtr<CSpread> spread = insertPages(source->GetPageCount());
            if (!spread)
                continue;
            // The copy has to come before the search, which finds the frames among the copied
            // objects.
            spread->CopyPagesAndLayersFrom(*source);
            CGetAllClipFramesVisitor frames(ReplaceExisting, true);
            frames.VisitSpread(spread.get());
            newFrames.insert(newFrames.end(), frames.m_frames.begin(), frames.m_frames.end());
            remaining -= static_cast<int>(frames.m_frames.size());
        }
        while (!chosen.m_layouts.empty() && remaining > 0) {
            const size_t had = newFrames.size();
            insertLayoutSpread(chosen.m_layouts, newFrames);
            // Layouts that bring no frames would otherwise keep adding pages forever.
            if (newFrames.size() == had)
                break;
            remaining -= static_cast<int>(newFrames.size() - had);
        }
        // The same guard for a whole pass, such as when the chosen spreads hold no usable frames.
        if (remaining == before)
            break;
    }
    // Added frames go to the end, so the frames already there are first in line for photos.
    m_frames.insert(m_frames.end(), newFrames.begin(), newFrames.end());
}

CPtr<CSpread> CCmdAutoFlow::insertPages(int count)
{
    const CDocModel* model = m_document->GetDocModel();
    int at = m_document->GetPageCount();
    // A facing project that ends on a lone page keeps it last: the new pages go in front of it.
    const int lastSpread = m_document->GetSpreadCount() - 1;
    // The lone page must not be the opening one: a single first spread qualifies only if the
    // project starts on the left.
    if (model && model->IsFacingPages() && lastSpread >= 0
        && m_document->GetSpread(lastSpread)->GetPageCount() == 1 && (lastSpread > 0 || model->IsLeftStart()))
        at = model->GetFirstPageIdOfSpread(lastSpread);
    if (!doInsertion(CPtr<OCCmd>(MakePtr<InsertPageCommand>(m_document, count, at))))
        return nullptr;
    // Looked up after the insertion, when page number "at" is the first of the new pages.
    model = m_document->GetDocModel();
    const int spreadIndex = model ? model->GetSpreadIdForPageId(at) : -1;
    if (spreadIndex < 0 || spreadIndex >= m_document->GetSpreadCount())
        return nullptr;
    return m_document->GetSpread(spreadIndex);
}

void CCmdAutoFlow::insertLayoutSpread(const std::vector<CPtr<CAssetLayout>>& layouts, FrameList& newFrames)
{
    const CDocModel* model = m_document->GetDocModel();
    const bool facing = model && model->IsFacingPages();
    const CPtr<CSpread> spread = insertPages(facing ? 2 : 1);
    if (!spread)
        return;
    doInsertion(CPtr<OCCmd>(MakePtr<CCmdInsertAssetLayout>(m_document, spread, 0, layouts.front())));
    if (facing && spread->GetPageCount() > 1) {
        // With only one layout chosen, both pages of the spread get it.
        const CPtr<CAssetLayout>& second = layouts.size() > 1 ? layouts[1] : layouts.front();
        doInsertion(CPtr<OCCmd>(MakePtr<CCmdInsertAssetLayout>(m_document, spread, 1, second)));
    }
    // Passes true whatever ReplaceExisting says: the layout has only just been placed, so photos
    // it brought along do not keep its frames from being filled.
    CGetAllClipFramesVisitor frames(true, true);
    frames.VisitSpread(spread.get());
    newFrames.insert(newFrames.end(), frames.m_frames.begin(), frames.m_frames.end());
}
