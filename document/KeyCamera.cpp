/*
 * Finds a spread's camera by a plain scan that steps over null layers and stops at the first hit;
 * nothing is kept between calls.
 */
#include "document/KeyCamera.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/BaseDo.h"
#include "render/ObjectKinds.h"

CPtr<CBaseDo> GetKeyCamera(const CSpread* spread)
{
    if (!spread)
        return nullptr;
    for (const CPtr<CLayer>& layer : spread->GetLayers()) {
        if (!layer)
            continue;
        for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
            if (ObjectKind::Is(object.get(), ObjectKind::KeyCamera))
                return object;
        }
    }
    return nullptr;
}
