/*
 * Builds two panes, a grid of page-type categories and a tree of asset packs, and passes a pick in
 * either on as text. A body fills its content first and connects the change signal afterwards, so
 * the initial selection is silent. Picks then travel from the grid or tree through Raise to the
 * body's callback, on to the accordion's callback and from there to the owner. The owner sets
 * InitialDocumentType before Initialise, because the bodies read it while they are built.
 */
#include "newproject/TemplateAccordion.h"

#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "newproject/PageTypeCategoryGrid.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"

#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryCtrl;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

// A pack that excludes its first layout needs a second one to be listed: with a count of 1 it is
// left out, with 2 it is shown. The count is read under the pack's lock.
bool HoldsShownLayouts(AssetPack& pack)
{
    AssetPackLock lock(&pack);
    const unsigned count = pack.GetLayoutCount();
    return pack.GetExcludeFirstLayout() ? count > 1 : count > 0;
}

// The category grid's cells, in order.
std::vector<CGridCategoryCell*> CategoryCells(const CPageTypeCategoryGrid& grid)
{
    std::vector<CGridCategoryCell*> cells;
    grid.GetRoot().ForEachRow([&cells](CGridCategoryCell& row) {
        if (!row.IsCategory())
            cells.push_back(&row);
    });
    return cells;
}

} // namespace

CTemplateAccordionBody::CTemplateAccordionBody(int kind, std::optional<int> preselection, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_preselection(preselection)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (kind == 0) {
        m_grid = new CPageTypeCategoryGrid(this);
        m_grid->layoutOnly = true;
        m_grid->setObjectName(QStringLiteral("templateCategories"));
        SetDlgCtrlID(m_grid, kContentId);
        layout->addWidget(m_grid);
        // Selected before the notify handler is set, so the first choice is not announced. The
        // owner has to read it through GetSelectedText.
        SelectFirstCategory();
        m_grid->SetNotifyHandler([this](int code, CGridCategoryCell*, QPoint) -> long {
            if (code == CGridCategoryCtrl::kNotifySelectionChanged)
                Raise(GetSelectedText());
            return 0;
        });
        return;
    }
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setObjectName(QStringLiteral("templatePacks"));
    SetDlgCtrlID(m_tree, kContentId);
    layout->addWidget(m_tree);
    // Filled before the signal is connected, so building the tree raises no pick.
    FillPackTree();
    QObject::connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { Raise(GetTreePath()); });
}

CPageTypeCategoryGrid* CTemplateAccordionBody::GetGrid() const { return m_grid; }
QTreeWidget* CTemplateAccordionBody::GetTree() const { return m_tree; }

void CTemplateAccordionBody::Raise(const QString& text)
{
    if (onItemSelected)
        onItemSelected(text);
}

void CTemplateAccordionBody::FillPackTree()
{
    m_tree->clear();
    AssetPackManager& packs = AssetPackManager::GetInstance();
    for (size_t i = 0; i < packs.GetPackCount(); ++i) {
        AssetPack* pack = packs.GetPackAt(i);
        if (pack && HoldsShownLayouts(*pack))
            m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList{pack->GetName()}));
    }
}

void CTemplateAccordionBody::SelectFirstCategory()
{
    if (!m_grid)
        return;
    PageTypeManager& pageTypes = PageTypeManager::GetInstance();
    // The categories come from the shared manager, which is loaded here if nothing has loaded it
    // yet.
    if (!pageTypes.GetLoaded())
        pageTypes.Load(true);
    m_grid->FillFromManager();
    const std::vector<CGridCategoryCell*> cells = CategoryCells(*m_grid);
    if (!cells.empty())
        m_grid->SetCurSel(cells.front(), false, false, true);
    if (m_preselection)
        m_grid->SelectByDocumentType(*m_preselection);
}

void CTemplateAccordionBody::SelectNextCategory()
{
    if (!m_grid)
        return;
    const std::vector<CGridCategoryCell*> cells = CategoryCells(*m_grid);
    if (cells.size() < 2)
        return;
    const auto found = std::find(cells.begin(), cells.end(), m_grid->GetCurSel());
    // Without a current category the count starts from the first, so the second is picked. With
    // three categories, index 1 leads to 2, while index 2 gives 3, which is past the end, and
    // nothing changes.
    const size_t next = (found == cells.end() ? 0 : size_t(found - cells.begin())) + 1;
    // As a user's click: the pick is announced, so that the dialog lists the new category.
    if (next < cells.size())
        m_grid->SetCurSel(cells[next], true, false, true);
}

// If a pack was current, the tree signals the change and an empty text is raised. In the category
// body there is no tree, and nothing happens.
void CTemplateAccordionBody::ClearTreeSelection()
{
    if (m_tree)
        m_tree->setCurrentItem(nullptr);
}

QString CTemplateAccordionBody::GetTreePath() const
{
    if (!OC_VERIFY(m_tree))
        return {};
    QString path;
    // Walks from the current item up to the root and puts each parent in front, so B under A gives
    // A\B. FillPackTree adds only top-level items, so for them the path is just the pack's name.
    for (const QTreeWidgetItem* item = m_tree->currentItem(); item; item = item->parent())
        path = path.isEmpty() ? item->text(0) : item->text(0) + QLatin1Char('\\') + path;
    return path;
}

QString CTemplateAccordionBody::GetSelectedText() const
{
    if (m_grid)
        return m_grid->GetSelectedName();
    if (m_tree)
        return GetTreePath();
    OC_VERIFY(!"a pane without content");
    return {};
}

CTemplateAccordion::CTemplateAccordion(QWidget* parent) : CAccordion(parent)
{
    // The callback is looked up when a pane opens, so the owner may set it after construction.
    onPaneOpened = [this](int index) {
        if (onSelectedPaneChanged)
            onSelectedPaneChanged(index);
    };
}

void CTemplateAccordion::Initialise()
{
    for (int index : {0, 1}) {
        auto* body = new CTemplateAccordionBody(*PaneKind(index), InitialDocumentType, this);
        // The body's callback is still unset here, so clearing announces nothing.
        body->ClearTreeSelection();
        body->onItemSelected = [this](const QString& text) {
            if (onItemSelected)
                onItemSelected(text);
        };
        AddPane(LoadResString(unsigned(index == 0 ? kProjectsPaneTitle : kPacksPaneTitle)), body);
    }
}

std::optional<int> CTemplateAccordion::PaneKind(int index)
{
    if (index == 0 || index == 1)
        return index;
    return std::nullopt;
}

// Gives null when the pane has no body or one of another type, and the callers below test for
// that.
CTemplateAccordionBody* CTemplateAccordion::GetPaneBody(int index) const
{
    return dynamic_cast<CTemplateAccordionBody*>(GetBody(index));
}

QString CTemplateAccordion::GetSelectedText() const
{
    const CTemplateAccordionBody* body = GetPaneBody(GetSelectedPaneIndex());
    return body ? body->GetSelectedText() : QString();
}

void CTemplateAccordion::ClearTreeSelection()
{
    if (CTemplateAccordionBody* body = GetPaneBody(GetSelectedPaneIndex()))
        body->ClearTreeSelection();
}

// Works on the category pane whichever pane is open, unlike the two methods above.
void CTemplateAccordion::SelectNextCategory()
{
    if (CTemplateAccordionBody* body = GetPaneBody(0))
        body->SelectNextCategory();
}
