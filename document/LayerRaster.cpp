/*
 * Hands out the kept picture only while the record is marked valid; replacing the picture leaves
 * that mark unchanged.
 */
#include "document/LayerRaster.h"

#include "platform/gdi/LtBitmap.h"

CLayerRaster::CLayerRaster() = default;
CLayerRaster::~CLayerRaster() = default;

CPtr<OrvexGDI::CLtBitmap> CLayerRaster::GetValidBitmap() const
{
    if (!m_valid)
        return nullptr;
    return m_bitmap;
}

void CLayerRaster::SetBitmap(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    m_bitmap = bitmap;
}
