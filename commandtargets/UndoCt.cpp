/*
 * Undoes, redoes and repeats commands of the document's command stack, from the plain commands and
 * from drop-down lists. Each step, whichever way it was asked for, runs through runStep, which
 * brackets the change with notices to the view and the document. Update handlers write the next
 * step's description into caption and tooltip. For a list, the popup notice fills it, selection
 * changes rewrite the label beside it, and the execute notice runs as many steps as lines are
 * selected; list and label are found by sharing one id on the same bar.
 */
#include "commandtargets/UndoCt.h"

#include "document/BroadcastCodes.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/uicore/CmdUI.h"
#include "tools/BaseMt.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QCursor>

namespace {

constexpr UINT kUndoCaptionId = 762;
constexpr UINT kRedoCaptionId = 763;
constexpr UINT kRepeatCaptionId = 1220;
constexpr UINT kCantRepeatId = 1221;
constexpr UINT kListCancelId = 1723;
constexpr UINT kUndoActionsId = 1981;
constexpr UINT kCantUndoId = 1983;
constexpr UINT kCantRedoId = 1984;
constexpr UINT kRedoActionsId = 1986;
// The redraw hint's codes around an undo or redo step: before and after.
constexpr int kUndoRedrawBefore = 5;
constexpr int kUndoRedrawAfter = 6;

// The length is passed on and then enforced with left, so a longer answer is still cut; a null
// command gives an empty text.
QString CutDescription(const OCCmd* command, int length)
{
    return command ? command->GetDescription(length).left(length) : QString();
}

// The control a bar notification names; null for a record without one.
CXTPControl* UndoNotifiedControl(NMHDR* header)
{
    return header ? reinterpret_cast<NMXTPCONTROL*>(header)->pControl : nullptr;
}

// The wait cursor for as long as a step runs.
class UndoWaitCursor {
public:
    // Qt stacks override cursors, so each set needs exactly one restore; that is why copying is
    // ruled out below.
    UndoWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~UndoWaitCursor() { QApplication::restoreOverrideCursor(); }
    UndoWaitCursor(const UndoWaitCursor&) = delete;
    UndoWaitCursor& operator=(const UndoWaitCursor&) = delete;
};

} // namespace

BEGIN_MESSAGE_MAP(CUndoCt, CBaseCt)
    ON_COMMAND(CUndoCt::kUndoCommand, &CUndoCt::OnUndo)
    ON_UPDATE_COMMAND_UI(CUndoCt::kUndoCommand, &CUndoCt::OnUpdateUndo)
    ON_NOTIFY(CBN_XTP_EXECUTE, CUndoCt::kUndoCommand, &CUndoCt::OnUndoExecute)
    ON_NOTIFY(XTP_LBN_POPUP, CUndoCt::kUndoCommand, &CUndoCt::OnUndoListPopup)
    ON_NOTIFY(XTP_LBN_SELCHANGE, CUndoCt::kUndoCommand, &CUndoCt::OnUndoListSelChange)
    ON_NOTIFY(XTP_SN_MOUSEMOVE, CUndoCt::kUndoCommand, &CUndoCt::OnListLabelHover)
    ON_COMMAND(CUndoCt::kRedoCommand, &CUndoCt::OnRedo)
    ON_UPDATE_COMMAND_UI(CUndoCt::kRedoCommand, &CUndoCt::OnUpdateRedo)
    ON_NOTIFY(CBN_XTP_EXECUTE, CUndoCt::kRedoCommand, &CUndoCt::OnRedoExecute)
    ON_NOTIFY(XTP_LBN_POPUP, CUndoCt::kRedoCommand, &CUndoCt::OnRedoListPopup)
    ON_NOTIFY(XTP_LBN_SELCHANGE, CUndoCt::kRedoCommand, &CUndoCt::OnRedoListSelChange)
    ON_NOTIFY(XTP_SN_MOUSEMOVE, CUndoCt::kRedoCommand, &CUndoCt::OnListLabelHover)
END_MESSAGE_MAP()

QString CUndoCt::GetMenuDescription(const OCCmd* command)
{
    // Doubling each & makes the menu show it instead of taking it as a mnemonic mark: "A & B"
    // becomes "A && B". The search goes on at + 2, past both marks; from at + 1 it would find the
    // shifted one again and never end. The cut comes first, so the result can exceed the limit by
    // the marks added.
    QString text = CutDescription(command, kCaptionDescriptionLength);
    for (int at = text.indexOf(QLatin1Char('&')); at >= 0; at = text.indexOf(QLatin1Char('&'), at + 2))
        text.insert(at, QLatin1Char('&'));
    return text;
}

// Works from any control on the bar, including the list itself, and gives null for a null control
// or one without a bar, so callers need not test the control first.
CXTPControlListBox* CUndoCt::FindListBoxWithSameId(const CXTPControl* control)
{
    CXTPCommandBar* bar = control ? control->GetParent() : nullptr;
    if (!bar)
        return nullptr;
    for (int i = 0; i < bar->GetControls()->GetCount(); ++i) {
        auto* list = dynamic_cast<CXTPControlListBox*>(bar->GetControls()->GetAt(i));
        if (list && list->GetID() == control->GetID())
            return list;
    }
    return nullptr;
}

