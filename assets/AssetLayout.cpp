/*
 * Turns a layout's stored property trees into spreads, previews and a page model, and writes them
 * back. SetProperties reads the page model at once but only keeps the trees of the preview and the
 * spreads; BuildSpreads makes the spreads when a caller first needs them. EnsurePreview tries the
 * bitmap in memory, then the stored one, and at last draws the first spread. That drawing takes
 * its page size from the model, which is why new spreads are handed in together with a model.
 */
#include "assets/AssetLayout.h"

#include "assets/AssetPreview.h"
#include "assets/AssetPreviewRendering.h"
#include "document/ImageManager.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/SpreadPropertyLists.h"
#include "document/VnDocModel.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCPropertyTreeCopy.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/LtBitmapDisposable.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

OC_IMPLEMENT_DYNCREATE(CAssetLayout, "CAssetLayout")

namespace {

constexpr const char* kLayoutPreviewName = "Preview";
constexpr const char* kLayoutSpreadsName = "Spreads";
constexpr const char* kLayoutLayersName = "Layers";
constexpr const char* kLayoutDocModelName = "DocModel";
constexpr unsigned kScrapPageText = 50007;
constexpr unsigned kFirstLayerNameId = 805;
// The pages of a folded card: front, the two inside pages and the back.
constexpr int kCardLikePageCount = 4;

QString LayoutName(const char* name) { return QString::fromLatin1(name); }

// The skin's loading picture, shown while a layout has no preview of its own; null without a skin.
CPtr<OrvexGDI::CLtBitmap> LoadingPlaceholder()
{
    ImageManager* images = ImageManager::Instance();
    if (!images || !images->IsSkinOpen())
        return nullptr;
    return CPtr<OrvexGDI::CLtBitmap>(images->GetBitmap(QStringLiteral("Loading.png")).get());
}

} // namespace

CAssetLayout::CAssetLayout() = default;

CAssetLayout::CAssetLayout(const CAssetLayout& other) : Kernel::CRefCount(), CAsset(other)
{
    if (const CPtr<OrvexGDI::CLtBitmap> preview = other.m_preview)
        m_preview = preview->Clone();
    CopySpreads(other.m_spreads);
    if (other.m_docModel)
        m_docModel.reset(static_cast<CVnDocModel*>(other.m_docModel->Clone()));
}

CAssetLayout::~CAssetLayout() = default;

CPtr<OrvexGDI::CLtBitmap> CAssetLayout::GetPreviewBitmap()
{
    // EnsurePreview does not know the placeholder, so the loading picture can be neither cached
    // nor written to a pack as the layout's preview.
    if (CPtr<OrvexGDI::CLtBitmap> preview = EnsurePreview())
        return preview;
    return LoadingPlaceholder();
}

void CAssetLayout::SetPreview(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    m_preview = bitmap;
    // Were the stored tree kept, GetProperties would copy it to the output instead of writing the
    // new bitmap.
    RetainProperty(LayoutName(kLayoutPreviewName), nullptr, false);
}

CPtr<OrvexGDI::MipMap> CAssetLayout::GetMipMap()
{
    // Has to be noted before BuildSpreads, which fills the list. Spreads built by this call came
    // from the retained trees and can be built again, so they are cleared below; those that were
    // there before stay.
    const bool wasBuilt = !m_spreads.empty();
    BuildSpreads();
    // Without spreads there is nothing to draw; a layout written before it has any is no fault.
    if (m_spreads.empty())
        return nullptr;
    const CPtr<CSpread> first = m_spreads.front();
    const CSize pageSize = GetPageSize();
    CPtr<OrvexGDI::MipMap> mipMap = BuildAssetMipMap(
        [&](const CSize& size) { return AssetRender::RenderSpreadPreview(*first, size, pageSize); });
    if (!wasBuilt)
        m_spreads.clear();
    return mipMap;
}

QString CAssetLayout::GetTypeDescription(bool withPack) const
{
    QString text;
    const QString packId = withPack ? GetPackId() : QString();
    if (!packId.isEmpty())
        text = packId + QStringLiteral(" - ");
    // Comes before the test of the kind, because GetProjectKind gives 0 without a model and 0 is
    // also the kind of a scrap page.
    if (!m_docModel)
        return text;
    const int kind = GetProjectKind();
    if (kind == ProjectKindTavelle)
        return text + LoadResString(kScrapPageText);
    // For example, pack "P1" and a layout named "Sunset" give "P1 - Sunset" for a kind not handled
    // here, but "P1 - " and the kind's name for a photobook, whatever the layout is called.
    if (kind == ProjectKindGreetingCards || kind == ProjectKindPhotobooks || GetName().isEmpty())
        return text + GetProjectKindName(kind);
    return text + GetName();
}

int CAssetLayout::GetProjectKind() const { return m_docModel ? m_docModel->GetDocumentType() : 0; }

void CAssetLayout::SetProjectKind(int kind)
{
    // The kind lives in the page model, so a layout without one gets the default model first.
    if (!m_docModel)
        ResetDocModel();
    m_docModel->SetDocumentType(kind);
}

