#pragma once
// CPlaceMt: the place tool. It holds a queue of things waiting to be placed (imported pictures, pasted objects):
// a click puts the current one at its natural size with its top-left at the click, a drag puts it into the
// dragged rectangle (in its proportions with Shift, about the start with Ctrl). Each placement is one undo step,
// "Insert Picture". When the queue runs empty the view returns to the tool it had before.
//
// The queue owns its placeables. Whatever empties it (placing the last one, Escape, switching tools, closing
// the view, a failed placement) lets go of the picture resources the document took for queued pictures that
// were never placed, so that nothing unused is saved with the project.
#include "controls/CommandIds.h"
#include "tools/BaseMt.h"
#include "view/ui/ViewMouseTool.h"

#include "platform/win/Size.h"

#include <QStringList>

#include <deque>
#include <memory>

class CInsertPictureListDialog;
class CPlaceable;
class CVantilDoc;

// One queued thing to place.
struct PlacementItem {
    std::unique_ptr<CPlaceable> placeable;
    CSize size;      // natural size, units of 1/72000 inch
    int value = 0;   // the tool button that started the placement, 0 for none
};

class CPlaceMt : public CBaseMt, public IViewPlacementTool {
public:
    // The tool's command: selecting it makes the select tool the one to return to.
    static constexpr UINT kCommand = kCmdPlaceTool;

    CPlaceMt();
    ~CPlaceMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CPlaceMt"); }

    // ---- The queue ----
    // Empties the queue, then queues the placeable and shows the list.
    void StartPlacement(std::unique_ptr<CPlaceable> placeable, const CSize& size, int value) override;
    void AddPlacement(std::unique_ptr<CPlaceable> placeable, const CSize& size, int value);
    // With several items queued, shows the Picture List of their thumbnails, whose choice the next click places;
    // hides it otherwise.
    void ShowPlacementList();
    // The Picture List; null before it was first needed.
    CInsertPictureListDialog* GetPlacementList() const { return m_pictureList.get(); }
    // Deletes every queued placeable, releasing the picture resources nothing in the document uses.
    void ClearPlacements() override;
    int GetPlacementCount() const { return static_cast<int>(m_queue.size()); }
    // The item the next click places: the chosen one, else the first; null for an empty queue.
    const PlacementItem* GetCurrentItem() const;
    int GetCurrentItemValue() const;
    // Chooses the item the next click places (the thumbnail strip's choice); out of range: the first.
    void SetCurrentIndex(int index);
    int GetCurrentIndex() const { return m_currentIndex; }

    // ---- Tool hooks ----
    void OnDeactivate() override;
    // Another tool takes over: the queue is emptied.
    void OnToolChange(IViewMouseTool* next) override;
    void OnCancelMode() override;
    bool CanStartPreview() const override { return false; }
    bool SnapsOnHover() const override { return true; }
    bool DrawsDragRect() const override { return false; }
    bool MovesFromInside() const override { return false; }
    bool HitTestsGuides() const override { return false; }
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    // The placement drag: a rectangle from the press (Shift keeps the item's proportions, Ctrl grows it about the
    // press), or a click, places the current item as one undo step.
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void ResetDragState() override {}
    void UpdateDragRects() override;
    CRect GetFeedbackBounds() const override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    void RenderSelectionBox(OrvexGDI::CAlphaBitmapRC*, bool) override {}
    void RenderSelectionOutlines(OrvexGDI::CAlphaBitmapRC*, bool) override {}
    void RenderSelectionFrame(OrvexGDI::CAlphaBitmapRC*) override {}
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    bool GetDragGeometry(SelectionFeedback& out) const override;

    // The rectangle the current drag would place into (spread coordinates of GetPlacementSpread); empty without
    // a drag.
    CRect GetPlacementRect() const;
    // The spread of the last placement drag; -1 before the first.
    int GetPlacementSpread() const { return m_spread; }

private:
    class CPlaceDrag;

    // The placement rectangle of a click at the drag start: the natural size (with Alt, the objects' own
    // size at 96 dpi), one inch square when that is empty.
    CRect clickRect(const PlacementItem& item) const;
    // Takes the current item out of the queue; returns to the previous tool when the queue is empty.
    std::unique_ptr<CPlaceable> takeCurrent();
    void releaseUnusedPictures(const std::deque<PlacementItem>& items);
    void closePlacementList();
    // Places the current item into rect (spread coordinates of the drag's spread) as one undo step.
    void place(CVantilView& view, const CRect& rect);

    std::deque<PlacementItem> m_queue;
    int m_currentIndex = -1;
    int m_spread = -1;
    CRect m_feedbackRect;   // spread coordinates, what the overlay shows
    // The document whose resources the queued pictures hold; the view may already have let go of it when the
    // tool is deleted.
    CVantilDoc* m_document = nullptr;
    std::unique_ptr<CInsertPictureListDialog> m_pictureList;
};

// Imports the picture files (in order, each at its natural size) and starts placing them with the view's place
// tool. Files that give no picture are skipped, and the user is told which and why in one message. The number
// of pictures queued.
int StartPicturePlacement(CVantilView& view, const QStringList& paths);
