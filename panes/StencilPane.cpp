/*
 * Runs a dock pane that shows the stencils of the project or of a stored category, as stencils or
 * as punches depending on m_mode. Entry 0 of the list is the project, and onDocumentEntry picks
 * between the asset pack and a collection when filling, deleting and keeping. FillCategories
 * rebuilds the list and then the grid, and tellStencilsChanged leads to such a refill through
 * OnUpdatePane. Dragging and double clicking both end in DropOnView, which inserts a clone. Cell
 * positions double as indices into the stored entries, so the two must stay in step.
 */
#include "panes/StencilPane.h"

#include "assets/AssetRetainedContentTables.h"
#include "assets/AssetStencil.h"
#include "assets/AssetType.h"
#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "decor/stencil/Stencil.h"
#include "decor/stencil/StencilCollection.h"
#include "decor/stencil/StencilDrawObject.h"
#include "decor/stencil/StencilSet.h"
#include "dialogs/SentimentMessages.h"
#include "dialogs/TextEntryDialog.h"
#include "document/CommandRouting.h"
#include "document/ImageManager.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "exchange/ImportMan.h"
#include "objects/BaseDo.h"
#include "objects/PortholeDo.h"
#include "panes/AssetDragWnd.h"
#include "panes/AssetPane.h"
#include "panes/AssetPlacement.h"
#include "panes/StencilCell.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCConfigurableCollectionNode.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/DockFarm.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/CmdUI.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <functional>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryCtrl;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

constexpr int kStencilHintAssetsChanged = 34;
constexpr UINT kStencilsTitle = 2215;
constexpr UINT kPunchesTitle = 975;
constexpr int kStencilsHelp = 176;
constexpr int kPunchesHelp = 182;
constexpr UINT kStencilsShowHide = 2270;
constexpr UINT kPunchesShowHide = 2274;
constexpr UINT kStencilDocumentEntry = 1483;
constexpr UINT kStencilRemoveTip = 2739;
// Given to the grid with the button and compared in onGridNotify when a button is pressed.
constexpr int kStencilRemoveButtonId = 1;
constexpr UINT kStencilAddCategoryTitle = 40028;
constexpr UINT kStencilAddCategoryCaption = 40029;
constexpr UINT kStencilAddCategoryPrompt = 40030;
constexpr UINT kStencilCategoryExists = 40031;
constexpr UINT kStencilDeleteCategoryQuestion = 40032;
constexpr UINT kStencilDeleteQuestion = 40055;
constexpr UINT kStencilDeleteFailed = 3215;
constexpr UINT kStencilInsertScrapItem = 3047;
constexpr UINT kStencilPunchTipText = 50122;
constexpr UINT kStencilPunchTipTitle = 50134;
constexpr UINT kStencilSelectTool = 32786;
constexpr UINT kStencilMenuNoNotify = 0x80;
constexpr int kStencilFirstCellSize = 75;
constexpr int kStencilCellSize = 64;
// A kept stencil fits this size (five inches).
constexpr int kKeptStencilSide = 360000;

// When this is true, CanRunCommand refuses to delete stored categories and their stencils; adding
// a category and deleting from the project stay possible.
bool thriftyInstallation()
{
    return !StencilSet::GetInstance().ShouldCopyToAppData();
}

OCRegistry* stencilUserRegistry()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// Empty when there is no user registry or no stored name, which makes FillCategories fall back to
// the project's entry.
QString lastStencilCollection()
{
    QString name;
    if (const OCRegistry* user = stencilUserRegistry())
        user->Get(QStringLiteral("UI"), QStringLiteral("LastStencilCollection"), name);
    return name;
}

void storeLastStencilCollection(const QString& name)
{
    if (OCRegistry* user = stencilUserRegistry())
        user->Set(QStringLiteral("UI"), QStringLiteral("LastStencilCollection"), name);
}

// Loads the set on first use, so the helpers that reach it through here need no loading step of
// their own.
StencilSet& loadedStencilSet()
{
    StencilSet& set = StencilSet::GetInstance();
    if (!set.IsLoaded())
        set.Load(QStringLiteral("directories"));
    return set;
}

// The categories of the set, in its order: the collections at its top.
std::vector<OCConfigurableCollectionNode*> stencilCategories()
{
    // The pointers are borrowed from the set's tree. Callers look nodes up afresh and do not keep
    // them across a change to the set.
    std::vector<OCConfigurableCollectionNode*> found;
    const OCConfigurableCollectionNode* root = loadedStencilSet().GetRoot();
    if (!root)
        return found;
    for (const auto& child : root->GetChildren())
        if (child && child->IsCollection())
            found.push_back(child.get());
    return found;
}

