/*
 * Lets the user pick layouts and spreads as checkable thumbnails and hands the choice, with the
 * four options, to whoever opened the dialog. The grid fills its two categories from the document
 * and records, for each cell, the place it came from; reading the ticks later maps cell positions
 * back through those records. The dialog copies the options kept from the last run into its
 * members before the window is set up, and writes them back on OK and on Cancel alike. The
 * chooser's visibility, the window's size limits and the insert-pages check box have to change
 * together.
 */
#include "newproject/AutoFlowDialog.h"

#include "assets/AssetLayout.h"
#include "assets/AssetLayoutTable.h"
#include "assets/DocumentAssetPack.h"
#include "commands/AutoFlowVisitors.h"
#include "controls/CheckboxBitmapCell.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "newproject/SpreadSelectionGrid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUIControl.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPainter>

#include <memory>

namespace {

constexpr UINT kLayoutNumberText = 2150;
constexpr UINT kLayoutsText = 2164;
constexpr UINT kPagesText = 2165;
constexpr UINT kNothingChosenQuestion = 2166;

// What the dialog keeps until the program ends.
struct RememberedAutoFlow {
    // Empty until a run of the dialog has saved its place; OnInitDialog takes that as the sign of
    // a first run.
    QRect rect;
    bool autoMatch = true;
    bool replaceExisting = false;
    bool randomize = false;
    bool insertPages = false;
};

// Returns a reference to one function-local object, so callers change the kept values in place.
RememberedAutoFlow& remembered()
{
    static RememberedAutoFlow kept;
    return kept;
}

// A layout of the project's pack, as "Layout %d" under its preview, with a check box. The preview is read when
// the cell is first drawn.
class CLayoutCheckCell : public CheckboxBitmapCell {
public:
    CLayoutCheckCell(const CPtr<CAssetLayout>& layout, const QString& name) : CheckboxBitmapCell(false, false), m_layout(layout)
    {
        SetText(name);
    }
    void Draw(QPainter& painter, const QRect& rect, int state) override
    {
        // A layout that yields no preview leaves the bitmap null, so it is asked again at the next
        // draw and the cell shows just its text and check box.
        if (GetBitmap().isNull() && m_layout)
            if (const CPtr<OrvexGDI::CLtBitmap> preview = m_layout->GetPreviewBitmap())
                SetBitmap(preview->ToImage());
        CheckboxBitmapCell::Draw(painter, rect, state);
    }

private:
    CPtr<CAssetLayout> m_layout;
};

// Both categories take the cell side of the select-pages grid, so layouts and pages line up at one
// size.
std::unique_ptr<OrvexUiGdi::CGridCategoryInfo> thumbnailCategory(const QString& title, bool open)
{
    auto category = std::make_unique<OrvexUiGdi::CGridCategoryInfo>(title);
    category->SetOpen(open);
    category->SetCellWidth(CSpreadSelectionGrid::kCellSide);
    category->SetCellHeight(CSpreadSelectionGrid::kCellSide);
    return category;
}

} // namespace

// ---- The page grid ----

bool CAutoFlowPageGrid::SpreadHasFrame(const CPtr<CSpread>& spread)
{
    if (!spread)
        return false;
    // The visitor is made anew for each spread, so a frame found in one cannot count for the next.
    CClipFrameExistenceVisitor visitor;
    visitor.VisitSpreadList({spread});
    return visitor.m_found;
}

bool CAutoFlowPageGrid::AnySpreadHasFrame(const std::vector<CPtr<CSpread>>& spreads)
{
    // Stops at the first spread with a frame. An empty list gives false, so a layout without
    // spreads is not offered.
    return std::any_of(spreads.begin(), spreads.end(), [](const CPtr<CSpread>& spread) { return SpreadHasFrame(spread); });
}

CAutoFlowPageGrid::CAutoFlowPageGrid(CVantilDoc* document, QWidget* parent)
    : CGridCategoryCtrl(parent), m_document(document)
{
}

CAutoFlowPageGrid::~CAutoFlowPageGrid() { AbortPreviews(); }

// Reaches the cells through m_pages, so it has to run while that category still exists. Before the
// first Fill the pointer is null and nothing happens.
void CAutoFlowPageGrid::AbortPreviews()
{
    for (int i = 0; m_pages && i < m_pages->GetCount(); ++i)
        if (auto* cell = dynamic_cast<CSpreadSelectionGridCell*>(m_pages->GetAt(i)))
            cell->AbortPreview();
}

