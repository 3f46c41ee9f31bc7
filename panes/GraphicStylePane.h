#pragma once
// GraphicStylePane: the studio pane "Styles". It shows the graphic styles of one category, one section per
// sub-category, their previews arriving from a loader thread per section; a click applies a style to the
// selection as one step. Find Style... searches every style's tags and name. The two sliders set or remove
// the selection's material depth and feather edge, one step on release. The pane's menus add categories and
// sub-categories and delete styles; adding, editing and copying styles goes through the style editor's
// launcher and is disabled until the editor is installed.
#include "panes/VNDockPane.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CCmdUI;
class CGraphicStyle;
class OCWorkerThread;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QSlider;

class GraphicStylePane : public VNDockPane {
public:
    static constexpr int kPaneId = 6;
    static constexpr int kShowHideCommand = 1913;
    enum ControlId { kGrid = 1971, kCategoryBox = 1979, kDepthSlider = 33472, kFeatherSlider = 33473 };
    enum Command {
        kAddStyle = 2959, kEditStyle = 2960, kDeleteStyle = 2961, kCopyStyle = 2962, kAddCategory = 2963,
        kAddSubcategory = 2964, kFindStyle = 2965, kStyleManager = 2947, kSmallSwatch = 33677,
        kLargeSwatch = 33678, kListView = 33679
    };
    // What a grid item is (its kind role).
    // A project cell shows a style kept with the project ("My Bravane"), by its index there.
    enum CellKind { kStyleCell = 0, kProjectCell = 1, kAddCell = 2, kSectionCell = 3 };
    static constexpr int kPathRole = 0x0100;   // Qt::UserRole
    static constexpr int kKindRole = 0x0101;
    static constexpr int kIndexRole = 0x0102;

    GraphicStylePane();
    ~GraphicStylePane() override;

    void OnUpdatePane(int hint, OCObject* hintObject) override;
    bool CatchesUpLater(int code) const override;
    void OnPaneShown() override;
    int GetHelpContext() const override { return 165; }
    int GetShowHideCommand() const override { return kShowHideCommand; }
    CMenu* GetPaneMenu() override;

    // ---- Categories and the grid ----
    // "My Bravane" (the project's own styles), then the category folders of every style folder, in their order.
    void FillCategoryList();
    bool IsProjectCategoryShown() const;
    QString GetCurrentCategory() const;
    // Shows category (letter case aside); false when it is not listed.
    bool SelectCategory(const QString& category);
    // Stops the loaders, empties the grid and loads the current category again.
    void RefreshGrid();
    // Searches every style for text (letter case aside): one section, "Searching..." until it ends.
    void FindStyles(const QString& text);
    // Whether a loader or the search still runs.
    bool IsLoading() const { return m_running > 0; }
    // Loader and search threads that finished since the pane was made.
    int GetFinishedCount() const { return m_finished; }

    // ---- Styles ----
    // The style of the cell applied to the selection (one step); nothing without a selection. A file that
    // no longer reads as a style is reported and applies nothing.
    bool ApplyCell(int row);
    // The cell's style dragged onto the page and let go at screenPoint: the object there, selected or not,
    // takes it as one step; nothing happens off the pane's view or over empty page.
    bool DropCell(int row, const QPoint& screenPoint);
    bool CanRunCommand(int command, int row) const;
    bool RunCommand(int command, int row);
    // Asks, then puts the style's file in the trash (only files of the user's style folder).
    bool DeleteStyle(int row);
    // Asks for a name and makes the folder in the user's style folder: a category, or a sub-category of the
    // current one.
    bool AddCategory(bool subcategory);
    void OnGridContextMenu(const QPoint& at);

    // ---- Material ----
    // The sliders follow the first selected object; disabled without a selection.
    void UpdateMaterialSliders();
    // The slider's value goes to the selection: 0 removes the effect, another value sets it (one step).
    void OnSliderReleased(QSlider* slider);

    QListWidget* GetGrid() const { return m_grid; }
    QComboBox* GetCategoryBox() const { return m_categories; }
    QSlider* GetDepthSlider() const { return m_depth; }
    QSlider* GetFeatherSlider() const { return m_feather; }

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnCellView(UINT id);
    void OnUpdateCellView(CCmdUI* ui);
    void OnPaneCommand(UINT id);
    void OnStyleManager();
    void OnUpdatePaneCommand(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    struct Section;

    // The category shown last time (or the shipped one) when the grid is still empty.
    void ShowFirstCategory();
    void StopThreads();
    void StartLoader(const QString& category, const QString& subcategory);
    // Hands a load or search thread's cells and its end to the grid it was started for, then starts it.
    template <class Thread, class CellSignal>
    void startThread(std::unique_ptr<Thread> thread, CellSignal& cells, int section, bool search);
    int AddSection(const QString& name);
    // On the user-interface thread, for the section of the current generation only.
    void AddStyleCell(int section, const QString& path, const QImage& preview);
    // The project's styles, then the add cell.
    void FillProjectSection();
    void FinishSection(int section, bool search);
    std::unique_ptr<CGraphicStyle> LoadCellStyle(int row, QString* name = nullptr) const;
    int CellIndex(int row) const;
    void ApplyCellView();
    // Follows a press on a style cell: past the drag distance it is a drag, which the release drops.
    bool OnGridMouse(QEvent* event);
    int CellKind(int row) const;
    QString CellPath(int row) const;
    QString SectionFolder(int row) const;

    QComboBox* m_categories = nullptr;
    QListWidget* m_grid = nullptr;
    QLabel* m_depthLabel = nullptr;
    QLabel* m_featherLabel = nullptr;
    QSlider* m_depth = nullptr;
    QSlider* m_feather = nullptr;
    int m_cellSize = 68;
    bool m_searching = false;
    std::vector<Section> m_sections;
    std::vector<std::unique_ptr<OCWorkerThread>> m_threads;
    // Raised whenever the grid is emptied: what a thread posted for an earlier grid is dropped.
    std::uint64_t m_generation = 0;
    // Lives exactly as long as this object's own part: work posted by the style threads checks it first, since
    // the window under it outlives that part.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    int m_running = 0;
    int m_finished = 0;
    int m_menuRow = -1;
    // The style cell a press on the grid started a drag from; -1 when none.
    int m_dragRow = -1;
    bool m_dragging = false;
    QPoint m_dragStart;
    bool m_updatingSliders = false;
};
