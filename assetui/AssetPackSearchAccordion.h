#pragma once
// CAssetPackSearchAccordion: the filter column of the pack manager: Categories, Colours and Styles list the words
// of the category catalogue, of which the user picks any number as search words; History offers one last-use
// period. Each pane's choice shows in its header and can be dropped there. The accordion does not search: its
// owner reads the words and the period and searches, told by one event per pane.
#include "platform/ui/Accordion.h"

#include <QStringList>

#include <array>
#include <functional>

class QListWidget;

class CAssetPackSearchAccordion : public OrvexUiGdi::CAccordion {
public:
    enum Pane { kCategories = 0, kColours = 1, kStyles = 2, kHistory = 3 };

    explicit CAssetPackSearchAccordion(QWidget* parent = nullptr);

    // The catalogue's words for packs or for assets.
    void FillFilterLists(bool packs);
    void SetWords(Pane pane, const QStringList& words);
    // Every chosen word, categories then colours then styles, separated by blanks.
    QString GetSearchTerms() const;
    bool HasChosenWords() const;
    int GetDateFilter() const { return m_dateFilter; }
    // Drops every choice without telling the owner.
    void Reset();
    // Drops the pane's choice and tells the owner, as the header's button does.
    void ClearPane(int pane);
    QListWidget* GetList(Pane pane) const { return m_lists[static_cast<size_t>(pane)]; }
    // The text of a last-use period (0 all to 8 never).
    static QString DateFilterText(int value);

    std::function<void(const QStringList&)> onCategoriesChanged;
    std::function<void(const QStringList&)> onColoursChanged;
    std::function<void(const QStringList&)> onStylesChanged;
    std::function<void(int)> onDateFilterChanged;

private:
    void OnSelectionChanged(int pane);
    QStringList Chosen(int pane) const;

    std::array<QListWidget*, 4> m_lists{};
    std::array<QStringList, 3> m_chosen;
    int m_dateFilter = 0;
    bool m_silent = false;
};
