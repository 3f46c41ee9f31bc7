/*
 * Draws a container whose children are one clipping shape plus the content that shows inside it.
 * The shape is the first or the last child depending on m_order, and the drawing, bounds and
 * persistence code relies on that choice. The style then decides what is painted: content alone,
 * content with a line around it, or the shape beneath the content with its line repeated on top.
 * RecalcBounds derives the cached rectangles and m_outline from the shape, and the line drawing
 * later reads that outline under the object's lock. Code that changes style, order, feather or
 * line style must therefore call InvalidateCachedGeometry.
 */
#include "objects/PortholeDo.h"

#include "attributes/ObjectLook.h"

#include "objects/ClipFrameDo.h"
#include "objects/DoFX.h"
#include "objects/ExportTarget.h"
#include "objects/FilledDo.h"
#include "objects/NewBitmapDo.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <climits>
#include <mutex>

OC_IMPLEMENT_DYNCREATE(CPortholeDo, "CPortholeDo")

namespace {

// String resource ids. GetTypeName picks among the three type names by style, and
// GetPromptStringId returns the prompt.
constexpr unsigned kIdsPortholePrompt = 1522;
constexpr unsigned kIdsCroppedType = 1809;
constexpr unsigned kIdsClippedType = 1810;
constexpr unsigned kIdsPortholeType = 1118;
// Render-context flags of the clipped style on a stack: the shape's fill pass, then its line pass.
constexpr unsigned kShapeFillPassFlag = 16;
constexpr unsigned kShapeLinePassFlag = 32;

// Sets a stack flag for a scope and restores its old value.
class CStackFlagScope {
public:
    // The old value is read in the initialiser list, before the body overwrites the flag. Nested
    // scopes on one flag therefore unwind correctly, since the inner one puts back what the outer
    // one had set.
    CStackFlagScope(CRenderContextStack& stack, unsigned flag, bool on)
        : m_stack(stack), m_flag(flag), m_old(stack.GetRCFlag(flag))
    {
        m_stack.SetRCFlag(m_flag, on);
    }
    ~CStackFlagScope() { m_stack.SetRCFlag(m_flag, m_old); }
    // Not copyable, because a second instance would restore the flag a second time at some later
    // moment.
    CStackFlagScope(const CStackFlagScope&) = delete;
    CStackFlagScope& operator=(const CStackFlagScope&) = delete;

private:
    CRenderContextStack& m_stack;
    unsigned m_flag;
    bool m_old;
};

// Suppresses a render target's brush and effects (not its pen) for a scope.
class CLineOnlyScope {
public:
    // The effects state is read before the body changes it, so a target whose effects were already
    // suppressed stays that way after the scope. The pen is switched on explicitly, since the line
    // is the one thing this pass has to paint.
    explicit CLineOnlyScope(OrvexGDI::IRenderTarget& target) : m_target(target), m_effects(target.HasSupressedEffects())
    {
        m_target.SetSupressPen(false);
        m_target.SetSupressBrush(true);
        m_target.SetSupressEffects(true);
    }
    ~CLineOnlyScope()
    {
        m_target.SetSupressBrush(false);
        m_target.SetSupressEffects(m_effects);
    }
    CLineOnlyScope(const CLineOnlyScope&) = delete;
    CLineOnlyScope& operator=(const CLineOnlyScope&) = delete;

private:
    OrvexGDI::IRenderTarget& m_target;
    bool m_effects;
};

} // namespace

// The line style starts as a "none" object instead of a null pointer because ApplyLook
// dereferences it. CopyFrom and SetProperties keep the same rule.
CPortholeDo::CPortholeDo() : CContainerDo(6), m_lineStyle(std::make_unique<OrvexGDI::CLineStyleNone>())
{
    SetExposesChildren(true);
}

CPortholeDo::~CPortholeDo() = default;

// ---- Children ----

int CPortholeDo::GetShapeIndex() const
{
    const int count = GetCount();
    // An empty container has no shape, and -1 also matches no child index in the loops that skip
    // the shape. With four children the shape is index 0 when m_order is non-zero and index 3 when
    // it is 0.
    if (count == 0)
        return -1;
    return m_order != 0 ? 0 : count - 1;
}

