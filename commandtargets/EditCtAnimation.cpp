// The edit target's storyboard and run commands of key-frame animations.
#include "commandtargets/EditCt.h"

#include "commands/CmdBreakRun.h"
#include "commands/CmdBreakTimeline.h"
#include "commands/CmdCompactMovie.h"
#include "commands/CmdDeleteKeyframe.h"
#include "commands/CmdDeleteRun.h"
#include "commands/CmdDuplicateRun.h"
#include "commands/CmdFrameActions.h"
#include "commands/CmdFrameBGSound.h"
#include "commands/CmdInsertKeyframe.h"
#include "commands/CmdKeyCamera.h"
#include "commands/CmdObjectStateChange.h"
#include "commands/CmdReGhost.h"
#include "commands/CmdRepeatBackward.h"
#include "commands/CmdReverseRun.h"
#include "commands/CmdRunBackward.h"
#include "commands/CmdScaleMovie.h"
#include "commands/CmdSlideBackward.h"
#include "commands/CmdSplitMovie.h"
#include "commands/CmdTruncateBackward.h"
#include "commands/CmdUnGhost.h"
#include "commands/CmdUpdateBackward.h"
#include "commands/CmdUpdateState.h"
#include "dialogs/FrameScriptEditor.h"
#include "dialogs/InsertKeyframesDlg.h"
#include "dialogs/KeyFrameRunDlg.h"
#include "dialogs/ScaleMovieDlg.h"
#include "dialogs/SplitMovieDlg.h"
#include "document/AnimationOptions.h"
#include "document/DocumentExternalFileTable.h"
#include "document/DocumentTempFiles.h"
#include "document/KeyCamera.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/CmdUI.h"
#include "render/ObjectKinds.h"
#include "view/DocChangeScope.h"
#include "view/ui/VantilView.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Turns the storyboard, run, state and frame sound commands of a key-frame animation into undoable
// document commands. A handler typically checks the document, asks in a dialog where a number or
// text is needed, builds one command object and passes it to the document's DoCommand, with the
// selection when the command works on selected objects. Commands that ask for a reach are looked
// up in a table by id, while those that act at once are built in a switch. The matching update
// handlers decide what the menus offer, and the run commands share one rule function for that. The
// view is moved or deselected only after DoCommand has reported success.
constexpr UINT kCmdRunForwardId = 2390;
constexpr UINT kCmdRunBackwardId = 2392;
constexpr UINT kCmdSlideForwardId = 2398;
constexpr UINT kCmdSlideBackwardId = 2399;
constexpr UINT kCmdDeleteRunId = 2408;
constexpr UINT kCmdDuplicateRunId = 2409;
constexpr UINT kCmdReverseRunId = 2412;
constexpr UINT kCmdRepeatBackwardId = 2416;
constexpr UINT kCmdRepeatForwardId = 2417;
constexpr UINT kCmdTruncateForwardId = 2425;
constexpr UINT kCmdTruncateBackwardId = 2426;
constexpr UINT kCmdUpdateAttributesForwardId = 2432;
constexpr UINT kCmdUpdateAttributesBackwardId = 2433;
constexpr UINT kCmdUpdatePlacementForwardId = 2434;
constexpr UINT kCmdUpdatePlacementBackwardId = 2435;
constexpr UINT kCmdStateNormalId = 2440;
constexpr UINT kCmdMakeStateObjectId = 2486;
constexpr UINT kCmdBreakRunId = 2521;
constexpr UINT kCmdConvertToKeyId = 2400;
constexpr UINT kCmdConvertToTweenedId = 2401;
constexpr unsigned kScalingExtendsText = 463;
constexpr unsigned kSoundFilter = 8247;
constexpr unsigned kSoundNotReadText = 8248;

// The sound file chooser's state is kept here between uses.
const QString kSoundDialogSection = QStringLiteral("Preferences");
const QString kSoundDialogKey = QStringLiteral("Sound File Dlg");

// A run command that asks how far it reaches: its direction, the dialog's caption and the command it makes.
struct RunCommand {
    // The lookup key, which is the menu command id as it reaches OnRunCommand.
    UINT id;
    bool forward;
    CKeyFrameRunDlg::Kind kind;
    // A plain function pointer, so the entries must be lambdas without captures; their result is
    // converted to CPtr<OCCmd> explicitly so that its type matches this signature.
    CPtr<OCCmd> (*make)(int count);
};