// The category of exactly that name; null when there is none.
OCConfigurableCollectionNode* stencilCategoryNamed(const QString& name)
{
    for (OCConfigurableCollectionNode* node : stencilCategories())
        if (node->GetName() == name)
            return node;
    return nullptr;
}

// Null for a missing node and for a collection of another kind, so callers need a single test.
CPtr<StencilCollection> stencilLoadedCollection(OCConfigurableCollectionNode* node)
{
    if (!node)
        return nullptr;
    CPtr<OCConfigurableCollection> collection = node->GetCollection();
    auto* stencils = dynamic_cast<StencilCollection*>(collection.get());
    if (!stencils)
        return nullptr;
    // Entries already in memory are left alone, even if the collection does not count as loaded.
    if (!stencils->IsLoaded() && stencils->IsEmpty())
        stencils->Load();
    return CPtr<StencilCollection>(stencils);
}

QString stencilText(UINT stringId, const QString& name)
{
    return SentimentMessages::Format(stringId, {name});
}

bool stencilAskYes(const QString& question)
{
    return OCMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The wait cursor for one scope.
struct StencilWaitCursor {
    // Qt stacks override cursors, so each one set must be restored once. The destructor does that
    // on every way out of the scope, and the deleted copy operations prevent a second restore.
    StencilWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~StencilWaitCursor() { QApplication::restoreOverrideCursor(); }
    StencilWaitCursor(const StencilWaitCursor&) = delete;
    StencilWaitCursor& operator=(const StencilWaitCursor&) = delete;
};

// The grid's menu on a press beside its cells too: the project's entry has no cell to press while it is empty,
// and Add Category must still be found.
class StencilGridSpaceMenu final : public QObject {
public:
    // The grid becomes the parent and deletes this filter along with itself, so the creator keeps
    // no pointer.
    StencilGridSpaceMenu(CGridCategoryCtrl* grid, std::function<void(const QPoint&)> open)
        : QObject(grid), m_grid(grid), m_open(std::move(open))
    {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_grid || event->type() != QEvent::ContextMenu)
            return false;
        const auto* asked = static_cast<QContextMenuEvent*>(event);
        // Requests from the keyboard and presses on a cell go on to the grid, which reports them
        // through its notify handler.
        if (asked->reason() != QContextMenuEvent::Mouse || m_grid->HitTest(asked->pos()))
            return false;
        m_open(asked->globalPos());
        // True stops the event here, so the grid does not handle the same press again.
        return true;
    }

private:
    CGridCategoryCtrl* m_grid;
    std::function<void(const QPoint&)> m_open;
};

} // namespace

