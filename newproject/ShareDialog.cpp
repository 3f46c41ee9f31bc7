/*
 * Lets the user tick the spreads to upload and choose an upload quality. The ticks start from each
 * spread's own include flag and go back to it only on OK, so the document is not touched while the
 * dialog is open. The quality follows the same path between the preferences and the combo box.
 * Both ways of closing stop the preview renders before the base class ends the dialog.
 */
#include "newproject/ShareDialog.h"

#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "newproject/SpreadSelectionGrid.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OUIControl.h"

#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>

#include <variant>

namespace {
constexpr UINT kQualityChoices = 3139;
constexpr UINT kGridTitle = 2776;
constexpr UINT kNothingTicked = 2777;
constexpr UINT kNote = 4771;
} // namespace

CShareDialog::CShareDialog(CVantilDoc* document, QWidget* parent) : OUIResizeDlg(IDD, parent), m_document(document) {}

CShareDialog::~CShareDialog()
{
    if (m_grid)
        m_grid->AbortPreviews();
}

BOOL CShareDialog::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    QDialog* window = GetDialogWindow();
    if (auto* quality = qobject_cast<QComboBox*>(GetDlgItem(kQualityId))) {
        quality->clear();
        quality->addItems(LoadResString(kQualityChoices).split(QLatin1Char('\n')));
        // A stored value the list does not hold shows no choice.
        const int stored = CPreferences::Instance()->GetUploadQuality();
        // With three choices and a stored 5 the box shows nothing, yet m_quality keeps 5, so
        // pressing OK without choosing writes 5 back rather than a default.
        quality->setCurrentIndex(stored >= 0 && stored < quality->count() ? stored : -1);
        m_quality = stored;
    }
    if (auto* note = qobject_cast<QLabel*>(GetDlgItem(kNoteId)))
        note->setText(LoadResString(kNote));
    m_grid = new CSpreadSelectionGrid;
    m_grid->setObjectName(QStringLiteral("spreadGrid"));
    OUIPlaceInsteadOfStatic(*m_grid, window, kGridId);
    RzInit(window);
    RzAddControl(kGridId, 0x1100);
    RzAddControl(kNoteId, 0x110);
    RzAddControl(IDOK, 0x11);
    RzAddControl(IDCANCEL, 0x11);
    fillSpreadGrid();
    return TRUE;
}

// The ticks are set after Fill, because the cells exist only then, and they replace whatever state
// the fill gave them. A cell whose spread cannot be found is left unticked.
void CShareDialog::fillSpreadGrid()
{
    if (!OC_VERIFY(m_grid && m_document))
        return;
    m_grid->Clear();
    if (!OC_VERIFY(m_grid->EnsureCategory(LoadResString(kGridTitle))))
        return;
    m_grid->Fill(m_document, SpreadGridOptions{false, true, true});
    for (CSpreadSelectionGridCell* cell : m_grid->GetCells()) {
        const CPtr<CSpread> spread = m_document->GetSpread(cell->GetSpreadIndex());
        cell->SetChecked(spread && spread->GetIncludeInUpload());
    }
    m_grid->update();
}

// Writes unticked cells as well as ticked ones, so a spread included earlier can be taken out.
// Spreads are looked up by the index the cell holds, not by the cell's position in the grid.
void CShareDialog::storeSelection()
{
    if (!m_grid || !m_document)
        return;
    for (CSpreadSelectionGridCell* cell : m_grid->GetCells()) {
        if (const CPtr<CSpread> spread = m_document->GetSpread(cell->GetSpreadIndex()))
            spread->SetIncludeInUpload(cell->IsChecked());
    }
}

void CShareDialog::stopPreviews()
{
    if (!m_grid)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_grid->AbortPreviews();
    QGuiApplication::restoreOverrideCursor();
}

void CShareDialog::OnOK()
{
    // With nothing ticked the dialog stays open, and neither the quality nor any flag has been
    // stored yet.
    if (!m_grid || !m_grid->AnyChecked()) {
        OCMessageBox(LoadResString(kNothingTicked), MB_OK | MB_ICONWARNING);
        return;
    }
    if (auto* quality = qobject_cast<QComboBox*>(GetDlgItem(kQualityId)); quality && quality->currentIndex() >= 0)
        m_quality = quality->currentIndex();
    StoreQuality(m_quality);
    storeSelection();
    stopPreviews();
    OUIResizeDlg::OnOK();
}

void CShareDialog::StoreQuality(int quality)
{
    // The preference has no setter of its own: its row of the key table says where the value lives.
    CPreferences* preferences = CPreferences::Instance();
    // The row holds a pointer to a member of CPreferences, applied here to the single instance.
    // The assignment happens only if that member is an int; a row of another type is passed over,
    // and without a matching row the call does nothing.
    for (const CPreferenceKey& key : CPreferences::GetKeyTable()) {
        if (qstrcmp(key.name, "Upload Quality") != 0)
            continue;
        if (const auto* field = std::get_if<int CPreferences::*>(&key.field))
            preferences->*(*field) = quality;
    }
}

// Nothing is written back, so the spreads' flags and the stored quality stay as they were when the
// dialog opened.
void CShareDialog::OnCancel()
{
    stopPreviews();
    OUIResizeDlg::OnCancel();
}