bool CAssetLayout::IsCardLikeLayout() const
{
    // The null test comes first because the later tests use the model directly. Greeting cards are
    // excluded explicitly, as they could pass the tests of shape too.
    return m_docModel && GetProjectKind() != ProjectKindGreetingCards && !m_docModel->CanAddPages()
           && m_docModel->GetPageCount() == kCardLikePageCount && m_docModel->IsFacingPages()
           && m_docModel->GetType() != CVnDocModel::TypeNormal;
}

void CAssetLayout::ResetDocModel()
{
    m_docModel = std::make_unique<CVnDocModel>(CVnDocModel::TypeNormal);
    m_docModel->SetSheetSize(CSize(kDefaultPaperSide, kDefaultPaperSide));
    m_docModel->SetDocumentType(ProjectKindTavelle);
}

const CAssetLayout::SpreadList& CAssetLayout::GetSpreads()
{
    BuildSpreads();
    return m_spreads;
}

CPtr<CSpread> CAssetLayout::GetSpread(int index)
{
    BuildSpreads();
    // The negative test has to precede the conversion to size_t below, where -1 would become a
    // huge index.
    if (index < 0 || index >= static_cast<int>(m_spreads.size()))
        return nullptr;
    return m_spreads[static_cast<size_t>(index)];
}

int CAssetLayout::GetSpreadCount()
{
    BuildSpreads();
    return static_cast<int>(m_spreads.size());
}

int CAssetLayout::GetPageCount()
{
    BuildSpreads();
    int pages = 0;
    for (const CPtr<CSpread>& spread : m_spreads)
        pages += spread->GetPageCount();
    return pages;
}

void CAssetLayout::SetSpreads(const SpreadList& spreads, const CVnDocModel& model)
{
    // CopySpreads takes its own copy of the list first, so the result of GetSpreads may be passed
    // back in.
    CopySpreads(spreads);
    // The clone is made before reset deletes the old model, so the layout's own model may be
    // passed in as well.
    m_docModel.reset(static_cast<CVnDocModel*>(model.Clone()));
    // The previews still show the former spreads. If the bitmap or its stored tree were kept,
    // EnsurePreview would return it instead of drawing the new first spread.
    m_preview = nullptr;
    RetainProperty(QString::fromLatin1(kMipMapPreviewName), nullptr, false);
    RetainProperty(LayoutName(kLayoutPreviewName), nullptr, false);
    RetainProperty(LayoutName(kLayoutSpreadsName), nullptr, false);
}

void CAssetLayout::SetSpread(const CPtr<CSpread>& spread, const CVnDocModel& model)
{
    if (spread)
        SetSpreads({spread}, model);
}

void CAssetLayout::Dispose()
{
    // Only what the retained trees give back is let go: spreads and a preview given in memory have nowhere to
    // come back from, and a command may still hold this layout.
    const bool spreadsStored = FindProperty(LayoutName(kLayoutSpreadsName)) || FindProperty(LayoutName(kLayoutLayersName));
    if (spreadsStored)
        m_spreads.clear();
    if (spreadsStored || FindProperty(LayoutName(kLayoutPreviewName)))
        m_preview = nullptr;
}

bool CAssetLayout::GetProperties(IClassProperty* node)
{
    if (!CAsset::GetProperties(node))
        return false;
    // A stored preview that reads goes back as it was stored; encoding it again would only lose detail.
    const CPtr<OrvexGDI::CLtBitmap> preview = EnsurePreview();
    // EnsurePreview has to run before this lookup: it drops a stored tree that does not read, and
    // the bitmap drawn in its place is then written instead.
    if (const IClassProperty* stored = FindProperty(LayoutName(kLayoutPreviewName)))
        CopyPropertyTree(*stored, *node->PutChild(kLayoutPreviewName));
    else
        WriteAssetPreview(node, kLayoutPreviewName, preview.get());
    if (m_docModel || node->WritesDefaults()) {
        IClassProperty* child = node->PutChild(kLayoutDocModelName);
        if (m_docModel)
            child->PutObject(m_docModel.get(), m_docModel->GetOutputRuntimeClassName());
    }
    // A summary ends here, with the preview and the page model written but no spreads, which also
    // avoids building them just for that.
    if (IsSummaryMode(node))
        return true;
    // The output is made from objects, not from the retained tree. A layout that came with
    // "Layers" is therefore written with "Spreads".
    BuildSpreads();
    if (!m_spreads.empty() || node->WritesDefaults())
        WriteSpreadArrayProperty(node->PutChild(kLayoutSpreadsName), m_spreads);
    return true;
}

