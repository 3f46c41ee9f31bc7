/*
 * Builds the pop-up's grid and button when it opens and turns clicks into calls on the owner. The
 * owner decides what a click means: it may call Choose, which stores a copy and closes the flyout.
 * Grid clicks and ClickCell meet in cellClicked, button clicks and direct calls in PressButton.
 */
#include "controls/FillFlyout.h"

#include "platform/gdi/Fill.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

CFillFlyout::CFillFlyout(CFillFlyoutInterface& owner, const QString& buttonText, const QImage& buttonImage)
    : m_owner(owner), m_buttonText(buttonText), m_buttonImage(buttonImage)
{
}

CFillFlyout::~CFillFlyout() = default;

OrvexUiGdi::CGridCategoryCtrl* CFillFlyout::GetGrid() const { return m_grid; }

QPushButton* CFillFlyout::GetButton() const { return m_button; }

BOOL CFillFlyout::Flyout(CPoint point, CWnd* parent)
{
    // Cleared before the base class can fail, so a reopened flyout does not report an earlier
    // choice.
    m_chosen.reset();
    if (!OUIFlyout::Flyout(point, parent))
        return FALSE;
    QWidget& window = *GetWidget();
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_grid = new OrvexUiGdi::CGridCategoryCtrl(&window);
    ::SetDlgCtrlID(m_grid, kGridId);
    layout->addWidget(m_grid, 1);
    m_button = new QPushButton(m_buttonText, &window);
    ::SetDlgCtrlID(m_button, kButtonId);
    if (!m_buttonImage.isNull())
        m_button->setIcon(QIcon(QPixmap::fromImage(m_buttonImage)));
    // The widget takes the flag only here. SetButtonEnabled changes just the flag, so it has to be
    // called before opening for the button to look disabled.
    m_button->setEnabled(m_buttonEnabled);
    layout->addWidget(m_button);
    QObject::connect(m_button, &QPushButton::clicked, m_button, [this] { PressButton(); });
    m_owner.Populate(*m_grid);
    // Set after Populate, so notifications sent while the owner fills the grid do not reach it.
    m_grid->SetNotifyHandler([this](int code, OrvexUiGdi::CGridCategoryCell* cell, QPoint) -> long {
        if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifyCellClicked)
            if (const auto* fill = dynamic_cast<const OrvexUiGdi::CFillCell*>(cell))
                cellClicked(*fill);
        return 0;
    });
    m_grid->RecalcScrollbar();
    return TRUE;
}

void CFillFlyout::Choose(const OrvexGDI::CFill& fill)
{
    // The fill may belong to a cell of the grid, so it is copied before closing begins.
    m_chosen = fill.Clone();
    EndFlyout(true);
}

bool CFillFlyout::ClickCell(const QString& title, int index)
{
    OrvexUiGdi::CGridCategoryInfo* category = m_grid ? m_grid->FindCategory(title) : nullptr;
    const auto* cell = category ? dynamic_cast<const OrvexUiGdi::CFillCell*>(m_grid->GetAt(category, index)) : nullptr;
    if (!cell)
        return false;
    cellClicked(*cell);
    return true;
}

void CFillFlyout::cellClicked(const OrvexUiGdi::CFillCell& cell)
{
    // Set only for the length of the callback; outside it GetClickedCell returns null.
    m_clicked = &cell;
    m_owner.OnCellChosen(*this, cell.GetFill());
    m_clicked = nullptr;
}

void CFillFlyout::PressButton()
{
    if (!m_buttonEnabled)
        return;
    m_owner.OnButton(*this);
}
