/*
 * Holds one layer of a spread: an ordered list of objects, bottom first, with flags, a paper
 * texture and an optional frozen bitmap that stands in for the drawn objects. Adding and removing
 * keep the list, the owner links, the text resources and the hit index in step and tell the
 * document. There are two drawing paths, Draw with RenderObjects for a render target and
 * DrawClassic with DrawObjects for a context stack; Freeze renders through DrawObjects, and both
 * paths show its bitmap. SetProperties fills and numbers the list, while AttachObjects, SetSpread
 * and RepairObjects set the owner links.
 */
#include "document/Layer.h"

#include "attributes/SharedBitmap.h"
#include "attributes/SharedBitmapRef.h"
#include "attributes/TransparencySharedBitmap.h"
#include "document/KeyCamera.h"
#include "document/LayerHitIndex.h"
#include "document/LayerRaster.h"
#include "document/ObjectIds.h"
#include "document/PageProperties.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "objects/Connector.h"
#include "objects/ContainerDo.h"
#include "objects/CurveClippedRender.h"
#include "objects/ObjectPropertyLists.h"
#include "objects/ObjectVisitor.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/common/OCChangeStamp.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MotionRC.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Root.h"
#include "render/ClippedModeView.h"
#include "render/DrawContext.h"
#include "render/VantilScreenRC.h"

#include <algorithm>
#include <optional>

OC_IMPLEMENT_DYNCREATE(CLayer, "CLayer")

namespace {

// Files of older versions name their background layer by its own class; it reads as an ordinary layer.
const bool s_backgroundAliasRegistered =
    OCObjectFactory::Register(QStringLiteral("::CBackgroundLayer"), []() -> OCObject* { return new CLayer; });

constexpr quint32 kNamedLayerFlags = 0x06;   // visible and printable
constexpr int kDefaultFreezeDpi = 96;
constexpr unsigned kFreezeRendering = 4096;   // render-context flag set while a frozen bitmap is drawn

// Rectangles that merely touch do not overlap: one from 0 to 10 and one from 10 to 20 share no
// area. An empty rectangle overlaps nothing.
bool overlaps(const CRect& a, const CRect& b)
{
    return !a.IsRectEmpty() && !b.IsRectEmpty() && a.left < b.right && b.left < a.right && a.top < b.bottom
           && b.top < a.bottom;
}

// The view's clipped mode: the pages of its current spread, and how the classic path clips to them.
struct PageClip {
    CRect pages;            // spread units
    O2DLtGeneral toScreen;  // the view's spread-to-screen transform
    bool rotated = false;   // a rotated view clips to the pages as a polygon
};

// None when there is no view, when it is not in clipped mode or when it has no current spread;
// drawing then goes unclipped.
std::optional<PageClip> pageClipOf(const IClippedModeView* view)
{
    if (!view || !view->IsClippedMode())
        return std::nullopt;
    const CSpread* spread = view->GetCurrentSpread();
    if (!spread)
        return std::nullopt;
    return PageClip{spread->GetPagesRect(), view->GetSpreadToScreenTransform(), view->GetRotation() != 0};
}

// The object between its animation id's push and pop, clipped to the pages when they cut it.
void drawObjectOnStack(OrvexGDI::CRenderContextStack* stack, CBaseDo& object, const PageClip* clip)
{
    stack->PushAnimationObjectID(static_cast<int>(object.GetAnimationID()));
    // The test is for overlap, not for crossing: an object wholly inside the pages is clipped too,
    // one wholly outside is drawn without a clip. Draw mode 2 does without clipping.
    const bool clipped = clip && stack->GetDrawMode() != 2 && overlaps(object.GetRenderBounds(), clip->pages);
    if (clipped && clip->rotated) {
        const CRect& r = clip->pages;
        const POINT corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        stack->PushClipArea(corners, 4);
    } else if (clipped) {
        // ApplyToMaxRect gives the upright box around the transformed pages, in device units.
        // Around turned pages that box would be too large and let objects show past the page
        // corners, hence the polygon above.
        CRect device = clip->pages;
        clip->toScreen.ApplyToMaxRect(device);
        stack->PushClip(OrvexGDI::CClip(device));
    }
    object.Draw(stack);
    // The decision was taken once, before Draw, so push and pop match even if drawing changes the
    // object's bounds or the stack's mode.
    if (clipped && clip->rotated)
        stack->PopClipArea();
    else if (clipped)
        stack->PopClip();
    stack->PopAnimationObjectID();
}

// The paper texture a layer keeps for a bitmap transparency: its picture becomes (or finds) an entry of the shared
// table, so that layers with the same paper store it once. Other fills are refused.
std::unique_ptr<OrvexGDI::CFill> sharedPaperTexture(const OrvexGDI::CFill& fill)
{
    // Already shared (a texture taken from another layer, or put back by undo): the same entry, as it is.
    if (dynamic_cast<const CTransparencySharedBitmap*>(&fill))
        return fill.Clone();
    const auto* bitmap = dynamic_cast<const OrvexGDI::CTransparencyBitmap*>(&fill);
    // A fill that is no bitmap transparency, or one without a bitmap, gives null, and the layer
    // then has no texture.
    if (!OC_VERIFY(bitmap && bitmap->GetBitmapForFill()))
        return nullptr;
    auto texture = std::make_unique<CTransparencySharedBitmap>();
    texture->SetAlpha(bitmap->GetAlpha());
    texture->SetSharedBitmap(CSharedBitmapRef(bitmap->GetBitmapForFill().get()));
    texture->ReplaceControls(bitmap->GetControls());
    return texture;
}

// A texture read from a file draws at full resolution from the start, without decoding again on first draw.
void preparePaperTexture(CTransparencySharedBitmap& texture)
{
    const CPtr<CSharedBitmap> bitmap = texture.GetSharedBitmap().GetBitmap();
    const CPtr<OrvexGDI::BitmapResource> resource = bitmap ? bitmap->GetResource() : nullptr;
    if (!resource)
        return;
    // The index is set on the resource first; setting the same bitmap again and updating the cache
    // afterwards lets the texture take up the change.
    resource->SetSubSamplingIndex(0);
    texture.SetSharedBitmap(texture.GetSharedBitmap());
    texture.UpdateCache();
}

// Climbs the parent links from object, which must not be null. An object is not its own ancestor.
bool isAncestor(const CBaseDo* ancestor, const CBaseDo* object)
{
    for (CPtr<CBaseDo> parent = object->GetParent(); parent; parent = parent->GetParent()) {
        if (parent.get() == ancestor)
            return true;
    }
    return false;
}

// Searches depth first in list order: an object is compared before its descendants, and the first
// match ends the search. A container's child is therefore found before a later top-level object
// with the same id.
CPtr<CBaseDo> findById(const std::vector<CPtr<CBaseDo>>& objects, quint32 id, bool searchContainers,
                       bool byAnimationId)
{
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object)
            continue;
        const quint32 own = byAnimationId ? object->GetAnimationID() : object->GetID();
        if (own == id)
            return object;
        if (!searchContainers)
            continue;
        if (CPtr<CContainerDo> container = object->AsContainer()) {
            if (CPtr<CBaseDo> found = container->FindDescendantById(id, byAnimationId))
                return found;
        }
    }
    return nullptr;
}

} // namespace

