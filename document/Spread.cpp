/*
 * Holds one spread of a document: its pages, an ordered list of layers, a separate web layer and
 * design guide layer, an optional master spread drawn beneath it, and frame data such as the
 * duration. Layers draw from index 0 upwards, so later entries lie on top. The current layer is a
 * plain pointer into that list and has to be cleared or reset whenever its layer goes. In a
 * keyframe animation, layer edits can be repeated on the document's other spreads. Loading reads
 * the layers before it attaches the document, and keeps the master as an index until
 * ResolveMasterSpread can look it up.
 */
#include "document/Spread.h"

#include "document/AnimationOptions.h"
#include "document/AnimationInfo.h"
#include "document/DesignGuideLayer.h"
#include "document/DocumentExternalFile.h"
#include "document/DocumentExternalFileTable.h"
#include "document/FrameMarker.h"
#include "document/Guides.h"
#include "document/Layer.h"
#include "document/ObjectIds.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/PageProperties.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "objects/BaseDo.h"
#include "objects/BorderDo.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/common/OCChangeStamp.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"
#include "render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

OC_IMPLEMENT_DYNCREATE(CSpread, "CSpread")

namespace {

constexpr unsigned kBackgroundNameId = 515;
constexpr COLORREF kPaperColour = 0xFFFFFF;
constexpr COLORREF kPaperOutlineColour = 0x101010;
constexpr unsigned kSpreadFirstLayerNameId = 805;
constexpr unsigned kLayerNumberNameId = 575;
constexpr unsigned kKeyframeId = 35;
constexpr unsigned kKeyframesId = 1775;
constexpr unsigned kFrameId = 530;
constexpr unsigned kFramesId = 585;
constexpr unsigned kPageId = 556;
constexpr unsigned kPagesId = 584;
// More entries than this in one list of a spread is a broken file.
constexpr int kMaxListItems = 100000;

constexpr quint32 kLayerColours[CSpread::kLayerColourCount] = {
    0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0x00CC89, 0x89CC00, 0xCC8900, 0x880BF0, 0x00AEBF,
    0x0078FF, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xFF6000};

bool intersects(const CRect& a, const CRect& b)
{
    // The comparisons are strict, so rectangles that only share an edge do not intersect: with one
    // ending at x = 100 and the next starting there, 100 < 100 fails.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// An empty list leaves no child behind unless the node writes defaults. A null item still gets an
// item node without an object, so positions in the stored list match positions in the vector,
// which the stored current-layer index depends on.
template <class T>
void writeList(IClassProperty* node, const char* name, const std::vector<CPtr<T>>& items)
{
    if (items.empty() && !node->WritesDefaults())
        return;
    IClassProperty* list = node->PutChild(name);
    for (const CPtr<T>& item : items) {
        IClassProperty* child = list->PutChild(IClassProperty::ITEM_TAG);
        if (item)
            child->PutObject(item.get(), item->GetOutputRuntimeClassName());
    }
}

// Re-creates each item of the child as a T; failed items are reported and leave an empty entry when keepEmpty,
// else they are left out.
template <class T>
std::vector<CPtr<T>> readList(IClassProperty* list, bool keepEmpty)
{
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    std::vector<CPtr<T>> result;
    // Entries past the limit are left unread, which bounds the work and memory a damaged list can
    // cost.
    const size_t count = std::min<size_t>(items.size(), kMaxListItems);
    for (size_t i = 0; i < count; ++i) {
        CPtr<T> object(ReadChildObject<T>(items[i]));
        if (!object) {
            if (keepEmpty)
                result.push_back(nullptr);
            continue;
        }
        result.push_back(object);
    }
    return result;
}

// The largest rectangle of the size's proportions inside rect, centred in it.
CRect keepAspectRatio(const CRect& rect, const CSize& size)
{
    // A size without area has no proportions and would divide by zero below, so the rectangle
    // comes back unchanged.
    if (size.cx <= 0 || size.cy <= 0 || rect.IsRectEmpty())
        return rect;
    // The smaller of the two ratios makes both sides fit. A size of 200 by 100 in a 300 by 300
    // rectangle gives min(1.5, 3) = 1.5, so the result is 300 by 150 and starts 75 below the top.
    const double scale = std::min(static_cast<double>(rect.Width()) / size.cx,
                                  static_cast<double>(rect.Height()) / size.cy);
    const LONG w = static_cast<LONG>(std::lround(size.cx * scale));
    const LONG h = static_cast<LONG>(std::lround(size.cy * scale));
    const LONG left = rect.left + (rect.Width() - w) / 2;
    const LONG top = rect.top + (rect.Height() - h) / 2;
    return {left, top, left + w, top + h};
}

// The paper colour of the document's pages: the background colour of its animation options; white without a
// document.
COLORREF paperColour(const CVantilDoc* document)
{
    return document ? document->GetAnimationOptions().GetBackgroundColour() : kPaperColour;
}

// Calls line with the ends of each line where one page meets the next, across the whole paper: pages one under
// the other share their left edge and meet along a row, pages side by side along a column.
template <class Line>
void forEachPageJoin(const std::vector<CPtr<CPage>>& pages, const CRect& paper, const Line& line)
{
    for (size_t i = 1; i < pages.size(); ++i) {
        // An empty entry drops the join on both of its sides, as there is no edge to take the
        // position from.
        if (!pages[i - 1] || !pages[i])
            continue;
        const CRect& previous = pages[i - 1]->GetRect();
        const CRect& page = pages[i]->GetRect();
        if (previous.left == page.left)
            line(POINT{paper.left, page.top}, POINT{paper.right, page.top});
        else
            line(POINT{page.left, paper.top}, POINT{page.left, paper.bottom});
    }
}

} // namespace

CSpread::CSpread()
{
    init(LoadResString(kSpreadFirstLayerNameId));
}

// A duration of -1 is kept as a mark for "not chosen yet"; SetDocument replaces it once there is a
// document to ask.
CSpread::CSpread(const QString& name, unsigned layerNameId, int duration) : m_name(name), m_duration(duration)
{
    init(LoadResString(layerNameId));
}

void CSpread::init(const QString& layerName)
{
    m_webLayer = nullptr;
    // The background layer goes in first and so lies at the bottom; the layer with the given name
    // is added above it and becomes the current one.
    m_layers.push_back(MakePtr<CLayer>(LoadResString(kBackgroundNameId)));
    CPtr<CLayer> current = MakePtr<CLayer>(layerName);
    // The plain pointer outlives the local reference because the list takes a reference of its own
    // when the layer is pushed below.
    m_currentLayer = current.get();
    m_designLayer = MakePtr<CDesignGuideLayer>();
    m_layers.push_back(current);
    m_hGuides = std::make_unique<CGuides>(CGuides::kHorizontal, 1);
    m_vGuides = std::make_unique<CGuides>(CGuides::kVertical, 1);
    m_pageHints = std::make_unique<CPageHints>();
    m_sound = std::make_unique<CDocumentExternalFile>();
    // An empty name and 0 are the marker's default state. GetProperties compares against the same
    // pair to decide whether to write it, so the two places have to agree.
    m_marker = std::make_unique<CFrameMarker>(QString(), 0);
    m_designLayer->SetVisible(CPreferences::Instance()->GetViewDesignLayer());
    m_previewEntry = std::make_unique<CPreviewCacheInfo>(this);
}

CSpread::~CSpread()
{
    // The entry stops a worker still rendering this spread before anything of it goes.
    m_previewEntry.reset();
    m_currentLayer = nullptr;
    // A layer that something else still holds (an undo record) must not point at this spread any more.
    const auto letGo = [this](CLayer* layer) {
        if (!layer)
            return;
        layer->ReleaseObjects();
        // A layer that has since been attached to another spread keeps its link to that one; only
        // a link to this spread is cut.
        if (layer->GetSpread() == this)
            layer->SetSpread(nullptr);
    };
    for (const CPtr<CLayer>& layer : m_layers)
        letGo(layer.get());
    m_layers.clear();
    letGo(m_webLayer.get());
    letGo(m_designLayer.get());
}

// ---- Document ----

void CSpread::SetDocument(CVantilDoc* document)
{
    m_document = document;
    for (const CPtr<CLayer>& layer : m_layers) {
        if (layer)
            layer->SetSpread(this);
    }
    if (m_webLayer)
        m_webLayer->SetSpread(this);
    if (m_designLayer)
        m_designLayer->SetSpread(this);
    // The master follows into the same document, and through this call so does its own master. The
    // test stops a spread that is its own master from recursing; SetMasterSpread and
    // ResolveMasterSpread refuse longer loops.
    if (m_masterSpread && m_masterSpread.get() != this)
        m_masterSpread->SetDocument(document);
    if (!document)
        return;
    // Reached only with a document, so a spread set to a null document keeps its -1. If the
    // document's default is 0 in a frame animation, kDefaultDuration is used, so that the frame
    // does not end up with no duration at all.
    if (m_duration == -1) {
        m_duration = document->GetAnimationInfo()->GetDefaultFrameDuration();
        if (m_duration == 0 && document->IsFrameAnimation())
            m_duration = kDefaultDuration;
    }
    // The sound travels with the project through the document's list of external files.
    CDocumentExternalFileTable* files = document->GetExternalFileTable();
    if (files && !m_sound->GetSourceFile().Get().isEmpty())
        files->Register(*m_sound);
}

// Links the layers to this spread again without touching the document, the duration or the master,
// for use after the layer list has been rebuilt.
void CSpread::AttachLayers()
{
    for (const CPtr<CLayer>& layer : m_layers) {
        if (layer)
            layer->SetSpread(this);
    }
    if (m_designLayer)
        m_designLayer->SetSpread(this);
    if (m_webLayer)
        m_webLayer->SetSpread(this);
}

void CSpread::RepairLayers()
{
    // The index moves on only when a layer is kept, because erasing an empty entry slides the next
    // layer into the same place. Later indices shift down, but the current layer is held as a
    // pointer and is not affected.
    for (size_t i = 0; i < m_layers.size();) {
        if (!OC_VERIFY(m_layers[i])) {
            m_layers.erase(m_layers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        m_layers[i]->SetSpread(this);
        m_layers[i]->RepairObjects();
        ++i;
    }
    if (m_webLayer)
        m_webLayer->RepairObjects();
    if (m_designLayer)
        m_designLayer->RepairObjects();
}

int CSpread::GetIndex() const
{
    return m_document ? m_document->GetSpreadIndex(this) : -1;
}

// ---- Layers ----

CPtr<CLayer> CSpread::GetLayer(int index) const
{
    if (!OC_VERIFY(index >= 0 && index < GetLayerCount()))
        return nullptr;
    return m_layers[static_cast<size_t>(index)];
}

CPtr<CLayer> CSpread::GetFirstLayer() const
{
    if (!OC_VERIFY(!m_layers.empty()))
        return nullptr;
    return m_layers.front();
}

// The index is worked out by comparing addresses, so it stays right after layers are inserted or
// removed around the current one. No current layer gives -1, which GetProperties turns into a
// value it can store.
int CSpread::GetCurrentLayerIndex() const
{
    for (size_t i = 0; i < m_layers.size(); ++i) {
        if (m_currentLayer && m_layers[i].get() == m_currentLayer)
            return static_cast<int>(i);
    }
    return -1;
}

// A request to repeat a layer change is honoured only in a keyframe animation. In other documents,
// and without a document, the change stays on this spread.
bool CSpread::propagates(bool propagate) const
{
    return propagate && m_document && m_document->IsKeyframeAnimation();
}

std::vector<CSpread*> CSpread::layerTargets(bool propagate)
{
    // Plain pointers: counting this spread here would delete one that nothing else counts yet.
    if (!propagates(propagate))
        return {this};
    // This spread is reached through the document's own list here, so it has to be in that list
    // for the change to apply to it as well. The pointers are good for as long as the document
    // keeps its spreads.
    std::vector<CSpread*> spreads;
    for (int i = 0; i < m_document->GetSpreadCount(); ++i) {
        if (CPtr<CSpread> spread = m_document->GetSpread(i))
            spreads.push_back(spread.get());
    }
    return spreads;
}

void CSpread::SetCurrentLayer(int index, bool propagate)
{
    for (CSpread* spread : layerTargets(propagate)) {
        // The index is checked against each spread separately, as their layer counts can differ.
        // An index out of range, such as -1, leaves that spread without a current layer.
        const bool valid = index >= 0 && index < spread->GetLayerCount();
        spread->m_currentLayer = valid ? spread->m_layers[static_cast<size_t>(index)].get() : nullptr;
        spread->ShowWebStateLayer(spread->m_currentLayer);
    }
}

// Makes the states exclude one another: choosing the layer of one state hides the layers found for
// states 1, 2, 4 and 8 and takes them out of printing. A layer with no web flag changes nothing.
void CSpread::ShowWebStateLayer(CLayer* layer)
{
    if (!layer || layer->GetWebFlag() == 0)
        return;
    for (quint32 state : {1u, 2u, 4u, 8u}) {
        if (CPtr<CLayer> stateLayer = FindWebStateLayer(state)) {
            stateLayer->SetVisible(false);
            stateLayer->SetFlag(CLayer::kPrintable, false);
        }
    }
    // Has to follow the loop, because the chosen layer is normally among those the loop has just
    // hidden.
    layer->SetVisible(true);
    layer->SetFlag(CLayer::kPrintable, true);
}

void CSpread::AddLayer(const CPtr<CLayer>& layer, bool propagate)
{
    if (!OC_VERIFY(layer))
        return;
    for (CSpread* spread : layerTargets(propagate)) {
        // A layer points back at a single spread, so the given layer goes to this spread and every
        // other target gets a clone.
        CPtr<CLayer> own = spread == this ? layer : layer->Clone();
        if (!own)
            continue;
        spread->m_layers.push_back(own);
        own->SetSpread(spread);
    }
    // Tests the caller's flag and not propagates(): passing true selects the new top layer even
    // where just this spread was changed. With false the current layer stays as it was, which
    // CopyLayersFrom counts on.
    if (propagate)
        SetCurrentLayer(GetLayerCount() - 1, propagate);
}

void CSpread::InsertLayer(int index, const CPtr<CLayer>& layer, bool propagate)
{
    if (!OC_VERIFY(layer))
        return;
    for (CSpread* spread : layerTargets(propagate)) {
        // An index equal to the layer count is allowed and appends. A spread with too few layers
        // for the index is passed over while the others still get theirs.
        if (!OC_VERIFY(index >= 0 && index <= spread->GetLayerCount()))
            continue;
        CPtr<CLayer> own = spread == this ? layer : layer->Clone();
        if (!own)
            continue;
        spread->m_layers.insert(spread->m_layers.begin() + index, own);
        own->SetSpread(spread);
    }
    // As in AddLayer, the flag alone decides whether the inserted layer becomes current.
    if (propagate)
        SetCurrentLayer(index, propagate);
}

void CSpread::RemoveLayer(int index, bool propagate)
{
    for (CSpread* spread : layerTargets(propagate)) {
        if (!OC_VERIFY(index >= 0 && index < spread->GetLayerCount()))
            continue;
        // The pointer is cleared before the erase, which may drop the last reference to the layer
        // and would leave the pointer dangling.
        if (spread->m_layers[static_cast<size_t>(index)].get() == spread->m_currentLayer)
            spread->m_currentLayer = nullptr;
        spread->m_layers.erase(spread->m_layers.begin() + index);
    }
    // Selects the layer that moved into the gap, or the new top one if the top was removed.
    // Removing index 2 of three layers leaves two and selects min(2, 1) = 1; removing the only
    // layer gives -1, which selects none.
    if (propagate)
        SetCurrentLayer(std::min(index, GetLayerCount() - 1), propagate);
}

// Finds the layer's position by identity and removes by index, so with propagation the other
// spreads lose whatever layer they hold at the same position, whatever its name.
void CSpread::RemoveLayerObject(const CLayer* layer, bool propagate)
{
    for (size_t i = 0; i < m_layers.size(); ++i) {
        if (layer && m_layers[i].get() == layer) {
            RemoveLayer(static_cast<int>(i), propagate);
            return;
        }
    }
    OC_VERIFY(!"layer is on this spread");
}

void CSpread::RemoveAllLayers(bool propagate)
{
    m_layers.clear();
    m_currentLayer = nullptr;
    SetCurrentLayer(-1, propagate);
}

CPtr<CLayer> CSpread::FindLayerByName(const QString& name) const
{
    for (const CPtr<CLayer>& layer : m_layers) {
        if (layer && layer->GetName() == name)
            return layer;
    }
    return nullptr;
}

CPtr<CLayer> CSpread::FindWebStateLayer(quint32 state) const
{
    const int index = FindWebStateLayerIndex(state);
    return index < 0 ? nullptr : m_layers[static_cast<size_t>(index)];
}

int CSpread::FindWebStateLayerIndex(quint32 state) const
{
    for (size_t i = 0; i < m_layers.size(); ++i) {
        // Compares the whole flag and not single bits, so state 1 does not find a layer whose flag
        // is 3. The lowest match in the list wins.
        if (m_layers[i] && m_layers[i]->GetWebFlag() == state)
            return static_cast<int>(i);
    }
    return -1;
}

CPtr<CLayer> CSpread::FindPaperLayer() const
{
    for (const CPtr<CLayer>& layer : m_layers) {
        if (layer && layer->IsPaperLayer())
            return layer;
    }
    return nullptr;
}

// Walks up from the bottom and answers at the first of the two it meets. The result is true when
// other comes at or before layer in the list: with layers A, B from the bottom, layer B and other
// A give true, layer A and other B give false. The same layer for both gives true. A null other
// gives true, and a null layer with a real other gives false.
bool CSpread::IsLayerBelow(const CLayer* layer, const CLayer* other) const
{
    if (!other)
        return true;
    if (!layer)
        return false;
    for (const CPtr<CLayer>& l : m_layers) {
        if (l.get() == other)
            return true;
        if (l.get() == layer)
            return false;
    }
    return false;
}

// Layers with a web flag and empty entries are not held against the result, so a spread that has
// nothing else reports true for every bit.
bool CSpread::AllLayersHaveFlag(int bit) const
{
    return std::all_of(m_layers.begin(), m_layers.end(), [bit](const CPtr<CLayer>& l) {
        return !l || l->GetWebFlag() != 0 || l->HasFlag(bit);
    });
}

// Returns the colour at the present position and moves on afterwards. With advance false it is a
// preview: the next call returns the same colour.
quint32 CSpread::NextLayerColour(bool advance)
{
    const quint32 colour = kLayerColours[m_layerColourIndex];
    if (advance)
        AdvanceLayerColour();
    return colour;
}

void CSpread::AdvanceLayerColour()
{
    // The remainder brings the index back to the first colour after the last, so it always stays
    // inside the table and colours repeat on spreads with many layers.
    m_layerColourIndex = (m_layerColourIndex + 1) % kLayerColourCount;
}

QString CSpread::MakeUniqueLayerName() const
{
    const QString format = LoadResString(kLayerNumberNameId);
    // Counting starts at the number of layers, so a spread with two layers tries 2 first and goes
    // up until a name is free. Case is ignored in the comparison. The format text has to contain
    // %d: without it each round would build the same name, and a taken one would never let the
    // loop end.
    for (int n = GetLayerCount();; ++n) {
        QString name = format;
        name.replace(QStringLiteral("%d"), QString::number(n));
        const bool taken = std::any_of(m_layers.begin(), m_layers.end(), [&](const CPtr<CLayer>& l) {
            return l && l->GetName().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!taken)
            return name;
    }
}

void CSpread::SetWebLayer(const CPtr<CWebLayer>& layer)
{
    m_webLayer = layer;
    if (m_webLayer)
        m_webLayer->SetSpread(this);
}

// ---- Pages ----

CPtr<CPage> CSpread::GetPage(int index) const
{
    // An index out of range is an ordinary question here and quietly gives null, unlike in
    // GetLayer, where it fails a check. GetPageRect relies on this to return a default rectangle.
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

CRect CSpread::GetPageRect(int index) const
{
    const CPtr<CPage> page = GetPage(index);
    return page ? page->GetRect() : CRect();
}

void CSpread::InsertPage(int index, const CPtr<CPage>& page)
{
    if (!OC_VERIFY(page && index >= 0 && index <= GetPageCount()))
        return;
    m_pages.insert(m_pages.begin() + index, page);
}

// Each new page goes in behind the one before it, so the block starts at index and pages already
// there move back by count. The new pages keep their default rectangle until someone sets one.
void CSpread::InsertPages(int index, int count)
{
    for (int i = 0; i < count; ++i)
        InsertPage(index + i, MakePtr<CPage>());
}

void CSpread::RemovePage(int index)
{
    if (!OC_VERIFY(index >= 0 && index < GetPageCount()))
        return;
    m_pages.erase(m_pages.begin() + index);
}

void CSpread::SetFirstPageRect(const CRect& rect)
{
    if (OC_VERIFY(!m_pages.empty()))
        m_pages.front()->SetRect(rect);
}

CRect CSpread::GetPagesRect() const
{
    CRect rect;
    bool first = true;
    for (const CPtr<CPage>& page : m_pages) {
        if (!page)
            continue;
        const CRect& r = page->GetRect();
        // With UnionSkips::Nothing empty rectangles count too, so the first page replaces the
        // starting value instead of being joined to it. Otherwise the default rectangle would take
        // part and could stretch the result.
        rect = first ? r : UnionOf(rect, r, UnionSkips::Nothing);
        first = false;
    }
    return rect;
}

// Appends to pages without clearing it, and returns the number of pages here, not the number of
// hits, so a caller can go through several spreads with running numbers. With base 3 and two pages
// that both intersect, it appends 3 and 4 and returns 2, making the next base 5. Page entries have
// to be non-null; InsertPage and readPages keep null ones out.
int CSpread::GetPagesIntersecting(std::vector<int>& pages, const CRect& rect, int base) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (intersects(m_pages[static_cast<size_t>(i)]->GetRect(), rect))
            pages.push_back(base + i);
    }
    return GetPageCount();
}

// Goes by the distance to page centres and not by containment, so a point off the paper still
// belongs to a page. With centres at x = 50 and x = 150 on one row, a point at x = 110 on that row
// is 60 and 40 away and belongs to the second.
bool CSpread::IsNearestPage(const CPage* page, const CPoint& point) const
{
    if (!page || page->GetRect().IsRectNull())
        return false;
    const CPage* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const CPtr<CPage>& candidate : m_pages) {
        if (!candidate || candidate->GetRect().IsRectEmpty())
            continue;
        const CRect& r = candidate->GetRect();
        // The edges are added as long long because the sum of two LONG values can overflow.
        const double dx = static_cast<double>((static_cast<long long>(r.left) + r.right) / 2) - point.x;
        const double dy = static_cast<double>((static_cast<long long>(r.top) + r.bottom) / 2) - point.y;
        // The squared distance orders the pages just as the distance would, so no root is taken.
        const double distance = dx * dx + dy * dy;
        // Strictly less, so on a tie the earlier page keeps the point and it is never counted on
        // two pages.
        if (distance < best) {
            best = distance;
            nearest = candidate.get();
        }
    }
    return nearest == page;
}

bool CSpread::IsObjectOnPage(const CPage* page, CBaseDo* object) const
{
    if (!object)
        return false;
    // An object that spans several pages is assigned by the centre of its bounds, and so to one
    // page only.
    const CRect bounds = object->GetBounds();
    const CPoint centre(static_cast<LONG>((static_cast<long long>(bounds.left) + bounds.right) / 2),
                        static_cast<LONG>((static_cast<long long>(bounds.top) + bounds.bottom) / 2));
    return IsNearestPage(page, centre);
}

bool CSpread::IsHintOnPage(const CPage* page, const CPageHint& hint) const
{
    return IsNearestPage(page, hint.GetPosition());
}

// Carries the contents of the paper layer over from the old paper rectangle to the new one.
// Without a paper layer nothing happens; other objects on that layer are left where they are.
void CSpread::FitPaperLayer(const CRect& newRect, const CRect& oldRect)
{
    const CPtr<CLayer> paper = FindPaperLayer();
    if (!paper)
        return;
    // The target comes first: this transform takes oldRect onto newRect, the same argument order
    // GetLayerMask uses for its view.
    const O2DLtGeneral fit(newRect, oldRect);
    if (const CPtr<CBorderDo> border = FindLayerObjectOfClass<CBorderDo>(paper.get()))
        border->Transform(fit);
    for (const CPtr<CBaseDo>& object : paper->GetObjects()) {
        CPtr<CGroupDo> group = object ? object->AsGroup() : nullptr;
        if (!group)
            continue;
        // A backdrop stretches with the paper, even out of proportion. A watermark keeps the
        // proportions of its present bounds and is fitted into the new rectangle and centred, so
        // its earlier place and size are not kept.
        if (group->GetType() == CContainerDo::TypeBackdrop)
            group->Transform(fit);
        else if (group->GetType() == CContainerDo::TypeWatermark)
            group->FitToRect(keepAspectRatio(newRect, group->GetBounds().Size()));
    }
}

// ---- Objects ----

void CSpread::AddObjectToCurrentLayer(const CPtr<CBaseDo>& object)
{
    if (OC_VERIFY(m_currentLayer))
        m_currentLayer->AddObject(object);
}

void CSpread::InsertObjectInLayer(const CPtr<CBaseDo>& object, int index, CLayer* layer)
{
    if (!object)
        return;
    // The kind of object outranks the layer asked for: web objects go to the web layer and design
    // guides to the design layer. If the chosen layer does not exist, the object is not inserted
    // anywhere.
    CLayer* target = layer;
    if (object->IsWebObject())
        target = m_webLayer.get();
    else if (object->IsDesignGuide())
        target = m_designLayer.get();
    if (target)
        target->InsertObject(object, index, true);
}

void CSpread::InsertObjectInCurrentLayer(const CPtr<CBaseDo>& object, int index)
{
    if (OC_VERIFY(m_currentLayer))
        InsertObjectInLayer(object, index, m_currentLayer);
}

CPtr<CLayer> CSpread::FindLayerOfObject(const CPtr<CBaseDo>& object, int* index) const
{
    if (!object)
        return nullptr;
    // The object's own link is the quick way and is believed when present. The search below serves
    // objects that have no link but are still in some layer's list.
    if (CPtr<CLayer> layer = object->GetLayer()) {
        if (index)
            *index = object->GetZOrder();
        return layer;
    }
    // A local copy, so that the two special layers can be searched after the ordinary ones without
    // changing the spread. Either may be null.
    std::vector<CPtr<CLayer>> layers = m_layers;
    layers.push_back(m_webLayer);
    layers.push_back(m_designLayer);
    for (const CPtr<CLayer>& layer : layers) {
        if (!layer)
            continue;
        const auto& objects = layer->GetObjects();
        const auto it = std::find(objects.begin(), objects.end(), object);
        if (it == objects.end())
            continue;
        if (index)
            *index = static_cast<int>(it - objects.begin());
        return layer;
    }
    return nullptr;
}

bool CSpread::ContainsObject(const CPtr<CBaseDo>& object) const
{
    return FindLayerOfObject(object) != nullptr;
}

// An object that is on no layer of this spread is ignored. The local reference keeps the layer
// alive across both calls.
void CSpread::RemoveObject(const CPtr<CBaseDo>& object)
{
    if (CPtr<CLayer> layer = FindLayerOfObject(object)) {
        layer->RemoveObject(object);
        layer->DetachObject(object);
    }
}

int CSpread::GetLayerIndexOfObject(const CPtr<CBaseDo>& object, int* zOrder) const
{
    // Objects inside a parent have no layer position of their own and give -1, even if the parent
    // is on one of the layers.
    if (!object || object->GetParent())
        return -1;
    const CPtr<CLayer> layer = object->GetLayer();
    if (!layer)
        return -1;
    // Written before the search, so for an object on the web or design layer the caller gets a
    // z-order together with -1: those layers are not in m_layers and have no index.
    if (zOrder)
        *zOrder = object->GetZOrder();
    for (size_t i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i] == layer)
            return static_cast<int>(i);
    }
    return -1;
}

