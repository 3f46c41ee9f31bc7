#include "assetui/AssetPackSearchAccordion.h"

#include "assets/AssetCategories.h"
#include "assets/AssetCategoryService.h"
#include "assets/OnlineCatalogue.h"
#include "platform/common/OCResString.h"

#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using OrvexUiGdi::CAccordionHeader;

namespace {

constexpr unsigned kAccordionPaneTitles[] = {7132, 7133, 7134, 7135};
// The last-use periods, 0 (all) to 8 (never).
constexpr unsigned kDateFilterTexts[] = {2154, 2155, 2156, 2157, 2158, 2159, 2160, 3204, 3205};

} // namespace

QWidget* CAssetPackSearchAccordion::MakeCategoriesBody(QListWidget* words)
{
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(words);
    auto* tree = new QTreeWidget;
    tree->setObjectName(QStringLiteral("categoryTree"));
    tree->hide();
    layout->addWidget(tree);
    m_categoryTree.Attach(tree);
    m_categoryTree.OnSelChanged([this](HTREEITEM, HTREEITEM) { OnTreeSelectionChanged(); });
    return body;
}

CAssetPackSearchAccordion::CAssetPackSearchAccordion(QWidget* parent) : CAccordion(parent)
{
    static const char* const names[] = {"categories", "colours", "styles", "history"};
    for (int pane = 0; pane < 4; ++pane) {
        auto* list = new QListWidget;
        list->setObjectName(QString::fromLatin1(names[pane]));
        list->setSelectionMode(pane == kHistory ? QAbstractItemView::SingleSelection
                                                : QAbstractItemView::MultiSelection);
        m_lists[static_cast<size_t>(pane)] = list;
        AddPane(LoadResString(kAccordionPaneTitles[pane]), pane == kCategories ? MakeCategoriesBody(list) : list);
        QObject::connect(list, &QListWidget::itemSelectionChanged, this, [this, pane] { OnSelectionChanged(pane); });
    }
    for (int value = 0; value <= 8; ++value)
        m_lists[kHistory]->addItem(DateFilterText(value));
    onFilterCleared = [this](int pane) { ClearPane(pane); };
}

QString CAssetPackSearchAccordion::DateFilterText(int value)
{
    return value >= 0 && value <= 8 ? LoadResString(kDateFilterTexts[value]) : QString();
}

CAssetPackSearchAccordion::~CAssetPackSearchAccordion() = default;

void CAssetPackSearchAccordion::FillFilterLists(bool packs)
{
    m_fillsPacks = packs;
    AssetCategories catalogue;
    if (OnlineCatalogue::GetInstance().AreCategoriesReady()) {
        catalogue = OnlineCatalogue::GetInstance().GetCategories();
    } else if (m_catalogue) {
        catalogue = *m_catalogue;
    } else if (!m_catalogueService) {
        m_catalogueService = std::make_unique<Web::CAssetCategoryServiceRedundant>(
            m_catalogueAccess ? *m_catalogueAccess : OnlineContentAccess::Program());
        m_catalogueService->Received.Add(OCFunctor<CAssetPackSearchAccordion, IClassProperty*>(
            this, &CAssetPackSearchAccordion::OnCatalogueReceived));
        m_catalogueService->RequestCategories();
    }
    const AssetCategoryGroup& group = packs ? catalogue.packs : catalogue.assets;
    SetWords(kCategories, group.categories);
    SetWords(kColours, group.colours);
    SetWords(kStyles, group.styles);
}

void CAssetPackSearchAccordion::OnCatalogueReceived(OCEventDispatcher*, IClassProperty* root)
{
    auto catalogue = std::make_unique<AssetCategories>();
    catalogue->SetProperties(root);
    m_catalogue = std::move(catalogue);
    FillFilterLists(m_fillsPacks);
}

void CAssetPackSearchAccordion::SetWords(Pane pane, const QStringList& words)
{
    if (pane == kHistory)
        return;
    m_silent = true;
    QListWidget* list = GetList(pane);
    list->clear();
    list->addItems(words);
    m_chosen[static_cast<size_t>(pane)].clear();
    GetHeader(pane)->SetFilterText(QString());
    m_silent = false;
}

