/*
 * Runs the Options dialog: it builds the pages, hangs them in a category tree, swaps them as the
 * selection moves and writes values back on OK. The constructor creates and loads the pages;
 * OnInitDialog makes their windows and selects the start page. OnOK first has the pages check
 * their input and then calls storePageValues, where they note what changed in one
 * OptionsStoreResult that decides on redrawing and rechecking. The main window and the view are
 * reached through hooks kept in function-local statics, and a hook that is not installed is
 * skipped. The shortcuts page is held apart from m_pages.
 */
#include "dialogs/OptionsManager.h"

#include "connectors/ConnectorMan.h"
#include "dialogs/AssetPackLocationOptionsPage.h"
#include "dialogs/AssetPackManageOptionsPage.h"
#include "dialogs/AutoCorrectPages.h"
#include "dialogs/CustomiseOptionsPage.h"
#include "dialogs/OptionsBarHooks.h"
#include "dialogs/PreferencesPages.h"
#include "dialogs/SpellingPages.h"
#include "dialogs/StudioOptionPage.h"
#include "dialogs/ToolBarsOptionsPage.h"
#include "dialogs/VNOptionsManagerShortcuts.h"
#include "document/BroadcastCodes.h"
#include "document/DrawingScale.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WinHelp.h"
#include "text/SpellChecker.h"
#include "platform/ui/DockFarm.h"
#include "view/UndoChangeLayoutPrefs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QTreeWidget>

namespace {

// Shared by all instances and kept until the program ends. selectionChanged writes it, and the
// constructor reads it when it is given page 0.
UINT s_lastOptionsPage = OptionsManager::kGeneralPage;
constexpr DWORD kOptionsHelpContext = 103;

OptionsManager::FrameHooks& optionsFrameHooks()
{
    static OptionsManager::FrameHooks hooks;
    return hooks;
}

// The tree's category items and the pages under each, in the order they show.
struct OptionsTreeNode {
    const char* title;   // null: the dialog's own caption
    std::vector<UINT> pages;
    const char* subTitle = nullptr;   // a category inside this one
    std::vector<UINT> subPages = {};
};

// Only ids are listed. An id whose page was not created, such as the Customize page without
// command bars, is passed over by addPage.
const std::vector<OptionsTreeNode>& optionsTreeLayout()
{
    static const std::vector<OptionsTreeNode> layout{
        {nullptr,
         {OptionsManager::kGeneralPage, OptionsManager::kAutoUpdatePage, OptionsManager::kPackLocationsPage,
          OptionsManager::kManagePacksPage}},
        {"Layout", {OptionsManager::kDisplayPage, OptionsManager::kSnappingPage, OptionsManager::kGridPage}},
        {"Drawing Quality", {OptionsManager::kViewQualityPage}},
        {"Text",
         {OptionsManager::kSpellCheckerPage, OptionsManager::kSpellDictionaryPage},
         "Auto-Correct",
         {OptionsManager::kAutoCorrectPage, OptionsManager::kReplacementsPage}},
        {"User Interface",
         {OptionsManager::kEaseOfUsePage, OptionsManager::kStudioPage, OptionsManager::kShortcutsPage,
          OptionsManager::kAppearancePage, OptionsManager::kToolbarsPage, OptionsManager::kCustomizePage}},
    };
    return layout;
}

OptionsManager::ViewHooks& optionsViewHooks()
{
    static OptionsManager::ViewHooks hooks;
    return hooks;
}

// Runs a view hook when the dialog has a view and the hook is installed.
void callOptionsViewHook(const std::function<void(CVantilView*)>& hook, CVantilView* view)
{
    if (hook && view)
        hook(view);
}

} // namespace

OptionsManager::OptionsManager(CVantilView* view, QWidget* parent, UINT page)
    : OCBaseDialog(kTemplateId, parent),
      m_view(view),
      m_startPage(page != 0 ? page : s_lastOptionsPage),
      m_workingScale(std::make_unique<CDrawingScale>())
{
    createPages();
    loadPageValues();
}

OptionsManager::~OptionsManager() = default;

