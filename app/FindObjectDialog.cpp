/*
 * Keeps one modeless search window and runs a search over object names each time its OK button is
 * pressed. Show makes or reuses the window and refreshes the list of places to look in; OnOK reads
 * the controls into the members, sends a names visitor through the chosen layer, spread or
 * document, and hands the first result to selectFound. The match becomes the selection, and the
 * next search starts from the selection, which is how repeated searches move on.
 */
#include "app/FindObjectDialog.h"

#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ObjectNamesVisitor.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OrvexACC.h"
#include "view/DocChangeScope.h"
#include "view/ui/VantilView.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <memory>

namespace {

constexpr UINT kFindWholeDocumentText = 457;
constexpr UINT kFindCurrentText = 458;
constexpr UINT kFindCurrentLayerText = 459;
constexpr UINT kFindNotFoundText = 460;
constexpr UINT kFindFrameText = 530;
constexpr UINT kFindPageText = 556;

// Null until the first Show and again after Destroy, so callers of GetInstance must allow for
// null.
std::unique_ptr<CFindObjectDialog>& FindObjectDialogSlot()
{
    static std::unique_ptr<CFindObjectDialog> dialog;
    return dialog;
}

} // namespace

CFindObjectDialog::CFindObjectDialog() : OCBaseDialog(IDD) {}

CFindObjectDialog& CFindObjectDialog::Show()
{
    std::unique_ptr<CFindObjectDialog>& slot = FindObjectDialogSlot();
    if (!slot)
        slot = std::make_unique<CFindObjectDialog>();
    // OnCancel only hides the window, so this branch runs for the first Show or after the window
    // itself has gone; otherwise the old window returns with its contents.
    if (!slot->GetDialogWindow()) {
        slot->Create(IDD, nullptr);
        if (QDialog* window = slot->GetDialogWindow())
            OrvexACC::ExemptDialog(window);
    }
    if (QDialog* window = slot->GetDialogWindow()) {
        // The active document may have changed while the dialog was hidden, and with it the
        // wording of the second entry.
        slot->RefreshLookIn();
        window->show();
        window->raise();
        window->activateWindow();
    }
    slot->FocusFindField();
    return *slot;
}

CFindObjectDialog* CFindObjectDialog::GetInstance()
{
    return FindObjectDialogSlot().get();
}

void CFindObjectDialog::Destroy()
{
    std::unique_ptr<CFindObjectDialog>& slot = FindObjectDialogSlot();
    // The window is destroyed while the dialog object still exists, since its controls call back
    // into that object.
    if (slot && slot->GetSafeHwnd())
        slot->DestroyWindow();
    slot.reset();
}

BOOL CFindObjectDialog::OnInitDialog()
{
    // The list needs its entries before the data exchange selects m_lookIn, because setting an
    // index on an empty combo box has no effect.
    RefreshLookIn();
    OCBaseDialog::OnInitDialog();
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kFindWhat)))
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { enableFindNext(); });
    // The signal reports later edits only, so the button's first state is set here.
    enableFindNext();
    return FALSE;
}

void CFindObjectDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kFindWhat, m_search);
    DDX_Check(dx, kMatchCase, m_matchCase);
    DDX_Check(dx, kSearchUp, m_searchUp);
    DDX_Check(dx, kWholeWord, m_wholeWord);
    if (QComboBox* list = lookInList()) {
        // The index is stored as it stands and is compared with the LookIn values in OnOK.
        if (dx->m_bSaveAndValidate)
            m_lookIn = list->currentIndex();
        else
            list->setCurrentIndex(m_lookIn);
    }
}

QComboBox* CFindObjectDialog::lookInList() const
{
    return qobject_cast<QComboBox*>(GetDlgItem(kLookIn));
}

void CFindObjectDialog::enableFindNext()
{
    if (QWidget* findNext = GetDlgItem(IDOK))
        findNext->setEnabled(!GetDlgItemText(kFindWhat).isEmpty());
}

