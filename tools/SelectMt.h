#pragma once
// CSelectMt: the selection tool, the view's default tool and where "Toggle Tool" returns to. Around the selection
// frame it offers handles: eight that scale (the opposite handle, or with Ctrl the centre, stays; corners keep
// the proportions unless Shift is held), one that rotates about the rotation centre (15-degree steps with
// Shift), four edge-centre handles that shear with the opposite edge fixed, and the rotation centre itself. A
// finished handle drag is one undoable command; a rotate or shear released with Ctrl transforms copies. The
// tool hands over to the select variant that the selected objects ask for.
#include "tools/BaseMt.h"
#include "tools/HairlineOutlines.h"
#include "tools/HandleGeometry.h"

#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

#include <utility>
#include <vector>

class CBaseDo;
class CCmdUI;
class CHandleDrag;
class OCCmd;
class CClipFrameDo;
class SelectionFeedback;
class SnappingManager;
namespace OrvexGDI {
class CGDIFont;
class CLtBitmap;
class CRenderContextStack;
}

class CSelectMt : public CBaseMt {
public:
    CSelectMt();
    ~CSelectMt() override;

    // ---- Identity ----
    QString GetToolClassName() const override { return QStringLiteral("CSelectMt"); }
    bool IsToggleTarget() const override { return true; }
    bool IsSelectTool() const override { return true; }

    // ---- Hit testing and the handle drag, as the base dispatches them (tile points) ----
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void OnDragStart() override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void OnDragMove(UINT flags) override;
    void OnDragFinished(UINT flags) override;
    void ResetDragState() override;
    bool SnapsOnHover() const override { return m_hitMode == HitMode::Transform; }
    bool DrawsDragRect() const override { return m_dragKind == DragKind::None || m_hitMode != HitMode::Transform; }
    bool HasHandleFrame() const override;

    // ---- Handing over ----
    // With nothing selected a variant gives way to the plain select tool; otherwise, when every selected object
    // asks for the same select tool and the view has one, that tool becomes current. Always true.
    bool AdaptToSelection() override;

    // ---- Handles under the mouse ----
    // The handle kind and drag kind under a tile point (0 and none when none).
    virtual std::pair<unsigned, DragKind> HitTestHandles(const CPoint& tile) const;
    // The index of the first point within tolerance (tile units); none for an empty or mismatched list.
    static int FindHandleNear(const HandleGeometry::HandleList& handles, const CPoint& tile, int tolerance);

    // ---- Handle lists, in frame space ----
    virtual HandleGeometry::HandleList GetScaleHandles() const;
    virtual HandleGeometry::HandleList GetRotateHandles() const;
    virtual HandleGeometry::HandleList GetShearHandles() const;
    virtual HandleGeometry::HandleList GetCentreHandles() const;
    virtual bool ShowsRotationCentre() const { return IsSelectTool(); }

    // ---- Drags (flags: MK_SHIFT, MK_CONTROL) ----
    // The hooks of each kind of handle drag, which the running drag (tools/HandleDrag.h) runs through.
    virtual void BeginScaleDrag();
    virtual void BeginRotateDrag();
    virtual void BeginCentreDrag();
    virtual void ScaleDragStep(UINT flags);
    virtual void RotateDragStep(UINT flags);
    virtual void ShearDragStep(UINT flags);
    virtual void CentreDragStep(UINT flags);
    virtual void FinishScaleDrag(UINT flags);
    virtual void FinishRotateDrag(UINT flags);
    virtual void FinishShearDrag(UINT flags);
    virtual void FinishCentreDrag(UINT flags);
    void ClearScaleOutline();

    // Replaces the selection by copies of its objects, as one undo step with that text; the originals stay.
    void DuplicateSelection(const QString& undoText);
    // A double click at a tile point: resets the rotation centre, straightens a rotation or removes a shear.
    void DoubleClickAction(const CPoint& tile) override;

    // ---- Feedback ----
    // The live transform of the running handle drag, in frame space; the identity otherwise.
    O2DLtGeneral GetExtraTransform() const override;
    // The resource id of the cursor for the current hit mode; 0 for the base cursor.
    int GetCursorId() const;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    // The drag read-out in hit mode 18; the base's outside it.
    bool GetDragGeometry(SelectionFeedback& feedback) const override;
    // The direction that picks a frame handle's cursor (hundredths); 0 for any other kind.
    static int GetHandleAngle(unsigned kind);
    int GetHalfHandleTile() const;
    // The text of the rotate drag's angle label: the angle the selection will have.
    QString GetAngleLabelText() const;
    // Where that label goes under a rotation centre (tile space), in the context's current font.
    CRect GetAngleLabelBox(OrvexGDI::CRenderContextStack& context, const CPoint& centre, const QString& text) const;
    CSize GetPixelTile() const;

