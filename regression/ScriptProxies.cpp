/*
 * Gives scripts guarded access to spreads, pages, layers, draw objects and selections of a
 * document. A proxy pairs the document handle with the thing it stands for, and its methods test
 * both before use, report a refusal through the handle and return an empty value. Numbers from
 * scripts are 1-based and are range-checked before they become 0-based indexes. Arrays collect
 * objects or layers for later calls, and a selection gathers objects of one spread from proxies,
 * IDs, resources or whole layers. The helpers at the top answer whether a thing is still in the
 * document and where an object belongs.
 */
#include "regression/ScriptProxies.h"

#include "document/Layer.h"
#include "document/ObjectIds.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/CombineDo.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/QShapeDo.h"
#include "render/ObjectKinds.h"
#include "document/Selection.h"

#include <set>

// ---- Shared look-ups ----

CPtr<CBaseDo> FindScriptObjectByIdInSpread(const CSpread& spread, quint32 id)
{
    return FindSpreadObject(&spread, id, false, false);
}

CPtr<CBaseDo> FindScriptObjectById(const CVantilDoc& document, quint32 id)
{
    return FindDocumentObjectById(&document, id, false, false);
}

// Matches are appended in layer order to what the list already holds. Only the layers' own object
// lists are searched, not the children of groups. An empty name finds nothing, so objects with an
// empty display name are not swept in.
void FindScriptObjectsByName(const CSpread& spread, const QString& name, std::vector<CPtr<CBaseDo>>& out)
{
    if (name.isEmpty())
        return;
    for (const CPtr<CLayer>& layer : spread.GetLayers()) {
        if (!layer)
            continue;
        for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
            if (object && object->GetDisplayName() == name)
                out.push_back(object);
        }
    }
}

// An object inside a group or container may be several parents deep, so the climb goes to the
// outermost parent and asks that one for the layer. The result can be null when the outermost
// object has no layer.
CPtr<CLayer> ScriptObjectLayer(const CBaseDo& object)
{
    CPtr<CBaseDo> top(const_cast<CBaseDo*>(&object));
    while (CPtr<CBaseDo> parent = top->GetParent())
        top = parent;
    return top->GetLayer();
}

// A proxy can outlive the removal of its spread, so the document is asked for the index each time;
// a negative answer means that the spread has gone. Null arguments give false, which lets callers
// pass pointers unchecked.
bool IsSpreadInDocument(const CSpread* spread, const CVantilDoc* document)
{
    return spread && document && document->GetSpreadIndex(spread) >= 0;
}

// The layer's pointer to its spread is not enough, since a removed layer could still carry it. The
// spread must be in the document and must also list this very layer.
bool IsLayerInDocument(const CLayer* layer, const CVantilDoc* document)
{
    if (!layer || !IsSpreadInDocument(layer->GetSpread(), document))
        return false;
    for (const CPtr<CLayer>& each : layer->GetSpread()->GetLayers()) {
        if (each.get() == layer)
            return true;
    }
    return false;
}

namespace {

// Kinds whose class exists in the object model are tested by type, the others by their registered class name.
const char* const kScriptObjectKindNames[] = {
    "CBaseDo", "CContainerDo", "CFilledDo", "COleDo", "CStateDo", "CCombineDo", "CArtTextDo", "CConnectorDo",
    "CCurveTextDo", "CDivineDo", "CExportOverlayDo", "CKeyCameraDo", "CMovieClipDo", "CNewBitmapDo",
    "CPolyCurveDo", "CQShapeDo", "CThirdsDo", "CBlendDo", "CBorderDo", "CEnvelopeDo", "CGroupDo", "CPortholeDo",
    "CRotate3dDo", "CRoughenDo",
};

} // namespace

// A kind is an index into the name table, so 0 to 23 are valid. The numbers in IsScriptObjectKind
// are the same positions, and reordering the table would make them disagree.
bool IsKnownScriptObjectKind(int kind) { return kind >= 0 && kind < int(std::size(kScriptObjectKindNames)); }

// The type tests accept derived classes as well, so one object can match several kinds; kind 0
// matches every object.
bool IsScriptObjectKind(const CBaseDo& object, int kind)
{
    switch (kind) {
    case 0: return true;
    case 1: return dynamic_cast<const CContainerDo*>(&object) != nullptr;
    case 2: return dynamic_cast<const CFilledDo*>(&object) != nullptr;
    case 5: return dynamic_cast<const CCombineDo*>(&object) != nullptr;
    case 14: return dynamic_cast<const CPolyCurveDo*>(&object) != nullptr;
    case 15: return dynamic_cast<const CQShapeDo*>(&object) != nullptr;
    case 20: return dynamic_cast<const CGroupDo*>(&object) != nullptr;
    default:
        // The range test must come first because it guards the table index. Kind 4 is looked up as
        // "CStateDo", while -1 or 24 gives false without touching the table.
        return IsKnownScriptObjectKind(kind) && ObjectKind::Is(&object, kScriptObjectKindNames[kind]);
    }
}

