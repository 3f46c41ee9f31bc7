/*
 * Owns the studio panes of one main window, passes document and view notices on to them, and
 * loads, saves and switches the layout files that arrange them. InstallPane enters a pane in
 * m_ownedPanes, which keeps it alive, and in m_paneMap, which finds it by id. Notices go over the
 * list from madePanes, so a pane whose content is still to be made hears nothing until
 * onPaneContentMade brings it up to date. OnFrameCreated sets up fields, then panes, then the
 * saved layout or the default one. Keyframe animations have a layout file of their own.
 */
#include "panes/ApplicationDockFarm.h"

#include "document/BroadcastCodes.h"
#include "document/ImageManager.h"
#include "document/VantilDoc.h"
#include "panes/VNDockPane.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/WinApp.h"
#include "view/ui/VantilView.h"

#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QMainWindow>

#include <algorithm>

namespace {

constexpr int kNavigatorPaneId = 2;
constexpr int kDocumentClosingHint = 42;
constexpr UINT kStudioTabsText = 2026;
constexpr UINT kStudioOptionsText = 2046;
constexpr UINT kHelpText = 1765;
constexpr UINT kWorkspaceFilterText = 8250;
constexpr UINT kWorkspaceNotSavedText = 8251;
constexpr UINT kStudioOptionsCommand = 33680;
constexpr UINT kHelpCommand = 1861;
constexpr UINT kExpandCommand = 1911;
constexpr UINT kCollapseCommand = 33676;
constexpr UINT kShowHideStudioCommand = 1896;
constexpr quint32 kWorkspaceDialogFlags = 0x800006;

const QString kDirectories = QStringLiteral("Directories");

// Every farm alive, one per main window.
std::vector<ApplicationDockFarm*>& liveDockFarms()
{
    // The constructor adds a farm and the destructor takes it out, so ForWindow does not meet one
    // that is gone.
    static std::vector<ApplicationDockFarm*> farms;
    return farms;
}

// A layout file worth reading: there, not empty and not larger than a layout can be.
bool isReadableLayoutFile(const QString& path)
{
    const QFileInfo info(path);
    // A file refused here makes LoadLayout fail before any parsing, and its callers in this class
    // then fall back to the default arrangement.
    return info.isFile() && info.size() > 0 && info.size() <= ApplicationDockFarm::kLargestLayoutFile;
}

// The "Studio Tabs" menu of the main window's View menu, taken out for the caller.
std::unique_ptr<CMenu> takeStudioTabsMenu()
{
    CMenu main;
    if (!main.LoadMenu(1))
        return nullptr;
    CMenu* view = main.GetSubMenu(2);
    if (!view)
        return nullptr;
    for (int pos = 0; pos < view->GetMenuItemCount(); ++pos) {
        CMenu* sub = view->GetSubMenu(pos);
        // The submenu is known by its first command, so it is found wherever it stands in the View
        // menu and whatever its text is.
        if (sub && sub->GetMenuItemCount() > 0 && sub->GetMenuItemID(0) == kShowHideStudioCommand) {
            auto taken = std::make_unique<CMenu>();
            // The loaded menu goes when this function returns, so the submenu is detached from it
            // and handed to a menu of its own.
            taken->Attach(view->DetachSubMenu(pos));
            return taken;
        }
    }
    return nullptr;
}

} // namespace

ApplicationDockFarm::ApplicationDockFarm(CFrameWnd* frame, int flag1, int flag2) : OUI::Dock::Farm(frame, flag1, flag2)
{
    buildLayoutPaths();
    liveDockFarms().push_back(this);
}

ApplicationDockFarm::~ApplicationDockFarm()
{
    // Leaves the list first, so that a lookup by window can't return this farm while its panes are
    // being taken down.
    std::erase(liveDockFarms(), this);
    // The host pointers are cleared only where they name this farm; another window's farm may hold
    // the place by now.
    if (GetDocPaneHost() == this)
        SetDocPaneHost(nullptr);
    if (GetViewPaneHost() == this)
        SetViewPaneHost(nullptr);
    // The panes leave the docking layer before they go.
    for (auto& pane : m_ownedPanes)
        ForgetPane(pane.get());
}

ApplicationDockFarm* ApplicationDockFarm::ForWindow(const CWnd* window)
{
    const CWnd* top = window ? window->GetTopLevelParent() : nullptr;
    for (ApplicationDockFarm* farm : liveDockFarms())
        if (top && static_cast<const CWnd*>(farm->GetFrame()) == top)
            return farm;
    return nullptr;
}

