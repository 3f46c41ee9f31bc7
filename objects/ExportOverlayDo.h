#pragma once
// CExportOverlayDo: the export overlay guide of a design-guide layer. Its rectangle marks the area an export
// takes; while it is the sole selection it is active, and the other guides of its layer step back from view.
#include "objects/QShapeDo.h"

class CExportOverlayDo : public CQShapeDo {
    OC_DECLARE_DYNCREATE()
public:
    CExportOverlayDo() = default;

    // A guide like the composition guides: never copied or resized with the selection, drawn on the overlay.
    bool IsGuideOverlay() const override { return true; }
    bool IsOverlayObject() const override { return true; }

    bool IsActive() const { return m_active; }
    // Returns whether the flag changed.
    bool SetActive(bool active);
    // The area the overlay marks: the render bounds of its shape.
    CRect GetAreaBounds() { return GetRenderBounds(); }

private:
    bool m_active = false;
};
