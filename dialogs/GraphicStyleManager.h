#pragma once
// CGraphicStyleManager: the Graphic Style Manager, where a person organises the styles on disk: the categories,
// their sub-categories and the styles of the chosen sub-category. Every change is made at once, in the user's
// style folder only, and the order of each list is written to its order file; only folders and styles that are
// the user's own may be removed, renamed or edited. The style cells arrive from a loader thread.
#include "platform/ui/Dialog.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CGraphicStyleLoadThread;
class CVantilDoc;
class QListWidget;

class CGraphicStyleManager : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7092;
    enum ControlId {
        kCategoryList = 4965, kStyleGrid = 4966, kSubcategoryList = 4967,
        kAddCategory = 4968, kRemoveCategory = 4969, kRenameCategory = 4970,
        kAddSubcategory = 4971, kRemoveSubcategory = 4972, kRenameSubcategory = 4973,
        kAddStyle = 4977, kRemoveStyle = 4978, kEditStyle = 4979, kStyleUp = 4980, kStyleDown = 4981,
        kCategoryUp = 4982, kCategoryDown = 4983, kSubcategoryUp = 4984, kSubcategoryDown = 4985
    };
    static constexpr int kPathRole = 0x0100;   // Qt::UserRole

    explicit CGraphicStyleManager(CVantilDoc* document, QWidget* parent = nullptr);
    ~CGraphicStyleManager() override;

    // Shows the manager; once it is closed the project's panes hear that the styles changed.
    static int ShowFor(CVantilDoc* document, QWidget* parent = nullptr);

    // ---- Categories (subcategory: the lower list) ----
    // A new category starts with one sub-category of its own name. False, with the reason shown, for a name
    // the list already has (letter case aside) or one no folder may take.
    bool AddCategory(const QString& name, bool subcategory);
    // Moves the selected entry's folder with everything in it to the trash; the entry goes once it is gone.
    bool RemoveCategory(bool subcategory);
    // The renamed entry moves to the end of its list.
    bool RenameCategory(const QString& name, bool subcategory);
    bool MoveCategory(bool subcategory, int step);

    // ---- Styles ----
    bool RemoveStyle();
    // Opens the style editor on a new style of the selected sub-category (add), whose cell goes last, or on the
    // selected style of the user's own, whose cell keeps its place; the order file follows a new or renamed
    // style. False when it was cancelled or nothing could be edited.
    bool EditStyle(bool add);
    bool MoveStyle(int step);
    // Stops the loader, empties the grid and loads the selected sub-category again.
    void RefreshStyleGrid();
    bool IsLoading() const;

    QListWidget* GetList(bool subcategory) const;
    QListWidget* GetStyleGrid() const;
    QString GetSelected(bool subcategory) const;

    // Both stop the loader first.
    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;

private:
    void FillCategoryList();
    void FillSubcategoryList();
    void OnCategoryChanged();
    void UpdateCategoryButtons();
    void UpdateStyleButtons();
    void SaveOrder(bool subcategory);
    void SaveStyleOrder();
    void StopLoader();
    void AddStyleCell(const QString& path, const QImage& preview);
    // Asks for a name; empty when the person cancels.
    QString AskName(const QString& caption, const QString& text) const;
    // Runs the handler on a click of the button; the button shows the skin's picture (its text where the skin
    // has none) and the tooltip of string tip.
    void Connect(int id, void (CGraphicStyleManager::*handler)(), const char* picture, unsigned tip);
    void OnAddCategory();
    void OnAddSubcategory();
    void OnRemoveCategory();
    void OnRemoveSubcategory();
    void OnRenameCategory();
    void OnRenameSubcategory();
    void OnCategoryUp();
    void OnCategoryDown();
    void OnSubcategoryUp();
    void OnSubcategoryDown();
    void OnRemoveStyle();
    void OnAddStyle();
    void OnEditStyle();
    void OnStyleUp();
    void OnStyleDown();

    CVantilDoc* m_document = nullptr;
    std::unique_ptr<CGraphicStyleLoadThread> m_loadThread;
    // Raised whenever the grid is emptied: cells posted for an earlier grid are dropped.
    std::uint64_t m_generation = 0;
    // Lives exactly as long as this object's own part: work posted by the style threads checks it first, since
    // the window under it outlives that part.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_loading = false;
};