namespace {

// The refusal rule of the proxies below the document: nothing without a handle, the document texts when the
// handle is not usable, the thing's own text when it holds nothing (or the thing has left the document).
bool CheckScriptProxy(const CScriptDocHandle* handle, bool hasThing, const char* what, const char* capitalised)
{
    if (!handle)
        return false;
    // The document is tested before the thing, so a closed document is named as the cause and not
    // the spread or layer that went with it. Without a handle there is nowhere to report, hence
    // the silent refusal above.
    if (!handle->IsUsable()) {
        ReportError(handle, QByteArray("Document associated with ") + what + " not valid");
        return false;
    }
    if (!hasThing) {
        ReportError(handle, QByteArray(capitalised) + " not valid");
        return false;
    }
    return true;
}

// A 1-based number is valid when it lies in 1..count.
bool IsValidScriptNumber(int number, int count) { return number >= 1 && number <= count; }

const CRect kEmptyScriptRect(0, 0, 0, 0);

} // namespace

// ---- Spreads ----

CScriptSpreadProxy::CScriptSpreadProxy(CPtr<CScriptDocHandle> handle, CPtr<CSpread> spread)
    : m_handle(std::move(handle)), m_spread(std::move(spread))
{
}

// Lets a script ask without causing a report; CheckUsable applies the same conditions but reports
// the one that failed.
bool CScriptSpreadProxy::IsValid() const
{
    return m_handle && m_handle->IsUsable() && IsSpreadInDocument(m_spread.get(), m_handle->GetDocument());
}

bool CScriptSpreadProxy::CheckUsable() const
{
    // The argument is evaluated before CheckScriptProxy runs its own null test, so the handle has
    // to be tested here before its document is read.
    return CheckScriptProxy(m_handle.get(),
                            m_handle && IsSpreadInDocument(m_spread.get(), m_handle->GetDocument()), "spread",
                            "Spread");
}

CVantilDoc* CScriptSpreadProxy::GetDocument() const { return m_handle ? m_handle->GetDocument() : nullptr; }

CRect CScriptSpreadProxy::GetRect() { return CheckUsable() ? m_spread->GetPagesRect() : kEmptyScriptRect; }

int CScriptSpreadProxy::GetPageCount() { return CheckUsable() ? m_spread->GetPageCount() : 0; }

CScriptPageProxy CScriptSpreadProxy::GetPage(int number)
{
    if (!CheckUsable())
        return {};
    if (!IsValidScriptNumber(number, m_spread->GetPageCount())) {
        ReportError(m_handle.get(), "Invalid page index");
        return {};
    }
    // Script page 1 is index 0. The range was checked above, so a null page here leads to an empty
    // proxy with no further report.
    const CPtr<CPage> page = m_spread->GetPage(number - 1);
    return page ? CScriptPageProxy(m_handle, m_spread, page) : CScriptPageProxy();
}

CRect CScriptSpreadProxy::GetPageRect(int number)
{
    if (!CheckUsable())
        return kEmptyScriptRect;
    if (!IsValidScriptNumber(number, m_spread->GetPageCount())) {
        ReportError(m_handle.get(), "Invalid page index");
        return kEmptyScriptRect;
    }
    return m_spread->GetPageRect(number - 1);
}

int CScriptSpreadProxy::GetNumLayers() { return CheckUsable() ? m_spread->GetLayerCount() : 0; }

CScriptLayerProxy CScriptSpreadProxy::GetLayer(int number)
{
    if (!CheckUsable())
        return {};
    if (!IsValidScriptNumber(number, m_spread->GetLayerCount())) {
        ReportError(m_handle.get(), "Invalid layer index");
        return {};
    }
    return CScriptLayerProxy(m_handle, m_spread->GetLayer(number - 1));
}

// A null or empty name, or one that no layer has, gives an empty proxy without a report; only an
// unusable spread is reported.
CScriptLayerProxy CScriptSpreadProxy::FindFirstLayerByName(const char* name)
{
    if (!CheckUsable() || !name || !*name)
        return {};
    const CPtr<CLayer> layer = m_spread->FindLayerByName(QString::fromUtf8(name));
    return layer ? CScriptLayerProxy(m_handle, layer) : CScriptLayerProxy();
}

// Invalid numbers are left out and reported once, however many there are: 1, 9 and 12 on a spread
// of three layers give an array of one layer and one error. Repeated numbers give repeated
// entries, and a null list gives an empty array.
CScriptLayerArray CScriptSpreadProxy::GetLayers(int count, const int* numbers)
{
    if (!CheckUsable())
        return {};
    CScriptLayerArray array(m_handle);
    bool invalid = false;
    for (int i = 0; i < count && numbers; ++i) {
        if (IsValidScriptNumber(numbers[i], m_spread->GetLayerCount()))
            array.Append(m_spread->GetLayer(numbers[i] - 1));
        else
            invalid = true;
    }
    if (invalid)
        ReportError(m_handle.get(), "Invalid layer index");
    return array;
}