// One entry for each command that opens the run dialog. A command missing here is ignored by
// OnRunCommand, so a new one needs an entry as well as its id. Both directions of an update take
// their kind from CCmdUpdateForward's enumeration, the backward command included.
const RunCommand kRunCommands[] = {
    {kCmdRunForwardId, true, CKeyFrameRunDlg::Run, [](int n) { return CPtr<OCCmd>(MakePtr<CCmdRunForward>(n)); }},
    {kCmdRunBackwardId, false, CKeyFrameRunDlg::Run, [](int n) { return CPtr<OCCmd>(MakePtr<CCmdRunBackward>(n)); }},
    {kCmdSlideForwardId, true, CKeyFrameRunDlg::Slide,
     [](int n) { return CPtr<OCCmd>(MakePtr<CCmdSlideForward>(n)); }},
    {kCmdSlideBackwardId, false, CKeyFrameRunDlg::Slide,
     [](int n) { return CPtr<OCCmd>(MakePtr<CCmdSlideBackward>(n)); }},
    {kCmdRepeatForwardId, true, CKeyFrameRunDlg::Repeat,
     [](int n) { return CPtr<OCCmd>(MakePtr<CCmdRepeatForward>(n)); }},
    {kCmdRepeatBackwardId, false, CKeyFrameRunDlg::Repeat,
     [](int n) { return CPtr<OCCmd>(MakePtr<CCmdRepeatBackward>(n)); }},
    {kCmdUpdateAttributesForwardId, true, CKeyFrameRunDlg::UpdateAttributes,
     [](int n) { return CPtr<OCCmd>(MakePtr<CCmdUpdateForward>(CCmdUpdateForward::Attributes, n)); }},
    {kCmdUpdateAttributesBackwardId, false, CKeyFrameRunDlg::UpdateAttributes,
     [](int n) { return CPtr<OCCmd>(MakePtr<CCmdUpdateBackward>(CCmdUpdateForward::Attributes, n)); }},
    {kCmdUpdatePlacementForwardId, true, CKeyFrameRunDlg::UpdatePlacement,
     [](int n) { return CPtr<OCCmd>(MakePtr<CCmdUpdateForward>(CCmdUpdateForward::Placement, n)); }},
    {kCmdUpdatePlacementBackwardId, false, CKeyFrameRunDlg::UpdatePlacement,
     [](int n) { return CPtr<OCCmd>(MakePtr<CCmdUpdateBackward>(CCmdUpdateForward::Placement, n)); }},
};

// Searches the table from the front and gives null for an id without an entry; callers must test
// for that. The returned pointer refers to the static table and stays valid.
const RunCommand* FindRunCommand(UINT id)
{
    for (const RunCommand& entry : kRunCommands) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

// Every selected object has a run that spans two frames or more and can still move in the direction.
bool CanSlide(const CVantilDoc& document, const CSelection& selection, bool forward)
{
    // Without this test an empty selection would pass the loop untouched and count as able to
    // slide.
    if (selection.IsEmpty())
        return false;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        const CPtr<CAnimationRun> run = object ? object->GetAnimationRun() : nullptr;
        int first = 0;
        int last = 0;
        // A null object ends up here as well, because it yields a null run. A run from frame 4 to
        // frame 4 has equal ends and is refused.
        if (!run || !run->GetFrameRange(first, last) || first == last)
            return false;
        // Frame indices start at 0. In a storyboard of 10 frames a run over frames 3 to 9 cannot
        // slide forward, since 9 >= 9, but can slide backward, since 3 > 0. One blocked object
        // refuses the whole selection.
        if (forward ? last >= document.GetSpreadCount() - 1 : first <= 0)
            return false;
    }
    return true;
}

// Break needs a selected key object that has a member after it to break at.
bool CanBreak(const CSelection& selection)
{
    // Unlike CanSlide, one suitable object is enough here; the others may be ghosts, the last key
    // of their run or in no run at all. An empty selection gives false.
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        const CPtr<CAnimationRun> run = object ? object->GetAnimationRun() : nullptr;
        if (run && !object->IsGhost() && run->GetNextKeyObject(object.get()))
            return true;
    }
    return false;
}

