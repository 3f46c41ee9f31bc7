/*
 * Fills a list with the brushes of the chosen category and sends a clicked one to the view as a
 * line notification. RefreshCategory is the centre: it empties the grid, refills it from the pack,
 * the document or a library folder, and ends by highlighting a brush in use. m_filling makes the
 * grid's click handlers do nothing during a refill, and m_filledFolder remembers which folder the
 * rows came from, so that a project change need not rebuild them. Category numbers are positions
 * in the combo box, so the order of its first entries matters.
 */
#include "panes/BrushPane.h"

#include "assets/AssetBrush.h"
#include "assets/AssetBrushTable.h"
#include "assets/AssetType.h"
#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "controls/AttributeNotify.h"
#include "document/BroadcastCodes.h"
#include "document/CommandRouting.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/StrokeBrushManager_App.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "objects/StrokeBrushVisitors.h"
#include "panes/BrushGridCell.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/DockFarm.h"
#include "view/ui/VantilView.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>

namespace {

constexpr UINT kBrushesTitle = 1818;
constexpr UINT kDocumentText = 1820;
constexpr UINT kPackText = 1483;
constexpr UINT kGlobalText = 1821;
constexpr UINT kAddText = 998;
constexpr UINT kChooseBrushToolText = 10009;
constexpr UINT kChooseBrushToolTitle = 10008;

// The category list, which tells the pane before it drops down.
class BrushCategoryBox : public QComboBox {
public:
    BrushCategoryBox(QWidget* parent, std::function<void()> aboutToDrop)
        : QComboBox(parent), m_aboutToDrop(std::move(aboutToDrop))
    {
    }
    void showPopup() override
    {
        // Runs first, so that entries the callback adds are already in the box when the base class
        // opens the list.
        m_aboutToDrop();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_aboutToDrop;
};

// Hints after which the document may use a different set of brushes, so that selecting a row is
// not enough.
bool isBrushListHint(int hint)
{
    return hint == Broadcast::ObjectsAdded || hint == Broadcast::ObjectsRemoved || hint == Broadcast::ObjectsEdited;
}

} // namespace

BEGIN_MESSAGE_MAP(BrushPane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(BrushPane::kAddButton, &BrushPane::OnAdd)
    ON_UPDATE_COMMAND_UI_RANGE(BrushPane::kCopyBrush, BrushPane::kDeleteFolder, &BrushPane::OnUpdateMenuCommand)
    ON_UPDATE_COMMAND_UI(BrushPane::kEditBrush, &BrushPane::OnUpdateMenuCommand)
    ON_UPDATE_COMMAND_UI(BrushPane::kAddSprayBrush, &BrushPane::OnUpdateMenuCommand)
    ON_UPDATE_COMMAND_UI_RANGE(BrushPane::kApplyAsInnerEdge, BrushPane::kApplyAsOuterEdge,
                               &BrushPane::OnUpdateMenuCommand)
    ON_COMMAND(BrushPane::kResetPreviews, &BrushPane::OnResetPreviews)
END_MESSAGE_MAP()

BrushPane::BrushPane() : VNDockPane(kPaneId, kBrushesTitle, CSize(250, 150), CSize(250, 250), CSize(250, 1000)) {}

BrushPane::~BrushPane() = default;

int BrushPane::OnCreate(CREATESTRUCT*)
{
    QWidget* pane = GetWidget();
    // The library's folders are read when the list first drops down, not when the program starts.
    m_categories = new BrushCategoryBox(pane, [this] {
        // Once BuildCategoryTree has set the flag, later drops reuse the listed folders.
        if (!m_foldersListed)
            BuildCategoryTree();
    });
    m_categories->setObjectName(QStringLiteral("brushCategoryBox"));
    m_categories->setMaxVisibleItems(16);
    addRootCategories();
    // The person's own library is what the tab shows first; its folders join the list when it drops down.
    m_categories->setCurrentIndex(kGlobalCategory);
    m_categories->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid = new QListWidget(pane);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setObjectName(QStringLiteral("brushGrid"));
    // Each row reads this size for its preview as it is built, so it has to be set before the grid
    // is filled.
    m_grid->setIconSize(QSize(160, BrushGridCell::kRowHeight - 6));
    // Lets Qt lay out the list from one row's size; this holds because every BrushGridCell asks
    // for the same width and height.
    m_grid->setUniformItemSizes(true);
    m_add = new QPushButton(LoadResString(kAddText), pane);
    m_add->setObjectName(QStringLiteral("brushAddButton"));
    // activated comes only from a choice made by the person, not from setCurrentIndex, so code
    // that changes the index has to refill the grid itself.
    QObject::connect(m_categories, &QComboBox::activated, pane, [this](int) {
        RefreshCategory();
        if (CVantilView* view = GetView())
            view->SetFocus();
    });
    QObject::connect(m_grid, &QListWidget::itemClicked, pane, [this](QListWidgetItem* item) {
        if (!m_filling)
            ApplyBrush(m_grid->row(item));
    });
    QObject::connect(m_add, &QPushButton::clicked, pane, [this] { OnAdd(); });
    // Qt sends itemClicked before itemDoubleClicked, so a double-click applies the brush before
    // EditBrush is called.
    QObject::connect(m_grid, &QListWidget::itemDoubleClicked, pane, [this](QListWidgetItem* item) {
        if (!m_filling)
            EditBrush(m_grid->row(item));
    });
    QObject::connect(m_grid, &QWidget::customContextMenuRequested, pane, [this](const QPoint& at) { OnGridContextMenu(at); });
    QObject::connect(m_categories, &QWidget::customContextMenuRequested, pane,
                     [this](const QPoint& at) { OnCategoryContextMenu(at); });
    return 0;
}

void BrushPane::OnSize(UINT, int w, int h)
{
    if (!OC_VERIFY(m_grid))
        return;
    // In a 250 by 250 pane the grid is 240 by 190 and ends at y 220; the button sits at 195, 225
    // and stays 5 clear of the right and bottom edges.
    m_categories->setGeometry(5, 5, w - 10, 22);
    m_grid->setGeometry(5, 30, w - 10, h - 60);
    m_add->setGeometry(w - 55, h - 25, 50, 20);
}

// ---- Document and hints ----

void BrushPane::SetDocumentView(CVantilDoc* document, CVantilView* view)
{
    VNDockPane::SetDocumentView(document, view);
    if (!document && m_grid) {
        m_grid->clear();
        // Forgotten together with the rows: otherwise refreshForProject would take the emptied
        // grid for a filled folder and never refill it.
        m_filledFolder.clear();
    }
}

void BrushPane::OnUpdatePane(int hint, OCObject* hintObject)
{
    QWidget* pane = GetWidget();
    // A hidden pane reads nothing from the project; it catches up when it is shown.
    if (!pane || !m_grid || !pane->isVisible())
        return;
    if (hint == kNewDocumentHint) {
        const auto* assets = dynamic_cast<const CAssetsChangedHint*>(hintObject);
        const int brushKind = static_cast<int>(AssetType::Brush);
        if (assets && assets->m_assetType == brushKind && assets->m_reveal)
            if (OUI::Dock::Shed* shed = GetShed())
                shed->BringPaneToFront(this);
        // Without an assets hint the whole project counts as changed; with one, the grid is
        // refilled only for the asset types tested below.
        if (!assets)
            refreshForProject();
        else if (assets->m_assetType == brushKind || assets->m_assetType == 12)
            RefreshCategory();
        return;
    }
    const bool select =
        hint == Broadcast::FullReset || hint == Broadcast::SelectionChanged || hint == Broadcast::DocumentOpened;
    // DocumentOpened sets both flags. Refresh wins below, and nothing is lost, since both branches
    // of refreshForProject end by selecting the current brush.
    const bool refresh = hint == Broadcast::DocumentOpened || isBrushListHint(hint);
    if (!select && !refresh)
        return;
    // A script's steps come faster than anyone can see them: the pane catches up once when the loop runs again.
    if (DeferWhileScripted())
        return;
    if (refresh)
        refreshForProject();
    else if (select)
        SelectCurrentBrush();
}

void BrushPane::refreshForProject()
{
    // A library folder's brushes are the same whatever project is open or edited: its filled list stays, and
    // opening a project does not remake every brush's preview (the person waited for that before the page showed).
    const QString folder = GetCategoryFolder();
    // The folder is empty for the document and pack categories, so those are refilled each time.
    if (!folder.isEmpty() && folder == m_filledFolder)
        SelectCurrentBrush();
    else
        RefreshCategory();
}

void BrushPane::OnDeferredRefresh()
{
    RefreshCategory(); // selects the current brush too
}

void BrushPane::OnPaneShown()
{
    // A full refill even if the folder is unchanged, because hints that came while the pane was
    // hidden were dropped without a record.
    RefreshCategory();
}

// ---- Categories ----

void BrushPane::addRootCategories()
{
    // Needs an empty box and must run before addFolderItems: the positions of these entries serve
    // as category numbers, and the bold font goes to every entry present at the end.
    QFont bold = m_categories->font();
    bold.setBold(true);
    m_categories->addItem(LoadResString(kDocumentText), QString());
    m_categories->addItem(LoadResString(kPackText), QString());
    m_categories->addItem(LoadResString(kGlobalText), QDir::cleanPath(GetUserBrushesFolder()));
    for (int i = 0; i < m_categories->count(); ++i)
        m_categories->setItemData(i, bold, Qt::FontRole);
}

void BrushPane::BuildCategoryTree()
{
    if (!m_categories)
        return;
    // Folder and category are read before the box is cleared, as both come from its current entry.
    const QString shown = GetCategoryFolder();
    // A subfolder's index lies beyond kGlobalCategory and may point elsewhere after the rebuild,
    // so it is cut down to the library's root entry, which is the fallback if the folder is gone.
    const int category = std::min(GetCategory(), int(kGlobalCategory));
    // Keeps the box from signalling index changes while it is emptied and half rebuilt.
    const QSignalBlocker quiet(m_categories);
    m_categories->clear();
    addRootCategories();
    addFolderItems(QDir::cleanPath(GetUserBrushesFolder()), 1);
    m_foldersListed = true;
    // A folder is looked up again by path. The lower bound of 0 covers a box that had no current
    // entry, whose index is -1.
    if (category < kGlobalCategory || !SelectFolderCategory(shown))
        m_categories->setCurrentIndex(std::max(category, 0));
}

void BrushPane::addFolderItems(const QString& parent, int depth)
{
    // The manager's folder list is flat; each call picks the direct children of parent and
    // recurses into them. A folder therefore shows only if every folder between it and the root is
    // listed too.
    for (const QString& folder : StrokeBrushManager_App::Instance().GetFolders()) {
        const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
        if (QFileInfo(clean).path().compare(parent, Qt::CaseInsensitive) != 0)
            continue;
        // The indent is part of the text: four spaces at depth 1, eight at depth 2. The clean path
        // stored beside it is what lookups compare.
        m_categories->addItem(QString(depth * 4, QLatin1Char(' ')) + QFileInfo(clean).fileName(), clean);
        addFolderItems(clean, depth + 1);
    }
}

QString BrushPane::GetCategoryFolder() const
{
    // An empty result means that the choice is no folder; refreshForProject and fillFromFolder
    // rely on that.
    if (!m_categories || GetCategory() < kGlobalCategory)
        return QString();
    return m_categories->currentData().toString();
}

bool BrushPane::SelectFolderCategory(const QString& folder)
{
    if (!m_categories || folder.isEmpty())
        return false;
    const QString wanted = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    // Starts at the library's root, since the entries before it carry no path. Only the index
    // moves here; the grid keeps its rows until RefreshCategory is called.
    for (int i = kGlobalCategory; i < m_categories->count(); ++i) {
        if (m_categories->itemData(i).toString().compare(wanted, Qt::CaseInsensitive) == 0) {
            m_categories->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

int BrushPane::GetCategory() const
{
    return m_categories ? m_categories->currentIndex() : -1;
}

void BrushPane::SelectCategory(int category)
{
    if (!m_categories || category < 0 || category >= m_categories->count())
        return;
    m_categories->setCurrentIndex(category);
    RefreshCategory();
}

void BrushPane::RefreshCategory()
{
    if (!m_grid)
        return;
    // The old value is put back at the end, so a nested call does not lift the guard of an outer
    // fill.
    const bool wasFilling = std::exchange(m_filling, true);
    // Deletes the cells, so a BrushGridCell pointer taken earlier is invalid from here on.
    m_grid->clear();
    if (GetCategory() == kPackCategory)
        fillFromPack();
    else if (GetCategory() == kDocumentCategory)
        fillFromDocument();
    else
        fillFromFolder(GetCategoryFolder());
    // Becomes empty for the document and pack categories, so no later folder check can match their
    // rows.
    m_filledFolder = GetCategoryFolder();
    m_add->setEnabled(GetCategory() == kPackCategory && GetDocument());
    m_filling = wasFilling;
    SelectCurrentBrush();
}

void BrushPane::fillFromDocument()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    // Nothing is cached: each fill walks the whole document to collect the brushes its objects
    // use.
    CObjectStrokeBrushIDVisitor used;
    used.VisitDocument(document);
    for (OrvexGDI::CStroke_Brush* brush : used.GetBrushes())
        if (brush)
            addRow(CPtr<OrvexGDI::CStroke_Brush>(brush));
}

void BrushPane::fillFromPack()
{
    CVantilDoc* document = GetDocument();
    DocumentAssetPack* pack = document ? GetDocumentAssetPack(*document) : nullptr;
    CAssetBrushTable* table = pack ? pack->GetBrushTable() : nullptr;
    if (!table)
        return;
    for (size_t i = 0; i < table->GetCount(); ++i) {
        const CPtr<CAssetBrush> asset = table->GetAt(i);
        const CPtr<OrvexGDI::CStroke_Brush> brush = asset ? asset->GetBrush() : nullptr;
        if (!OC_VERIFY(brush))
            continue;
        // The row does not own the asset, so something else, such as the pack's table, has to keep
        // it alive while the row exists.
        addRow(brush, asset.get());
    }
}

void BrushPane::fillFromFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    // The folder's brushes and those of its subfolders, by name.
    const StrokeBrushManager_App& library = StrokeBrushManager_App::Instance();
    std::vector<CPtr<OrvexGDI::CStroke_Brush>> found;
    // The closing slash keeps the match to whole folder names: "Brushes/Ink/" takes in
    // "Brushes/Ink/Wet/" but not "Brushes/Inkwell/".
    const QString base = QDir::cleanPath(folder) + QLatin1Char('/');
    for (int i = 0; i < library.GetCount(); ++i) {
        auto* brush = dynamic_cast<OrvexGDI::CStroke_Brush*>(library.GetAt(i));
        // A brush without a file name lies in no folder and cannot be matched.
        if (!brush || brush->GetFileName().isEmpty())
            continue;
        const QString at = QDir::cleanPath(QFileInfo(brush->GetFileName()).path()) + QLatin1Char('/');
        if (at.startsWith(base, Qt::CaseInsensitive))
            found.emplace_back(brush);
    }
    // Stable, so brushes whose labels differ only in case, or not at all, keep the library's
    // order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a->GetLabel().compare(b->GetLabel(), Qt::CaseInsensitive) < 0;
    });
    for (const CPtr<OrvexGDI::CStroke_Brush>& brush : found)
        addRow(brush);
}

void BrushPane::addRow(const CPtr<OrvexGDI::CStroke_Brush>& brush, CAssetBrush* asset)
{
    // One row for each brush ID, and the first one added stays. Two pack assets sharing a brush ID
    // thus give a single row, which stands for the earlier asset.
    for (int row = 0; row < GetBrushCount(); ++row)
        if (GetBrush(row)->GetID() == brush->GetID())
            return;
    // The item attaches itself to the grid in its constructor; the grid then owns it and deletes
    // it on clear.
    new BrushGridCell(m_grid, brush, asset);
}

// ---- Brushes ----

int BrushPane::GetBrushCount() const { return m_grid ? m_grid->count() : 0; }

BrushGridCell* BrushPane::GetCell(int row) const
{
    return m_grid ? dynamic_cast<BrushGridCell*>(m_grid->item(row)) : nullptr;
}

OrvexGDI::CStroke_Brush* BrushPane::GetBrush(int row) const
{
    // The pointer is borrowed from the cell, and null for a row that does not exist.
    const BrushGridCell* cell = GetCell(row);
    return cell ? cell->GetBrush() : nullptr;
}

std::vector<OrvexGDI::CStroke_Brush*> BrushPane::brushesInUse(bool selectionOnly) const
{
    std::vector<OrvexGDI::CStroke_Brush*> brushes;
    CVantilDoc* document = GetDocument();
    if (!document)
        return brushes;
    CSelection* selection = document->GetSelection();
    // A selection that is not empty decides alone: even if its objects use no brush, the defaults
    // are not consulted.
    if (selection && !selection->IsEmpty()) {
        CObjectStrokeBrushIDVisitor used;
        for (const CPtr<CBaseDo>& object : selection->GetObjects())
            used.VisitObject(object);
        return used.GetBrushes();
    }
    // With nothing selected, the caller chooses between an empty answer and the brush that new
    // objects would get.
    if (selectionOnly)
        return brushes;
    if (const CObjectDefaults* defaults = document->GetObjectDefaults())
        brushes.push_back(defaults->GetLineStyleStroke()->GetStroke().GetBrush());
    return brushes;
}

void BrushPane::SelectCurrentBrush()
{
    if (!m_grid)
        return;
    const QSignalBlocker block(m_grid);
    // Done before the search, so that no row stays highlighted when none of the brushes in use is
    // listed.
    m_grid->clearSelection();
    const std::vector<OrvexGDI::CStroke_Brush*> used = brushesInUse(false);
    for (int row = 0; row < GetBrushCount(); ++row) {
        const OCCryptoID& id = GetBrush(row)->GetID();
        const bool inUse = std::any_of(used.begin(), used.end(),
                                       [&id](const OrvexGDI::CStroke_Brush* brush) { return brush && brush->GetID() == id; });
        if (inUse) {
            // The search goes down the rows, so with several brushes in use the topmost matching
            // row is taken, whatever their order in the selection.
            m_grid->setCurrentRow(row);
            break;
        }
    }
    m_grid->viewport()->update();
}

void BrushPane::ApplyBrush(int row)
{
    CVantilView* view = GetView();
    OrvexGDI::CStroke_Brush* brush = GetBrush(row);
    if (!view || !OC_VERIFY(brush)) {
        // The focus goes back to the view even when the row has no brush, as it does after a
        // normal click.
        if (view)
            view->SetFocus();
        return;
    }
    CLineNotifyBrush record;
    record.brush = brush;
    // Neither the brush nor the row is used after this call: the notification may change the
    // document, and a hint from that may refill the grid.
    SendCmdNotify(view, kAttributeNotifyId, kLineNotifyApplyBrush, record.hdr);
    // A brush chosen with nothing to take it waits for the brush tool: say so.
    const CSelection* selection = GetDocument() ? GetDocument()->GetSelection() : nullptr;
    // Stays false for an empty selection; one filled object or container among many is enough to
    // make it true.
    bool takesLines = false;
    if (selection)
        for (const CPtr<CBaseDo>& object : selection->GetObjects())
            takesLines = takesLines || dynamic_cast<const CFilledDo*>(object.get())
                         || dynamic_cast<const CContainerDo*>(object.get());
    // The hint needs both conditions: another tool is active and nothing selected can take a line.
    if (!view->IsCurrentToolOfClass(QStringLiteral("CPaintbrushMt")) && !takesLines)
        view->ShowToast(kChooseBrushToolText, kChooseBrushToolTitle, QStringLiteral("Toasts/Brush.png"));
    view->SetFocus();
    // Highlights what the document now uses, which need not be the clicked row if the brush was
    // not taken up.
    SelectCurrentBrush();
}

void BrushPane::ApplyBrushAsEdge(int row, bool inner)
{
    // Unlike ApplyBrush, this neither shows a hint nor selects a row again, and a missing brush
    // ends it without moving the focus.
    CVantilView* view = GetView();
    OrvexGDI::CStroke_Brush* brush = GetBrush(row);
    if (!view || !brush)
        return;
    CLineNotifyBrush record;
    record.brush = brush;
    SendCmdNotify(view, kAttributeNotifyId, inner ? kLineNotifyApplyBrushAsInnerEdge : kLineNotifyApplyBrushAsOuterEdge,
                  record.hdr);
    view->SetFocus();
}

void BrushPane::OnAdd()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    // The pack manager is reached through a callable set from outside; until one is set, the
    // button does nothing.
    if (!m_openPackManager)
        return;
    m_openPackManager(*document, static_cast<int>(AssetType::Brush));
    // Refilled once the manager call returns, so that brushes it added to the pack show up as
    // rows.
    RefreshCategory();
}
