/*
 * Shows its children bent through an envelope while the children themselves keep their unbent
 * geometry. Moving the object transforms the envelope and adds to m_accumulated, and the
 * children's geometry stays in the original box. What is drawn, measured and converted to curves
 * comes from bent copies, which bentSnapshot builds on demand and keeps until m_bentValid is
 * cleared. Code that changes the envelope, the children or their look must therefore clear that
 * flag. The object's lock guards the envelope, the transform and the style.
 */
#include "blends/EnvelopeDo.h"

#include "attributes/ObjectLook.h"

#include "objects/GroupDo.h"
#include "objects/ObjectVisitor.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DEnvelope.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/gdi/Fill.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "render/ObjectKinds.h"
#include "view/FakeBitmapBrushFillVisitor.h"

#include <mutex>

OC_IMPLEMENT_DYNCREATE(CEnvelopeDo, "CEnvelopeDo")

namespace {

constexpr int kEnvelopeContainerType = 1;
constexpr unsigned kEnvelopeTypeName = 244;
// Children are flattened this finely before they are bent (1/1000 inch).
constexpr int kFlattenTolerance = 72;

// The fill with its controls carried through the inverse of the accumulated transform and the envelope; null
// when there is no fill or it has no controls to bend.
std::unique_ptr<CFill> bentFill(const CFill* fill, const O2DLtGeneral& undo, const O2DEnvelope& envelope)
{
    // Null tells bendCurve to leave the fill that CopyAttributesFrom has already given the copy.
    if (!fill || fill->GetControls().empty())
        return nullptr;
    std::vector<O2DDblPoint> controls = fill->GetControls();
    for (O2DDblPoint& p : controls) {
        undo.ApplyTo(p);
        const CPoint bent = envelope.Map(p);
        p = {double(bent.x), double(bent.y)};
    }
    // The source's fill is cloned and only the clone gets the bent controls, so the child itself
    // is unchanged.
    std::unique_ptr<CFill> copy = fill->Clone();
    if (!copy || !copy->ReplaceControls(controls))
        return nullptr;
    return copy;
}

} // namespace

CEnvelopeDo::CEnvelopeDo()
    : CContainerDo(kEnvelopeContainerType), m_envelope(std::make_unique<O2DEnvelope>()),
      m_pictureVisitor(std::make_unique<FakeBitmapBrushFillVisitor>())
{
    SetEffectContainer(true);
}

CEnvelopeDo::~CEnvelopeDo() = default;

// ---- The envelope ----

void CEnvelopeDo::SetEnvelope(const O2DEnvelope& envelope)
{
    // The children are measured before the lock is taken.
    const CRect box = GetChildrenUnbentBounds();
    {
        std::lock_guard guard(GetLock());
        // 1 stands for a curve that is the user's own. A caller that sets a preset must call
        // SetStyle afterwards.
        m_style = 1;
        *m_envelope = envelope;
        // Without children, or with a box that has no width or height, there is nothing to fit to,
        // and the envelope keeps the box it came with.
        if (GetCount() > 0 && box.Width() > 0 && box.Height() > 0) {
            // The children's box knows nothing of the moves made since, so the envelope is fitted
            // first and then carried along. With children at 0 to 1000 and an envelope moved right
            // by 500, the box is set to 0 to 1000 and the transform brings it to 500 to 1500.
            m_envelope->SetUndistortedBBox(box);
            m_envelope->Transform(m_accumulated);
        }
    }
    invalidateBent();
}

O2DEnvelope CEnvelopeDo::GetEnvelope() const
{
    std::lock_guard guard(GetLock());
    return *m_envelope;
}

// Takes the envelope exactly as given, box and placement included, with no new fitting to the
// children. That is what an undo needs.
void CEnvelopeDo::RestoreEnvelope(const O2DEnvelope& envelope, int style)
{
    {
        std::lock_guard guard(GetLock());
        *m_envelope = envelope;
        m_style = style;
    }
    invalidateBent();
}

int CEnvelopeDo::GetStyle() const
{
    std::lock_guard guard(GetLock());
    return m_style;
}

