#pragma once
// MaterialPane: the studio pane of the project's materials (papers and textures to cut shapes from). A material is dragged
// onto the page at its size there and placed where it was dropped, as one undo step, with a notice that
// suggests the scissors.
#include "panes/AssetPane.h"

class MaterialPane : public AssetPane {
public:
    static constexpr int kPaneId = 29;
    static constexpr int kShowHideCommand = 2332;

    MaterialPane();

    bool DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab) override;

protected:
    std::unique_ptr<QWidget> MakeDragWindow(int index, const QPointF& grab) override;
    std::vector<CPtr<CBaseDo>> CopyObjects(CAsset& asset) override;
};