CScriptDrawObjectProxy CScriptSpreadProxy::FindObjectByID(unsigned id)
{
    if (!CheckUsable())
        return {};
    const CPtr<CBaseDo> object = FindScriptObjectByIdInSpread(*m_spread, id);
    return object ? CScriptDrawObjectProxy(m_handle, object) : CScriptDrawObjectProxy();
}

CScriptDrawObjectArray CScriptSpreadProxy::FindObjectsByName(const char* name)
{
    if (!CheckUsable())
        return {};
    CScriptDrawObjectArray array(m_handle);
    std::vector<CPtr<CBaseDo>> found;
    // A null name is turned into an empty one, which matches nothing, so the script gets an empty
    // array that still has its handle.
    FindScriptObjectsByName(*m_spread, QString::fromUtf8(name ? name : ""), found);
    for (const CPtr<CBaseDo>& object : found)
        array.Append(object);
    return array;
}

// IDs that are not found are dropped without a report, so positions need not match the input: for
// 5, 6 and 7 with 6 missing, object 7 is number 2 in the array.
CScriptDrawObjectArray CScriptSpreadProxy::FindObjectsByID(int count, const unsigned* ids)
{
    if (!CheckUsable())
        return {};
    CScriptDrawObjectArray array(m_handle);
    for (int i = 0; i < count && ids; ++i) {
        if (const CPtr<CBaseDo> object = FindScriptObjectByIdInSpread(*m_spread, ids[i]))
            array.Append(object);
    }
    return array;
}

// ---- Pages ----

CScriptPageProxy::CScriptPageProxy(CPtr<CScriptDocHandle> handle, CPtr<CSpread> spread, CPtr<CPage> page)
    : m_handle(std::move(handle)), m_spread(std::move(spread)), m_page(std::move(page))
{
}

// A page can leave its spread while the spread stays in the document, so the page list is searched
// as well. The search only sets a flag; CheckScriptProxy then picks the right message, with the
// document's state first.
bool CScriptPageProxy::checkUsable() const
{
    bool present = false;
    if (m_handle && m_page && IsSpreadInDocument(m_spread.get(), m_handle->GetDocument())) {
        for (const CPtr<CPage>& each : m_spread->GetPages())
            present = present || each == m_page;
    }
    return CheckScriptProxy(m_handle.get(), present, "page", "Page");
}

// Makes the same tests as checkUsable but reports nothing, so a script can probe a page that may
// have gone.
bool CScriptPageProxy::IsValid() const
{
    if (!m_handle || !m_handle->IsUsable() || !m_page || !IsSpreadInDocument(m_spread.get(), m_handle->GetDocument()))
        return false;
    for (const CPtr<CPage>& each : m_spread->GetPages()) {
        if (each == m_page)
            return true;
    }
    return false;
}

CRect CScriptPageProxy::GetRect() { return checkUsable() ? m_page->GetRect() : kEmptyScriptRect; }
CRect CScriptPageProxy::GetMargins() { return checkUsable() ? m_page->GetMargins() : kEmptyScriptRect; }
CRect CScriptPageProxy::GetMarginRect() { return checkUsable() ? m_page->GetMarginRect() : kEmptyScriptRect; }

// ---- Layers ----

CScriptLayerProxy::CScriptLayerProxy(CPtr<CScriptDocHandle> handle, CPtr<CLayer> layer)
    : m_handle(std::move(handle)), m_layer(std::move(layer))
{
}

bool CScriptLayerProxy::IsValid() const
{
    return m_handle && m_handle->IsUsable() && IsLayerInDocument(m_layer.get(), m_handle->GetDocument());
}

bool CScriptLayerProxy::CheckUsable() const
{
    return CheckScriptProxy(m_handle.get(), m_handle && IsLayerInDocument(m_layer.get(), m_handle->GetDocument()),
                            "layer", "Layer");
}

const char* CScriptLayerProxy::GetName()
{
    // The text is kept in the proxy because the caller gets a bare pointer. That pointer holds
    // until the next GetName on this proxy or the end of the proxy. The text is UTF-8, and a
    // refused call gives an empty string, never null.
    m_text = CheckUsable() ? m_layer->GetName().toStdString() : std::string();
    return m_text.c_str();
}

CScriptSpreadProxy CScriptLayerProxy::GetSpread()
{
    if (!CheckUsable())
        return {};
    return CScriptSpreadProxy(m_handle, CPtr<CSpread>(m_layer->GetSpread()));
}

int CScriptLayerProxy::GetNumObjects() { return CheckUsable() ? m_layer->GetObjectCount() : 0; }

