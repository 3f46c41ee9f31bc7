#pragma once
// BrushPane: the studio pane "Brushes". It lists the stroke brushes of one category at a time: those the
// active project's objects are drawn with ("Document"), those of the project's own pack ("My Bravane"), or
// those of the user's brush library ("Global") and of each of its folders, subfolders included. A brush clicked
// goes to the selected lines (one undo step) or, with nothing selected, to the brush stroke new lines are painted
// with; the brush in use is shown selected. "Add..." opens the pack manager on brushes. The pane's menus edit,
// copy, add and delete brushes, and add, rename and delete library folders; what is deleted goes to the trash
// after a question.
#include "panes/VNDockPane.h"
#include "platform/kernel/Ptr.h"

#include <QString>

#include <functional>
#include <vector>

class BrushGridCell;
class CAssetBrush;
class CCmdUI;
class QComboBox;
class QPoint;
class QListWidget;
class QPushButton;
namespace OrvexGDI {
class CStroke_Brush;
}

class BrushPane : public VNDockPane {
public:
    static constexpr int kPaneId = 9;
    enum ControlId { kGrid = 33378, kCategoryBox = 33379, kAddButton = 33453 };
    enum Category { kDocumentCategory = 0, kPackCategory = 1, kGlobalCategory = 2 };
    // The commands of the pane's two menus.
    enum MenuCommand {
        kEditBrush = 1966, kCopyBrush = 1815, kDeleteBrush = 1816, kAddStrokeBrush = 1817, kAddSprayBrush = 2633,
        kAddFolder = 1822, kRenameFolder = 1823, kDeleteFolder = 1824, kApplyAsInnerEdge = 2691,
        kApplyAsOuterEdge = 2692, kResetPreviews = 2705
    };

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
    // The library folder the current category shows; empty for "Document" and "My Bravane".
    QString GetCategoryFolder() const;
    // Selects the category of folder (letter case aside); false when it is not listed.
    bool SelectFolderCategory(const QString& folder);
    // Lists the categories again from the user's library: "Global" and its folders, each below its parent.
    void BuildCategoryTree();

    // ---- Brush management ----
    // Whether a menu command applies: to the brush of row (-1 for none) or to the current category.
    bool CanRunCommand(int command, int row) const;
    // Runs a menu command; false when it changed nothing.
    bool RunCommand(int command, int row);
    // Opens the brush in its editor; the edited brush takes its place in the project (one step), in the pack or
    // in the library, where its new file is written before the old one goes to the trash.
    bool EditBrush(int row);
    // A copy of the brush, edited as a new brush.
    bool CopyBrush(int row);
    // Asks, then puts the brush's file in the trash and takes it out of the library.
    bool DeleteBrush(int row);
    // A new stroke or spray brush, edited, then filed in the library folder (or pack) chosen in the editor.
    bool AddBrush(bool spray);
    // Folders of the library: asked for a name (checked); deleting asks and puts the folder in the trash.
    bool AddBrushFolder();
    bool RenameBrushFolder();
    bool DeleteBrushFolder();
    // Makes every listed brush's preview again from the brush and saves the brushes kept in files; false when
    // the list is empty.
    bool ResetBrushPreviews();
    void OnGridContextMenu(const QPoint& at);
    void OnCategoryContextMenu(const QPoint& at);

    // ---- Brushes ----
    int GetBrushCount() const;
    // The row's cell, which tells the brush and, in "My Bravane", its asset; null outside the list.
    BrushGridCell* GetCell(int row) const;
    OrvexGDI::CStroke_Brush* GetBrush(int row) const;
    // Selects the row of the brush the selection (or, with nothing selected, the default brush stroke) uses.
    void SelectCurrentBrush();
    // The brush of the row goes to the selection, or to the defaults with nothing selected.
    void ApplyBrush(int row);
    // The selected objects get an edge painted with the brush of the row, inside or outside (one step).
    void ApplyBrushAsEdge(int row, bool inner);
    // The pack manager, which stands above the panes, is opened through the opener the program installs: it
    // runs the manager modally for the project, on the asset type given.
    using PackManagerOpener = std::function<void(CVantilDoc& document, int assetType)>;
    void SetPackManagerOpener(PackManagerOpener opener) { m_openPackManager = std::move(opener); }

    QListWidget* GetGrid() const { return m_grid; }
    QComboBox* GetCategoryBox() const { return m_categories; }

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnAdd();
    // The entries of the menu on show follow CanRunCommand for the row it was opened on.
    void OnUpdateMenuCommand(CCmdUI* ui);
    void OnResetPreviews() { ResetBrushPreviews(); }

    DECLARE_MESSAGE_MAP()

private:
    // What the project's opening or editing asks of the list: the project's own categories are filled again.
    void refreshForProject();
    void fillFromDocument();
    void fillFromPack();
    void fillFromFolder(const QString& folder);
    void addRootCategories();
    void addFolderItems(const QString& parent, int depth);
    bool editBrush(const CPtr<OrvexGDI::CStroke_Brush>& brush, bool existing, bool spray);
    bool storeEditedBrush(const CPtr<OrvexGDI::CStroke_Brush>& old, const CPtr<OrvexGDI::CStroke_Brush>& made,
                          const QString& folder, bool toPack);
    bool runMenu(const char* name, const QPoint& at, int row);
    void addRow(const CPtr<OrvexGDI::CStroke_Brush>& brush, CAssetBrush* asset = nullptr);
    std::vector<OrvexGDI::CStroke_Brush*> brushesInUse(bool selectionOnly) const;

    QComboBox* m_categories = nullptr;
    QListWidget* m_grid = nullptr;
    QPushButton* m_add = nullptr;
    bool m_filling = false;
    bool m_foldersListed = false;
    // The library folder whose brushes the grid holds; empty when it holds the project's.
    QString m_filledFolder;
    PackManagerOpener m_openPackManager;
    int m_menuRow = -1;   // the row the menu on show was opened on
};
