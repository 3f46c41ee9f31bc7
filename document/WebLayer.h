#pragma once
// CWebLayer: the layer of a spread that holds its web objects (slices and hotspots). It is drawn in the view's
// overlay pass, above the artwork and never into exported pictures or prints, and keeps a page generator of the
// spread's slices so that it can draw the grid the slices cut the page into.
#include "document/HtmlGenerator.h"
#include "document/Layer.h"

#include <mutex>

class CWebLayer : public CLayer {
    OC_DECLARE_DYNCREATE()
public:
    using CLayer::CLayer;
    bool IsWebLayer() const override { return true; }
    void Accept(CObjectVisitor& visitor) override;

    // Rebuilds the grid from the slices on this layer, in spread units from the pages' top-left corner. Called
    // when slices were added, edited or removed.
    void UpdateSlices();
    // The cells of the last update, in spread units from the pages' top-left corner.
    std::vector<CRect> GetSliceCells() const;
    // Draws the objects, then the grid when there are at least two cells (screen only: draw mode 0).
    void DrawOverlay(OrvexGDI::CRenderContextStack* stack);

private:
    // The view's drawing thread reads the cells while the document's thread rebuilds them.
    mutable std::mutex m_cellsLock;
    std::vector<CRect> m_cells;   // guarded by m_cellsLock
};
