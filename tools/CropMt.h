#pragma once
// CCropMt: the crop tool. Cropping here means grouping: a crop group is a picture frame of the cropped style
// whose content shape is the crop shape and whose other children are what it crops. Chosen with one ordinary
// object selected, the tool marks it pending and crops it (with a rectangle of its own frame) on the first press
// or command. While the crop shape of a crop group is selected, a drag inside it pans the cropped content,
// buttons zoom it by 10 % and turn it by 90 degrees, the frame handles resize the crop shape, and the crop
// shape can be replaced by another quick shape. Every change is one undo step.
//
// Threads: the overlay copy of the crop group is made under the tool lock, which the drag's start takes too.
#include "tools/SelectMt.h"

#include <array>
#include <utility>

class CBaseDo;
class CCmdUI;
class CSelection;

class CCropMt : public CSelectMt {
public:
    // The pan drag's hit mode.
    static constexpr int kHitPan = HitMode::Tool;

    CCropMt();
    ~CCropMt() override;

    // ---- Identity ----
    QString GetToolClassName() const override { return QStringLiteral("CCropMt"); }
    bool IsSelectTool() const override { return false; }
    bool IsToggleTarget() const override { return false; }

    // ---- Switching ----
    void OnActivate() override;
    void OnDeactivate() override;
    void OnToolChange(IViewMouseTool* next) override;
    // Stays while a crop is being set up or the crop shape of a crop group is selected; otherwise hands over
    // as the select tool does.
    bool AdaptToSelection() override;

    // ---- Press and the pan drag (tile points) ----
    void OnButtonDown(UINT flags, const CPoint& point) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void ResetDragState() override;
    bool DrawsDragRect() const override { return false; }
    bool HasHandleFrame() const override { return false; }
    bool AllowsSmoothOutlines() const override { return false; }
    // A crop mark is part of its handle: a press on it scales the crop shape as the handle does.
    std::pair<unsigned, DragKind> HitTestHandles(const CPoint& tile) const override;

    // ---- Overlay ----
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    void RenderSelectionOutlines(OrvexGDI::CAlphaBitmapRC* context, bool skipLarge) override;
    void RenderHandle(OrvexGDI::CRenderContextStack& context, unsigned kind, const CRect& tileRect) const override;
    CRect GetFeedbackBounds() const override;
    void AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after) override;
    void BuildContextBar() override;
    void OnContextBarBuilt() override;
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

    // ---- Crop operations ----
    // The crop group whose crop shape is selected: the single selected object's parent when that is a picture
    // frame; null otherwise.
    CPtr<CBaseDo> GetCropGroup() const;
    // The single selected object waits to be cropped.
    void MarkCropPending();
    CPtr<CBaseDo> GetPendingObject() const { return m_pendingObject; }
    // Crops the single selected object with a rectangle of its own frame, as one undo step, and selects the
    // new crop shape.
    void CropPendingObject();
    // A rectangle quick shape over the selection's frame, made by the tool.
    CPtr<CBaseDo> CreateDefaultCropShape() const;
    // Inserts a copy of shape over the single selected object and crops the object with it (one undo step);
    // the copy, or null when nothing was done.
    CPtr<CBaseDo> InsertCropShape(const CPtr<CBaseDo>& shape, CSelection& selection, const CPtr<CBaseDo>& parent,
                                  int position);
    // Scales (factor) or turns (hundredths of a degree) the cropped content about the selection's centre.
    void ZoomContents(double factor);
    void RotateContents(int angle);
    // Replaces the selected crop shape by a quick shape of type over the same frame (one undo step "Change Crop
    // Shape"); nothing when it is of that type already.
    void ChangeCropShape(int type);
    int GetCropShapeType() const { return m_cropShapeType; }
    void SetCropShapeMode(bool on);
    bool IsInCropShapeMode() const { return m_cropShapeMode; }
    bool IsThirdsGridShown() const { return m_thirdsGrid; }
    // The pan offset of the running drag, in spread space.
    CSize GetPanOffset() const;

    // The thirds grid of a crop shape's untransformed bounds: two verticals, then two horizontals, each kept
    // 3000 units inside the bounds.
    using GridLine = std::pair<CPoint, CPoint>;
    static std::array<GridLine, 4> ThirdsGridLines(const CRect& bounds);

    // ---- Commands ----
    void OnZoomIn();
    void OnZoomOut();
    void OnRotateAnticlockwise();
    void OnRotateClockwise();
    void OnToggleThirdsGrid();
    void OnUpdateThirdsGrid(CCmdUI* cmdUI);
    void OnBack();
    void OnCropShape();
    void OnUpdateCropShape(CCmdUI* cmdUI);
    void OnCropShapeFlyout(UINT id);

protected:
    DECLARE_MESSAGE_MAP()

private:
    class CPanDrag;

    // Crops the pending object first when a crop is being set up.
    void cropPendingFirst();
    // Step 3 of the pan: shows the real crop group again and submits the pan by offset when it moved.
    void finishPan(const CSize& offset);
    // A copy of the crop group for the overlay whose large pictures are reduced to about their size on the
    // device (spread to device pixels).
    CPtr<CBaseDo> makePanCopy(const CBaseDo& group, const O2DLtGeneral& spreadToDevice) const;

    bool m_thirdsGrid = false;
    int m_cropShapeType = 0;
    bool m_converting = false;
    bool m_cropShapeMode = false;
    // Whether the tool is the view's tool (selection changes deactivate and activate it without a switch).
    bool m_active = false;
    bool m_leaving = false;
    CPtr<CBaseDo> m_pendingObject;
    // The crop group kept selected after Back from its content.
    CPtr<CBaseDo> m_returnedGroup;
    // The overlay's copy of the crop group during a pan, where its content was last moved to, and the device
    // mapping it was made for (the tool lock).
    CPtr<CBaseDo> m_panCopy;
    CSize m_panCopyOffset;
    O2DLtGeneral m_panCopyDevice;
    // The crop group hidden from the document's drawing while its copy follows the mouse.
    CPtr<CBaseDo> m_hiddenGroup;
};
