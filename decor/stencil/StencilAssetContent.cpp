// The stencil entries behind the model's stencil assets: read and written as the stored categories keep them,
// drawn by the draw-object preview creator.
#include "assets/AssetStencilContent.h"
#include "decor/assets/DrawObjectPreviewCreator.h"
#include "decor/stencil/Stencil.h"
#include "decor/stencil/StencilDrawObject.h"
#include "objects/BaseDo.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"

namespace {

// The caller gets either an entry that holds a stencil object or null, not an empty entry.
std::shared_ptr<Stencil> readAssetStencilEntry(IClassProperty* node)
{
    auto entry = std::make_shared<Stencil>();
    return entry->SetProperties(node) ? entry : nullptr;
}

void writeAssetStencilEntry(Stencil& entry, IClassProperty* node)
{
    entry.GetProperties(node);
}

// The new entry has its own punch flag but shares the draw object with the old one.
std::shared_ptr<Stencil> copyAssetStencilEntry(const Stencil& entry)
{
    return std::make_shared<Stencil>(entry);
}

// A StencilDrawObject is used as it is; any other object is first wrapped in a new one, so
// ordinary shapes can become stencils too.
std::shared_ptr<Stencil> assetStencilEntryFrom(const CPtr<CBaseDo>& object)
{
    if (!object)
        return nullptr;
    if (dynamic_cast<StencilDrawObject*>(object.get()))
        return std::make_shared<Stencil>(object);
    return std::make_shared<Stencil>(CPtr<CBaseDo>(MakePtr<StencilDrawObject>(object)));
}

CPtr<OrvexGDI::CLtBitmap> renderAssetStencilPreview(const Stencil& entry, const CSize& size)
{
    return entry.HasDrawObject() ? RenderPreview(entry.GetDrawObject().get(), size) : nullptr;
}

CPtr<OrvexGDI::MipMap> createAssetStencilMipMap(const Stencil& entry, const std::vector<CSize>& sizes)
{
    return entry.HasDrawObject() ? CreateMipMap(entry.GetDrawObject().get(), sizes) : nullptr;
}

// Hands out the entry's own object, not a copy, and null for an empty entry.
CPtr<CBaseDo> assetStencilDrawObject(const Stencil& entry)
{
    return entry.GetDrawObject();
}

// The initialiser runs as a side effect of setting up this constant, before main in an ordinary
// program, and connects the model to the functions above. Everything here has internal linkage, so
// no other source can refer to it by name; if the code is put in a static library, the linker must
// be told to keep it or the hooks are not installed.
const bool s_assetStencilContentInstalled = [] {
    AssetStencilContent::Hooks hooks;
    hooks.read = &readAssetStencilEntry;
    hooks.write = &writeAssetStencilEntry;
    hooks.copy = &copyAssetStencilEntry;
    hooks.fromObject = &assetStencilEntryFrom;
    hooks.renderPreview = &renderAssetStencilPreview;
    hooks.createMipMap = &createAssetStencilMipMap;
    hooks.drawObject = &assetStencilDrawObject;
    AssetStencilContent::Install(hooks);
    return true;
}();

} // namespace
