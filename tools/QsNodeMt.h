#pragma once
// CQsNodeMt: the node tool for quick shapes. It offers only the shape's parameter handles on the plain
// selection behaviour: no transform handles and no new shapes. A picture frame whose content is a quick shape
// is edited through its content.
#include "tools/QShapeMt.h"

class CQsNodeMt : public CQShapeMt {
public:
    CQsNodeMt() : CQShapeMt(QStringLiteral("CQsNodeMt")) {}

    // A single quick shape, or a single picture frame holding one.
    bool AcceptsSelection(const CSelection* selection) const override;
    // A frame selected alone gives way to its content.
    void OnActivate() override;
    // Leaving with a frame's content selected selects the frame again.
    void OnDeactivate() override;
    // A selection this tool cannot edit goes to the node tool that fits it; otherwise the bar follows.
    bool AdaptToSelection() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;
    // The handle texts over and while dragging a handle; the plain tool's texts elsewhere, since nothing here
    // creates a shape.
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    // After the selection's own buttons, a Back button to the select tool.
    void AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after) override;
    // No transform handles.
    HandleGeometry::HandleList GetScaleHandles() const override { return {}; }
    HandleGeometry::HandleList GetRotateHandles() const override { return {}; }
    HandleGeometry::HandleList GetShearHandles() const override { return {}; }
    HandleGeometry::HandleList GetCentreHandles() const override { return {}; }

protected:
    bool CreatesShapes() const override { return false; }
};