    // ---- Overlay ----
    // The tile area the overlay redraws: the whole window at rest, only what the drag touches while dragging.
    CRect GetFeedbackBounds() const override;
    // A tile rectangle grown by what the handles' labels need: the centre marker at rest, the centre or the
    // angle label during a centre or rotate drag.
    CRect GrowForHandleLabels(const CRect& tileRect) const;
    void GrowForDragLabel(CRect& rect) const override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    void AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after) override;
    void BuildContextBar() override;
    // Draws the handles, the rotation-centre marker and the feedback of a running drag into an overlay
    // context whose transform maps tile space to device pixels.
    virtual void RenderSelectionFeedback(OrvexGDI::CRenderContextStack& context) const;
    // What each kind of handle drag adds over the frame and handles: the size label of a scale, the centre, angle
    // label and arm of a turn, the moved centre's ring. A slant adds nothing: the slanted frame, outlines and
    // handles say all there is. Tools with handles of their own draw their drags' read-outs through these too.
    virtual void RenderScaleFeedback(OrvexGDI::CRenderContextStack& context) const;
    virtual void RenderRotateFeedback(OrvexGDI::CRenderContextStack& context) const;
    virtual void RenderShearFeedback(OrvexGDI::CRenderContextStack& context) const;
    virtual void RenderCentreFeedback(OrvexGDI::CRenderContextStack& context) const;
    // How far the labelled rectangle stands turned on screen, in hundredths of a degree.
    virtual int LabelTurnAngle() const { return 0; }
    // One scale handle of the given kind, its square in tile space.
    virtual void RenderHandle(OrvexGDI::CRenderContextStack& context, unsigned kind, const CRect& tileRect) const;
    // The size label of a rectangle in spread coordinates: its width below it and its height at its right (at
    // its left when LabelTurnAngle lies in the first or third quadrant), each a dimension line with the length
    // as text.
    void RenderLabel(OrvexGDI::CRenderContextStack& context, const CRect& spreadRect, bool width, bool height) const;
    // The on-canvas buttons in both bars: caption-bar commands and icon-bar commands.
    void GetCanvasButtons(std::vector<int>& captions, std::vector<int>& icons) const;
    using CBaseMt::GetCanvasButtons;
    // The commands of the context toolbar (0 separates groups) and the help topic it sets.
    virtual std::vector<int> BuildContextBarCommands(int* helpTopic) const;

    // ---- Move icon: beside the frame's left-top corner; a press there moves the selection ----
    bool IsMoveIconEnabled() const { return m_moveIconEnabled; }
    void SetMoveIconEnabled(bool on) { m_moveIconEnabled = on; }
    // Just outside the frame's left-top corner, in frame space; empty when no icon is offered (nothing
    // selected, a frame of one unit or less either way, or the crop tool current).
    CRect GetMoveIconRect() const;
    // Where the icon is drawn and pressed, in tile space; empty when none is offered.
    CRect GetMoveIconTileRect() const;
    bool IsOnMoveIcon(const CPoint& tile) const;

    // ---- Key-frame markers (keyframe animations) ----
    // One frame of the selected object's animation run: where the object stands on that frame's spread.
    struct KeyFrameMarker {
        CPoint centre;   // spread coordinates
        CRect square;    // spread coordinates; what a press hits
        int spread = -1;
        bool ghost = false;       // a tweened frame, not a key
        bool highlight = false;   // between the keys around the selected object
    };
    // Rebuilds the markers: in a keyframe-animation document with one selected object that lies in no
    // container, one per member of its run, except where the object itself stands.
    void UpdateKeyFrameMarkers();
    const std::vector<KeyFrameMarker>& GetKeyFrameMarkers() const { return m_keyFrameMarkers; }
    // The motion path of an object's run and the markers, drawn into an overlay whose transform maps tile
    // space to device pixels. Nothing for a path with no extent.
    void RenderAnimationPath(OrvexGDI::CRenderContextStack& context, const CBaseDo& object) const;
    // The index of the marker whose square holds a tile point; -1 for none.
    int FindKeyFrameMarker(const CPoint& tile) const;
    void UpdateDragRects() override;

    // ---- Crop frames (the commands between a picture frame and what it crops) ----
    // A crop is being set up: the crop tool crops the single selected object on its first press or command.
    bool IsInCropEdit() const { return m_cropEdit; }
    void SetCropEdit(bool on) { m_cropEdit = on; }
    // Set when the user came back from a frame's content with Back: the crop tool then keeps the frame itself
    // selected when it becomes current (it reads and clears the flag).
    bool GetCropToolReturn() const { return m_cropToolReturn; }
    void SetCropToolReturn(bool on) { m_cropToolReturn = on; }
    // The selected picture frame's content becomes the selection and the crop tool takes over in its
    // crop-shape mode; nothing unless exactly one picture frame is selected.
    void OnCrop();
    // The objects a single selected picture frame crops become the selection.
    void OnSelectCroppedObjects();
    // A single selected crop frame's frame artwork becomes the selection.
    void OnSelectFrameObject();
    // From objects inside a picture frame back to the frame, with the crop tool current.
    void OnBack();
    void OnUpdateUncrop(CCmdUI* cmdUI);
    // Removes the crop of the single selected picture frame (or of the frame the selected object lies in).
    void OnUncrop();
    // Moves a crop frame's cropped objects out onto the spread as one step "Uncrop Frame".
    void UncropFrame(const CPtr<CClipFrameDo>& frame);

    // ---- State ----
    // The handle and drag kind under the mouse at the last hit test (and of the drag it started).
    unsigned GetHandleKind() const { return m_handleKind; }
    DragKind GetDragKind() const { return m_dragKind; }
    // The handle drag running; null between drags.
    const CHandleDrag* GetHandleDrag() const;
    // The anchor cell of the running resize, or of the last one finished.
    int GetAnchorCell() const;
    // The live values of the running drag; at rest (0, 1.0, 0, identity) when none of that kind runs.
    int GetRotationDelta() const;
    double GetShearFactor() const;
    int GetShearMode() const;
    O2DLtGeneral GetLiveScale() const;
    bool ShowsCentreMark() const { return m_showCentreMark; }
    // Whether the key-frame markers take presses (the text tools keep them as pictures only).
    virtual bool TakesKeyFrameMarkerPresses() const { return true; }

