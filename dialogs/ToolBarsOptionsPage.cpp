/*
 * Shows the command bars as a checked list and applies each action to them directly, without
 * waiting for OK. LoadValues takes a snapshot of the bars' state and of the Documents bar choice,
 * and OnCancel compares the present state with it and restores what differs. The list entries hold
 * bar indexes, not pointers, so FillList must run again after bars are added or removed. Selection
 * changes and refills end in updateControls, which sets the name field and enables the buttons
 * that fit the selected bar. The bars' site is told of additions and removals by messages.
 */
#include "dialogs/ToolBarsOptionsPage.h"

#include "dialogs/NewToolbarDlg.h"
#include "dialogs/OptionsBarHooks.h"
#include "dialogs/OptionsManager.h"
#include "document/Preferences.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/Wnd.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

constexpr int kToolbarsPageChoices = 3;

// A stored value outside 0 to 2 falls back to 1, so both -1 and 7 give 1.
int documentsChoiceOf(int stored)
{
    return stored >= 0 && stored < kToolbarsPageChoices ? stored : 1;
}

// The hook is optional. Call this after the preference is stored, so that a hook reading it finds
// the new value.
void documentsBarFollows()
{
    if (const auto& changed = GetOptionsBarHooks().documentsBarChanged)
        changed();
}