int CSpread::GetObjectCount() const
{
    int count = 0;
    for (const CPtr<CLayer>& layer : m_layers)
        count += layer ? layer->GetObjectCount() : 0;
    count += m_webLayer ? m_webLayer->GetObjectCount() : 0;
    count += m_designLayer ? m_designLayer->GetObjectCount() : 0;
    return count;
}

CRect CSpread::GetRenderBounds() const
{
    CRect bounds;
    for (const CPtr<CLayer>& layer : m_layers)
        bounds = layer ? UnionOf(bounds, layer->GetRenderBounds()) : bounds;
    if (m_webLayer)
        bounds = UnionOf(bounds, m_webLayer->GetRenderBounds());
    if (m_designLayer)
        bounds = UnionOf(bounds, m_designLayer->GetRenderBounds());
    return bounds;
}

void CSpread::InvalidateEffects()
{
    for (const CPtr<CLayer>& layer : m_layers) {
        if (layer)
            layer->InvalidateEffects();
    }
}

void CSpread::InvalidatePreviews()
{
    for (const CPtr<CLayer>& layer : m_layers) {
        if (layer)
            layer->GetPreviewCacheInfo().DropPreview();
    }
    m_previewEntry->DropPreview();
}

// ---- Frame data ----

int CSpread::MinimumFrameDuration(int framesPerSecond)
{
    // Rounds up, so that the result is not shorter than one frame: 30 frames a second gives 33.3,
    // returned as 34 milliseconds. A rate of zero or less gives 0 instead of a division by zero.
    if (framesPerSecond <= 0)
        return 0;
    return static_cast<int>(std::ceil(1000.0 / framesPerSecond));
}