protected:
    void setHitMode(int mode) { SetHitMode(mode); }
    CSelection* selection() const;
    // Object transform of the selection (identity for several objects).
    O2DLtGeneral objectTransform() const;
    // Frame space to tile space and back.
    O2DLtGeneral frameToTile() const;
    O2DLtGeneral tileToFrame() const;
    O2DLtGeneral spreadToTile() const;
    O2DLtGeneral tileToSpread() const;
    int selectionSpread() const;
    // A length of screen pixels in tile units.
    int pixelsToTile(int pixels) const;
    SnappingManager* snapping() const;
    // Runs change between the selection-edit notifications, as a command group that undo never sees.
    void EditSelection(const std::function<void(CSelection&)>& change);

    DECLARE_MESSAGE_MAP()

private:
    friend class CHandleDrag;
    friend class CScaleHandleDrag;
    friend class CRotateHandleDrag;
    friend class CShearHandleDrag;
    friend class CCentreHandleDrag;

    // A single selected export overlay's veil goes where the live transform takes the rectangle.
    void moveExportOverlayVeil(const O2DLtGeneral& live);

    template <class Drag>
    Drag* runningDrag() const
    {
        return dynamic_cast<Drag*>(GetDrag());
    }
    // Submits a finished rotate or shear as one step, after copying the selection when Ctrl was held and every
    // object can be copied (the copy undoes with the transform).
    void submitTransform(const CPtr<OCCmd>& command, UINT flags, unsigned copyTextId);
    void OnUpdateEnabled(CCmdUI* cmdUI);

    QString statusText() const;
    bool hasLockedSelection() const;
    bool canShear() const;
    void renderScaleLabel(OrvexGDI::CRenderContextStack& context) const;
    void renderRotateReadOut(OrvexGDI::CRenderContextStack& context) const;
    void renderCentreHandle(OrvexGDI::CRenderContextStack& context) const;
    void renderCroppingFrameOutline(OrvexGDI::CRenderContextStack& context) const;
    void renderKeyFrameMarkers(OrvexGDI::CRenderContextStack& context) const;
    // The rotation centre as the overlay shows it, in tile space.
    CPoint shownCentreTile() const;
    void renderAngleLabel(OrvexGDI::CRenderContextStack& context, const CPoint& centre) const;
    void renderHandles(OrvexGDI::CRenderContextStack& context) const;
    // The handles and the drag kind's own feedback, over the frame and outlines.
    void finishSelectionFeedback(OrvexGDI::CRenderContextStack& context) const;
    void renderMoveIcon(OrvexGDI::CRenderContextStack& context) const;
    // The icon's size in paper units, and whether the selection offers it at all.
    CSize moveIconSize() const;
    bool offersMoveIcon() const;

    unsigned m_handleKind = 0;
    DragKind m_dragKind = DragKind::None;
    int m_anchorCell = 0;
    bool m_handingOver = false;
    bool m_cropEdit = false;
    bool m_cropToolReturn = false;
    // The drag's contours placed for one step, kept so that every step of a drag reuses the memory of the last.
    mutable O2DPolyPolygon m_dragPlaced;
    mutable CHairlineOutlines m_hairlines;
    std::vector<KeyFrameMarker> m_keyFrameMarkers;
    int m_hotKeyFrame = -1;
    bool m_moveIconEnabled = true;
    // "Move.png", looked up once.
    mutable CPtr<OrvexGDI::CLtBitmap> m_moveIcon;
    mutable bool m_moveIconLoaded = false;
};
