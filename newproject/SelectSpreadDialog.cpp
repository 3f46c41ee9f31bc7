/*
 * Shows the document's spreads in a grid whose content depends on the chosen mode, and hands back
 * the spreads picked there. Changing the mode reads the radio buttons into m_mode and rebuilds the
 * grid from it. OK copies the selection out before the previews are stopped and the window closes,
 * since the grid does not outlive the window; Cancel leaves the selection empty.
 */
#include "newproject/SelectSpreadDialog.h"

#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "newproject/SpreadSelectionGrid.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUIControl.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>

namespace {

constexpr UINT kIndividualTitle = 3164;
constexpr UINT kTemplateTitle = 3165;

// Shared by every dialog of this class; an empty rectangle means no place has been kept yet.
QRect& rememberedRect()
{
    static QRect kept;
    return kept;
}

} // namespace

CSelectSpreadDialog::CSelectSpreadDialog(CVantilDoc* document, QWidget* parent)
    : OUIResizeDlg(IDD, parent), m_document(document)
{
}

// The grid pointer clears itself if the window has already destroyed the grid, hence the test.
CSelectSpreadDialog::~CSelectSpreadDialog()
{
    if (m_grid)
        m_grid->AbortPreviews();
}

void CSelectSpreadDialog::ForgetRemembered() { rememberedRect() = QRect(); }

// For an unknown mode the options are left untouched, so the caller must check the result before
// using them.
bool CSelectSpreadDialog::OptionsForMode(int mode, SpreadGridOptions& options)
{
    if (mode == kModeIndividual)
        options = SpreadGridOptions{true, false, true};
    else if (mode == kModeTemplate)
        options = SpreadGridOptions{true, true, false};
    else
        return false;
    return true;
}

void CSelectSpreadDialog::DoDataExchange(CDataExchange* dx)
{
    OUIResizeDlg::DoDataExchange(dx);
    // The radio group is exchanged as an index, so the mode constants must follow the order of the
    // buttons: 0 for kIndividualId, 1 for kTemplateId.
    DDX_Radio(dx, kIndividualId, m_mode);
}

BOOL CSelectSpreadDialog::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    QDialog* window = GetDialogWindow();
    m_grid = new CSpreadSelectionGrid;
    m_grid->setObjectName(QStringLiteral("spreadGrid"));
    OUIPlaceInsteadOfStatic(*m_grid, window, kGridId);
    fill();
    // The clicked signal comes from the user and not from code setting a button, so the data
    // exchange cannot set off a refill.
    for (const int id : {kIndividualId, kTemplateId})
        if (auto* radio = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(radio, &QAbstractButton::clicked, window, [this] { onModeChanged(); });

    RzInit(window);
    RzAddControl(kGridId, 0x1100);
    RzAddControl(kIndividualId, 0x10);
    RzAddControl(kTemplateId, 0x10);
    RzAddControl(IDOK, 0x11);
    RzAddControl(IDCANCEL, 0x11);
    if (!rememberedRect().isEmpty())
        RzLoadPosition(rememberedRect());

    // A template starts from a single page; spreads of two pages cannot lead one.
    const CPtr<CSpread> first = m_document && m_document->GetSpreadCount() > 0 ? m_document->GetSpread(0) : nullptr;
    if (QWidget* templateMode = GetDlgItem(kTemplateId))
        templateMode->setEnabled(first && first->GetPageCount() == 1);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(!m_grid->GetCells().empty());
    return TRUE;
}

void CSelectSpreadDialog::fill()
{
    if (!m_grid)
        return;
    // Renders for the old cells are stopped before those cells are cleared away.
    m_grid->AbortPreviews();
    m_grid->Clear();
    SpreadGridOptions options;
    if (!OC_VERIFY(OptionsForMode(m_mode, options)))
        return;
    m_grid->EnsureCategory(LoadResString(m_mode == kModeIndividual ? kIndividualTitle : kTemplateTitle));
    m_grid->Fill(m_document, options);
}

void CSelectSpreadDialog::onModeChanged()
{
    // Must come first: fill() reads m_mode, which still holds the previous mode until the
    // exchange.
    UpdateData(TRUE);
    fill();
}

void CSelectSpreadDialog::collectSelection()
{
    m_selected.clear();
    if (!m_grid)
        return;
    // A template takes in every spread, so the grid should hold one cell per spread; a mismatch is
    // reported, but the selection is still collected.
    if (m_mode == kModeTemplate)
        OC_VERIFY(m_document && int(m_grid->GetCells().size()) == m_document->GetSpreadCount());
    m_selected = m_grid->GetCheckedSpreads();
}

void CSelectSpreadDialog::closing()
{
    if (m_grid) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_grid->AbortPreviews();
        QGuiApplication::restoreOverrideCursor();
    }
    // The place is saved here, before the base class ends the dialog.
    RzSavePosition(rememberedRect());
}

void CSelectSpreadDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    collectSelection();
    closing();
    OUIResizeDlg::OnOK();
}

void CSelectSpreadDialog::OnCancel()
{
    m_selected.clear();
    closing();
    OUIResizeDlg::OnCancel();
}