void CSpread::SetDuration(int milliseconds)
{
    OCChangeStamp::Bump();
    // The value -1 asks for the default and takes it as it is, without the minimum applied below.
    // Any other value is raised to the minimum in a keyframe animation, so 10 at 30 frames a
    // second is stored as 34; other documents store it as given.
    if (milliseconds == -1) {
        if (OC_VERIFY(m_document))
            milliseconds = m_document->GetAnimationInfo()->GetDefaultFrameDuration();
        else
            milliseconds = kDefaultDuration;
    } else if (m_document && m_document->IsKeyframeAnimation()) {
        // No frame shows for less than one frame at the document's rate.
        milliseconds = std::max(milliseconds, MinimumFrameDuration(m_document->GetAnimationOptions().GetFramesPerSecond()));
    }
    m_duration = milliseconds;
}

// Follows the chain of masters starting with master itself, so it is also true when master is this
// spread, and false for null. The walk ends because chains are checked for this spread before a
// link is made.
bool CSpread::IsBeneath(const CSpread* master) const
{
    for (const CSpread* s = master; s; s = s->m_masterSpread.get()) {
        if (s == this)
            return true;
    }
    return false;
}

void CSpread::SetMasterSpread(CSpread* master)
{
    if (m_masterSpread.get() == master)
        return;
    // A spread drawn beneath itself, directly or through other masters, would recurse without end.
    if (!OC_VERIFY(!IsBeneath(master)))
        return;
    m_masterSpread = master;
}

