/*
 * Shows graphic styles as cells grouped under section headers, and applies a clicked style to the
 * selection or a dragged one to the object it is dropped on. RefreshGrid fills the grid for the
 * chosen category and FindStyles for a search; both stop the running threads first. Loader and
 * search threads post their results to the UI thread with a section index and a generation, so
 * that results of an earlier grid are dropped. CanRunCommand decides which commands a cell allows,
 * both for the menus and again in RunCommand. The two sliders work apart from the cells, on the
 * depth and feather of the selection.
 */
#include "panes/GraphicStylePane.h"

#include "panes/AssetPane.h"

#include "commands/CmdMaterialEffects.h"
#include "dialogs/GraphicStyleEditorLauncher.h"
#include "dialogs/GraphicStyleManager.h"
#include "dialogs/TextInputDlg.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCInUIThread.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/uicore/CmdUI.h"
#include "styles/CmdApplyGraphicStyle.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleEffectComponent.h"
#include "styles/GraphicStyleFolders.h"
#include "styles/GraphicStyleLoadThread.h"
#include "styles/GraphicStyleSearchThread.h"
#include "styles/ProjectGraphicStyles.h"
#include "view/ViewSpaces.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>
#include <functional>

namespace GraphicStylePaneLocal {

constexpr UINT kStylesTitle = 1594;
constexpr UINT kAddStyleText = 1828;
constexpr UINT kFindTitle = 1829;
constexpr UINT kFindPrompt = 1830;
constexpr UINT kSearchingText = 1831;
constexpr UINT kSearchFinishedText = 1832;
constexpr UINT kDepthText = 2839;
constexpr UINT kFeatherText = 2840;
constexpr UINT kRemoveDepthText = 2890;
constexpr UINT kRemoveFeatherText = 2891;
constexpr UINT kBadStyleFileText = 1560;
constexpr int kBevelEnable = 79;
constexpr int kFeatherEnable = 96;
// Document units per point: the sliders show points.
constexpr double kStyleUnitsPerPoint = 1000.0;
const QString kDefaultCategory = QStringLiteral("Presets - Default");
constexpr unsigned kIdsNewSubcategory = 63548;
constexpr unsigned kIdsNewCategory = 63549;
constexpr unsigned kIdsNamePrompt = 177;

// The result ends in a slash in both forms: "Metal" with "Gold" gives "Metal/Gold/", and "Metal"
// alone gives "Metal/". RunCommand finds the subcategory again by its place between the slashes,
// so the form has to stay.
QString RelativeFolder(const QString& category, const QString& subcategory)
{
    return subcategory.isEmpty() ? category + QLatin1Char('/') : category + QLatin1Char('/') + subcategory + QLatin1Char('/');
}

// The icon is a full square whatever the shape of the preview, so that the cells line up. At size
// 68 a preview of 200 x 100 is scaled to 68 x 34 and drawn 17 pixels down. A null preview gives an
// empty square.
QIcon PreviewIcon(const QImage& preview, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    if (!preview.isNull()) {
        const QImage fitted = preview.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&pixmap);
        painter.drawImage((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted);
    }
    return QIcon(pixmap);
}

// Hands the grid's mouse events to the pane before the grid sees them.
class GridMouseFilter : public QObject {
public:
    GridMouseFilter(QObject* parent, std::function<bool(QEvent*)> handler) : QObject(parent), m_handler(std::move(handler)) {}
    // True keeps the event from the grid, so its own handling, with the click signal that would
    // apply a style, does not happen.
    bool eventFilter(QObject*, QEvent* event) override { return m_handler(event); }

private:
    std::function<bool(QEvent*)> m_handler;
};

} // namespace GraphicStylePaneLocal

using namespace GraphicStylePaneLocal;

// One header row with the cells below it. Its index in m_sections is the cookie that its thread
// hands back, so sections are only appended while threads run and are all dropped together.
struct GraphicStylePane::Section {
    QString name;
    // Relative to a style folder; empty for search results.
    QString folder;
    // Owned by the grid and deleted by its clear(), so m_sections has to be emptied along with the
    // grid.
    QListWidgetItem* header = nullptr;
    // Counts the style cells only, without the header or the cell for a new style. The next style
    // goes to the header's row + 1 + count.
    int count = 0;
};