// Changes only the stored number: the curve and the bent copies are not touched.
void CEnvelopeDo::SetStyle(int style)
{
    std::lock_guard guard(GetLock());
    m_style = style;
}

O2DLtGeneral CEnvelopeDo::GetAccumulatedTransform() const
{
    std::lock_guard guard(GetLock());
    return m_accumulated;
}

CRect CEnvelopeDo::GetChildrenUnbentBounds()
{
    CRect bounds;
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            bounds = UnionOf(bounds, child->GetBounds(), UnionSkips::Null);
    }
    return bounds;
}

void CEnvelopeDo::HandOverPlacement(CBaseDo& child) const
{
    const O2DLtGeneral placement = GetAccumulatedTransform();
    if (placement.IsIdentity())
        return;
    // The child still stands where it was before the container moved. After a move of 300 to the
    // right, this moves it right by 300 as well.
    child.Transform(placement);
    // The child's look already followed each Transform of the envelope, so the inverse takes out
    // the second move that the line above gives it.
    if (const std::optional<O2DLtGeneral> undo = placement.GetInverse())
        child.TransformEffects(*undo);
}

void CEnvelopeDo::TakeBackPlacement(CBaseDo& child) const
{
    const O2DLtGeneral placement = GetAccumulatedTransform();
    const std::optional<O2DLtGeneral> undo = placement.GetInverse();
    if (placement.IsIdentity() || !undo)
        return;
    // The reverse of HandOverPlacement: the geometry goes back into the unbent box, and the look
    // is carried forward again to stay with the envelope.
    child.Transform(*undo);
    child.TransformEffects(placement);
}

// ---- The bent copies ----

void CEnvelopeDo::invalidateBent()
{
    {
        std::lock_guard guard(GetLock());
        m_bentValid = false;
    }
    CBaseDo::InvalidateCachedGeometry();
}

// Runs under the lock that bentSnapshot holds, which is why m_accumulated can be read here
// directly.
void CEnvelopeDo::bendCurve(CPolyCurveDo& source, const O2DEnvelope& envelope)
{
    const CPtr<O2DPolyCurve> curves = source.GetTransformedCurves();
    if (!curves)
        return;
    O2DPolyPolygon flat;
    // The envelope moves points, so curves are first broken into short lines. ApplyToExpand then
    // reads and writes the same polygon and adds points where a bent edge needs them.
    curves->ExpandAdaptive(flat, kFlattenTolerance);
    envelope.ApplyToExpand(flat, flat, kBendTolerance);
    auto bent = MakePtr<CPolyCurveDo>(flat, flat.IsClosed());
    // All attributes are copied first; the bent fill and transparency replace their plain versions
    // below.
    bent->CopyAttributesFrom(&source, true);
    // Fills and transparency live in page space: back through the accumulated transform, then bent.
    const O2DLtGeneral undo = m_accumulated.GetInverse().value_or(O2DLtGeneral());
    if (auto fill = bentFill(source.GetBrushFill(false, false), undo, envelope))
        bent->SetBrushFill(fill.get(), false, false);
    if (auto transparency = bentFill(source.GetTransparency(), undo, envelope))
        bent->SetTransparency(transparency.get());
    m_bent.push_back(CPtr<CBaseDo>(bent.get()));
}

void CEnvelopeDo::bendObject(CBaseDo& child, const O2DEnvelope& envelope)
{
    if (auto* curve = dynamic_cast<CPolyCurveDo*>(&child)) {
        bendCurve(*curve, envelope);
        return;
    }
    // Texts, pictures, groups and shapes are bent through their curves.
    DrawObjectList converted;
    child.ConvertToCurves(converted);
    // A conversion may give back objects that are not curves, and these are converted in turn. An
    // object that returns itself is skipped, as it would otherwise recurse without end.
    for (const CPtr<CBaseDo>& object : converted) {
        if (auto* curve = dynamic_cast<CPolyCurveDo*>(object.get()))
            bendCurve(*curve, envelope);
        else if (object && object.get() != &child)
            bendObject(*object, envelope);
    }
}

