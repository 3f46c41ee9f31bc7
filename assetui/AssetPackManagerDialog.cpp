/*
 * Runs the modal dialog that copies items from asset packs into the project's own pack, and its
 * Creator mode, which works on that pack directly. The breadcrumb trail is the navigation state:
 * its last item that is not a search decides what FillGrid lists. Clicks, tab changes and search
 * changes alter the trail, the search text or m_openedPack first and then call Refresh, which
 * fills the grid and starts the matching online search. UpdateControlVisibility has to run before
 * LayoutControls, because the layout reads the hidden flags. Choosing an item changes the
 * project's pack under pack locks, and Broadcast then tells the document's listeners. Grid and
 * pack locks are held in short scopes, and pack locks are taken source first, project second.
 */
#include "assetui/AssetPackManagerDialog.h"

#include "assets/Asset.h"
#include "assets/AssetPack.h"
#include "assets/AssetPalette.h"
#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "assets/OnlineContentAccess.h"
#include "assets/RemoteAssetPack.h"
#include "assetui/Advert.h"
#include "assetui/AssetGrid.h"
#include "assets/OnlineAssetSearch.h"
#include "assetui/AssetPackSearchAccordion.h"
#include "assetui/AssetTypeCell.h"
#include "assetui/SearchResultsBreadcrumbItem.h"
#include "assetui/DesignerCell.h"
#include "assetui/DialogLayoutMetrics.h"
#include "assetui/FillCell.h"
#include "assetui/ImportAssetThread.h"
#include "assetui/ManagedAssetCell.h"
#include "assetui/AssetMipMapPreviewWindow.h"
#include "assetui/PreviewOnlineAssetDialog.h"
#include "commandtargets/ToolCt.h"
#include "panes/AssetPane.h"
#include "document/ImageManager.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "platform/gdi/MipMap.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/Breadcrumb.h"
#include "platform/ui/SearchControl.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/WinHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <map>
#include <tuple>
#include <vector>

using OrvexUiGdi::CBitmapCell;
using OrvexUiGdi::CBreadcrumb;
using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryCtrl;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

constexpr int kTabsId = 5257;
// Brushes and swatches grow no preview.
constexpr int kPreviewlessBrushType = 8;
constexpr int kPreviewlessSwatchType = 9;
constexpr int kDescriptionId = 5287;
constexpr int kSearchId = 5262;
constexpr int kAccordionId = 5272;
constexpr int kTypeGridId = 5266;
constexpr int kAssetGridId = 5269;
constexpr int kBackId = 5231;
constexpr int kClearAllId = 5284;
constexpr int kAddPackId = 5285;
constexpr int kClearCategoryId = 5289;
constexpr int kHelpButtonId = 5277;
constexpr int kDoneId = 5237;
constexpr int kFirstLayoutPreviewId = 5290;
// The Creator's own controls, shown in its view only.
constexpr int kCreatorControlIds[] = {5279, 5258, 5242, 5278, 5247, 5290, 5283, 5261, 5288, 5286};
// Shown only while the tags edit has the focus.
constexpr int kCreatorTagListIds[] = {5291, 5325, 5293, 5254};

// String resource ids, turned into text by LoadResString at the point of use.
constexpr unsigned kSearchPrompt = 2163;
constexpr unsigned kClearAllQuestion = 3167;
constexpr unsigned kClearCategoryQuestion = 3168;
constexpr unsigned kBrowsePacksTab = 3172;
constexpr unsigned kMyItemsTab = 3173;
constexpr unsigned kSearchResultsLabel = 3176;
constexpr unsigned kBackToPacksText = 3179;
constexpr unsigned kBackToItemsText = 3180;
constexpr unsigned kPackListDescription = 3200;
constexpr unsigned kItemsDescription = 3201;
constexpr unsigned kAllPacksLabel = 3202;
constexpr unsigned kAllItemsLabel = 3203;

// These sizes go to setGeometry and resize as they stand, while margins, gaps and button sizes are
// asked from the metrics classes for the current window.
constexpr int kSearchHeight = 24;
constexpr int kAdvertHeight = 200;
constexpr int kRightColumnWidth = 200;
constexpr int kTypeGridWidth = 120;
constexpr int kTypeCellHeight = 71;
constexpr int kFirstWidth = 950;
constexpr int kLeastHeight = 737;
constexpr int kMostHeight = 900;

// The kinds of items a pack holds, as the type column offers them (photos and effects have no place there).
constexpr int kPackManagerTypes[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11};

// The caption of Clear Category for each type: each type has its own string.
unsigned ClearCategoryCaption(int type)
{
    // Built on the first call and kept for the run. A type without an entry gives 0, which
    // UpdateControlVisibility takes as "leave the caption alone"; that covers the -1
    // GetCurrentAssetType returns inside an opened pack.
    static const std::map<int, unsigned> captions = {{1, 3181}, {2, 3182}, {3, 3183}, {4, 3184}, {5, 3185},
                                                     {6, 3186}, {7, 3187}, {8, 3188}, {9, 3189}, {10, 3192},
                                                     {11, 3193}};
    const auto found = captions.find(type);
    return found == captions.end() ? 0 : found->second;
}

// The place of the dialog in this run, and the trail each view had when the user left it.
QRect& PackManagerDialogRect()
{
    // Empty until a dialog has been closed once. OnInitDialog tests for that, so the first dialog
    // of a run keeps its computed size and later ones take the stored geometry.
    static QRect rect;
    return rect;
}

// The wait cursor for the length of a scope.
class PackManagerWaitCursor {
public:
    // Qt keeps override cursors on a stack, so each push needs exactly one pop. Tying the pop to
    // the destructor covers early returns, and the deleted copy operations prevent a second pop
    // for the same push.
    PackManagerWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PackManagerWaitCursor() { QApplication::restoreOverrideCursor(); }
    PackManagerWaitCursor(const PackManagerWaitCursor&) = delete;
    PackManagerWaitCursor& operator=(const PackManagerWaitCursor&) = delete;
};

// The trail of each tab view while the other one is showing, keyed by view number. The map
// outlives the dialog, so ResetTrails clears it whenever a dialog opens.
std::map<int, CBreadcrumb::Items>& StoredTrails()
{
    static std::map<int, CBreadcrumb::Items> trails;
    return trails;
}

// The pack manager command opens the dialog once this library is loaded.
[[maybe_unused]] const bool g_packManagerRunnerInstalled = [] {
    // Runs during static initialisation, purely for its side effect; the bool exists to give the
    // initialiser something to initialise. The command side holds just this callback and needs no
    // knowledge of the dialog class.
    CToolCt::SetPackManagerRunner([](CVantilDoc& document, int mode) { RunAssetPackManager(document, mode); });
    return true;
}();

// An asset pane's Add opens the dialog on the project's own items of the pane's kind.
[[maybe_unused]] const bool g_panePackManagerInstalled = [] {
    AssetPane::SetPackManagerRunner([](CVantilDoc& document, AssetType type) {
        // The initial type and view must be set before DoModal, since OnInitDialog reads them
        // while it fills the type column and picks the first tab.
        CAssetPackManagerDialog dialog(&document, nullptr);
        dialog.InitialAssetType = static_cast<int>(type);
        dialog.InitialView = CAssetPackManagerDialog::kViewMyItems;
        dialog.DoModal();
    });
    return true;
}();

} // namespace

void RunAssetPackManager(CVantilDoc& document, int mode)
{
    // The Creator belongs to the main window; the browser stands on its own.
    const CWnd* mainWindow = mode == CAssetPackManagerDialog::kModeCreator ? AfxGetMainWnd() : nullptr;
    CAssetPackManagerDialog dialog(&document, mainWindow ? mainWindow->GetWidget() : nullptr, mode);
    dialog.DoModal();
}

