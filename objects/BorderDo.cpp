/*
 * Draws a decorative band around a rectangle and holds child objects like any container. The band
 * is built from stored model pieces: PlacedPieces clones them and lays the clones out around
 * m_frame in the border's own untransformed space, and drawing, rendering and curve conversion
 * then bring in the object's transform. Children live in the space outside that transform, so they
 * are drawn without it and mapped through its inverse when the frame grows to hold them.
 * RecalcBounds derives the cached rectangles from frame, width and transform, so a change to any
 * of these must invalidate them.
 */
#include "objects/BorderDo.h"

#include "objects/ObjectPropertyLists.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/TiledFrame.h"
#include "platform/gdi/TransformSession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>

OC_IMPLEMENT_DYNCREATE(CBorderDo, "CBorderDo")

namespace {

CPtr<CBaseDo> BorderPieceCopy(const CPtr<CBaseDo>& piece) { return piece ? piece->Clone() : nullptr; }

// A mirroring transform can swap the edges, so they are put back in order: left 10 and right 0
// become left 0 and right 10.
CRect BorderMappedBox(const O2DLtGeneral& t, CRect r)
{
    t.ApplyToMaxRect(r);
    r.NormalizeRect();
    return r;
}

} // namespace

CBorderDo::CBorderDo() = default;

CBorderDo::~CBorderDo() = default;

// Hands out the stored piece, not a clone, so changing it changes the model that later layouts
// copy. An index out of range gives null, just as an empty slot does.
CPtr<CBaseDo> CBorderDo::GetCorner(int index) const
{
    return index >= 0 && index < kSlotCount ? m_corners[std::size_t(index)] : nullptr;
}

CPtr<CBaseDo> CBorderDo::GetSide(int index) const
{
    return index >= 0 && index < kSlotCount ? m_sides[std::size_t(index)] : nullptr;
}

void CBorderDo::SetWidth(int width)
{
    m_width = width;
    InvalidateCachedGeometry();
}

void CBorderDo::SetFrame(const CRect& frame)
{
    m_frame = frame;
    // A new frame can have a different centre, whereas SetWidth grows the box evenly about the
    // same one.
    InvalidateRotationCenter();
    InvalidateCachedGeometry();
}

// Shares the caller's piece rather than cloning it, and ignores an index out of range. The bounds
// do not depend on the pieces, so no cache is dropped.
void CBorderDo::SetCorner(const CPtr<CBaseDo>& piece, int index)
{
    if (index >= 0 && index < kSlotCount)
        m_corners[std::size_t(index)] = piece;
}

void CBorderDo::SetSide(const CPtr<CBaseDo>& piece, int index)
{
    if (index >= 0 && index < kSlotCount)
        m_sides[std::size_t(index)] = piece;
}

// Takes over the appearance only: frame, transform, touching value and children stay, so the
// border keeps its place. The pieces are cloned so that the two borders never share a model.
void CBorderDo::CopySettingsFrom(const CBorderDo& other)
{
    m_width = other.m_width;
    m_style = other.m_style;
    m_name = other.m_name;
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        m_corners[i] = BorderPieceCopy(other.m_corners[i]);
        m_sides[i] = BorderPieceCopy(other.m_sides[i]);
    }
    InvalidateCachedGeometry();
}

CRect CBorderDo::GetOuter() const
{
    CRect o = m_frame;
    // The band lies outside the frame on each side: a frame 100 wide with a width of 10 gives an
    // outer box 120 wide.
    o.InflateRect(m_width, m_width);
    return o;
}

void CBorderDo::Transform(const O2DLtGeneral& t)
{
    // This comes first because the code below expects GetTransform() to include t already.
    CContainerDo::Transform(t);
    if (t.IsTranslation())
        return;
    // The scale goes into the frame, so that the band keeps its width and its pieces their size.
    O2DLtScale scale(1.0);
    O2DLtGeneral rest;
    // Doubling a frame 100 wide makes it 200 while a width of 10 stays 10, so the outer box
    // becomes 220 wide, not 240.
    GetTransform().DecomposeScaleGeometrically(scale, rest);
    CRect frame = m_frame;
    scale.ApplyTo(frame);
    frame.NormalizeRect();
    // Frame and transform must change together: the scale now sits in the frame, and leaving it in
    // the transform as well would apply it twice.
    m_frame = frame;
    SetTransform(rest);
    InvalidateRotationCenter();
    InvalidateCachedGeometry();
}