// Both constructors make the hit index, and the methods below use it without a null check.
CLayer::CLayer()
    : m_previewEntry(std::make_unique<CPreviewCacheInfo>(this)), m_hitIndex(std::make_unique<CLayerHitIndex>())
{
}

CLayer::CLayer(const QString& name)
    : m_name(name),
      m_flags(kNamedLayerFlags),
      m_previewEntry(std::make_unique<CPreviewCacheInfo>(this)),
      m_hitIndex(std::make_unique<CLayerHitIndex>())
{
}

CLayer::~CLayer()
{
    ReleaseObjects();
    // The entry stops a worker still rendering this layer before the layer goes.
    m_previewEntry.reset();
}

CLayerRaster& CLayer::EnsureRasterRecord()
{
    if (!m_rasterRecord)
        m_rasterRecord = std::make_unique<CLayerRaster>();
    return *m_rasterRecord;
}

bool CLayer::HasSpecialBlend() const
{
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [](const CPtr<CBaseDo>& o) { return o && o->HasSpecialBlend(); });
}

bool CLayer::HasFlag(int bit) const
{
    if (bit < 0 || bit >= 32)
        return false;
    // With the preference on, printable is answered from the visible bit. The stored printable bit
    // keeps its value and counts again when the preference is off.
    if (bit == kPrintable && CPreferences::Instance()->GetWYSIWYG())
        bit = kVisible;
    return (m_flags >> bit) & 1u;
}

void CLayer::SetFlag(int bit, bool on)
{
    // Bits outside 0 to 31 are ignored, because shifting a 32-bit value by them is undefined.
    // Setting bit 3 turns flags 0x06 into 0x0E.
    if (bit < 0 || bit >= 32)
        return;
    if (on)
        m_flags |= 1u << bit;
    else
        m_flags &= ~(1u << bit);
}

