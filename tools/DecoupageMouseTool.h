#pragma once
// The two tools of decoupage sheets. DecoupageSelectMouseTool is the select tool while a sheet is selected: it
// selects, moves and transforms like the select tool but shows the decoupage controls on the context toolbar
// and an on-canvas Edit button. DecoupageMouseTool is the 3D decoupage tool: the same controls plus the choice
// of the layer end the edits address (first, top or all layers), kept across starts of the program.
#include "tools/SelectMt.h"

#include <utility>

class CCmdUI;
class DecoupageDrawObject;
struct DecoupageEdit;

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

    // ---- Layer handles ----
    // Kinds: the width (the size while the size is linked), the height, the horizontal and vertical offset.
    enum HandleKind : int { kWidthHandle = 0, kHeightHandle = 1, kXOffsetHandle = 2, kYOffsetHandle = 3,
                            kNoHandle = 4 };
    using Track = std::pair<CPoint, CPoint>;
    // The track of a kind beside the sheet's line bounds: away is its distance from them, inset how far its
    // ends stay inside their corners. An unknown kind gives an empty track at the origin.
    static Track HandleTrack(const CRect& bounds, int kind, int away, int inset);
    // Where along its track (0..1) a handle stands for the sheet's value of the selected end.
    static double HandleFraction(const DecoupageDrawObject& sheet, int kind, int selector);
    static CPoint PointAlong(const Track& track, double fraction);
    // The value a handle at the point asks for: a factor within the end's limits, or an offset in 0..1.
    static float HandleValueAt(const Track& track, int kind, int selector, const CPoint& point);
    static bool IsSizeLinked(const DecoupageDrawObject& sheet, int selector);
    static bool HasHeightHandle(const DecoupageDrawObject& sheet);
    // One edit of a kind with that value for the selected end.
    static DecoupageEdit HandleEdit(int kind, int selector, float value);

    // The first sheet of the selection, or null.
    DecoupageDrawObject* TrackedSheet() const;
    // In spread coordinates, at the view's present zoom.
    Track GetHandleTrack(int kind) const;
    CPoint GetHandlePosition(int kind) const;
    int GetHoveredHandle() const { return m_hoveredHandle; }
    int GetActiveHandle() const { return m_activeHandle; }

    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void DoubleClickAction(const CPoint& point) override;
    // The layer handles take the place of the select tool's transform handles, which are neither shown nor hit.
    HandleGeometry::HandleList GetScaleHandles() const override { return {}; }
    HandleGeometry::HandleList GetRotateHandles() const override { return {}; }
    HandleGeometry::HandleList GetShearHandles() const override { return {}; }
    HandleGeometry::HandleList GetCentreHandles() const override { return {}; }
    // At rest every layer handle shows; while one is dragged, only that one.
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    // Over a handle and while one is dragged, the value handle cursor; the select tool's elsewhere.
    bool GetCursor(HCURSOR& out) const override;
    // Over a handle its hint; while one is dragged, the value of the selected end ("Size: 90%").
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    // The read-out of a handle kind for the sheet's selected end.
    static QString HandleReadOut(const DecoupageDrawObject& sheet, int kind, int selector);
    // The read-out shown beside a hovered or dragged handle; empty elsewhere.
    QString GetDragLabelText() const override;
    // How far right and down of the dragged handle the label stands, in tile units: twice the handle size.
    int GetLabelOffset() const;
    // Where the label's top-left corner lies during a handle drag (tile space).
    CPoint GetDragLabelAnchor() const override;
    // Submits the edit the active handle asks for at the tile point; temporary while the drag goes on.
    bool SubmitHandleDrag(const CPoint& tilePoint, bool temporary);

protected:
    DECLARE_MESSAGE_MAP()

private:
    class HandleDrag;
    CPoint tileToSpread(const CPoint& tilePoint) const;
    std::vector<int> shownHandles() const;
    void renderLayerHandles(OrvexGDI::CAlphaBitmapRC& context) const;
    bool isDraggingHandle() const;

    int m_layerSelector = 2;
    int m_activeHandle = kNoHandle;
    int m_hoveredHandle = -1;
    CPoint m_dragStartPosition;
    CPoint m_dragStartPoint;
};
