// The edit target's storyboard and run commands of key-frame animations.
#include "commandtargets/EditCt.h"

#include "commands/CmdBreakTimeline.h"
#include "commands/CmdCompactMovie.h"
#include "commands/CmdDeleteKeyframe.h"
#include "commands/CmdInsertKeyframe.h"
#include "commands/CmdKeyCamera.h"
#include "commands/CmdRunForward.h"
#include "commands/CmdScaleMovie.h"
#include "commands/CmdSplitMovie.h"
#include "commands/CmdUpdateForward.h"
#include "dialogs/InsertKeyframesDlg.h"
#include "dialogs/KeyFrameRunDlg.h"
#include "dialogs/ScaleMovieDlg.h"
#include "dialogs/SplitMovieDlg.h"
#include "document/AnimationOptions.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/CmdUI.h"
#include "render/ObjectKinds.h"
#include "view/ui/VantilView.h"

#include <algorithm>

namespace {

constexpr UINT kCmdRunForwardId = 2390;
constexpr UINT kCmdUpdateAttributesForwardId = 2432;
constexpr unsigned kScalingExtendsText = 463;

QWidget* MainWidget()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetWidget() : nullptr;
}

// The storyboard's length: every frame's duration but the last's.
int StoryboardLength(const CVantilDoc& document)
{
    int length = 0;
    for (int f = 0; f + 1 < document.GetSpreadCount(); ++f)
        length += document.GetSpread(f)->GetDuration();
    return length;
}

// Some frame would last less than one export frame after scaling by the ratio.
bool ScalingExtends(const CVantilDoc& document, double ratio)
{
    const int fps = document.GetAnimationOptions().GetFramesPerSecond();
    if (fps <= 0)
        return false;
    for (int f = 0; f + 1 < document.GetSpreadCount(); ++f) {
        if (document.GetSpread(f)->GetDuration() * ratio < 1000.0 / fps)
            return true;
    }
    return false;
}

} // namespace

void CEditCt::OnInsertKeyframes()
{
    CVantilDoc* document = GetDocument();
    if (!document || !document->IsKeyframeAnimation())
        return;
    CInsertKeyframesDlg dialog(MainWidget());
    if (dialog.DoModal() != IDOK)
        return;
    int reference = GetCurrentSpreadIndex();
    if (dialog.GetReference() == CInsertKeyframesDlg::First)
        reference = 0;
    else if (dialog.GetReference() == CInsertKeyframesDlg::Last)
        reference = document->GetSpreadCount() - 1;
    const auto command = MakePtr<CCmdInsertKeyframe>(document, reference, dialog.GetCount(), dialog.IsBefore(),
                                                     dialog.IsBlank(), dialog.GetSeconds());
    if (!document->DoCommand(CPtr<OCCmd>(command)))
        return;
    // After the reference frame the view follows to the last new frame; before it, the view stays.
    if (CVantilView* view = GetView(); view && !dialog.IsBefore())
        view->GoToSpread(std::min(reference + dialog.GetCount(), document->GetSpreadCount() - 1));
}

void CEditCt::OnDeleteKeyframe()
{
    CVantilDoc* document = GetDocument();
    if (document && document->IsKeyframeAnimation())
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdDeleteKeyframe>(document, GetCurrentSpreadIndex())));
}

void CEditCt::OnSplitKeyframe()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !document->IsKeyframeAnimation() || !spread)
        return;
    CSplitMovieDlg dialog(MainWidget());
    if (dialog.DoModal() == IDOK)
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdSplitMovie>(document, spread, dialog.GetParts())));
}

void CEditCt::OnBreakTimeline()
{
    CVantilDoc* document = GetDocument();
    if (document && document->IsKeyframeAnimation())
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdBreakTimeline>(document, GetCurrentSpreadIndex())));
}

void CEditCt::OnCompactTimeline()
{
    CVantilDoc* document = GetDocument();
    if (document && document->IsKeyframeAnimation())
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdCompactMovie>(document)));
}

void CEditCt::OnScaleTimeline()
{
    CVantilDoc* document = GetDocument();
    if (!document || !document->IsKeyframeAnimation())
        return;
    CScaleMovieDlg dialog(StoryboardLength(*document), MainWidget());
    if (dialog.DoModal() != IDOK)
        return;
    if (ScalingExtends(*document, dialog.GetRatio())
        && OCMessageBox(LoadResString(kScalingExtendsText), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdScaleMovie>(document, dialog.GetRatio())));
}

void CEditCt::OnResetCamera()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (document && selection)
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdKeyCamera>()), selection);
}

void CEditCt::OnRunForward(UINT id)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty())
        return;
    const bool run = id == kCmdRunForwardId;
    const auto kind = run ? CKeyFrameRunDlg::Run
                      : id == kCmdUpdateAttributesForwardId ? CKeyFrameRunDlg::UpdateAttributes
                                                            : CKeyFrameRunDlg::UpdatePlacement;
    CKeyFrameRunDlg dialog(true, kind, MainWidget());
    if (dialog.DoModal() != IDOK)
        return;
    CPtr<OCCmd> command;
    if (run)
        command = CPtr<OCCmd>(MakePtr<CCmdRunForward>(dialog.GetCount()));
    else
        command = CPtr<OCCmd>(MakePtr<CCmdUpdateForward>(kind == CKeyFrameRunDlg::UpdateAttributes
                                                             ? CCmdUpdateForward::Attributes
                                                             : CCmdUpdateForward::Placement,
                                                         dialog.GetCount()));
    document->DoCommand(command, selection);
}

void CEditCt::OnUpdateKeyframeDocument(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    cmdUI->Enable(document && document->IsKeyframeAnimation() ? TRUE : FALSE);
}

void CEditCt::OnUpdateSeveralFrames(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    cmdUI->Enable(document && document->IsKeyframeAnimation() && document->GetSpreadCount() > 1 ? TRUE : FALSE);
}

void CEditCt::OnUpdateNotLastFrame(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    const bool enabled = document && document->IsKeyframeAnimation() && document->GetSpreadCount() > 1
                         && GetCurrentSpreadIndex() < document->GetSpreadCount() - 1;
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

void CEditCt::OnUpdateResetCamera(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    const bool camera = selection && selection->GetCount() == 1
                        && ObjectKind::Is(selection->GetChild(0).get(), ObjectKind::KeyCamera);
    cmdUI->Enable(document && document->IsKeyframeAnimation() && camera ? TRUE : FALSE);
}

void CEditCt::OnUpdateRunForward(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = GetSelection();
    const bool run = cmdUI->m_nID == kCmdRunForwardId;
    const bool enabled = document && document->IsKeyframeAnimation() && selection
                         && (run ? selection->CanRunForward() : selection->CanUpdateForward());
    cmdUI->Enable(enabled ? TRUE : FALSE);
}