void CAutoFlowPageGrid::Fill()
{
    // The renders are stopped before Clear takes away the cells they belong to.
    AbortPreviews();
    Clear();
    m_layoutIndexes.clear();
    m_spreadIndexes.clear();
    m_layouts = AddCategory(thumbnailCategory(LoadResString(kLayoutsText), false));
    m_pages = AddCategory(thumbnailCategory(LoadResString(kPagesText), true));
    SetOpen(m_layouts, false);
    if (!m_document)
        return;
    DocumentAssetPack* pack = GetDocumentAssetPack(*m_document);
    if (CAssetLayoutTable* table = pack ? pack->GetLayoutTable() : nullptr) {
        // Counts every table entry, including the ones passed over, so a label gives the place in
        // the table. With three layouts of which the second is a greeting card, the cells are
        // numbered 1 and 3 and m_layoutIndexes holds 0 and 2.
        int place = 0;
        for (const CPtr<CAssetLayout>& layout : *table) {
            ++place;
            if (!layout || layout->IsGreetingCardLayout() || !AnySpreadHasFrame(layout->GetSpreads()))
                continue;
            AddCell(std::make_unique<CLayoutCheckCell>(layout, LoadResString(kLayoutNumberText).replace(QLatin1String("%d"), QString::number(place))), m_layouts);
            // Pushed once for each cell added, which keeps cell i of the category and entry i of
            // the list together. The same holds for m_spreadIndexes below.
            m_layoutIndexes.push_back(place - 1);
        }
    }
    const CVnDocModel* model = m_document->GetDocModel();
    const bool facing = model && model->IsFacingPages();
    for (int index = 0; index < m_document->GetSpreadCount(); ++index) {
        const CPtr<CSpread> spread = m_document->GetSpread(index);
        // In a facing-pages document only spreads of exactly two pages are offered; otherwise the
        // page count does not matter.
        if (!spread || (facing && spread->GetPageCount() != 2) || !SpreadHasFrame(spread))
            continue;
        auto cell = std::make_unique<CSpreadSelectionGridCell>(m_document, spread.get(), false, true);
        cell->SetSpreadIndex(index);
        AddCell(std::move(cell), m_pages);
        m_spreadIndexes.push_back(index);
    }
    InvalidateLayout();
    update();
}

std::vector<CPtr<CAssetLayout>> CAutoFlowPageGrid::GetCheckedLayouts() const
{
    std::vector<CPtr<CAssetLayout>> layouts;
    DocumentAssetPack* pack = m_document ? GetDocumentAssetPack(*m_document) : nullptr;
    CAssetLayoutTable* table = pack ? pack->GetLayoutTable() : nullptr;
    if (!table)
        return layouts;
    // Copied into a vector so that the layouts can be picked by their recorded place.
    const std::vector<CPtr<CAssetLayout>> all(table->begin(), table->end());
    for (int i = 0; m_layouts && i < m_layouts->GetCount(); ++i) {
        const auto* cell = dynamic_cast<const CLayoutCheckCell*>(m_layouts->GetAt(i));
        if (!cell || !cell->IsChecked() || size_t(i) >= m_layoutIndexes.size())
            continue;
        // The table is read afresh here, so a recorded place beyond its present end is passed
        // over.
        if (const int place = m_layoutIndexes[size_t(i)]; place >= 0 && place < int(all.size()))
            layouts.push_back(all[size_t(place)]);
    }
    return layouts;
}

std::vector<CPtr<CSpread>> CAutoFlowPageGrid::GetCheckedSpreads() const
{
    std::vector<CPtr<CSpread>> spreads;
    for (int i = 0; m_document && m_pages && i < m_pages->GetCount(); ++i) {
        const auto* cell = dynamic_cast<const CSpreadSelectionGridCell*>(m_pages->GetAt(i));
        if (!cell || !cell->IsChecked() || size_t(i) >= m_spreadIndexes.size())
            continue;
        // The document is asked by index again, and an index that gives no spread is left out.
        if (CPtr<CSpread> spread = m_document->GetSpread(m_spreadIndexes[size_t(i)]))
            spreads.push_back(spread);
    }
    return spreads;
}

// ---- The dialog ----

CAutoFlowDialog::CAutoFlowDialog(CVantilDoc* document, QWidget* parent)
    : OUIResizeDlg(IDD, parent), m_document(document)
{
}

CAutoFlowDialog::~CAutoFlowDialog() = default;

// Clears the window's place too, so the next dialog opens as on a first run.
void CAutoFlowDialog::ForgetRemembered() { remembered() = RememberedAutoFlow(); }

void CAutoFlowDialog::DoDataExchange(CDataExchange* dx)
{
    OUIResizeDlg::DoDataExchange(dx);
    // The exchange works on ints, so the flags go through local copies. This one path serves both
    // directions: when the controls are being filled, the members get their own values back.
    int autoMatch = m_autoMatch;
    int replace = m_replaceExisting;
    int randomize = m_randomize;
    int insert = m_insertPages;
    DDX_Check(dx, kAutoMatchId, autoMatch);
    DDX_Check(dx, kReplaceExistingId, replace);
    DDX_Check(dx, kRandomizeId, randomize);
    DDX_Check(dx, kInsertPagesId, insert);
    m_autoMatch = autoMatch != 0;
    m_replaceExisting = replace != 0;
    m_randomize = randomize != 0;
    m_insertPages = insert != 0;
}