// The one place that decides whether a run command is offered. Commands with a rule of their own
// return from the switch; the rest, such as delete, duplicate, reverse, repeat and truncate, share
// the rule below it. A new id added without a case gets that shared rule.
bool RunCommandOffered(UINT id, const CVantilDoc& document, const CSelection& selection)
{
    switch (id) {
    case kCmdRunForwardId: return selection.CanRunForward();
    case kCmdRunBackwardId: return selection.CanRunBackward();
    case kCmdUpdateAttributesForwardId:
    case kCmdUpdatePlacementForwardId: return selection.CanUpdateForward();
    case kCmdUpdateAttributesBackwardId:
    case kCmdUpdatePlacementBackwardId: return selection.CanUpdateBackward();
    case kCmdSlideForwardId: return CanSlide(document, selection, true);
    case kCmdSlideBackwardId: return CanSlide(document, selection, false);
    case kCmdConvertToKeyId: return selection.CanConvertToKey();
    case kCmdConvertToTweenedId: return selection.CanConvertToTweened();
    default: break;
    }
    // The shared rule wants a selection in which every object belongs to a run and none sits
    // inside a container.
    const bool runRule = !selection.IsEmpty() && !selection.HasContainedObject() && selection.AreAllInRuns();
    // Breaking needs the shared rule and, in addition, a key object with a later key object to
    // break at.
    return runRule && (id != kCmdBreakRunId || CanBreak(selection));
}

// The parent for the dialogs of this file. It may be null when there is no main window, which Qt
// takes as a dialog without a parent.
QWidget* MainWidget()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetWidget() : nullptr;
}

// The storyboard's length: every frame's duration but the last's.
int StoryboardLength(const CVantilDoc& document)
{
    // Frames lasting 500, 1000 and 300 give 1500, because the loop stops before the last one. A
    // single frame gives 0.
    int length = 0;
    for (int f = 0; f + 1 < document.GetSpreadCount(); ++f)
        length += document.GetSpread(f)->GetDuration();
    return length;
}

// Some frame would last less than one export frame after scaling by the ratio.
bool ScalingExtends(const CVantilDoc& document, double ratio)
{
    // The frame rate becomes a divisor below, so a rate of zero or less is answered before the
    // loop.
    const int fps = document.GetAnimationOptions().GetFramesPerSecond();
    if (fps <= 0)
        return false;
    for (int f = 0; f + 1 < document.GetSpreadCount(); ++f) {
        // Durations are in milliseconds. At 25 frames per second an export frame lasts 40; a frame
        // of 60 scaled by 0.5 becomes 30 and gives true, while one of 80 becomes exactly 40 and
        // does not. The last frame is left out, as in StoryboardLength.
        if (document.GetSpread(f)->GetDuration() * ratio < 1000.0 / fps)
            return true;
    }
    return false;
}

// The chosen sound copied into the application's temporary folder under a fresh name of the two kinds a movie
// plays; empty when the file is of another kind or cannot be read or written.
QString CopySoundAside(const QString& chosen)
{
    // Lower case lets a file named with "MP3" pass the comparison, and the copy then gets the
    // lower-case suffix.
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    if (suffix != QLatin1String("mp3") && suffix != QLatin1String("wav"))
        return QString();
    QFile source(chosen);
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = source.readAll();
    const OCFileName copy = CDocumentTempFiles::Application().CreateTempFileName(suffix);
    // Failing to get a name and failing to write end in the same empty string, the only sign of
    // failure the caller receives.
    if (copy.Get().isEmpty() || !OCFileName::Save(copy.Get(), bytes))
        return QString();
    return copy.Get();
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
    // The current frame is the default reference; the dialog's other two choices replace it with
    // index 0 or with the last index before the insertion.
    int reference = GetCurrentSpreadIndex();
    if (dialog.GetReference() == CInsertKeyframesDlg::First)
        reference = 0;
    else if (dialog.GetReference() == CInsertKeyframesDlg::Last)
        reference = document->GetSpreadCount() - 1;
    const auto command = MakePtr<CCmdInsertKeyframe>(document, reference, dialog.GetCount(), dialog.IsBefore(),
                                                     dialog.IsBlank(), dialog.GetSeconds());
    // When the command fails the view must not move, because the frames it would go to were not
    // added.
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
    // The frame is fetched before the dialog opens and held by the pointer, so the split applies
    // to the frame that was current when the command was chosen.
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
    // The dialog receives the current length without the last frame's duration and hands back a
    // ratio, which is used both for the warning and for the command.
    CScaleMovieDlg dialog(StoryboardLength(*document), MainWidget());
    if (dialog.DoModal() != IDOK)
        return;
    // The question appears only when some frame would become too short. Any answer but Yes drops
    // the scaling before a command exists, so the document stays unchanged.
    if (ScalingExtends(*document, dialog.GetRatio())
        && OCMessageBox(LoadResString(kScalingExtendsText), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdScaleMovie>(document, dialog.GetRatio())));
}