bool askAboutBar(const char* question, const CXTPToolBar& bar)
{
    return OCMessageBox(QString::fromLatin1(question).arg(bar.GetTitle()), MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

} // namespace

ToolBarsOptionsPage::ToolBarsOptionsPage(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

void ToolBarsOptionsPage::LoadValues()
{
    m_documentsChoice = documentsChoiceOf(CPreferences::Instance()->GetWorkspaceToolBarVisibility());
    m_openingDocumentsChoice = m_documentsChoice;
    // Without command bars the snapshot stays empty, and OnCancel takes an empty snapshot as
    // nothing to restore.
    if (const CXTPCommandBars* bars = GetOptionsCommandBars())
        m_openingState = bars->SaveState();
}

void ToolBarsOptionsPage::OnCancel()
{
    OptionsManagerPage::OnCancel();
    // The bars are rebuilt only if their state really differs from the snapshot.
    if (CXTPCommandBars* bars = GetOptionsCommandBars(); bars && !m_openingState.isEmpty()
                                                          && bars->SaveState() != m_openingState) {
        bars->SetCustomizeMode(false);
        bars->RestoreState(m_openingState);
        bars->ApplyIcons();
        // The message carries no bar here (lParam 0), since the whole set was restored; a receiver
        // has to allow for that.
        if (CWnd* site = bars->GetSite())
            site->SendMessage(kBarAddedMessage, 0, 0);
    }
    if (CPreferences::Instance()->GetWorkspaceToolBarVisibility() != m_openingDocumentsChoice) {
        CPreferences::Instance()->SetWorkspaceToolBarVisibility(m_openingDocumentsChoice);
        documentsBarFollows();
    }
}

BOOL ToolBarsOptionsPage::OnInitDialog()
{
    LoadDocumentsBarChoice();
    OptionsManagerPage::OnInitDialog();
    CXTPCommandBars* bars = GetOptionsCommandBars();
    m_list.Attach(Control<QListWidget>(kListId));
    if (!bars || !m_list.GetWidget()) {
        // Without bars or a list the whole page is disabled, and the return comes before any
        // handler is connected.
        GetDialogWindow()->setEnabled(false);
        return TRUE;
    }
    CheckDlgButton(kTooltipsId, bars->GetShowTooltips() ? 1 : 0);
    CheckDlgButton(kTooltipKeysId, bars->GetShowShortcutsInTooltips() ? 1 : 0);
    // Controls missing from the template are skipped. The button is also the context object, so a
    // connection ends with its button.
    const auto onClick = [this](int id, auto handler) {
        if (auto* button = Control<QAbstractButton>(id))
            QObject::connect(button, &QAbstractButton::clicked, button, handler);
    };
    onClick(kNewId, [this] { NewToolbar(); });
    onClick(kDeleteId, [this] { DeleteSelected(); });
    onClick(kResetId, [this] { ResetSelected(); });
    onClick(kResetAllId, [this] { ResetAll(); });
    onClick(kTooltipsId, [this] {
        if (CXTPCommandBars* own = GetOptionsCommandBars())
            own->SetShowTooltips(IsDlgButtonChecked(kTooltipsId) != 0);
    });
    onClick(kTooltipKeysId, [this] {
        if (CXTPCommandBars* own = GetOptionsCommandBars())
            own->SetShowShortcutsInTooltips(IsDlgButtonChecked(kTooltipKeysId) != 0);
    });
    for (const int id : {kHideDocumentsId, kAutoDocumentsId, kShowDocumentsId})
        onClick(id, [this] { documentsChoiceClicked(); });
    // editingFinished also comes when the field merely loses focus; RenameSelected ignores an
    // unchanged name.
    if (auto* name = Control<QLineEdit>(kNameId))
        QObject::connect(name, &QLineEdit::editingFinished, name, [this] { RenameSelected(); });
    m_list.OnCheckChanged([this](int index, bool checked) { entryChecked(index, checked); });
    QObject::connect(m_list.GetWidget(), &QListWidget::currentRowChanged, m_list.GetWidget(),
                     [this] { updateControls(); });
    FillList();
    return TRUE;
}

void ToolBarsOptionsPage::LoadDocumentsBarChoice()
{
    m_documentsChoice = documentsChoiceOf(CPreferences::Instance()->GetWorkspaceToolBarVisibility());
    if (!GetSafeHwnd())
        return;
    // The radio ids must stay consecutive in the order of the choices: choice 2 gives 5202 + 2 =
    // 5204, the show button.
    CheckDlgButton(kHideDocumentsId + m_documentsChoice, 1);
    // This writes a corrected choice back: a stored 7 became 1 above, the middle radio is checked,
    // and 1 replaces 7 in the preference.
    storeDocumentsChoice(checkedDocumentsRadio());
}

int ToolBarsOptionsPage::checkedDocumentsRadio() const
{
    for (int choice = 0; choice < kToolbarsPageChoices; ++choice) {
        if (IsDlgButtonChecked(kHideDocumentsId + choice))
            return choice;
    }
    // With no radio checked the last known choice stands.
    return m_documentsChoice;
}

void ToolBarsOptionsPage::documentsChoiceClicked()
{
    storeDocumentsChoice(checkedDocumentsRadio());
}

void ToolBarsOptionsPage::storeDocumentsChoice(int choice)
{
    // Compared with the preference, not with m_documentsChoice, so clicking the radio already in
    // force neither stores nor notifies.
    if (choice == CPreferences::Instance()->GetWorkspaceToolBarVisibility())
        return;
    m_documentsChoice = choice;
    CPreferences::Instance()->SetWorkspaceToolBarVisibility(choice);
    documentsBarFollows();
}

void ToolBarsOptionsPage::FillList()
{
    CXTPCommandBars* bars = GetOptionsCommandBars();
    QListWidget* widget = m_list.GetWidget();
    if (!bars || !widget)
        return;
    const int current = m_list.GetCurSel();
    // Taken before the list is emptied. With nothing selected this is 0, so the bar at index 0
    // gets the selection if it is listed.
    const std::intptr_t remembered = current >= 0 ? m_list.GetItemData(current) : 0;
    m_list.ResetContent();
    for (int i = 0; i < bars->GetCount(); ++i) {
        const CXTPToolBar* bar = bars->GetAt(i);
        // A hidden bar that cannot be closed is left out, because entryChecked changes the
        // visibility of closeable bars only and ticking it would do nothing.
        if (!bar->IsShownInCustomize() || (!bar->IsCloseable() && !bar->IsVisible()))
            continue;
        const int entry = m_list.AddString(bar->GetTitle());
        m_list.SetCheck(entry, bar->IsVisible() ? 1 : 0);
        m_list.SetItemData(entry, i);
        if (i == remembered)
            m_list.SetCurSel(entry);
    }
    updateControls();
}

CXTPToolBar* ToolBarsOptionsPage::GetSelectedBar() const
{
    const CXTPCommandBars* bars = GetOptionsCommandBars();
    const int entry = m_list.GetCurSel();
    return bars && entry >= 0 ? bars->GetAt(int(m_list.GetItemData(entry))) : nullptr;
}

void ToolBarsOptionsPage::updateControls()
{
    // RenameSelected uses this row to find the list item whose text it changes.
    m_selected = m_list.GetCurSel();
    const CXTPToolBar* bar = GetSelectedBar();
    // User bars can be renamed and deleted, built-in bars can be reset. With no bar selected all
    // four controls are disabled.
    const bool userBar = bar && !bar->IsBuiltIn();
    SetDlgItemText(kNameId, bar ? bar->GetTitle() : QString());
    const auto enable = [this](int id, bool on) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(on);
    };
    enable(kNameId, userBar);
    enable(kDeleteId, userBar);
    enable(kResetId, bar && bar->IsBuiltIn());
    enable(kResetAllId, bar != nullptr);
}

void ToolBarsOptionsPage::entryChecked(int index, bool checked)
{
    CXTPCommandBars* bars = GetOptionsCommandBars();
    CXTPToolBar* bar = bars ? bars->GetAt(int(m_list.GetItemData(index))) : nullptr;
    if (bar && bar->IsCloseable())
        bar->SetVisible(checked);
    // The entry follows the bar (a bar that cannot close stays checked); the list is not refilled from inside
    // its own change notice.
    m_list.SetCheck(index, bar && bar->IsVisible() ? 1 : 0);
}

void ToolBarsOptionsPage::RenameSelected()
{
    CXTPToolBar* bar = GetSelectedBar();
    const QString name = GetDlgItemText(kNameId).trimmed();
    // The name is trimmed first, so a field of blanks counts as empty and leaves the title alone.
    if (!bar || bar->IsBuiltIn() || name.isEmpty() || name == bar->GetTitle())
        return;
    bar->SetTitle(name);
    if (QListWidgetItem* item = m_list.GetWidget()->item(m_selected)) {
        // QListWidget reports a text change through itemChanged, the same signal as for a check
        // change, so it is held back while the title is replaced.
        const QSignalBlocker quiet(m_list.GetWidget());
        item->setText(name);
    }
}

void ToolBarsOptionsPage::NewToolbar()
{
    CXTPCommandBars* bars = GetOptionsCommandBars();
    if (!bars)
        return;
    OptionsManager* options = GetOptionsDialog();
    CNewToolbarDlg ask(options ? options->GetDialogWindow() : nullptr);
    if (ask.DoModal() != IDOK)
        return;
    CXTPToolBar* bar = bars->AddUserToolBar(ask.GetName());
    m_list.SetCurSel(-1);
    FillList();
    // FillList restores a selection by index, so the new bar is looked up by pointer. If FillList
    // left it out, no entry matches.
    for (int entry = 0; entry < m_list.GetCount(); ++entry) {
        if (bars->GetAt(int(m_list.GetItemData(entry))) == bar)
            m_list.SetCurSel(entry);
    }
    updateControls();
    // Sent once the list and buttons already show the new bar.
    if (CWnd* site = bars->GetSite())
        site->SendMessage(kBarAddedMessage, 0, reinterpret_cast<LPARAM>(bar));
}

void ToolBarsOptionsPage::DeleteSelected()
{
    CXTPCommandBars* bars = GetOptionsCommandBars();
    CXTPToolBar* bar = GetSelectedBar();
    if (!bars || !bar || bar->IsBuiltIn() || !askAboutBar("Are you sure you want to delete the '%1' toolbar?", *bar))
        return;
    // The site hears of the removal first, while the pointer in lParam still refers to a bar in
    // the set.
    if (CWnd* site = bars->GetSite())
        site->SendMessage(kBarRemovingMessage, 0, reinterpret_cast<LPARAM>(bar));
    // Removal can shift the indexes held by the entries, so the list is refilled at once.
    bars->Remove(bar);
    FillList();
}

void ToolBarsOptionsPage::ResetSelected()
{
    CXTPToolBar* bar = GetSelectedBar();
    if (!bar || !bar->IsBuiltIn()
        || !askAboutBar("Are you sure you want to reset the changes made to the '%1' toolbar?", *bar))
        return;
    bar->Reset();
    FillList();
}

void ToolBarsOptionsPage::ResetAll()
{
    CXTPCommandBars* bars = GetOptionsCommandBars();
    // Bars made by the user are passed over. The null test sits in the loop condition, and
    // FillList checks for missing bars itself.
    for (int i = 0; bars && i < bars->GetCount(); ++i) {
        if (bars->GetAt(i)->IsBuiltIn())
            bars->GetAt(i)->Reset();
    }
    FillList();
}