void OptionsManager::SetFrameHooks(FrameHooks hooks)
{
    optionsFrameHooks() = std::move(hooks);
}

const OptionsManager::FrameHooks& OptionsManager::GetFrameHooks()
{
    return optionsFrameHooks();
}

void OptionsManager::SetViewHooks(ViewHooks hooks)
{
    optionsViewHooks() = std::move(hooks);
}

UINT OptionsManager::GetLastPage()
{
    return s_lastOptionsPage;
}

CVantilDoc* OptionsManager::GetDocument() const
{
    const auto& document = optionsViewHooks().document;
    return m_view && document ? document(m_view) : nullptr;
}

// The order here is the order in which OnOK checks the pages, not the order in the tree, which
// optionsTreeLayout sets.
void OptionsManager::createPages()
{
    CVantilDoc* document = GetDocument();
    m_pages.push_back(std::make_unique<CGeneralPg>(document, this));
    m_pages.push_back(std::make_unique<CViewQualityPg>(document, this));
    m_pages.push_back(std::make_unique<CLayoutPg>(document, this));
    m_pages.push_back(std::make_unique<OptionsManagerAutoCorrect>(document, this));
    m_pages.push_back(std::make_unique<OptionsManagerReplacements>(document, this));
    m_pages.push_back(std::make_unique<CEaseOfUsePg>(document, this));
    m_pages.push_back(std::make_unique<CSnappingPg>(document, this));
    m_pages.push_back(std::make_unique<CStudioOptionPage>(document, this));
    m_pages.push_back(std::make_unique<COptionsAutoUpdatePg>(document, this));
    m_pages.push_back(std::make_unique<CSpellOptionsPage>(document, this));
    m_pages.push_back(std::make_unique<CSpellDictionaryPage>(document, this));
    m_pages.push_back(std::make_unique<CGridPage>(document, this));
    m_pages.push_back(std::make_unique<CUIAppearancePg>(document, this));
    m_pages.push_back(std::make_unique<ToolBarsOptionsPage>(document, this));
    m_pages.push_back(std::make_unique<CAssetPackLocationOptionsPage>(document, this));
    m_pages.push_back(std::make_unique<CAssetPackManageOptionsPage>(document, this));
    // Without the main window's bars there is nothing to customise.
    if (GetOptionsCommandBars())
        m_pages.push_back(std::make_unique<CustomiseOptionsPage>(document, this));
    m_shortcutsPage = std::make_unique<CVNOptionsManagerShortcuts>(nullptr);
}

void OptionsManager::loadPageValues()
{
    // Works on a copy, so that the document's scale stays untouched until storeConnectorAndScale
    // compares and assigns it on OK. The copy is made before the pages load.
    if (const CVantilDoc* document = GetDocument(); document && document->GetDrawingScale())
        m_workingScale->Assign(*document->GetDrawingScale());
    for (const auto& page : m_pages)
        page->LoadValues();
}

OptionsManagerPage* OptionsManager::FindPage(UINT id) const
{
    for (const auto& page : m_pages) {
        if (page->GetID() == id)
            return page.get();
    }
    return nullptr;
}

OUIPageDlg* OptionsManager::findAnyPage(UINT id) const
{
    if (m_shortcutsPage && m_shortcutsPage->GetID() == id)
        return m_shortcutsPage.get();
    return FindPage(id);
}

// A category has no page in its item data and stands for its first child: choosing "Layout" gives
// the Display page. The search goes one level down and no further.
OUIPageDlg* OptionsManager::GetItemPage(HTREEITEM item) const
{
    if (!item)
        return nullptr;
    if (auto* page = reinterpret_cast<OUIPageDlg*>(m_tree.GetItemData(item)))
        return page;
    const HTREEITEM child = m_tree.GetChildItem(item);
    return child ? reinterpret_cast<OUIPageDlg*>(m_tree.GetItemData(child)) : nullptr;
}