void CEditCt::OnResetCamera()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // The command takes no argument saying which camera to reset; it gets the selection instead.
    // OnUpdateResetCamera therefore offers it only while a single key camera is selected.
    if (document && selection)
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdKeyCamera>()), selection);
}

void CEditCt::OnSelectCamera()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !selection || !spread || !document->IsKeyframeAnimation())
        return;
    const CPtr<CBaseDo> camera = GetKeyCamera(spread.get());
    if (!camera)
        return;
    {
        // The change scope covers just the selection change and closes before the tool is
        // switched. Selecting goes through no command, so it adds no undo step.
        CDocChangeScope change(document);
        selection->SelectOnlyOnSpread(camera, GetCurrentSpreadIndex());
    }
    if (CVantilView* view = GetView())
        view->SelectSelectTool();
}

void CEditCt::OnSetFrameSound()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !spread || !document->IsKeyframeAnimation())
        return;
    // The chooser starts from the file the user originally picked, the sound's source file, and
    // not from the working copy made by CopySoundAside.
    OCFileDialog dialog(OCFileDialog::KindOpen, QStringLiteral("mp3"), spread->GetSound().GetSourceFile().Get(),
                        OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, LoadResString(kSoundFilter), MainWidget());
    // When no earlier state can be restored, the last entry of the filter list is preselected.
    if (!dialog.RestoreUserState(kSoundDialogSection, kSoundDialogKey))
        dialog.SetSelectedFilter(dialog.GetFilterCount());
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return;
    // Saved once a file has been confirmed, before the copy is tried, so the chooser's state is
    // kept even when the sound turns out to be unreadable.
    dialog.SaveUserState(kSoundDialogSection, kSoundDialogKey);
    const QString chosen = dialog.GetPathName();
    const QString copy = CopySoundAside(chosen);
    if (copy.isEmpty()) {
        OCMessageBox(LoadResString(kSoundNotReadText).arg(chosen), MB_OK | MB_ICONWARNING);
        return;
    }
    CDocumentExternalFileTable* files = document->GetExternalFileTable();
    // The sound records two files: the chosen path as its source and the temporary copy as its
    // working file. The source path is what the chooser opens with the next time.
    CDocumentExternalFile sound(files, OCFileName(chosen), true);
    sound.SetWorkingFile(OCFileName(copy), files);
    document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdFrameBGSound>(document, spread, sound)));
}

void CEditCt::OnClearFrameSound()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    // A frame without a sound is passed over, so clearing twice does not add a second step.
    // Clearing uses the same command as setting, with a default-constructed file in place of a
    // sound.
    if (document && spread && document->IsKeyframeAnimation() && !spread->GetSound().GetPath().Get().isEmpty())
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdFrameBGSound>(document, spread, CDocumentExternalFile())));
}

// Both menu ids lead to the same command, which is not told the id. The direction can only follow
// from the selection, so OnUpdateStateObjectChange must keep each id to selections that suit it.
void CEditCt::OnStateObjectChange(UINT)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (document && document->IsKeyframeAnimation() && selection && !selection->IsEmpty())
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdObjectStateChange>()), selection);
}

// Making state objects wants plain top-level objects other than the camera; undoing them wants a state object.
void CEditCt::OnUpdateStateObjectChange(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = GetSelection();
    bool enabled = document && document->IsKeyframeAnimation() && selection && !selection->IsEmpty();
    // Only the id of the making command is compared; any other id routed here is treated as the
    // one that undoes state objects.
    if (enabled && cmdUI->m_nID == kCmdMakeStateObjectId)
        enabled = !selection->HasContainedObject() && !selection->HasStateObject() && !selection->HasKeyCamera();
    else if (enabled)
        enabled = selection->HasStateObject();
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

void CEditCt::OnUpdateClearFrameSound(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    // This is the same path test that OnClearFrameSound makes, so the menu item is enabled just
    // when the handler would act.
    const bool sounding = spread && !spread->GetSound().GetPath().Get().isEmpty();
    cmdUI->Enable(document && document->IsKeyframeAnimation() && sounding ? TRUE : FALSE);
}

void CEditCt::OnFrameActions()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !spread || !document->IsKeyframeAnimation())
        return;
    CFrameScriptEditor editor(spread->GetFrameActions(), MainWidget(), document);
    if (editor.DoModal() != IDOK)
        return;
    const QString text = editor.GetText();
    // Pressing OK on unchanged text makes no command, and so no empty undo step.
    if (text != spread->GetFrameActions())
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdFrameActions>(spread, text)));
}

