#pragma once
// CAssetPackSearchAccordion: the filter column of the pack manager: Categories, Colours and Styles list the words
// of the category catalogue, of which the user picks any number as search words; History offers one last-use
// period. Each pane's choice shows in its header and can be dropped there. The accordion does not search: its
// owner reads the words and the period and searches, told by one event per pane. The Categories pane can show
// the installed assets' category tree in place of its words; a picked tree item is one category path.
#include "assetui/AssetCategoryTreeCtrl.h"
#include "assets/AssetCategories.h"
#include "platform/ui/Accordion.h"

#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class IClassProperty;
class OCEventDispatcher;
class OnlineContentAccess;
class QListWidget;
namespace Web {
class CAssetCategoryServiceRedundant;
}

class CAssetPackSearchAccordion : public OrvexUiGdi::CAccordion {
public:
    enum Pane { kCategories = 0, kColours = 1, kStyles = 2, kHistory = 3 };

    explicit CAssetPackSearchAccordion(QWidget* parent = nullptr);
    ~CAssetPackSearchAccordion() override;

    // The catalogue's words for packs or for assets. Until the program's catalogue has arrived the accordion
    // asks for one of its own (the installed one when the web is not asked) and fills the lists when it comes.
    void FillFilterLists(bool packs);
    // Where that catalogue comes from (the program's settings unless told; kept by reference).
    void SetCatalogueAccess(const OnlineContentAccess& access) { m_catalogueAccess = &access; }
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
    // The Categories pane's tree: filled for an asset type, shown in place of the words or not.
    void FillCategoryTree(int assetType, const CAssetCategoryTreeCtrl::Filter& filter);
    void ShowCategoryTree(bool tree);
    bool IsCategoryTreeShown() const;
    CAssetCategoryTreeCtrl& GetCategoryTree() { return m_categoryTree; }
    // The text of a last-use period (0 all to 8 never).
    static QString DateFilterText(int value);

    std::function<void(const QStringList&)> onCategoriesChanged;
    std::function<void(const QStringList&)> onColoursChanged;
    std::function<void(const QStringList&)> onStylesChanged;
    std::function<void(int)> onDateFilterChanged;

private:
    void OnSelectionChanged(int pane);
    QStringList Chosen(int pane) const;
    QWidget* MakeCategoriesBody(QListWidget* words);
    void OnCatalogueReceived(OCEventDispatcher* sender, IClassProperty* root);
    void OnTreeSelectionChanged();
    void SetChosen(int pane, const QStringList& words);
    void ClearTreeSelection();

    std::array<QListWidget*, 4> m_lists{};
    CAssetCategoryTreeCtrl m_categoryTree;
    std::unique_ptr<Web::CAssetCategoryServiceRedundant> m_catalogueService;
    std::unique_ptr<AssetCategories> m_catalogue;   // the catalogue the accordion asked for itself
    bool m_fillsPacks = false;
    const OnlineContentAccess* m_catalogueAccess = nullptr;
    std::array<QStringList, 3> m_chosen;
    int m_dateFilter = 0;
    bool m_silent = false;
};
