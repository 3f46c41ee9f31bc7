#include "commandtargets/InstructionCmdCt.h"

#include "commands/CmdEditObject.h"
#include "commands/CmdReplaceObject.h"
#include "decor/instruction/InstructionDo.h"
#include "dialogs/InstructionCmdDlg.h"
#include "document/Selection.h"
#include "objects/GroupDo.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/uicore/CmdUI.h"

BEGIN_MESSAGE_MAP(InstructionCmdCt, CBaseCt)
    ON_COMMAND(InstructionCmdCt::kConvertToInstruction, &InstructionCmdCt::OnConvertToInstruction)
    ON_UPDATE_COMMAND_UI(InstructionCmdCt::kConvertToInstruction, &InstructionCmdCt::OnUpdateConvertToInstruction)
    ON_COMMAND(InstructionCmdCt::kAttachInstruction, &InstructionCmdCt::OnAttachInstruction)
    ON_UPDATE_COMMAND_UI(InstructionCmdCt::kAttachInstruction, &InstructionCmdCt::OnUpdateAttachInstruction)
END_MESSAGE_MAP()

namespace {

// The two looks of a button: its first item shows normally, the other while the pointer is over it.
constexpr int kInstructionLookCount = 2;

} // namespace

CPtr<CBaseDo> InstructionCmdCt::singleSelected() const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return selection->GetObjects().front();
}

CGroupDo* InstructionCmdCt::ConvertibleGroup() const
{
    const CPtr<CBaseDo> object = singleSelected();
    if (!object || dynamic_cast<CInstructionDo*>(object.get()))
        return nullptr;
    CPtr<CGroupDo> group = object->AsGroup();
    if (!group || group->GetCount() != kInstructionLookCount)
        return nullptr;
    return group.get();
}

CInstructionDo* InstructionCmdCt::SelectedInstruction() const
{
    return dynamic_cast<CInstructionDo*>(singleSelected().get());
}

bool InstructionCmdCt::ConvertToInstruction()
{
    CGroupDo* group = ConvertibleGroup();
    if (!group || !GetDocument())
        return false;
    const auto instruction = MakePtr<CInstructionDo>();
    instruction->CopyFrom(group);
    CSelection* selection = GetSelection();
    const int spread = selection ? selection->GetSpreadIndex() : -1;
    if (!DoCommand(MakePtr<CCmdReplaceObject>(CPtr<CBaseDo>(instruction), CPtr<CBaseDo>(group),
                                              QStringLiteral("Convert to instruction"))))
        return false;
    // The button takes the group's place in the selection, so that its action can be attached at once.
    if (selection && spread >= 0)
        selection->SelectOnlyOnSpread(CPtr<CBaseDo>(instruction), spread);
    return true;
}

bool InstructionCmdCt::AttachInstruction()
{
    CInstructionDo* instruction = SelectedInstruction();
    if (!instruction)
        return false;
    // The button stays alive while the dialog runs, whatever else happens to the selection.
    const CPtr<CBaseDo> keep(instruction);
    CWnd* mainWindow = AfxGetMainWnd();
    CInstructionCmdDlg dialog(instruction->GetKind(), instruction->GetData(),
                              mainWindow ? mainWindow->GetWidget() : nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    return SetInstruction(*instruction, dialog.GetKind(), dialog.GetData());
}

bool InstructionCmdCt::SetInstruction(CInstructionDo& instruction, int kind, const QString& data)
{
    if (kind == instruction.GetKind() && data == instruction.GetData())
        return false;
    const CPtr<CInstructionDo> state = instruction.Clone().Cast<CInstructionDo>();
    if (!state)
        return false;
    state->SetKind(kind);
    state->SetData(data);
    return DoCommand(MakePtr<CCmdEditObject>(CPtr<CBaseDo>(state), CPtr<CBaseDo>(&instruction),
                                             QStringLiteral("Attach an instruction")));
}

void InstructionCmdCt::OnUpdateConvertToInstruction(CCmdUI* cmdUI)
{
    cmdUI->Enable(ConvertibleGroup() != nullptr);
}

void InstructionCmdCt::OnUpdateAttachInstruction(CCmdUI* cmdUI)
{
    cmdUI->Enable(SelectedInstruction() != nullptr);
}