BEGIN_MESSAGE_MAP(StencilPane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_UPDATE_COMMAND_UI_RANGE(StencilPane::kAddCategory, StencilPane::kDeleteCategory, &StencilPane::OnUpdateMenuCommand)
    ON_UPDATE_COMMAND_UI(StencilPane::kDeleteStencil, &StencilPane::OnUpdateMenuCommand)
END_MESSAGE_MAP()

StencilPane::StencilPane(int mode)
    : VNDockPane(mode == kPunchMode ? kPunchesPaneId : kStencilsPaneId,
                 mode == kPunchMode ? kPunchesTitle : (OC_VERIFY(mode == kStencilMode) ? kStencilsTitle : 0),
                 CSize(250, 150), CSize(250, 250), CSize(250, 1000)),
      m_mode(mode == kPunchMode ? kPunchMode : kStencilMode)
{
}

StencilPane::~StencilPane() = default;

int StencilPane::GetHelpContext() const
{
    return m_mode == kPunchMode ? kPunchesHelp : kStencilsHelp;
}

int StencilPane::GetShowHideCommand() const
{
    return int(m_mode == kPunchMode ? kPunchesShowHide : kStencilsShowHide);
}

int StencilPane::OnCreate(CREATESTRUCT*)
{
    QWidget* pane = GetWidget();
    GetDropTarget().Register(this);
    m_categories = new QComboBox(pane);
    ::SetDlgCtrlID(m_categories, kCategoryListId);
    // Qt sends activated for a person's choice and not for setCurrentIndex, which is why
    // SelectCategory calls OnCategoryChanged itself.
    QObject::connect(m_categories, &QComboBox::activated, m_categories, [this](int) { OnCategoryChanged(); });
    m_categories->show();
    m_grid = new CGridCategoryCtrl(pane);
    m_grid->setObjectName(QString::number(kGridId));
    ::SetDlgCtrlID(m_grid, kGridId);
    // The handler does the pane's work first and then returns the answer the grid expects for that
    // code.
    m_grid->SetNotifyHandler([this](int code, CGridCategoryCell* cell, QPoint point) -> long {
        onGridNotify(code, cell, point);
        return PaneGridNotifyAnswer(code);
    });
    // The index -1 means no cell was pressed, so Delete Stencil is disabled in the menu that
    // opens.
    new StencilGridSpaceMenu(m_grid, [this](const QPoint& at) { onContextMenu(-1, at); });
    resetGrid(kStencilFirstCellSize);
    m_grid->show();
    // Comes last because it needs both the list and the grid.
    FillCategories();
    return 0;
}

void StencilPane::OnSize(UINT, int cx, int cy)
{
    // The grid is created after the list, so testing it covers both when a size arrives early.
    if (cx <= 0 || cy <= 0 || !m_grid)
        return;
    const int listHeight = m_categories->sizeHint().height();
    m_categories->setGeometry(5, 5, cx - 10, listHeight);
    // A list 24 high puts the grid at 35, and a pane 300 high gives it 260, which leaves 5 pixels
    // free below. The lower limit of 0 covers panes too short for a grid.
    m_grid->setGeometry(5, listHeight + 6 + 5, cx - 10, std::max(0, cy - listHeight - 11 - 5));
}

CGridCategoryInfo* StencilPane::cells() const
{
    return PaneGridCells(m_grid);
}

// Leaves the grid with a single empty category. Pointers to earlier cells must not be used after
// this call.
void StencilPane::resetGrid(int cellSize)
{
    m_grid->Clear();
    std::unique_ptr<CGridCategoryInfo> category = MakePaneGridCategory(cellSize);
    category->SetCellStyle(2);
    m_grid->AddCategory(std::move(category));
}

int StencilPane::GetCellCount() const
{
    const CGridCategoryInfo* shown = cells();
    return shown ? shown->GetCount() : 0;
}

// Null for an index out of range, so callers can pass one on unchecked.
StencilCell* StencilPane::GetCellAt(int index) const
{
    const CGridCategoryInfo* shown = cells();
    if (!shown || index < 0 || index >= shown->GetCount())
        return nullptr;
    return dynamic_cast<StencilCell*>(shown->GetAt(index));
}

bool StencilPane::onDocumentEntry() const
{
    // Also true without a list or without a current entry (-1). Code that goes on after a false
    // answer may therefore use m_categories directly.
    return !m_categories || m_categories->currentIndex() <= 0;
}

// ---- Filling ----

void StencilPane::FillCategories()
{
    // m_filling stops a nested call from rebuilding the list while it is being filled.
    if (!m_categories || m_filling)
        return;
    m_filling = true;
    const QString stored = lastStencilCollection();
    {
        // Clearing and adding entries moves the current index, and those changes must not be
        // signalled as choices.
        const QSignalBlocker quiet(m_categories);
        m_categories->clear();
        m_categories->addItem(LoadResString(kStencilDocumentEntry));
        for (const OCConfigurableCollectionNode* node : stencilCategories())
            m_categories->addItem(node->GetName());
        // As a person's typing finds an entry: the first that starts with the name.
        const int found = stored.isEmpty() ? -1 : m_categories->findText(stored, Qt::MatchStartsWith);
        // No stored name or no match gives -1, which becomes 0, the project's entry.
        m_categories->setCurrentIndex(std::max(0, found));
    }
    // The grid shows the entry the list shows, also when a prefix of another name chose it.
    FillGrid(m_categories->currentText());
    m_filling = false;
}

// The name matters only for a stored category. On the project's entry it is ignored, so
// keepInDocument can pass an empty one.
void StencilPane::FillGrid(const QString& name)
{
    if (!m_grid)
        return;
    // A running drag refers to a cell by its index, and the cells are about to be replaced, so the
    // drag ends here.
    m_dragIndex = -1;
    m_dragWindow.reset();
    resetGrid(kStencilCellSize);
    CGridCategoryInfo* shown = cells();
    if (!onDocumentEntry()) {
        OCConfigurableCollectionNode* node = stencilCategoryNamed(name);
        // An unknown name falls back to the first category; with no categories at all the grid
        // stays empty.
        if (!node) {
            const std::vector<OCConfigurableCollectionNode*> all = stencilCategories();
            node = all.empty() ? nullptr : all.front();
        }
        if (const CPtr<StencilCollection> collection = stencilLoadedCollection(node)) {
            for (const Stencil& entry : collection->GetStencils()) {
                // The punch flag is set on a copy, so the collection's entry stays as stored and
                // the other kind of pane can show it its own way.
                Stencil shownEntry(entry);
                shownEntry.SetIsPunch(IsPunchPane());
                // Each entry gets a cell, in order, so a cell's position is also the entry's
                // index. DeleteStencil passes that index to RemoveAt.
                m_grid->AddCell(std::make_unique<StencilCell>(shownEntry), shown);
            }
        }
    } else {
        fillDocumentStencils(shown);
    }
    m_grid->update();
}

void StencilPane::fillDocumentStencils(CGridCategoryInfo* shown)
{
    // Maps cell positions to asset positions. With three assets of which the second has no stencil
    // it becomes 0, 2, so removing cell 1 removes asset 2. It is cleared even without a document,
    // so no old positions remain.
    m_documentIndices.clear();
    CVantilDoc* document = GetDocument();
    DocumentAssetPack* pack = document ? GetDocumentAssetPack(*document) : nullptr;
    const AssetStencilTable* table = pack ? pack->GetStencilTable(false) : nullptr;
    if (table) {
        for (size_t index = 0; index < table->GetCount(); ++index) {
            const std::shared_ptr<Stencil> entry = table->GetAt(index)->GetStencil();
            if (!entry)
                continue;
            Stencil shownEntry(*entry);
            shownEntry.SetIsPunch(IsPunchPane());
            m_grid->AddCell(std::make_unique<StencilCell>(shownEntry), shown);
            // Assets without a stencil get no cell, so a cell's position need not be its asset's.
            m_documentIndices.push_back(index);
        }
    }
    const QImage remove = ImageManager::Instance()->GetImage(QStringLiteral("Buttons/Clear Category.png"));
    // Only the project's entry gets this button, as removing through it goes straight to the asset
    // pack.
    m_grid->AddCellButton(remove, LoadResString(kStencilRemoveTip), kStencilRemoveButtonId, shown);
}

void StencilPane::OnCategoryChanged()
{
    if (!m_categories)
        return;
    const QString text = m_categories->currentText();
    FillGrid(text);
    // The text of the project's entry is stored too, and FillCategories finds it again like any
    // other name.
    storeLastStencilCollection(text);
}

// Does in code what a person's choice does, including storing the name. An entry out of range
// changes nothing.
void StencilPane::SelectCategory(int entry)
{
    if (!m_categories || entry < 0 || entry >= m_categories->count())
        return;
    {
        // Keeps the index change silent, so the explicit call below is the one that fills the
        // grid.
        const QSignalBlocker quiet(m_categories);
        m_categories->setCurrentIndex(entry);
    }
    OnCategoryChanged();
}

void StencilPane::OnUpdatePane(int hint, OCObject* hintObject)
{
    if (hint != kStencilHintAssetsChanged)
        return;
    const auto* changed = dynamic_cast<const CAssetsChangedHint*>(hintObject);
    // A hint without details skips these tests and refills the pane. With details, other asset
    // types are ignored, and a reveal brings the pane forward only for stencils, not for a change
    // to all types.
    if (changed) {
        if (changed->m_reveal && changed->m_assetType == static_cast<int>(AssetType::Stencil))
            if (OUI::Dock::Shed* shed = GetShed(); shed && shed->GetFrontPane() != this)
                shed->BringPaneToFront(this);
        if (changed->m_assetType != static_cast<int>(AssetType::Stencil)
            && changed->m_assetType != static_cast<int>(AssetType::All))
            return;
    }
    FillCategories();
    const int count = GetCellCount();
    // Only the project's entry scrolls to its last cell, since the hint speaks of the document's
    // assets.
    if (onDocumentEntry() && changed && changed->m_scrollToLast && count > 0)
        m_grid->EnsureVisible(GetCellAt(count - 1));
}

void StencilPane::tellStencilsChanged(bool documentChanged)
{
    CAssetsChangedHint hint(AssetType::Stencil, false, false, documentChanged);
    if (CVantilDoc* document = GetDocument()) {
        // The hint lives on this stack frame, so receivers may use it only during the call.
        document->BroadcastHint(kStencilHintAssetsChanged, &hint);
        return;
    }
    // Without a document there is nobody to pass the hint on, so the pane at least updates itself.
    OnUpdatePane(kStencilHintAssetsChanged, &hint);
}

// Null on the project's entry, for a category that no longer exists and for one that is not a
// stencil collection. Callers treat these alike.
CPtr<StencilCollection> StencilPane::chosenCollection() const
{
    if (onDocumentEntry())
        return nullptr;
    return stencilLoadedCollection(stencilCategoryNamed(m_categories->currentText()));
}

// ---- The grid's menu ----

bool StencilPane::CanRunCommand(int command) const
{
    switch (command) {
    case kAddCategory:
        return true;
    case kDeleteCategory:
        return !onDocumentEntry() && !thriftyInstallation();
    case kDeleteStencil:
        // Stencils in the project can be deleted on any installation; stored ones only where
        // stored categories can be deleted too.
        return onDocumentEntry() || !thriftyInstallation();
    default:
        return false;
    }
}

bool StencilPane::RunCommand(int command, int index)
{
    // Tested again here, so a caller that does not come through the menu is held to the same
    // rules.
    if (!CanRunCommand(command))
        return false;
    switch (command) {
    case kAddCategory:
        return AddCategory();
    case kDeleteCategory:
        return DeleteCategory();
    case kDeleteStencil:
        return DeleteStencil(index);
    default:
        return false;
    }
}

void StencilPane::onContextMenu(int index, const QPoint& screenPoint)
{
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(
        QStringLiteral("PopupMenu_StencilPane_ContextMenu"));
    if (!OC_VERIFY(menu))
        return;
    // OnUpdateMenuCommand reads this while the menu is open to learn whether a cell was pressed.
    // It is reset before the command runs, which gets the index as an argument.
    m_menuIndex = index;
    const UINT chosen =
        menu->TrackPopupMenu(TPM_RETURNCMD | kStencilMenuNoNotify, screenPoint.x(), screenPoint.y(), this);
    m_menuIndex = -1;
    if (chosen != 0)
        RunCommand(int(chosen), index);
}

void StencilPane::OnUpdateMenuCommand(CCmdUI* ui)
{
    const int command = int(ui->m_nID);
    // Deleting a stencil also needs a pressed cell, a condition CanRunCommand cannot know.
    ui->Enable(CanRunCommand(command) && (command != kDeleteStencil || m_menuIndex >= 0));
}

bool StencilPane::AddCategory()
{
    CTextEntryDialog ask(LoadResString(kStencilAddCategoryTitle), LoadResString(kStencilAddCategoryCaption),
                         LoadResString(kStencilAddCategoryPrompt), GetWidget());
    // Cancelling and leaving the text empty both end quietly, without a warning.
    if (ask.DoModal() != IDOK || ask.GetText().isEmpty())
        return false;
    const QString name = ask.GetText();
    // The name becomes a file name.
    if (!OCConfigurableSet::IsValidName(name)) {
        OCMessageBox(SentimentMessages::BadName(name), MB_OK | MB_ICONWARNING);
        return false;
    }
    bool exists = false;
    const OCConfigurableCollectionNode* added = loadedStencilSet().AddCollection(nullptr, name, exists);
    // A taken name is tested before the null result, so the person reads that the category exists
    // and not that saving failed.
    if (exists) {
        OCMessageBox(stencilText(kStencilCategoryExists, name), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!added) {
        OCMessageBox(SentimentMessages::SaveFailed(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Stored before the hint goes out, because the refill it causes selects the stored name and so
    // opens the new category.
    storeLastStencilCollection(name);
    tellStencilsChanged(false);
    return true;
}

bool StencilPane::DeleteCategory()
{
    if (!m_categories || onDocumentEntry())
        return false;
    const QString name = m_categories->currentText();
    if (!stencilAskYes(stencilText(kStencilDeleteCategoryQuestion, name)))
        return false;
    // Looked up after the question is answered, so no node pointer is held while the message box
    // is open. A category that has gone meanwhile ends the command here.
    OCConfigurableCollectionNode* node = stencilCategoryNamed(name);
    if (!node)
        return false;
    // Read before the deletion, since the failure message needs it and the node may not be used
    // afterwards.
    const QString path = node->GetPath();
    if (!loadedStencilSet().DeleteNode(node)) {
        OCMessageBox(stencilText(kStencilDeleteFailed, path), MB_OK | MB_ICONWARNING);
        return false;
    }
    {
        const QSignalBlocker quiet(m_categories);
        // The entry is removed and the project's entry chosen without signals; OnCategoryChanged
        // then fills the grid once. It also replaces the stored name, so the refill does not look
        // for the deleted category.
        m_categories->removeItem(m_categories->currentIndex());
        m_categories->setCurrentIndex(0);
    }
    OnCategoryChanged();
    tellStencilsChanged(false);
    return true;
}

bool StencilPane::DeleteStencil(int index)
{
    // Removal from the project asks no question; the one below guards stored categories.
    if (onDocumentEntry())
        return RemoveFromDocument(index);
    if (!OC_VERIFY(GetCellAt(index)))
        return false;
    if (!stencilAskYes(LoadResString(kStencilDeleteQuestion)))
        return false;
    // Fetched after the question for the same reason as in DeleteCategory. A read-only collection
    // is refused without a message.
    const CPtr<StencilCollection> collection = chosenCollection();
    if (!collection || collection->IsReadOnly() || !collection->RemoveAt(index))
        return false;
    if (!collection->Save()) {
        // What the file still holds comes back, so the grid shows what is kept.
        collection->Load();
        OCMessageBox(SentimentMessages::SaveFailed(), MB_OK | MB_ICONWARNING);
        FillGrid(m_categories->currentText());
        return false;
    }
    // Reached only after a successful save, so the cell disappears together with the stored entry.
    m_grid->RemoveCell(GetCellAt(index));
    tellStencilsChanged(false);
    return true;
}

bool StencilPane::RemoveFromDocument(int index)
{
    CVantilDoc* document = GetDocument();
    DocumentAssetPack* pack = document ? GetDocumentAssetPack(*document) : nullptr;
    // The index is checked against both the grid and the position list, as it is used on each of
    // them below.
    if (!OC_VERIFY(pack) || index < 0 || index >= GetCellCount()
        || static_cast<size_t>(index) >= m_documentIndices.size())
        return false;
    if (!pack->RemoveAsset(AssetType::Stencil, m_documentIndices[static_cast<size_t>(index)]))
        return false;
    pack->SetModified(true);
    m_grid->RemoveCell(GetCellAt(index));
    // Erased together with the cell, so the list and the grid keep the same length until the hint
    // brings a refill.
    m_documentIndices.erase(m_documentIndices.begin() + index);
    tellStencilsChanged(true);
    return true;
}

// ---- Placing ----

void StencilPane::onGridNotify(int code, CGridCategoryCell* cell, const QPoint& clientPoint)
{
    const CGridCategoryInfo* shown = cells();
    // Becomes -1 when no cell is given. The cases that need a cell test for it, while the menu
    // accepts it.
    const int index = cell && shown ? shown->IndexOf(cell) : -1;
    switch (code) {
    case CGridCategoryCtrl::kNotifyDoubleClick:
        if (index >= 0)
            PlaceInView(index);
        break;
    case CGridCategoryCtrl::kNotifyContextMenu:
        onContextMenu(index, QCursor::pos());
        break;
    case CGridCategoryCtrl::kNotifyButton:
        if (index >= 0 && m_grid->GetLastButton() == kStencilRemoveButtonId)
            RemoveFromDocument(index);
        break;
    case CGridCategoryCtrl::kNotifyDragBegin: {
        if (index < 0)
            break;
        // Where in the picture the cell was held, so that the same point of the stencil comes under the pointer.
        BeginDrag(index, PaneGridGrab(*m_grid, cell, clientPoint));
        break;
    }
    case CGridCategoryCtrl::kNotifyDragMove:
        MoveDrag(QCursor::pos());
        break;
    case CGridCategoryCtrl::kNotifyDragEnd:
        // The end of a drag is mapped to the screen because widgetAt and ClientPointOf work from
        // screen coordinates.
        EndDrag(m_grid->mapToGlobal(clientPoint));
        break;
    case CGridCategoryCtrl::kNotifyDragCancel:
        CancelDrag();
        break;
    default:
        break;
    }
}

void StencilPane::BeginDrag(int index, const QPointF& grab)
{
    // Clears what an earlier drag left, so a refusal below leaves no index for EndDrag to act on.
    CancelDrag();
    StencilCell* cell = GetCellAt(index);
    if (!cell || !cell->GetStencil().HasDrawObject())
        return;
    // Makes the picture now if the cell has not been drawn yet, because the drag window shows it.
    const QImage& picture = cell->EnsurePicture();
    if (!OC_VERIFY(!picture.isNull()))
        return;
    m_dragIndex = index;
    m_dragGrab = grab;
    m_dragWindow = MakePictureDragWindow(picture, grab);
}

void StencilPane::MoveDrag(const QPoint& screenPoint)
{
    // Without a drag the window is null, the cast gives null, and the move is ignored.
    if (auto* window = dynamic_cast<CAssetDragWnd*>(m_dragWindow.get()))
        window->Move(screenPoint, false);
}

void StencilPane::CancelDrag()
{
    m_dragWindow.reset();
    m_dragIndex = -1;
}

void StencilPane::EndDrag(const QPoint& screenPoint)
{
    // Copied before CancelDrag resets the index. The drag window has to go before widgetAt is
    // asked, or it could be found under the pointer instead of the view.
    const int index = m_dragIndex;
    const QPointF grab = m_dragGrab;
    CancelDrag();
    if (index < 0)
        return;
    // A drop outside a drawing view simply ends the drag.
    if (CVantilView* view = ViewOfWidget(QApplication::widgetAt(screenPoint)))
        DropOnView(index, *view, ClientPointOf(*view, screenPoint), grab);
}

bool StencilPane::DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab)
{
    CVantilDoc* document = view.GetDocument();
    const StencilCell* cell = GetCellAt(index);
    if (!document || !cell || !cell->GetStencil().HasDrawObject())
        return false;
    // The page gets its own clone, so editing the placed stencil does not touch the stored one.
    CPtr<CBaseDo> placed = cell->GetStencil().GetDrawObject()->Clone();
    auto* stencil = dynamic_cast<StencilDrawObject*>(placed.get());
    if (!OC_VERIFY(stencil))
        return false;
    // Mode and type follow the pane, not the stored object, so one entry can be placed as a framed
    // stencil or as a punch.
    stencil->SetOuterMode(!IsPunchPane());
    stencil->SetType(IsPunchPane() ? StencilDrawObject::KindPunch : StencilDrawObject::KindStencil);
    CPoint drop(clientPoint.x(), clientPoint.y());
    // Turns the view's pixel position into spread coordinates in place; PlaceObjects needs the
    // point in the objects' own space.
    view.GetScreenToSpreadTransform(view.GetCurrentSpreadIndex(), true).ApplyTo(drop);
    // The grab point is a fraction of the picture, so 0.5, 0.5 centres the stencil on the drop
    // point. Placing comes before inserting, so the object enters the document at its final
    // position.
    AssetPlacement::PlaceObjects({placed}, drop, grab, 1.0);
    view.InsertNewObjects(document, {placed}, LoadResString(kStencilInsertScrapItem), true, true);
    // The tool command goes through the main frame, so it is skipped when there is none.
    if (AfxGetMainWnd())
        SendMainFrameCommand(kStencilSelectTool);
    if (IsPunchPane())
        view.ShowToast(kStencilPunchTipText, kStencilPunchTipTitle, QStringLiteral("Assets/Stencil.png"), -1);
    return true;
}

bool StencilPane::PlaceInView(int index)
{
    // The pane's own view comes first, and the active drawing view is used only without one.
    CVantilView* view = GetView() ? GetView() : CVantilView::GetActiveDrawingView();
    if (!view)
        return false;
    const CSize client = view->GetClientSize();
    // A client area of 800 by 600 gives the point 400, 300, with the stencil's middle on it.
    return DropOnView(index, *view, QPoint(client.cx / 2, client.cy / 2), QPointF(0.5, 0.5));
}

// ---- Keeping the selection ----

bool StencilPane::CanAcceptDrop() const
{
    // Only a view's import manager knows that what is dragged is the page's own selection.
    CVantilView* view = CVantilView::GetActiveDrawingView();
    CImportMan* importer = view ? view->GetImportMan() : nullptr;
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    // Refuses drags that do not come from the page, an empty selection, and a selection with a
    // guide overlay.
    if (!importer || importer->GetInternalDragMode() == 0 || !selection || selection->GetCount() == 0
        || selection->HasGuideOverlay())
        return false;
    if (onDocumentEntry())
        return GetDocumentAssetPack(*document) != nullptr;
    const CPtr<StencilCollection> collection = chosenCollection();
    // A read-only category is refused already while dragging, so the pointer shows that nothing
    // can be kept there.
    return collection && !collection->IsReadOnly();
}

DROPEFFECT StencilPane::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    // Worked out once on entering, as the test may load a collection. The over and scroll handlers
    // repeat the stored answer for each move.
    m_enterEffect = CanAcceptDrop() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return m_enterEffect;
}

DROPEFFECT StencilPane::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return m_enterEffect; }

DROPEFFECT StencilPane::OnDragScroll(CWnd*, DWORD, CPoint) { return m_enterEffect; }

BOOL StencilPane::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    // Tested again rather than trusting m_enterEffect, since the selection or the category may
    // have changed since the drag entered.
    return CanAcceptDrop() && KeepSelection() ? TRUE : FALSE;
}

bool StencilPane::KeepSelection()
{
    const StencilWaitCursor waiting;
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection || selection->GetCount() == 0)
        return false;
    // Only the first object of the selection is kept, here and in the category case below.
    if (onDocumentEntry())
        return keepInDocument(*document, selection->GetObjects().front());
    const CPtr<StencilCollection> collection = chosenCollection();
    if (!collection || collection->IsReadOnly()) {
        // The other pane may have deleted the category meanwhile: show the set as it is now.
        FillCategories();
        return false;
    }
    const CPtr<StencilDrawObject> made = MakeStencilFrom(selection->GetObjects().front(), IsPunchPane());
    if (!made)
        return false;
    // Added in memory first and then saved. If saving fails, the reload below takes the new entry
    // out again.
    collection->Add(Stencil(CPtr<CBaseDo>(made)));
    const bool saved = collection->Save();
    if (!saved) {
        // The grid shows what the file keeps.
        collection->Load();
        OCMessageBox(SentimentMessages::SaveFailed(), MB_OK | MB_ICONWARNING);
    }
    // Runs after success and failure alike, since the collection in memory was replaced or
    // extended in both cases.
    FillGrid(m_categories->currentText());
    // Others are told only when the file really changed.
    if (saved)
        tellStencilsChanged(false);
    return saved;
}