// Every id from kAddStyle to kFindStyle arrives at OnPaneCommand, so a new id within that range
// also needs its case in CanRunCommand. The style manager has a handler of its own.
BEGIN_MESSAGE_MAP(GraphicStylePane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND_RANGE(GraphicStylePane::kSmallSwatch, GraphicStylePane::kListView, &GraphicStylePane::OnCellView)
    ON_UPDATE_COMMAND_UI_RANGE(GraphicStylePane::kSmallSwatch, GraphicStylePane::kListView,
                               &GraphicStylePane::OnUpdateCellView)
    ON_COMMAND_RANGE(GraphicStylePane::kAddStyle, GraphicStylePane::kFindStyle, &GraphicStylePane::OnPaneCommand)
    ON_UPDATE_COMMAND_UI_RANGE(GraphicStylePane::kAddStyle, GraphicStylePane::kFindStyle,
                               &GraphicStylePane::OnUpdatePaneCommand)
    ON_COMMAND(GraphicStylePane::kStyleManager, &GraphicStylePane::OnStyleManager)
    ON_UPDATE_COMMAND_UI(GraphicStylePane::kStyleManager, &GraphicStylePane::OnUpdatePaneCommand)
END_MESSAGE_MAP()

GraphicStylePane::GraphicStylePane()
    : VNDockPane(kPaneId, kStylesTitle, CSize(250, 150), CSize(250, 500), CSize(250, 1000))
{
}

GraphicStylePane::~GraphicStylePane()
{
    // The threads go first, as their signals hold a pointer to this pane.
    StopThreads();
    // The grid outlives this part of the pane, and its mouse filter calls back into it: the filter goes first.
    if (!m_grid)
        return;
    // A copy of the list, because deleting a filter takes it out of the grid's own list during the
    // loop.
    const QObjectList children = m_grid->children();
    for (QObject* child : children) {
        if (auto* filter = dynamic_cast<GridMouseFilter*>(child))
            delete filter;
    }
}

int GraphicStylePane::OnCreate(CREATESTRUCT*)
{
    QWidget* pane = GetWidget();
    m_categories = new QComboBox(pane);
    m_categories->setObjectName(QStringLiteral("styleCategoryBox"));
    m_grid = new QListWidget(pane);
    m_grid->setObjectName(QStringLiteral("styleGrid"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    m_depthLabel = new QLabel(LoadResString(kDepthText), pane);
    m_featherLabel = new QLabel(LoadResString(kFeatherText), pane);
    m_depth = new QSlider(Qt::Horizontal, pane);
    m_depth->setObjectName(QStringLiteral("styleDepthSlider"));
    m_depth->setRange(0, 100);
    m_feather = new QSlider(Qt::Horizontal, pane);
    m_feather->setObjectName(QStringLiteral("styleFeatherSlider"));
    m_feather->setRange(0, 10);
    // Their labels stand beside them; a screen reader is told the names.
    m_depth->setAccessibleName(m_depthLabel->text());
    m_feather->setAccessibleName(m_featherLabel->text());
    for (QSlider* slider : {m_depth, m_feather}) {
        // A drag is one value, taken when the slider is let go; keys and clicks on the groove change it at once.
        QObject::connect(slider, &QSlider::sliderReleased, pane, [this, slider] { OnSliderReleased(slider); });
        // A drag changes the value many times with the slider down, and those changes are skipped
        // here. The flag keeps out the values that UpdateMaterialSliders sets, which would
        // otherwise be written back to the objects as an edit.
        QObject::connect(slider, &QSlider::valueChanged, pane, [this, slider](int) {
            if (!slider->isSliderDown() && !m_updatingSliders)
                OnSliderReleased(slider);
        });
    }
    // The box sends this signal for a choice by the user, not for an index set by code. Code that
    // changes the category therefore calls RefreshGrid itself.
    QObject::connect(m_categories, &QComboBox::activated, pane, [this](int) { RefreshGrid(); });
    QObject::connect(m_grid, &QListWidget::itemClicked, pane,
                     [this](QListWidgetItem* item) { ApplyCell(m_grid->row(item)); });
    // Mouse events reach an item view at its viewport, so the filter is installed there; the grid
    // is merely the filter's parent.
    m_grid->viewport()->installEventFilter(
        new GridMouseFilter(m_grid, [this](QEvent* event) { return OnGridMouse(event); }));
    QObject::connect(m_grid, &QWidget::customContextMenuRequested, pane,
                     [this](const QPoint& at) { OnGridContextMenu(at); });
    const int size = CPreferences::Instance()->GetGraphicStyleCellSize();
    // Only 52, 68 and 102 are cell sizes; any other stored value, such as 0 or 80, becomes 68.
    // This has to be settled before the first cells are made, since their icons are drawn at this
    // size.
    m_cellSize = size == 52 || size == 102 ? size : 68;
    FillCategoryList();
    ApplyCellView();
    // The content is made when the pane is first shown: it shows its category at once.
    ShowFirstCategory();
    return 0;
}

void GraphicStylePane::OnSize(UINT, int cx, int cy)
{
    if (!m_grid || cx <= 0 || cy <= 0)
        return;
    // Both sliders start after the width of the depth label, so they line up. The grid takes what
    // is left between the box and the two slider rows: at a height of 500 it runs from 30 to 457,
    // and the rows begin at 462 and 481.
    const int labelWidth = m_depthLabel->fontMetrics().horizontalAdvance(m_depthLabel->text()) + 4;
    m_categories->setGeometry(5, 5, cx - 10, 22);
    m_grid->setGeometry(5, 30, cx - 10, cy - 73);
    m_depthLabel->setGeometry(5, cy - 38, labelWidth, 16);
    m_depth->setGeometry(labelWidth + 5, cy - 38, cx - labelWidth - 10, 16);
    m_featherLabel->setGeometry(5, cy - 19, labelWidth, 16);
    m_feather->setGeometry(labelWidth + 5, cy - 19, cx - labelWidth - 10, 16);
}

// ---- Hints ----

// The material sliders show the selection as it is.
bool GraphicStylePane::CatchesUpLater(int code) const
{
    const QWidget* pane = GetWidget();
    return pane && m_grid && pane->isVisible()
           && (code == Broadcast::SelectionChanged || code == Broadcast::ObjectsEdited);
}

void GraphicStylePane::OnUpdatePane(int hint, OCObject*)
{
    QWidget* pane = GetWidget();
    // Hints to a hidden pane are dropped. OnPaneShown reads the sliders anew, so they are right
    // again when the pane appears.
    if (!pane || !m_grid || !pane->isVisible())
        return;
    if (hint == Broadcast::SelectionChanged || hint == Broadcast::ObjectsEdited || hint == Broadcast::FullReset
        || hint == Broadcast::DocumentOpened || hint == kNewDocumentHint)
        UpdateMaterialSliders();
    // Another project shows its own styles.
    if ((hint == Broadcast::DocumentOpened || hint == kNewDocumentHint || hint == Broadcast::FullReset)
        && IsProjectCategoryShown())
        RefreshGrid();
    // The category box is filled before the grid, because RefreshGrid takes its category from the
    // box.
    if (hint == Broadcast::AfterAssetsChanged) {
        // The style folders may have changed behind the grid.
        FillCategoryList();
        RefreshGrid();
    }
}

void GraphicStylePane::OnPaneShown()
{
    UpdateMaterialSliders();
    ShowFirstCategory();
}

void GraphicStylePane::ShowFirstCategory()
{
    // A grid with rows is kept as it is when the pane is shown again. A search also keeps its
    // place, even before it has found anything.
    if (!m_grid || m_grid->count() > 0 || m_searching)
        return;
    if (m_categories->count() == 0)
        FillCategoryList();
    if (m_categories->count() == 0)
        return;
    // The category of last time is tried first, then the default one, and if neither is in the
    // box, its first entry, the project's own styles.
    if (!SelectCategory(CPreferences::Instance()->GetGraphicStyleDefault()) && !SelectCategory(kDefaultCategory))
        m_categories->setCurrentIndex(0);
    RefreshGrid();
}

// ---- Categories ----

void GraphicStylePane::FillCategoryList()
{
    if (!m_categories)
        return;
    // Clearing the box loses the choice, so it is remembered by name and selected again; its index
    // may have changed with the folders.
    const QString shown = GetCurrentCategory();
    const QSignalBlocker quiet(m_categories);
    m_categories->clear();
    m_categories->addItem(ProjectGraphicStyles::CategoryName());
    m_categories->addItems(GraphicStyleFolders::GetOrderedCategories(GraphicStyleFolders::GetFolderPair()));
    if (!shown.isEmpty())
        SelectCategory(shown);
}

QString GraphicStylePane::GetCurrentCategory() const
{
    return m_categories && m_categories->currentIndex() >= 0 ? m_categories->currentText() : QString();
}

bool GraphicStylePane::IsProjectCategoryShown() const
{
    // The project's category is known by its place as the first entry, so FillCategoryList has to
    // add it before the others. The box shows no entry during a search.
    return !m_searching && m_categories && m_categories->currentIndex() == 0;
}

bool GraphicStylePane::SelectCategory(const QString& category)
{
    for (int i = 0; m_categories && i < m_categories->count(); ++i) {
        // Case is ignored, so a stored name still finds its folder when only the capitals differ.
        if (m_categories->itemText(i).compare(category, Qt::CaseInsensitive) == 0) {
            m_categories->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// ---- The grid and its threads ----

void GraphicStylePane::StopThreads()
{
    // Every thread is told first, so that they stop together; their posts for this grid are dropped by the
    // generation.
    for (const auto& thread : m_threads)
        thread->Abort();
    for (const auto& thread : m_threads)
        thread->WaitUntilFinished();
    m_threads.clear();
    // A notice posted just before its thread ended may still be waiting in the queue. It carries
    // the old number and is ignored when its turn comes.
    ++m_generation;
    // Those ignored notices never reach FinishSection, which would have counted them down, so the
    // count is set back here.
    m_running = 0;
}

int GraphicStylePane::AddSection(const QString& name)
{
    auto* header = new QListWidgetItem(name, m_grid);
    // Enabled but not selectable. A click on the header still arrives at ApplyCell, which turns it
    // away by its kind.
    header->setFlags(Qt::ItemIsEnabled);
    header->setData(kKindRole, int(kSectionCell));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    // Appending may move the sections in memory, so callers get an index and look the section up
    // again instead of keeping a reference.
    m_sections.push_back(Section{name, QString(), header, 0});
    return int(m_sections.size()) - 1;
}

void GraphicStylePane::RefreshGrid()
{
    if (!m_grid)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The threads are stopped before the rows and sections go, so that no result is put into a
    // section of the new grid that happens to have the same index.
    StopThreads();
    m_grid->clear();
    m_sections.clear();
    m_searching = false;
    const QString category = GetCurrentCategory();
    GraphicStyleEditorLauncher::SetShownCategory(category);
    // The category shown is the one the pane opens on next time.
    if (!category.isEmpty())
        CPreferences::Instance()->SetGraphicStyleDefault(category);
    if (IsProjectCategoryShown()) {
        FillProjectSection();
    } else if (!category.isEmpty()) {
        const GraphicStyleFolders::FolderPair& pair = GraphicStyleFolders::GetFolderPair();
        QStringList subcategories = GraphicStyleFolders::GetOrderedCategories(pair, category);
        // All headers are made in this loop, in the order of the list, before any posted cell can
        // arrive. The sections therefore keep their order whichever loader finishes first.
        for (const QString& subcategory : subcategories)
            StartLoader(category, subcategory);
    }
    ApplyCellView();
    QApplication::restoreOverrideCursor();
}

void GraphicStylePane::FillProjectSection()
{
    const int section = AddSection(ProjectGraphicStyles::CategoryName());
    const CVantilDoc* document = GetDocument();
    const int count = document ? ProjectGraphicStyles::Count(*document) : 0;
    for (int index = 0; index < count; ++index) {
        QString name;
        const std::unique_ptr<CGraphicStyle> style = ProjectGraphicStyles::Load(*document, index, &name);
        if (!style)
            continue;
        Section& into = m_sections[size_t(section)];
        auto* item = new QListWidgetItem(PreviewIcon(style->GetPreview(), m_cellSize), name);
        item->setToolTip(name);
        item->setData(kKindRole, int(kProjectCell));
        // The style's index in the project is kept with the cell, since a style that fails to load
        // gets no row. If the second of four fails, the three cells carry 0, 2 and 3.
        item->setData(kIndexRole, index);
        m_grid->insertItem(m_grid->row(into.header) + 1 + into.count, item);
        ++into.count;
    }
    // No thread runs for this section, but FinishSection counts one down, so one is counted up
    // first. FinishSection then adds the cell for a new style, also when there is no document or
    // no style.
    ++m_running;
    FinishSection(section, false);
}

void GraphicStylePane::StartLoader(const QString& category, const QString& subcategory)
{
    const int section = AddSection(subcategory);
    m_sections[size_t(section)].folder = RelativeFolder(category, subcategory);
    const GraphicStyleFolders::FolderPair& pair = GraphicStyleFolders::GetFolderPair();
    auto thread = std::make_unique<CGraphicStyleLoadThread>(GraphicStyleFolders::GetFolders(true), pair.user,
                                                            pair.installed, category, subcategory, section);
    // Taken before the move, which empties the pointer. The thread object itself stays where it
    // is, so its signal can still be reached for the call.
    CGraphicStyleLoadThread& loader = *thread;
    startThread(std::move(thread), loader.m_loadSignal, section, false);
}

template <class Thread, class CellSignal>
void GraphicStylePane::startThread(std::unique_ptr<Thread> thread, CellSignal& cells, int section, bool search)
{
    // The two guards cover different cases: the weak pointer tells that the pane is gone, the
    // generation that the pane lives but its grid was filled anew. The pointer is tested first,
    // because m_generation may only be read in a living pane.
    const std::weak_ptr<int> guard = m_alive;
    const std::uint64_t generation = m_generation;
    // The threads only post: the grid is touched on this thread alone.
    cells.connect([this, guard, generation](auto& notify) {
        // The path and preview are copied into the posted call, which runs later, when the notice
        // itself may no longer exist.
        OCInUIThreadPost([this, guard, generation, section = int(notify.m_cookie), path = notify.m_path,
                          preview = notify.m_preview] {
            if (!guard.expired() && generation == m_generation)
                AddStyleCell(section, path, preview);
        });
    });
    thread->m_finishedSignal.connect([this, guard, generation, search](std::uint64_t cookie) {
        OCInUIThreadPost([this, guard, generation, search, section = int(cookie)] {
            if (!guard.expired() && generation == m_generation)
                FinishSection(section, search);
        });
    });
    ++m_running;
    // Both signals are connected and the count is raised before the start, so an early result is
    // not lost. If the thread does not start, the section is finished at once and counted down
    // again, and the thread object is dropped.
    if (thread->Start())
        m_threads.push_back(std::move(thread));
    else
        FinishSection(section, search);
}

void GraphicStylePane::FindStyles(const QString& text)
{
    if (!m_grid)
        return;
    StopThreads();
    m_grid->clear();
    m_sections.clear();
    m_searching = true;
    {
        const QSignalBlocker quiet(m_categories);
        // With no entry chosen, GetCurrentCategory is empty and IsProjectCategoryShown is false,
        // so the commands that need a category are off during a search. The user can also choose
        // any category afterwards to leave the search.
        m_categories->setCurrentIndex(-1);
    }
    const int section = AddSection(LoadResString(kSearchingText));
    ApplyCellView();
    // The text is put in lower case before it is handed over, so the thread gets the same text
    // however it was typed.
    auto thread = std::make_unique<CGraphicStyleSearchThread>(GraphicStyleFolders::GetFolders(true), text.toLower(),
                                                              section);
    CGraphicStyleSearchThread& searcher = *thread;
    startThread(std::move(thread), searcher.m_searchSignal, section, true);
}

void GraphicStylePane::AddStyleCell(int section, const QString& path, const QImage& preview)
{
    if (section < 0 || section >= int(m_sections.size()))
        return;
    Section& into = m_sections[size_t(section)];
    auto* item = new QListWidgetItem(PreviewIcon(preview, m_cellSize), QFileInfo(path).completeBaseName());
    item->setToolTip(item->text());
    item->setData(kPathRole, path);
    item->setData(kKindRole, int(kStyleCell));
    // The header's row is asked for each time, since cells added to earlier sections push it down.
    // With a header at row 0 and two styles below it, the next goes to row 0 + 1 + 2 = 3, and the
    // header of the following section moves from 3 to 4.
    m_grid->insertItem(m_grid->row(into.header) + 1 + into.count, item);
    ++into.count;
}

void GraphicStylePane::FinishSection(int section, bool search)
{
    ++m_finished;
    if (m_running > 0)
        --m_running;
    if (section < 0 || section >= int(m_sections.size()))
        return;
    Section& done = m_sections[size_t(section)];
    // A search ends with its count in the header and no cell for a new style, as its results
    // belong to no single folder.
    if (search) {
        done.header->setText(LoadResString(kSearchFinishedText).replace(QLatin1String("%d"), QString::number(done.count)));
        return;
    }
    // Each section ends with the cell that makes a new style in it, usable once the editor is there.
    auto* add = new QListWidgetItem(PreviewIcon(QImage(), m_cellSize), LoadResString(kAddStyleText));
    add->setData(kKindRole, int(kAddCell));
    if (!GraphicStyleEditorLauncher::IsInstalled())
        add->setFlags(add->flags() & ~Qt::ItemIsEnabled);
    // Placed after the last style. Nothing is added to count for it, which SectionFolder allows
    // for with its + 1.
    m_grid->insertItem(m_grid->row(done.header) + 1 + done.count, add);
}

void GraphicStylePane::ApplyCellView()
{
    if (!m_grid)
        return;
    const bool list = m_cellSize == 52;
    m_grid->setViewMode(list ? QListView::ListMode : QListView::IconMode);
    // The icon is 8 smaller than the cell, and the extra height of the grid step leaves room for
    // the name: size 68 gives icons of 60 in steps of 76 x 90. The list has no fixed step, and its
    // rows take their natural height.
    m_grid->setIconSize(QSize(m_cellSize - 8, m_cellSize - 8));
    m_grid->setGridSize(list ? QSize() : QSize(m_cellSize + 8, m_cellSize + 22));
    m_grid->setWrapping(!list);
}

void GraphicStylePane::OnCellView(UINT id)
{
    // The same three sizes are used in OnUpdateCellView for the check mark and in OnCreate for the
    // stored value, so a new size has to be added in all three.
    m_cellSize = id == kListView ? 52 : id == kLargeSwatch ? 102 : 68;
    CPreferences::Instance()->SetGraphicStyleCellSize(m_cellSize);
    ApplyCellView();
}

void GraphicStylePane::OnUpdateCellView(CCmdUI* ui)
{
    const int size = ui->m_nID == kListView ? 52 : ui->m_nID == kLargeSwatch ? 102 : 68;
    ui->Enable(TRUE);
    ui->SetCheck(m_cellSize == size);
}

// ---- Cells ----

int GraphicStylePane::CellKind(int row) const
{
    // A row of -1, as for a click beside the cells, finds no item and gives -1, which matches no
    // kind. Callers can pass such a row on without a test of their own.
    const QListWidgetItem* item = m_grid ? m_grid->item(row) : nullptr;
    return item ? item->data(kKindRole).toInt() : -1;
}

QString GraphicStylePane::CellPath(int row) const
{
    const QListWidgetItem* item = m_grid ? m_grid->item(row) : nullptr;
    return item ? item->data(kPathRole).toString() : QString();
}

int GraphicStylePane::CellIndex(int row) const
{
    const QListWidgetItem* item = m_grid ? m_grid->item(row) : nullptr;
    return item && CellKind(row) == kProjectCell ? item->data(kIndexRole).toInt() : -1;
}

std::unique_ptr<CGraphicStyle> GraphicStylePane::LoadCellStyle(int row, QString* name) const
{
    // A project style is read from the document and fails without a message. A style file that
    // cannot be read is reported to the user here, so callers simply stop on null.
    if (CellKind(row) == kProjectCell) {
        const CVantilDoc* document = GetDocument();
        return document ? ProjectGraphicStyles::Load(*document, CellIndex(row), name) : nullptr;
    }
    if (name)
        *name = QFileInfo(CellPath(row)).completeBaseName();
    auto style = std::make_unique<CGraphicStyle>();
    if (CellKind(row) != kStyleCell || !style->LoadFromFile(CellPath(row))) {
        OCMessageBox(LoadResString(kBadStyleFileText), MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    return style;
}

bool GraphicStylePane::ApplyCell(int row)
{
    CVantilDoc* document = GetDocument();
    // Taken before the selection is looked at, because a new style needs none. The row goes along
    // so that the style is offered in the section that was clicked.
    if (CellKind(row) == kAddCell)
        return RunCommand(kAddStyle, row);
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    const int kind = CellKind(row);
    // With nothing selected the style is not loaded at all, so a damaged file brings no message
    // then.
    if ((kind != kStyleCell && kind != kProjectCell) || !selection || selection->IsEmpty())
        return false;
    const std::unique_ptr<CGraphicStyle> style = LoadCellStyle(row);
    if (!style)
        return false;
    const bool done = document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdApplyGraphicStyle>(*style)));
    if (CVantilView* view = GetView())
        view->SetFocus();
    return done;
}

// Follows a drag by hand: the press notes the row, the moves start the drag, the release drops the
// cell. Events are held back from the grid only once the drag has begun, so a plain click still
// gets through and applies the style.
bool GraphicStylePane::OnGridMouse(QEvent* event)
{
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || mouse->button() == Qt::RightButton)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const int row = m_grid->row(m_grid->itemAt(mouse->position().toPoint()));
        // Only styles from files can be dragged. Headers, project styles and the cells for new
        // styles leave -1, and the later moves and the release then pass through.
        m_dragRow = CellKind(row) == kStyleCell ? row : -1;
        m_dragging = false;
        m_dragStart = mouse->globalPosition().toPoint();
        return false;
    }
    case QEvent::MouseMove:
        if (m_dragRow < 0 || !(mouse->buttons() & Qt::LeftButton))
            return false;
        // The drag starts once the pointer has gone the system's drag distance, measured from the
        // press. The cursor is set this one time and taken back once at the release, so the two
        // stay in balance.
        if (!m_dragging
            && (mouse->globalPosition().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            QApplication::setOverrideCursor(Qt::DragCopyCursor);
        }
        return m_dragging;
    case QEvent::MouseButtonRelease: {
        const bool dropped = m_dragging;
        const int row = m_dragRow;
        // The state is cleared before DropCell, which may open a message box; events that arrive
        // meanwhile find no drag under way.
        m_dragRow = -1;
        m_dragging = false;
        if (!dropped)
            return false;
        QApplication::restoreOverrideCursor();
        DropCell(row, mouse->globalPosition().toPoint());
        return true;
    }
    default:
        return false;
    }
}

bool GraphicStylePane::DropCell(int row, const QPoint& screenPoint)
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!document || !view || CellKind(row) != kStyleCell || CellPath(row).isEmpty())
        return false;
    // A drop on the pane, on another window or on the view of another drawing does nothing.
    if (ViewOfWidget(QApplication::widgetAt(screenPoint)) != view)
        return false;
    const QPoint client = ClientPointOf(*view, screenPoint);
    CPoint at(client.x(), client.y());
    // The hit test takes points of the view's own space, so the client point is converted first.
    view->GetSpaces().GetClientToView().ApplyTo(at);
    int spreadIndex = -1;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestPoint(spreadIndex, hits, at);
    if (hits.empty())
        return false;
    const std::unique_ptr<CGraphicStyle> style = LoadCellStyle(row);
    if (!style)
        return false;
    // Only the object dropped on takes the style; the selection stays as it is.
    CSelection target(document);
    target.AddObjectOnSpread(hits.front(), spreadIndex);
    const bool done = document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdApplyGraphicStyle>(*style)), &target);
    view->SetFocus();
    return done;
}

