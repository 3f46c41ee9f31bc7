#include "document/VantilDoc.h"
#include "document/ObjectDefaults.h"
#include "document/ObjectIds.h"

#include "document/AnimationOptions.h"
#include "colour/ColourManagement.h"
#include "document/AnimationInfo.h"
#include "document/CmdGroupScope.h"
#include "document/DocumentRecorder.h"
#include "document/BroadcastCodes.h"
#include "document/DesignGuideLayer.h"
#include "document/DisplayOptions.h"
#include "document/DocListener.h"
#include "document/DocumentChangeWorker.h"
#include "document/DocumentExternalFileTable.h"
#include "document/DrawPlacement.h"
#include "document/DrawingScale.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/PreviewCacheManager.h"
#include "document/ProjectMessages.h"
#include "document/ResourceManager.h"
#include "document/Spread.h"
#include "document/UsedAssetStore.h"
#include "document/UsedAssets.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "document/VantilDocFileState.h"
#include "document/VnDocPrintInfo.h"
#include "document/WebLayer.h"
#include "objects/BaseDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/common/OCAutoSave.h"
#include "platform/common/OCChangeStamp.h"
#include "platform/common/OCCloakroom.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/common/OCCmd.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Root.h"
#include "document/BitmapSubSampleWorker.h"
#include "document/AutoCorrector.h"
#include "text/SpellChecker.h"
#include "text/StoryFactory.h"
#include "document/Selection.h"
#include "render/SnapGrid.h"
#include "render/ViewRedrawHint.h"

#include <utility>
#include <algorithm>
#include <tuple>

namespace {

// The main window's dock farm: one for the process, set while the main frame lives.
IDocListener* s_dockFarm = nullptr;

// The preference comes from the user's settings: keep it within what the stack can hold.
int undoLimit(int levels) { return std::clamp(levels, 1, CVantilCmdStack::kCapacity); }

constexpr unsigned kAutoSaveFolderName = 23;   // "%s %s AutoSaves": product name, file version
constexpr unsigned kRecoveredTitle = 61950;    // "%s (recovered)"
constexpr int kMillisecondsPerMinute = 60000;
// Longer periods would overflow the timer's milliseconds; the Options page allows far less anyway.
constexpr int kLongestAutoSaveMinutes = 24 * 60;

// The instance's private folder holds the copies, so that a later instance finds those of one that died.
QString autoSaveFolder()
{
    QString name = OCResString(kAutoSaveFolderName);
    for (const char* macro : {"%=ProductName%", "%=FileVersion%"}) {
        const qsizetype at = name.indexOf(QLatin1String("%s"));
        if (at < 0)
            break;
        name.replace(at, 2, OCVersionString::Expand(QLatin1String(macro)));
    }
    const QString temp = OCFileName::GetTempPathName();
    if (temp.isEmpty() || name.isEmpty() || !OCFileName::IsValid(name))
        return QString();
    return temp + name + QLatin1Char('/');
}

} // namespace

int CVantilDoc::AutoSaveIntervalFromMinutes(int minutes)
{
    return std::clamp(minutes, 0, kLongestAutoSaveMinutes) * kMillisecondsPerMinute;
}

void CVantilDoc::ApplyAutoSavePreferences()
{
    if (IsAuxiliary())
        return;
    const CPreferences* prefs = CPreferences::Instance();
    m_autoSave->SetInterval(AutoSaveIntervalFromMinutes(prefs->GetAutosaveInterval()));
    m_autoSave->EnableAutoSave(prefs->GetAutosaveEnabled());
}

namespace {

} // namespace