// Renders the objects once into a bitmap that both drawing paths then show in their place. The
// layer counts as frozen even when no bitmap can be made, and the next draw that needs the bitmap
// tries again.
void CLayer::Freeze()
{
    m_frozenBitmap = nullptr;
    m_frozen = true;
    if (m_freezeDpi <= 0)
        m_freezeDpi = kDefaultFreezeDpi;
    if (m_objects.empty() || !m_spread)
        return;
    CRect bounds;
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (object)
            bounds = UnionOf(bounds, object->GetRenderBounds());
    }
    m_frozenRect = bounds;
    // Bounds are in units of 1/72000 inch: at 96 dpi a width of 72000 gives 96 pixels. A side
    // under 750 units is cut down to 0 pixels, and then no bitmap is made.
    const CSize size(static_cast<LONG>(double(bounds.Width()) * m_freezeDpi / 72000.0),
                     static_cast<LONG>(double(bounds.Height()) * m_freezeDpi / 72000.0));
    OrvexGDI::CAlphaBitmapRC rc;
    if (size.cx <= 0 || size.cy <= 0 || !rc.Create(size, 32, bounds))
        return;
    rc.SetRCFlag(kFreezeRendering, true);
    rc.SetDrawQuality(16);
    rc.SetRasterDpi(96);
    // Calls DrawObjects and not DrawClassic, which would find the layer frozen without a bitmap
    // and come back to Freeze.
    DrawObjects(&rc);
    rc.SetBitmapAlpha();
    m_frozenBitmap = rc.DetachLtBitmap();
}

CPtr<OrvexGDI::CLtBitmap> CLayer::GetFrozenBitmap() const
{
    return m_frozenBitmap;
}

void CLayer::Unfreeze()
{
    m_frozen = false;
    m_frozenBitmap = nullptr;
}

// Design guide layers take no texture. Null removes the present one, but scale and blend model are
// stored even then. A frozen bitmap has the texture drawn into it, so it must be rendered anew.
void CLayer::SetPaperTexture(const OrvexGDI::CFill* texture, double scale, int blendModel)
{
    if (IsDesignGuideLayer())
        return;
    m_paperTexture = texture ? sharedPaperTexture(*texture) : nullptr;
    m_paperTextureScale = scale;
    m_paperTextureBlendModel = blendModel;
    if (m_frozen)
        Freeze();
}

CVantilDoc* CLayer::GetDocument() const
{
    return m_spread ? m_spread->GetDocument() : nullptr;
}

CObjectDocument* CLayer::GetObjectDocument() const
{
    return GetDocument();
}

std::vector<CRect> CLayer::GetSpreadPageRects() const
{
    std::vector<CRect> pages;
    if (!m_spread)
        return pages;
    for (int i = 0; i < m_spread->GetPageCount(); ++i)
        pages.push_back(m_spread->GetPageRect(i));
    return pages;
}

CRect CLayer::GetSpreadPagesRect() const
{
    return m_spread ? m_spread->GetPagesRect() : CRect();
}

void CLayer::SetSpread(CSpread* spread)
{
    // Set first, because GetDocument goes through m_spread.
    m_spread = spread;
    CVantilDoc* document = GetDocument();
    // During an owner hold only the spread pointer changes. EndOwnerHold calls this method again
    // with the same spread once no hold is active, so the links are then set in one pass.
    if (document && document->IsOwnerHoldActive())
        return;
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (object)
            object->SetOwners(this, nullptr);
    }
}

// Unlike SetSpread, this sets the links even during an owner hold, and it numbers the whole list
// as well.
void CLayer::AttachObjects()
{
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (object)
            object->SetOwners(this, nullptr);
    }
    RenumberObjects(-1);
}

void CLayer::RenumberObjects(int start)
{
    // A start outside the list means the whole list. With five objects, 3 renumbers indexes 3 and
    // 4, while -1 or 5 renumbers all five.
    if (start < 0 || start >= GetObjectCount())
        start = 0;
    for (int i = start; i < GetObjectCount(); ++i) {
        const CPtr<CBaseDo>& object = m_objects[static_cast<size_t>(i)];
        if (OC_VERIFY(object))
            object->SetCachedZOrder(i);
    }
}

void CLayer::BeginOwnerHold()
{
    if (CVantilDoc* document = GetDocument())
        document->BeginOwnerHold();
}

void CLayer::EndOwnerHold()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    document->EndOwnerHold();
    if (!document->IsOwnerHoldActive())
        SetSpread(m_spread);
}

CPtr<CBaseDo> CLayer::GetObject(int index) const
{
    if (index < 0 || index >= GetObjectCount())
        return nullptr;
    return m_objects[static_cast<size_t>(index)];
}

// The last step of AddObject and InsertObject. Owner links and stacking index are set by then, so
// whoever listens to the document's signal sees an object that has its place. Without a document
// nothing happens here.
void CLayer::objectJoined(const CPtr<CBaseDo>& object)
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    AssignObjectIds(document, object.get());
    object->NotifyConnectors(4, nullptr);
    document->ObjectInserted()(object);
}

void CLayer::AddObject(const CPtr<CBaseDo>& object)
{
    // The stamp moves before the check, so a refused call counts as a change too.
    OCChangeStamp::Bump();
    if (!OC_VERIFY(object))
        return;
    m_objects.push_back(object);
    m_hitIndex->MarkStale();
    object->SetOwners(this, nullptr);
    object->SetCachedZOrder(GetObjectCount() - 1);
    object->RemapResources(GetTextRoot());
    objectJoined(object);
}