CXTPControlStatic* CUndoCt::FindStaticWithSameId(const CXTPControl* control)
{
    CXTPCommandBar* bar = control ? control->GetParent() : nullptr;
    if (!bar)
        return nullptr;
    for (int i = 0; i < bar->GetControls()->GetCount(); ++i) {
        auto* label = dynamic_cast<CXTPControlStatic*>(bar->GetControls()->GetAt(i));
        if (label && label->GetID() == control->GetID())
            return label;
    }
    return nullptr;
}

// A text selection goes before the object selection, so the repeat applies to the text if the
// command allows it. Null means that nothing can be repeated. OnUpdateRedo, runStep and fillList
// all ask here, which keeps them in agreement.
IOCCmdTarget* CUndoCt::repeatTarget() const
{
    CVantilDoc* document = GetDocument();
    if (!document || !document->GetCmdStack())
        return nullptr;
    const OCCmdStack& stack = *document->GetCmdStack();
    Lettrix::CRoot* root = document->GetTextRoot();
    if (Lettrix::CSelection* text = root ? root->GetCurrentSelection() : nullptr; text && stack.CanRepeat(text))
        return text;
    if (CSelection* selection = document->GetSelection(); selection && stack.CanRepeat(selection))
        return selection;
    return nullptr;
}

// After the check at the top no path returns early, so BeginBusy and BeginToolChange each meet
// their end call; a new return in between would leave the view busy. The notices go out even when
// there is nothing to redo or repeat.
void CUndoCt::runStep(bool undo)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!OC_VERIFY(view && document && document->GetCmdStack()))
        return;
    CVantilCmdStack& stack = *document->GetCmdStack();
    // The view draws nothing while the stack changes the document: the bracket stops the tool's preview
    // first and the busy count holds render passes back until the step is over.
    view->BeginBusy();
    document->BroadcastHint(Broadcast::ObjectsEditing);
    CViewRedrawHint redraw(kUndoRedrawBefore);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
    {
        const UndoWaitCursor wait;
        view->BeginToolChange();
        if (undo) {
            stack.Undo();
        } else if (stack.CanRedo(0)) {
            // Redo comes first, as the caption says; a repeat only when nothing is left to redo.
            stack.Redo();
        } else if (IOCCmdTarget* target = repeatTarget()) {
            stack.Repeat(target);
        }
        document->BroadcastHint(Broadcast::TextSelectionChanged);
        // ObjectsEdited goes out once in each step, but at different points: a redo or repeat
        // sends it inside the tool bracket, and the tool hears of the replaced selection after it
        // and before EndToolChange; an undo sends it once the bracket is closed.
        if (!undo) {
            document->BroadcastHint(Broadcast::ObjectsEdited);
            if (CBaseMt* tool = AsBaseMt(view->GetMouseTool()))
                tool->OnSelectionReplaced();
        }
        view->EndToolChange();
        document->UpdateModifiedFlag();
    }
    if (undo)
        document->BroadcastHint(Broadcast::ObjectsEdited);
    CViewRedrawHint redrawAfter(kUndoRedrawAfter);
    document->BroadcastHint(Broadcast::Redraw, &redrawAfter);
    view->EndBusy();
}

void CUndoCt::OnUndo()
{
    runStep(true);
}

void CUndoCt::OnRedo()
{
    runStep(false);
}

// The string may hold a description, a line break and a tip, such as "Reverses it\nUndo". A
// caller's tooltip replaces the tip part, an empty one keeps it. Without a line break left(-1)
// returns the whole text, so the description is still complete.
void CUndoCt::updateCaption(CCmdUI* ui, const QString& caption, const QString& tooltip, UINT stringId)
{
    ui->SetText(caption);
    CXTPControl* control = CXTPControl::FromUI(ui);
    if (!control)
        return;
    const QString text = LoadResString(stringId);
    QString description = text;
    QString tip = tooltip;
    const int lineBreak = text.indexOf(QLatin1Char('\n'));
    if (!tip.isEmpty()) {
        description = text.left(lineBreak);
    } else if (lineBreak >= 0) {
        tip = text.mid(lineBreak + 1);
        description = text.left(lineBreak);
    }
    tip.remove(QLatin1Char('&'));
    control->SetTooltip(tip);
    control->SetDescription(description);
}

void CUndoCt::OnUpdateUndo(CCmdUI* ui)
{
    CVantilDoc* document = GetDocument();
    const OCCmdStack* stack = document ? document->GetCmdStack() : nullptr;
    const bool can = stack && stack->CanUndo(0);
    ui->Enable(can);
    const QString caption = can ? LoadResString(kUndoCaptionId) + QLatin1Char(' ') + GetMenuDescription(stack->GetUndo(0))
                                : LoadResString(kCantUndoId);
    updateCaption(ui, caption, can ? caption : QString(), kUndoCommand);
}