CVantilDoc::CVantilDoc(int mode) : m_nDocMode(mode)
{
    createTextRoot();
    CreateAssetPack();
    CreateExternalFileTable();
    m_selection = std::make_unique<CSelection>(this);
    m_cmdStack = std::make_unique<CVantilCmdStack>(static_cast<IOCCmdStackListener*>(this), this);
    m_cmdStack->SetStackSize(undoLimit(CPreferences::Instance()->GetUndoOrderingLevel()));
    m_docModel = std::make_unique<CVnDocModel>(TypeNormal);
    m_docModel->SetDocument(this);
    m_printInfo = std::make_unique<CVnDocPrintInfo>();
    m_animationInfo = std::make_unique<CAnimationInfo>();
    m_drawingScale = std::make_unique<CDrawingScale>();
    m_drawPlacement = std::make_unique<CDrawPlacement>();
    m_colourManagement = std::make_unique<CColourManagement>();
    m_colourManagement->LoadDefaults();
    m_snapGrid = std::make_unique<CSnapGrid>();
    m_autoCorrector = MakePtr<AutoCorrector>(this);
    if (!IsAuxiliary()) {
        m_objectDefaults = std::make_unique<CObjectDefaults>(this, false);
        m_keyframeObjectDefaults = std::make_unique<CObjectDefaults>(this, true);
        m_changeWorker = std::make_unique<DocumentChangeWorker>(this);
    }
    m_animationOptions = std::make_unique<AnimationOptions>();
    InitAnimationTexts();
    m_cleanCommandPos = m_cmdStack->GetChangePos();
    CreateResourceManager();
    if (!IsAuxiliary()) {
        // Pictures decode finer levels on this worker while the view shows coarser ones.
        SetSubSampleThread(std::make_unique<CBitmapSubSampleWorker>(
            &CNewBitmapDo::DecodeSubSample,
            [this](std::vector<SubSampleResult> results) { OnSubSampleFinished(std::move(results)); }));
    }
    if (!IsAuxiliary() && GetDocumentRecorder())
        m_scriptState = std::make_unique<DocumentScriptState>();
    m_autoSave = std::make_unique<OCAutoSave>();
    m_autoSave->Attach([this] { return OnAutoSaveBackup(); },
                       [this] { return OCAutoSave::Original {GetPathName(), GetTitle()}; });
    if (!IsAuxiliary()) {
        m_autoSave->SetFolder(autoSaveFolder());
        ApplyAutoSavePreferences();
    }
}

CVantilDoc::~CVantilDoc()
{
    if (IDocumentRecorder* recorder = GetDocumentRecorder())
        recorder->OnDestroyed(*this);
    m_notReady = true;
    if (std::exchange(m_editHoldsRenderLock, false))
        m_renderLock.Unlock();
    m_previewCacheManager.reset();
    if (!IsAuxiliary()) {
        CViewRedrawHint stop(CViewRedrawHint::kStopRender);
        updateAllViews(Broadcast::Redraw, &stop);
    }
    // The worker decodes pictures of this document's objects into its resource manager: it stops, and is waited
    // for, before anything it reads is let go.
    AbortSubSampling();
    // Commands and the selection hold objects of the spreads: let them go while the document is whole.
    m_selection->RemoveAll();
    m_drawPlacement->SetReference(nullptr);
    // A correction still open closes on the whole document; the engine then holds no link to it.
    m_autoCorrector->ClearDocument();
    m_autoCorrector = nullptr;
    m_cmdStack->Clear();
    m_spreads.clear();
    // Stopped preview workers may still hold objects of this document: they let go while it is whole.
    CPreviewCacheInfo::WaitForRetiredWorkers(CPreviewCacheInfo::kWorkerStopWaitMs * 5);
    m_selection.reset();
    m_cmdStack.reset();
    m_docModel.reset();
    m_printInfo.reset();
    m_animationInfo.reset();
    m_drawingScale.reset();
    m_snapGrid.reset();
    m_colourManagement.reset();
    m_externalFiles.reset();
    m_changeWorker.reset();
    m_objectDefaults.reset();
    m_keyframeObjectDefaults.reset();
    m_assetStore.reset();
    m_usedAssets.reset();
    DestroyResourceManager();
    DestroyCloakroom();
    destroyTextRoot();
}

CPtr<CSpread> CVantilDoc::GetSpread(int index) const
{
    if (index < 0 || index >= GetSpreadCount())
        return nullptr;
    return m_spreads[static_cast<size_t>(index)];
}

int CVantilDoc::GetSpreadIndex(const CSpread* spread) const
{
    for (int i = 0; i < GetSpreadCount(); ++i) {
        if (m_spreads[static_cast<size_t>(i)].get() == spread)
            return i;
    }
    return -1;
}

void CVantilDoc::InsertSpread(int index, const CPtr<CSpread>& spread)
{
    OCChangeStamp::Bump();
    const auto at = index < 0 || index > GetSpreadCount() ? m_spreads.end() : m_spreads.begin() + index;
    m_spreads.insert(at, spread);
    if (spread)
        spread->SetDocument(this);
}