// Turns the index read from the file into a link, so it has to run once the document's spreads are
// in place; an index outside the list means no master. If spread 0 names 1 and spread 1 names 0,
// resolving them in order links 0 to 1, and then 1 finds itself in that chain and stays without a
// master.
void CSpread::ResolveMasterSpread()
{
    m_masterSpread = nullptr;
    if (!m_document || m_masterIndex < 0 || m_masterIndex >= m_document->GetSpreadCount())
        return;
    CPtr<CSpread> master = m_document->GetSpread(m_masterIndex);
    // A file whose masters form a loop keeps the loop broken here.
    if (!IsBeneath(master.get()))
        m_masterSpread = master;
}

QString GetWebStateName(quint32 state)
{
    switch (state) {
    case 1: return LoadResString(1033);
    case 2: return LoadResString(1034);
    case 4: return LoadResString(1035);
    case 8: return LoadResString(1036);
    // An unknown state, including a combination such as 3, fails the check and gets the name of
    // state 1, so callers always have a text to show.
    default:
        OC_VERIFY(!"a rollover state");
        return LoadResString(1033);
    }
}

// ---- Names ----

QString CSpread::GetDisplayName(bool raw, bool plural) const
{
    // With raw set the stored name is returned even when it is empty, so a caller can tell an
    // unnamed spread from one whose name matches its type.
    if (raw || !m_name.isEmpty())
        return m_name;
    return GetTypeName(plural);
}