// The number counts the layer's own list from 1, so an object inside a group is not reached by a
// number of its own.
CScriptDrawObjectProxy CScriptLayerProxy::GetObject(int number)
{
    if (!CheckUsable())
        return {};
    if (!IsValidScriptNumber(number, m_layer->GetObjectCount())) {
        ReportError(m_handle.get(), "Invalid object index");
        return {};
    }
    return CScriptDrawObjectProxy(m_handle, m_layer->GetObject(number - 1));
}

// Only the layer's own list is walked and children are not entered. An ID that is not there gives
// an empty proxy without a report.
CScriptDrawObjectProxy CScriptLayerProxy::FindObjectByID(unsigned id)
{
    if (!CheckUsable())
        return {};
    for (const CPtr<CBaseDo>& object : m_layer->GetObjects()) {
        if (object && object->GetID() == id)
            return CScriptDrawObjectProxy(m_handle, object);
    }
    return {};
}

// The first match in list order wins, and the comparison is exact. FindObjectsByName returns all
// matches when a name is used more than once.
CScriptDrawObjectProxy CScriptLayerProxy::FindFirstObjectByName(const char* name)
{
    if (!CheckUsable() || !name || !*name)
        return {};
    const QString wanted = QString::fromUtf8(name);
    for (const CPtr<CBaseDo>& object : m_layer->GetObjects()) {
        if (object && object->GetDisplayName() == wanted)
            return CScriptDrawObjectProxy(m_handle, object);
    }
    return {};
}

CScriptDrawObjectArray CScriptLayerProxy::FindObjectsByName(const char* name)
{
    if (!CheckUsable())
        return {};
    CScriptDrawObjectArray array(m_handle);
    const QString wanted = QString::fromUtf8(name ? name : "");
    // Without this test an empty name would match objects whose display name is empty. The array
    // returned here is empty but keeps its handle.
    if (wanted.isEmpty())
        return array;
    for (const CPtr<CBaseDo>& object : m_layer->GetObjects()) {
        if (object && object->GetDisplayName() == wanted)
            array.Append(object);
    }
    return array;
}

// ---- Draw objects ----

CScriptDrawObjectProxy::CScriptDrawObjectProxy(CPtr<CScriptDocHandle> handle, CPtr<CBaseDo> object)
    : m_handle(std::move(handle)), m_object(std::move(object))
{
}

// Asks only for a usable document and a held object; unlike the spread, page and layer proxies, it
// does not look the object up in the document.
bool CScriptDrawObjectProxy::IsValid() const { return m_handle && m_handle->IsUsable() && m_object; }

bool CScriptDrawObjectProxy::CheckUsable() const
{
    return CheckScriptProxy(m_handle.get(), m_object != nullptr, "draw object", "Draw object");
}

// A refused call returns the largest 32-bit value in place of an ID, so scripts should not take 0
// as the sign of failure.
unsigned CScriptDrawObjectProxy::GetUID() { return CheckUsable() ? m_object->GetID() : 0xFFFFFFFFu; }

const char* CScriptDrawObjectProxy::GetName()
{
    m_text = CheckUsable() ? m_object->GetDisplayName().toStdString() : std::string();
    return m_text.c_str();
}

CScriptLayerProxy CScriptDrawObjectProxy::GetLayer()
{
    if (!CheckUsable())
        return {};
    // For a grouped object this is the layer of the outermost group. If there is no layer, the
    // proxy still has its handle, so using it reports "Layer not valid".
    return CScriptLayerProxy(m_handle, ScriptObjectLayer(*m_object));
}

CScriptSpreadProxy CScriptDrawObjectProxy::GetSpread()
{
    if (!CheckUsable())
        return {};
    const CPtr<CLayer> layer = ScriptObjectLayer(*m_object);
    // The spread is reached through the layer, so an object without a layer gives a proxy that has
    // a handle but no spread, and using it reports "Spread not valid".
    return CScriptSpreadProxy(m_handle, layer ? CPtr<CSpread>(layer->GetSpread()) : CPtr<CSpread>());
}

// ---- Arrays ----

CScriptDrawObjectArray::CScriptDrawObjectArray(CPtr<CScriptDocHandle> handle)
    : m_impl(MakePtr<CScriptDrawObjectArrayImpl>(std::move(handle)))
{
}

// Asks only whether the handle still has a document and reports nothing; CheckUsable below asks
// the stricter question of the handle and reports.
bool CScriptDrawObjectArray::IsValid() const { return m_impl && m_impl->handle && m_impl->handle->GetDocument(); }

int CScriptDrawObjectArray::GetCount() const { return m_impl ? int(m_impl->objects.size()) : 0; }

