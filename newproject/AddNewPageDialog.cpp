/*
 * Runs the dialog that picks a layout or a blank page, then hands the choice to
 * AddNewPageFromChoice. The public layoutKey carries data both ways: it names the pack to open at
 * and, after OK, the chosen layout. The grid's notifications drive the OK and All Packs buttons,
 * and both ways of closing store the window's position and stop the grid's previews.
 */
#include "newproject/AddNewPageDialog.h"

#include "newproject/AddNewPage.h"

#include "newproject/ThemeGrid.h"
#include "platform/kernel/Verify.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryCtrl;

namespace {

QRect& AddNewPageDialogRect()
{
    // Static, so the position outlives each dialog object and the next one opens where the last
    // was closed. It is a null rectangle until then.
    static QRect rect;
    return rect;
}

} // namespace

CAddNewPageDialog::CAddNewPageDialog(QWidget* parent) : OUIResizeDlg(IDD, parent) {}

CAddNewPageDialog::~CAddNewPageDialog() = default;

CThemeGrid* CAddNewPageDialog::GetThemeGrid() const
{
    return m_themeGrid;
}

bool CAddNewPageDialog::IsOKEnabled() const
{
    const QWidget* ok = GetDlgItem(IDOK);
    return ok && ok->isEnabled();
}

bool CAddNewPageDialog::IsAllPacksShown() const
{
    const QWidget* button = GetDlgItem(kAllPacksId);
    // isHidden() looks at the button's own state, while isVisible() would also be false as long as
    // the dialog itself is not shown.
    return button && !button->isHidden();
}

BOOL CAddNewPageDialog::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    QWidget* window = GetDialogWindow();
    window->setWindowIcon(QApplication::windowIcon());
    // The part before the first bar is the pack: "abc|3" gives "abc", and an empty key gives an
    // empty id.
    const QString packId = layoutKey.section(QLatin1Char('|'), 0, 0);

    m_themeGrid = new CThemeGrid;
    m_themeGrid->CreateFromStatic(window, kThemeGridId);
    m_themeGrid->setObjectName(QStringLiteral("themeGrid"));
    // Every layout of a photobook set may be a page of its own here.
    m_themeGrid->CollapsePhotobookDuplicates = false;
    m_themeGrid->ShowBlankPageCell = {true, true};
    m_themeGrid->onLocationChanged = [this](CThemeGrid::Location::Value location) {
        showAllPacksButton(location == CThemeGrid::Location::Pack);
    };
    m_themeGrid->SetNotifyHandler([this](int code, CGridCategoryCell*, QPoint) -> long {
        if (code == CGridCategoryCtrl::kNotifySelectionChanged) {
            onSelectionChanged();
        } else if (code == CGridCategoryCtrl::kNotifyDoubleClick) {
            // The OK state is brought up to date first, because the test below relies on it.
            onSelectionChanged();
            // A double-click on a pack opens it; only a page's cell accepts.
            if (m_themeGrid && m_themeGrid->GetLocation() == CThemeGrid::Location::Pack && IsOKEnabled())
                OnOK();
        }
        return 0;
    });
    if (auto* allPacks = qobject_cast<QAbstractButton*>(GetDlgItem(kAllPacksId)))
        QObject::connect(allPacks, &QAbstractButton::clicked, window, [this] { OnAllPacks(); });

    m_themeGrid->ShowPackById(packId);
    // Set directly as well, so that the button is right even if showing the pack raised no
    // location change.
    showAllPacksButton(m_themeGrid->GetLocation() == CThemeGrid::Location::Pack);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(false);

    RzInit(window);
    RzAddControl(kThemeGridId, 4352);
    RzAddControl(IDOK, 17);
    RzAddControl(IDCANCEL, 17);
    RzAddControl(kAllPacksId, 16);
    RzLoadPosition(AddNewPageDialogRect());
    return TRUE;
}

bool CAddNewPageDialog::PreTranslateInput(QObject* target, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Handled here before the base class sees it, so Return doesn't press whichever button has
        // the focus.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnOK();
            return true;
        }
    }
    return OUIResizeDlg::PreTranslateInput(target, event);
}

void CAddNewPageDialog::onSelectionChanged()
{
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(m_themeGrid && m_themeGrid->GetCurSel());
}

void CAddNewPageDialog::showAllPacksButton(bool show)
{
    if (QWidget* button = GetDlgItem(kAllPacksId))
        button->setVisible(show);
}

void CAddNewPageDialog::OnAllPacks()
{
    if (m_themeGrid)
        m_themeGrid->Reset();
    // OK has to follow the selection the grid has after the reset.
    onSelectionChanged();
}

void CAddNewPageDialog::OnOK()
{
    blankPage = m_themeGrid && m_themeGrid->IsBlankPageSelected();
    layoutKey = m_themeGrid ? m_themeGrid->GetSelectedLayoutKey() : QString();
    // A blank page is a valid choice without a key, so the fallback runs only when neither was
    // selected.
    if (!blankPage && layoutKey.isEmpty()) {
        // Return with nothing selected takes the keyboard's current cell, when it is a layout.
        const auto* current = m_themeGrid ? dynamic_cast<const CThemeGrid::Cell*>(m_themeGrid->GetCurrentCell()) : nullptr;
        if (OC_VERIFY(current))
            layoutKey = current->IsBlankPage ? QString() : current->key;
        blankPage = current && current->IsBlankPage;
    }
    keepPosition();
    OUIResizeDlg::OnOK();
}

void CAddNewPageDialog::OnCancel()
{
    // The key that came in must not be mistaken for a choice, so both outputs are emptied.
    layoutKey.clear();
    blankPage = false;
    keepPosition();
    OUIResizeDlg::OnCancel();
}

void CAddNewPageDialog::keepPosition()
{
    RzSavePosition(AddNewPageDialogRect());
    if (m_themeGrid)
        m_themeGrid->StopPreviews();
}

bool AddNewPage(CVantilDoc& document, CVantilView& view, QWidget* parent)
{
    CAddNewPageDialog dialog(parent);
    dialog.layoutKey = GetNewPageLayoutKey(document);
    // Cancelling returns before the key is stored, so the project keeps the one it remembered.
    if (dialog.DoModal() != IDOK)
        return false;
    SetNewPageLayoutKey(document, dialog.layoutKey);
    // The result is not passed on: true means that the dialog was accepted, not that a page went
    // in.
    AddNewPageFromChoice(document, view, dialog.layoutKey, dialog.blankPage);
    return true;
}
