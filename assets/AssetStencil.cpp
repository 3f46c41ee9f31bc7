/*
 * Holds a stencil as a parsed entry, as the retained "Stencil" tree it was read from, or as both.
 * EnsureStencil goes from tree to entry on demand, and UnloadStencil drops the entry again while
 * the tree can bring it back. Parsing, drawing, copying and writing go through the functions of
 * AssetStencilContent, which may be unset and are tested before use. A stencil set in memory has
 * no tree, so its entry is the sole copy and has to survive unloading.
 */
#include "assets/AssetStencil.h"

#include "assets/AssetPreview.h"
#include "assets/AssetStencilContent.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCPropertyTreeCopy.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/IClassProperty.h"

#include <utility>

OC_IMPLEMENT_DYNCREATE(AssetStencil, "AssetStencil")

namespace {

const QString kAssetStencilContent = QStringLiteral("Stencil");

} // namespace

AssetStencil::AssetStencil() = default;

AssetStencil::AssetStencil(std::shared_ptr<Stencil> entry) : m_entry(std::move(entry)) {}

AssetStencil::AssetStencil(const AssetStencil& other)
    : Kernel::CRefCount(), CPreviewAsset(other, PreviewCopy::Share)
{
    // The preview is shared, but a parsed entry is duplicated through the copy function. Without
    // that function, or without a parsed source, the new asset starts with no entry.
    const auto copy = AssetStencilContent::Get().copy;
    if (other.m_entry && copy)
        m_entry = copy(*other.m_entry);
}

AssetStencil::~AssetStencil() = default;

// Does nothing when an entry is present. Without a tree or a reader m_entry stays null, so callers
// test it afterwards.
void AssetStencil::EnsureStencil()
{
    if (m_entry)
        return;
    const auto read = AssetStencilContent::Get().read;
    if (IClassProperty* retained = FindProperty(kAssetStencilContent); retained && read)
        m_entry = read(retained);
}

std::shared_ptr<Stencil> AssetStencil::GetStencil()
{
    EnsureStencil();
    return m_entry;
}

void AssetStencil::SetStencil(std::shared_ptr<Stencil> entry)
{
    m_entry = std::move(entry);
    // With the tree gone, UnloadStencil keeps the new entry and GetProperties cannot fall back on
    // the old content. The preview goes too, as it showed the old stencil.
    RetainProperty(kAssetStencilContent, nullptr, false);
    SetPreview(nullptr);
}

bool AssetStencil::SetStencilFromObject(const CPtr<CBaseDo>& object)
{
    const auto make = AssetStencilContent::Get().fromObject;
    std::shared_ptr<Stencil> entry = make ? make(object) : nullptr;
    // On failure the present stencil and its preview are left as they were.
    if (!entry)
        return false;
    SetStencil(std::move(entry));
    return true;
}

void AssetStencil::UnloadStencil()
{
    if (FindProperty(kAssetStencilContent))
        m_entry = nullptr;
}

CPtr<OrvexGDI::CLtBitmap> AssetStencil::DrawPreview()
{
    // Remembers whether the entry was there before, so that drawing leaves the asset as it found
    // it: an entry parsed just for the picture is let go, one already in use stays.
    const bool wasParsed = m_entry != nullptr;
    EnsureStencil();
    const auto render = AssetStencilContent::Get().renderPreview;
    CPtr<OrvexGDI::CLtBitmap> preview =
        m_entry && render ? render(*m_entry, CSize(kAssetPreviewSide, kAssetPreviewSide)) : nullptr;
    if (!wasParsed)
        UnloadStencil();
    return preview;
}

CPtr<OrvexGDI::MipMap> AssetStencil::GetMipMap() { return CreateMipMapPreview(); }

// Builds a new mip map on each call and stores none here; parsing is temporary, as in DrawPreview.
CPtr<OrvexGDI::MipMap> AssetStencil::CreateMipMapPreview()
{
    const bool wasParsed = m_entry != nullptr;
    EnsureStencil();
    const auto build = AssetStencilContent::Get().createMipMap;
    CPtr<OrvexGDI::MipMap> mipMap = m_entry && build ? build(*m_entry, AssetMipMapSizes()) : nullptr;
    if (!wasParsed)
        UnloadStencil();
    return mipMap;
}

void AssetStencil::Dispose()
{
    DisposePreview(FindProperty(kAssetStencilContent) != nullptr);
    UnloadStencil();
}

bool AssetStencil::SetProperties(IClassProperty* node)
{
    if (!CAsset::SetProperties(node))
        return false;
    RetainPreview(node);
    RetainProperty(kAssetStencilContent, node->GetChild("Stencil"), false);
    // The old entry must go, or EnsureStencil would return early and the new tree would not be
    // read.
    m_entry = nullptr;
    return true;
}

bool AssetStencil::GetProperties(IClassProperty* node)
{
    if (!CAsset::GetProperties(node))
        return false;
    WritePreview(node);
    // A summary ends with the common properties and the preview, without the stencil itself.
    if (IsSummaryMode(node))
        return true;
    // An entry never parsed goes back as it was read.
    const auto write = AssetStencilContent::Get().write;
    // A parsed entry comes first, as it is the current state. Without an entry or a writer the
    // retained tree is copied, and with neither source an empty node appears only if defaults are
    // written.
    if (m_entry && write)
        write(*m_entry, node->PutChild("Stencil"));
    else if (const IClassProperty* retained = FindProperty(kAssetStencilContent))
        CopyPropertyTree(*retained, *node->PutChild("Stencil"));
    else if (node->WritesDefaults())
        node->PutChild("Stencil");
    return true;
}