BOOL CAutoFlowDialog::OnInitDialog()
{
    // Restored ahead of the base class's OnInitDialog, so that an exchange made there already sees
    // the kept choices.
    const RememberedAutoFlow& kept = remembered();
    m_autoMatch = kept.autoMatch;
    m_replaceExisting = kept.replaceExisting;
    m_randomize = kept.randomize;
    m_insertPages = kept.insertPages;
    OUIResizeDlg::OnInitDialog();
    QDialog* window = GetDialogWindow();
    // Taken before any resizing: this is the size with the chooser open, and later the least size
    // of the expanded dialog.
    m_templateSize = window->size();
    m_grid = new CAutoFlowPageGrid(m_document);
    m_grid->setObjectName(QStringLiteral("pagesGrid"));
    OUIPlaceInsteadOfStatic(*m_grid, window, kPagesGridId);
    m_grid->Fill();
    // Qt sends clicked for a press of the button but not for setChecked, so restoring the tick
    // does not toggle the chooser.
    if (auto* insert = qobject_cast<QAbstractButton*>(GetDlgItem(kInsertPagesId)))
        QObject::connect(insert, &QAbstractButton::clicked, window, [this] { onInsertPagesClicked(); });

    RzInit(window);
    RzAddControl(kFillOptionsId, 0x0100);
    RzAddControl(kPagesLabelId, 0x0100);
    RzAddControl(kPagesGridId, 0x1100);
    RzAddControl(IDOK, 0x11);
    RzAddControl(IDCANCEL, 0x11);

    if (kept.rect.isEmpty()) {
        // m_expanded starts true, as the template includes the chooser. With the default
        // insertPages of false the two differ, and the window shrinks by 428 x 258.
        if (kept.insertPages != m_expanded) {
            m_expanded = false;
            window->resize(m_templateSize - kChooserSize);
            showPagesArea(false);
        }
    } else {
        // The kept place was saved with the chooser in the state insertPages tells, so no size is
        // added or taken off here.
        RzLoadPosition(kept.rect);
        m_expanded = kept.insertPages;
        showPagesArea(m_expanded);
    }
    m_collapsedSize = m_expanded ? window->size() - kChooserSize : window->size();
    if (m_expanded)
        window->setMinimumSize(m_templateSize);
    else
        window->setFixedSize(m_collapsedSize);
    return TRUE;
}

void CAutoFlowDialog::showPagesArea(bool show)
{
    for (const int id : {kPagesLabelId, kPagesGridId})
        if (QWidget* control = GetDlgItem(id))
            control->setVisible(show);
}

// The chooser grows and shrinks the dialog about its centre; the collapsed dialog keeps its size.
void CAutoFlowDialog::onInsertPagesClicked()
{
    QDialog* window = GetDialogWindow();
    if (!window)
        return;
    // Flips the state instead of reading the check box, which works because OnInitDialog starts
    // both from the same kept value.
    m_expanded = !m_expanded;
    const QRect before = window->geometry();
    // Halves of 214 and 129. A window at x 300, 500 wide, expands to x 86, 928 wide, and
    // collapsing brings back 300 and 500.
    const QSize half(kChooserSize.width() / 2, kChooserSize.height() / 2);
    QRect after = m_expanded ? before.adjusted(-half.width(), -half.height(), half.width(), half.height())
                             : before.adjusted(half.width(), half.height(), -half.width(), -half.height());
    // The limits change before setGeometry, since a window still held at a fixed size would not
    // take the new one.
    if (m_expanded) {
        window->setMinimumSize(m_templateSize);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        window->setFixedSize(after.size());
    }
    window->setGeometry(after);
    showPagesArea(m_expanded);
}

// Expects the members to be current, so both callers run UpdateData first, and the window to be
// still open for its place to be read.
void CAutoFlowDialog::remember()
{
    RememberedAutoFlow& kept = remembered();
    RzSavePosition(kept.rect);
    kept.autoMatch = m_autoMatch;
    kept.replaceExisting = m_replaceExisting;
    kept.randomize = m_randomize;
    kept.insertPages = m_insertPages;
}

void CAutoFlowDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_insertPages) {
        m_layoutsToInsert = m_grid ? m_grid->GetCheckedLayouts() : std::vector<CPtr<CAssetLayout>>();
        m_pagesToInsert = m_grid ? m_grid->GetCheckedSpreads() : std::vector<CPtr<CSpread>>();
        // Asked only when nothing at all is ticked. Any answer but Yes keeps the dialog open with
        // nothing remembered yet.
        if (m_layoutsToInsert.empty() && m_pagesToInsert.empty() &&
            OCMessageBox(LoadResString(kNothingChosenQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    } else {
        // Ticks may remain in the hidden chooser; with the option off they must not reach the
        // caller.
        m_layoutsToInsert.clear();
        m_pagesToInsert.clear();
    }
    remember();
    if (m_grid)
        m_grid->AbortPreviews();
    OUIResizeDlg::OnOK();
}

void CAutoFlowDialog::OnCancel()
{
    // Reads the check boxes even on Cancel, because remember keeps them for the next run.
    UpdateData(TRUE);
    remember();
    if (m_grid)
        m_grid->AbortPreviews();
    OUIResizeDlg::OnCancel();
}