CScriptDrawObjectProxy CScriptDrawObjectArray::Get(int number) const
{
    if (!m_impl)
        return {};
    if (!IsValidScriptNumber(number, GetCount())) {
        ReportError(m_impl->handle.get(), "Invalid array index");
        return {};
    }
    // The range test has already ruled out 0 and negative numbers, which the cast to size_t would
    // turn into huge indexes. The document is not checked here, as the returned proxy does that
    // when it is used.
    return CScriptDrawObjectProxy(m_impl->handle, m_impl->objects[size_t(number - 1)]);
}

bool CScriptDrawObjectArray::CheckUsable() const
{
    if (!m_impl || !m_impl->handle)
        return false;
    if (m_impl->handle->IsUsable())
        return true;
    ReportError(m_impl->handle.get(), "Document associated with draw object array not valid");
    return false;
}

// The list is returned by value, so a caller can loop over it while the array itself is changed.
std::vector<CPtr<CBaseDo>> CScriptDrawObjectArray::GetObjects() const
{
    return m_impl ? m_impl->objects : std::vector<CPtr<CBaseDo>>();
}

void CScriptDrawObjectArray::Append(const CPtr<CBaseDo>& object)
{
    // Dropping null here is what lets CScriptSelection::AddObjects use the entries without testing
    // each one.
    if (m_impl && object)
        m_impl->objects.push_back(object);
}

CScriptLayerArray::CScriptLayerArray(CPtr<CScriptDocHandle> handle)
    : m_impl(MakePtr<CScriptLayerArrayImpl>(std::move(handle)))
{
}

bool CScriptLayerArray::IsValid() const { return m_impl && m_impl->handle && m_impl->handle->GetDocument(); }

int CScriptLayerArray::GetCount() const { return m_impl ? int(m_impl->layers.size()) : 0; }

CScriptLayerProxy CScriptLayerArray::Get(int number) const
{
    if (!m_impl)
        return {};
    if (!IsValidScriptNumber(number, GetCount())) {
        ReportError(m_impl->handle.get(), "Invalid array index");
        return {};
    }
    return CScriptLayerProxy(m_impl->handle, m_impl->layers[size_t(number - 1)]);
}

std::vector<CPtr<CLayer>> CScriptLayerArray::GetLayers() const
{
    return m_impl ? m_impl->layers : std::vector<CPtr<CLayer>>();
}

// Null layers are dropped as in the object array, so the count can be lower than the number of
// calls.
void CScriptLayerArray::Append(const CPtr<CLayer>& layer)
{
    if (m_impl && layer)
        m_impl->layers.push_back(layer);
}

// ---- Selections ----

CScriptSelectionImpl::CScriptSelectionImpl(CPtr<CScriptDocHandle> handle) : handle(std::move(handle))
{
    // The parameter has the same name as the member and has already been moved from, so the member
    // must be named through this. Without a document no selection is made, and the methods refuse
    // to work.
    if (this->handle && this->handle->GetDocument())
        selection = std::make_unique<CSelection>(this->handle->GetDocument());
}

// Defined here because std::unique_ptr needs the complete CSelection type to delete it, and that
// type is included above.
CScriptSelectionImpl::~CScriptSelectionImpl() = default;

CScriptSelection::CScriptSelection(CPtr<CScriptDocHandle> handle)
    : m_impl(MakePtr<CScriptSelectionImpl>(std::move(handle)))
{
}

// The silent form of the test; check() is the one that reports. Neither of them requires a spread
// to be set.
bool CScriptSelection::IsUsable() const
{
    return m_impl && m_impl->selection && m_impl->handle && m_impl->handle->IsUsable();
}

bool CScriptSelection::IsValid() const { return IsUsable(); }

CSelection* CScriptSelection::GetSelection() const { return m_impl ? m_impl->selection.get() : nullptr; }

const CPtr<CScriptDocHandle>& CScriptSelection::GetHandle() const
{
    // The function returns a reference, so a lasting empty pointer is needed for a selection that
    // has no shared state.
    static const CPtr<CScriptDocHandle> none;
    return m_impl ? m_impl->handle : none;
}

// Methods that change the selection call this first, because emptySelection, addIds and
// addFromScope use the inner pointers without testing them.
bool CScriptSelection::check() const
{
    return CheckScriptProxy(m_impl ? m_impl->handle.get() : nullptr, m_impl && m_impl->selection, "selection",
                            "Selection");
}

// Clearing the spread as well as the objects matters: objects are refused when they are on another
// spread than the current one, so a leftover spread would block a replacement from elsewhere.
// Callers must have passed check().
void CScriptSelection::emptySelection()
{
    m_impl->selection->RemoveAll();
    m_impl->selection->SetSpread(nullptr);
}

void CScriptSelection::RemoveAll()
{
    if (check())
        emptySelection();
}