bool CAssetLayout::SetProperties(IClassProperty* node)
{
    if (!CAsset::SetProperties(node))
        return false;
    RetainProperty(LayoutName(kLayoutPreviewName), node->GetChild(kLayoutPreviewName), true);
    // The object read becomes the layout's own. When the node has none, a model already held
    // stays, and the default is made only if there is still none.
    if (CVnDocModel* model = ReadChildObject<CVnDocModel>(node, kLayoutDocModelName))
        m_docModel.reset(model);
    if (!m_docModel)
        ResetDocModel();
    CVariant userType;
    // Applied after the model is settled, since this value overrides the document type that the
    // model brought along.
    if (node->GetValue("UserType", userType))
        m_docModel->SetDocumentType(ProjectKindFromUserType(userType.ToString()));
    // Both trees are only kept here. BuildSpreads prefers "Spreads" and turns to "Layers" when
    // that is absent.
    RetainProperty(LayoutName(kLayoutSpreadsName), node->GetChild(kLayoutSpreadsName), false);
    RetainProperty(LayoutName(kLayoutLayersName), node->GetChild(kLayoutLayersName), false);
    return true;
}

void CAssetLayout::BuildSpreads()
{
    // A filled list is what counts as built, so a layout that yields no spreads goes through the
    // trees again at each call.
    if (!m_spreads.empty())
        return;
    if (const IClassProperty* spreads = FindProperty(LayoutName(kLayoutSpreadsName))) {
        ReadSpreadArrayProperty(spreads, m_spreads);
        return;
    }
    std::vector<CPtr<CLayer>> layers;
    if (!ReadLayerArrayProperty(FindProperty(LayoutName(kLayoutLayersName)), layers))
        return;
    // Older packs kept one page's layers: they become one spread of the model's first page.
    if (!m_docModel)
        ResetDocModel();
    CPtr<CSpread> spread = MakePtr<CSpread>(QString(), kFirstLayerNameId, -1);
    // The spread must start without layers, so that it ends up with the stored ones only.
    spread->RemoveAllLayers(false);
    // Layers alone carry no page geometry, so the page's rectangle and margins come from the
    // model's first page. That is why a missing model is replaced before this point.
    CPtr<CPage> page = MakePtr<CPage>(m_docModel->GetPageRect(0));
    page->SetMargins(m_docModel->GetMargins(0));
    spread->InsertPage(0, page);
    for (const CPtr<CLayer>& layer : layers)
        spread->AddLayer(layer, true);
    spread->RepairLayers();
    m_spreads.push_back(spread);
}

void CAssetLayout::CopySpreads(const SpreadList& spreads)
{
    // The copied list also holds references to the spreads, which keeps them alive when clear
    // empties the list they came from.
    const SpreadList sources = spreads;   // the list may be our own
    m_spreads.clear();
    for (const CPtr<CSpread>& source : sources) {
        // Null entries are left out, so positions can shift: from {A, null, B} the copy of B ends
        // up at index 1.
        if (!source)
            continue;
        CPtr<CSpread> copy = MakePtr<CSpread>();
        copy->CopyPagesAndLayersFrom(*source);
        // Set after the layers were copied, since the index refers to them; a negative one is not
        // passed on.
        if (const int current = source->GetCurrentLayerIndex(); current >= 0)
            copy->SetCurrentLayer(current, true);
        m_spreads.push_back(copy);
    }
}

CPtr<OrvexGDI::CLtBitmap> CAssetLayout::EnsurePreview()
{
    if (CPtr<OrvexGDI::CLtBitmap> preview = m_preview)
        return preview;
    const IClassProperty* stored = FindProperty(LayoutName(kLayoutPreviewName));
    CPtr<OrvexGDI::CLtBitmap> preview = ReadAssetPreview(stored);
    // A stored preview that does not read is of no further use.
    if (stored && !preview)
        RetainProperty(LayoutName(kLayoutPreviewName), nullptr, false);
    if (!preview) {
        // Unlike in GetMipMap, spreads built here stay in the list afterwards.
        BuildSpreads();
        preview = MakePreview(m_spreads);
    }
    // A failed drawing is not recorded, so the next request tries again.
    if (preview)
        m_preview = preview;
    return preview;
}

CPtr<OrvexGDI::CLtBitmap> CAssetLayout::MakePreview(const SpreadList& spreads) const
{
    // The order matters: a layout without spreads returns quietly, and the model is verified only
    // when there is something to draw.
    if (spreads.empty() || !OC_VERIFY(m_docModel))
        return nullptr;
    CPtr<OrvexGDI::CLtBitmap> preview =
        AssetRender::RenderSpreadPreview(*spreads.front(), CSize(kAssetPreviewSide, kAssetPreviewSide), GetPageSize());
    if (preview)
        MarkAsAssetPreview(*preview);
    return preview;
}

CSize CAssetLayout::GetPageSize() const
{
    if (!m_docModel)
        return CSize(kDefaultPaperSide, kDefaultPaperSide);
    const CRect page = m_docModel->GetPageRect(0);
    // A model whose first page rectangle is empty falls back to its sheet size, so the drawing is
    // not given an empty page.
    return page.IsRectEmpty() ? m_docModel->GetSheetSize() : CSize(page.Width(), page.Height());
}