// Returns the clipping shape, not the children seen through it; those come from ContentChildren.
// Calling this on an empty container fails the OC_VERIFY check and gives null, so callers that
// expect to meet an empty one test GetCount first.
CPtr<CBaseDo> CPortholeDo::GetContent()
{
    const int index = GetShapeIndex();
    if (!OC_VERIFY(index >= 0))
        return nullptr;
    return GetChild(index);
}

CPtr<const CBaseDo> CPortholeDo::GetContentConst() const
{
    const int index = GetShapeIndex();
    if (!OC_VERIFY(index >= 0))
        return nullptr;
    return GetChild(index);
}

// The shape counts as not included; the other children do.
bool CPortholeDo::IsChildIncluded(int index) const { return index != GetShapeIndex(); }

// Gathers the children except the shape, in container order, which is also their painting order.
// Null entries are dropped, so callers can use the pointers without testing them. An index in the
// result is not a child index.
std::vector<CPtr<CBaseDo>> CPortholeDo::ContentChildren()
{
    std::vector<CPtr<CBaseDo>> content;
    const int shape = GetShapeIndex();
    const std::vector<CPtr<CBaseDo>> children = ChildrenSnapshot();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        if (i != shape && children[i])
            content.push_back(children[i]);
    }
    return content;
}

// Appends to curves without clearing it. With skipShape false the shape's own curves are gathered
// along with the content's.
void CPortholeDo::GetContentCurves(O2DPolyPolyCurve& curves, bool skipShape)
{
    const int shape = GetShapeIndex();
    const std::vector<CPtr<CBaseDo>> children = ChildrenSnapshot();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        if ((skipShape && i == shape) || !children[i])
            continue;
        children[i]->GetCurves(curves);
    }
}

bool CPortholeDo::IsTopLevelCropOrClip() const
{
    return !HasParent() && (m_style == Cropped || m_style == Clipped);
}

bool CPortholeDo::HasSinglePicture() const
{
    // With exactly two children, the one that is not the shape must be the picture: index 1 if the
    // shape is at 0, otherwise index 0.
    if (GetCount() != 2)
        return false;
    const CPtr<const CBaseDo> content = GetChild(GetShapeIndex() == 0 ? 1 : 0);
    return dynamic_cast<const CNewBitmapDo*>(content.get()) != nullptr;
}

bool CPortholeDo::IsFrameWithPicture() const
{
    // Holds only for an object that is a CClipFrameDo with exactly three children, the picture
    // being the last, at index 2.
    if (!dynamic_cast<const CClipFrameDo*>(this) || GetCount() != 3)
        return false;
    return dynamic_cast<const CNewBitmapDo*>(GetChild(2).get()) != nullptr;
}

// ---- Settings ----

void CPortholeDo::SetStyle(int style)
{
    // The value is stored unchecked. A style outside the three known ones paints nothing, because
    // the drawing switches fall through to their default, and GetTypeName gives it the porthole
    // name.
    m_style = style;
    InvalidateCachedGeometry();
}

void CPortholeDo::SetOrder(int order)
{
    m_order = order;
    InvalidateCachedGeometry();
}

void CPortholeDo::SetFeather(int feather)
{
    // Out-of-range values are clamped, so -5 becomes 0. The cached geometry has to go because the
    // feather widens the render rectangle.
    m_feather = std::clamp(feather, 0, kMaxFeather);
    InvalidateCachedGeometry();
}

// Returns null for a missing line style as well as for one that is not an edge, so a non-null
// result can be used as an edge style directly.
const CLineStyle* CPortholeDo::GetEdgeLineStyle() const
{
    return m_lineStyle && m_lineStyle->IsEdge() ? m_lineStyle.get() : nullptr;
}

// ---- Clip ----