void CFindObjectDialog::FocusFindField()
{
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kFindWhat))) {
        edit->setFocus();
        edit->selectAll();
    }
}

void CFindObjectDialog::RefreshLookIn()
{
    QComboBox* list = lookInList();
    if (!list)
        return;
    // Read before clear(), which resets the index to -1. On the first fill nothing is chosen, so
    // -1 becomes 0, the current layer.
    const int chosen = list->currentIndex();
    const CVantilView* view = GetActiveVantilView();
    const CVantilDoc* document = view ? view->GetDocument() : nullptr;
    QString current;
    if (document)
        current = LoadResString(kFindCurrentText)
                      .replace(QLatin1String("%s"), LoadResString(document->IsAnimation() ? kFindFrameText : kFindPageText));
    list->clear();
    // The order must match LookIn: layer 0, page 1, document 2. The second entry is added even
    // without a document, when its text is empty, so that the whole document keeps index 2.
    list->addItem(LoadResString(kFindCurrentLayerText));
    list->addItem(current);
    list->addItem(LoadResString(kFindWholeDocumentText));
    list->setCurrentIndex(chosen >= 0 ? chosen : 0);
}

void CFindObjectDialog::OnOK()
{
    // The members hold the values of the last exchange until this call, so it must come before
    // m_search and the options are used.
    UpdateData(TRUE);
    CVantilView* view = GetActiveVantilView();
    if (!OC_VERIFY(view)) {
        ShowWindow(SW_HIDE);
        return;
    }
    CVantilDoc* document = view->GetDocument();
    if (m_search.isEmpty() || !document) {
        ShowWindow(SW_HIDE);
        return;
    }
    CObjectNamesVisitor visitor(m_search, m_matchCase != 0, m_wholeWord != 0, false, false);
    // The first selected object marks where the search begins, and the second argument is true for
    // a search downwards. With nothing selected, a null start is passed.
    const CSelection* selection = document->GetSelection();
    if (selection && !selection->IsEmpty())
        visitor.SetStart(selection->GetObjects().front(), m_searchUp == 0);
    else
        visitor.SetStart(CPtr<CBaseDo>(), m_searchUp == 0);
    const CPtr<CSpread> spread = view->GetCurrentSpread();
    switch (m_lookIn) {
    case CurrentLayer:
        if (spread && spread->GetCurrentLayer())
            visitor.VisitLayer(spread->GetCurrentLayer());
        break;
    case CurrentPage:
        if (spread)
            visitor.VisitSpread(spread.get());
        break;
    case WholeDocument:
        visitor.VisitDocument(document);
        break;
    default:
        OC_VERIFY(!"a place to look in that the list does not hold");
        break;
    }
    // Without a match the dialog stays open and the selection is left alone, so the text can be
    // corrected and tried again.
    if (visitor.GetResults().empty()) {
        OCMessageBox(LoadResString(kFindNotFoundText).replace(QLatin1String("%s"), m_search), MB_OK);
        return;
    }
    selectFound(*view, visitor.GetResults().front());
}

void CFindObjectDialog::selectFound(CVantilView& view, const CPtr<CBaseDo>& object)
{
    CVantilDoc* document = view.GetDocument();
    CSpread* spread = object ? object->GetSpread() : nullptr;
    if (!document || !spread)
        return;
    const int index = spread->GetIndex();
    CSelection found(document);
    found.AddObjectOnSpread(object, index);
    // Opened before the page changes and held to the end, so the page change, the selection and
    // the zoom all fall within one scope.
    const CDocChangeScope scope(document);
    // The object's page is brought up first, so that the selection and the zoom apply to the
    // spread that holds it.
    if (index != view.GetCurrentSpreadIndex())
        view.GoToSpread(index);
    view.OnSelectionChanged(&found);
    view.ZoomToSelection(&found);
}

void CFindObjectDialog::OnCancel()
{
    ShowWindow(SW_HIDE);
}