QStringList CAssetPackSearchAccordion::Chosen(int pane) const
{
    QStringList words;
    const QListWidget* list = m_lists[static_cast<size_t>(pane)];
    // In the list's order, whatever order they were picked in.
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            words << list->item(row)->text();
    }
    return words;
}

QString CAssetPackSearchAccordion::GetSearchTerms() const
{
    return (m_chosen[0] + m_chosen[1] + m_chosen[2]).join(QLatin1Char(' ')).trimmed();
}

bool CAssetPackSearchAccordion::HasChosenWords() const
{
    return !m_chosen[0].isEmpty() || !m_chosen[1].isEmpty() || !m_chosen[2].isEmpty();
}

void CAssetPackSearchAccordion::Reset()
{
    m_silent = true;
    for (int pane = 0; pane < 4; ++pane) {
        m_lists[static_cast<size_t>(pane)]->clearSelection();
        GetHeader(pane)->SetFilterText(QString());
    }
    ClearTreeSelection();
    for (QStringList& chosen : m_chosen)
        chosen.clear();
    m_dateFilter = 0;
    m_silent = false;
}

void CAssetPackSearchAccordion::ClearPane(int pane)
{
    if (pane < 0 || pane > kHistory)
        return;
    m_lists[static_cast<size_t>(pane)]->clearSelection();
    if (pane == kCategories && IsCategoryTreeShown()) {
        ClearTreeSelection();
        SetChosen(kCategories, {});
    }
}

void CAssetPackSearchAccordion::FillCategoryTree(int assetType, const CAssetCategoryTreeCtrl::Filter& filter)
{
    m_silent = true;
    m_categoryTree.Fill(assetType, filter);
    m_silent = false;
}

void CAssetPackSearchAccordion::ShowCategoryTree(bool tree)
{
    QTreeWidget* widget = m_categoryTree.GetWidget();
    if (!widget)
        return;
    widget->setVisible(tree);
    m_lists[kCategories]->setVisible(!tree);
}

bool CAssetPackSearchAccordion::IsCategoryTreeShown() const
{
    const QTreeWidget* widget = m_categoryTree.GetWidget();
    return widget && !widget->isHidden();
}

void CAssetPackSearchAccordion::ClearTreeSelection()
{
    QTreeWidget* widget = m_categoryTree.GetWidget();
    if (!widget)
        return;
    // Dropping the tree's choice is not a choice of the user's: nobody hears of it.
    const bool wasSilent = m_silent;
    m_silent = true;
    widget->setCurrentItem(nullptr);
    widget->clearSelection();
    m_silent = wasSilent;
}

void CAssetPackSearchAccordion::OnTreeSelectionChanged()
{
    if (m_silent)
        return;
    const QString path = m_categoryTree.GetSelectedPath();
    SetChosen(kCategories, path.isEmpty() ? QStringList() : QStringList{path});
}

void CAssetPackSearchAccordion::SetChosen(int pane, const QStringList& words)
{
    m_chosen[static_cast<size_t>(pane)] = words;
    GetHeader(pane)->SetFilterText(words.join(QLatin1Char(',')));
    const std::function<void(const QStringList&)>& event =
        pane == kCategories ? onCategoriesChanged : pane == kColours ? onColoursChanged : onStylesChanged;
    if (event)
        event(words);
}

void CAssetPackSearchAccordion::OnSelectionChanged(int pane)
{
    if (m_silent)
        return;
    if (pane == kHistory) {
        const QList<QListWidgetItem*> picked = m_lists[kHistory]->selectedItems();
        m_dateFilter = picked.isEmpty() ? 0 : m_lists[kHistory]->row(picked.front());
        GetHeader(pane)->SetFilterText(m_dateFilter ? DateFilterText(m_dateFilter) : QString());
        if (onDateFilterChanged)
            onDateFilterChanged(m_dateFilter);
        return;
    }
    SetChosen(pane, Chosen(pane));
}