// Lays the controls out again whenever the dialog's size changes.
class CAssetPackManagerDialog::ResizeWatcher : public QObject {
public:
    // Parented to the dialog window, so Qt deletes the watcher together with the window it
    // filters. It keeps a plain reference to the dialog, which therefore has to outlive that
    // window's events.
    explicit ResizeWatcher(CAssetPackManagerDialog& dialog, QObject* parent) : QObject(parent), m_dialog(dialog) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_dialog.LayoutControls();
        // The base class returns false, so the resize event still reaches the window after the
        // layout has run.
        return QObject::eventFilter(watched, event);
    }

private:
    CAssetPackManagerDialog& m_dialog;
};

// Stores its arguments and no more; the controls do not exist before OnInitDialog. The document
// pointer is borrowed and may be null, in which case DocumentPack returns null and the editing
// methods return without a change.
CAssetPackManagerDialog::CAssetPackManagerDialog(CVantilDoc* document, QWidget* parent, int mode)
    : OUIResizeDlg(IDD, parent), m_document(document), m_mode(mode)
{
}

// Defined here because destroying the unique_ptr to OnlineAssetSearch needs the complete type,
// which this source file includes.
CAssetPackManagerDialog::~CAssetPackManagerDialog() = default;

AssetPack* CAssetPackManagerDialog::DocumentPack() const
{
    return m_document ? GetDocumentAssetPack(*m_document) : nullptr;
}

// The order matters. Controls must exist before they are connected, the type column must have a
// selection before a view is filled, and the trails must be in place before visibility is worked
// out from them. The view is entered last, as that starts the first fill.
BOOL CAssetPackManagerDialog::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    QWidget* window = GetDialogWindow();
    window->setWindowIcon(QApplication::windowIcon());
    CreateControls(window);
    ConnectControls();
    if (IsCreator())
        CreateCreatorControls();

    // The height follows the screen within 737 to 900: 1040 available rows give 900, 800 give 800,
    // and 700 give 737. Without a screen the least height is used.
    const QScreen* screen = window->screen();
    const int height = screen ? std::min(std::max(screen->availableGeometry().height(), kLeastHeight), kMostHeight)
                              : kLeastHeight;
    window->resize(kFirstWidth, height);
    if (!PackManagerDialogRect().isEmpty())
        window->setGeometry(PackManagerDialogRect());
    // Installed after the first sizing, so those resizes do not start a layout over an empty type
    // column and trail; LayoutControls is called explicitly further down.
    window->installEventFilter(new ResizeWatcher(*this, window));

    FillAssetTypeGrid();
    ResetTrails();
    UpdateBackButtonText();
    UpdateControlVisibility();
    LayoutControls();
    // The Creator has its single view, which no tab stands for.
    if (IsCreator()) {
        EnterView(kViewCreator);
        return TRUE;
    }
    const int view = InitialView == kViewMyItems ? kViewMyItems : kViewPacks;
    // SelectView returns early when the wanted tab is already current, so in that case the view
    // has to be entered directly or the grid would stay empty.
    if (m_tabs->GetCurSel() == view)
        EnterView(view);
    else
        SelectView(view);
    return TRUE;
}

// Two sources of controls meet here: tabs and trail are created outright, search, accordion,
// advert and grids are made through CreateFromStatic with a control id, and the label and buttons
// are looked up in the dialog. The description is used without a null check, so the dialog must
// hold a QLabel under its id.
void CAssetPackManagerDialog::CreateControls(QWidget* window)
{
    m_tabs = new CTabCtrl(window);
    m_tabs->setObjectName(QStringLiteral("views"));
    // The view constants serve as tab positions too. GetView returns the selected tab index as the
    // view, so inserting a tab at another position would break each comparison with kViewPacks or
    // kViewMyItems.
    m_tabs->InsertItem(kViewPacks, LoadResString(kBrowsePacksTab));
    m_tabs->InsertItem(kViewMyItems, LoadResString(kMyItemsTab));
    m_tabs->lower();
    m_trail = new CBreadcrumb(QStringLiteral(">"), window);
    m_trail->setObjectName(QStringLiteral("trail"));
    m_trail->hide();
    m_search = new OrvexUiGdi::CSearchControl;
    m_search->CreateFromStatic(window, kSearchId);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->SetPrompt(LoadResString(kSearchPrompt));
    m_accordion = new CAssetPackSearchAccordion;
    m_accordion->CreateFromStatic(window, kAccordionId);
    m_accordion->setObjectName(QStringLiteral("accordion"));
    m_advert = new CAdvert;
    m_advert->CreateFromStatic(window, CAdvert::kControlId);
    m_advert->setObjectName(QStringLiteral("advert"));
    m_advert->Initialise();
    m_typeGrid = new CGridCategoryCtrl;
    m_typeGrid->CreateFromStatic(window, kTypeGridId);
    m_typeGrid->setObjectName(QStringLiteral("assetTypes"));
    m_grid = new CAssetGrid;
    m_grid->CreateFromStatic(window, kAssetGridId);
    m_grid->setObjectName(QStringLiteral("assetGrid"));
    m_grid->setFocus();
    m_description = qobject_cast<QLabel*>(GetDlgItem(kDescriptionId));
    m_description->setWordWrap(true);
    m_back = qobject_cast<QPushButton*>(GetDlgItem(kBackId));
    m_addPack = qobject_cast<QPushButton*>(GetDlgItem(kAddPackId));
    m_clearCategory = qobject_cast<QPushButton*>(GetDlgItem(kClearCategoryId));
    m_clearAll = qobject_cast<QPushButton*>(GetDlgItem(kClearAllId));
}

void CAssetPackManagerDialog::ConnectControls()
{
    // The button is also the context object of the connection, so the connection ends with the
    // button. An id with no QPushButton behind it is passed over without effect.
    const auto onClick = [this](int id, auto handler) {
        if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(id)))
            QObject::connect(button, &QPushButton::clicked, button, [this, handler] { (this->*handler)(); });
    };
    onClick(kBackId, &CAssetPackManagerDialog::OnBack);
    onClick(kAddPackId, &CAssetPackManagerDialog::OnAddPack);
    onClick(kClearAllId, &CAssetPackManagerDialog::OnClearAll);
    onClick(kClearCategoryId, &CAssetPackManagerDialog::OnClearCategory);
    onClick(kHelpButtonId, &CAssetPackManagerDialog::OnHelp);
    onClick(kDoneId, &CAssetPackManagerDialog::OnDone);
    m_tabs->onSelChanging = [this](int left) { LeaveView(left); };
    m_tabs->onSelChange = [this](int entered) { EnterView(entered); };
    // The text passed by the control is ignored. GetSearchText joins the typed text with the words
    // chosen in the accordion, so either source can change without losing the other.
    m_search->onSearch = [this](const QString&) { ShowSearchResults(GetSearchText(), false); };
    const auto wordsChosen = [this](const QStringList&) { ShowSearchResults(GetSearchText(), true); };
    m_accordion->onCategoriesChanged = wordsChosen;
    m_accordion->onColoursChanged = wordsChosen;
    m_accordion->onStylesChanged = wordsChosen;
    // A date filter is not a search word: it adds nothing to the trail, and FillGrid reads it
    // straight from the accordion.
    m_accordion->onDateFilterChanged = [this](int) { Refresh(); };
    m_search->onCleared = [this] { ClearSearch(); };
    m_typeGrid->SetNotifyHandler([this](int code, CGridCategoryCell*, QPoint) -> long {
        if (code == CGridCategoryCtrl::kNotifySelectionChanged)
            OnAssetTypeChanged();
        return 0;
    });
    // A click reaches OnItemActivated after the grid has already changed the cell's selection.
    // ToggleItem and ToggleSwatch depend on that: they read the new state and bring the project's
    // pack into line with it.
    m_grid->SetNotifyHandler([this](int code, CGridCategoryCell* cell, QPoint point) -> long {
        if (code == CGridCategoryCtrl::kNotifyCellClicked)
            OnItemActivated(cell);
        else if (code == CGridCategoryCtrl::kNotifyButton)
            OnCellButton(cell, m_grid->GetLastButton());
        else if (code == CGridCategoryCtrl::kNotifyContextMenu)
            OnCellContextMenu(cell);
        else if (code == CGridCategoryCtrl::kNotifySelectionChanged && IsCreator()) {
            LoadTags();
            UpdateImportButton();
        } else if (code == CGridCategoryCtrl::kNotifyDragEnd && IsCreator()) {
            OnCellDroppedOnType(point);
        }
        return 0;
    });
    m_grid->AddFillStateListener([this](bool completed) { OnFillStateChanged(completed); });
    m_grid->onCellHovered = [this](CGridCategoryCell* cell) { OnCellHovered(cell, QCursor::pos()); };
}