QString GraphicStylePane::SectionFolder(int row) const
{
    for (const Section& section : m_sections) {
        const int first = m_grid->row(section.header);
        // The + 1 takes in the cell for a new style. With the header at row 5 and three styles,
        // rows 6 to 8 are the styles and row 9 is that cell. A header row itself belongs to no
        // folder here.
        if (row > first && row <= first + section.count + 1)
            return section.folder;
    }
    return {};
}

// The menus grey their entries by this test and RunCommand asks it again. A row of -1 is allowed
// and rules out edit, copy and delete. Styles outside the user's folder can be copied but neither
// edited nor deleted.
bool GraphicStylePane::CanRunCommand(int command, int row) const
{
    switch (command) {
    case kAddStyle:
        return GraphicStyleEditorLauncher::IsInstalled() && !m_searching && !GetCurrentCategory().isEmpty();
    case kEditStyle:
        return GraphicStyleEditorLauncher::IsInstalled()
            && (CellKind(row) == kProjectCell
                || (CellKind(row) == kStyleCell && GraphicStyleFolders::IsInsideUserFolder(CellPath(row))));
    case kCopyStyle:
        return GraphicStyleEditorLauncher::IsInstalled() && (CellKind(row) == kStyleCell || CellKind(row) == kProjectCell);
    case kDeleteStyle:
        return CellKind(row) == kProjectCell
            || (CellKind(row) == kStyleCell && GraphicStyleFolders::IsInsideUserFolder(CellPath(row)));
    case kAddCategory:
    case kFindStyle:
    case kStyleManager:
        return true;
    case kAddSubcategory:
        // A project's styles have no subcategories, so none can be added while they are shown.
        return !GetCurrentCategory().isEmpty() && !IsProjectCategoryShown();
    default:
        return false;
    }
}