// The outline is the full bounding box, not the band, so the area inside the frame belongs to it
// too.
void CBorderDo::GetOutline(O2DPolyPolyCurve& target, bool)
{
    O2DPolyCurve box;
    box.Add(O2DCurve(GetBounds()));
    target.Add(box);
}

QString CBorderDo::GetTypeName() const { return LoadResString(235); }

void CBorderDo::CopyFrom(CBaseDo* other)
{
    CContainerDo::CopyFrom(other);
    // A source of another class passes on only what the container copies; the border's own
    // settings stay.
    const auto* source = dynamic_cast<const CBorderDo*>(other);
    if (!source)
        return;
    m_name = source->m_name;
    m_width = source->m_width;
    m_touching = source->m_touching;
    m_style = source->m_style;
    m_frame = source->m_frame;
    SetTransform(source->GetTransform());
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        m_corners[i] = BorderPieceCopy(source->m_corners[i]);
        m_sides[i] = BorderPieceCopy(source->m_sides[i]);
    }
    InvalidateCachedGeometry();
}

// Returns clones in the space of m_frame, without the object's transform, which each caller must
// add. Unless thick is set, the size limit is capped by the bounds: a width of 50 in bounds 30 by
// 200 gives a limit of 30 by 50.
DrawObjectList CBorderDo::PlacedPieces(bool thick)
{
    DrawObjectList out;
    const CRect bounds = GetBounds();
    const CSize limit = thick ? CSize(m_width, m_width)
                              : CSize(std::min(m_width, int(bounds.Width())), std::min(m_width, int(bounds.Height())));
    for (const OrvexGDI::TiledFramePiece& piece : OrvexGDI::LayOutTiledFrame(m_frame, m_width, m_style, limit)) {
        // Slot 0 of each array serves as the model for all corners or all sides; the other slots
        // are copied and saved but not placed here.
        const CPtr<CBaseDo>& model = piece.corner ? m_corners[0] : m_sides[0];
        if (!model)
            continue;
        // Transform changes the piece it is called on, so the model itself must stay out of it or
        // its size would drift with each layout.
        CPtr<CBaseDo> copy = model->Clone();
        if (!copy)
            continue;
        const CRect source = copy->GetBounds();
        // An empty box gives no size to map onto the tile.
        if (source.IsRectEmpty())
            continue;
        copy->Transform(OrvexGDI::TiledFramePieceTransform(piece, source));
        out.push_back(copy);
    }
    return out;
}

void CBorderDo::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack))
        return;
    {
        // The session covers the band only. It must end before the children are drawn, since their
        // positions already are in outer coordinates.
        OrvexGDI::CTransformSession placed(*stack, GetTransform());
        const CRect outer = GetOuter();
        const bool clip = outer.Width() < m_width;
        if (clip)
            stack->PushClipArea(std::array<POINT, 4>{POINT{outer.left, outer.top}, POINT{outer.right, outer.top},
                                                     POINT{outer.right, outer.bottom}, POINT{outer.left, outer.bottom}}
                                    .data(),
                                4);
        for (const CPtr<CBaseDo>& piece : PlacedPieces(false))
            piece->Draw(stack);
        if (clip)
            stack->PopClipArea();
    }
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot())
        if (child)
            child->Draw(stack);
}

void CBorderDo::RenderContent(RenderTargetContext* context)
{
    if (!context || !Render(context))
        return;
    OrvexGDI::IRenderTarget& target = *context->GetRenderTarget();
    target.PushWorldTransform(GetTransform());
    for (const CPtr<CBaseDo>& piece : PlacedPieces(false))
        piece->DrawToContext(context);
    // Popped before the children for the same reason as in DrawContent.
    target.PopWorldTransform();
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot())
        if (child)
            child->DrawToContext(context);
}