CAdvert* CAssetPackManagerDialog::GetAdvert() const { return m_advert; }

void CAssetPackManagerDialog::FillAssetTypeGrid()
{
    auto category = std::make_unique<CGridCategoryInfo>(QString());
    category->SetOpen(true);
    category->SetCategoryStyle(CGridCategoryInfo::kStyleEmphasised);
    category->SetCellHeight(kTypeCellHeight);
    CGridCategoryInfo* components = m_typeGrid->AddCategory(std::move(category));
    CGridCategoryCell* initial = nullptr;
    for (const int type : kPackManagerTypes) {
        auto cell = std::make_unique<CAssetTypeCell>(type);
        cell->SetBitmap(ImageManager::Instance()->GetImage(CAssetTypeCell::PictureName(type)));
        // The first cell is taken as a fallback and replaced if the opener's type turns up later.
        // With InitialAssetType 4 the choice starts at type 1 and moves to 4; a type the column
        // does not offer leaves it at 1.
        CGridCategoryCell* added = m_typeGrid->AddCell(std::move(cell), components);
        // The opener's type, else the first (embellishments).
        if (!initial || type == InitialAssetType)
            initial = added;
    }
    m_typeGrid->SetCurSel(initial, false, false, true);
}

// Looks for the first non-category row whose data equals the type. A type the column does not hold
// leaves the selection as it was.
void CAssetPackManagerDialog::SelectAssetType(int type)
{
    CGridCategoryCell* found = nullptr;
    m_typeGrid->GetRoot().ForEachRow([&found, type](CGridCategoryCell& row) {
        if (!found && !row.IsCategory() && static_cast<int>(row.GetData()) == type)
            found = &row;
    });
    if (found)
        m_typeGrid->SetCurSel(found, true, false, true);
}

// The Creator has no tab, so its mode is tested first. Before the tabs are created, InitialView is
// the answer.
int CAssetPackManagerDialog::GetView() const
{
    if (IsCreator())
        return kViewCreator;
    return m_tabs ? m_tabs->GetCurSel() : InitialView;
}

// Tells which list the user is in, looking through a search item at the end of the trail. For a
// root, a pack and search results it gives kPackItem; for a root and search results it gives the
// root's kind. An empty trail, as the Creator has, gives -1.
int CAssetPackManagerDialog::CurrentTrailKind() const
{
    const int count = m_trail ? m_trail->GetItemCount() : 0;
    const CBreadcrumb::Item* last = count ? m_trail->GetItem(count - 1) : nullptr;
    if (!last)
        return -1;
    if (last->kind != kSearchResultsItem)
        return last->kind;
    const CBreadcrumb::Item* before = m_trail->GetItem(count - 2);
    return before ? before->kind : -1;
}

// An opened pack shows its items of various types together, so no single type is current and the
// result is -1; callers have to test for it. Elsewhere a missing selection falls back to type 1,
// so the result is usable as a table index there.
int CAssetPackManagerDialog::GetCurrentAssetType() const
{
    if (CurrentTrailKind() == kPackItem)
        return -1;
    const CGridCategoryCell* cell = m_typeGrid ? m_typeGrid->GetCurSel() : nullptr;
    const int type = cell ? static_cast<int>(cell->GetData()) : -1;
    return type > 0 ? type : 1;
}

// Gives each tab view a trail of just its root item. The Creator gets no entry, so PutStoredTrail
// hands it an empty trail.
void CAssetPackManagerDialog::ResetTrails()
{
    auto& trails = StoredTrails();
    trails.clear();
    using OrvexUiGdi::CBreadcrumbItem;
    trails[kViewPacks].push_back(std::make_unique<CBreadcrumbItem>(LoadResString(kAllPacksLabel), kPackListRoot));
    trails[kViewMyItems].push_back(std::make_unique<CBreadcrumbItem>(LoadResString(kAllItemsLabel), kMyItemsRoot));
    PutStoredTrail(GetView());
}

void CAssetPackManagerDialog::PutStoredTrail(int view)
{
    const auto found = StoredTrails().find(view);
    // The visible trail gets clones, so opening packs or searching does not touch the stored one
    // until LeaveView writes it back.
    m_trail->SetItems(found == StoredTrails().end() ? CBreadcrumb::Items() : CBreadcrumb::CloneAll(found->second));
}

// Called for the tab being left, before the new one is entered. The trail is cut to its root
// before it is stored, so coming back shows the full list rather than the pack or search that was
// open.
void CAssetPackManagerDialog::LeaveView(int view)
{
    m_grid->StopAndClear();
    m_trail->RemoveFrom(1);
    StoredTrails()[view] = m_trail->CloneItems();
}

void CAssetPackManagerDialog::EnterView(int view)
{
    PutStoredTrail(view);
    // The opened pack, the accordion and the search text are all reset before Refresh, which reads
    // them. A leftover pack would direct the online search to the wrong place, and leftover words
    // would narrow the new view.
    m_openedPack = nullptr;
    m_accordion->Reset();
    m_search->SetText(QString());
    Refresh();
    UpdateBackButtonText();
    UpdateControlVisibility();
    LayoutControls();
}

void CAssetPackManagerDialog::SelectView(int view)
{
    if (view < 0 || view == GetView() || IsCreator())
        return;
    m_tabs->SetCurSel(view);
}

// Returns to the root of the current view from an opened pack, a search or both at once, by
// cutting the trail to its first item. The stored trails are not involved, as the view stays the
// same.
void CAssetPackManagerDialog::OnBack()
{
    m_trail->RemoveFrom(1);
    m_openedPack = nullptr;
    m_search->SetText(QString());
    m_accordion->Reset();
    Refresh();
    UpdateControlVisibility();
    LayoutControls();
}

// Appends the pack to the trail and refills the grid with its contents. Callers queue this call,
// so the view is checked again here: the user may have changed tabs before it arrives.
void CAssetPackManagerDialog::OpenPack(AssetPack* pack)
{
    if (!pack || GetView() != kViewPacks)
        return;
    m_openedPack = pack;
    // Must happen before Refresh replaces the rows, while the grid still has the list's scroll
    // position. OnFillStateChanged reads the value back from the trail's last item when a fill
    // completes.
    m_trail->SetItemData(m_trail->GetItemCount() - 1, static_cast<quintptr>(m_grid->GetScrollPos()));
    CBreadcrumb::Items items = m_trail->CloneItems();
    // A search narrowed the list the pack was chosen from; the pack itself opens whole.
    std::erase_if(items, [](const auto& item) { return item->kind == kSearchResultsItem; });
    items.push_back(std::make_unique<OrvexUiGdi::CBreadcrumbItem>(pack->GetName(), kPackItem));
    m_trail->SetItems(std::move(items));
    m_search->SetText(QString());
    m_accordion->Reset();
    Refresh();
    UpdateControlVisibility();
    LayoutControls();
}

