/*
 * Runs the gallery dialog: the category list drives a thumbnail grid built at run time, and the
 * choice is copied into members when the dialog closes. GetBitmap works from those members rather
 * than from the controls, so it can be called once the windows are gone. Tables are reached
 * through the virtual GetTable, which lets the reflection-map dialog reuse the list and grid code
 * over its own galleries. Two kinds of number are in play: the gallery index, which names a
 * picture, and the grid row, which is what the settings remember.
 */
#include "dialogs/BitmapSelectorDlg.h"

#include "controls/BitmapCategoryTable.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyBitmap.h"

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPixmap>

#include <algorithm>

namespace {

constexpr unsigned kSelectorBitmapText = 152;
constexpr unsigned kSelectorSwatchText = 33295;
constexpr unsigned kSelectorFailedToLoad = 33293;
constexpr int kSelectorCellMargin = 6;

const QString kSelectorSection = QStringLiteral("BitmapSelector");
const QString kSelectorLastCategory = QStringLiteral("LastBitmapCat");
const QString kSelectorLastItem = QStringLiteral("LastBitmapItem");

OCRegistry* selectorSettings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

QListWidget* selectorCategoryList(const CDialog& dialog)
{
    // Null when the control is absent or is no list widget; callers test for it.
    return qobject_cast<QListWidget*>(dialog.GetDlgItem(CBitmapSelectorDlg::kCategoryList));
}

} // namespace

BitmapSelectorChoice BitmapSelectorChoice::Read()
{
    BitmapSelectorChoice choice;
    // Without a settings store the defaults stand: category 0 and item -1, meaning no thumbnail.
    if (const OCRegistry* settings = selectorSettings()) {
        choice.category = settings->GetInt(kSelectorSection, kSelectorLastCategory, 0);
        choice.item = settings->GetInt(kSelectorSection, kSelectorLastItem, -1);
    }
    return choice;
}

void BitmapSelectorChoice::Write() const
{
    if (OCRegistry* settings = selectorSettings()) {
        settings->Set(kSelectorSection, kSelectorLastCategory, category);
        settings->Set(kSelectorSection, kSelectorLastItem, item);
    }
}

CBitmapSelectorDlg::CBitmapSelectorDlg(int kind, UINT templateId, QWidget* parent)
    : OCBaseDialog(templateId, parent), m_kind(kind)
{
}

CBitmapSelectorDlg::~CBitmapSelectorDlg() = default;

QListWidget* CBitmapSelectorDlg::GetGrid() const
{
    return m_grid.data();
}

CBitmapCategoryTable& CBitmapSelectorDlg::GetTable() const
{
    return GetBitmapCategoryTable();
}

void CBitmapSelectorDlg::SetGridShape(int rows, int columns)
{
    m_rows = rows;
    m_columns = columns;
}

BOOL CBitmapSelectorDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    // The grid has to exist before a category row is set below, because the row change fills it at
    // once.
    createGrid();
    QListWidget* list = selectorCategoryList(*this);
    const CBitmapCategoryTable& table = GetTable();
    if (list) {
        for (int c = 0; c < table.GetCategoryCount(); ++c)
            list->addItem(table.GetCategoryName(c));
        // Connected after the names are in and before the first row is set, so that setting it
        // triggers the first fill.
        QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int row) { fillGrid(row); });
    }
    const BitmapSelectorChoice last = BitmapSelectorChoice::Read();
    const int categories = list ? list->count() : 0;
    // A remembered category that no longer exists falls back to the first: 7 among 5 categories
    // gives 0.
    const int category = last.category >= 0 && last.category < categories ? last.category : 0;
    if (list && categories > 0)
        list->setCurrentRow(category);   // fills the grid
    else
        fillGrid(-1);
    // The remembered item is a grid row, so it is checked against the rows just filled, not
    // against the table's item count.
    if (m_grid && last.item >= 0 && last.item < m_grid->count())
        m_grid->setCurrentRow(last.item);
    return TRUE;
}

// The grid stands where the template's placeholder is, its cells sized to show rows x columns at once.
void CBitmapSelectorDlg::createGrid()
{
    QWidget* placeholder = GetDlgItem(kGridPlaceholder);
    QDialog* window = GetDialogWindow();
    // m_grid then stays null, which the methods using it test for.
    if (!placeholder || !window)
        return;
    // The parent widget owns the grid; the QPointer turns null when Qt destroys it.
    m_grid = new QListWidget(placeholder->parentWidget() ? placeholder->parentWidget() : window);
    m_grid->setObjectName(QStringLiteral("thumbnails"));
    m_grid->setGeometry(placeholder->geometry());
    placeholder->hide();
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setMovement(QListView::Static);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    const QSize cell = CBitmapCategoryTable::GetThumbnailSize();
    m_grid->setIconSize(cell);
    const QSize area = placeholder->size();
    // Each cell takes its share of the area less the margin, but at least the thumbnail plus the
    // margin. An area 300 wide with 3 columns gives 300 / 3 - 6 = 94; a thumbnail 100 wide raises
    // that to 106, and fewer columns fit. The inner max keeps a shape of 0 from dividing by zero.
    m_grid->setGridSize({std::max(cell.width() + kSelectorCellMargin, area.width() / std::max(1, m_columns) - kSelectorCellMargin),
                         std::max(cell.height() + kSelectorCellMargin, area.height() / std::max(1, m_rows) - kSelectorCellMargin)});
    m_grid->show();
    QObject::connect(m_grid, &QListWidget::itemActivated, m_grid, [this](QListWidgetItem*) { onItemActivated(); });
}

