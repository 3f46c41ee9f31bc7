/*
 * Keeps an asset's stored tree so that it can be written back without being understood.
 * SetProperties retains the whole node as "Item" and its preview as "Preview", and the preview and
 * the style are decoded from these on demand. Setting a preview or style in memory clears the
 * matching retained entry, and GetProperties goes by what is still retained to choose between the
 * tree and the value in memory. Each part is thus written from one source, which any change to the
 * setters has to preserve.
 */
#include "assets/AssetRetainedContent.h"

#include "assets/AssetPreview.h"
#include "platform/common/OCPropertyTreeCopy.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"

#include <array>

OC_IMPLEMENT_DYNCREATE(AssetGraphicStyle, "AssetGraphicStyle")

namespace {

constexpr const char* kRetainedItemName = "Item";
constexpr const char* kRetainedPreviewName = "Preview";
// What the asset base reads and writes itself; the rest of the item is the content.
constexpr std::array<const char*, 6> kCommonAssetNames{"Tags", "Name", "CategoryPath", "PaperSize", "Group",
                                                       CAsset::kMipMapPreviewName};

// Compares whole names, case included. The tree copy in GetProperties uses it to pass over what
// CAsset::GetProperties has already written.
bool IsCommonAssetName(QAnyStringView name)
{
    for (const char* common : kCommonAssetNames) {
        if (name == QLatin1String(common))
            return true;
    }
    return false;
}

} // namespace

CAssetRetainedContent::CAssetRetainedContent() = default;

// The copy points at the same decoded preview, while its reference count starts afresh.
CAssetRetainedContent::CAssetRetainedContent(const CAssetRetainedContent& other)
    : Kernel::CRefCount(), CAsset(other), m_preview(other.m_preview)
{
}

CAssetRetainedContent::~CAssetRetainedContent() = default;

CPtr<OrvexGDI::CLtBitmap> CAssetRetainedContent::GetPreviewBitmap()
{
    if (CPtr<OrvexGDI::CLtBitmap> preview = m_preview)
        return preview;
    CPtr<OrvexGDI::CLtBitmap> stored = ReadAssetPreview(FindProperty(QString::fromLatin1(kRetainedPreviewName)));
    // A null result is not remembered, so without a readable preview the next call tries again.
    if (stored)
        m_preview = stored;
    return stored;
}

void CAssetRetainedContent::SetPreview(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    m_preview = bitmap;
    // Clearing the retained entry is what tells GetProperties to write m_preview. Otherwise the
    // old picture inside "Item" would go back in its place. A null bitmap therefore removes the
    // preview altogether.
    RetainProperty(QString::fromLatin1(kRetainedPreviewName), nullptr, false);
}

bool CAssetRetainedContent::GetProperties(IClassProperty* node)
{
    if (!CAsset::GetProperties(node))
        return false;
    // A stored preview goes back as read, inside the content; one given since is written in its place.
    const bool storedPreview = FindProperty(QString::fromLatin1(kRetainedPreviewName)) != nullptr;
    if (!storedPreview)
        WriteAssetPreview(node, kRetainedPreviewName, m_preview.get());
    if (const IClassProperty* item = FindProperty(QString::fromLatin1(kRetainedItemName))) {
        // The filter names what to leave out. After a plain read, "Preview" is copied along with
        // the rest of the item; after SetPreview it is skipped here, as the new one was written
        // above and the item still holds the old one.
        CopyPropertyTree(*item, *node, [storedPreview](QAnyStringView name) {
            return IsCommonAssetName(name) || (!storedPreview && name == QLatin1String(kRetainedPreviewName));
        });
    }
    return true;
}

bool CAssetRetainedContent::SetProperties(IClassProperty* node)
{
    if (!CAsset::SetProperties(node))
        return false;
    RetainProperty(QString::fromLatin1(kRetainedItemName), node, false);
    // A node without a preview passes null, which clears the entry of an earlier read.
    RetainProperty(QString::fromLatin1(kRetainedPreviewName), node->GetChild(kRetainedPreviewName), false);
    // The decoded picture belonged to the previous content and would otherwise hide the new one in
    // GetPreviewBitmap.
    m_preview = nullptr;
    return true;
}

// ---- AssetGraphicStyle ----

std::shared_ptr<OCObject> AssetGraphicStyle::GetStyleObject()
{
    // A style set in memory may be null. m_ownStyle then makes null the answer, rather than a
    // reason to read the tree.
    if (m_style || m_ownStyle)
        return m_style;
    const IClassProperty* item = FindProperty(QString::fromLatin1(kRetainedItemName));
    IClassProperty* node = item ? item->GetChild(kStyleNodeName) : nullptr;
    if (!node)
        return nullptr;
    IPropHandler* handler = nullptr;
    int error = 0;
    const bool made = node->CreateObject(handler, error);
    auto* object = dynamic_cast<OCObject*>(handler);
    // Three failures end here: nothing was created, the object is no OCObject, or it is of another
    // class. None is remembered, so the next call tries and reports again.
    if (!made || !object || object->GetRuntimeClassName() != QLatin1String(kStyleClassName)) {
        if (handler)
            node->ReportLoadError(error ? error : int(IClassProperty::UnknownClass), handler);
        return nullptr;
    }
    // The shared pointer owns the object from here on, and later calls return this same one.
    m_style.reset(object);
    return m_style;
}

void AssetGraphicStyle::SetStyleObject(std::shared_ptr<OCObject> style)
{
    m_style = std::move(style);
    // Set for a null style too, so that "no style" differs from "not read yet".
    m_ownStyle = true;
    // The read tree describes the old style: it is neither written back nor read again.
    RetainProperty(QString::fromLatin1(kRetainedItemName), nullptr, false);
    CAssetRetainedContent::SetPreview(nullptr);
}

// A style that was read can be made again from "Item". Holders of the shared pointer keep their
// object; the next GetStyleObject builds a new one.
void AssetGraphicStyle::UnloadStyle()
{
    if (!m_ownStyle)
        m_style.reset();
}

void AssetGraphicStyle::Dispose()
{
    CAssetRetainedContent::Dispose();
    UnloadStyle();
}

bool AssetGraphicStyle::GetProperties(IClassProperty* node)
{
    if (!CAssetRetainedContent::GetProperties(node))
        return false;
    // A style that came from the tree has already gone back with the base class's copy, and
    // writing it here as well would store it twice.
    if (!m_ownStyle || !m_style)
        return true;
    if (auto* handler = dynamic_cast<IPropHandler*>(m_style.get()))
        node->PutChild(kStyleNodeName)->PutObject(handler, QString::fromLatin1(kStyleClassName));
    return true;
}

bool AssetGraphicStyle::SetProperties(IClassProperty* node)
{
    // Clearing the flag with the style lets GetStyleObject read the new tree; if it stayed set,
    // the new style would never be looked at.
    m_style.reset();
    m_ownStyle = false;
    return CAssetRetainedContent::SetProperties(node);
}