ApplicationDockFarm* ApplicationDockFarm::OfMainWindow() { return ForWindow(AfxGetMainWnd()); }

void ApplicationDockFarm::buildLayoutPaths()
{
    m_layoutPaths.clear();
    // The order fixes the layout index: 0 is "DockFile" and 1 is "DockTabKeyframe", as
    // SwitchLayoutFor chooses them.
    for (const char* value : {"DockFile", "DockTabKeyframe"}) {
        QString path;
        OCAppUserFile::Instance()->GetUserRegFile(kDirectories, QString::fromLatin1(value), path, true);
        m_layoutPaths.push_back(path);
    }
}

void ApplicationDockFarm::InitFields()
{
    OUI::Dock::Farm::InitFields();
    if (!OC_VERIFY(GetRenderer()))
        return;
    const QImage button = ImageManager::Instance()->GetImage(QStringLiteral("Buttons/Panes/Shed Tab Control Button.png"));
    GetRenderer()->SetShedTabControlButton(button.isNull() ? QIcon() : QIcon(QPixmap::fromImage(button)));
}

void ApplicationDockFarm::OnFrameCreated()
{
    CreateFields();
    CreatePanes();
    // ResetLayout makes the regression panes and updates the layout itself, so only the loaded
    // case does both here.
    if (LoadLayout()) {
        CreateRegressionPanes();
        UpdateLayout();
    } else {
        ResetLayout();
    }
}

namespace {

constexpr int kRegressionPaneId = 21;
constexpr int kRegressionRecordPaneId = 22;
constexpr int kRegressionShedHeight = 92;
constexpr int kRegressionRecordShedHeight = 350;

ApplicationDockFarm::RegressionPaneFactory& regressionPaneFactory()
{
    // Starts empty, and as long as it stays so CreateRegressionPanes makes nothing.
    static ApplicationDockFarm::RegressionPaneFactory factory;
    return factory;
}

} // namespace

void ApplicationDockFarm::SetRegressionPaneFactory(RegressionPaneFactory factory)
{
    regressionPaneFactory() = std::move(factory);
}

void ApplicationDockFarm::CreateRegressionPanes()
{
    OUI::Dock::Field* field = GetField(kFixedFieldRight);
    if (!regressionPaneFactory() || !field)
        return;
    // A reset keeps the panes it has (and what the record pane lists), placing them again.
    for (const int id : {kRegressionPaneId, kRegressionRecordPaneId})
        if (!FindPane(id))
            InstallPane(regressionPaneFactory()(id), id);
    // Looked up again because InstallPane drops a null pane: if the factory gave none for either
    // id, the method ends below without adding a shed.
    VNDockPane* status = FindPane(kRegressionPaneId);
    VNDockPane* record = FindPane(kRegressionRecordPaneId);
    if (!status || !record)
        return;
    for (VNDockPane* pane : {status, record}) {
        // A pane kept from before a reset may still sit in a shed, so it is taken out before it is
        // added to a new one.
        pane->Detach();
        SetPaneVisibleWithoutLayout(pane, true, true);
    }
    OUI::Dock::Shed* statusShed = field->AddShed(CSize(m_defaultPaneWidth, kRegressionShedHeight), false, true);
    statusShed->AddPane(status, nullptr, true, true);
    statusShed->SetFrontPane(status);
    statusShed->InitBestSize();
    OUI::Dock::Shed* recordShed = field->AddShed(CSize(m_defaultPaneWidth, kRegressionRecordShedHeight));
    recordShed->AddPane(record, nullptr, true, true);
    recordShed->SetFrontPane(record);
    recordShed->InitBestSize();
    SetPaneFloating(record, true);
    // Hidden last, once it has its shed, size and floating state, so its place is settled before
    // it is first shown.
    SetPaneVisibleWithoutLayout(record, false, true);
}

void ApplicationDockFarm::InstallPane(std::unique_ptr<VNDockPane> pane, int id, bool madeOnFirstShow)
{
    if (!OC_VERIFY(pane))
        return;
    // Set before Create, so that content made at any later moment is reported. The callback holds
    // this farm's pointer, which is valid as long as the farm owns the pane.
    if (madeOnFirstShow)
        pane->DeferContent([this](VNDockPane& made) { onPaneContentMade(made); });
    pane->Create(GetFrame());
    // An id has one pane. The old one leaves the docking layer before erase_if destroys it, and
    // its map entry is overwritten right after; nothing may look up the id in between.
    if (VNDockPane* old = FindPane(id)) {
        ForgetPane(old);
        std::erase_if(m_ownedPanes, [old](const auto& owned) { return owned.get() == old; });
    }
    m_paneMap[id] = pane.get();
    // The cached list may name the replaced pane or lack the new one, so the next notice builds it
    // again.
    m_madePanesKnown = false;
    RegisterPane(pane.get());
    // Moved last, since the lines above still use the pointer. The map's raw pointer stays valid,
    // because only the ownership moves.
    m_ownedPanes.push_back(std::move(pane));
}