void CUndoCt::OnUpdateRedo(CCmdUI* ui)
{
    CVantilDoc* document = GetDocument();
    const OCCmdStack* stack = document ? document->GetCmdStack() : nullptr;
    const bool canRedo = stack && stack->CanRedo(0);
    // Same order as in runStep: a repeat counts only when nothing can be redone, so the caption
    // names what the command will do.
    const bool canRepeat = !canRedo && repeatTarget();
    ui->Enable(canRedo || canRepeat);
    QString caption;
    if (canRedo)
        caption = LoadResString(kRedoCaptionId) + QLatin1Char(' ') + GetMenuDescription(stack->GetRedo(0));
    else if (canRepeat)
        caption = LoadResString(kRepeatCaptionId) + QLatin1Char(' ') + GetMenuDescription(stack->GetRepeat());
    else
        caption = LoadResString(kCantRedoId);
    updateCaption(ui, caption, canRedo || canRepeat ? caption : QString(), kRedoCommand);
}

// A split button runs one step; a list runs one for each selected line, so 3 lines give 3 calls of
// runStep and no selection gives none. Other controls leave the result untouched.
void CUndoCt::executeSteps(bool undo, NMHDR* header, LRESULT* result)
{
    CXTPControl* control = UndoNotifiedControl(header);
    if (!control)
        return;
    if (control->GetType() == xtpControlSplitButtonPopup) {
        runStep(undo);
        *result = 1;
        return;
    }
    auto* list = dynamic_cast<CXTPControlListBox*>(control);
    if (!list)
        return;
    // Each selected line is one complete step with all its notices.
    const int steps = list->GetSelCount();
    for (int i = 0; i < steps; ++i)
        runStep(undo);
    *result = 1;
}

void CUndoCt::OnUndoExecute(NMHDR* header, LRESULT* result)
{
    executeSteps(true, header, result);
}

void CUndoCt::OnRedoExecute(NMHDR* header, LRESULT* result)
{
    executeSteps(false, header, result);
}

// The notice may come from the list or from another control on its bar, hence the second search.
// An undo list without steps stays empty, while a redo list falls back on the one command that can
// be repeated, then on a line saying that nothing can.
void CUndoCt::fillList(bool undo, NMHDR* header, LRESULT* result)
{
    CXTPControl* control = UndoNotifiedControl(header);
    CXTPControlListBox* list = dynamic_cast<CXTPControlListBox*>(control);
    if (!list)
        list = FindListBoxWithSameId(control);
    if (!list)
        return;
    CVantilDoc* document = GetDocument();
    const OCCmdStack* stack = document ? document->GetCmdStack() : nullptr;
    list->ResetContent();
    if (stack && undo) {
        for (int i = 0; i < stack->UndoSize(); ++i)
            list->AddString(CutDescription(stack->GetUndo(i), kListDescriptionLength));
    } else if (stack && stack->CanRedo(0)) {
        for (int i = 0; i < stack->RedoSize(); ++i)
            list->AddString(CutDescription(stack->GetRedo(i), kListDescriptionLength));
    } else if (stack && repeatTarget()) {
        list->AddString(CutDescription(stack->GetRepeat(), kListDescriptionLength));
    } else if (!undo) {
        list->AddString(LoadResString(kCantRepeatId));
    }
    // The list was just refilled, so the label shows the cancel text until labelSelection puts a
    // count there.
    if (CXTPControlStatic* label = FindStaticWithSameId(list))
        label->SetCaption(LoadResString(kListCancelId));
    *result = 1;
}

void CUndoCt::OnUndoListPopup(NMHDR* header, LRESULT* result)
{
    fillList(true, header, result);
}

void CUndoCt::OnRedoListPopup(NMHDR* header, LRESULT* result)
{
    fillList(false, header, result);
}

void CUndoCt::labelSelection(UINT formatId, NMHDR* header, LRESULT* result)
{
    auto* list = dynamic_cast<CXTPControlListBox*>(UndoNotifiedControl(header));
    CXTPControlStatic* label = FindStaticWithSameId(list);
    if (!list || !label)
        return;
    QString text = LoadResString(formatId);
    text.replace(QLatin1String("%i"), QString::number(list->GetSelCount()));
    label->SetCaption(text);
    *result = 1;
}

void CUndoCt::OnUndoListSelChange(NMHDR* header, LRESULT* result)
{
    labelSelection(kUndoActionsId, header, result);
}

void CUndoCt::OnRedoListSelChange(NMHDR* header, LRESULT* result)
{
    labelSelection(kRedoActionsId, header, result);
}

void CUndoCt::OnListLabelHover(NMHDR* header, LRESULT* result)
{
    auto* label = dynamic_cast<CXTPControlStatic*>(UndoNotifiedControl(header));
    if (!label)
        return;
    // Index -1 clears the selection of all lines, so an execute notice after this runs no step.
    if (CXTPControlListBox* list = FindListBoxWithSameId(label))
        list->SetSel(-1, false);
    label->SetCaption(LoadResString(kListCancelId));
    *result = 1;
}