void CEditCt::OnRunCommand(UINT id)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    const RunCommand* entry = FindRunCommand(id);
    if (!document || !document->IsKeyframeAnimation() || !selection || selection->IsEmpty() || !entry)
        return;
    CKeyFrameRunDlg dialog(entry->forward, entry->kind, MainWidget());
    if (dialog.DoModal() != IDOK)
        return;
    // The pointer is kept beyond DoCommand because a slide is asked afterwards which frame to
    // show.
    const CPtr<OCCmd> command = entry->make(dialog.GetCount());
    if (!document->DoCommand(command, selection))
        return;
    // A slid run is shown where it now starts.
    const auto* slide = dynamic_cast<const CCmdSlideForward*>(command.get());
    if (CVantilView* view = GetView(); view && slide && slide->GetShownFrame() >= 0)
        view->GoToSpread(slide->GetShownFrame());
}

void CEditCt::OnRunEdit(UINT id)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !document->IsKeyframeAnimation() || !selection || selection->IsEmpty())
        return;
    CPtr<OCCmd> command;
    // These commands need no count and so no dialog. An id without a case returns before anything
    // reaches the document.
    switch (id) {
    case kCmdDeleteRunId: command = CPtr<OCCmd>(MakePtr<CCmdDeleteRun>()); break;
    case kCmdDuplicateRunId: command = CPtr<OCCmd>(MakePtr<CCmdDuplicateRun>()); break;
    case kCmdReverseRunId: command = CPtr<OCCmd>(MakePtr<CCmdReverseRun>()); break;
    case kCmdTruncateForwardId: command = CPtr<OCCmd>(MakePtr<CCmdTruncateForward>()); break;
    case kCmdTruncateBackwardId: command = CPtr<OCCmd>(MakePtr<CCmdTruncateBackward>()); break;
    case kCmdBreakRunId: command = CPtr<OCCmd>(MakePtr<CCmdBreakRun>()); break;
    // Ghosts are the tweened members of a run: converting to a key lifts the ghost state, and
    // converting to tweened restores it.
    case kCmdConvertToKeyId: command = CPtr<OCCmd>(MakePtr<CCmdUnGhost>(1)); break;
    case kCmdConvertToTweenedId: command = CPtr<OCCmd>(MakePtr<CCmdReGhost>(1)); break;
    default: return;
    }
    if (!document->DoCommand(command, selection))
        return;
    // The removed members may have been selected; the selection starts afresh.
    const bool removed = id == kCmdDeleteRunId || id == kCmdTruncateForwardId || id == kCmdTruncateBackwardId;
    if (CVantilView* view = GetView(); view && removed)
        view->DeselectAll();
}

// Despite its name this carries out a command; the handler that enables it is
// OnUpdateStateCommands. The state number is the distance from kCmdStateNormalId, so id 2440 gives
// 0 and 2442 gives 2. The subtraction is unsigned, so ids routed here must not lie below that
// base, and the state ids must stay consecutive.
void CEditCt::OnUpdateStateCommand(UINT id)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (document && selection && selection->HasStateObject())
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdUpdateState>(static_cast<int>(id - kCmdStateNormalId))), selection);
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
    // With 4 frames the last index is 3, so the item is enabled on frames 0 to 2 and disabled on
    // frame 3.
    const bool enabled = document && document->IsKeyframeAnimation() && document->GetSpreadCount() > 1
                         && GetCurrentSpreadIndex() < document->GetSpreadCount() - 1;
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

void CEditCt::OnUpdateResetCamera(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // The count is tested first, so child 0 is fetched only when it exists.
    const bool camera = selection && selection->GetCount() == 1
                        && ObjectKind::Is(selection->GetChild(0).get(), ObjectKind::KeyCamera);
    cmdUI->Enable(document && document->IsKeyframeAnimation() && camera ? TRUE : FALSE);
}

void CEditCt::OnUpdateRunCommand(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = GetSelection();
    // The id carried by the menu item selects the rule. OnRunCommand and OnRunEdit check merely
    // for an animation and a non-empty selection, so the finer conditions are applied here and not
    // repeated there.
    const bool enabled = document && document->IsKeyframeAnimation() && selection
                         && RunCommandOffered(cmdUI->m_nID, *document, *selection);
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

void CEditCt::OnUpdateStateCommands(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    cmdUI->Enable(selection && selection->HasStateObject() ? TRUE : FALSE);
}