VNDockPane* ApplicationDockFarm::FindPane(int id) const
{
    const auto found = m_paneMap.find(id);
    return found == m_paneMap.end() ? nullptr : found->second;
}

VNDockPane* ApplicationDockFarm::FindMadePane(int id) const
{
    // Makes content that InstallPane may have put off, for callers that need the pane's controls
    // at once. An unknown id gives null.
    VNDockPane* pane = FindPane(id);
    if (pane)
        pane->MakeContent();
    return pane;
}

std::shared_ptr<const std::vector<VNDockPane*>> ApplicationDockFarm::madePanes() const
{
    // Every notice asks for this list, so it is found again only when it can have changed, into a new list:
    // a pane a notice makes or installs must not change the list being walked.
    if (!m_madePanesKnown || !m_madePanes) {
        auto panes = std::make_shared<std::vector<VNDockPane*>>();
        for (const auto& [id, pane] : m_paneMap)
            if (pane->IsContentMade())
                panes->push_back(pane);
        m_madePanes = std::move(panes);
        m_madePanesKnown = true;
    }
    return m_madePanes;
}

void ApplicationDockFarm::onPaneContentMade(VNDockPane& pane)
{
    // Marked before the early return, so the pane gets into the next list even when there is no
    // document yet.
    m_madePanesKnown = false;
    if (!m_document && !m_view)
        return;
    // Makes up for what the pane missed while it had no content: first the document and view, then
    // the drawing scale, if the document has one.
    pane.SetDocumentView(m_document, m_view);
    if (const CDrawingScale* scale = m_document ? m_document->GetDrawingScale() : nullptr)
        pane.OnScaleChanged(*scale);
}

std::vector<VNDockPane*> ApplicationDockFarm::CollectPanes() const
{
    std::vector<VNDockPane*> panes;
    for (const auto& [id, pane] : m_paneMap)
        panes.push_back(pane);
    return panes;
}

// ---- Update protocol

void ApplicationDockFarm::SetDocumentView(CVantilDoc* document, CVantilView* view)
{
    // A call made while suspended is dropped, not kept for later; ResumePanes asks for the active
    // view afresh instead.
    if (m_suspended > 0 || (document == m_document && view == m_view))
        return;
    // Stored before the panes are told: a pane whose content is made during the loop is not in the
    // list being walked and gets the new pair from onPaneContentMade.
    m_document = document;
    m_view = view;
    // This copy of the pointer keeps the list alive if a pane's reaction makes madePanes build
    // another one.
    const auto panes = madePanes();
    for (VNDockPane* pane : *panes)
        pane->SetDocumentView(document, view);
}

void ApplicationDockFarm::ResumePaneUpdates()
{
    // The count stops at zero, so a resume without its suspend can't cancel a later suspend.
    if (m_suspended > 0)
        --m_suspended;
}

void ApplicationDockFarm::UpdatePanes(int hint, OCObject* hintObject)
{
    const auto panes = madePanes();
    for (VNDockPane* pane : *panes)
        pane->OnUpdatePane(hint, hintObject);
}

void ApplicationDockFarm::UpdateNavigatorPane(int hint)
{
    // Found by id and not through madePanes, so the test for made content has to be done here.
    if (VNDockPane* navigator = FindPane(kNavigatorPaneId); navigator && navigator->IsContentMade())
        navigator->OnUpdatePane(hint, nullptr);
}

void ApplicationDockFarm::UpdateTransformPane(int feedback)
{
    const auto panes = madePanes();
    for (VNDockPane* pane : *panes)
        pane->OnViewFeedback(feedback);
}

void ApplicationDockFarm::NotifyScaleChanged(const CDrawingScale& scale)
{
    const auto panes = madePanes();
    for (VNDockPane* pane : *panes)
        pane->OnScaleChanged(scale);
}