bool CPortholeDo::BuildClipOutline(O2DPolyPolyCurve& clip)
{
    const CPtr<CBaseDo> shape = GetContent();
    if (!shape)
        return false;
    DrawObjectList pieces;
    shape->ConvertToCurves(pieces);
    O2DPolyPolyCurve gathered;
    for (const CPtr<CBaseDo>& piece : pieces) {
        if (piece)
            piece->GetCurves(gathered);
    }
    // The shape may convert into several pieces, each giving its own poly-curve. They are merged
    // so that the clip is one compound area: two parts with 1 and 3 curves become one entry with 4
    // curves.
    O2DPolyCurve joined;
    for (int i = 0; i < gathered.GetSize(); ++i) {
        const O2DPolyCurve& part = gathered.GetAt(i);
        for (int k = 0; k < part.GetSize(); ++k)
            joined.Add(part.GetAt(k));
    }
    if (!OC_VERIFY(joined.GetSize() > 0))
        return false;
    clip.Add(joined);
    return true;
}

bool CPortholeDo::ComputeLineOutline(O2DPolyPolyCurve& outline, const CLineStyle* style)
{
    // Cleared first, so that the caller has an empty outline whenever the result is false.
    // RecalcBounds stores the outline in either case.
    outline.DeleteAll();
    if (!style || style->IsNone() || !GetContent())
        return false;
    // The visible area is the shape wherever the content covers it; with content that fills the shape (the
    // usual photo in a frame) that is the shape's own outline.
    O2DPolyPolyCurve clip;
    if (!BuildClipOutline(clip))
        return false;
    outline = clip;
    return outline.GetSize() > 0;
}

// ---- Drawing ----

void CPortholeDo::RenderContent(RenderTargetContext* context)
{
    if (GetCount() == 0 || !Render(context))
        return;
    switch (m_style) {
    case Porthole:
        RenderPorthole(context);
        break;
    case Cropped:
        RenderCropped(context);
        break;
    case Clipped:
        RenderClipped(context);
        break;
    default:
        break;
    }
}

void CPortholeDo::DrawContent(CRenderContextStack* stack)
{
    if (GetCount() == 0 || !IsVisibleIn(stack))
        return;
    switch (m_style) {
    case Porthole:
        DrawPorthole(stack);
        break;
    case Cropped:
        DrawCropped(stack);
        break;
    case Clipped:
        DrawClipped(stack);
        break;
    default:
        break;
    }
}

// Draws the content between a matching push and pop of the clip area. The feather travels in the
// clip options, so it softens the edge of the clip and the children need not know about it.
void CPortholeDo::renderContentClipped(RenderTargetContext* context, const O2DPolyPolyCurve& clip)
{
    OrvexGDI::IRenderTarget& target = *context->GetRenderTarget();
    OrvexGDI::RenderTargetClipAreaOptions options;
    options.feather = m_feather;
    options.fillMode = 1;
    target.PushClipArea(clip, options);
    for (const CPtr<CBaseDo>& child : ContentChildren())
        child->DrawToContext(context);
    target.PopClipArea();
}

void CPortholeDo::drawContentClipped(CRenderContextStack* stack, const O2DPolyPolyCurve& clip)
{
    stack->PushClipCurveArea(clip);
    for (const CPtr<CBaseDo>& child : ContentChildren())
        child->Draw(stack);
    stack->PopClipArea();
}

// Shares the clipped path. The tests on m_style inside RenderClipped leave out both passes over
// the shape, so only the clipped content is painted.
void CPortholeDo::RenderPorthole(RenderTargetContext* context)
{
    RenderClipped(context);
}

void CPortholeDo::DrawPlainLine(OrvexGDI::IRenderTarget& target, bool behind)
{
    // RenderCropped calls this before and after the content. The comparison with behind lets a
    // given style through in just one of those calls, so the line is painted once. Edge styles are
    // never painted here.
    if (!m_lineStyle || m_lineStyle->IsNone() || m_lineStyle->IsEdge() || m_lineStyle->IsBehindFill() != behind)
        return;
    O2DPolyPolyCurve outline;
    {
        // The outline is copied under the lock and drawn from the copy, so the lock is not held
        // while the target paints.
        const std::lock_guard lock(GetLock());
        outline = m_outline;
    }
    if (outline.GetSize() == 0)
        return;
    // The pen takes its colour from the object's pen fill and its form from the line style. The
    // null brush leaves the interior unpainted, which would otherwise cover the content when the
    // line comes last.
    const CPtr<CGDIPen> pen = MakePtr<CGDIPen>(GetPenFill(), nullptr, m_lineStyle.get());
    target.DrawPolyPolyCurve(outline, nullptr, pen.get());
}