BOOL OptionsManager::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    m_tree.Attach(qobject_cast<QTreeWidget*>(GetDlgItem(kTreeId)));
    // Both handlers are in place before the tree is filled and the start page selected, because it
    // is they that show that page and fill the title band.
    m_tree.OnSelChanging([this](HTREEITEM oldItem, HTREEITEM newItem) { return selectionChanging(oldItem, newItem); });
    m_tree.OnSelChanged([this](HTREEITEM oldItem, HTREEITEM newItem) { selectionChanged(oldItem, newItem); });
    if (auto* band = qobject_cast<QLabel*>(GetDlgItem(kTitleBandId))) {
        band->setAutoFillBackground(true);
        band->setBackgroundRole(QPalette::Mid);
        band->setContentsMargins(5, 0, 5, 0);
        band->setTextFormat(Qt::RichText);
    }
    if (auto* help = qobject_cast<QAbstractButton*>(GetDlgItem(kHelpId)))
        QObject::connect(help, &QAbstractButton::clicked, help, [this] { OnHelp(); });
    buildTree();
    // If the remembered page does not exist this time, for instance the Customize page without
    // bars, no item is selected here.
    if (OUIPageDlg* start = findAnyPage(m_startPage))
        m_tree.SelectItem(start->GetTreeItem());
    return TRUE;
}

void OptionsManager::buildTree()
{
    const QString caption = GetDialogWindow() ? GetDialogWindow()->windowTitle() : QStringLiteral("Options");
    for (const OptionsTreeNode& node : optionsTreeLayout()) {
        const HTREEITEM category = m_tree.InsertItem(node.title ? QString::fromLatin1(node.title) : caption);
        for (const UINT id : node.pages)
            addPage(id, category);
        // The inner category goes in after the pages, so the first child of "Text" is a page, as
        // GetItemPage needs.
        if (node.subTitle) {
            const HTREEITEM sub = m_tree.InsertItem(QString::fromLatin1(node.subTitle), category);
            for (const UINT id : node.subPages)
                addPage(id, sub);
        }
        m_tree.Expand(category);
    }
}

// The page's window takes the frame's place, hidden until its item is chosen.
void OptionsManager::addPage(UINT id, HTREEITEM parent)
{
    OUIPageDlg* page = findAnyPage(id);
    const QWidget* frame = GetDlgItem(kPageFrameId);
    if (!page || !frame || !page->CreatePage(this, frame->geometry()))
        return;
    const HTREEITEM item = m_tree.InsertItem(page->GetTitle(), parent);
    // The link runs both ways: ShowPage goes from page to item, GetItemPage from item to page. The
    // item data is a plain pointer, so the page must outlive the item.
    page->SetTreeItem(item);
    m_tree.SetItemData(item, reinterpret_cast<std::intptr_t>(page));
}

bool OptionsManager::selectionChanging(HTREEITEM oldItem, HTREEITEM newItem)
{
    OUIPageDlg* oldPage = GetItemPage(oldItem);
    OUIPageDlg* newPage = GetItemPage(newItem);
    // Moving between a category and its first page changes nothing on screen, so no page is asked
    // to give way and none is hidden.
    if (oldPage == newPage)
        return false;
    if (oldPage) {
        // A page that refuses to be left stays visible and active, and true keeps the selection on
        // it. That is why it is asked before it is hidden.
        if (!oldPage->OnKillActive())
            return true;
        oldPage->ShowWindow(SW_HIDE);
        m_activePage = nullptr;
    }
    if (newPage) {
        if (!newPage->OnSetActive())
            return true;
        newPage->ShowWindow(SW_SHOW);
        m_activePage = newPage;
    }
    return false;
}

void OptionsManager::selectionChanged(HTREEITEM, HTREEITEM newItem)
{
    const OUIPageDlg* page = GetItemPage(newItem);
    if (!page)
        return;
    // After a click on a category this is the id of its first page, so "Drawing Quality" is
    // remembered as kViewQualityPage. The band text can be built here because selectionChanging
    // has already set m_activePage.
    s_lastOptionsPage = page->GetID();
    if (auto* band = qobject_cast<QLabel*>(GetDlgItem(kTitleBandId)))
        band->setText(GetTitleBandText());
}

