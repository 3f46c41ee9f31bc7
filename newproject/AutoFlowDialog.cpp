#include "newproject/AutoFlowDialog.h"

#include "assets/AssetLayout.h"
#include "assets/AssetLayoutTable.h"
#include "assets/DocumentAssetPack.h"
#include "commands/AutoFlowVisitors.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUIControl.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTreeWidget>

namespace {

constexpr UINT kLayoutNumberText = 2150;
constexpr UINT kLayoutsText = 2164;
constexpr UINT kPagesText = 2165;
constexpr UINT kNothingChosenQuestion = 2166;

// What the dialog keeps until the program ends.
struct RememberedAutoFlow {
    QRect rect;
    bool autoMatch = true;
    bool replaceExisting = false;
    bool randomize = false;
    bool insertPages = false;
};

RememberedAutoFlow& remembered()
{
    static RememberedAutoFlow kept;
    return kept;
}

QTreeWidgetItem* addCheckItem(QTreeWidgetItem* category, const QString& text)
{
    auto* item = new QTreeWidgetItem(category, QStringList(text));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

std::vector<int> checkedRows(const QTreeWidgetItem* category)
{
    std::vector<int> rows;
    for (int i = 0; category && i < category->childCount(); ++i)
        if (category->child(i)->checkState(0) == Qt::Checked)
            rows.push_back(i);
    return rows;
}

} // namespace

// ---- The page grid ----

bool CAutoFlowPageGrid::SpreadHasFrame(const CPtr<CSpread>& spread)
{
    if (!spread)
        return false;
    CClipFrameExistenceVisitor visitor;
    visitor.VisitSpreadList({spread});
    return visitor.m_found;
}

bool CAutoFlowPageGrid::AnySpreadHasFrame(const std::vector<CPtr<CSpread>>& spreads)
{
    return std::any_of(spreads.begin(), spreads.end(), [](const CPtr<CSpread>& spread) { return SpreadHasFrame(spread); });
}

void CAutoFlowPageGrid::Fill(QTreeWidget& tree)
{
    tree.clear();
    m_layoutIndexes.clear();
    m_spreadIndexes.clear();
    m_layouts = new QTreeWidgetItem(&tree, QStringList(LoadResString(kLayoutsText)));
    m_pages = new QTreeWidgetItem(&tree, QStringList(LoadResString(kPagesText)));
    if (!m_document)
        return;
    DocumentAssetPack* pack = GetDocumentAssetPack(*m_document);
    if (CAssetLayoutTable* table = pack ? pack->GetLayoutTable() : nullptr) {
        int place = 0;
        for (const CPtr<CAssetLayout>& layout : *table) {
            ++place;
            if (!layout || layout->IsGreetingCardLayout() || !AnySpreadHasFrame(layout->GetSpreads()))
                continue;
            addCheckItem(m_layouts, LoadResString(kLayoutNumberText).arg(place));
            m_layoutIndexes.push_back(place - 1);
        }
    }
    const CVnDocModel* model = m_document->GetDocModel();
    const bool facing = model && model->IsFacingPages();
    for (int index = 0; index < m_document->GetSpreadCount(); ++index) {
        const CPtr<CSpread> spread = m_document->GetSpread(index);
        if (!spread || (facing && spread->GetPageCount() != 2) || !SpreadHasFrame(spread))
            continue;
        addCheckItem(m_pages, spread->GetDisplayName(false, true) + QStringLiteral(" %1").arg(index + 1));
        m_spreadIndexes.push_back(index);
    }
    m_layouts->setExpanded(false);
    m_pages->setExpanded(true);
}

std::vector<CPtr<CAssetLayout>> CAutoFlowPageGrid::GetCheckedLayouts() const
{
    std::vector<CPtr<CAssetLayout>> layouts;
    DocumentAssetPack* pack = m_document ? GetDocumentAssetPack(*m_document) : nullptr;
    CAssetLayoutTable* table = pack ? pack->GetLayoutTable() : nullptr;
    if (!table)
        return layouts;
    const std::vector<CPtr<CAssetLayout>> all(table->begin(), table->end());
    for (const int row : checkedRows(m_layouts))
        if (const int place = m_layoutIndexes[size_t(row)]; place < int(all.size()))
            layouts.push_back(all[size_t(place)]);
    return layouts;
}

std::vector<CPtr<CSpread>> CAutoFlowPageGrid::GetCheckedSpreads() const
{
    std::vector<CPtr<CSpread>> spreads;
    for (const int row : checkedRows(m_pages))
        if (CPtr<CSpread> spread = m_document ? m_document->GetSpread(m_spreadIndexes[size_t(row)]) : nullptr)
            spreads.push_back(spread);
    return spreads;
}

// ---- The dialog ----

CAutoFlowDialog::CAutoFlowDialog(CVantilDoc* document, QWidget* parent)
    : OUIResizeDlg(IDD, parent), m_document(document), m_grid(document)
{
}

CAutoFlowDialog::~CAutoFlowDialog() = default;

void CAutoFlowDialog::ForgetRemembered() { remembered() = RememberedAutoFlow(); }

void CAutoFlowDialog::DoDataExchange(CDataExchange* dx)
{
    OUIResizeDlg::DoDataExchange(dx);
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
    const RememberedAutoFlow& kept = remembered();
    m_autoMatch = kept.autoMatch;
    m_replaceExisting = kept.replaceExisting;
    m_randomize = kept.randomize;
    m_insertPages = kept.insertPages;
    OUIResizeDlg::OnInitDialog();
    QDialog* window = GetDialogWindow();
    m_templateSize = window->size();
    m_tree = new QTreeWidget;
    m_tree->setHeaderHidden(true);
    m_tree->setObjectName(QStringLiteral("pagesGrid"));
    OUIPlaceInsteadOfStatic(*m_tree, window, kPagesGridId);
    m_grid.Fill(*m_tree);
    if (auto* insert = qobject_cast<QAbstractButton*>(GetDlgItem(kInsertPagesId)))
        QObject::connect(insert, &QAbstractButton::clicked, window, [this] { onInsertPagesClicked(); });

    RzInit(window);
    RzAddControl(kFillOptionsId, 0x0100);
    RzAddControl(kPagesLabelId, 0x0100);
    RzAddControl(kPagesGridId, 0x1100);
    RzAddControl(IDOK, 0x11);
    RzAddControl(IDCANCEL, 0x11);

    if (kept.rect.isEmpty()) {
        if (kept.insertPages != m_expanded) {
            m_expanded = false;
            window->resize(m_templateSize - kChooserSize);
            showPagesArea(false);
        }
    } else {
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
    m_expanded = !m_expanded;
    const QRect before = window->geometry();
    const QSize half(kChooserSize.width() / 2, kChooserSize.height() / 2);
    QRect after = m_expanded ? before.adjusted(-half.width(), -half.height(), half.width(), half.height())
                             : before.adjusted(half.width(), half.height(), -half.width(), -half.height());
    if (m_expanded) {
        window->setMinimumSize(m_templateSize);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        window->setFixedSize(after.size());
    }
    window->setGeometry(after);
    showPagesArea(m_expanded);
}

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
        m_layoutsToInsert = m_grid.GetCheckedLayouts();
        m_pagesToInsert = m_grid.GetCheckedSpreads();
        if (m_layoutsToInsert.empty() && m_pagesToInsert.empty() &&
            OCMessageBox(LoadResString(kNothingChosenQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    } else {
        m_layoutsToInsert.clear();
        m_pagesToInsert.clear();
    }
    remember();
    OUIResizeDlg::OnOK();
}

void CAutoFlowDialog::OnCancel()
{
    UpdateData(TRUE);
    remember();
    OUIResizeDlg::OnCancel();
}