bool GraphicStylePane::RunCommand(int command, int row)
{
    if (!CanRunCommand(command, row))
        return false;
    switch (command) {
    case kDeleteStyle:
        return DeleteStyle(row);
    case kAddCategory:
        return AddCategory(false);
    case kAddSubcategory:
        return AddCategory(true);
    case kFindStyle: {
        CTextInputDlg ask(LoadResString(kFindTitle), LoadResString(kFindPrompt), QString(), GetWidget());
        if (ask.DoModal() != IDOK)
            return false;
        FindStyles(ask.GetText());
        return true;
    }
    default: {
        // Add, edit and copy are the editor's.
        GraphicStyleEditorLauncher::Request request;
        QString name;
        std::unique_ptr<CGraphicStyle> style =
            command == kAddStyle ? std::make_unique<CGraphicStyle>() : LoadCellStyle(row, &name);
        if (!style)
            return false;
        if (command == kAddStyle)
            style->InitNew();
        const bool project = IsProjectCategoryShown();
        // The editor gets a plain pointer to the style, which this method owns. It has to live
        // until the style has been stored in the project below.
        request.style = style.get();
        request.category = GetCurrentCategory();
        // A section's folder is "category/subcategory/".
        request.subcategory = project ? QString() : SectionFolder(row).section(QLatin1Char('/'), 1, 1);
        request.existing = command == kEditStyle;
        // A copy keeps the name of its source as a start but gets no path and is not marked as
        // existing; only an edit refers back to the old file.
        request.name = command == kAddStyle ? QString() : name;
        request.path = command == kEditStyle ? CellPath(row) : QString();
        if (!GraphicStyleEditorLauncher::Launch(request, GetWidget()))
            return false;
        // The place and the name are read from the request after the editor has closed. Only a
        // style kept in the project is stored here: an edited project cell is updated under its
        // index, anything else is added.
        if (request.inProject) {
            CVantilDoc* document = GetDocument();
            if (!document)
                return false;
            const bool kept = command == kEditStyle && CellKind(row) == kProjectCell
                                  ? ProjectGraphicStyles::Update(*document, CellIndex(row), *style, request.name)
                                  : ProjectGraphicStyles::Add(*document, *style, request.name) >= 0;
            if (!kept)
                return false;
        }
        RefreshGrid();
        return true;
    }
    }
}