QString CSpread::GetTypeName(bool plural) const
{
    // Anything but exactly one page takes the plural, so a spread with no pages does too.
    const bool many = plural && GetPageCount() != 1;
    // Being a master outranks the kind of document: a master in an animation is named as a
    // background and not as a frame.
    if (m_isMasterSpread)
        return LoadResString(kBackgroundNameId);
    if (m_document && m_document->IsKeyframeAnimation())
        return LoadResString(many ? kKeyframesId : kKeyframeId);
    if (m_document && m_document->IsFrameAnimation())
        return LoadResString(many ? kFramesId : kFrameId);
    return LoadResString(many ? kPagesId : kPageId);
}

// Cuts a set of states down to those this spread has layers for. State 8 depends on state 4, so
// without a layer for 4 both go and flag is cleared. With layers for 1 and 2 only, 15 becomes 3;
// with 1 and 4 only, it becomes 5.
void CSpread::RestrictWebStates(quint32& states, bool& flag) const
{
    if (!FindWebStateLayer(4)) {
        states &= ~(4u | 8u);
        flag = false;
    }
    if (!FindWebStateLayer(8))
        states &= ~8u;
    if (!FindWebStateLayer(2))
        states &= ~2u;
    // State 1 is put back in every case, so the result is never empty, even if no layer carries
    // that state.
    states |= 1u;
}

