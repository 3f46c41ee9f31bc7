#pragma once
// The drags of the select tool's frame handles. One drag is one object: made when a handle is pressed, fed every
// mouse move, then finished, when it yields the one command the drag amounts to, or cancelled, when it is dropped
// and the objects stay as they were. It holds the drag's live state (the live scale, the angle turned so far,
// the shear, the moved rotation centre and the outlines that follow the mouse), from which the tool draws its
// feedback, cursor, status text and read-out. Its start, steps and finish run through the tool's hooks of the
// drag kind (BeginScaleDrag, ScaleDragStep, FinishScaleDrag ...), so that a select variant can adjust them.
#include "tools/ToolDrag.h"
#include "tools/ToolModes.h"

#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"
#include "platform/win/WinTypes.h"

#include <memory>

class CSelection;
class CSelectMt;
class OCCmd;
class SelectionFeedback;
namespace OrvexGDI {
class CRenderContextStack;
}

class CHandleDrag : public CToolDrag {
public:
    // The drag of a drag kind on the handle of a kind; null (after a failed check) for a kind out of range.
    static std::unique_ptr<CHandleDrag> Make(CSelectMt& tool, DragKind kind, unsigned handleKind);
    ~CHandleDrag() override;

    DragKind GetKind() const { return m_kind; }
    unsigned GetHandleKind() const { return m_handleKind; }

    // ---- The drag's life, through the tool's hooks of its kind ----
    // On the press: takes the selection's outlines (when the drag moves them), then the tool's begin hook.
    void Start() override;
    // Every move and every Shift or Ctrl change (flags: MK_SHIFT, MK_CONTROL); the release runs the tool's
    // finish hook, which submits what the drag yields. A cancelled drag has changed nothing.

    // ---- Live feedback ----
    // The live transform in frame space; the identity for a drag that moves no object.
    virtual O2DLtGeneral GetLiveTransform(CSelection& selection) const;
    // Puts the live change into the read-out's frame rectangle and transform.
    virtual void AdjustReadOut(CSelection& selection, SelectionFeedback& feedback, CRect& rect,
                               O2DLtGeneral& transform) const;
    // Draws what the kind shows over the frame and handles.
    virtual void RenderFeedback(OrvexGDI::CRenderContextStack& context) const;
    // Whether the selection's outlines follow the mouse (all kinds but the rotation centre's).
    virtual bool MovesOutlines() const { return true; }
    const O2DPolyPolygon& GetClosedOutlines() const { return m_closed; }
    const O2DPolyPolygon& GetOpenOutlines() const { return m_open; }

protected:
    CHandleDrag(CSelectMt& tool, DragKind kind, unsigned handleKind);
    // The tool's begin hook of the kind.
    virtual void begin() = 0;

    CSelectMt& m_tool;

private:
    void takeOutlines();

    DragKind m_kind;
    unsigned m_handleKind;
    // The selection's outline in frame space, flattened when the drag starts (closed and open contours): the
    // overlay draws it under the live transform, so that the objects stay untouched until the drag ends.
    O2DPolyPolygon m_closed;
    O2DPolyPolygon m_open;
};

// Scales the selection about the handle opposite the dragged one (with Ctrl about the frame's centre).
class CScaleHandleDrag : public CHandleDrag {
public:
    CScaleHandleDrag(CSelectMt& tool, unsigned handleKind);
    void Move(UINT flags) override;
    void Finish(UINT flags) override;
    O2DLtGeneral GetLiveTransform(CSelection& selection) const override;
    void AdjustReadOut(CSelection& selection, SelectionFeedback& feedback, CRect& rect,
                       O2DLtGeneral& transform) const override;
    void RenderFeedback(OrvexGDI::CRenderContextStack& context) const override;

    // The work of the tool's hooks: the drag start, one step and the command of the finished drag (null without
    // a selection); the finish leaves the live scale at rest.
    void Begin();
    void Step(UINT flags);
    CPtr<OCCmd> TakeCommand(bool crop);
    void ClearLiveScale() { m_liveScale.SetToIdentity(); }
    const O2DLtGeneral& GetLiveScale() const { return m_liveScale; }
    int GetAnchorCell() const { return m_anchorCell; }

protected:
    void begin() override;

private:
    O2DLtGeneral m_liveScale;
    int m_anchorCell = 0;
};

// Turns the selection about its rotation centre (15-degree steps with Shift).
class CRotateHandleDrag : public CHandleDrag {
public:
    CRotateHandleDrag(CSelectMt& tool, unsigned handleKind);
    void Move(UINT flags) override;
    void Finish(UINT flags) override;
    O2DLtGeneral GetLiveTransform(CSelection& selection) const override;
    void AdjustReadOut(CSelection& selection, SelectionFeedback& feedback, CRect& rect,
                       O2DLtGeneral& transform) const override;
    void RenderFeedback(OrvexGDI::CRenderContextStack& context) const override;

    void Begin();
    void Step(UINT flags);
    // The rotation by the angle turned; the drag's angles go back to rest.
    CPtr<OCCmd> TakeCommand();
    int GetRotationDelta() const { return m_rotationDelta; }
    int GetStartRotation() const { return m_startRotation; }

protected:
    void begin() override;

private:
    int m_rotationDelta = 0;
    int m_startRotation = 0;
};

// Slants the selection with the opposite edge fixed.
class CShearHandleDrag : public CHandleDrag {
public:
    CShearHandleDrag(CSelectMt& tool, unsigned handleKind);
    void Move(UINT flags) override;
    void Finish(UINT flags) override;
    O2DLtGeneral GetLiveTransform(CSelection& selection) const override;
    void AdjustReadOut(CSelection& selection, SelectionFeedback& feedback, CRect& rect,
                       O2DLtGeneral& transform) const override;
    void RenderFeedback(OrvexGDI::CRenderContextStack& context) const override;

    void Step(UINT flags);
    CPtr<OCCmd> TakeCommand() const;
    double GetShearFactor() const { return m_shearFactor; }
    int GetShearMode() const { return m_shearMode; }

protected:
    void begin() override;

private:
    double m_shearFactor = 1.0;
    int m_shearMode = 0;
};

// Moves the rotation centre; nothing is recorded for undo.
class CCentreHandleDrag : public CHandleDrag {
public:
    CCentreHandleDrag(CSelectMt& tool, unsigned handleKind);
    void Move(UINT flags) override;
    void Finish(UINT flags) override;
    void RenderFeedback(OrvexGDI::CRenderContextStack& context) const override;
    bool MovesOutlines() const override { return false; }

    void Begin();
    void Step(UINT flags);
    // Gives the selection the centre where the drag left it.
    void Place() const;
    CPoint GetLiveCentre() const { return m_liveCentre; }

protected:
    void begin() override;

private:
    CPoint m_liveCentre;
};