bool GraphicStylePane::DeleteStyle(int row)
{
    if (CellKind(row) == kProjectCell) {
        CVantilDoc* document = GetDocument();
        const QString question = QStringLiteral("Delete the style \"%1\"?").arg(m_grid->item(row)->text());
        if (!document || OCMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        if (!ProjectGraphicStyles::Remove(*document, CellIndex(row)))
            return false;
        // Filling the grid again gives the remaining cells their indices afresh; CellIndex would
        // otherwise go on using those from before the removal.
        RefreshGrid();
        return true;
    }
    const QString path = CellPath(row);
    const QString question = QStringLiteral("Delete the style \"%1\"?").arg(QFileInfo(path).completeBaseName());
    if (OCMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // The path is kept apart from the file object, because moveToTrash changes the object's file
    // name to the place in the trash, while the order file must be found by the old path.
    QFile file(path);
    if (!GraphicStyleFolders::IsInsideUserFolder(path) || !file.moveToTrash()) {
        OCMessageBox(file.errorString(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The order file forgets the style only once its file is gone.
    const QString order = QFileInfo(path).dir().filePath(QLatin1String(GraphicStyleFolders::kStyleOrderFile));
    QStringList names = GraphicStyleFolders::ReadOrderFile(order);
    if (names.removeAll(QFileInfo(path).completeBaseName()) > 0)
        GraphicStyleFolders::WriteOrderFile(order, names);
    // Only this row is removed, so the grid keeps its place and the loaders are not run again. The
    // item is deleted by hand, as takeItem gives up the grid's ownership.
    delete m_grid->takeItem(row);
    for (Section& section : m_sections) {
        const int first = m_grid->row(section.header);
        // Finds the section that lost the style and counts it down, so that later cells land in
        // the right rows. The headers below have already moved up by one: after row 3 is taken, a
        // header from row 5 stands at 4 and does not match.
        if (row > first && row <= first + section.count)
            --section.count;
    }
    return true;
}

bool GraphicStylePane::AddCategory(bool subcategory)
{
    const QString caption = LoadResString(subcategory ? kIdsNewSubcategory : kIdsNewCategory);
    CTextInputDlg ask(caption, LoadResString(kIdsNamePrompt), QString(), GetWidget());
    if (ask.DoModal() != IDOK)
        return false;
    const QString name = ask.GetText().trimmed();
    if (!GraphicStyleFolders::IsValidName(name)) {
        OCMessageBox(QStringLiteral("A name may not be blank, \".\" or \"..\", nor hold any of \\ / : * ? \" < > |."),
                     MB_OK | MB_ICONWARNING);
        return false;
    }
    const GraphicStyleFolders::FolderPair& pair = GraphicStyleFolders::GetFolderPair();
    // The names are joined straight onto the user folder's path, which therefore has to end in a
    // slash. "Gold" added under "Metal" makes "Metal/Gold" in that folder.
    const QString parent = subcategory ? pair.user + GetCurrentCategory() + QLatin1Char('/') : pair.user;
    // mkpath also makes the missing folders above, so a category that exists only among the
    // installed styles gets its user folder here. A folder that is already there counts as
    // success.
    if (pair.user.isEmpty() || !QDir().mkpath(parent + name))
        return false;
    // A new folder goes last in the order the user gave.
    const QString orderPath = parent + QLatin1String(GraphicStyleFolders::kCategoryOrderFile);
    QStringList order = GraphicStyleFolders::ReadOrderFile(orderPath);
    // An empty order is left empty, since writing one name would start an order that the user
    // never gave. A name already listed keeps its place.
    if (!order.isEmpty() && !order.contains(name)) {
        order << name;
        GraphicStyleFolders::WriteOrderFile(orderPath, order);
    }
    if (!subcategory) {
        // The box is filled again so that the new name can be found in it. A new subcategory
        // changes nothing in the box, and the refresh below shows it.
        FillCategoryList();
        SelectCategory(name);
    }
    RefreshGrid();
    return true;
}

void GraphicStylePane::OnGridContextMenu(const QPoint& at)
{
    if (!m_grid)
        return;
    const int row = m_grid->row(m_grid->itemAt(at));
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QStringLiteral("PopupMenu_GraphicStyles"));
    if (!OC_VERIFY(menu))
        return;
    for (int pos = 0; pos < menu->GetMenuItemCount(); ++pos) {
        const UINT id = menu->GetMenuItemID(pos);
        // Separators have the id 0 and submenus -1; neither is a command that could be greyed.
        if (id != 0 && id != UINT(-1))
            menu->EnableMenuItem(id, MF_BYCOMMAND | (CanRunCommand(int(id), row) ? MF_ENABLED : MF_GRAYED));
    }
    // Kept while the menu is open, so that the update handlers judge the commands by the cell that
    // was clicked. Afterwards it is -1 again, and commands from elsewhere act on no cell.
    m_menuRow = row;
    const QPoint global = m_grid->viewport()->mapToGlobal(at);
    // The choice is returned and not sent as a command, so it is run below with the row that was
    // clicked.
    const UINT chosen = menu->TrackPopupMenu(TPM_RETURNCMD, global.x(), global.y(), this);
    m_menuRow = -1;
    if (chosen != 0)
        RunCommand(int(chosen), row);
}

CMenu* GraphicStylePane::GetPaneMenu()
{
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QStringLiteral("PopupMenu_Pane_Swatch"));
    CMenu* own = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QStringLiteral("PopupMenu_GraphicStylesPane"));
    if (!menu || !own)
        return nullptr;
    menu->AppendMenu(MF_SEPARATOR);
    // Copies the pane's own entries behind the shared swatch menu. Separators are carried over by
    // their id of 0, submenus are left out, and a text is cut at 1024 characters.
    for (int pos = 0; pos < own->GetMenuItemCount(); ++pos) {
        const UINT id = own->GetMenuItemID(pos);
        if (id == 0)
            menu->AppendMenu(MF_SEPARATOR);
        else if (id != UINT(-1))
            menu->AppendMenu(MF_STRING, id, own->GetMenuString(pos, MF_BYPOSITION).left(1024));
    }
    return menu;
}

void GraphicStylePane::OnPaneCommand(UINT id) { RunCommand(int(id), m_menuRow); }

void GraphicStylePane::OnStyleManager()
{
    CGraphicStyleManager::ShowFor(GetDocument(), GetView() ? GetView()->GetWidget() : nullptr);
}

void GraphicStylePane::OnUpdatePaneCommand(CCmdUI* ui) { ui->Enable(CanRunCommand(int(ui->m_nID), m_menuRow)); }

// ---- Material ----

void GraphicStylePane::UpdateMaterialSliders()
{
    CVantilDoc* document = GetDocument();
    // The hints can come before the content is made, and then there are no sliders to set.
    if (!m_depth || !document)
        return;
    const CSelection* selection = document->GetSelection();
    const bool enabled = selection && !selection->IsEmpty();
    for (QWidget* control : std::initializer_list<QWidget*>{m_depth, m_feather, m_depthLabel, m_featherLabel})
        control->setEnabled(enabled);
    int depth = 0;
    int feather = 0;
    if (enabled) {
        // The first object speaks for the whole selection, though a change made with a slider goes
        // to the document as a command.
        const CPtr<const CBaseDo> first = selection->GetChildConst(0);
        const CLayerEffects* effects = first ? first->GetLayerEffects() : nullptr;
        const auto* bevel = effects ? dynamic_cast<const CLightingEffect*>(effects->GetEffect(int(LayerEffectKind::BevelEmboss))) : nullptr;
        const auto* feathered = effects ? dynamic_cast<const CBlurredAlphaEffect*>(effects->GetEffect(int(LayerEffectKind::Feather))) : nullptr;
        // An effect that is missing or switched off shows as 0. Otherwise the size is cut to whole
        // points, so 12700 units show as 12, and the slider holds a larger value at the end of its
        // range.
        if (bevel && bevel->IsEnabled())
            depth = int(bevel->GetSize() / kStyleUnitsPerPoint);
        if (feathered && feathered->IsEnabled())
            feather = int(feathered->GetRadius() / kStyleUnitsPerPoint);
    }
    // Setting the values sends the sliders' change signal at once, and the flag has to be up until
    // both are set. Without it, merely selecting an object would write the rounded value back into
    // it.
    m_updatingSliders = true;
    m_depth->setValue(depth);
    m_feather->setValue(feather);
    m_updatingSliders = false;
}

void GraphicStylePane::OnSliderReleased(QSlider* slider)
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection || selection->IsEmpty() || !slider)
        return;
    const bool depth = slider == m_depth;
    const int value = slider->value();
    // The end of the scale means no effect at all, so 0 goes another way than the other values.
    if (value == 0) {
        // Removing is a style that switches the one effect off, and nothing else.
        CGraphicStyle off;
        // The effect's number and the property that switches it go together: 10 with kBevelEnable
        // for depth, 12 with kFeatherEnable for feather.
        const int kind = depth ? 10 : 12;
        off.Find<CGraphicStyleEffectComponent>(kind)->SetValue(depth ? kBevelEnable : kFeatherEnable, 0.0);
        // The group gives the step its own text, for removing depth or feather, around the command
        // that applies a style.
        CCmdGroupScope group(document, LoadResString(depth ? kRemoveDepthText : kRemoveFeatherText));
        group.DoCommand(CPtr<OCCmd>(MakePtr<CCmdApplyGraphicStyle>(off)));
        return;
    }
    if (depth)
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdSetMaterialDepth>(double(value))));
    else
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdSetMaterialFeather>(double(value))));
}
