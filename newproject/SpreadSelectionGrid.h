#pragma once
// CSpreadSelectionGrid: the project's spreads as 180 x 180 pixel thumbnails in category 0, each cell with an
// optional check box. A cell asks the project's preview cache for its spread's picture the first time it is
// drawn and shows the loading picture meanwhile; the render arrives on the user-interface thread.
#include "platform/kernel/Ptr.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class CSpread;
class CVantilDoc;

// What a fill lists: Checked (cells start checked), All spreads (otherwise only one-page spreads), Check box.
struct SpreadGridOptions {
    bool checked = false;
    bool allSpreads = true;
    bool checkBox = true;
};

// Draws a thumbnail cell: the picture framed in grey and centred (growing a little while hot), or the loading
// picture while there is none; under it the check box and the name, centred together.
void DrawThumbnailCell(QPainter& painter, const QRect& rect, int state, const QImage& picture, const QImage& loading,
                       const QString& name, bool checkBox, bool checked);

class CSpreadSelectionGridCell : public OrvexUiGdi::CGridCategoryCell {
public:
    static constexpr int kCheckBoxSide = 13;

    CSpreadSelectionGridCell(CVantilDoc* document, CSpread* spread, bool checked, bool checkBox);
    ~CSpreadSelectionGridCell() override;

    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }
    bool HasCheckBox() const { return m_checkBox; }
    CSpread* GetSpread() const { return m_spread; }
    CVantilDoc* GetDocument() const { return m_document; }
    const QString& GetName() const { return m_name; }
    int GetSpreadIndex() const { return m_spreadIndex; }
    void SetSpreadIndex(int index) { m_spreadIndex = index; }
    bool HasPreview() const { return !m_preview.isNull(); }
    bool IsRendering() const { return m_rendering; }

    void Draw(QPainter& painter, const QRect& rect, int state) override;
    // Only the thumbnail view exists.
    void DrawList(QPainter& painter, const QRect& rect, int state) override;
    // A click flips a cell that shows a check box; a cell without one stays chosen.
    bool OnLButtonUp(const QPoint& point, const QRect& rect) override;

    // Asks the preview cache for the spread's picture, once in the cell's life.
    void StartPreview();
    // Stops a render still running; its result no longer reaches the cell.
    void AbortPreview();

private:
    void takePreview();

    CVantilDoc* m_document;   // not owned; outlives the cells
    CSpread* m_spread;        // not owned
    QString m_name;
    bool m_checked;
    bool m_checkBox;
    int m_spreadIndex = -1;
    QImage m_loading;
    QImage m_preview;
    bool m_started = false;
    bool m_rendering = false;
    std::shared_ptr<bool> m_alive;   // the render's callback reaches the cell only while it holds true
};

class CSpreadSelectionGrid : public OrvexUiGdi::CGridCategoryCtrl {
public:
    static constexpr int kCellSide = 180;

    explicit CSpreadSelectionGrid(QWidget* parent = nullptr) : CGridCategoryCtrl(parent) {}
    ~CSpreadSelectionGrid() override;

    // Adds the titled category 0 of 180 x 180 cells when there is none.
    OrvexUiGdi::CGridCategoryInfo* EnsureCategory(const QString& title);
    // Empties category 0 and lists the document's spreads by the options, each cell knowing its spread's index.
    void Fill(CVantilDoc* document, const SpreadGridOptions& options);
    // Stops every render still running (before the grid goes).
    void AbortPreviews();
    bool AnyChecked() const;
    std::vector<CSpreadSelectionGridCell*> GetCells() const;
    // The document's spreads at the checked cells' indexes, in grid order (null for an index out of range).
    std::vector<CPtr<CSpread>> GetCheckedSpreads() const;
};