void CScriptSelection::SetSpread(const CScriptSpreadProxy& spread)
{
    if (!check() || !spread.CheckUsable())
        return;
    // A spread of another document would give the selection objects its commands cannot reach.
    if (spread.GetHandle() != m_impl->handle) {
        ReportError(m_impl->handle.get(), "Document associated with spread is not the same as the selection object");
        return;
    }
    // Setting the spread that is already current keeps the selected objects. A different one
    // empties the selection first, so objects of two spreads are never mixed.
    if (m_impl->selection->GetSpread() != spread.GetSpreadPtr()) {
        emptySelection();
        m_impl->selection->SetSpread(spread.GetSpreadPtr());
    }
}

// Follows the same rule as SetSpread and returns true when the spread was already current. Number
// 1 is the document's first spread, and a number out of range is reported and changes nothing.
bool CScriptSelection::SetSpreadByIndex(int number)
{
    if (!check())
        return false;
    CVantilDoc* document = m_impl->handle->GetDocument();
    if (!IsValidScriptNumber(number, document->GetSpreadCount())) {
        ReportError(m_impl->handle.get(), "Invalid spread index");
        return false;
    }
    const CPtr<CSpread> spread = document->GetSpread(number - 1);
    if (!spread)
        return false;
    if (m_impl->selection->GetSpread() != spread.get()) {
        emptySelection();
        m_impl->selection->SetSpread(spread.get());
    }
    return true;
}

bool CScriptSelection::AddObject(const CScriptDrawObjectProxy& object, bool replace)
{
    if (!check() || !object.CheckUsable())
        return false;
    // Emptying comes before the spread test, so with replace an object of any spread in this
    // document is accepted. It also means that an object refused for belonging to another document
    // leaves the selection empty.
    if (replace)
        emptySelection();
    // The spread is found through the outermost parent, so an object inside a group is judged by
    // the layer that holds the group.
    const CPtr<CLayer> layer = ScriptObjectLayer(*object.GetObjectPtr());
    CSpread* objectSpread = layer ? layer->GetSpread() : nullptr;
    CSpread* current = m_impl->selection->GetSpread();
    // An object of another document is refused as one of another spread: a command on this selection would
    // change that document through this one's undo stack.
    const bool otherDocument = object.GetHandle() != m_impl->handle;
    if (otherDocument || (current && objectSpread != current)) {
        ReportWarning(m_impl->handle.get(), "Object cannot be added to selection (different spread)");
        return false;
    }
    m_impl->selection->AddObject(object.GetObjectPtr(), objectSpread ? objectSpread : current);
    return true;
}

// The ID is looked up in the selection's own document, so no test for another document is needed.
// With replace the old selection is lost even when the ID is not found.
bool CScriptSelection::AddObjectFromID(unsigned id, bool replace)
{
    if (!check())
        return false;
    if (replace)
        emptySelection();
    const CPtr<CBaseDo> object = FindScriptObjectById(*m_impl->handle->GetDocument(), id);
    if (!object) {
        ReportWarning(m_impl->handle.get(), QByteArray("Object ID not found: ") + QByteArray::number(id));
        return false;
    }
    CSpread* objectSpread = object->GetSpread();
    CSpread* current = m_impl->selection->GetSpread();
    // While the selection has no spread, an object from any spread is accepted; after that, others
    // must match it.
    if (current && objectSpread != current) {
        ReportWarning(m_impl->handle.get(),
                      QByteArray("Object cannot be added to selection (different spread): ") + QByteArray::number(id));
        return false;
    }
    m_impl->selection->AddObject(object, objectSpread);
    return true;
}

namespace {

// The signed form shows large IDs as negative numbers: 7 and 4294967295 become "7, -1" when signed
// and "7, 4294967295" otherwise. An empty list gives an empty text.
QByteArray JoinScriptIds(const std::vector<quint32>& ids, bool signedFormat)
{
    QByteArray text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i)
            text += ", ";
        text += signedFormat ? QByteArray::number(qint32(ids[i])) : QByteArray::number(ids[i]);
    }
    return text;
}

} // namespace

