#pragma once
// LayoutPane: the studio pane of the project's page layouts. A double-click lays a layout onto the first page of the
// current spread, a drop onto the page under the pointer or onto a new page from the pages strip; each is one undo
// step. Nothing can be dropped onto it.
#include "panes/AssetPane.h"

class CSpread;

class LayoutPane : public AssetPane {
public:
    static constexpr int kPaneId = 28;
    static constexpr int kShowHideCommand = 2331;

    LayoutPane();

    void OnDoubleClickAsset(int index) override;
    bool DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab) override;
    // A drop on the pages pane's strip adds a page for the layout (when the project takes more pages) and lays
    // the layout onto it, as one undo step; otherwise it lays it onto the first page of the current spread.
    bool DropOnWindow(int index, QWidget* window, const QPoint& screenPoint) override;
    // Refuses every drop with a message.
    bool AddAssetsFromDrop(const QMimeData* data) override;

private:
    bool insertLayout(CVantilView& view, const CPtr<CSpread>& spread, int pageIndex, CAsset& asset, bool onNewPage);
};
