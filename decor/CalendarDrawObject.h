#pragma once
// CalendarDrawObject: a page object that shows one month as a grid of day cells in one of ten designs. It holds
// only what defines the month (area, design, options, week rows); its design object keeps the cells, lays them
// out and draws. Its Area, the cells and everything drawn are in its own coordinates, which its transform places
// on the spread. Selecting calendars makes the calendar tool current.
#include "decor/CalendarDrawObjectImplementation.h"
#include "decor/CalendarOptions.h"
#include "objects/FilledDo.h"

#include <memory>

class CalendarDrawObject : public CFilledDo {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kNoDesign = 10;

    CalendarDrawObject();
    ~CalendarDrawObject() override;

    // ---- Settings (every writer pushes what it wrote into the design) ----
    CRect Area;
    qint32 CalendarType = kNoDesign;
    CalendarOptions Options;
    quint8 RowCount = 0;

    // Replaces the design by a new one for CalendarType (none outside 0..9) with empty cells.
    void RebuildDesign();
    void PushAreaToDesign();
    void PushOptionsToDesign();
    // A row count other than 5 or 6 is a failed check and is pushed all the same.
    void PushRowCountToDesign();
    CalendarDrawObjectImplementation* GetDesign() const { return m_design.get(); }
    CRect GetContentRect() const;

    // ---- Cells (nothing, null or empty without a design) ----
    Calendar::Cell* FindCellAt(const CPoint& spreadPoint);
    Calendar::Cell* FindCellByDate(const CalendarDate& date);
    // The rectangle on the spread to redraw.
    CRect SetHoverCell(const CPoint& spreadPoint);
    void SetDropTarget(const CPoint& spreadPoint, CPtr<CBitmap> picture);
    bool IsDropTargetDayCell() const;
    void ClearDropTarget();
    // Lays the cells out for the current settings now rather than at the next render.
    void LayoutCells();

    // ---- CBaseDo ----
    void GetCurves(O2DPolyPolyCurve& curves) override;
    bool IsShapeClosed() const override { return true; }
    const O2DLtGeneral& GetLocalTransform() const override;
    // The content rectangle in the calendar's own coordinates, which its local transform places.
    CRect GetFrameRect() override;
    QString GetSelectToolClass() const override;
    QString GetTypeName() const override;
    // The settings and a fresh design holding copies of the source's cells (their pictures shared).
    void CopyFrom(CBaseDo* other) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    // Anywhere inside the outline hits, though the calendar carries no fill.
    bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                 bool forceInterior = false) override;
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::unique_ptr<CalendarDrawObjectImplementation> m_design;
};