void CVantilDoc::RemoveSpreads(int first, int count)
{
    OCChangeStamp::Bump();
    if (first < 0 || count <= 0 || first >= GetSpreadCount())
        return;
    const int last = std::min(GetSpreadCount(), first + count);
    m_spreads.erase(m_spreads.begin() + first, m_spreads.begin() + last);
}

void CVantilDoc::RaiseMaxID(quint32 id)
{
    if (id != 0xFFFFFFFFu && id > m_maxId)
        m_maxId = id;
}

void CVantilDoc::RaiseMaxAnimationID(quint32 id)
{
    if (id != 0xFFFFFFFFu && id > m_maxAnimationId)
        m_maxAnimationId = id;
}

// ---- Owned parts ----

CSelection* CVantilDoc::GetSelection() const { return m_selection.get(); }
CVantilCmdStack* CVantilDoc::GetCmdStack() const { return m_cmdStack.get(); }
CVnDocModel* CVantilDoc::GetDocModel() const { return m_docModel.get(); }
CVnDocPrintInfo* CVantilDoc::GetPrintInfo() const { return m_printInfo.get(); }
CDrawingScale* CVantilDoc::GetDrawingScale() const { return m_drawingScale.get(); }
CSnapGrid* CVantilDoc::GetSnapGrid() const { return m_snapGrid.get(); }
CColourManagement* CVantilDoc::GetColourManager() const { return m_colourManagement.get(); }
CAnimationInfo* CVantilDoc::GetAnimationInfo() const { return m_animationInfo.get(); }
DocumentChangeWorker* CVantilDoc::GetChangeWorker() const { return m_changeWorker.get(); }

int CVantilDoc::GetDocType() const { return m_docModel ? m_docModel->GetType() : TypeNormal; }

void CVantilDoc::SetDocType(int type)
{
    if (m_docModel)
        m_docModel->SetType(type);
}

// ---- Command entry points ----

void CVantilDoc::BeginCommand(const QString& description)
{
    if (stack().GetDepth() == 0) {
        m_stepBeforeGroup = stack().GetUndo(0);
        m_undoSizeBeforeGroup = stack().UndoSize();
    }
    stack().Open(description);
}

void CVantilDoc::EndCommand(bool fullRedraw)
{
    const bool outermost = stack().GetDepth() == 1;
    m_fullRedrawAsked = fullRedraw;
    stack().Close();
    m_fullRedrawAsked = false;
    if (!outermost || !m_scriptState)
        return;
    // Only a close that filed a step (or folded one into the newest) has a command to record.
    const bool filed = stack().LastCloseMerged() || stack().GetUndo(0) != m_stepBeforeGroup ||
                       stack().UndoSize() != m_undoSizeBeforeGroup;
    m_stepBeforeGroup = nullptr;
    if (!filed || !stack().CanUndo())
        return;
    if (IDocumentRecorder* recorder = GetDocumentRecorder())
        recorder->OnCommandEnded(*this);
}

bool CVantilDoc::DoCommand(const CPtr<OCCmd>& command, CSelection* target)
{
    if (!OC_VERIFY(command))
        return false;
    const CPtr<OCCmd> held = command;
    IOCCmdTarget* on = target ? target : m_selection.get();
    const CCmdGroupScope group(this);
    const bool kept = stack().AddDo(held, on);
    if (kept)
        noteKeptCommand(*held);
    return kept;
}

void CVantilDoc::AddCommand(const CPtr<OCCmd>& command)
{
    if (!OC_VERIFY(command))
        return;
    const CPtr<OCCmd> held = command;
    const CCmdGroupScope group(this);
    stack().Add(held);
    noteKeptCommand(*held);
}

void CVantilDoc::ClearUndo() { stack().Clear(); }

bool CVantilDoc::IsCommandOpen() const { return m_cmdStack && m_cmdStack->GetDepth() > 0; }

// ---- What the command stack tells the document ----

void CVantilDoc::OnStepOpening()
{
    // The auto-key step looks only at what the step being opened does.
    m_commandRan = false;
    m_objectWasInserted = false;
    m_objectsWereMoved = false;
    BroadcastHint(Broadcast::GroupOpened, nullptr);
}

// The render pass must stop before the step changes objects under it.
void CVantilDoc::OnStepEditing()
{
    CViewRedrawHint hint(CViewRedrawHint::kStopRender);
    BroadcastHint(Broadcast::Redraw, &hint);
    // Export and preview workers finish their frame first; none starts another until the step closes.
    if (!m_editHoldsRenderLock) {
        m_renderLock.Lock();
        m_editHoldsRenderLock = true;
    }
}