// Returns the position of the first search item in the trail, or -1 if there is none.
// ShowSearchResults replaces an item it finds instead of adding a second.
int CAssetPackManagerDialog::FindSearchResultsItem() const
{
    for (int i = 0; i < m_trail->GetItemCount(); ++i) {
        if (m_trail->GetItem(i)->kind == kSearchResultsItem)
            return i;
    }
    return -1;
}

void CAssetPackManagerDialog::RemoveSearchResultsItem() { m_trail->RemoveAt(FindSearchResultsItem()); }

QString CAssetPackManagerDialog::GetSearchText() const
{
    if (!m_search || !m_accordion)
        return QString();
    // Trimming makes "nothing typed and nothing chosen" an empty string instead of a lone space,
    // which callers rely on to detect that no search is on. "rose" with the term "red" becomes
    // "rose red"; "red" alone loses the leading space.
    return (m_search->GetText() + QLatin1Char(' ') + m_accordion->GetSearchTerms()).trimmed();
}

// Shows the search in the trail and refills the grid. With labelIsText the words themselves are
// the label, as for accordion choices; otherwise a general label from the resources is used. Empty
// text means the search has ended, so its trail item goes.
void CAssetPackManagerDialog::ShowSearchResults(const QString& text, bool labelIsText)
{
    if (text.isEmpty()) {
        RemoveSearchResultsItem();
        Refresh();
        UpdateControlVisibility();
        m_lastSearchText.clear();
        return;
    }
    auto item = std::make_unique<CSearchResultsBreadcrumbItem>(
        text, labelIsText, kSearchResultsItem, labelIsText ? text : LoadResString(kSearchResultsLabel));
    // Replacing keeps one search item however often the words change. Adding each time would leave
    // CurrentTrailKind looking at an earlier search item in place of the list beneath it.
    if (const int found = FindSearchResultsItem(); found >= 0)
        m_trail->ReplaceItem(found, std::move(item));
    else
        m_trail->AddItem(std::move(item));
    Refresh();
    UpdateControlVisibility();
    LayoutControls();
    m_lastSearchText = text;
}

void CAssetPackManagerDialog::ClearSearch()
{
    RemoveSearchResultsItem();
    m_search->SetText(QString());
    Refresh();
    UpdateControlVisibility();
    m_lastSearchText.clear();
}

void CAssetPackManagerDialog::Refresh()
{
    if (!m_grid)
        return;
    // Remembered before FillGrid changes m_listingPacks, so that the comparison below can tell a
    // switch between packs and items.
    const bool wasListingPacks = m_listingPacks;
    const QString text = GetSearchText();
    FillGrid(text);
    // Has to follow FillGrid, which sets m_listingPacks and may clear m_openedPack; both decide
    // what is searched for online. The hits are then added to the grid that was just filled.
    StartOnlineSearch(text);
    // The filter lists depend on whether packs or items are listed, so they are rebuilt when that
    // changes, or when the categories are still empty as on the first fill. An ordinary refresh
    // leaves them alone.
    if (wasListingPacks != m_listingPacks || m_accordion->GetList(CAssetPackSearchAccordion::kCategories)->count() == 0)
        m_accordion->FillFilterLists(m_listingPacks);
    UpdateDescription();
}

// Starts an online search that fits what the grid lists. The running search is cancelled first,
// even if no new one follows, so that its hits do not belong to an earlier text. No search starts
// for empty text or inside a pack that is not remote.
void CAssetPackManagerDialog::StartOnlineSearch(const QString& text)
{
    if (m_onlineSearch)
        m_onlineSearch->Cancel();
    const bool onlinePlace = !m_openedPack || m_openedPack->IsRemote();
    if (text.isEmpty() || !onlinePlace)
        return;
    if (!m_onlineSearch)
        m_onlineSearch = std::make_unique<OnlineAssetSearch>();
    const QString pack = m_openedPack ? m_openedPack->GetName() : QString();
    // The pack list asks for pack hits; elsewhere the current type is used. In My Items with type
    // 3 chosen the search has no pack name and type 3; in an opened remote pack it has that pack's
    // name and type -1.
    const int type = m_listingPacks ? OnlineAssetSearch::kPackHit : GetCurrentAssetType();
    m_onlineSearch->Begin(pack, type, text, [this](const std::vector<OnlineAssetSearch::Hit>& hits) {
        for (const OnlineAssetSearch::Hit& hit : hits) {
            if (m_grid)
                m_grid->AddOnlineAsset(hit.pack, hit.type, hit.index);
        }
    });
}

// Chooses what the grid shows from the view and the trail. It also keeps two fields in step with
// the result: m_listingPacks is true for the pack list alone, and m_openedPack is cleared for each
// list that is not a single pack. An empty trail outside the Creator changes nothing in the grid.
void CAssetPackManagerDialog::FillGrid(const QString& searchText)
{
    // A preview speaks for a cell the new fill takes away.
    if (m_preview)
        m_preview->close();
    m_listingPacks = false;
    AssetGridQuery query;
    query.dateFilter = m_accordion->GetDateFilter();
    if (GetView() == kViewCreator) {
        // The Creator shows the project's own pack, the current type's items in pack order, with Remove
        // buttons; its first layout shows even when it is a preview only.
        query.assetType = GetCurrentAssetType();
        query.grouping = kGroupByPack;
        m_openedPack = nullptr;
        m_grid->ShowAssets(query, searchText, false, false, true, false, DocumentPack(), nullptr);
        RebuildUsedTags();
        return;
    }
    switch (CurrentTrailKind()) {
    case kPackListRoot:
        query.grouping = kGroupByDesigner;
        m_openedPack = nullptr;
        m_listingPacks = true;
        m_grid->ShowPacks(query, searchText, false, false);
        break;
    case kMyItemsRoot:
        query.assetType = GetCurrentAssetType();
        query.selectionMode = 1;
        // Items are grouped by pack while browsing and by designer while searching.
        query.grouping = searchText.isEmpty() ? kGroupByPack : kGroupByDesigner;
        m_openedPack = nullptr;
        m_grid->ShowAssets(query, searchText, false, true, false, false, nullptr, DocumentPack());
        break;
    case kPackItem:
        query.selectionMode = 1;
        query.grouping = kGroupByAssetType;
        m_grid->ShowAssets(query, searchText, false, true, false, false, m_openedPack, DocumentPack());
        break;
    default:
        break;
    }
}

void CAssetPackManagerDialog::OnFillStateChanged(bool completed)
{
    const CBreadcrumb::Item* last = m_trail ? m_trail->GetLastItem() : nullptr;
    // A value of 0 stands for no stored position, which is also the top of the list. A fill that
    // did not complete is left alone, since the rows to scroll to may not be there yet.
    if (completed && last && last->data != 0)
        m_grid->SetScrollPos(static_cast<int>(last->data), true);
}

void CAssetPackManagerDialog::OnAssetTypeChanged()
{
    ShowHelpPage();
    // The Clear Category caption follows the type.
    if (GetCurrentAssetType() != -1) {
        UpdateControlVisibility();
        LayoutControls();
    }
    Refresh();
}