QString OptionsManager::GetTitleBandText() const
{
    if (!m_activePage)
        return {};
    // The band shows rich text, so both texts are escaped; a title with "&" or "<" would otherwise
    // be read as markup. Passing both to one arg call fills %1 and %2 in a single pass, so a title
    // containing "%2" is not filled in again.
    return QStringLiteral("<table width=\"100%\"><tr><td><b>%1</b></td><td align=\"right\">%2</td></tr></table>")
        .arg(m_activePage->GetTitle().toHtmlEscaped(), m_activePage->GetDescription().toHtmlEscaped());
}

bool OptionsManager::ShowPage(UINT id)
{
    const OUIPageDlg* page = findAnyPage(id);
    return page && page->GetTreeItem() && m_tree.SelectItem(page->GetTreeItem());
}

void OptionsManager::OnOK()
{
    for (const auto& page : m_pages) {
        if (!page->GetSafeHwnd())
            continue;
        // UpdateData(TRUE) moves the controls' input into the page's fields. The first page to
        // refuse is brought to the front and the dialog stays open; storePageValues is not reached
        // until all have agreed.
        if (!page->UpdateData(TRUE) || !page->OnKillActive()) {
            if (page.get() != m_activePage)
                ShowPage(page->GetID());
            return;
        }
        page->OnOK();
    }
    // The shortcuts have acted since they were changed; OK keeps them.
    if (m_shortcutsPage->GetSafeHwnd()) {
        if (m_shortcutsPage.get() == m_activePage)
            m_shortcutsPage->OnKillActive();
        if (!m_shortcutsPage->UpdateData(TRUE))
            return;
    }
    m_shortcutsPage->OnOK();
    storePageValues();
    callOptionsViewHook(optionsViewHooks().clearTrackedRect, m_view);
    CDialog::OnOK();
}

// Cancel writes nothing back, so a page holding a value it would refuse does not keep the dialog open.
void OptionsManager::OnCancel()
{
    for (const auto& page : m_pages)
        page->OnCancel();
    m_shortcutsPage->SetCurrentProfile();
    CDialog::OnCancel();
}

BOOL OptionsManager::DestroyWindow()
{
    // The handlers are taken off first: a selection change while the tree is torn down would
    // otherwise call into pages whose windows are gone.
    m_tree.OnSelChanging({});
    m_tree.OnSelChanged({});
    m_activePage = nullptr;
    for (const auto& page : m_pages) {
        if (page->GetSafeHwnd())
            page->DestroyWindow();
    }
    if (m_shortcutsPage->GetSafeHwnd())
        m_shortcutsPage->DestroyWindow();
    return OCBaseDialog::DestroyWindow();
}

int OptionsManager::DoModal()
{
    const int result = OCBaseDialog::DoModal();
    m_activePage = nullptr;
    return result;
}

void OptionsManager::storePageValues()
{
    OptionsStoreResult result;
    CVantilDoc* document = GetDocument();
    const auto* display = FindPageAs<CLayoutPg>(kDisplayPage);
    bool connectorChanged = false;
    // Compared before any page stores its values, so storing cannot influence the answer. One
    // differing length is enough: a standoff of 12 against 10 sets the flag even if gap and radius
    // agree.
    if (document && display) {
        const CConnectorMan& connectors = document->GetConnectorManager();
        connectorChanged = display->m_standoff != connectors.GetStandoff()
                           || display->m_bridgeGap != connectors.GetBridgeGap()
                           || display->m_bridgeRadius != connectors.GetBridgeRadius();
    }
    // The calls share one result, so a flag set by an earlier page still counts when redrawing and
    // spelling are decided further down.
    for (const UINT id : {kGeneralPage, kViewQualityPage, kDisplayPage, kEaseOfUsePage}) {
        if (OptionsManagerPage* page = FindPage(id))
            page->StoreValues(result);
    }
    applyEaseOfUse(result);
    for (const UINT id : {kGridPage, kSnappingPage}) {
        if (OptionsManagerPage* page = FindPage(id))
            page->StoreValues(result);
    }
    storeConnectorAndScale(connectorChanged);
    if (result.resolutionChanged || result.redrawView)
        callOptionsViewHook(optionsViewHooks().redrawAll, m_view);
    storeSpelling(result);
}

