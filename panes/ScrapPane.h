#pragma once
// ScrapPane: the studio pane of the project's embellishments. An embellishment is dragged onto the page at the size it will
// have there and its objects are placed together where it was dropped, as one undo step.
#include "panes/AssetPane.h"

class ScrapPane : public AssetPane {
public:
    static constexpr int kPaneId = 25;
    static constexpr int kShowHideCommand = 2328;

    ScrapPane();

    bool DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab) override;

protected:
    std::unique_ptr<QWidget> MakeDragWindow(int index, const QPointF& grab) override;
    std::vector<CPtr<CBaseDo>> CopyObjects(CAsset& asset) override;
};
