#pragma once
// Pictures of one draw object for grids and asset previews: the object fitted into a transparent 32-bit
// picture with its aspect ratio kept, and the same at several sizes packed into a mip map. Each picture is a
// full draw of the object, so callers keep what they get.
#include "platform/kernel/Ptr.h"
#include "platform/win/Size.h"

#include <vector>

class CBaseDo;
namespace OrvexGDI {
class CLtBitmap;
class MipMap;
}

// The object's render bounds drawn centred into size pixels (straight alpha, transparent where nothing is
// drawn). Null for a null object or a size that is not positive; a transparent picture for an object that
// covers no area.
CPtr<OrvexGDI::CLtBitmap> RenderPreview(CBaseDo* object, const CSize& size);

// The object drawn at each size, largest first: the first picture is the base, the others its smaller levels.
// Null for a null object or an empty list.
CPtr<OrvexGDI::MipMap> CreateMipMap(CBaseDo* object, const std::vector<CSize>& sizes);
