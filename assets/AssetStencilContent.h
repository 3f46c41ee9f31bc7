#pragma once
// What a stencil asset needs of the stencils themselves, which live on the decor floor above: reading and
// writing an entry, copying it, making one from a page object and drawing its pictures. The decor floor installs
// these when the model library loads; until then a stencil asset holds no entry and draws nothing.
#include "platform/kernel/Ptr.h"
#include "platform/win/Size.h"

#include <memory>
#include <vector>

class CBaseDo;
class IClassProperty;
class Stencil;
namespace OrvexGDI {
class CLtBitmap;
class MipMap;
}

namespace AssetStencilContent {

struct Hooks {
    // The entry the node describes; null when it gives no stencil object.
    std::shared_ptr<Stencil> (*read)(IClassProperty* node) = nullptr;
    // The entry written into node.
    void (*write)(Stencil& entry, IClassProperty* node) = nullptr;
    // A new entry sharing the source's stencil object.
    std::shared_ptr<Stencil> (*copy)(const Stencil& entry) = nullptr;
    // A new entry holding a stencil object converted from object; null for no object.
    std::shared_ptr<Stencil> (*fromObject)(const CPtr<CBaseDo>& object) = nullptr;
    // The entry's stencil object drawn into size pixels; null when it has none.
    CPtr<OrvexGDI::CLtBitmap> (*renderPreview)(const Stencil& entry, const CSize& size) = nullptr;
    // The same at each size, largest first; null when it has none.
    CPtr<OrvexGDI::MipMap> (*createMipMap)(const Stencil& entry, const std::vector<CSize>& sizes) = nullptr;
    // The entry's stencil object, for walks over a pack's draw objects; null when it has none.
    CPtr<CBaseDo> (*drawObject)(const Stencil& entry) = nullptr;
};

void Install(const Hooks& hooks);
// Every member null until the decor floor installed its hooks.
const Hooks& Get();

} // namespace AssetStencilContent