// Sorts a click by the kind of cell: a designer opens a web page, a swatch or an item is switched
// in the project, and a pack in the pack list is opened. An asset type below zero marks a cell
// that stands for a whole pack.
void CAssetPackManagerDialog::OnItemActivated(CGridCategoryCell* cell)
{
    // In the Creator a click only chooses the item the Creator's buttons and tags work on.
    if (IsCreator()) {
        LoadTags();
        UpdateImportButton();
        return;
    }
    if (auto* designer = dynamic_cast<DesignerCell*>(cell)) {
        if (GetView() == kViewPacks)
            OpenDesignerPage(*designer);
        return;
    }
    if (auto* swatch = dynamic_cast<FillCell*>(cell)) {
        ToggleSwatch(*swatch);
        return;
    }
    auto* managed = dynamic_cast<CManagedAssetCell*>(cell);
    if (!managed)
        return;
    if (GetView() == kViewPacks && CurrentTrailKind() == kPackListRoot) {
        // The pack opens once the click has been handled: opening refills the grid that holds the cell.
        if (AssetPack* pack = managed->GetPack(); pack && managed->GetAssetType() < 0) {
            QMetaObject::invokeMethod(
                GetDialogWindow(), [this, pack] { OpenPack(pack); }, Qt::QueuedConnection);
        }
        return;
    }
    if (managed->GetAssetType() < 0 || !managed->GetPack())
        return;
    ToggleItem(managed);
}

// Opens a preview for the cell under the cursor and returns it, or returns null if none is due.
// The Creator, cells without a pack and the two previewless types get none. An already open
// preview is closed only once a new one is certain.
AssetMipMapPreviewWindow* CAssetPackManagerDialog::OnCellHovered(CGridCategoryCell* cell, const QPoint& cursor)
{
    auto* managed = dynamic_cast<CManagedAssetCell*>(cell);
    if (IsCreator() || !managed || !managed->GetPack() || !m_grid)
        return nullptr;
    const int type = managed->GetAssetType();
    if (type == kPreviewlessBrushType || type == kPreviewlessSwatchType)
        return nullptr;
    QRect cellRect;
    {
        const AssetGridLock gridLock(*m_grid);
        cellRect = m_grid->GetRowRect(cell);
    }
    const QRect screenRect(m_grid->mapToGlobal(cellRect.topLeft()), cellRect.size());
    // The cell's rectangle is compared in screen coordinates. An empty rectangle, or a cursor that
    // is no longer over the cell, means there is nothing to attach a preview to.
    if (cellRect.isEmpty() || !screenRect.contains(cursor))
        return nullptr;
    if (m_preview)
        m_preview->close();
    // A click on the preview is a click on the cell.
    auto onClick = [this, cell] {
        {
            const AssetGridLock gridLock(*m_grid);
            if (cell->IsSelected())
                m_grid->Deselect(cell, false);
            else
                m_grid->SetCurSel(cell, false, true, false);
        }
        m_grid->update();
        OnItemActivated(cell);
        return true;
    };
    QWidget* owner = GetDialogWindow();
    m_preview = type < 0 ? AssetMipMapPreviewWindow::ShowPackPreview(managed->GetPack(), screenRect, owner, onClick)
                         : AssetMipMapPreviewWindow::ShowPackTypePreview(type, managed->GetIndex(), managed->GetPack(),
                                                                         screenRect, owner, onClick);
    return m_preview;
}

// Makes the project's pack agree with the selection the click has just produced: a chosen cell is
// added, an unchosen one removed. The caller must have checked that this is a managed cell with a
// pack and an item type, as the cast here is unchecked.
void CAssetPackManagerDialog::ToggleItem(CGridCategoryCell* cell)
{
    auto* managed = static_cast<CManagedAssetCell*>(cell);
    AssetPack* pack = managed->GetPack();
    AssetPack* documentPack = DocumentPack();
    bool chosen = false;
    {
        const AssetGridLock gridLock(*m_grid);
        chosen = cell->IsSelected();
    }
    // Puts the selection back to what it was before the click, for the cases where the project
    // cannot follow it. Otherwise the cell would claim a state the project's pack does not have.
    const auto undoClick = [this, cell, chosen] {
        const AssetGridLock gridLock(*m_grid);
        if (chosen)
            m_grid->Deselect(cell, false);
        else
            m_grid->SetCurSel(cell, false, true, false);
    };
    // Online items are not in the project's reach until their pack is installed: the pack is offered instead.
    if (!documentPack || pack->IsRemote()) {
        undoClick();
        // Browsing is offered only if the pack is not the one already open; opening it again would
        // lead nowhere new.
        if (pack->IsRemote())
            OfferOnlinePack(*static_cast<CRemoteAssetPack*>(pack), pack != m_openedPack);
        return;
    }
    const auto type = static_cast<AssetType>(managed->GetAssetType());
    {
        // Source pack first, project's pack second, the same order AddCellItem and OnAddPack use.
        // Taking the two locks in opposite orders on different threads could deadlock.
        const AssetPackLock packLock(pack);
        const CPtr<CAsset> asset = pack->GetAsset(type, static_cast<size_t>(managed->GetIndex()), false);
        if (!asset) {
            undoClick();
            return;
        }
        const AssetPackLock documentLock(documentPack);
        // The item is found by sameness, not by index, since its place in the source pack says
        // nothing about its place in the project. This also prevents duplicates: choosing an item
        // the project already holds adds nothing. The project receives a clone, so it does not
        // share the object with the source pack.
        const std::optional<size_t> held = documentPack->FindSameAsset(type, *asset);
        if (chosen && !held)
            documentPack->AddAsset(type, CPtr<CAsset>(asset->Clone()));
        else if (!chosen && held)
            documentPack->RemoveAsset(type, *held);
    }
    // Sent after the pack locks are released, so handlers of the hint do not run under them.
    Broadcast(static_cast<int>(type), true);
}

void CAssetPackManagerDialog::OpenDesignerPage(const DesignerCell& cell)
{
    // The account stays out of the address: the browser would keep it in its history.
    const QUrl page = DesignerPageAddress(cell.GetDesigner(), OnlineContentAccess::Program().GetWebBase());
    // An address that is not valid opens nothing.
    if (page.isValid())
        QDesktopServices::openUrl(page);
}

// Handles the buttons on grid rows: Remove in the Creator, Add All on a category elsewhere. The
// fill is waited for first, so that the category is complete before its cells are collected. Past
// that point both paths end with ResumeThumbnails, and a new early return would have to do the
// same.
void CAssetPackManagerDialog::OnCellButton(CGridCategoryCell* row, int button)
{
    AssetPack* documentPack = DocumentPack();
    if (!m_grid || !row || !documentPack)
        return;
    const PackManagerWaitCursor wait;
    m_grid->WaitForFill();
    if (IsCreator()) {
        if (button == CAssetGrid::kButtonRemove)
            RemoveCreatorCells(row);
        UpdateControlVisibility();
        m_grid->ResumeThumbnails();
        return;
    }
    if (row->IsCategory() && button == CAssetGrid::kButtonAddAll) {
        // Cells and their selection are gathered under the grid lock and processed after its
        // release, because AddCellItem takes pack locks of its own. The lock is taken again
        // briefly for each cell that gets marked.
        std::vector<std::pair<CGridCategoryCell*, bool>> cells;
        {
            const AssetGridLock gridLock(*m_grid);
            const auto* category = static_cast<const OrvexUiGdi::CGridCategoryInfo*>(row);
            for (int i = 0; i < category->GetCount(); ++i) {
                CGridCategoryCell* cell = category->GetAt(i);
                if (cell && !cell->IsCategory())
                    cells.emplace_back(cell, cell->IsSelected());
            }
        }
        // The announcement names the type of the last cell of the category, whether or not it was added.
        int lastType = -1;
        for (const auto& [cell, chosen] : cells) {
            // For cells of types 3 and 5 where the second is already chosen, nothing is added for
            // it, yet 5 is the type announced. If no cell has a type, the type chosen in the
            // column is used.
            if (const int type = CellItemType(*cell); type >= 0)
                lastType = type;
            // A negative result means the item could not be added, for instance because its pack
            // is online, so the cell stays unmarked. An item the project already held returns its
            // type and is marked like a new one.
            if (chosen || AddCellItem(*cell, *documentPack) < 0)
                continue;
            const AssetGridLock gridLock(*m_grid);
            m_grid->SetCurSel(cell, false, true, false);
        }
        m_grid->update();
        Broadcast(lastType >= 0 ? lastType : GetCurrentAssetType(), true);
    }
    UpdateControlVisibility();
    m_grid->ResumeThumbnails();
}

