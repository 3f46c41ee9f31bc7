#pragma once
// The two tools of decoupage sheets. DecoupageSelectMouseTool is the select tool while a sheet is selected: it
// selects, moves and transforms like the select tool but shows the decoupage controls on the context toolbar
// and an on-canvas Edit button. DecoupageMouseTool is the 3D decoupage tool: the same controls plus the choice
// of the layer end the edits address (first, top or all layers), kept across starts of the program.
#include "tools/SelectMt.h"

class CCmdUI;
class DecoupageDrawObject;

class DecoupageSelectMouseTool : public CSelectMt {
public:
    static constexpr int kEditButton = 2688;

    QString GetToolClassName() const override { return QStringLiteral("DecoupageSelectMouseTool"); }
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;
    void AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after) override;

    void OnEdit();

protected:
    DECLARE_MESSAGE_MAP()
};

class DecoupageMouseTool : public CSelectMt {
public:
    static constexpr int kToolCommand = 2243;
    static constexpr int kLayerCombo = 2689;

    QString GetToolClassName() const override { return QStringLiteral("DecoupageMouseTool"); }
    bool IsSelectTool() const override { return false; }
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;
    // The tool stays while anything is selected; with nothing selected it hands over to the select tool.
    bool AdaptToSelection() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // Which end the edits address: 0 the first layer, 1 the top layer, 2 all layers.
    int GetLayerSelector() const { return m_layerSelector; }
    void SetLayerSelector(int selector);
    // A stored selector outside 0..2 reads 2.
    static int ReadStoredLayerSelector();

    void OnLayerChosen(NMHDR* header, LRESULT* result);
    void OnUpdateLayerCombo(CCmdUI* cmdUI);

protected:
    DECLARE_MESSAGE_MAP()

private:
    int m_layerSelector = 2;
};