// Returns true even if no ID could be added; problems appear only as warnings. For example, with
// 10 on one spread, 11 on another and 12 unknown, 10 is added, 12 goes into the first warning and
// 11 into the second.
bool CScriptSelection::addIds(const std::vector<quint32>& ids, bool replace, const char* format)
{
    if (replace)
        emptySelection();
    // Only the second character of the format is read. It chooses how IDs are printed in the
    // warnings and has no effect on the lookup.
    const bool signedFormat = format[1] == 'd';
    CVantilDoc* document = m_impl->handle->GetDocument();
    CSpread* current = m_impl->selection->GetSpread();
    std::vector<quint32> notFound;
    std::vector<quint32> otherSpread;
    // The objects are told of the change once, at the end, not once per object added.
    m_impl->selection->SuspendUpdates();
    for (const quint32 id : ids) {
        const CPtr<CBaseDo> object = FindScriptObjectById(*document, id);
        if (!object) {
            notFound.push_back(id);
            continue;
        }
        CSpread* spread = object->GetSpread();
        // If the selection has no spread yet, the first object found decides it for the rest of
        // the list, so the order of the IDs matters when they lie on several spreads.
        if (!current)
            current = spread;
        if (spread == current)
            m_impl->selection->AddObject(object, spread);
        else
            otherSpread.push_back(id);
    }
    // Updates must be resumed for each suspension, so the loop skips bad IDs with continue and
    // never returns from inside. The warnings follow once the selection is complete.
    m_impl->selection->ResumeUpdates();
    if (!notFound.empty())
        ReportWarning(m_impl->handle.get(), "Object IDs not found: " + JoinScriptIds(notFound, signedFormat));
    if (!otherSpread.empty())
        ReportWarning(m_impl->handle.get(),
                      "Objects cannot be added to selection (different spread): " + JoinScriptIds(otherSpread, signedFormat));
    return true;
}

bool CScriptSelection::AddObjectsFromID(int count, const unsigned* ids, bool replace)
{
    if (!check())
        return false;
    std::vector<quint32> list;
    // A null list or a count of 0 gives no IDs. With replace set, the call then simply empties the
    // selection and returns true.
    for (int i = 0; i < count && ids; ++i)
        list.push_back(ids[i]);
    return addIds(list, replace, "%d");
}

bool CScriptSelection::AddObjects(const CScriptDrawObjectArray& objects, bool replace)
{
    if (!check())
        return false;
    if (!objects.GetImpl() || !objects.GetImpl()->handle)
        return false;
    // The array may belong to a different handle than the selection, so its document is tested
    // separately, but the error goes to the selection's handle.
    if (!objects.GetImpl()->handle->IsUsable()) {
        ReportError(m_impl->handle.get(), "Document associated with draw object array not valid");
        return false;
    }
    if (replace)
        emptySelection();
    // Objects of another document are not added at all; their IDs are listed in the same warning
    // as those on a different spread, and the call still returns true.
    const bool otherDocument = objects.GetImpl()->handle != m_impl->handle;
    CSpread* current = m_impl->selection->GetSpread();
    std::vector<quint32> otherSpread;
    const std::vector<CPtr<CBaseDo>> list = objects.GetObjects();
    m_impl->selection->SuspendUpdates();
    for (const CPtr<CBaseDo>& object : list) {
        CSpread* spread = object->GetSpread();
        // With no spread set, the first object of the array decides it. Reading the front is valid
        // because the loop body runs only when the list has an entry.
        if (!current && !otherDocument)
            current = list.front()->GetSpread();
        if (!otherDocument && spread == current)
            m_impl->selection->AddObject(object, spread);
        else
            otherSpread.push_back(object->GetID());
    }
    m_impl->selection->ResumeUpdates();
    if (!otherSpread.empty())
        ReportWarning(m_impl->handle.get(),
                      "Objects cannot be added to selection (different spread): " + JoinScriptIds(otherSpread, false));
    return true;
}

// The text may use any separators: "12, 7" gives 12 and 7, and "-3" gives 3, because the minus
// sign is only a separator. Text without digits gives no IDs, which with replace just empties the
// selection.
bool CScriptSelection::AddObjectsFromResource(const Resource& source, bool replace)
{
    if (!check())
        return false;
    if (!source.IsValid()) {
        ReportError(m_impl->handle.get(), "Resource not valid");
        return false;
    }
    if (source.GetType() != Resource::Text) {
        ReportError(m_impl->handle.get(), "Resource not of text type");
        return false;
    }
    // Every run of decimal digits is one ID; anything else separates them.
    std::vector<quint32> ids;
    bool inNumber = false;
    quint32 value = 0;
    for (const char c : source.Get()) {
        if (c >= '0' && c <= '9') {
            // The first digit of a run starts a new value and later ones extend it: "12" goes from
            // 1 to 1 * 10 + 2. The arithmetic is unsigned 32-bit and wraps, so 4294967297 is read
            // as 1.
            value = inNumber ? value * 10u + quint32(c - '0') : quint32(c - '0');
            inNumber = true;
        } else if (inNumber) {
            ids.push_back(value);
            inNumber = false;
        }
    }
    // A number at the very end of the text has no separator after it to store it, so it is added
    // here.
    if (inNumber)
        ids.push_back(value);
    return addIds(ids, replace, "%u");
}

bool CScriptSelection::AddObjectsFromResource(const char* resourceName, bool replace)
{
    if (!check())
        return false;
    // A null name or a handle without a core gives an empty resource, which ends in false below.
    // No report is made here for a resource that is not valid, and the selection is left as it
    // was, even with replace.
    const Resource resource = m_impl->handle->Core() && resourceName
                                  ? m_impl->handle->Core()->GetResource(QString::fromUtf8(resourceName))
                                  : Resource();
    if (!resource.IsValid())
        return false;
    return AddObjectsFromResource(resource, replace);
}

