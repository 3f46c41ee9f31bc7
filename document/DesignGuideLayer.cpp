#include "document/DesignGuideLayer.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"

OC_IMPLEMENT_DYNCREATE(CDesignGuideLayer, "CDesignGuideLayer")

namespace {
constexpr unsigned kOverlayLayerNameId = 987;
constexpr quint32 kDesignGuideColour = 0xFF00AF;
}

CDesignGuideLayer::CDesignGuideLayer() : CLayer(LoadResString(kOverlayLayerNameId))
{
    SetColour(kDesignGuideColour);
    SetFlag(kPrintable, false);
}
