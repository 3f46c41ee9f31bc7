/*
 * Holds a docking pane's geometry and visibility state and reports to the farm, which acts on it.
 * Setting visibility only records flags here before the farm is told. While no farm or shed is
 * set, the calls to them are skipped, and the destructor has the farm drop its pointer to the
 * pane.
 */
#include "platform/ui/DockPane.h"

#include "platform/ui/DockFarm.h"

#include <QWidget>

#include <algorithm>

namespace OUI::Dock {

Pane::Pane(int paneId, int, CSize minimumSize, CSize idealSize, CSize maximumSize)
    : m_paneId(paneId), m_minimumSize(minimumSize), m_idealSize(idealSize), m_maximumSize(maximumSize),
      m_size(idealSize)
{
}

Pane::~Pane()
{
    if (m_farm)
        m_farm->ForgetPane(this);
}

BOOL Pane::Create(CWnd* parent)
{
    if (!CWnd::Create(nullptr, GetTitle(), WS_CHILD, CRect(0, 0, m_idealSize.cx, m_idealSize.cy), parent,
                      static_cast<UINT>(m_paneId)))
        return FALSE;
    GetWidget()->setMinimumSize(m_minimumSize.cx, m_minimumSize.cy);
    return TRUE;
}

void Pane::SetVisible(bool visible, bool remember)
{
    m_visible = visible;
    if (remember)
        m_rememberedVisible = visible;
    if (m_farm)
        m_farm->OnPaneVisibilityChanged(this);
}

bool Pane::IsPaneShowing() const
{
    const QWidget* widget = GetWidget();
    return widget && widget->isVisible();
}

void Pane::Detach()
{
    if (m_shed)
        m_shed->RemovePane(this);
}

void Pane::SetSize(CSize size)
{
    // std::clamp needs its low bound not above its high one, so the maximum is raised to the
    // minimum: limits 100 and 0 give 100.
    m_size.cx = std::clamp<LONG>(size.cx, m_minimumSize.cx, std::max(m_minimumSize.cx, m_maximumSize.cx));
    m_size.cy = std::clamp<LONG>(size.cy, m_minimumSize.cy, std::max(m_minimumSize.cy, m_maximumSize.cy));
}

} // namespace OUI::Dock