// ---- Copying ----

void CSpread::CopyPagesAndLayersFrom(const CSpread& source)
{
    // This spread's pages are dropped before the source is read, so source has to be another
    // spread. Rectangle and margins are all that is carried over for a page.
    m_pages.clear();
    for (const CPtr<CPage>& page : source.m_pages) {
        if (!page)
            continue;
        CPtr<CPage> copy = MakePtr<CPage>();
        copy->SetRect(page->GetRect());
        copy->SetMargins(page->GetMargins());
        m_pages.push_back(copy);
    }
    CopyLayersFrom(source.m_layers);
}

void CSpread::CopyLayersFrom(const std::vector<CPtr<CLayer>>& layers)
{
    const std::vector<CPtr<CLayer>> sources = layers;   // the list may be our own
    m_layers.clear();
    m_currentLayer = nullptr;
    for (const CPtr<CLayer>& layer : sources) {
        // Added without propagation, so the other spreads stay as they are and no layer is
        // selected: the current layer is still null afterwards and the caller has to choose one.
        if (CPtr<CLayer> clone = layer ? layer->Clone() : nullptr)
            AddLayer(clone, false);
    }
    AttachLayers();
}

// Gives the size of a picture of all pages that fits the box. Pages of 1000 by 800 come to 750 by
// 600; in a 300 by 300 box the scale is min(0.4, 0.5) = 0.4, giving 300 by 240. Small pages are
// not enlarged. Without page area, or with an empty box, the box itself is returned.
CSize CSpread::GetThumbnailSize(const CSize& box) const
{
    const CRect pages = GetPagesRect();
    const double w = std::ceil(pages.Width() * 0.75);
    const double h = std::ceil(pages.Height() * 0.75);
    if (w <= 0 || h <= 0 || box.cx <= 0 || box.cy <= 0)
        return box;
    if (w <= box.cx && h <= box.cy)
        return CSize(static_cast<LONG>(w), static_cast<LONG>(h));
    const double scale = std::min(box.cx / w, box.cy / h);
    return CSize(static_cast<LONG>(w * scale), static_cast<LONG>(h * scale));
}

// ---- Drawing ----

CPtr<OrvexGDI::CLtBitmap> CSpread::GetLayerMask(int layerIndex, OrvexGDI::RenderTargetContext* context,
                                                const CSize& deviceSize, const CRect& spreadRect) const
{
    if (!context || layerIndex < 0)
        return nullptr;
    CPtr<CLayer> maskLayer;
    // Looks upwards for the nearest mask layer whose depth reaches down to this one. For layer 2,
    // a mask at 3 needs a depth of at least 1 and one at 4 a depth of at least 2; a mask that
    // falls short is passed over and the search goes on.
    for (int i = layerIndex + 1; i < GetLayerCount() && !maskLayer; ++i) {
        const CPtr<CLayer>& layer = m_layers[static_cast<size_t>(i)];
        if (layer && layer->IsMask() && layer->GetEffectiveMaskDepth() >= i - layerIndex)
            maskLayer = layer;
    }
    if (!maskLayer)
        return nullptr;
    const int format = m_document ? m_document->GetRenderPixelFormat() : OrvexGDI::BitmapRenderTarget::FormatRGB;
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(deviceSize, format, true, true);
    if (!target)
        return nullptr;
    // Maps spreadRect onto the whole bitmap, so that the pixels of the mask line up with those of
    // a layer drawn at the same device size and rectangle.
    target->SetViewTransform(O2DLtGeneral(target->GetDeviceClipRect(), spreadRect));
    // The mask is drawn with the caller's options: a print draws the printable mask layers, hidden or not.
    CPtr<OrvexGDI::RenderTargetContext> maskContext;
    if (const CDrawContext* options = CDrawContext::From(context)) {
        const CPtr<CDrawContext> copy = MakePtr<CDrawContext>(*options, target.get());
        copy->SetDrawMaskLayers(true);
        maskContext = CPtr<OrvexGDI::RenderTargetContext>(copy.get());
    } else {
        // A context without draw options still hands on its abort flag, so cancelling the caller's
        // drawing also reaches the mask.
        maskContext = MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()),
                                                             context->GetAbortFlag());
    }
    maskLayer->Draw(maskContext.get(), true);
    const CPtr<OrvexGDI::CLtBitmap> drawn = target->GetBitmap();
    return drawn ? Kernel::StripAlpha(*drawn) : nullptr;
}