// Swatch cells carry no asset type of their own and count as palettes. Pack cells give a negative
// type, and cells of other kinds give -1, so callers test for less than zero.
int CAssetPackManagerDialog::CellItemType(const CGridCategoryCell& cell)
{
    if (dynamic_cast<const FillCell*>(&cell))
        return static_cast<int>(AssetType::Palette);
    const auto* managed = dynamic_cast<const CManagedAssetCell*>(&cell);
    return managed ? managed->GetAssetType() : -1;
}

// Adds one cell's item to the project's pack unless the same item is there, and returns its type,
// or -1 if the cell offers nothing to copy. It takes the pack locks itself and sends no hint; the
// caller announces once for the whole batch.
int CAssetPackManagerDialog::AddCellItem(CGridCategoryCell& cell, AssetPack& documentPack)
{
    if (auto* swatch = dynamic_cast<FillCell*>(&cell)) {
        if (!swatch->GetFill())
            return -1;
        // A swatch has no asset behind it, so a palette is built around its fill. That object is
        // new and used nowhere else, so it can be handed over without the clone that pack items
        // need.
        const CPtr<CAsset> palette(MakePtr<CAssetPalette>(*swatch->GetFill()));
        const AssetPackLock documentLock(&documentPack);
        if (!documentPack.FindSameAsset(AssetType::Palette, *palette))
            documentPack.AddAsset(AssetType::Palette, palette);
        return static_cast<int>(AssetType::Palette);
    }
    auto* managed = dynamic_cast<CManagedAssetCell*>(&cell);
    AssetPack* pack = managed ? managed->GetPack() : nullptr;
    if (!pack || pack->IsRemote() || managed->GetAssetType() < 0)
        return -1;
    const auto type = static_cast<AssetType>(managed->GetAssetType());
    const AssetPackLock packLock(pack);
    const CPtr<CAsset> asset = pack->GetAsset(type, static_cast<size_t>(managed->GetIndex()), false);
    if (!asset)
        return -1;
    const AssetPackLock documentLock(&documentPack);
    if (!documentPack.FindSameAsset(type, *asset))
        documentPack.AddAsset(type, CPtr<CAsset>(asset->Clone()));
    return static_cast<int>(type);
}

// The counterpart of ToggleItem for swatches, with the same reliance on the selection having
// changed already. There is no source pack to lock, and the palette built from the fill serves
// both to find the held swatch and to add a new one.
void CAssetPackManagerDialog::ToggleSwatch(FillCell& cell)
{
    AssetPack* documentPack = DocumentPack();
    if (!documentPack || !cell.GetFill())
        return;
    bool chosen = false;
    {
        const AssetGridLock gridLock(*m_grid);
        chosen = cell.IsSelected();
    }
    const CPtr<CAsset> swatch(MakePtr<CAssetPalette>(*cell.GetFill()));
    {
        const AssetPackLock documentLock(documentPack);
        const std::optional<size_t> held = documentPack->FindSameAsset(AssetType::Palette, *swatch);
        if (chosen && !held)
            documentPack->AddAsset(AssetType::Palette, swatch);
        else if (!chosen && held)
            documentPack->RemoveAsset(AssetType::Palette, *held);
    }
    Broadcast(static_cast<int>(AssetType::Palette), true);
}

void CAssetPackManagerDialog::Broadcast(int type, bool reveal)
{
    if (!m_document)
        return;
    // The hint lives on this stack frame, so a receiver may use the pointer during the call but
    // must not keep it.
    CAssetsChangedHint hint(static_cast<AssetType>(type), reveal, reveal, false);
    m_document->BroadcastHint(34, &hint);
}

void CAssetPackManagerDialog::OfferOnlinePack(CRemoteAssetPack& pack, bool canBrowse)
{
    CPreviewOnlineAssetDialog preview(pack, canBrowse, GetDialogWindow());
    const int answer = preview.DoModal();
    if (answer == CPreviewOnlineAssetDialog::kBrowse) {
        // Queued for the same reason as a click on a pack: this can run inside the grid's own
        // click handling, and opening refills the grid. The pack is captured by address and must
        // still exist when the event loop reaches the call.
        QMetaObject::invokeMethod(
            GetDialogWindow(), [this, packPointer = &pack] { OpenPack(packPointer); }, Qt::QueuedConnection);
    } else if (answer == CPreviewOnlineAssetDialog::kShop) {
        const QUrl address = PackShopAddress(pack);
        if (address.isValid())
            QDesktopServices::openUrl(address);
    }
}

// Copies the opened pack's items of the offered types into the project. A remote pack cannot be
// copied from here, so its preview is offered instead, without Browse because the pack is already
// open.
void CAssetPackManagerDialog::OnAddPack()
{
    AssetPack* documentPack = DocumentPack();
    if (GetView() != kViewPacks || !m_openedPack || !documentPack)
        return;
    if (m_openedPack->IsRemote()) {
        OfferOnlinePack(*static_cast<CRemoteAssetPack*>(m_openedPack), false);
        return;
    }
    m_grid->WaitForFill();
    {
        // Both locks are held over the whole loop, so the project's pack is not seen half merged
        // by others that lock it, and the source's layout count stays valid while it is walked.
        const AssetPackLock packLock(m_openedPack);
        const AssetPackLock documentLock(documentPack);
        for (const int type : kPackManagerTypes) {
            if (type != static_cast<int>(AssetType::Layout)) {
                documentPack->MergeAssets(*m_openedPack, static_cast<AssetType>(type));
                continue;
            }
            // A pack's first layout may be its preview only: it is not copied, and the project's own layouts
            // stay as they are.
            const size_t count = m_openedPack->GetAssetCount(AssetType::Layout);
            // With four layouts and the first one excluded, the loop visits indexes 1, 2 and 3;
            // without the exclusion it starts at 0. Layouts the project already has are skipped,
            // so adding the same pack twice does not double them.
            for (size_t i = m_openedPack->GetExcludeFirstLayout() ? 1 : 0; i < count; ++i) {
                const CPtr<CAsset> layout = m_openedPack->GetAsset(AssetType::Layout, i, false);
                if (layout && !documentPack->FindSameAsset(AssetType::Layout, *layout))
                    documentPack->AddAsset(AssetType::Layout, CPtr<CAsset>(layout->Clone()));
            }
        }
    }
    {
        const AssetGridLock gridLock(*m_grid);
        // Everything the pack shows now counts as held by the project, so each item row is marked
        // chosen. Category rows are headings and are left out.
        m_grid->GetRoot().ForEachRow([this](CGridCategoryCell& row) {
            if (!row.IsCategory())
                m_grid->SetCurSel(&row, false, true, false);
        });
    }
    m_grid->ResumeThumbnails();
    Broadcast(static_cast<int>(AssetType::All), false);
}