void CEnvelopeDo::rebuildBent()
{
    m_bent.clear();
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            bendObject(*child, *m_envelope);
    }
}

std::vector<CPtr<CBaseDo>> CEnvelopeDo::bentSnapshot()
{
    // Building and copying the list happen under one lock. The caller gets its own list of counted
    // pointers, so the copies it walks stay alive even if another call rebuilds m_bent.
    std::lock_guard guard(GetLock());
    // Marked first: an invalidation while the copies are built makes the next call build them again.
    if (!m_bentValid.exchange(true))
        rebuildBent();
    return m_bent;
}

O2DPolyPolygon CEnvelopeDo::bentBox() const
{
    std::lock_guard guard(GetLock());
    // The corners of the unbent box are joined into a closed polygon and bent, which gives the
    // outline of the envelope itself, whatever the children look like.
    const CRect box = m_envelope->GetUndistortedBBox();
    O2DPolyPolygon polygon(O2DArrayPoint{CPoint(box.left, box.top), CPoint(box.right, box.top),
                                         CPoint(box.right, box.bottom), CPoint(box.left, box.bottom)},
                           true);
    m_envelope->ApplyToExpand(polygon, polygon, kBendTolerance);
    return polygon;
}

// ---- CBaseDo operations ----

QString CEnvelopeDo::GetPopupMenuName() const
{
    return QStringLiteral("PopupMenu_Envelope");
}

void CEnvelopeDo::Transform(const O2DLtGeneral& t)
{
    CBaseDo::Transform(t);
    {
        std::lock_guard guard(GetLock());
        // The envelope and m_accumulated take the same transform under one lock. Fitting a new
        // envelope and bending fills both count on the two agreeing.
        m_envelope->Transform(t);
        m_accumulated += t;
    }
    // The children's geometry stays in the box; their look follows the envelope.
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            child->TransformEffects(t);
    }
    invalidateBent();
}

// The outline is the bent box, not the shapes inside; GetCurves is the one that gives the shapes.
void CEnvelopeDo::GetOutline(O2DPolyPolyCurve& target, bool)
{
    O2DPolyCurve curve;
    curve.AddCurves(bentBox());
    target.Add(curve);
}

void CEnvelopeDo::GetFlatOutline(O2DOutline& outline, int)
{
    outline.Add(bentBox(), true);
}

void CEnvelopeDo::GetCurves(O2DPolyPolyCurve& curves)
{
    for (const CPtr<CBaseDo>& copy : bentSnapshot())
        copy->GetCurves(curves);
}

void CEnvelopeDo::GetWrapOutline(O2DPolyCurve& curve)
{
    curve.AddCurves(bentBox());
}

void CEnvelopeDo::ConvertToCurves(DrawObjectList& out)
{
    // Clones are handed out so that a caller can change them without altering the cached copies.
    for (const CPtr<CBaseDo>& copy : bentSnapshot())
        out.push_back(copy->Clone());
}

QString CEnvelopeDo::GetTypeName() const
{
    // Loaded on the first call and kept for the rest of the run.
    static const QString name = LoadResString(kEnvelopeTypeName);
    return name;
}

void CEnvelopeDo::CopyFrom(CBaseDo* other)
{
    // The base part is copied from any kind of object; the envelope's own values only from another
    // envelope, and never from itself.
    CContainerDo::CopyFrom(other);
    auto* source = dynamic_cast<CEnvelopeDo*>(other);
    if (!source || source == this)
        return;
    // The source's values are read, each under the source's lock, before this object's lock is
    // taken. The two locks are not held together here, so two envelopes copied into each other
    // cannot block one another at this point.
    const O2DEnvelope envelope = source->GetEnvelope();
    const O2DLtGeneral accumulated = source->GetAccumulatedTransform();
    const int style = source->GetStyle();
    {
        std::lock_guard guard(GetLock());
        *m_envelope = envelope;
        m_accumulated = accumulated;
        m_style = style;
    }
    invalidateBent();
}