void CLayer::InsertObject(const CPtr<CBaseDo>& object, int index, bool renumber)
{
    OCChangeStamp::Bump();
    // An index equal to the count is valid and puts the object on top.
    if (!OC_VERIFY(object && index >= 0 && index <= GetObjectCount()))
        return;
    m_objects.insert(m_objects.begin() + index, object);
    m_hitIndex->MarkStale();
    object->SetOwners(this, nullptr);
    // The objects above shift up one. Their indexes are renumbered when a stale one is read (a read checks the
    // list), so a batch of inserts renumbers once; renumber is only a hint now.
    (void)renumber;
    object->SetCachedZOrder(index);
    object->RemapResources(GetTextRoot());
    objectJoined(object);
}

void CLayer::RemoveObjectAt(int index, bool renumber)
{
    OCChangeStamp::Bump();
    if (!OC_VERIFY(index >= 0 && index < GetObjectCount()))
        return;
    const CPtr<CBaseDo> object = m_objects[static_cast<size_t>(index)];
    // The signal goes out while the object is still in the list and linked to the layer, so a
    // listener can still tell where it was. The links are cut only afterwards.
    if (CVantilDoc* document = GetDocument(); document && object)
        document->ObjectRemoved()(object);
    if (object) {
        object->SetCachedZOrder(-1);
        object->SetOwners(nullptr, nullptr);
        object->RemapResources(nullptr);
    }
    m_objects.erase(m_objects.begin() + index);
    m_hitIndex->MarkStale();
    (void)renumber;
}

// Takes the object out of its container or, without a parent, out of this list. The document is
// told and the links are cut only when the object belongs to this layer.
void CLayer::RemoveObject(const CPtr<CBaseDo>& object)
{
    OCChangeStamp::Bump();
    if (!object)
        return;
    const bool belongs = object->GetLayerLink() == this;
    CVantilDoc* document = GetDocument();
    if (belongs && document)
        document->ObjectRemoved()(object);
    // Index and parent are read now, because SetOwners below clears the owner links.
    const int z = object->GetZOrder();
    const CPtr<CBaseDo> parent = object->GetParent();
    if (belongs) {
        object->SetOwners(nullptr, nullptr);
        object->RemapResources(nullptr);
    }
    if (parent) {
        if (CPtr<CContainerDo> container = parent->AsContainer()) {
            container->Remove(object);
            // The children behind the removed one move down, so numbering starts again at its old
            // index.
            container->RenumberChildren(z);
        }
        return;
    }
    // An object that is in neither this list nor a container changes nothing here. Its cached index, when
    // still right, saves the search.
    const bool atIndex = z >= 0 && z < GetObjectCount() && m_objects[static_cast<size_t>(z)] == object;
    const auto it = atIndex ? m_objects.begin() + z : std::find(m_objects.begin(), m_objects.end(), object);
    if (it == m_objects.end())
        return;
    m_objects.erase(it);
    m_hitIndex->MarkStale();
}

// Cuts the object's own links only: m_objects keeps its entry, and the document gets no removal
// signal.
void CLayer::DetachObject(const CPtr<CBaseDo>& object)
{
    OCChangeStamp::Bump();
    if (!object)
        return;
    object->NotifyConnectors(3, nullptr);
    object->SetOwners(nullptr, nullptr);
    object->SetCachedZOrder(-1);
}

void CLayer::ReplaceObject(const CPtr<CBaseDo>& oldObject, const CPtr<CBaseDo>& newObject)
{
    OCChangeStamp::Bump();
    if (oldObject == newObject)
        return;
    // Read before the removal, while the old object still has its place. Without an old object z
    // is -1 and the new one goes on top; an old object at index 2 of 5 leaves four, and the new
    // one is inserted at 2.
    const int z = oldObject ? oldObject->GetZOrder() : -1;
    RemoveObject(oldObject);
    if (z == -1 || z > GetObjectCount())
        AddObject(newObject);
    else
        InsertObject(newObject, z, true);
}

void CLayer::MoveObject(const CPtr<CBaseDo>& object, int index)
{
    OCChangeStamp::Bump();
    if (!object || index == object->GetZOrder())
        return;
    // The key camera stays the bottom object of the bottom layer.
    int target = index;
    if (target == 0 && m_spread && m_spread->GetLayer(0).get() == this && GetKeyCamera(m_spread))
        target = 1;
    // Only the place changes: text being edited in the object stays selected.
    const Lettrix::CRootMoveScope move(GetTextRoot());
    RemoveObject(object);
    // The object has been removed by now, so the index counts places in the list without it:
    // moving A in A, B, C to 2 gives B, C, A. Larger values are cut to the top place.
    InsertObject(object, std::clamp(target, 0, GetObjectCount()), true);
}

CTextRoot* CLayer::GetTextRoot() const
{
    const CVantilDoc* document = GetDocument();
    return document ? document->GetTextRoot() : nullptr;
}