// The auto-key commands join the step being closed, so they run while its group is still open.
void CVantilDoc::OnStepClosing()
{
    if (IsKeyframeAnimation())
        runAutoKeyStep();
}

void CVantilDoc::OnGroupClosed(bool outermost, bool edited)
{
    if (outermost && m_editHoldsRenderLock) {
        m_editHoldsRenderLock = false;
        m_renderLock.Unlock();
    }
    if (outermost) {
        BroadcastHint(Broadcast::GroupClosed, nullptr);
        if (edited) {
            CViewRedrawHint hint(m_fullRedrawAsked
                                     ? CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kInvalidateAll
                                     : CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kSelectionArea);
            BroadcastHint(Broadcast::Redraw, &hint);
        }
    }
    UpdateModifiedFlag();
}

void CVantilDoc::runAutoKeyStep()
{
    if (m_commandRan && m_selection && !m_selection->IsEmpty() && m_autoKeyOn) {
        m_commandRan = false;
        addAutoKeyCommands();
    }
    m_objectWasInserted = false;
    m_objectsWereMoved = false;
}

// ---- Change notification ----

int CVantilDoc::BroadcastHint(int code, OCObject* payload)
{
    if (IsAuxiliary())
        return m_nDocMode;
    if (m_changeWorker)
        m_changeWorker->OnDocUpdate(this, code, payload);
    if (m_previewCacheManager)
        m_previewCacheManager->OnUpdate(code, payload);
    // Views stop rendering before objects are edited or transformed.
    if (code == Broadcast::ObjectsEditing || code == Broadcast::SelectionTransforming) {
        CViewRedrawHint stop(CViewRedrawHint::kStopRender);
        updateAllViews(Broadcast::Redraw, &stop);
        notifyDockFarm(Broadcast::Redraw, &stop);
    }
    reactToBroadcast(code, payload);
    tellObjectDefaults(code);
    updateAllViews(code, payload);
    return notifyDockFarm(code, payload);
}

// The current defaults follow the selection, unless it holds something that never gives its look to new objects.
void CVantilDoc::tellObjectDefaults(int code)
{
    CObjectDefaults* defaults = GetObjectDefaults();
    const CSelection* selection = m_selection.get();
    if (!defaults || !selection || !CObjectDefaults::FollowsHint(code))
        return;
    if (selection->WithholdsLookFromDefaults())
        return;
    defaults->OnDocumentHint(code);
}

CObjectDefaults* CVantilDoc::GetObjectDefaults() const
{
    return GetObjectDefaultsTable(IsKeyframeAnimation() ? 1 : 0);
}

CObjectDefaults* CVantilDoc::GetObjectDefaultsTable(int index) const
{
    return index == 1 ? m_keyframeObjectDefaults.get() : index == 0 ? m_objectDefaults.get() : nullptr;
}

CPreviewCacheManager* CVantilDoc::GetPreviewCacheManager()
{
    if (!m_previewCacheManager && !IsAuxiliary())
        m_previewCacheManager = std::make_unique<CPreviewCacheManager>(this);
    return m_previewCacheManager.get();
}

void CVantilDoc::reactToBroadcast(int code, OCObject* payload)
{
    if (code == Broadcast::ColoursChanged)
        RefreshColourManagement();
    if (code != Broadcast::ObjectsEdited || !m_selection)
        return;
    m_selection->MarkChanged(false);
    auto* other = dynamic_cast<CSelection*>(payload);
    if (other && other != m_selection.get())
        other->MarkChangedAfter(*m_selection);
}

namespace {

// A view may detach itself (or another) while it is told: each is told only while still attached. With one
// view, as nearly always, there is nothing to walk, so no copy is made for every notice.
template <class Tell>
void TellAttachedViews(const std::vector<IDocListener*>& views, Tell tell)
{
    if (views.size() == 1) {
        tell(views.front());
        return;
    }
    const std::vector<IDocListener*> told = views;
    for (IDocListener* view : told) {
        if (std::find(views.begin(), views.end(), view) != views.end())
            tell(view);
    }
}

} // namespace

void CVantilDoc::updateAllViews(int code, OCObject* payload)
{
    TellAttachedViews(m_views, [&](IDocListener* view) { view->OnDocUpdate(this, code, payload); });
}