bool StencilPane::keepInDocument(CVantilDoc& document, const CPtr<CBaseDo>& object)
{
    DocumentAssetPack* pack = GetDocumentAssetPack(document);
    if (!OC_VERIFY(pack))
        return false;
    const CPtr<StencilDrawObject> made = MakeStencilFrom(object, IsPunchPane());
    if (!made)
        return false;
    const CPtr<AssetStencil> asset = MakePtr<AssetStencil>(std::make_shared<Stencil>(CPtr<CBaseDo>(made)));
    // The document is marked modified only after the pack has taken the asset, so a refusal leaves
    // it unmarked.
    if (!pack->AddAsset(AssetType::Stencil, CPtr<CAsset>(asset)))
        return false;
    pack->SetModified(true);
    FillGrid(QString());
    tellStencilsChanged(true);
    return true;
}

// Builds a stencil from a stencil, a frame's content or any other object, fits it to the kept size
// and moves it to the origin. Null means there was nothing to build from.
CPtr<StencilDrawObject> StencilPane::MakeStencilFrom(const CPtr<CBaseDo>& object, bool punch)
{
    if (!object)
        return nullptr;
    CPtr<StencilDrawObject> stencil;
    if (dynamic_cast<StencilDrawObject*>(object.get())) {
        // An existing stencil is duplicated instead of being put inside another, and the fitting
        // below then changes the duplicate.
        CPtr<CBaseDo> copy = object->Duplicate(false);
        stencil = CPtr<StencilDrawObject>(dynamic_cast<StencilDrawObject*>(copy.get()));
    } else if (auto* frame = dynamic_cast<CPortholeDo*>(object.get())) {
        // An empty frame gives no stencil, and the caller then keeps nothing.
        if (const CPtr<CBaseDo> content = frame->GetContent())
            stencil = MakePtr<StencilDrawObject>(content);
    } else {
        stencil = MakePtr<StencilDrawObject>(object);
    }
    if (!stencil)
        return nullptr;
    const CRect bounds = stencil->GetGeometricBounds();
    const double across = bounds.Width() > 0 ? double(kKeptStencilSide) / bounds.Width() : 0.0;
    const double down = bounds.Height() > 0 ? double(kKeptStencilSide) / bounds.Height() : 0.0;
    // The smaller factor makes both sides fit: 720000 by 180000 gives 0.5 and 2, so 0.5 is used
    // and the result is 360000 by 90000. A flat object has one factor of 0, so the other is taken.
    // With both 0 no scaling is done. Small objects are enlarged in the same way.
    const double scale = across > 0 && down > 0 ? std::min(across, down) : std::max(across, down);
    if (scale > 0) {
        const CRect fitted(bounds.left, bounds.top, bounds.left + LONG(std::lround(bounds.Width() * scale)),
                           bounds.top + LONG(std::lround(bounds.Height() * scale)));
        // The first rectangle is the target and the second the source, so the object's bounds are
        // mapped onto the fitted ones.
        stencil->Transform(O2DLtGeneral(fitted, bounds));
    }
    stencil->PrepareNewStencil();
    stencil->SetScissorProfile(0);
    // Measured again, because preparing the stencil and setting the profile may change its bounds.
    const CRect framed = stencil->GetGeometricBounds();
    // Both rectangles have the same size, so this only moves the stencil until its top left corner
    // is at 0, 0.
    stencil->Transform(O2DLtGeneral(CRect(0, 0, framed.Width(), framed.Height()), framed));
    // The pane's cells and DropOnView set the type again on their own clones, so this one settles
    // only what is stored.
    if (punch)
        stencil->SetType(StencilDrawObject::KindPunch);
    return stencil;
}
