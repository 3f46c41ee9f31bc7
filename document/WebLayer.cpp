/*
 * Computes the grid that a spread's slices cut its pages into, and draws it over the web objects
 * on screen. UpdateSlices stores the cells under a lock and DrawOverlay works on a copy, so
 * drawing never holds the lock.
 */
#include "document/WebLayer.h"

#include "document/Spread.h"
#include "document/WebObjects.h"
#include "objects/ObjectVisitor.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/geom/O2DLtGeneral.h"

OC_IMPLEMENT_DYNCREATE(CWebLayer, "CWebLayer")

namespace {

// COLORREF keeps blue in the high byte of its three, so 0xFF0000 is blue and not red.
constexpr COLORREF kGridBlue = 0xFF0000;
constexpr COLORREF kGridWhite = 0xFFFFFF;

} // namespace

void CWebLayer::Accept(CObjectVisitor& visitor)
{
    visitor.VisitWebLayer(this);
}

void CWebLayer::UpdateSlices()
{
    std::vector<CRect> cells;
    if (const CSpread* spread = GetSpread()) {
        CHTMLGenerator generator;
        const CRect pages = spread->GetPagesRect();
        generator.SetPageRect(pages);
        // Hotspots are left out, since only slices divide the page.
        WebObjects::AddTo(generator, WebObjects::Find(GetObjects()), spread, true, false);
        generator.Generate(pages.Size());
        for (int i = 0; i < generator.GetCellCount(); ++i)
            cells.push_back(generator.GetCellRect(i));
    }
    // The lock covers only the handover; generating the cells happens before it. Without a spread
    // the empty list clears the old grid.
    const std::lock_guard lock(m_cellsLock);
    m_cells = std::move(cells);
}

std::vector<CRect> CWebLayer::GetSliceCells() const
{
    const std::lock_guard lock(m_cellsLock);
    return m_cells;
}

void CWebLayer::DrawOverlay(OrvexGDI::CRenderContextStack* stack)
{
    if (!stack || stack->GetDrawMode() != 0 || !IsVisible())
        return;
    DrawObjects(stack);
    const std::vector<CRect> cells = GetSliceCells();
    const CSpread* spread = GetSpread();
    if (cells.size() < 2 || !spread)
        return;
    const CRect pages = spread->GetPagesRect();
    const O2DLtGeneral toDevice = stack->GetCurrentTransform();
    const auto drawGrid = [&](COLORREF colour, int widen) {
        stack->PushPen(MakePtr<OrvexGDI::CGDIPen>(colour, 255, 1.0));
        for (CRect cell : cells) {
            // The shift to spread coordinates must precede the transform, while the widening
            // follows it and so stays the same at every zoom. A device cell from 10 to 50 is drawn
            // white from 9 to 51, then blue from 10 to 50.
            cell.OffsetRect(pages.left, pages.top);
            toDevice.ApplyToMaxRect(cell);
            cell.InflateRect(widen, widen);
            stack->DeviceRectangle(cell, false);
        }
        stack->PopPen();
    };
    // Blue edged with white: the grid shows on dark and light artwork alike.
    drawGrid(kGridWhite, 1);
    drawGrid(kGridBlue, 0);
}