void CLayer::ReleaseObjects()
{
    OCChangeStamp::Bump();
    for (const CPtr<CBaseDo>& object : m_objects) {
        // An object that is linked to another layer by now is left as it is; only this list's
        // reference to it ends.
        if (!object || object->GetLayerLink() != this)
            continue;
        // A connector holds counted links to the objects at its ends; dropping them breaks those cycles.
        if (IConnector* connector = AsConnector(object.get())) {
            connector->SetConnectionCount(0);
            connector->ClearRouter();
        }
        object->SetAnimationRun(nullptr);
        object->SetOwners(nullptr, nullptr);
        object->RemapResources(nullptr);
    }
    m_objects.clear();
    m_hitIndex->MarkStale();
}

void CLayer::RepairObjects()
{
    for (size_t i = 0; i < m_objects.size();) {
        // After an erase the index stays, because the next object has moved into the gap.
        if (!OC_VERIFY(m_objects[i])) {
            m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        m_objects[i]->SetOwners(this, nullptr);
        ++i;
    }
    m_hitIndex->MarkStale();
}

bool CLayer::Contains(const CPtr<CBaseDo>& object) const
{
    // Goes by the object's layer link instead of searching the list, so the answer is right only
    // once the owners have been set.
    return object && object->GetLayerLink() == this;
}

bool CLayer::ContainsAny(const std::vector<CPtr<CBaseDo>>& objects) const
{
    return std::any_of(objects.begin(), objects.end(), [this](const CPtr<CBaseDo>& o) { return Contains(o); });
}

CPtr<CBaseDo> CLayer::FindObjectById(quint32 id, bool searchContainers) const
{
    return findById(m_objects, id, searchContainers, false);
}

CPtr<CBaseDo> CLayer::FindObjectByAnimationId(quint32 id, bool searchContainers) const
{
    return findById(m_objects, id, searchContainers, true);
}

// Gives a top-level object its index in this list, and an object inside a container its index in
// its direct parent: child 2 of a group at index 5 gives 2. It counts in the lists themselves and
// does not use the cached index.
int CLayer::FindZOrder(const CBaseDo* object) const
{
    if (!object)
        return -1;
    for (int i = 0; i < GetObjectCount(); ++i) {
        const CBaseDo* element = m_objects[static_cast<size_t>(i)].get();
        if (element == object)
            return i;
        if (!element || !isAncestor(element, object))
            continue;
        CPtr<CContainerDo> holder = object->GetParent() ? object->GetParent()->AsContainer() : nullptr;
        return holder ? holder->IndexOf(object) : -1;
    }
    return -1;
}

std::vector<int> CLayer::ObjectsNear(const CRect& area) const
{
    return m_hitIndex->ObjectsNear(m_objects, area);
}

void CLayer::ObjectBoundsChanged()
{
    m_hitIndex->MarkStale();
}

void CLayer::InvalidateEffects()
{
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (object)
            object->InvalidateEffects();
    }
}

CRect CLayer::GetRenderBounds() const
{
    CRect bounds;
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (!object)
            continue;
        // The cached geometry is refreshed first, so that the union does not rest on outdated
        // bounds.
        object->UpdateCachedGeometry();
        bounds = UnionOf(bounds, object->GetRenderBounds());
    }
    return bounds;
}

void CLayer::Accept(CObjectVisitor& visitor)
{
    visitor.VisitLayer(this);
}

void CLayer::CopyAttributes(const CLayer& source)
{
    m_name = source.m_name;
    m_flags = source.m_flags;
    m_maskDepth = source.m_maskDepth;
    m_overlayStyle = source.m_overlayStyle;
    m_webFlag = source.m_webFlag;
    m_colour = source.m_colour;
    // The layer owns its texture through a unique_ptr, so the copy needs one of its own.
    m_paperTexture = source.m_paperTexture ? source.m_paperTexture->Clone() : nullptr;
    m_paperTextureScale = source.m_paperTextureScale;
    m_paperTextureBlendModel = source.m_paperTextureBlendModel;
    m_paperLayer = source.m_paperLayer;
    m_freezeDpi = source.m_freezeDpi;
    m_frozen = source.m_frozen;
    // The bitmap is not copied: a frozen copy renders its own on its next draw.
    m_frozenBitmap = nullptr;
}

void CLayer::CopyFrom(const CLayer& source, bool keepName)
{
    if (&source == this)
        return;
    const QString name = m_name;
    CopyAttributes(source);
    if (keepName)
        m_name = name;
    // Bitmaps are never changed once made, so the copy can share it.
    m_frozenBitmap = source.m_frozenBitmap;
    m_frozenRect = source.m_frozenRect;
    // Only the pointer is taken over. The copy can reach the document through it, but it is not
    // entered in the spread's list of layers.
    m_spread = source.m_spread;
}

