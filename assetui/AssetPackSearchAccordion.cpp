#include "assetui/AssetPackSearchAccordion.h"

#include "assets/AssetCategories.h"
#include "assets/OnlineCatalogue.h"
#include "platform/common/OCResString.h"

#include <QListWidget>

using OrvexUiGdi::CAccordionHeader;

namespace {

constexpr unsigned kAccordionPaneTitles[] = {7132, 7133, 7134, 7135};
// The last-use periods, 0 (all) to 8 (never).
constexpr unsigned kDateFilterTexts[] = {2154, 2155, 2156, 2157, 2158, 2159, 2160, 3204, 3205};

} // namespace

CAssetPackSearchAccordion::CAssetPackSearchAccordion(QWidget* parent) : CAccordion(parent)
{
    static const char* const names[] = {"categories", "colours", "styles", "history"};
    for (int pane = 0; pane < 4; ++pane) {
        auto* list = new QListWidget;
        list->setObjectName(QString::fromLatin1(names[pane]));
        list->setSelectionMode(pane == kHistory ? QAbstractItemView::SingleSelection
                                                : QAbstractItemView::MultiSelection);
        m_lists[static_cast<size_t>(pane)] = list;
        AddPane(LoadResString(kAccordionPaneTitles[pane]), list);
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

void CAssetPackSearchAccordion::FillFilterLists(bool packs)
{
    const AssetCategories catalogue = OnlineCatalogue::GetInstance().GetCategories();
    const AssetCategoryGroup& group = packs ? catalogue.packs : catalogue.assets;
    SetWords(kCategories, group.categories);
    SetWords(kColours, group.colours);
    SetWords(kStyles, group.styles);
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
    const QStringList words = Chosen(pane);
    m_chosen[static_cast<size_t>(pane)] = words;
    GetHeader(pane)->SetFilterText(words.join(QStringLiteral(", ")));
    const std::function<void(const QStringList&)>& event =
        pane == kCategories ? onCategoriesChanged : pane == kColours ? onColoursChanged : onStylesChanged;
    if (event)
        event(words);
}
