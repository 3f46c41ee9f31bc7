#pragma once
// CEditCt: the Edit menu's commands of a view: clear, select all (on a drawing plane, or by example with
// Shift), invert the selection, the status text of the current selection and the double-click on a group.
#include "commandtargets/BaseCt.h"

#include "platform/kernel/Ptr.h"

#include <QString>

class CBaseDo;
class CCmdGroupScope;
class CContainerDo;
class CImportMan;
class CLayer;

class CEditCt : public CBaseCt {
public:
    // Registers the companion commands of the object kinds that have one.
    CEditCt();

    // Drawing planes for SelectAll; AnyPlane ignores the plane.
    enum Plane { NoPlane = 0, TopPlane = 1, FrontPlane = 2, SidePlane = 3, AnyPlane = 4 };

    // Replaces the selection with every object the user may select on the shown spread that lies on the plane
    // (and, with Shift and a selection, is of the first selected object's kind).
    void SelectAll(int plane);
    // The status text of the document's selection: none, one object with its depth, or a count.
    static QString SelectionText(const CSelection& selection);
    // Whether Cut leaves the selection alone: nothing selected, or a locked object, an animated object or the
    // camera among it.
    static bool RefusesCut(const CSelection& selection);
    // Whether Delete leaves the selection alone for an animated object inside a container.
    static bool HoldsAnimatedObjectInAContainer(const CSelection& selection);
    // Clips every object above the one selected stencil to it (each becomes a picture frame; grouped when the
    // stencil asks), as one step; lift then deletes the stencil ("Lift Stencil"), otherwise the stencil moves
    // to the top of its layer (or of the isolated group) and stays selected.
    void ApplyStencil(bool lift);

protected:
    void OnEditClear();
    void OnUpdateEditClear(CCmdUI* cmdUI);
    void OnSelectAll(UINT id);
    void OnUpdateSelectAll(CCmdUI* cmdUI);
    void OnUpdateCurrentSelection(CCmdUI* cmdUI);
    void OnInvertSelection();
    void OnUpdateInvertSelection(CCmdUI* cmdUI);
    void OnGroupDoubleClick();
    // The clipboard: a copy holds copies of the selected objects (natively, as a picture and as a drawing), so
    // that later edits leave it as it was; Paste brings copied objects back where they stood, as one step.
    void OnEditCopy();
    void OnEditCut();
    void OnUpdateEditCut(CCmdUI* cmdUI);
    void OnEditPaste();
    void OnEditPasteSpecial();
    void OnUpdateEditCopy(CCmdUI* cmdUI);
    void OnUpdateEditPaste(CCmdUI* cmdUI);
    // The Edit menu's object command: curved text turns its characters to the curve; any other single object
    // runs the companion command of its kind.
    void OnPrimaryVerb();
    void OnUpdatePrimaryVerb(CCmdUI* cmdUI);
    void OnWrapSettings();
    void OnUpdateWrapSettings(CCmdUI* cmdUI);
    // Stencils and punches (EditCtStencil.cpp).
    void OnLiftStencil();
    void OnApplyStencil();
    void OnUpdateLiftStencil(CCmdUI* cmdUI);
    void OnInvertStencil();
    void OnUpdateInvertStencil(CCmdUI* cmdUI);
    void OnPunch(UINT id);
    void OnUpdatePunch(CCmdUI* cmdUI);
    // The storyboard of a key-frame animation (EditCtAnimation.cpp): key frames inserted, deleted and split,
    // the storyboard broken, compacted and scaled, the camera reset, and runs carried forward.
    void OnInsertKeyframes();
    void OnDeleteKeyframe();
    void OnSplitKeyframe();
    void OnBreakTimeline();
    void OnCompactTimeline();
    void OnScaleTimeline();
    void OnResetCamera();
    // Animation > Select Camera: the current frame's key camera becomes the whole selection.
    void OnSelectCamera();
    // The current frame's background sound: a chosen MP3 or WAV file, copied aside, set in one step; or cleared.
    void OnSetFrameSound();
    void OnClearFrameSound();
    void OnUpdateClearFrameSound(CCmdUI* cmdUI);
    // Animation > State: the selected objects become multi-state objects, or state objects plain ones again.
    void OnStateObjectChange(UINT id);
    void OnUpdateStateObjectChange(CCmdUI* cmdUI);
    // Animation > Frame Actions: the current frame's script in the editor; OK sets it in one step.
    void OnFrameActions();
    // The run commands: those that ask how far they reach, those that act at once, and the state commands.
    void OnRunCommand(UINT id);
    void OnRunEdit(UINT id);
    void OnUpdateStateCommand(UINT id);
    void OnUpdateKeyframeDocument(CCmdUI* cmdUI);
    void OnUpdateSeveralFrames(CCmdUI* cmdUI);
    void OnUpdateNotLastFrame(CCmdUI* cmdUI);
    void OnUpdateResetCamera(CCmdUI* cmdUI);
    void OnUpdateRunCommand(CCmdUI* cmdUI);
    void OnUpdateStateCommands(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // Pastes the clipboard in the format (0: any) and selects what it added; false when nothing was pasted.
    static bool pasteClipboard(CVantilView& view, CImportMan& importer, int format, int textIndex = -1);
    // The isolated group while solo mode is on, else null.
    CPtr<CContainerDo> soloContainer() const;
    void moveStencilToTop(CCmdGroupScope& scope, const CPtr<CBaseDo>& stencil, const CPtr<CLayer>& layer,
                          const CPtr<CContainerDo>& scopeGroup);

    // The punch last used (Punch or Punch Hole).
    UINT m_lastPunch = 2217;
};
