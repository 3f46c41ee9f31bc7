/*
 * Collects the layers of one edit in the order they are added; a layer added twice is listed
 * twice.
 */
#include "document/LayersEditHint.h"

#include "document/Layer.h"

CLayersEditHint::CLayersEditHint(int flags) : m_flags(flags) {}

CLayersEditHint::~CLayersEditHint() = default;

QString CLayersEditHint::GetRuntimeClassName() const { return QStringLiteral("CLayersEditHint"); }

void CLayersEditHint::AddLayer(const CPtr<CLayer>& layer)
{
    if (layer)
        m_layers.push_back(layer);
}