void CSpread::Render(OrvexGDI::RenderTargetContext* context)
{
    if (!context)
        return;
    // The master goes first so that it lies beneath this spread's layers, and through the same
    // call its own master beneath that.
    if (m_masterSpread && m_masterSpread.get() != this)
        m_masterSpread->Render(context);
    for (const CPtr<CLayer>& layer : m_layers) {
        // Tested before each layer, so a cancelled drawing ends at the next layer, also when it
        // was cancelled while the master was being drawn.
        if (context->IsAborting())
            return;
        if (layer)
            layer->Draw(context);
    }
}

void CSpread::DrawClassic(OrvexGDI::CRenderContextStack* stack)
{
    if (!stack || stack->AbortDraw())
        return;
    stack->SetPageName(GetDisplayName(false, true));
    if (m_masterSpread && m_masterSpread.get() != this)
        m_masterSpread->DrawClassic(stack);
    for (const CPtr<CLayer>& layer : m_layers) {
        if (layer)
            layer->DrawClassic(stack);
    }
}

void CSpread::RenderPaper(OrvexGDI::RenderTargetContext* context) const
{
    const CDrawContext* options = CDrawContext::From(context);
    if (!options || !options->GetDrawPages() || !context->GetRenderTarget())
        return;
    OrvexGDI::IRenderTarget* target = context->GetRenderTarget().get();
    // Half a device pixel expressed in world units. The target draws in world units, so the width
    // is worked out anew from the transform and the outline stays equally thin at every zoom.
    const double halfPixel = target->GetDeviceToWorldTransform().ApplyTo(0.5);
    const CPtr<OrvexGDI::CGDIPen> pen = MakePtr<OrvexGDI::CGDIPen>(kPaperOutlineColour, 255, halfPixel);
    const CPtr<OrvexGDI::CGDIBrush> brush = MakePtr<OrvexGDI::CGDIBrush>(paperColour(m_document), 255);
    const CRect paper = GetPagesRect();
    target->DrawRectangle(paper, brush.get(), pen.get());
    forEachPageJoin(m_pages, paper, [target, &pen](const POINT& from, const POINT& to) {
        target->DrawLine(from, to, pen.get());
    });
}

void CSpread::DrawPaper(const COGdiDrawContext& context) const
{
    OrvexGDI::CRenderContextStack* stack = context.GetStack();
    if (!stack || !context.GetDrawPages())
        return;
    const bool keyframe = m_document && m_document->IsKeyframeAnimation();
    // Keyframe documents get a default-constructed pen; the page outline colour is used for the
    // others.
    const CPtr<OrvexGDI::CGDIPen> pen = keyframe ? MakePtr<OrvexGDI::CGDIPen>()
                                                 : MakePtr<OrvexGDI::CGDIPen>(m_pageOutlineColour, 255, 1.0);
    // The rectangle and line calls below take device coordinates, so this function transforms each
    // corner and line end itself, unlike RenderPaper.
    const O2DLtGeneral toDevice = stack->GetCurrentTransform();
    const CRect paper = GetPagesRect();
    CRect device = paper;
    toDevice.ApplyToMaxRect(device);
    stack->PushBrush(MakePtr<OrvexGDI::CGDIBrush>(paperColour(m_document), 255));
    stack->PushPen(pen);
    stack->DeviceRectangle(device);
    forEachPageJoin(m_pages, paper, [stack, &toDevice](const POINT& from, const POINT& to) {
        CPoint a(from), b(to);
        toDevice.ApplyTo(a);
        toDevice.ApplyTo(b);
        // Decided on the transformed points and not on the page layout: under a quarter turn a
        // join along a row becomes a column and still gets the matching call.
        if (a.y == b.y)
            stack->DeviceHLine(a.y, a.x, b.x);
        else
            stack->DeviceVLine(a.x, a.y, b.y);
    });
    // Taken off in the reverse order of the pushes, so the caller gets its own pen and brush back.
    stack->PopPen();
    stack->PopBrush();
}

void CSpread::RenderPageHints(OrvexGDI::RenderTargetContext* context) const
{
    if (context && !context->IsAborting())
        m_pageHints->Render(context);
}

void CSpread::DrawPageHints(const COGdiDrawContext& context) const
{
    if (context.GetStack() && !context.GetStack()->AbortDraw())
        m_pageHints->Draw(context);
}

// ---- Persistence ----