void CPortholeDo::RenderCropped(RenderTargetContext* context)
{
    OrvexGDI::IRenderTarget& target = *context->GetRenderTarget();
    O2DPolyPolyCurve clip;
    if (!BuildClipOutline(clip))
        return;
    // DrawPlainLine reads m_outline, which RecalcBounds fills, so the geometry is brought up to
    // date before the first line call.
    UpdateCachedGeometry();
    DrawPlainLine(target, true);
    renderContentClipped(context, clip);
    DrawPlainLine(target, false);
}

void CPortholeDo::RenderClipped(RenderTargetContext* context)
{
    OrvexGDI::IRenderTarget& target = *context->GetRenderTarget();
    const CPtr<CBaseDo> shape = GetContent();
    O2DPolyPolyCurve clip;
    if (!shape || !BuildClipOutline(clip))
        return;
    // The porthole shows only the content: the shape is the clip and is not drawn.
    if (m_style == Clipped)
        shape->DrawToContext(context);
    renderContentClipped(context, clip);
    // The content has just covered the inner part of the shape's line, so the shape is drawn again
    // with its brush and effects suppressed, which puts the line back on top without hiding the
    // content.
    if (m_style == Clipped) {
        const CLineOnlyScope lineOnly(target);
        shape->DrawToContext(context);
    }
}

void CPortholeDo::DrawPorthole(CRenderContextStack* stack)
{
    O2DPolyPolyCurve clip;
    if (!BuildClipOutline(clip))
        return;
    drawContentClipped(stack, clip);
}

void CPortholeDo::DrawCropped(CRenderContextStack* stack)
{
    O2DPolyPolyCurve clip;
    if (!BuildClipOutline(clip))
        return;
    drawContentClipped(stack, clip);
}

void CPortholeDo::DrawClipped(CRenderContextStack* stack)
{
    const CPtr<CBaseDo> shape = GetContent();
    O2DPolyPolyCurve clip;
    if (!shape || !BuildClipOutline(clip))
        return;
    {
        // The braces end this scope before the content is drawn, so the fill-pass flag does not
        // reach the children.
        const CStackFlagScope fillPass(*stack, kShapeFillPassFlag, true);
        shape->Draw(stack);
    }
    drawContentClipped(stack, clip);
    // The fill flag is forced off and not merely left alone, because a caller further out may have
    // set it on the same stack. Both scopes last until the method returns and then restore the old
    // values in reverse order.
    const CStackFlagScope noFill(*stack, kShapeFillPassFlag, false);
    const CStackFlagScope linePass(*stack, kShapeLinePassFlag, true);
    shape->Draw(stack);
}

void CPortholeDo::RenderToAlphaBitmap(CExportTarget* target)
{
    if (!target)
        return;
    // A porthole composites its content through a mask, which only a raster shows: it is written as one
    // bitmap whatever its effects.
    if (m_style == Porthole) {
        // If the bitmap export reports failure, the base object's export is used instead.
        if (!ExportAsBitmap(target))
            CBaseDo::RenderToAlphaBitmap(target);
        return;
    }
    O2DPolyPolyCurve clip;
    if (!BuildClipOutline(clip))
        return;
    // The clipped style opens an unnamed outer group around the named one, while the cropped style
    // has the named group only. The condition on the second CloseGroup must stay the same as this
    // one, or the groups no longer balance.
    if (m_style == Clipped)
        target->OpenGroup(QString());
    target->OpenGroup(GetPlainName(0));
    for (const CPtr<CBaseDo>& child : ContentChildren())
        child->RenderToAlphaBitmap(target);
    target->CloseGroup();
    if (m_style == Clipped)
        target->CloseGroup();
}

// ---- Geometry ----

