#include "assets/PreviewAsset.h"

#include "assets/AssetPreview.h"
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
    if (!m_preview)
        m_preview = ReadAssetPreview(FindProperty(kAssetOwnPreview));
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
    const CPtr<OrvexGDI::CLtBitmap> preview = m_preview;
    if (preview)
        MarkAsAssetPreview(*preview);
    WriteAssetPreview(node, "Preview", preview.get());
}

void CPreviewAsset::DisposePreview()
{
    m_preview = nullptr;
    RetainProperty(kAssetOwnPreview, nullptr, false);
}