bool CSpread::GetProperties(IClassProperty* node)
{
    using PageProperties::WriteValue;
    if (!node)
        return false;
    Kernel::CRefCount::GetProperties(node);
    writeList(node, "Pages", m_pages);
    if (!m_layers.empty() || node->WritesDefaults())
        writeList(node, "Layers", m_layers);
    const int current = GetCurrentLayerIndex();
    // No current layer is stored as the layer count, as negative values are not written. On
    // loading, the index is limited to the last layer, so a spread with three layers and none
    // current writes 3 and comes back with layer 2 selected.
    WriteValue<qint32>(node, "CurrentLayer", current < 0 ? GetLayerCount() : current, 0);
    if (m_webLayer)
        node->PutChild("WebLayer")->PutObject(m_webLayer.get(), m_webLayer->GetOutputRuntimeClassName());
    if (m_designLayer)
        node->PutChild("DesignLayer")->PutObject(m_designLayer.get(), m_designLayer->GetOutputRuntimeClassName());
    WriteValue(node, "IsMasterSpread", m_isMasterSpread, false);
    // A link cannot be stored, so the master is written as its place in the document's list;
    // without a document, or without a master, that is -1. ResolveMasterSpread turns it back.
    const int master = m_masterSpread && m_document ? m_document->GetSpreadIndex(m_masterSpread.get()) : -1;
    WriteValue<qint32>(node, "MasterSpread", master, -1);
    node->PutChild("VGuides")->PutObject(m_vGuides.get(), m_vGuides->GetOutputRuntimeClassName());
    node->PutChild("HGuides")->PutObject(m_hGuides.get(), m_hGuides->GetOutputRuntimeClassName());
    WriteValue<qint32>(node, "Duration", m_duration, kDefaultDuration);
    WriteValue(node, "Name", m_name, QString());
    WriteValue(node, "FrameActions", m_frameActions, QString());
    WriteValue<qint32>(node, "AnimationMode", m_animationMode, 0);
    writeList(node, "PageHints", m_pageHints->GetHints());
    if (!m_sound->GetPath().Get().isEmpty())
        m_sound->GetProperties(node->PutChild("Sound"));
    // Most frames keep the marker every frame starts with; only another one is written.
    if (node->WritesDefaults() || !(*m_marker == CFrameMarker(QString(), 0)))
        node->PutChild("FrameMarker")->PutObject(m_marker.get(), m_marker->GetOutputRuntimeClassName());
    WriteValue<qint32>(node, "ServerId", m_serverId, 0);
    WriteValue(node, "IncludeInUpload", m_includeInUpload, true);
    WriteValue(node, "IsInstructionSpread", m_isInstructionSpread, false);
    PageProperties::StepProgress(node);
    return true;
}

// A layer that is missing or cannot be read leaves the present one in place, so the design layer
// made by init survives data that has none.
template <class T>
void CSpread::readSpecialLayer(IClassProperty* node, const char* name, CPtr<T>& layer)
{
    if (T* read = ReadChildObject<T>(node, name))
        layer = CPtr<T>(read);
}

// The old guides are replaced only by ones that were read. The pointers therefore stay non-null,
// and GetProperties uses them without a test.
template <class T>
void CSpread::readGuides(IClassProperty* node, const char* name, std::unique_ptr<T>& guides)
{
    if (T* read = ReadChildObject<T>(node, name))
        guides.reset(read);
}

void CSpread::readPages(IClassProperty* node)
{
    IClassProperty* list = node->GetChild("Pages");
    // A missing list keeps the pages already here unless the node resets missing values, so a node
    // with just a few properties can be applied to an existing spread.
    if (!list && !node->ResetsMissing())
        return;
    m_pages.clear();
    // A page that cannot be read is dropped: an empty page entry has no rectangle to place anything on.
    if (list)
        m_pages = readList<CPage>(list, false);
}

void CSpread::readLayers(IClassProperty* node)
{
    IClassProperty* list = node->GetChild("Layers");
    if (!list && !node->ResetsMissing())
        return;
    // Cleared first, as emptying the list may delete the layer it points at.
    m_currentLayer = nullptr;
    m_layers.clear();
    // Empty entries keep the stored current-layer index meaningful until the layers are repaired.
    if (list)
        m_layers = readList<CLayer>(list, true);
}

bool CSpread::SetProperties(IClassProperty* node)
{
    using namespace PageProperties;
    if (!node)
        return false;
    Kernel::CRefCount::SetProperties(node);
    readSpecialLayer(node, "WebLayer", m_webLayer);
    readSpecialLayer(node, "DesignLayer", m_designLayer);
    readPages(node);
    readLayers(node);

    auto* document = dynamic_cast<CVantilDoc*>(SessionDocument(node->GetSession()));
    // The pointer is set again from the stored index even if the node brought no new layers. With
    // no stored value the first layer is taken, and an empty entry at the index leaves no current
    // layer.
    m_currentLayer = nullptr;
    if (!m_layers.empty()) {
        qint32 current = 0;
        CVariant value;
        if (node->GetValue("CurrentLayer", value) && !value.ToInt32(current))
            current = 0;
        // The writer never stores a negative index; one from a broken file means the first layer.
        current = std::clamp(current, 0, GetLayerCount() - 1);
        m_currentLayer = m_layers[static_cast<size_t>(current)].get();
    }
    SetDocument(document);
    for (const CPtr<CLayer>& layer : m_layers) {
        if (layer)
            layer->SetSpread(this);
    }

    // Only the index is read here: the master may be a spread that comes later in the file, so the
    // link has to wait for ResolveMasterSpread.
    ReadInt(node, "MasterSpread", m_masterIndex, -1);
    ReadBool(node, "IsMasterSpread", m_isMasterSpread, false);
    readGuides(node, "VGuides", m_vGuides);
    readGuides(node, "HGuides", m_hGuides);
    ReadInt(node, "Duration", m_duration, kDefaultDuration);
    ReadString(node, "Name", m_name);
    ReadString(node, "FrameActions", m_frameActions);
    if (!ReadInt(node, "AnimationMode", m_animationMode, 0))
        m_animationMode = 0;
    // A stored list replaces all present hints, and those that cannot be read are left out.
    // Without a list they are kept, unless the node resets missing values.
    if (IClassProperty* hints = node->GetChild("PageHints"))
        m_pageHints->GetHints() = readList<CPageHint>(hints, false);
    else if (node->ResetsMissing())
        m_pageHints->GetHints().clear();
    if (IClassProperty* sound = node->GetChild("Sound"))
        m_sound->SetProperties(sound);
    // GetProperties leaves the default marker out, so on a node that resets missing values its
    // absence has to bring the default back. The assignment keeps the present object and changes
    // only its value.
    if (CFrameMarker* marker = ReadChildObject<CFrameMarker>(node, "FrameMarker"))
        m_marker.reset(marker);
    else if (node->ResetsMissing())
        *m_marker = CFrameMarker(QString(), 0);
    ReadInt(node, "ServerId", m_serverId, 0);
    ReadBool(node, "IncludeInUpload", m_includeInUpload, true);
    ReadBool(node, "IsInstructionSpread", m_isInstructionSpread, false);
    StepProgress(node);
    return true;
}

CPtr<CSpread> FindSpreadByName(const std::vector<CPtr<CSpread>>& spreads, const QString& name)
{
    for (const CPtr<CSpread>& spread : spreads) {
        // Compares the name as shown, so an unnamed spread is found by the name of its type.
        // Several unnamed spreads can share that name, and then the first in the list is returned.
        if (spread && spread->GetDisplayName(false, false) == name)
            return spread;
    }
    return nullptr;
}
