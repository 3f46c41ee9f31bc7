/*
 * Serves one draw object that is held in m_object, retained as a sub-tree, or both. GetContent
 * fills m_object from the tree and ReleaseContent empties it again; drawing, cloning and writing
 * run between these two calls. SetContent cuts the link to the tree, after which ReleaseContent
 * leaves the object in place.
 */
#include "assets/SingleObjectAsset.h"

#include "assets/AssetPreview.h"
#include "assets/AssetPreviewRendering.h"
#include "objects/BaseDo.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"

// Only the pointer is kept, here and in copies, so the name must outlive them all, as a string
// literal does.
CSingleObjectAsset::CSingleObjectAsset(const char* contentName, bool missingIsFault)
    : m_contentName(contentName), m_missingIsFault(missingIsFault)
{
}

CSingleObjectAsset::CSingleObjectAsset(const CSingleObjectAsset& other, PreviewCopy copy)
    : Kernel::CRefCount(),
      CPreviewAsset(other, copy),
      m_contentName(other.m_contentName),
      m_missingIsFault(other.m_missingIsFault),
      m_object(other.m_object)
{
}

CSingleObjectAsset::~CSingleObjectAsset() = default;

CPtr<OrvexGDI::CLtBitmap> CSingleObjectAsset::DrawPreview()
{
    CPtr<OrvexGDI::CLtBitmap> preview;
    if (const CPtr<CBaseDo> object = GetContent(false))
        preview = AssetRender::RenderObjectsPreview(kAssetPreviewSide, kAssetPreviewSide, {object}, true);
    ReleaseContent();
    return preview;
}

CPtr<OrvexGDI::MipMap> CSingleObjectAsset::GetMipMap()
{
    // Noted before GetContent fills m_object, so that only an object read for this call is let go
    // at the end.
    const bool wasHeld = m_object != nullptr;
    const CPtr<CBaseDo> object = GetContent(false);
    if (!object) {
        // The negated text is false, so the check fails whenever it is reached; null is returned
        // either way.
        if (m_missingIsFault)
            OC_VERIFY(!"an asset without its object has no mip map");
        return nullptr;
    }
    CPtr<OrvexGDI::MipMap> mipMap =
        BuildAssetMipMap([&](const CSize& size) { return AssetRender::RenderObjectsPreview(size.cx, size.cy, {object}, true); });
    if (!wasHeld)
        ReleaseContent();
    return mipMap;
}

CPtr<CBaseDo> CSingleObjectAsset::GetContent(bool)
{
    if (m_object)
        return m_object;
    if (IClassProperty* retained = FindProperty(QString::fromLatin1(m_contentName)))
        m_object = CPtr<CBaseDo>(ReadChildObject<CBaseDo>(retained));
    return m_object;
}

void CSingleObjectAsset::SetContent(const CPtr<CBaseDo>& object)
{
    m_object = object;
    // If the old tree stayed, ReleaseContent would drop the new object and the next GetContent
    // would bring back the old one.
    RetainProperty(QString::fromLatin1(m_contentName), nullptr, false);
}

void CSingleObjectAsset::ReleaseContent()
{
    // Without a retained tree m_object cannot be read again, so it is kept.
    if (FindProperty(QString::fromLatin1(m_contentName)))
        m_object = nullptr;
}

CPtr<CBaseDo> CSingleObjectAsset::CloneContent()
{
    const CPtr<CBaseDo> object = GetContent(false);
    CPtr<CBaseDo> clone = object ? object->Clone() : nullptr;
    ReleaseContent();
    return clone;
}

void CSingleObjectAsset::Dispose()
{
    DisposePreview();
    m_object = nullptr;
    RetainProperty(QString::fromLatin1(m_contentName), nullptr, false);
}

bool CSingleObjectAsset::SetProperties(IClassProperty* node)
{
    if (!CAsset::SetProperties(node))
        return false;
    RetainPreview(node);
    // Unlike the preview, which survives a node without one, absent content removes the entry
    // filed earlier.
    RetainProperty(QString::fromLatin1(m_contentName), node->GetChild(m_contentName), false);
    return true;
}

bool CSingleObjectAsset::GetProperties(IClassProperty* node)
{
    if (!CAsset::GetProperties(node))
        return false;
    WritePreview(node);
    // A summary ends after the preview, before the object is fetched for writing.
    if (IsSummaryMode(node))
        return true;
    if (const CPtr<CBaseDo> object = GetContent(true))
        node->PutChild(m_contentName)->PutObject(object.get(), object->GetOutputRuntimeClassName());
    else if (node->WritesDefaults())
        node->PutChild(m_contentName);
    ReleaseContent();
    return true;
}
