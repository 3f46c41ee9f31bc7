#pragma once
// FramePane: the studio pane of the project's picture frames. A frame is dragged onto the page at its size there and
// inserted where it was dropped, as one undo step; dropped on another cell of the pane it takes that place.
#include "panes/AssetPane.h"

class FramePane : public AssetPane {
public:
    static constexpr int kPaneId = 27;
    static constexpr int kShowHideCommand = 2330;

    FramePane();

    // Dropped on a picture, or on a frame holding one, the frame takes its place with the picture inside (one
    // undo step); elsewhere it is a new object.
    bool DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab) override;
    // The picture, or the frame holding one, under the point that a frame would re-frame; null for none.
    static CPtr<CBaseDo> TargetAt(CVantilView& view, const QPoint& clientPoint);
    // While a frame is dragged over a point of the view (none: outside every view): the target there is
    // outlined by the view's tool. True over a target.
    bool HoverAt(CVantilView* view, const QPoint& clientPoint);
    // A drop on the pane's own grid moves the dragged frame to the cell dropped on, in the pack too.
    bool DropOnWindow(int index, QWidget* window, const QPoint& screenPoint) override;
    // The page's selection makes one frame (a frame copied, a picture framed, other objects drawn into a
    // picture first), kept under 12 inches; each dropped picture file makes a frame at most 6 inches. True when a
    // frame was added.
    bool AddAssetsFromDrop(const QMimeData* data) override;
    // Moves the frame at from to the place of to, in the grid and in the pack; false when nothing moved.
    bool MoveFrame(int from, int to);

protected:
    bool HideDragWindowAt(const QPoint& screenPoint) override;
    void OnDragFinished() override;
    std::unique_ptr<QWidget> MakeDragWindow(int index, const QPointF& grab) override;
    std::vector<CPtr<CBaseDo>> CopyObjects(CAsset& asset) override;
    CPtr<CAsset> MakeAsset(const std::vector<CPtr<CBaseDo>>& objects) override;

private:
    bool Reframe(const CPtr<CBaseDo>& placed, const CPtr<CBaseDo>& target);
    void highlight(CVantilView* view, const CPtr<CBaseDo>& target);
};