CPtr<CLayer> CLayer::CloneEmpty() const
{
    // Created by its runtime class name, so that a derived layer yields an object of its own
    // class.
    std::unique_ptr<OCObject> made = OCObjectFactory::Create(GetRuntimeClassName());
    CPtr<CLayer> layer(dynamic_cast<CLayer*>(made.get()));
    if (!layer)
        return nullptr;
    // Until here made still owns the object, and destroys it when the cast fails. Now layer alone
    // holds it.
    made.release();
    layer->CopyFrom(*this, false);
    return layer;
}

void CLayer::CopyWithObjects(const CLayer& source)
{
    if (&source == this)
        return;
    // This also takes over the source's spread, so AddObject below gives the copies ids and
    // announces them to that document. Objects already in this layer stay, and the copies go on
    // top of them.
    CopyFrom(source, false);
    for (const CPtr<CBaseDo>& object : source.m_objects) {
        if (!object)
            continue;
        // An object that yields no duplicate is left out, so the copy can hold fewer objects than
        // the source.
        if (CPtr<CBaseDo> copy = object->Duplicate(false))
            AddObject(copy);
    }
    SetSpread(m_spread);
    RenumberObjects(-1);
}

CPtr<CLayer> CLayer::Clone() const
{
    CPtr<CLayer> layer = CloneEmpty();
    if (layer)
        layer->CopyWithObjects(*this);
    return layer;
}