// The recent-file list and the studio follow the Ease of Use page at once.
void OptionsManager::applyEaseOfUse(const OptionsStoreResult& result)
{
    const FrameHooks& hooks = optionsFrameHooks();
    // Either hook may be missing. The recent-file list is rebuilt only on a change, while the dock
    // farm gets both settings each time, changed or not.
    if (result.recentFilesChanged && hooks.rebuildRecentFileList)
        hooks.rebuildRecentFileList();
    const auto* ease = FindPageAs<CEaseOfUsePg>(kEaseOfUsePage);
    OUI::Dock::Farm* farm = hooks.dockFarm ? hooks.dockFarm() : nullptr;
    if (!ease || !farm)
        return;
    farm->SetAutoExpandFull(ease->m_autoExpandFull);
    farm->SetFlyoutStyle(CPreferences::GetAutoExpandStyle(ease->m_tabAnimation));
}

// A change of the checker's options, the underline switch or the language makes every open document check its
// spelling again (a rewritten user dictionary has done so already as it was saved).
void OptionsManager::storeSpelling(OptionsStoreResult& result)
{
    if (OptionsManagerPage* spelling = FindPage(kSpellCheckerPage))
        spelling->StoreValues(result);
    if (!result.spellingChanged)
        return;
    // With the frame hook installed the frame takes over the rechecking; without it only the
    // dialog's own document is rechecked, if it has a checker.
    if (const auto& refresh = optionsFrameHooks().refreshSpelling) {
        refresh();
        return;
    }
    CVantilDoc* document = GetDocument();
    if (CSpellChecker* checker = document ? document->GetSpellChecker() : nullptr)
        checker->RecheckAll(document);
}

// A new drawing scale goes to the document as it is; new connector settings go as one step that undo takes back.
void OptionsManager::storeConnectorAndScale(bool connectorChanged)
{
    CVantilDoc* document = GetDocument();
    // Without a document, scale is null and scaleChanged false; storePageValues leaves
    // connectorChanged false then too. So past the early return below, document is not null and
    // can be used without a test.
    CDrawingScale* scale = document ? document->GetDrawingScale() : nullptr;
    const bool scaleChanged = scale && scale->IsDifferent(*m_workingScale);
    if (scaleChanged)
        scale->Assign(*m_workingScale);
    if (!connectorChanged && !scaleChanged)
        return;
    callOptionsViewHook(optionsViewHooks().applyDocumentUnits, m_view);
    // A unit chosen here is the one new projects take from now on, kept whether or not settings are saved on
    // exit: a person who picks millimetres expects them at the next start too.
    if (scaleChanged)
        m_workingScale->SaveDefaultConfiguration();
    const auto* display = FindPageAs<CLayoutPg>(kDisplayPage);
    if (connectorChanged && display) {
        document->DoEdit(
            [document, display]() -> std::unique_ptr<CUndoEvent> {
                CConnectorMan& connectors = document->GetConnectorManager();
                auto undo = std::make_unique<CUndoChangeLayoutPrefs>(document, -1);
                // SetValues takes standoff, radius and gap, in that order. The old values must be
                // read before the setters run: going from standoff 10 to 12, the undo step has to
                // hold 10.
                undo->SetValues(connectors.GetStandoff(), connectors.GetBridgeRadius(), connectors.GetBridgeGap());
                connectors.SetStandoff(display->m_standoff);
                connectors.SetBridgeGap(display->m_bridgeGap);
                connectors.SetBridgeRadius(display->m_bridgeRadius);
                document->BroadcastHint(Broadcast::RerouteConnectors);
                return undo;
            },
            QStringLiteral("Options"));
        // New projects start from the lengths last set here.
        document->GetConnectorManager().SaveDefaultConfiguration();
        // The edit's own function sends the reroute hint, so returning here keeps it from going
        // out twice. A change of scale alone falls through to the hint below and makes no undo
        // step.
        return;
    }
    document->BroadcastHint(Broadcast::RerouteConnectors);
}

void OptionsManager::OnHelp()
{
    OCWinHelp(kOptionsHelpContext, HELP_CONTEXT);
}
