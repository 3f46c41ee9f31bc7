#pragma once
// MivoPageTypeGrid: the page types of its own page-type folder under a heading per category ("Cards - A" for a
// sub-category), one picture cell each. Cells start as placeholders; a worker reads the template projects'
// summaries in parallel and hands each thumbnail and page model to the user-interface thread, which puts them
// into the cell. A preselected page type is selected as soon as its cell is filled, else the custom cell once
// every thumbnail is in.
#include "document/PageTypeLoader.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <QImage>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class CVnDocModel;

// What a page-type cell knows: the project kind of its category, its page type, and once its template has
// been read the template's page model (with that kind) and full path.
struct PageTypeCellData {
    int documentType = 0;
    PageTypePtr pageType;
    std::shared_ptr<const CVnDocModel> docModel;
    QString templatePath;
};

// One template to read and what reading it gave.
struct PageTypeThumbnailJob {
    QString templatePath;
    int documentType = 0;
};
struct PageTypeThumbnail {
    QImage thumbnail;
    std::shared_ptr<const CVnDocModel> docModel;
};
// Reads the jobs' summaries (in parallel unless serial), calling done(index, result) for each template that
// is a readable project, from whichever thread read it; stops early once cancel is set.
void ReadPageTypeThumbnails(const std::vector<PageTypeThumbnailJob>& jobs, const std::atomic<bool>& cancel,
                            bool serial, const std::function<void(int, PageTypeThumbnail)>& done);

class MivoPageTypeGrid : public OrvexUiGdi::NavigableGridCategoryCtrl, public PageTypeLoader {
public:
    static constexpr int kDefaultCellSize = 116;
    static constexpr int kCellStyle = 4;

    class Cell : public OrvexUiGdi::CBitmapCell {
    public:
        explicit Cell(PageTypeCellData data);
        const PageTypeCellData& GetPageTypeData() const { return m_data; }
        PageTypeCellData& GetPageTypeData() { return m_data; }

    private:
        PageTypeCellData m_data;
    };

    explicit MivoPageTypeGrid(QWidget* parent = nullptr);
    // Waits for the worker.
    ~MivoPageTypeGrid() override;

    int cellWidth = kDefaultCellSize;
    int cellHeight = kDefaultCellSize;
    PageTypePtr preselected;
    bool matched = false;
    bool includeContent = true;
    bool restrictedTypes = false;

    // Stops the worker, clears the grid, loads the folder the settings name and fills the grid.
    void Reload(bool loadPreviews, const QString& valueName = QString());
    // The same for a given folder.
    void ReloadFolder(const QString& folder, bool loadPreviews);
    // The data of the selected cell, or of the keyboard's current cell; null when none.
    const PageTypeCellData* GetSelectedData() const;
    const PageTypeCellData* GetFocusedData() const;
    // Scrolls the category's heading to the top: the heading of that exact title, else the first of its
    // sub-categories ("<name> - <sub-category>"). False when there is none.
    bool ScrollToCategory(const QString& name);
    // Every page-type cell, in grid order.
    const std::vector<Cell*>& GetPageTypeCells() const { return m_cells; }

    // Thumbnails
    bool IsReadingThumbnails() const { return m_reading; }
    // Cancels the worker and waits for it.
    void StopThumbnails();
    // Called on the user-interface thread for each filled cell (done false) and once at the end (cell null,
    // done true); for the owners' tests.
    using ThumbnailListener = std::function<void(Cell* cell, bool done)>;
    void SetThumbnailListener(ThumbnailListener listener) { m_listener = std::move(listener); }

protected:
    // Headings are not selectable.
    bool OnItemChanging(OrvexUiGdi::CGridCategoryCell* cell) override;
    void OnThumbnailReady(Cell* cell, bool done);

private:
    void fill();
    void addPageTypes(OrvexUiGdi::CGridCategoryInfo* heading, const std::vector<PageType>& pageTypes,
                      int documentType);
    void startThumbnails();
    void thumbnailArrived(quint64 generation, int index, PageTypeThumbnail result);

    QImage m_customBitmap;
    QImage m_loadingBitmap;
    std::vector<Cell*> m_cells;
    Cell* m_customCell = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    bool m_reading = false;
    // The read is asked for and starts when the event loop next runs.
    bool m_startPending = false;
    // Results of an earlier fill that arrive late are dropped.
    quint64 m_generation = 0;
    ThumbnailListener m_listener;
};