namespace {
// The parts whose change the drawn content must follow.
constexpr LookMask kEnvelopeRedrawParts =
    LookMask::fromInt(unsigned(LookPart::LineStyle) | unsigned(LookPart::PenFill) | unsigned(LookPart::BrushFill) |
                      unsigned(LookPart::Transparency));
} // namespace

void CEnvelopeDo::ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags)
{
    CContainerDo::ApplyLook(look, mask, flags);
    // The bent copies carry line style, fills and transparency of their own, so a change to one of
    // these needs new copies. Other parts, or parts the mask leaves out, keep the present ones.
    if (look.GetParts() & mask & kEnvelopeRedrawParts)
        invalidateBent();
}

void CEnvelopeDo::RenderContent(RenderTargetContext* context)
{
    if (!context || !Render(context))
        return;
    for (const CPtr<CBaseDo>& copy : bentSnapshot())
        copy->DrawToContext(context);
}

void CEnvelopeDo::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack))
        return;
    for (const CPtr<CBaseDo>& copy : bentSnapshot())
        copy->Draw(stack);
}

bool CEnvelopeDo::HitTest(const CPoint& point, int tolerance, bool, bool, bool)
{
    // Any point in the render box counts as a hit, even between the children. With a box from 0 to
    // 1000 and a tolerance of 20, x = 1010 still hits.
    CRect r = GetRenderBounds();
    r.InflateRect(tolerance, tolerance);
    return r.PtInRect(point);
}

void CEnvelopeDo::Accept(CObjectVisitor& visitor)
{
    // Only the envelope: its children are its own business.
    CBaseDo::Accept(visitor);
}

void CEnvelopeDo::TransformEffects(const O2DLtGeneral& t)
{
    CContainerDo::TransformEffects(t);
    // The bent copies hold fills worked out from the old look, so they are dropped.
    invalidateBent();
}

void CEnvelopeDo::InvalidateCachedGeometry()
{
    // Children tell their parent without taking its lock (see CBaseDo): the flag is atomic.
    m_bentValid = false;
    CBaseDo::InvalidateCachedGeometry();
}

void CEnvelopeDo::InvalidateEffects()
{
    CContainerDo::InvalidateEffects();
    m_bentValid = false;
}

void CEnvelopeDo::NotifyParentChanged(CBaseDo* child)
{
    // A change in a child makes its bent copy stale; a call without a child drops nothing here.
    if (child)
        InvalidateCachedGeometry();
    CContainerDo::NotifyParentChanged(child);
}

void CEnvelopeDo::RecalcBounds()
{
    // The bent box is the starting value, so the bounds cover the whole envelope even when the
    // copies fill only part of it or there are none.
    const CRect box = bentBox().GetBBox();
    CRect bounds = box;
    CRect renderBounds = box;
    for (const CPtr<CBaseDo>& copy : bentSnapshot()) {
        bounds = UnionOf(bounds, copy->GetBounds(), UnionSkips::Null);
        renderBounds = UnionOf(renderBounds, copy->GetRenderBounds(), UnionSkips::Null);
    }
    SetCachedRect(0, bounds);
    // Slot 1 joins the render bounds to the plain ones in slot 0. It has to be set before slot 2,
    // which is worked out from it.
    SetCachedRect(1, UnionOf(bounds, renderBounds, UnionSkips::Null));
    SetCachedRect(2, WithEffectsBounds(CachedRect(1)));
}

// ---- Container operations ----

bool CEnvelopeDo::CanAdd(const CBaseDo* object) const
{
    // Connectors and guide overlays are refused, and so is null.
    return object && !ObjectKind::Is(object, ObjectKind::Connector) && !object->IsGuideOverlay();
}

void CEnvelopeDo::ChildrenChanged()
{
    CContainerDo::ChildrenChanged();
    // A perspective inside an envelope would be bent twice over: it gives way to its curves.
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (!child || !ObjectKind::Is(child.get(), ObjectKind::Rotate3d))
            continue;
        // The loop walks a snapshot, so replacing a child does not disturb it.
        DrawObjectList curves;
        child->ConvertToCurves(curves);
        ReplaceWithList(child, curves);
    }
    // Measured after the replacements, so the box is that of the final children. If it has no
    // width or height, the envelope keeps its former box.
    const CRect box = GetChildrenUnbentBounds();
    {
        std::lock_guard guard(GetLock());
        if (box.Width() > 0 && box.Height() > 0)
            m_envelope->SetUndistortedBBox(box);
    }
    invalidateBent();
}