void ApplicationDockFarm::NotifyDocumentClosing(CVantilDoc* document)
{
    const auto panes = madePanes();
    for (VNDockPane* pane : *panes)
        pane->OnDocumentClosing(document);
}

bool ApplicationDockFarm::GetStatusBarText(QString& text, int feedback)
{
    // The text comes from the front pane of the active shed. Where a link of that chain is
    // missing, the result is false and the text stays as the caller passed it.
    OUI::Dock::Shed* shed = GetActiveShed();
    if (!AnyPaneVisible() || !shed || !shed->GetWindow())
        return false;
    auto* front = dynamic_cast<VNDockPane*>(shed->GetFrontPane());
    if (!front || !front->GetWidget())
        return false;
    return front->GetStatusBarText(text, feedback);
}

int ApplicationDockFarm::OnDocUpdate(CVantilDoc* document, int code, OCObject* payload)
{
    // While the document gathers notices, a pane may note a code and react once in
    // OnNoticesGathered, instead of at each notice.
    if (document && document->IsGatheringNotices())
        gatherPaneNotice(code, payload);
    else
        UpdatePanes(code, payload);
    // A project window may become active before its file is read, and a conversion makes a project an animation
    // where it stands: the shown project's kind is known for sure only now.
    if (code == Broadcast::DocumentOpened || code == Broadcast::RefreshCommandBars)
        if (const CVantilView* view = GetActiveVantilView(); document && view && view->GetDocument() == document
                                                               && ForWindow(view) == this)
            SwitchLayoutFor(document);
    if (code != kDocumentClosingHint)
        return 0;
    // The panes hear of the closing while they still have the document, and only then is it taken
    // from them.
    NotifyDocumentClosing(document);
    // The panes never keep a project that is going.
    if (document == m_document)
        SetDocumentView(nullptr, nullptr);
    return 0;
}

// A pane that catches up on the code later only notes it; the others hear it now, payload and all.
void ApplicationDockFarm::gatherPaneNotice(int code, OCObject* payload)
{
    const auto panes = madePanes();
    for (VNDockPane* pane : *panes) {
        // The choice is made for each pane and code. The payload is not kept for a pane that
        // catches up later.
        if (pane->CatchesUpLater(code))
            pane->GatherNotice(code);
        else
            pane->OnUpdatePane(code, payload);
    }
}

void ApplicationDockFarm::OnNoticesGathered(CVantilDoc*)
{
    const auto panes = madePanes();
    for (VNDockPane* pane : *panes)
        pane->CatchUpGathered();
}

void ApplicationDockFarm::DetachAndSuspendPanes()
{
    // Has to come before the suspend: once the count is above zero, SetDocumentView ignores the
    // nulls and the panes would keep their document.
    SetDocumentView(nullptr, nullptr);
    SuspendPaneUpdates();
}

void ApplicationDockFarm::ResumePanes()
{
    ResumePaneUpdates();
    // Suspends nest: after two of them the first resume leaves the count at 1 and returns here,
    // and the second gives the panes their document back.
    if (m_suspended > 0)
        return;
    // Only this window's project windows: another window's studio keeps its own.
    if (CVantilView* view = GetActiveVantilView(); view && view->GetDocument() && ForWindow(view) == this)
        SetDocumentView(view->GetDocument(), view);
}

void ApplicationDockFarm::ShowPanesIfHidden()
{
    if (!AnyPaneVisible())
        SetPanesVisible(true);
}

// ---- Layout files

bool ApplicationDockFarm::LoadLayout(const QString* path)
{
    const QString file = path ? *path : GetCurrentLayoutPath();
    if (!OC_VERIFY(!file.isEmpty()))
        return false;
    if (!isReadableLayoutFile(file))
        return false;
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetPhase(1);
    // A file that can't be read into the session fails here, before SetProperties applies
    // anything.
    if (!GetFromXMLFile(session.get(), file, true))
        return false;
    session->SetPhase(2);
    return SetProperties(session->GetRoot());
}