int CLayer::indexInSpread() const
{
    if (!m_spread)
        return -1;
    const auto& layers = m_spread->GetLayers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

// Cuts the stored depth to the layers there are below and to the nearest mask among them. A mask
// at index 5 with depth 4 and another mask at index 3 gives 2; at index 1 with no mask below it
// gives 1. A layer that is not in the spread's list has index -1 and ends at 0.
int CLayer::GetEffectiveMaskDepth() const
{
    if (!OC_VERIFY(m_spread))
        return m_maskDepth;
    const int index = indexInSpread();
    int depth = std::min(m_maskDepth, index);
    for (int distance = 1; distance <= depth; ++distance) {
        const CPtr<CLayer> below = m_spread->GetLayers()[static_cast<size_t>(index - distance)];
        if (below && below->IsMask())
            return distance;
    }
    return std::max(depth, 0);
}

// Looks upward from this layer, itself included, and lets the nearest mask decide. A mask at index
// 6 with depth 2 covers index 4, as 6 - 4 = 2, but not index 3; masks above it are not tried then.
// A mask layer finds itself.
CPtr<CLayer> CLayer::GetMaskingLayer() const
{
    if (IsWebLayer() || IsDesignGuideLayer() || !m_spread)
        return nullptr;
    const auto& layers = m_spread->GetLayers();
    const int index = indexInSpread();
    if (index < 0)
        return nullptr;
    for (int i = index; i < static_cast<int>(layers.size()); ++i) {
        const CPtr<CLayer>& layer = layers[static_cast<size_t>(i)];
        if (!layer || !layer->IsMask())
            continue;
        if (layer->GetEffectiveMaskDepth() < i - index)
            return nullptr;
        return layer;
    }
    return nullptr;
}

bool CLayer::isShownIn(const CDrawContext* options) const
{
    if (options && options->GetSkipLayerTest())
        return true;
    // HasFlag answers the visible bit for the printable one while "WYSIWYG" is on.
    return options && options->GetOutputLayerTest() ? HasFlag(kPrintable) : IsVisible();
}

// Works in nested brackets: layer, mask group, blend background, then the content. The pops run in
// reverse order under the same conditions, and each early return lies before the first push, so
// the target stays balanced.
void CLayer::Draw(OrvexGDI::RenderTargetContext* context, bool drawMaskLayers)
{
    if (!context || !context->GetRenderTarget())
        return;
    const CDrawContext* options = CDrawContext::From(context);
    drawMaskLayers = drawMaskLayers || (options && options->GetDrawMaskLayers());
    // In this mode the current layer is drawn even if it is a mask; otherwise masks are left out
    // unless asked for.
    if (options && options->GetCurrentLayerOnly()) {
        if (!m_spread || m_spread->GetCurrentLayer() != this)
            return;
    } else if (IsMask() && !drawMaskLayers) {
        return;
    }
    if (!isShownIn(options))
        return;
    OrvexGDI::IRenderTarget* target = context->GetRenderTarget().get();
    // A hidden layer can get this far, for example when the layer test is skipped; PushLayer
    // passes its state on to the target.
    const bool shown = IsVisible() || (options && options->GetPrintAllLayers());
    target->PushLayer(m_name, shown, shown);
    const CRect device = target->GetDeviceClipRect();
    CRect world = device;
    target->GetDeviceToWorldTransform().ApplyToMaxRect(world);
    CPtr<OrvexGDI::CLtBitmap> mask;
    // No mask is fetched while mask layers are drawn, so drawing a mask does not ask for another
    // one. The mask covers just the clip area: its size in pixels, its place in world units.
    if (!drawMaskLayers && m_spread)
        mask = m_spread->GetLayerMask(indexInSpread(), context, device.Size(), world);
    if (mask)
        target->PushTransparencyGroup(mask.get(), world, OrvexGDI::RenderTargetTransparencyGroupOptions{});
    const bool blend = HasSpecialBlend();
    if (blend)
        target->PushBlendBackground(device);
    // Output quality draws the objects themselves, as the frozen bitmap has only the resolution of
    // m_freezeDpi.
    if (m_frozen && !(options && options->GetOutputQuality())) {
        if (!m_frozenBitmap)
            Freeze();
        if (m_frozenBitmap)
            target->DrawBitmap(m_frozenBitmap.get(), m_frozenRect, nullptr, nullptr, 16);
    } else {
        RenderObjects(context);
    }
    if (blend)
        target->PopBlendBackground(true);
    if (mask)
        target->PopTransparencyGroup();
    target->PopLayer();
}

void CLayer::RenderObjects(OrvexGDI::RenderTargetContext* context)
{
    if (!context || !context->GetRenderTarget())
        return;
    OrvexGDI::IRenderTarget* target = context->GetRenderTarget().get();
    if (m_paperTexture)
        target->PushBlendTexture(m_paperTexture.get(), m_paperTextureBlendModel != 0, m_paperTextureScale);
    const CDrawContext* options = CDrawContext::From(context);
    const std::optional<PageClip> clip = pageClipOf(options ? options->GetClippedModeView() : nullptr);
    {
        // The block destroys the renderer before the blend texture is popped, so whatever its
        // destructor does still falls under the texture.
        CurveClippedRender render(*target, m_objects, clip ? clip->pages : CRect(), clip.has_value());
        render.Render(context);
    }
    if (m_paperTexture)
        target->PopBlendTexture();
}

// With all layers in view, only masks that are also locked are left out; otherwise just the
// spread's current layer is drawn.
bool CLayer::drawsOnStack() const
{
    if (!CPreferences::Instance()->GetViewAllLayers())
        return m_spread && m_spread->GetCurrentLayer() == this;
    return !(IsMask() && ((m_flags >> kLocked) & 1u));
}

// The counterpart of Draw for a context stack. It applies no layer masks, and its early return
// likewise lies before the first push.
void CLayer::DrawClassic(OrvexGDI::CRenderContextStack* stack)
{
    if (!stack || stack->AbortDraw() || !drawsOnStack() || !IsVisible())
        return;
    stack->BeginLayer(m_name, true, true);
    const bool blend = HasSpecialBlend();
    if (blend)
        stack->PushBlendBackground(stack->GetDeviceClipRect());
    // Draw mode 1 draws the objects themselves even when the layer is frozen.
    if (!m_frozen || stack->GetDrawMode() == 1)
        DrawObjects(stack);
    else
        drawFrozenOnStack(stack);
    if (blend)
        stack->PopBlendBackground(true);
    stack->EndLayer();
}

void CLayer::drawFrozenOnStack(OrvexGDI::CRenderContextStack* stack)
{
    if (!m_frozenBitmap)
        Freeze();
    if (!m_frozenBitmap)
        return;
    // The frozen picture goes only onto a stack that is itself a bitmap context; on another kind
    // nothing is drawn.
    if (!OC_VERIFY(dynamic_cast<OrvexGDI::CBitmapRC*>(stack)))
        return;
    stack->SetAllowFastBitmapBlend(true);
    stack->SetDeviceSmoothDraw(true);
    stack->DrawBitmap(m_frozenBitmap.get(), m_frozenRect);
    stack->SetAllowFastBitmapBlend(false);
}

void CLayer::DrawObjects(OrvexGDI::CRenderContextStack* stack)
{
    // Visibility is tested here again because Freeze calls this method directly: freezing a hidden
    // layer gives a bitmap without objects.
    if (!stack || !IsVisible())
        return;
    if (m_paperTexture)
        stack->PushPaperTexture(m_paperTexture.get(), m_paperTextureBlendModel, m_paperTextureScale);
    // The camera is drawn once, by the layer that holds it: first for motion output, last over the screen.
    const CPtr<CBaseDo> camera = ownKeyCamera();
    const bool motion = dynamic_cast<const OrvexGDI::CMotionRC*>(stack) != nullptr;
    if (camera && motion)
        camera->Draw(stack);
    const auto* screen = dynamic_cast<const CVantilScreenRC*>(stack);
    const std::optional<PageClip> clip = pageClipOf(screen ? screen->GetView() : nullptr);
    for (const CPtr<CBaseDo>& object : m_objects) {
        // An abort leaves the loop but not the method, because the paper texture pushed above
        // still has to be popped.
        if (stack->AbortDraw())
            break;
        if (object && object != camera)
            drawObjectOnStack(stack, *object, clip ? &*clip : nullptr);
    }
    if (camera && !motion)
        camera->Draw(stack);
    if (m_paperTexture)
        stack->PopPaperTexture();
}

// GetKeyCamera searches the whole spread, so the link is compared to keep the other layers from
// drawing the camera too. Without a spread there is no camera.
CPtr<CBaseDo> CLayer::ownKeyCamera() const
{
    CPtr<CBaseDo> camera = GetKeyCamera(m_spread);
    return camera && camera->GetLayerLink() == this ? camera : nullptr;
}

void CLayer::ExportObjects(CLayerExportSink& sink) const
{
    sink.BeginLayer(m_name);
    // A hidden layer is still announced with its name, only without objects, so the sink gets a
    // begin and an end for it too.
    if (IsVisible()) {
        for (const CPtr<CBaseDo>& object : m_objects) {
            if (object)
                sink.ExportObject(object);
        }
    }
    sink.EndLayer();
}

// The defaults given here have to equal those in SetProperties, so that a value left out as the
// default is read back as the same value.
bool CLayer::GetProperties(IClassProperty* node)
{
    using PageProperties::WriteValue;
    if (!node)
        return false;
    WriteValue(node, "Name", m_name, QString());
    WriteValue<quint32>(node, "Colour", m_colour, kDefaultColour);
    // Put without a default: a layer made with a name starts with 0x06, while the reader's default
    // is 0.
    node->PutValue("Flags", CVariant(static_cast<qint32>(m_flags)));
    WriteValue<qint32>(node, "FreezeDPI", m_freezeDpi, kDefaultFreezeDpi);
    WriteValue(node, "Frozen", m_frozen, false);
    WriteValue<qint32>(node, "MaskDepth", m_maskDepth, 1);
    WriteValue<quint32>(node, "WebFlag", m_webFlag, 0);
    WriteValue(node, "PaperLayer", m_paperLayer, false);
    WriteValue<qint32>(node, "OverlayStyle", m_overlayStyle, 0);
    WriteValue(node, "PaperTextureScale", m_paperTextureScale, 1.0);
    WriteValue<qint32>(node, "PaperTextureBlendModel", m_paperTextureBlendModel, 0);
    // A texture whose class has no output name could not be created again on reading, so it is not
    // written.
    if (m_paperTexture && !m_paperTexture->GetOutputRuntimeClassName().isEmpty())
        node->PutChild("PaperTexture")->PutObject(m_paperTexture.get(), m_paperTexture->GetOutputRuntimeClassName());
    WritePropertyList(node, "Objects", m_objects);
    PageProperties::StepProgress(node);
    return true;
}

bool CLayer::SetProperties(IClassProperty* node)
{
    using namespace PageProperties;
    if (!node)
        return false;
    ReadString(node, "Name", m_name);
    ReadUInt(node, "Colour", m_colour, kDefaultColour);
    // Flags are stored as a signed number, so they pass through a signed copy; casting back
    // restores the same 32 bits, the top one included.
    qint32 flags = static_cast<qint32>(m_flags);
    ReadInt(node, "Flags", flags, 0);
    m_flags = static_cast<quint32>(flags);
    ReadInt(node, "FreezeDPI", m_freezeDpi, kDefaultFreezeDpi, 1, 2400);
    ReadBool(node, "Frozen", m_frozen, false);
    ReadInt(node, "MaskDepth", m_maskDepth, 1, 0, 100000);
    ReadUInt(node, "WebFlag", m_webFlag, 0);
    ReadBool(node, "PaperLayer", m_paperLayer, false);
    ReadInt(node, "OverlayStyle", m_overlayStyle, 0);
    ReadDouble(node, "PaperTextureScale", m_paperTextureScale, 1.0);
    ReadInt(node, "PaperTextureBlendModel", m_paperTextureBlendModel, 0);

    // Dropped before the read, so a node without a texture leaves the layer without one.
    m_paperTexture.reset();
    if (auto* texture = ReadChildObject<CTransparencySharedBitmap>(node, "PaperTexture")) {
        m_paperTexture.reset(texture);
        preparePaperTexture(*texture);
    }

    // A failed read does not stop the loading: the layer keeps what was read and the result is
    // still true. Null entries raise an assertion with the layer's name and stay in the list until
    // RepairObjects takes them out, which is why loops over m_objects test for null.
    if (!ReadObjectArrayProperty(node, "Objects", m_objects)) {
        const bool anyEmpty = std::any_of(m_objects.begin(), m_objects.end(), [](const auto& o) { return !o; });
        if (anyEmpty) {
            const QByteArray text = QStringLiteral("Layer \"%1\" failed to load one or more objects!").arg(m_name).toUtf8();
            OCAssertFailed(__FILE__, __LINE__, text.constData());
        }
    }
    // Numbers the new list from the bottom; the owner links are not set in this method.
    RenumberObjects(-1);
    m_hitIndex->MarkStale();
    StepProgress(node);
    return true;
}
