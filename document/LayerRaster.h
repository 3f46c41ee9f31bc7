#pragma once
// CLayerRaster: the picture a layer with raster content keeps of itself, and whether that picture still shows
// the layer. A project's layer pictures are read into it; a valid one is written back instead of drawing the
// layer again.
#include "platform/kernel/Ptr.h"

namespace OrvexGDI {
class CLtBitmap;
}

class CLayerRaster {
public:
    // Create: no picture, not valid.
    CLayerRaster();
    ~CLayerRaster();
    CLayerRaster(const CLayerRaster&) = delete;
    CLayerRaster& operator=(const CLayerRaster&) = delete;

    // Inspect
    const CPtr<OrvexGDI::CLtBitmap>& GetBitmap() const { return m_bitmap; }
    bool IsValid() const { return m_valid; }
    // The picture when the record is valid and holds one, else null.
    CPtr<OrvexGDI::CLtBitmap> GetValidBitmap() const;

    // Change
    void SetBitmap(const CPtr<OrvexGDI::CLtBitmap>& bitmap);
    void SetValid(bool valid) { m_valid = valid; }

private:
    CPtr<OrvexGDI::CLtBitmap> m_bitmap;
    bool m_valid = false;
};
