#pragma once
// BackgroundPane: the studio pane of the project's backgrounds. A double-click puts a background on the first page of the
// current spread, a drop on the page under the pointer, and Remove clears the current spread's first page;
// each is one undo step.
#include "panes/AssetPane.h"
#include "platform/win/Point.h"

#include <optional>

class BackgroundPane : public AssetPane {
public:
    static constexpr int kPaneId = 26;
    static constexpr int kShowHideCommand = 2329;

    BackgroundPane();
    static constexpr int kRemoveButton = 33468;

    int OnCreate(CREATESTRUCT* create);
    void OnDoubleClickAsset(int index) override;
    bool DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab) override;
    // Takes the background off the first page of the view's current spread.
    void OnRemoveBackground();
    DockPaneButton* GetRemoveButton() const { return m_removeButton; }

    DECLARE_MESSAGE_MAP()

protected:
    std::vector<CPtr<CBaseDo>> CopyObjects(CAsset& asset) override;

private:
    bool apply(CVantilView& view, const std::vector<CPtr<CBaseDo>>& objects, std::optional<CPoint> clientPoint);

    DockPaneButton* m_removeButton = nullptr;
};
