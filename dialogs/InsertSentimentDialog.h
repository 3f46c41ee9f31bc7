#pragma once
// CInsertSentimentDialog: shows the sentiments of the collection chosen in the tree as previews; Delete removes
// the selected one from its collection (after Yes), Insert hands back clones of its objects, sized for the
// target spread's pages, for the view to place.
#include "dialogs/SentimentTreeCtrl.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/OUIResizeDlg.h"
#include "platform/win/Size.h"

#include <memory>

class CPlaceableBaseDo;
class OCConfigurableCollection;
class CSentimentGrid;
class CSpread;
class SentimentCollection;

class CInsertSentimentDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7146;
    static constexpr int kGridId = 4998;
    static constexpr int kTreeId = 4718;
    static constexpr int kDeleteButton = 3037;
    static constexpr int kHelpButton = 3020;
    static constexpr int kHelpTopic = 183;

    // spread: where the sentiment goes (its pages give the scale).
    CInsertSentimentDialog(const CSpread* spread, QWidget* parent);
    ~CInsertSentimentDialog() override;

    CSentimentTreeCtrl& GetTree() { return m_tree; }
    CSentimentGrid* GetGrid() const { return m_grid; }
    SentimentCollection* GetCollection() const;
    // After OK: what to place and its size; taken once.
    std::unique_ptr<CPlaceableBaseDo> TakePlacement();
    const CSize& GetPlacementSize() const { return m_size; }

    // Shows the collection of the node (nothing for a category or null).
    void ShowNode(OCConfigurableCollectionNode* node);
    bool DeleteSelected();
    void OnOK() override;
    void OnCancel() override;
    void OnHelp() override;

protected:
    BOOL OnInitDialog() override;

private:
    void savePosition();
    void updateDeleteButton();

    const CSpread* m_spread;   // not owned
    CSentimentTreeCtrl m_tree;
    CSentimentGrid* m_grid = nullptr;
    CPtr<OCConfigurableCollection> m_collection;
    std::unique_ptr<CPlaceableBaseDo> m_placement;
    CSize m_size;
};