// Empties the project's pack after a confirmation. The pack is checked first, so an empty one
// raises no question.
void CAssetPackManagerDialog::OnClearAll()
{
    AssetPack* documentPack = DocumentPack();
    if (!documentPack)
        return;
    {
        // The lock ends before the question is asked. A message box stays open as long as the user
        // likes, and anyone waiting for the pack would be held up for all that time.
        const AssetPackLock documentLock(documentPack);
        if (!documentPack->HasAssets(false))
            return;
    }
    if (OCMessageBox(LoadResString(kClearAllQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    {
        const AssetPackLock documentLock(documentPack);
        documentPack->ClearAllTables();
    }
    {
        // The pack was emptied in one go above, so the marks in the grid only have to follow; the
        // silent clearing keeps this from being treated as a user's change.
        const AssetGridLock gridLock(*m_grid);
        m_grid->ClearSelection(CGridCategoryCtrl::kClearSilently);
    }
    Broadcast(static_cast<int>(AssetType::All), false);
}

// Works like OnClearAll, limited to the type chosen in the column. Inside an opened pack there is
// no single type, GetCurrentAssetType gives -1, and nothing happens.
void CAssetPackManagerDialog::OnClearCategory()
{
    AssetPack* documentPack = DocumentPack();
    const int type = GetCurrentAssetType();
    if (!documentPack || type < 0)
        return;
    {
        const AssetPackLock documentLock(documentPack);
        if (documentPack->GetAssetCount(static_cast<AssetType>(type)) == 0)
            return;
    }
    if (OCMessageBox(LoadResString(kClearCategoryQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    {
        const AssetPackLock documentLock(documentPack);
        documentPack->ClearTable(static_cast<AssetType>(type));
    }
    {
        const AssetGridLock gridLock(*m_grid);
        m_grid->ClearSelection(CGridCategoryCtrl::kClearSilently);
    }
    Broadcast(static_cast<int>(AssetType::All), false);
}

// Closes the dialog and keeps the Creator's first-layout check box in the pack; OnCancel does not
// write that flag. A running import is stopped and waited for before the grid is cleared, so
// neither is still working when the dialog ends.
void CAssetPackManagerDialog::OnDone()
{
    if (AssetPack* pack = DocumentPack(); pack && IsCreator())
        pack->SetExcludeFirstLayout(IsDlgButtonChecked(kFirstLayoutPreviewId) == 1);
    if (m_import)
        m_import->AbortAndWait();
    if (m_grid)
        m_grid->StopAndClear();
    KeepPosition();
    EndDialog(IDOK);
}

void CAssetPackManagerDialog::OnCancel()
{
    if (m_import)
        m_import->AbortAndWait();
    if (m_grid)
        m_grid->StopAndClear();
    KeepPosition();
    OUIResizeDlg::OnCancel();
}

// Called before the dialog ends, while its window still exists. The next dialog of this run opens
// with the same geometry.
void CAssetPackManagerDialog::KeepPosition()
{
    if (const QWidget* window = GetDialogWindow())
        PackManagerDialogRect() = window->geometry();
}

void CAssetPackManagerDialog::OnHelp() { OCWinHelp(kHelpTopic, HELP_CONTEXT); }

void CAssetPackManagerDialog::UpdateBackButtonText()
{
    if (m_back)
        m_back->setText(LoadResString(GetView() == kViewPacks ? kBackToPacksText : kBackToItemsText));
}

void CAssetPackManagerDialog::UpdateDescription()
{
    if (!m_description)
        return;
    const bool packList = GetView() == kViewPacks && CurrentTrailKind() == kPackListRoot;
    const QString text = LoadResString(packList ? kPackListDescription : kItemsDescription);
    // Refresh calls this after every fill, so an unchanged text returns here and spares a full
    // layout.
    if (text == m_description->text())
        return;
    m_description->setText(text);
    // The row beside Back takes the height the new text needs.
    LayoutControls();
}

// Derives the visibility of the controls from the view, the trail and the preferences. It moves
// nothing, so a caller that may have changed what is shown follows it with LayoutControls.
void CAssetPackManagerDialog::UpdateControlVisibility()
{
    const int view = GetView();
    const bool creator = view == kViewCreator;
    for (const int id : kCreatorControlIds) {
        if (QWidget* control = GetDlgItem(id))
            control->setVisible(creator);
    }
    for (const int id : kCreatorTagListIds) {
        if (QWidget* control = GetDlgItem(id))
            control->hide();
    }
    if (creator) {
        for (QWidget* browse : {static_cast<QWidget*>(m_tabs.data()), static_cast<QWidget*>(m_addPack.data()),
                                static_cast<QWidget*>(m_clearAll.data()), static_cast<QWidget*>(m_clearCategory.data()),
                                static_cast<QWidget*>(m_back.data()), static_cast<QWidget*>(m_description.data()),
                                static_cast<QWidget*>(m_search.data()), static_cast<QWidget*>(m_accordion.data()),
                                static_cast<QWidget*>(m_advert.data()), GetDlgItem(kHelpButtonId)}) {
            if (browse)
                browse->hide();
        }
        m_typeGrid->show();
        UpdateImportButton();
        LoadTags();
        return;
    }
    const int kind = CurrentTrailKind();
    m_typeGrid->setVisible(view == kViewMyItems);
    // Add Pack needs an opened pack. A search does not change that, because the kind is read
    // through the search item: searching the pack list keeps the button hidden, searching within a
    // pack keeps it shown.
    m_addPack->setVisible(view == kViewPacks && kind >= 0 && kind != kPackListRoot);
    // Back has somewhere to go from an opened pack or from search results, including a search made
    // on a root list.
    m_back->setVisible(kind == kPackItem ||
                       (m_trail->GetLastItem() && m_trail->GetLastItem()->kind == kSearchResultsItem));
    m_clearCategory->setVisible(view == kViewMyItems);
    const CPreferences* preferences = CPreferences::Instance();
    m_advert->setVisible(!(preferences && preferences->GetSchoolMode()));
    const int type = GetCurrentAssetType();
    // Inside an opened pack the type is -1 and the caption is 0, so the button keeps its earlier
    // text; it is hidden in that view.
    if (const unsigned caption = ClearCategoryCaption(type))
        m_clearCategory->setText(LoadResString(caption));
}

// Places the controls from the window's current size and their hidden flags. It works from the
// edges inwards: Done and Help at the bottom right, the tabs at the top, a fixed column on the
// right, and the grid in the room that remains.
void CAssetPackManagerDialog::LayoutControls()
{
    QWidget* window = GetDialogWindow();
    if (!window || !m_tabs || !m_grid)
        return;
    const DialogSpacingMetrics& spacing = DialogSpacingMetrics::GetInstance();
    const int margin = spacing.GetMargin(*window);
    const int gap = spacing.GetGap(*window);
    const QSize button = DialogButtonMetrics::GetInstance().GetButtonSize(*window);
    const QRect client = window->rect();
    QWidget* done = GetDlgItem(kDoneId);
    QWidget* help = GetDlgItem(kHelpButtonId);
    // QRect's right and bottom are the last pixels inside, hence the + 1. For a client 950 wide, a
    // margin of 10 and a button of 80, the button starts at 949 - 10 - 80 + 1 = 860 and ends at
    // 939, leaving ten free pixels.
    const QRect doneRect(client.right() - margin - button.width() + 1, client.bottom() - margin - button.height() + 1,
                         button.width(), button.height());
    done->setGeometry(doneRect);
    help->setGeometry(doneRect.translated(-(button.width() + gap), 0));

    if (GetView() == kViewCreator) {
        LayoutCreatorControls(QRect(QPoint(margin, margin), QPoint(client.right() - margin,
                                                                  doneRect.top() - margin - 1)));
        return;
    }
    const QRect tabsRect(margin, margin, client.width() - 2 * margin, m_tabs->sizeHint().height());
    m_tabs->setGeometry(tabsRect);
    const QRect area(QPoint(margin + gap, tabsRect.bottom() + 1 + gap), QPoint(client.right() - margin - gap,
                                                                               doneRect.top() - margin - gap));
    const int columnX = area.right() - gap - kRightColumnWidth;
    m_search->setGeometry(columnX, area.top(), gap + kRightColumnWidth, kSearchHeight);
    const QSize backSize = m_back->sizeHint();
    // Laid out before the dialog is first shown, so a control's own hidden flag says whether it takes room.
    const int descriptionLeft = !m_back->isHidden() ? area.left() + backSize.width() + margin : area.left();
    const int descriptionWidth = std::max(0, columnX - margin - descriptionLeft);
    // Beside Back the description may need a second line; the row grows rather than cut it off.
    const int rowHeight = std::max(kSearchHeight, m_description->heightForWidth(descriptionWidth));
    m_description->setGeometry(descriptionLeft, area.top(), descriptionWidth, rowHeight);
    const int gridTop = area.top() + rowHeight + gap;
    // The advert stands at the foot of the column; without it the accordion reaches down to the bottom.
    const bool advert = m_advert && !m_advert->isHidden();
    // With the area ending at 700 and a gap of 6, the accordion ends at 494 and the advert covers
    // 501 to 700, which leaves exactly the gap between them.
    const int accordionBottom = advert ? area.bottom() - kAdvertHeight - gap : area.bottom();
    m_accordion->setGeometry(columnX, gridTop, gap + kRightColumnWidth, accordionBottom - gridTop + 1);
    if (advert)
        m_advert->setGeometry(columnX, area.bottom() - kAdvertHeight + 1, gap + kRightColumnWidth, kAdvertHeight);
    m_typeGrid->setGeometry(area.left(), gridTop, kTypeGridWidth, area.bottom() - gridTop + 1);
    // Centres Back on the row: with a row of 40 and a button of 25 it starts 8 below the top,
    // leaving 7 beneath.
    m_back->setGeometry(area.left(), area.top() + rowHeight / 2 - (backSize.height() + 1) / 2 + 1,
                        backSize.width(), backSize.height());
    // The type column gives up its room when it is hidden, so the grid starts at the left edge in
    // the packs view.
    const int gridLeft = !m_typeGrid->isHidden() ? area.left() + kTypeGridWidth + gap : area.left();
    m_grid->setGeometry(gridLeft, gridTop, columnX - gap - gridLeft, area.bottom() - gridTop + 1);
    m_grid->RecalcScrollbar();

    // The visible buttons are packed from the left margin. A hidden one takes no room, so in My
    // Items Clear Category moves to the place Add Pack has in an opened pack. Long captions widen
    // a button beyond the standard size.
    int x = margin;
    for (QPushButton* each : {m_addPack.data(), m_clearCategory.data(), m_clearAll.data()}) {
        if (!each || each->isHidden())
            continue;
        const int width = std::max(each->sizeHint().width(), button.width());
        each->setGeometry(x, doneRect.top(), width, button.height());
        x += width + gap;
    }
}

// Lays out the Creator inside the given area: type column, grid, and a panel on the right built
// from the bottom up. Each control is looked up by id and skipped if absent, while positions that
// others depend on are computed regardless.
void CAssetPackManagerDialog::LayoutCreatorControls(const QRect& area)
{
    QWidget* window = GetDialogWindow();
    const DialogSpacingMetrics& spacing = DialogSpacingMetrics::GetInstance();
    const int margin = spacing.GetMargin(*window);
    const int gap = spacing.GetGap(*window);
    const int smallGap = std::max(1, gap - 1);
    const QSize button = DialogButtonMetrics::GetInstance().GetButtonSize(*window);
    const int columnX = area.right() - gap - kRightColumnWidth;
    m_typeGrid->setGeometry(area.left(), area.top(), kTypeGridWidth, area.height());
    const int gridLeft = area.left() + kTypeGridWidth + gap;
    m_grid->setGeometry(gridLeft, area.top(), std::max(0, columnX - gap - gridLeft), area.height());
    m_grid->RecalcScrollbar();

    // The row on Done's line: Load Bravane ends at the grid's right edge, Save and Tag Bravane left of it.
    const int rowY = area.bottom() + margin;
    int x = columnX - gap;
    for (const int id : {5288, 5261, 5283}) {
        if (QWidget* each = GetDlgItem(id)) {
            const int width = std::max(each->sizeHint().width(), button.width());
            // Works from right to left, so x is the right edge of the next button until its width
            // is taken off. From 700, a button 90 wide starts at 610, and with a small gap of 5
            // the next one ends at 605. What remains of x afterwards limits the check box.
            x -= width;
            each->setGeometry(x, rowY, width, button.height());
            x -= smallGap;
        }
    }
    if (QWidget* check = GetDlgItem(kFirstLayoutPreviewId))
        check->setGeometry(gridLeft, rowY, std::max(0, x - gap - gridLeft), button.height());

    // The panel right of the grid: Import Item at the area's foot, Tweak above it, the tags above both.
    const int panelX = area.right() - smallGap - kRightColumnWidth;
    const int panelWidth = smallGap + kRightColumnWidth;
    const QRect importRect(area.right() - button.width() + 1, area.bottom() - button.height() + 1, button.width(),
                           button.height());
    if (QWidget* import = GetDlgItem(5247))
        import->setGeometry(importRect.adjusted(-std::max(0, import->sizeHint().width() - button.width()), 0, 0, 0));
    const QRect tweakRect = importRect.translated(0, -(button.height() + gap));
    if (QWidget* tweak = GetDlgItem(5278))
        tweak->setGeometry(tweakRect);
    const int panelTop = tweakRect.top() - margin;
    if (QWidget* separator = GetDlgItem(5242))
        separator->setGeometry(panelX, panelTop - 1, panelWidth, 1);
    const QRect tagsRect(panelX, panelTop - 160, panelWidth, 85);
    if (QWidget* tags = GetDlgItem(5258))
        tags->setGeometry(tagsRect);
    // Starts at the top of the tags edit, so that without the label the help text reaches down to
    // the edit itself.
    int labelTop = tagsRect.top();
    if (QWidget* label = GetDlgItem(5279)) {
        const int height = label->sizeHint().height();
        labelTop = tagsRect.top() - smallGap - height;
        label->setGeometry(panelX, labelTop, panelWidth, height);
    }
    if (QWidget* help = GetDlgItem(5286))
        help->setGeometry(panelX, area.top(), panelWidth, std::max(0, labelTop - margin - area.top()));
    // The used tags below the edit, over Tweak and Import Item.
    const int listTop = tagsRect.bottom() + 4;
    // Used tags on the left half, the colour words on the right.
    const int half = panelWidth / 2;
    for (const auto& [labelId, listId, left, width] :
         {std::tuple{5291, 5325, panelX, half - 2}, std::tuple{5293, 5254, panelX + half, panelWidth - half}}) {
        QWidget* label = GetDlgItem(labelId);
        if (!label)
            continue;
        const int height = label->sizeHint().height();
        label->setGeometry(left, listTop, width, height);
        if (QWidget* list = GetDlgItem(listId))
            list->setGeometry(left, listTop + height + 1, width, 120);
    }
}