void CBitmapSelectorDlg::fillGrid(int category)
{
    if (!m_grid)
        return;
    const CBitmapCategoryTable& table = GetTable();
    // Painting is held back until the grid is refilled, so that it is not redrawn for every
    // thumbnail.
    m_grid->setUpdatesEnabled(false);
    m_grid->clear();
    const int count = table.GetItemCount(category);
    m_grid->setEnabled(count > 0);
    for (int i = 0; i < count; ++i) {
        const CPtr<OrvexGDI::CLtBitmap> thumbnail = table.LoadItemBitmap(category, i);
        // An unreadable thumbnail gets no cell, so later rows move up: if item 2 fails, item 3
        // stands in row 2. That is why the gallery index is stored with each entry.
        if (!thumbnail)
            continue;
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail->ToImage())), QString());
        item->setData(Qt::UserRole, i);
        // The item name is inserted last, so a percent sign within it is not taken for a place
        // marker. The number shown counts from 1.
        item->setToolTip(QStringLiteral("%1 %2 %3 - %4")
                             .arg(LoadResString(kSelectorBitmapText), LoadResString(kSelectorSwatchText))
                             .arg(i + 1)
                             .arg(table.GetItemName(category, i)));
        m_grid->addItem(item);
    }
    m_grid->setUpdatesEnabled(true);
    m_grid->update();
}

void CBitmapSelectorDlg::ChooseCategory(int category)
{
    if (QListWidget* list = selectorCategoryList(*this))
        list->setCurrentRow(category);
}

int CBitmapSelectorDlg::currentGridItem() const
{
    // An item can be current in Qt without being selected, and such an item does not count as a
    // choice.
    if (!m_grid || !m_grid->currentItem() || !m_grid->currentItem()->isSelected())
        return -1;
    return m_grid->currentItem()->data(Qt::UserRole).toInt();
}

// Each value depends on the one before: no category means no item, and no item means an empty
// path. The three members are set nowhere else, so they keep their initial "nothing chosen" values
// until this has run.
void CBitmapSelectorDlg::RecordSelection()
{
    const QListWidget* list = selectorCategoryList(*this);
    m_selectedCategory = list ? list->currentRow() : -1;
    m_selectedItem = m_selectedCategory >= 0 ? currentGridItem() : -1;
    m_selectedPath = m_selectedItem >= 0 ? GetTable().GetOriginalPath(m_selectedCategory, m_selectedItem) : QString();
}

QString CBitmapSelectorDlg::GetSelectedPath() const
{
    return m_selectedPath;
}

void CBitmapSelectorDlg::OnOK()
{
    RecordSelection();
    BitmapSelectorChoice choice;
    // With no category row the index is -1; 0 is stored in its place.
    choice.category = std::max(0, m_selectedCategory);
    // The row is stored here, unlike m_selectedItem, because OnInitDialog restores it with
    // setCurrentRow.
    choice.item = m_grid && m_grid->currentItem() && m_grid->currentItem()->isSelected() ? m_grid->currentRow() : -1;
    choice.Write();
    OCBaseDialog::OnOK();
}

// A double click chooses without becoming the remembered choice.
void CBitmapSelectorDlg::onItemActivated()
{
    RecordSelection();
    // Ending the dialog directly bypasses OnOK, and with it the write to the settings.
    EndDialog(IDOK);
}

void CBitmapSelectorDlg::ReportLoadFailure(const QString& path)
{
    // A plain replace inserts the path as it is, even if it contains "%1" itself.
    OCMessageBox(LoadResString(kSelectorFailedToLoad).replace(QStringLiteral("%1"), path), MB_OK | MB_ICONWARNING);
}

CPtr<OrvexGDI::CLtBitmap> CBitmapSelectorDlg::GetBitmap() const
{
    // Having chosen nothing is not a failure, so the user is told nothing.
    if (m_selectedCategory < 0 || m_selectedItem < 0)
        return nullptr;
    const CBitmapCategoryTable& table = GetTable();
    std::unique_ptr<OrvexGDI::CFillBitmap> fill;
    // Both kinds come back as a CFillBitmap, so the check and the result below are shared.
    if (m_kind != 0)
        fill = table.CreateOriginalTransparencyBitmap(m_selectedCategory, m_selectedItem);
    else
        fill = table.CreateOriginalFillBitmap(m_selectedCategory, m_selectedItem);
    if (!fill || !fill->GetBitmapForFill()) {
        ReportLoadFailure(m_selectedPath);
        return nullptr;
    }
    return fill->GetBitmapForFill();
}

// ---- Reflection maps ----

CReflectionMapSelectorDlg::CReflectionMapSelectorDlg(int kind, UINT templateId, QWidget* parent)
    : CBitmapSelectorDlg(kind, templateId, parent)
{
    // Three rows of four; createGrid reads the shape when the dialog opens, so it has to be set
    // before then.
    SetGridShape(3, 4);
}

CBitmapCategoryTable& CReflectionMapSelectorDlg::GetTable() const
{
    return GetReflectionMapCategoryTable();
}

// Goes from the recorded path through the import filters instead of the table's fill pictures; the
// kind plays no part here.
CPtr<OrvexGDI::CLtBitmap> CReflectionMapSelectorDlg::GetBitmap() const
{
    const QString path = GetSelectedPath();
    OrvexGDI::FilterManager* filters = OrvexGDI::FilterManager::GetInstance();
    const CPtr<OrvexGDI::CBitmap> loaded = path.isEmpty() || !filters ? nullptr : filters->Load(path, -1, nullptr, true);
    // A loaded picture of another bitmap class gives null, and is reported as a failed load just
    // as an unreadable file is.
    CPtr<OrvexGDI::CLtBitmap> bitmap(dynamic_cast<OrvexGDI::CLtBitmap*>(loaded.get()));
    if (!bitmap && !path.isEmpty())
        ReportLoadFailure(path);
    return bitmap;
}
