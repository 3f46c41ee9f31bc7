#pragma once
// The key camera of a key-frame animation frame: the camera object whose view the frame's output shows.
#include "platform/kernel/Ptr.h"

class CBaseDo;
class CSpread;

// The first camera object among the top-level objects of the spread's layers (layer order, then stacking
// order); null for a null spread or when there is none.
CPtr<CBaseDo> GetKeyCamera(const CSpread* spread);