// A negative kind means all objects; otherwise only objects of that kind are added. The refusals
// come before the selection is touched, and true is returned even if no object matched.
bool CScriptSelection::addFromScope(const CScriptDocHandle* otherHandle, const std::vector<CPtr<CLayer>>& layers,
                                    int kind, const char* otherDocumentText)
{
    if (otherHandle != m_impl->handle.get()) {
        ReportError(m_impl->handle.get(), otherDocumentText);
        return false;
    }
    if (kind >= 0 && !IsKnownScriptObjectKind(kind)) {
        ReportError(m_impl->handle.get(), "Unknown Draw Object type");
        return false;
    }
    m_impl->selection->SuspendUpdates();
    for (const CPtr<CLayer>& layer : layers) {
        if (!layer)
            continue;
        // Here a layer of another spread takes over: the old objects are dropped and the selection
        // moves to the new spread, where AddObject would refuse. If the spread is the same, the
        // new objects join those already selected.
        if (layer->GetSpread() != m_impl->selection->GetSpread()) {
            emptySelection();
            m_impl->selection->SetSpread(layer->GetSpread());
        }
        for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
            if (object && (kind < 0 || IsScriptObjectKind(*object, kind)))
                m_impl->selection->AddObject(object, layer->GetSpread());
        }
    }
    m_impl->selection->ResumeUpdates();
    return true;
}

bool CScriptSelection::AddObjectsFromSpread(const CScriptSpreadProxy& spread)
{
    if (!check() || !spread.CheckUsable())
        return false;
    // The value -1 asks for objects of every kind. CheckUsable has just confirmed the spread, so
    // its pointer can be used directly.
    return addFromScope(spread.GetHandle().get(), spread.GetSpreadPtr()->GetLayers(), -1,
                        "Document associated with spread is not the same as the selection object");
}

bool CScriptSelection::AddObjectsFromSpread(const CScriptSpreadProxy& spread, const OrvexRegression::DrawObjectType& kind)
{
    if (!check() || !spread.CheckUsable())
        return false;
    // A negative kind must be stopped here, because addFromScope would read it as a request for
    // all objects and an unknown type would then select the whole spread.
    if (kind.value < 0) {
        ReportError(m_impl->handle.get(), "Unknown Draw Object type");
        return false;
    }
    return addFromScope(spread.GetHandle().get(), spread.GetSpreadPtr()->GetLayers(), kind.value,
                        "Document associated with spread is not the same as the selection object");
}

bool CScriptSelection::AddObjectsFromLayer(const CScriptLayerProxy& layer)
{
    if (!check() || !layer.CheckUsable())
        return false;
    // A single layer is passed as a list of one, so it follows the same rules as a spread,
    // including the move to the layer's spread.
    return addFromScope(layer.GetHandle().get(), {CPtr<CLayer>(layer.GetLayerPtr())}, -1,
                        "Document associated with layer is not the same as the selection object");
}

bool CScriptSelection::AddObjectsFromLayer(const CScriptLayerProxy& layer, const OrvexRegression::DrawObjectType& kind)
{
    if (!check() || !layer.CheckUsable())
        return false;
    // As with spreads, a negative kind is refused here so that it does not come to mean all
    // objects of the layer.
    if (kind.value < 0) {
        ReportError(m_impl->handle.get(), "Unknown Draw Object type");
        return false;
    }
    return addFromScope(layer.GetHandle().get(), {CPtr<CLayer>(layer.GetLayerPtr())}, kind.value,
                        "Document associated with layer is not the same as the selection object");
}

// Builds a new selection on the same handle and copies spread and objects into it, so adding to or
// emptying the copy does not change this one. The objects themselves are not duplicated.
CScriptSelection CScriptSelection::Clone() const
{
    if (!check())
        return {};
    CScriptSelection copy(m_impl->handle);
    if (copy.m_impl->selection) {
        copy.m_impl->selection->SetSpread(m_impl->selection->GetSpread());
        copy.m_impl->selection->SetObjects(m_impl->selection->GetObjects(), m_impl->selection->GetSpreadIndex());
    }
    return copy;
}

// ---- Conversions of the `Conv` module ----

int ConvCm(double value) { return int(value * 72000.0 / 2.54); }
// Script lengths become units of 72000 to the inch, with the fraction cut towards zero: 10 mm is
// 28346.46 and gives 28346, and -10 mm gives -28346.
int ConvMm(double value) { return int(value * 72000.0 / 25.4); }
// The product has to fit an int, which allows lengths up to about 29826 inches in either
// direction.
int ConvIn(double value) { return int(value * 72000.0); }
// The factor is 12 inches of 72000 units, so half a foot gives 432000.
int ConvFt(double value) { return int(value * 864000.0); }
