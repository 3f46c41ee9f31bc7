#pragma once
// BrushPane: the studio pane "Brushes". It lists the stroke brushes of one category at a time: those the
// active project's objects are drawn with ("Document") or those of the project's own pack ("My Bravane"). A
// brush clicked goes to the selected lines (one undo step) or, with nothing selected, to the brush stroke new
// lines are painted with; the brush in use is shown selected. "Add..." opens the pack manager on brushes.
#include "panes/VNDockPane.h"
#include "platform/kernel/Ptr.h"

#include <functional>
#include <vector>

class QComboBox;
class QListWidget;
class QPushButton;
namespace OrvexGDI {
class CStroke_Brush;
}

class BrushPane : public VNDockPane {
public:
    static constexpr int kPaneId = 9;
    enum ControlId { kGrid = 33378, kCategoryBox = 33379, kAddButton = 33453 };
    enum Category { kDocumentCategory = 0, kPackCategory = 1 };

    BrushPane();
    ~BrushPane() override;

    void SetDocumentView(CVantilDoc* document, CVantilView* view) override;
    void OnUpdatePane(int hint, OCObject* hintObject) override;
    void OnPaneShown() override;
    void OnDeferredRefresh() override;
    int GetHelpContext() const override { return 129; }
    int GetShowHideCommand() const override { return 1917; }

    // ---- Categories ----
    int GetCategory() const;
    void SelectCategory(int category);
    // Fills the list again from the category shown.
    void RefreshCategory();
    void SelectPackCategory() { SelectCategory(kPackCategory); }

    // ---- Brushes ----
    int GetBrushCount() const { return static_cast<int>(m_brushes.size()); }
    OrvexGDI::CStroke_Brush* GetBrush(int row) const;
    // Selects the row of the brush the selection (or, with nothing selected, the default brush stroke) uses.
    void SelectCurrentBrush();
    // The brush of the row goes to the selection, or to the defaults with nothing selected.
    void ApplyBrush(int row);
    // The pack manager, which stands above the panes, is opened through the opener the program installs: it
    // runs the manager modally for the project, on the asset type given.
    using PackManagerOpener = std::function<void(CVantilDoc& document, int assetType)>;
    void SetPackManagerOpener(PackManagerOpener opener) { m_openPackManager = std::move(opener); }

    QListWidget* GetGrid() const { return m_grid; }
    QComboBox* GetCategoryBox() const { return m_categories; }

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnAdd();

    DECLARE_MESSAGE_MAP()

private:
    void fillFromDocument();
    void fillFromPack();
    void addRow(const CPtr<OrvexGDI::CStroke_Brush>& brush);
    std::vector<OrvexGDI::CStroke_Brush*> brushesInUse(bool selectionOnly) const;

    QComboBox* m_categories = nullptr;
    QListWidget* m_grid = nullptr;
    QPushButton* m_add = nullptr;
    std::vector<CPtr<OrvexGDI::CStroke_Brush>> m_brushes;   // one per row
    bool m_filling = false;
    PackManagerOpener m_openPackManager;
};