// ---- Curve editing ----

CPtr<O2DPolyCurve> CEnvelopeDo::GetTransformedCurves() const
{
    std::lock_guard guard(GetLock());
    // A copy, so the caller can keep it or change it without touching the envelope.
    return MakePtr<O2DPolyCurve>(m_envelope->GetEditCurve());
}

O2DPolyCurve& CEnvelopeDo::BakeTransforms()
{
    // This is the live curve and not a copy. Whoever writes to it must call CurvesChanged
    // afterwards, or the old bent copies go on being drawn.
    return m_envelope->GetEditCurve();
}

void CEnvelopeDo::CurvesChanged()
{
    {
        std::lock_guard guard(GetLock());
        // A curve edited by hand no longer matches a preset, so the style goes back to the user's
        // own.
        m_style = 1;
        m_envelope->UnlockCurves();
    }
    invalidateBent();
}

// ---- Persistence ----

bool CEnvelopeDo::GetProperties(IClassProperty* node)
{
    if (!node || !CContainerDo::GetProperties(node))
        return false;
    std::lock_guard guard(GetLock());
    node->PutChild("Envelope")->PutObject(m_envelope.get(), m_envelope->GetRuntimeClassName());
    // An identity transform and style 1 are left out unless the node wants defaults written.
    // SetProperties gives the same two values when they are missing and the node resets missing
    // ones.
    if (node->WritesDefaults() || !m_accumulated.IsIdentity())
        node->PutValue("EnvTransform", m_accumulated.ToVariant());
    if (node->WritesDefaults() || m_style != 1)
        node->PutValue("Style", CVariant(qint32(m_style)));
    return true;
}

bool CEnvelopeDo::SetProperties(IClassProperty* node)
{
    // The base class loads first; if it fails, nothing of the envelope is read.
    if (!node || !CContainerDo::SetProperties(node))
        return false;
    {
        std::lock_guard guard(GetLock());
        if (IClassProperty* child = node->GetChild("Envelope")) {
            IPropHandler* handler = nullptr;
            int error = 0;
            // On success the new object is copied into m_envelope, and the counted pointer lets go
            // of it at the end of the block. Otherwise the error is reported, with UnknownClass
            // standing in when no code was given.
            const bool made = child->CreateObject(handler, error);
            // A node that holds no envelope leaves the current one.
            if (auto* envelope = dynamic_cast<O2DEnvelope*>(handler); made && envelope) {
                const CPtr<O2DEnvelope> owner(envelope);
                *m_envelope = *envelope;
            } else {
                child->ReportLoadError(error ? error : int(IClassProperty::UnknownClass), handler);
            }
        }
        CVariant value;
        // A transform that is present but cannot be read leaves the current one. A missing one
        // becomes identity only if the node resets missing values.
        if (node->GetValue("EnvTransform", value)) {
            if (const std::optional<O2DLtGeneral> t = O2DLtGeneral::FromVariant(value))
                m_accumulated = *t;
        } else if (node->ResetsMissing()) {
            m_accumulated.SetToIdentity();
        }
        // A style the table does not hold reads as the user's own, which the envelope's curve describes.
        qint32 style = 1;
        // Valid numbers run from 0 to kCount - 1, so -1 and kCount itself both give 1. A value
        // that is no whole number is treated like a missing one.
        if (node->GetValue("Style", value) && value.ToInt32(style))
            m_style = style >= 0 && style < O2DEnvelopeStyles::kCount ? style : 1;
        else if (node->ResetsMissing())
            m_style = 1;
        // Cleared under the same lock that set the new values, so the next bentSnapshot bends with
        // all of them.
        m_bentValid = false;
    }
    CBaseDo::InvalidateCachedGeometry();
    return true;
}
