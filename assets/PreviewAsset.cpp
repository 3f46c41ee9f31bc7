#include "assets/PreviewAsset.h"

#include "assets/AssetPreview.h"
#include "assets/ObjectListAsset.h"
#include "platform/common/OCPropertyTreeCopy.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"

namespace {

const QString kAssetOwnPreview = QStringLiteral("Preview");

} // namespace

CPreviewAsset::CPreviewAsset() = default;

CPreviewAsset::CPreviewAsset(const CPreviewAsset& other, PreviewCopy copy)
    : Kernel::CRefCount(),
      CAsset(other),
      m_preview(copy == PreviewCopy::Clone && other.m_preview ? other.m_preview->Clone() : other.m_preview)
{
}

CPreviewAsset::~CPreviewAsset() = default;

CPtr<OrvexGDI::CLtBitmap> CPreviewAsset::GetPreviewBitmap()
{
    EnsurePreview();
    return m_preview;
}

void CPreviewAsset::SetPreview(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    m_preview = bitmap;
    RetainProperty(kAssetOwnPreview, nullptr, false);
}

void CPreviewAsset::EnsurePreview()
{
    if (m_preview)
        return;
    const IClassProperty* stored = FindProperty(kAssetOwnPreview);
    m_preview = ReadAssetPreview(stored);
    // A stored preview that does not read is of no further use.
    if (stored && !m_preview)
        RetainProperty(kAssetOwnPreview, nullptr, false);
    if (!m_preview)
        m_preview = DrawPreview();
}

void CPreviewAsset::RetainPreview(IClassProperty* node)
{
    RetainProperty(kAssetOwnPreview, node->GetChild(kAssetOwnPreview), true);
}

void CPreviewAsset::WritePreview(IClassProperty* node)
{
    EnsurePreview();
    // A stored preview goes back as it was stored; encoding it again would only lose detail.
    if (const IClassProperty* stored = FindProperty(kAssetOwnPreview)) {
        CopyPropertyTree(*stored, *node->PutChild(kAssetOwnPreview));
        return;
    }
    CPtr<OrvexGDI::CLtBitmap> preview = m_preview;
    // An object list's preview of nothing is drawn again, the same, when it is asked for.
    if (preview && dynamic_cast<const CObjectListAsset*>(this) && AssetPictureShowsNothing(*preview))
        preview = nullptr;
    if (preview)
        MarkAsAssetPreview(*preview);
    WriteAssetPreview(node, "Preview", preview.get());
}

void CPreviewAsset::DisposePreview(bool contentStored)
{
    if (contentStored || FindProperty(kAssetOwnPreview))
        m_preview = nullptr;
}
