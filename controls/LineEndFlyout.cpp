/*
 * Shows line styles as a grid in a pop-up window and records which cell was clicked. Flyout builds
 * the grid at each opening from the list given to SetLineStyles; a click reaches Choose, which
 * stores the index and then ends the flyout.
 */
#include "controls/LineEndFlyout.h"

#include "controls/LineEndGridCell.h"
#include "platform/gdi/LineStyle.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <QVBoxLayout>
#include <QWidget>

CLineEndFlyout::CLineEndFlyout(int endMask) : m_endMask(endMask) {}

// Defined here, where CLineStyle is a complete type, because deleting the owned styles needs it.
CLineEndFlyout::~CLineEndFlyout() = default;

void CLineEndFlyout::SetLineStyles(std::vector<std::unique_ptr<OrvexGDI::CLineStyle>> styles)
{
    // The cells point into the list: it never changes while they are shown.
    if (!IsTracking())
        m_styles = std::move(styles);
}

BOOL CLineEndFlyout::Flyout(CPoint point, CWnd* parent)
{
    // Forgets an earlier choice, so a flyout closed without a click reports -1.
    m_chosen = -1;
    if (!OUIFlyout::Flyout(point, parent))
        return FALSE;
    QWidget& window = *GetWidget();
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_grid = new OrvexUiGdi::CGridCategoryCtrl(&window);
    ::SetDlgCtrlID(m_grid, kGridId);
    layout->addWidget(m_grid);

    auto category = std::make_unique<OrvexUiGdi::CGridCategoryInfo>();
    category->SetOpen(true);
    category->SetCellStyle(2);
    category->SetCellWidth(kCellSize);
    category->SetCellHeight(kCellSize);
    OrvexUiGdi::CGridCategoryInfo* shown = m_grid->AddCategory(std::move(category));
    for (const std::unique_ptr<OrvexGDI::CLineStyle>& style : m_styles)
        m_grid->AddCell(std::make_unique<CLineEndGridCell>(*style, m_endMask), shown);
    m_grid->SetNotifyHandler([this](int code, OrvexUiGdi::CGridCategoryCell* cell, QPoint) -> long {
        // The cell's id serves as the index into m_styles, so cells must be added one per style
        // and in the list's order.
        if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifyCellClicked && cell && m_grid)
            Choose(m_grid->GetCellId(cell));
        return 0;
    });
    m_grid->RecalcScrollbar();
    return TRUE;
}

void CLineEndFlyout::Choose(int index)
{
    if (index < 0 || index >= GetLineStyleCount())
        return;
    m_chosen = index;
    EndFlyout(true);
}