int CVantilDoc::notifyDockFarm(int code, OCObject* payload)
{
    if (IsAuxiliary() || !s_dockFarm)
        return 0;
    return s_dockFarm->OnDocUpdate(this, code, payload);
}

CVantilDoc::CNoticeGathering::CNoticeGathering(CVantilDoc& document) : m_document(document)
{
    ++m_document.m_noticeGathering;
}

// Views first, as at every notice.
CVantilDoc::CNoticeGathering::~CNoticeGathering()
{
    if (--m_document.m_noticeGathering > 0 || m_document.IsAuxiliary())
        return;
    TellAttachedViews(m_document.m_views, [this](IDocListener* view) { view->OnNoticesGathered(&m_document); });
    if (s_dockFarm)
        s_dockFarm->OnNoticesGathered(&m_document);
}

void CVantilDoc::AddView(IDocListener* view)
{
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    fileState().notices.Deliver(view);
}

void CVantilDoc::RemoveView(IDocListener* view) { std::erase(m_views, view); }

void CVantilDoc::SetDockFarm(IDocListener* farm) { s_dockFarm = farm; }

// ---- Modified state ----

bool CVantilDoc::IsModified() const
{
    return m_modified || (m_cmdStack && m_cmdStack->GetChangePos() != m_cleanCommandPos);
}

void CVantilDoc::SetModifiedFlag(bool modified)
{
    if (!modified && m_cmdStack)
        m_cleanCommandPos = m_cmdStack->GetChangePos();
    m_modified = modified;
    UpdateModifiedFlag();
}

void CVantilDoc::UpdateModifiedFlag()
{
    const bool modified = IsModified();
    m_autoSave->SetModified(modified);
    if (static_cast<int>(modified) == m_cachedModified)
        return;
    m_cachedModified = modified;
    m_modifiedChanged(modified);
}

bool CVantilDoc::IsAutoSaveModified() const { return m_autoSave->IsModified(); }

QString CVantilDoc::GetTitleWithMark() const
{
    static const QString mark = QStringLiteral(" *");
    const QString shown = IsRecovered() ? FormatMessageArgs(LoadResString(kRecoveredTitle), {m_strTitle}) : m_strTitle;
    if (!IsModified() || shown.endsWith(mark))
        return shown;
    return shown + mark;
}

void CVantilDoc::MarkRecovered(const QString& original)
{
    VantilDocFileState& state = fileState();
    state.recovered = true;
    state.recoveredFrom = original;
    SetTitle(GetTitle());
}

bool CVantilDoc::IsRecovered() const { return fileState().recovered; }

// ---- Small document operations ----

void CVantilDoc::EndOwnerHold()
{
    if (OC_VERIFY(m_ownerHold > 0))
        --m_ownerHold;
}

// Views apply the other slots themselves once they exist.
void CVantilDoc::ApplyDisplayOptions(const CDisplayOptions& options)
{
    if (options.undoLevel)
        stack().SetStackSize(undoLimit(*options.undoLevel));
}

void CVantilDoc::LockRenderData()
{
    if (m_renderLocks++ == 0)
        m_renderLock.Lock();
}

void CVantilDoc::UnlockRenderData()
{
    if (!OC_VERIFY(m_renderLocks > 0))
        return;
    if (--m_renderLocks == 0)
        m_renderLock.Unlock();
}

int CVantilDoc::GetNumPages() const { return m_docModel ? m_docModel->GetPageCount() : 0; }

// Which spread is shown is the views' business; until a view can be asked there is no current page.
int CVantilDoc::GetCurrentPage() const { return -1; }

void CVantilDoc::GetDisplayUnit(int& unit, double& factor) const
{
    unit = 1;
    factor = 1.0;
    if (m_drawingScale)
        std::tie(unit, factor) = m_drawingScale->GetWorldUnit();
}

bool CVantilDoc::Contains(const CPtr<CBaseDo>& object) const
{
    return std::any_of(m_spreads.begin(), m_spreads.end(),
                       [&](const CPtr<CSpread>& spread) { return spread && spread->Contains(object); });
}

CPtr<CBaseDo> CVantilDoc::FindDocumentObjectById(quint32 id) const
{
    if (id == CBaseDo::kNoId)
        return nullptr;
    return ::FindDocumentObjectById(this, id, true, false);
}
