/*
 * Implements the rectangle shape and the property tree that the tests build on. The box is kept in
 * object space, and outline, curves, drawing and bounds each apply the current transform to it, so
 * a transform never alters the box. RecalcBounds feeds the base class's three cached rectangles
 * and counts its runs, which lets tests tell a cached answer from a fresh one.
 */
#include "BaseDoTestObjects.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

OC_IMPLEMENT_DYNCREATE(CTestRectDo, "CTestRectDo")

CTestRectDo::CTestRectDo(const CRect& box, COLORREF colour, int lineWidth)
    : m_box(box)
    , m_colour(colour)
    , m_lineWidth(lineWidth)
{
}

CRect CTestRectDo::PageRect() const
{
    // Works on a copy, because ApplyToMaxRect changes its argument in place.
    CRect r = m_box;
    GetTransform().ApplyToMaxRect(r);
    return r;
}

void CTestRectDo::GetFlatOutline(O2DOutline& outline, int)
{
    outline.AddRect(PageRect());
}

void CTestRectDo::GetCurves(O2DPolyPolyCurve& curves)
{
    O2DPolyCurve rect;
    rect.AddRect(m_box);
    GetTransform().ApplyTo(rect);
    curves.Add(rect);
}

void CTestRectDo::ConvertToCurves(DrawObjectList& out)
{
    out.push_back(Clone());
}

void CTestRectDo::DrawContent(CRenderContextStack* stack)
{
    stack->PushBrush(MakePtr<OrvexGDI::CGDIBrush>(m_colour));
    stack->Rectangle(PageRect());
    stack->PopBrush();
}

void CTestRectDo::RenderContent(RenderTargetContext* context)
{
    // The local pointer keeps the brush alive while the render target uses the raw one.
    const CPtr<OrvexGDI::CGDIBrush> brush = MakePtr<OrvexGDI::CGDIBrush>(m_colour);
    context->GetRenderTarget()->DrawRectangle(PageRect(), brush.get(), nullptr);
}

void CTestRectDo::RecalcBounds()
{
    ++m_recalcs;
    // A null box skips the transform, so an empty shape stays at the origin wherever it was moved.
    const CRect r = m_box.IsRectNull() ? CRect() : PageRect();
    SetCachedRect(0, r);
    // Read back from the cache and not taken from r, because an empty rectangle is stored as one
    // unit and the outer rectangles must grow from that.
    CRect line = CachedRect(0);
    // Integer division: a width of 5 adds 2 on each side, a width of 1 adds nothing.
    line.InflateRect(m_lineWidth / 2, m_lineWidth / 2);
    SetCachedRect(1, line);
    SetCachedRect(2, WithEffectsBounds(line));
}

void CTestRectDo::CopyFrom(CBaseDo* other)
{
    CBaseDo::CopyFrom(other);
    // Another kind of object still passes on its base state; box, colour and line width then stay
    // as they are.
    if (const auto* source = dynamic_cast<const CTestRectDo*>(other)) {
        m_box = source->m_box;
        m_colour = source->m_colour;
        m_lineWidth = source->m_lineWidth;
    }
}

bool CTestRectDo::GetProperties(IClassProperty* node)
{
    CBaseDo::GetProperties(node);
    node->PutValue("Box", CVariant(static_cast<const RECT&>(m_box)));
    node->PutValue("Colour", CVariant(quint32(m_colour)));
    return true;
}

bool CTestRectDo::SetProperties(IClassProperty* node)
{
    CBaseDo::SetProperties(node);
    CVariant value;
    RECT box{};
    // A missing or unconvertible value leaves the member unchanged, so a partial tree can be
    // applied to an existing object.
    if (node->GetValue("Box", value) && value.ToRect(box))
        m_box = box;
    quint32 colour = 0;
    if (node->GetValue("Colour", value) && value.ToUInt32(colour))
        m_colour = colour;
    return true;
}

struct PropertyTree::Impl {
    // Must stay declared before root, whose initialiser uses the session.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* root = session->GetFork("document", true);
};

PropertyTree::PropertyTree() : impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
PropertyTree::~PropertyTree() = default;
IClassProperty* PropertyTree::Root() const { return impl->root; }
void PropertyTree::SetWritesDefaults(bool on) { impl->session->SetWritesDefaults(on); }
void PropertyTree::SetResetsMissing(bool on) { impl->session->SetResetsMissing(on); }
int PropertyTree::LoadErrorCount() const { return static_cast<int>(impl->session->GetLoadErrors().size()); }
