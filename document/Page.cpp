/*
 * Holds a page's rectangle, margins and two guide sets, draws them, and saves and loads them
 * through a property tree. The rectangle changes only in SetRect, which the rectangle constructor
 * and SetProperties also go through, so the guide bounds follow it. Render draws nothing without a
 * render target or a context that CDrawContext accepts; the margins and the guides then each
 * depend on their own option.
 */
#include "document/Page.h"

#include "render/DrawContext.h"
#include "document/Guides.h"
#include "document/PageProperties.h"
#include "document/Preferences.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/GDIPen.h"
#include "platform/kernel/IClassProperty.h"

namespace {

constexpr COLORREF kMarginColour = 0xFF6000;

} // namespace

OC_IMPLEMENT_DYNCREATE(CPage, "CPage")

CPage::CPage()
    : m_hGuides(std::make_unique<CGuides>(CGuides::kHorizontal, 1)),
      m_vGuides(std::make_unique<CGuides>(CGuides::kVertical, 1))
{
}

CPage::CPage(const CRect& rect) : CPage()
{
    SetRect(rect);
}

CPage::~CPage() = default;

void CPage::Render(OrvexGDI::RenderTargetContext* context) const
{
    const CDrawContext* options = CDrawContext::From(context);
    if (!options || !context->GetRenderTarget())
        return;
    if (options->GetShowPageGuides())
        RenderMargins(context);
    if (!options->GetShowGuides())
        return;
    const auto colour = static_cast<COLORREF>(CPreferences::Instance()->GetGuidesColour());
    m_hGuides->Render(*context->GetRenderTarget(), colour);
    m_vGuides->Render(*context->GetRenderTarget(), colour);
}

void CPage::RenderMargins(OrvexGDI::RenderTargetContext* context) const
{
    if (!context || !context->GetRenderTarget())
        return;
    OrvexGDI::IRenderTarget& target = *context->GetRenderTarget();
    const CRect r = GetMarginRect();
    // Width 0: one device pixel whatever the zoom.
    const CPtr<OrvexGDI::CGDIPen> pen = MakePtr<OrvexGDI::CGDIPen>(kMarginColour, 255, 0.0);
    // Targets start unaligned, and no drawing of ours leaves alignment on.
    target.SetPixelAligned(true);
    // Each side is tested by itself, since a zero margin would put its line on the page edge. The
    // lines span the margin rectangle rather than the page, so they meet at its corners.
    if (m_margins.left != 0)
        target.DrawLine(POINT{r.left, r.top}, POINT{r.left, r.bottom}, pen.get());
    if (m_margins.top != 0)
        target.DrawLine(POINT{r.left, r.top}, POINT{r.right, r.top}, pen.get());
    if (m_margins.right != 0)
        target.DrawLine(POINT{r.right, r.top}, POINT{r.right, r.bottom}, pen.get());
    if (m_margins.bottom != 0)
        target.DrawLine(POINT{r.left, r.bottom}, POINT{r.right, r.bottom}, pen.get());
    target.SetPixelAligned(false);
}

// A page from 0 to 8500 with left and right margins of 500 gives 500 to 8000. Margins wider than
// the page turn the result inside out, so a caller has to test it for emptiness, as PageObjects
// does.
CRect CPage::GetMarginRect() const
{
    return {m_rect.left + m_margins.left, m_rect.top + m_margins.top, m_rect.right - m_margins.right,
            m_rect.bottom - m_margins.bottom};
}

void CPage::SetRect(const CRect& rect)
{
    m_rect = rect;
    m_hGuides->SetBounds(rect);
    m_vGuides->SetBounds(rect);
}

void CPage::CopyGuidesFrom(double dx, double dy, const CGuides& source)
{
    CGuides& target = source.IsVertical() ? *m_vGuides : *m_hGuides;
    for (long p : source.GetPositions())
        target.Add(p);
    // Guides that were here before move as well: a set holding 100 that receives 300 and shifts by
    // 50 ends with 150 and 350.
    target.Translate(dx, dy);
}

bool CPage::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    Kernel::CRefCount::GetProperties(node);
    node->PutValue("Rect", CVariant(static_cast<const RECT&>(m_rect)));
    node->PutValue("Margins", CVariant(static_cast<const RECT&>(m_margins)));
    m_hGuides->GetProperties(node->PutChild("HGuides"));
    m_vGuides->GetProperties(node->PutChild("VGuides"));
    return true;
}

bool CPage::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    Kernel::CRefCount::SetProperties(node);
    // Starts from the present value, because ReadRect leaves it alone when the node lacks "Rect"
    // and does not reset missing values.
    RECT rect = m_rect;
    PageProperties::ReadRect(node, "Rect", rect, RECT{});
    RECT margins = m_margins;
    PageProperties::ReadRect(node, "Margins", margins, RECT{});
    m_margins = margins;
    // Gives both guide sets their new bounds before their own children are read.
    SetRect(rect);
    if (IClassProperty* child = node->GetChild("HGuides"))
        m_hGuides->SetProperties(child);
    if (IClassProperty* child = node->GetChild("VGuides"))
        m_vGuides->SetProperties(child);
    return true;
}