void CPortholeDo::RecalcBounds()
{
    const CPtr<CBaseDo> shape = GetCount() > 0 ? GetContent() : nullptr;
    if (!shape) {
        SetCachedRect(0, CRect());
        SetCachedRect(1, CRect());
        SetCachedRect(2, CRect());
        return;
    }
    O2DPolyPolyCurve outline;
    CRect lineBounds;
    // The edge test may dereference m_lineStyle because ComputeLineOutline returns false for a
    // null style. A plain line widens the bounds here, while no line or an edge style leaves the
    // shape's own line bounds.
    if (ComputeLineOutline(outline, m_lineStyle.get()) && !m_lineStyle->IsEdge()) {
        O2DOutline flat;
        outline.ExpandAdaptive(flat, 250);
        lineBounds = UnionOf(flat.GetBBox(), shape->GetLineBounds(), UnionSkips::Null);
        for (int i = 0; i < outline.GetSize(); ++i) {
            const CRect box = outline.GetAt(i).GetBBox();
            // The line style is asked about the four corners of each outline box, so that whatever
            // it adds beyond the path itself is part of the line bounds.
            const std::vector<POINT> corners = {POINT{box.left, box.top}, POINT{box.right, box.top},
                                                POINT{box.right, box.bottom}, POINT{box.left, box.bottom}};
            lineBounds = UnionOf(lineBounds, m_lineStyle->GetBBox(corners, true), UnionSkips::Null);
        }
    } else {
        lineBounds = shape->GetLineBounds();
    }
    {
        // Only the assignment is locked. The outline was worked out in a local variable, so
        // readers wait briefly and see either the old outline or the complete new one.
        const std::lock_guard lock(GetLock());
        m_outline = outline;
    }
    // The effects are placed from the frame's own bounds, so those are stored before the effects are asked.
    SetCachedRect(0, shape->GetBounds());
    CRect render = UnionOf(lineBounds, shape->GetRenderBounds(), UnionSkips::Null);
    if (HasLayerEffects())
        render = UnionOf(render, GetEffects().GetEffectsBounds(lineBounds), UnionSkips::Null);
    // The feather is added last and on every side: a render box from 0 to 1000 with a feather of
    // 50 becomes -50 to 1050. The line bounds stay unfeathered.
    if (m_feather != 0)
        render.InflateRect(m_feather, m_feather);
    SetCachedRect(1, lineBounds);
    SetCachedRect(2, render);
}

void CPortholeDo::GetOutline(O2DPolyPolyCurve& target, bool exact)
{
    if (const CPtr<CBaseDo> shape = GetContent())
        shape->GetOutline(target, exact);
}

void CPortholeDo::ConvertToCurves(DrawObjectList& out)
{
    DrawObjectList pieces;
    CContainerDo::ConvertToCurves(pieces);
    const CPtr<CBaseDo> first = GetCount() > 0 ? GetChild(0) : nullptr;
    auto* look = dynamic_cast<CFilledDo*>(first.get());
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i])
            continue;
        pieces[i]->SetLayerEffects(GetEffects());
        if (auto* filled = dynamic_cast<CFilledDo*>(pieces[i].get()); filled && look)
            filled->CopyAttributesFrom(look, true);
        if (i > 0)
            out.push_back(pieces[i]);
    }
}

bool CPortholeDo::HasLine() { return m_lineStyle && !m_lineStyle->IsNone(); }

// A plain line extends the frame to the line bounds; with an edge style or no line, the frame is
// the bare shape.
CRect CPortholeDo::GetFrameRect()
{
    return HasLine() && !m_lineStyle->IsEdge() ? GetLineBounds() : GetBounds();
}

// Only the shape answers. Content that reaches beyond the shape is clipped away when drawn, so a
// point there must not hit.
bool CPortholeDo::HitTest(const CPoint& point, int tolerance, bool outlineOnly, bool lineAsThin, bool forceInterior)
{
    const CPtr<CBaseDo> shape = GetContent();
    return shape && shape->HitTest(point, tolerance, outlineOnly, lineAsThin, forceInterior);
}

void CPortholeDo::TransformEffects(const O2DLtGeneral& t)
{
    if (m_lineStyle)
        m_lineStyle->Transform(t);
    if (const CPtr<CBaseDo> shape = GetContent())
        shape->TransformEffects(t);
}

void CPortholeDo::GetKeyPoints(O2DArrayPoint& points)
{
    // Tested before GetContent, whose OC_VERIFY check would fail on an empty container.
    if (GetCount() == 0)
        return;
    if (const CPtr<CBaseDo> shape = GetContent())
        shape->GetKeyPoints(points);
}