void CBorderDo::ConvertToCurves(DrawObjectList& out)
{
    CContainerDo::ConvertToCurves(out);
    for (const CPtr<CBaseDo>& piece : PlacedPieces(true)) {
        // No target carries the transform here, so it is put into each clone before its curves are
        // taken.
        piece->Transform(GetTransform());
        piece->ConvertToCurves(out);
    }
}

bool CBorderDo::HitTest(const CPoint& point, int tolerance, bool outlineOnly, bool lineAsThin, bool forceInterior)
{
    // Names CBaseDo rather than CContainerDo, so the container's own hit test is bypassed.
    return CBaseDo::HitTest(point, tolerance, outlineOnly, lineAsThin, forceInterior);
}

void CBorderDo::RecalcBounds()
{
    const CRect r = BorderMappedBox(GetTransform(), GetOuter());
    // Slots 0 and 1 hold the plain box; only slot 2 adds the reach of the effects.
    SetCachedRect(0, r);
    SetCachedRect(1, r);
    SetCachedRect(2, WithEffectsBounds(r));
}

// Grows the frame until it holds every child and never shrinks it: with a frame from 0 to 100, a
// child reaching 120 extends it to 120, and moving that child back leaves it there. Without an
// inverse transform the frame stays as it is.
void CBorderDo::ContentChanged()
{
    const std::optional<O2DLtGeneral> inverse = GetTransform().GetInverse();
    if (inverse) {
        for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
            if (!child)
                continue;
            const CRect local = BorderMappedBox(*inverse, child->GetBounds());
            m_frame = UnionOf(m_frame, local, UnionSkips::Null);
        }
    }
    InvalidateRotationCenter();
    InvalidateCachedGeometry();
    CContainerDo::ContentChanged();
}

bool CBorderDo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CContainerDo::GetProperties(node);
    const bool all = node->WritesDefaults();
    // Defaults are left out unless the node wants them, so the values tested here must match those
    // SetProperties falls back to. The frame has no such test and is always written.
    if (all || m_touching != 0)
        node->PutValue("Touching", CVariant(m_touching));
    node->PutValue("Frame", CVariant(static_cast<const RECT&>(m_frame)));
    if (all || !m_name.isEmpty())
        node->PutValue("Name", CVariant(m_name));
    if (all || m_style != 0)
        node->PutValue("Style", CVariant(qint32(m_style)));
    if (all || m_width != kDefaultWidth)
        node->PutValue("Width", CVariant(qint32(m_width)));
    WritePropertyList(node, "Corners", DrawObjectList(m_corners.begin(), m_corners.end()));
    WritePropertyList(node, "Sides", DrawObjectList(m_sides.begin(), m_sides.end()));
    return true;
}

bool CBorderDo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CContainerDo::SetProperties(node);
    // Decides what a missing value means: back to the default, or keep the current one. A value
    // that fails to convert counts as missing.
    const bool reset = node->ResetsMissing();
    CVariant value;
    quint32 touching = 0;
    if (node->GetValue("Touching", value) && value.ToUInt32(touching))
        m_touching = touching;
    else if (reset)
        m_touching = 0;
    RECT frame{};
    if (node->GetValue("Frame", value) && value.ToRect(frame))
        m_frame = frame;
    else if (reset)
        m_frame = CRect();
    if (node->GetValue("Name", value))
        m_name = value.ToString();
    else if (reset)
        m_name.clear();
    qint32 number = 0;
    if (node->GetValue("Style", value) && value.ToInt32(number))
        m_style = number;
    else if (reset)
        m_style = 0;
    if (node->GetValue("Width", value) && value.ToInt32(number))
        m_width = number;
    else if (reset)
        m_width = kDefaultWidth;
    // A list of any other length than four leaves the slots as they were.
    const auto readSlots = [node](const char* name, std::array<CPtr<CBaseDo>, kSlotCount>& into) {
        // A missing list keeps the slots too, even when the node resets missing values.
        if (!node->GetChild(name))
            return;
        DrawObjectList read;
        ReadObjectArrayProperty(node, name, read);
        if (read.size() != std::size_t(kSlotCount))
            return;
        std::copy(read.begin(), read.end(), into.begin());
    };
    readSlots("Corners", m_corners);
    readSlots("Sides", m_sides);
    InvalidateCachedGeometry();
    return true;
}