bool ApplicationDockFarm::SaveLayout(const QString* path)
{
    const OUI::Dock::Field* field = GetField(kFieldRight);
    // With no pane visible nothing is written, so a hidden studio does not replace the stored
    // arrangement with an empty one.
    if (!field || !GetMainWindow() || !AnyPaneVisible())
        return false;
    const QString file = path ? *path : GetCurrentLayoutPath();
    if (!OC_VERIFY(!file.isEmpty()))
        return false;
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetPhase(1);
    GetProperties(session->GetRoot());
    session->SetPhase(2);
    QByteArray bytes;
    OCXmlErrorInfo error;
    if (!WriteProperties(session->GetRoot(), bytes, error))
        return false;
    // Leaving a project window saves the layout: an arrangement already in the file is not written again.
    const QFileInfo info(file);
    // The remembered bytes alone are not enough: a file that was deleted since, or now has another
    // size, is written again.
    if (const auto written = m_writtenLayouts.find(file);
        written != m_writtenLayouts.end() && written->second == bytes && info.isFile() && info.size() == bytes.size())
        return true;
    // Replaced whole or not at all: a crash while writing keeps the old layout.
    if (FAILED(OCReplaceFile::Replace(file, bytes)))
        return false;
    // Noted only after the replace succeeded, so a failed save is tried again next time.
    m_writtenLayouts[file] = bytes;
    return true;
}

void ApplicationDockFarm::relayoutFrame()
{
    UpdateLayout();
    if (CFrameWnd* frame = GetFrame())
        frame->RecalcLayout(TRUE);
}

void ApplicationDockFarm::ApplyLayoutFile(const QString& path)
{
    // The old arrangement goes before the file is read, so there is nothing to return to if
    // loading fails; the default arrangement takes its place.
    DestroyAll();
    if (!LoadLayout(&path))
        applyDefaultArrangement();
    relayoutFrame();
}

void ApplicationDockFarm::SelectLayout(int index)
{
    // The arrangement being left goes into its own kind's file first: a later save writes the new kind's.
    if (index != m_layoutIndex)
        SaveLayout();
    // An index without a path makes at() throw here, before m_layoutIndex changes.
    const QString path = m_layoutPaths.at(static_cast<size_t>(index));
    m_layoutIndex = index;
    ApplyLayoutFile(path);
}

void ApplicationDockFarm::SwitchLayoutFor(const CVantilDoc* document)
{
    // No document counts as an ordinary project and gives 0.
    const int index = document && document->IsKeyframeAnimation() ? 1 : 0;
    // Going from one ordinary project to another keeps the arrangement on screen and reads no
    // file.
    if (index != m_layoutIndex)
        SelectLayout(index);
}

void ApplicationDockFarm::ResetLayout()
{
    // Sheds give up their front panes first, so none still refers to one when
    // applyDefaultArrangement detaches the panes and clears the sheds away.
    if (OUI::Dock::Shed* active = GetActiveShed()) {
        active->SetNullFrontPane();
        SetActiveShed(nullptr);
    }
    for (const auto& [id, pane] : m_paneMap)
        if (OUI::Dock::Shed* shed = pane->GetShed())
            shed->SetNullFrontPane();
    SetAllShedNullFrontPane();
    applyDefaultArrangement();
    CreateRegressionPanes();
    UpdateLayout();
}

void ApplicationDockFarm::applyDefaultArrangement()
{
    // The default arrangement shows every pane it does not hide itself, also at later showings of the studio.
    for (const auto& [id, pane] : m_paneMap) {
        SetPaneVisibleWithoutLayout(pane, true, true);
        pane->Detach();
        pane->ResetSize();
    }
    // The panes have left their sheds by now. The fields have to be made again before
    // CreateDefaultLayout can put sheds into them.
    DestroyAll();
    CreateFields();
    CreateDefaultLayout();
}

bool ApplicationDockFarm::SaveWorkspaceTo(const QString& path)
{
    if (SaveLayout(&path))
        return true;
    // With no pane visible SaveLayout declines before it gets to the file, so the message about
    // the path is left out.
    if (AnyPaneVisible())
        OCMessageBox(LoadResString(kWorkspaceNotSavedText).arg(path), MB_OK | MB_ICONWARNING);
    return false;
}

namespace {

// The workspace file the person picks, or empty when the dialog was cancelled.
QString chooseWorkspaceFile(int kind)
{
    OCFileDialog dialog(kind, QStringLiteral("wtb"), QString(), kWorkspaceDialogFlags,
                        LoadResString(kWorkspaceFilterText));
    const QString section = QStringLiteral("Preferences");
    const QString key = QStringLiteral("Workspace Dlg");
    // The folder from the user file is a fallback for when the dialog has no state of its own to
    // restore.
    if (!dialog.RestoreUserState(section, key)) {
        QString folder;
        if (OCAppUserFile::Instance()->GetUserRegFolder(kDirectories, QStringLiteral("WorkspaceProfilesDir"), folder,
                                                        true))
            dialog.SetFolder(folder);
    }
    if (dialog.DoModal() != IDOK)
        return {};
    // Reached only after OK, so a cancelled dialog leaves the remembered state as it was.
    dialog.SaveUserState(section, key);
    return dialog.GetPathName();
}

} // namespace