void CPortholeDo::Transform(const O2DLtGeneral& t)
{
    CContainerDo::Transform(t);
    if (m_lineStyle)
        m_lineStyle->Transform(t);
    // The stored outline is moved along with the children, under the lock because drawing may be
    // copying it.
    const std::lock_guard lock(GetLock());
    if (m_outline.GetSize() > 0)
        m_outline.Transform(t);
}

bool CPortholeDo::HasUniformBrushFill()
{
    // Only the clipped style paints the shape itself, so a uniform fill is reported for no other
    // style. HasUniformTransparency follows the same rule.
    return m_style == Clipped && CContainerDo::HasUniformBrushFill();
}

bool CPortholeDo::HasUniformTransparency()
{
    return m_style == Clipped && CContainerDo::HasUniformTransparency();
}

QString CPortholeDo::GetPopupMenuName() const { return QStringLiteral("PopupMenu_Crop"); }

unsigned CPortholeDo::GetPromptStringId() const { return kIdsPortholePrompt; }

QString CPortholeDo::GetSelectToolClass() const { return QStringLiteral("CPortholeSelectMt"); }

CLineStyle* CPortholeDo::GetLineStyle() { return m_lineStyle.get(); }

const CLineStyle* CPortholeDo::GetLineStyle() const { return m_lineStyle.get(); }

QString CPortholeDo::GetTypeName() const
{
    switch (m_style) {
    case Cropped:
        return LoadResString(kIdsCroppedType);
    case Clipped:
        return LoadResString(kIdsClippedType);
    default:
        return LoadResString(kIdsPortholeType);
    }
}

CObjectLook CPortholeDo::GetLook(LookMask mask, LookFlags flags, const CObjectLook* reuse)
{
    // The line style bit is removed before the base class is asked, since the container's line is
    // held in m_lineStyle and is added separately below. ApplyLook splits the mask in the same
    // way.
    CObjectLook look = CContainerDo::GetLook(mask & ~LookMask(LookPart::LineStyle), flags, reuse);
    if (mask.testFlag(LookPart::LineStyle))
        look.CopyLineStyle(m_lineStyle.get(), reuse);
    return look;
}

void CPortholeDo::ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags)
{
    CContainerDo::ApplyLook(look, mask & ~LookMask(LookPart::LineStyle), flags);
    // The line style changes only if the look carries one and the caller's mask asks for it.
    if (!(look.GetParts() & mask).testFlag(LookPart::LineStyle))
        return;
    // A look that has the line style part but a null pointer stands for "no line", so the null
    // style is merged in. If SetMasked returns nothing, the current style is kept.
    const CLineStyle* style = look.GetLineStyle() ? look.GetLineStyle() : CLineStyle::GetNull();
    if (std::unique_ptr<CLineStyle> merged = CLineStyle::SetMasked(*m_lineStyle, *style, look.GetLineMask()))
        m_lineStyle = std::move(merged);
    InvalidateCachedGeometry();
}

void CPortholeDo::CopyFrom(CBaseDo* other)
{
    if (other == this || !other)
        return;
    CContainerDo::CopyFrom(other);
    auto* source = dynamic_cast<CPortholeDo*>(other);
    if (!source)
        return;
    // The style is cloned because each object owns its own; Transform alters it in place, and a
    // shared one would change both objects.
    m_lineStyle = source->m_lineStyle ? source->m_lineStyle->Clone() : std::make_unique<OrvexGDI::CLineStyleNone>();
    m_order = source->m_order;
    m_oldStyle = source->m_oldStyle;
    m_style = source->m_style;
    // A copy looks like its source: the feather goes with it.
    m_feather = source->m_feather;
    {
        // The outline passes through a local copy so that the two locks are taken one after the
        // other. Holding both at once could deadlock if two objects were copied into each other at
        // the same time.
        O2DPolyPolyCurve outline;
        {
            const std::lock_guard lock(source->GetLock());
            outline = source->m_outline;
        }
        const std::lock_guard lock(GetLock());
        m_outline = outline;
    }
    InvalidateCachedGeometry();
}

// ---- Persistence ----

