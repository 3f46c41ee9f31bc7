#include "document/Page.h"

#include "document/Guides.h"
#include "document/PageProperties.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"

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
    RECT rect = m_rect;
    PageProperties::ReadRect(node, "Rect", rect, RECT{});
    RECT margins = m_margins;
    PageProperties::ReadRect(node, "Margins", margins, RECT{});
    m_margins = margins;
    SetRect(rect);
    if (IClassProperty* child = node->GetChild("HGuides"))
        m_hGuides->SetProperties(child);
    if (IClassProperty* child = node->GetChild("VGuides"))
        m_vGuides->SetProperties(child);
    return true;
}