void ApplicationDockFarm::SaveWorkspace()
{
    if (const QString path = chooseWorkspaceFile(OCFileDialog::KindSave); !path.isEmpty())
        SaveWorkspaceTo(path);
}

void ApplicationDockFarm::LoadWorkspace()
{
    // Applying a workspace leaves m_layoutIndex alone, so later saves without a path go to the
    // current kind's own file and not back to the one picked here.
    if (const QString path = chooseWorkspaceFile(OCFileDialog::KindOpen); !path.isEmpty())
        ApplyLayoutFile(path);
}

// ---- Studio

bool ApplicationDockFarm::AnyPaneVisible() const
{
    return std::any_of(m_paneMap.begin(), m_paneMap.end(), [](const auto& entry) { return entry.second->IsVisible(); });
}

void ApplicationDockFarm::SetPanesVisible(bool show)
{
    // Showing brings back only the panes remembered as visible, so one that was closed by itself
    // stays closed. The layout is updated once, after the loop.
    for (const auto& [id, pane] : m_paneMap)
        SetPaneVisibleWithoutLayout(pane, show && pane->GetRememberedVisible(), false);
    UpdateLayout();
}

bool ApplicationDockFarm::IsStudioHidden() const { return IsMinimize(kFieldRight) && IsMinimize(kFieldLeft); }

void ApplicationDockFarm::ToggleStudio()
{
    const bool hide = !IsStudioHidden();
    for (const int field : {kFixedFieldRight, kFixedFieldLeft})
        Minimize(field, hide, -1);
}

void ApplicationDockFarm::ExpandShed(OUI::Dock::Shed* shed)
{
    if (shed)
        shed->Expand();
}

void ApplicationDockFarm::CollapseShed(OUI::Dock::Shed* shed)
{
    if (shed)
        shed->Collapse();
}

void ApplicationDockFarm::OnThemeChanged()
{
    // The renderer takes up the new theme first, so that panes redrawing in the loop already find
    // it.
    if (GetRenderer())
        GetRenderer()->ReloadTheme();
    const auto panes = madePanes();
    for (VNDockPane* pane : *panes)
        pane->DoThemeChanged();
}

CMenu* ApplicationDockFarm::GetShedMenu(OUI::Dock::Shed* shed)
{
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QStringLiteral("PopupMenu_Pane_General"));
    if (!menu || !shed)
        return menu;
    // Leaves the one command that applies: an expanded shed loses Expand and keeps Collapse, a
    // collapsed one the reverse.
    menu->DeleteMenu(shed->IsExpanded() ? kExpandCommand : kCollapseCommand, MF_BYCOMMAND);
    int help = 0;
    if (auto* front = dynamic_cast<VNDockPane*>(shed->GetShownFrontPane()); front && shed->IsExpanded()) {
        // The pane's own commands are added only when its menu has more items than the general one
        // has after the deletion above: with 5 left there, a menu of 5 is left out and one of 6 is
        // added.
        if (CMenu* own = front->GetPaneMenu(); own && own->GetMenuItemCount() > menu->GetMenuItemCount()) {
            menu->AppendMenu(MF_SEPARATOR);
            for (int pos = 0; pos < own->GetMenuItemCount(); ++pos) {
                const UINT id = own->GetMenuItemID(pos);
                // An id of 0 marks a separator and -1 a submenu; submenus are not copied.
                if (id == 0)
                    menu->AppendMenu(MF_SEPARATOR);
                else if (id != static_cast<UINT>(-1))
                    menu->AppendMenu(MF_STRING, id, own->GetMenuString(pos, MF_BYPOSITION).left(1024));
            }
        }
        help = front->GetHelpContext();
    }
    std::unique_ptr<CMenu> studioTabs = takeStudioTabsMenu();
    menu->AppendMenu(MF_SEPARATOR);
    if (studioTabs)
        menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(studioTabs.get()), LoadResString(kStudioTabsText));
    menu->AppendMenu(MF_STRING, kStudioOptionsCommand, LoadResString(kStudioOptionsText));
    // The help context is taken only from the front pane of an expanded shed, so a collapsed shed
    // gets no Help item; nor does a pane whose context is 0.
    if (help != 0)
        menu->AppendMenu(MF_STRING, kHelpCommand, LoadResString(kHelpText));
    return menu;
}