bool CPortholeDo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CContainerDo::GetProperties(node);
    const bool defaults = node->WritesDefaults();
    if (defaults || m_oldStyle)
        node->PutValue("OldStyle", CVariant(m_oldStyle));
    // A value is left out when it equals the fallback that SetProperties uses for it: Cropped
    // here, 0 for order and feather. A changed default has to be changed in both methods.
    if (defaults || m_style != Cropped)
        node->PutValue("Style", CVariant(static_cast<qint32>(m_style)));
    if (defaults || m_order != 0)
        node->PutValue("Order", CVariant(static_cast<qint32>(m_order)));
    if (defaults || m_feather != 0)
        node->PutValue("Feather", CVariant(static_cast<qint32>(m_feather)));
    if (m_lineStyle && !m_lineStyle->IsNone())
        node->PutChild("LineStyle")->PutObject(m_lineStyle.get(), m_lineStyle->GetRuntimeClassName());
    // Written unconditionally. SetProperties reads the LineStyle child only when this is true, and
    // otherwise treats the data as the older form.
    node->PutValue("SupportEdge", CVariant(true));
    return true;
}

void CPortholeDo::ReadLineStyle(IClassProperty* node)
{
    IClassProperty* child = node->GetChild("LineStyle");
    // GetProperties writes no child for a "none" style, so a missing child means "none" when the
    // node resets missing values. Otherwise the current style stays, as it does when the child
    // can't be read as a line style.
    if (!child) {
        if (node->ResetsMissing())
            m_lineStyle = std::make_unique<OrvexGDI::CLineStyleNone>();
        return;
    }
    if (auto* style = ReadChildObject<CLineStyle>(child))
        m_lineStyle.reset(style);
}

bool CPortholeDo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CContainerDo::SetProperties(node);
    const bool resets = node->ResetsMissing();
    // A value that is missing or not convertible falls back only when the node resets missing
    // values; otherwise the member keeps what it had. A feather of -3 is read as 0, while style
    // and order accept the full int range.
    auto readInt = [&](const char* name, int& member, int fallback, int low, int high) {
        CVariant value;
        qint32 read = 0;
        if (node->GetValue(name, value) && value.ToInt32(read))
            member = std::clamp<int>(read, low, high);
        else if (resets)
            member = fallback;
    };
    CVariant value;
    bool oldStyle = false;
    if (node->GetValue("OldStyle", value) && value.ToBool(oldStyle))
        m_oldStyle = oldStyle;
    else if (resets)
        m_oldStyle = false;
    readInt("Style", m_style, Cropped, INT_MIN, INT_MAX);
    readInt("Order", m_order, 0, INT_MIN, INT_MAX);
    readInt("Feather", m_feather, 0, 0, kMaxFeather);

    value = CVariant();
    bool supportEdge = false;
    if (node->GetValue("SupportEdge", value))
        value.ToBool(supportEdge);
    // This has to follow the reading of style and order, because the branch for older data depends
    // on both to find the shape and its neighbour.
    if (supportEdge) {
        ReadLineStyle(node);
    } else if (m_style == Clipped && GetCount() > 0) {
        // Files from before edge styles kept the edge on the shape (or the photo): it moves to the frame.
        std::vector<CPtr<CBaseDo>> candidates = {GetContent()};
        // The second candidate is the child next to the shape. With three children and order 0 the
        // shape is index 2 and the neighbour 1; with a non-zero order the shape is index 0 and the
        // neighbour again 1.
        if (GetCount() > 1)
            candidates.push_back(GetChild(m_order != 0 ? 1 : GetCount() - 2));
        for (const CPtr<CBaseDo>& candidate : candidates) {
            const CLineStyle* style = candidate ? candidate->GetLineStyle() : nullptr;
            if (!style || !style->IsEdge())
                continue;
            // The style is cloned before the candidate's own is cleared, since the pointer belongs
            // to the candidate. Clearing it keeps the edge from appearing on both, and the search
            // stops at the first edge found, so the shape takes precedence over its neighbour.
            m_lineStyle = style->Clone();
            candidate->SetLineStyle(CLineStyle::GetNull(), 0xFFFFFFFFu);
            break;
        }
    }
    // Restores the rule that the line style is never null, whichever branch ran above.
    if (!m_lineStyle)
        m_lineStyle = std::make_unique<OrvexGDI::CLineStyleNone>();
    InvalidateCachedGeometry();
    return true;
}
