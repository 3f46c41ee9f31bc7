/*
 * Keeps a calendar's settings and hands layout, cells and drawing to a design object that is
 * replaced whenever the type is set anew. The design holds its own copies of area, options and row
 * count, so a changed setting takes effect only after the matching push or a rebuild. Lookups lay
 * the cells out before they search. Drawing has two routes, straight into a render target or
 * through a bitmap for the context stack, and both apply the object's transform around the same
 * design Render. Without a design, drawing and lookups do nothing.
 */
#include "decor/CalendarDrawObject.h"

#include "decor/CalendarDesigns.h"
#include "decor/PropertyValues.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <cmath>

OC_IMPLEMENT_DYNCREATE(CalendarDrawObject, "CalendarDrawObject")

namespace {

constexpr unsigned kCalendarTypeName = 973;   // "Calendar"
// The largest picture side the stack path draws a calendar into; larger views draw it scaled up.
constexpr double kCalendarStackMaxPixels = 4096.0;

// A row count for cells saved without one: 35 cells are 5 rows, anything else 6.
quint8 RowCountFromCells(const IClassProperty* node)
{
    const IClassProperty* cells = node ? node->GetChild("Cells") : nullptr;
    if (!cells)
        return 6;
    std::vector<IClassProperty*> items;
    cells->GetItems(IClassProperty::ITEM_TAG, items);
    return items.size() == 35 ? 5 : 6;
}

} // namespace

CalendarDrawObject::CalendarDrawObject() = default;
CalendarDrawObject::~CalendarDrawObject() = default;

// ---- Settings ----

void CalendarDrawObject::RebuildDesign()
{
    // The old design goes away with its cells, so pointers from FindCellAt or FindCellByDate
    // dangle after this call. Callers that want content fill the new design afterwards, as
    // CopyFrom and SetProperties do.
    m_design = CreateCalendarDesign(CalendarType, this);
    if (m_design) {
        m_design->Area = Area;
        m_design->Options = Options;
        m_design->RowCount = RowCount;
    }
    InvalidateCachedGeometry();
}

void CalendarDrawObject::PushAreaToDesign()
{
    if (m_design)
        m_design->Area = Area;
    // GetCurves builds the outline from the content rectangle, so geometry cached for the old area
    // must not be used again.
    InvalidateCachedGeometry();
}

void CalendarDrawObject::PushOptionsToDesign()
{
    if (m_design)
        m_design->Options = Options;
}

void CalendarDrawObject::PushRowCountToDesign()
{
    OC_VERIFY(RowCount == 5 || RowCount == 6);
    if (m_design)
        m_design->RowCount = RowCount;
}

CRect CalendarDrawObject::GetContentRect() const { return m_design ? m_design->GetContentRect() : CRect(); }

// ---- Cells ----

// Each lookup lays the cells out first, so that it finds them where the current settings put them even before
// the next render.
Calendar::Cell* CalendarDrawObject::FindCellAt(const CPoint& spreadPoint)
{
    LayoutCells();
    return m_design ? m_design->FindCellAt(spreadPoint) : nullptr;
}

Calendar::Cell* CalendarDrawObject::FindCellByDate(const CalendarDate& date)
{
    LayoutCells();
    return m_design ? m_design->FindCellByDate(date) : nullptr;
}

CRect CalendarDrawObject::SetHoverCell(const CPoint& spreadPoint)
{
    if (!m_design)
        return {};
    LayoutCells();
    CRect changed = m_design->SetHoverCell(spreadPoint);
    // The design answers in calendar coordinates and the caller redraws on the spread. An empty
    // result is left alone, as a transform could move it away from the origin.
    if (!changed.IsRectEmpty())
        GetTransform().ApplyToMaxRect(changed);
    return changed;
}

void CalendarDrawObject::SetDropTarget(const CPoint& spreadPoint, CPtr<CBitmap> picture)
{
    LayoutCells();
    if (m_design)
        m_design->SetDropTarget(spreadPoint, std::move(picture));
}

bool CalendarDrawObject::IsDropTargetDayCell() const { return m_design && m_design->IsDropTargetDayCell(); }

void CalendarDrawObject::ClearDropTarget()
{
    if (m_design)
        m_design->ClearDropTarget();
}

void CalendarDrawObject::LayoutCells()
{
    if (m_design)
        m_design->PrepareCells();
}

// ---- CBaseDo ----

void CalendarDrawObject::GetCurves(O2DPolyPolyCurve& curves)
{
    const CRect content = GetContentRect();
    if (content.IsRectEmpty())
        return;
    O2DPolyCurve outline;
    outline.AddRect(content);
    outline.Transform(GetTransform());
    curves.Add(outline);
}

const O2DLtGeneral& CalendarDrawObject::GetLocalTransform() const { return GetTransform(); }

CRect CalendarDrawObject::GetFrameRect() { return GetContentRect(); }

QString CalendarDrawObject::GetSelectToolClass() const { return QStringLiteral("CalendarMouseTool"); }

QString CalendarDrawObject::GetTypeName() const
{
    static const QString name = LoadResString(kCalendarTypeName);
    return name;
}

void CalendarDrawObject::CopyFrom(CBaseDo* other)
{
    CFilledDo::CopyFrom(other);
    auto* source = dynamic_cast<CalendarDrawObject*>(other);
    // Copying from itself has to stop here: RebuildDesign would destroy the very cells that are to
    // be copied.
    if (!source || source == this)
        return;
    Area = source->Area;
    Options = source->Options;
    RowCount = source->RowCount;
    CalendarType = source->CalendarType;
    // The settings have to be in place by now, because the rebuild copies them into the new
    // design; the cells can only follow once that design exists.
    RebuildDesign();
    if (m_design && source->m_design)
        m_design->CopyCellContentFrom(*source->m_design);
}

void CalendarDrawObject::RenderContent(RenderTargetContext* context)
{
    // Render(context) is asked last, only once there is a design and a target to draw into, and a
    // false result skips the drawing.
    if (!m_design || !context || !context->GetRenderTarget() || !Render(context))
        return;
    OrvexGDI::IRenderTarget& target = *context->GetRenderTarget();
    target.PushWorldTransform(GetTransform());
    m_design->Render(target);
    target.PopWorldTransform();
}

void CalendarDrawObject::DrawContent(CRenderContextStack* stack)
{
    if (!m_design || !stack || !IsVisibleIn(stack))
        return;
    const CRect bounds = GetBounds();
    if (bounds.IsRectEmpty())
        return;
    CRect device = bounds;
    stack->GetRasterTransform().ApplyToMaxRect(device);
    const double longest = std::max(device.Width(), device.Height());
    // The longer side is capped and the shape kept: a view of 8192 by 6000 pixels gives fit 0.5
    // and a bitmap of 4096 by 3000. The lower limit of 1 below keeps a very thin calendar from
    // asking for a bitmap without pixels.
    const double fit = longest > kCalendarStackMaxPixels ? kCalendarStackMaxPixels / longest : 1.0;
    const CSize pixels(std::max(1, int(std::lround(device.Width() * fit))),
                       std::max(1, int(std::lround(device.Height() * fit))));
    const CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(pixels);
    if (!target)
        return;
    // Moves the corner of the bounds to 0,0 first and scales after that. The factors use the
    // rounded pixel counts, so the bounds fill the bitmap exactly: 200000 units on 1000 pixels
    // give 0.005, and a point 50000 from the left lands on pixel 250.
    O2DLtGeneral toPixels(O2DLtTranslate(-bounds.left, -bounds.top));
    toPixels += O2DLtScale(double(pixels.cx) / bounds.Width(), double(pixels.cy) / bounds.Height());
    target->SetViewTransform(toPixels);
    target->PushWorldTransform(GetTransform());
    m_design->Render(*target);
    target->PopWorldTransform();
    if (const CPtr<CLtBitmap> picture = target->GetBitmap())
        stack->DrawBitmap(picture.get(), bounds);
}

bool CalendarDrawObject::HitTest(const CPoint& point, int tolerance, bool outlineOnly, bool lineAsThin, bool)
{
    // The caller's last argument is left unnamed and replaced by true, so the interior counts
    // whatever was asked for.
    return CFilledDo::HitTest(point, tolerance, outlineOnly, lineAsThin, true);
}

bool CalendarDrawObject::GetProperties(IClassProperty* node)
{
    if (!node || !CFilledDo::GetProperties(node))
        return false;
    node->PutValue("Area", CVariant(static_cast<const RECT&>(Area)));
    node->PutValue("CalendarType", CVariant(CalendarType));
    Options.GetProperties(node->PutChild("CalendarOptions"));
    node->PutValue("CalendarRowCount", CVariant(quint32(RowCount)));
    if (m_design)
        m_design->GetProperties(node);
    return true;
}

bool CalendarDrawObject::SetProperties(IClassProperty* node)
{
    if (!node || !CFilledDo::SetProperties(node))
        return false;
    if (!GetPropertyRect(node, "Area", Area) && node->ResetsMissing())
        Area = CRect();
    GetPropertyInt(node, "CalendarType", CalendarType);
    if (const IClassProperty* options = node->GetChild("CalendarOptions"))
        Options.SetProperties(options);
    // Cells saved without a usable row count keep their places: the count follows from how many there are.
    if (!GetPropertyByte(node, "CalendarRowCount", RowCount) && node->ResetsMissing())
        RowCount = 0;
    // Catches a missing count, set to 0 just above, and a stored value such as 7. With 35 saved
    // cells the result is 5, with 42 it is 6. If the node does not reset missing values, a valid
    // current count stays.
    if (RowCount != 5 && RowCount != 6)
        RowCount = RowCountFromCells(node);
    // All settings are read before this, and the cells after it: cells loaded earlier would go
    // into the design that is dropped here.
    RebuildDesign();
    if (m_design)
        m_design->SetProperties(node);
    return true;
}
