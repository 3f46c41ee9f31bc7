#pragma once
// CGroupCt: the command target of grouping and ungrouping, the boolean operations on outlines, the
// transparency-group switches of a group and the view's clipped display. The view remembers it at
// registration.
#include "commandtargets/BaseCt.h"

class CBaseDo;
class CContainerDo;
class CFilledDo;
class CSelection;
class CVantilDoc;
class O2DPolyCurve;

class CGroupCt : public CBaseCt {
public:
    static constexpr UINT kCmdApplyEnvelope = 32847;
    static constexpr UINT kCmdRemoveEnvelope = 32848;
    static constexpr UINT kCmdFirstEnvelopePreset = 1440;
    static constexpr UINT kCmdLastEnvelopePreset = 1464;
    static constexpr UINT kCmdPresetEnvelopes = 1176;
    // 1525 removes the perspective; 1526 to 1533 apply presets 1 to 8.
    static constexpr UINT kCmdFirstPerspectivePreset = 1525;
    static constexpr UINT kCmdLastPerspectivePreset = 1533;
    static constexpr UINT kCmdRemovePerspective = 1535;
    static constexpr UINT kCmdPerspectivePresets = 1868;
    static constexpr UINT kCmdEnvelopeTool = 1867;
    // 1465 takes text off its path; 1466 to 1480 put text on preset paths 1 to 15.
    static constexpr UINT kCmdUncurveText = 33067;
    static constexpr UINT kCmdFirstCurveTextPreset = 1465;
    static constexpr UINT kCmdLastCurveTextPreset = 1480;

    CGroupCt();
    // The envelope style a preset button applies; -1 for an id without one.
    static int EnvelopeStyleOfPreset(UINT id);
    // Whether the envelope tool may start on the selection of document: something selected, no key camera, web
    // object, guide overlay, stencil, movie clip, picture frame or picture in one, nothing inside a container,
    // not a text without characters, not several objects of which some are key-framed, not a perspective.
    static bool CanUseEnvelopeTool(CSelection* selection, const CVantilDoc* document);

    // What a selection is, for the enabling rules and for unwrapping it before a new container is made.
    enum class SelectionKind {
        None = 0,
        Single = 1,
        Group = 2,
        Envelope = 3,
        EnvelopeOfOne = 4,
        Mixed = 5,
        CurvedText = 6,
        TextAndCurve = 7,
        CombinedCurve = 8,
        Curves = 9,
        PictureFrame = 10,
        Perspective = 11,
        Roughen = 12,
        Border = 13,
        RoughenOnly = 14,
    };
    static SelectionKind ClassifySelection(const CSelection* selection);
    // The object a combine makes of curves: it copies the look of attributeSource, or, without one (only
    // pictures were combined), takes the object defaults of document.
    static CPtr<CBaseDo> MakeCombinedObject(const O2DPolyCurve& curves, CFilledDo* attributeSource,
                                            const CVantilDoc* document);

    // Undoes the wrapping of a single selected group (and the like) through the main window's routing, so
    // that it is an undo step of its own.
    void UnwrapSelection();
    // False when the selected objects' layers refuse edits, or the user cancelled the question about a
    // selection of which only some objects are locked.
    bool CheckLockConsistency();
    // How many selected objects the new container would take.
    int CountAcceptedObjects(const CContainerDo& container) const;

protected:
    void OnGroup();
    void OnUpdateGroup(CCmdUI* cmdUI);
    void OnUngroup();
    void OnUpdateUngroup(CCmdUI* cmdUI);
    void OnUngroupAll();
    void OnUpdateUngroupAll(CCmdUI* cmdUI);
    void OnCombine();
    void OnUpdateCombine(CCmdUI* cmdUI);
    void OnBreakApart();
    void OnUpdateBreakApart(CCmdUI* cmdUI);
    void OnJoin(UINT id);
    void OnUpdateJoin(CCmdUI* cmdUI);
    void OnKnockoutGroup();
    void OnUpdateKnockoutGroup(CCmdUI* cmdUI);
    void OnIsolatedBlending();
    void OnUpdateIsolatedBlending(CCmdUI* cmdUI);
    void OnClippedMode();
    void OnUpdateClippedMode(CCmdUI* cmdUI);
    void OnToggleSolo();
    void OnUpdateToggleSolo(CCmdUI* cmdUI);
    void OnBeginSolo();
    void OnUpdateBeginSolo(CCmdUI* cmdUI);
    void OnExitSolo();
    void OnUpdateExitSolo(CCmdUI* cmdUI);
    void OnCropVariant(UINT id);
    void OnUpdateCropVariant(CCmdUI* cmdUI);
    void OnCrop();
    void OnUpdateCrop(CCmdUI* cmdUI);
    void OnUncrop();
    void OnUpdateUncrop(CCmdUI* cmdUI);
    void OnCropToggle();
    void OnUpdateCropToggle(CCmdUI* cmdUI);
    void OnRemoveRoughen();
    void OnUpdateRemoveRoughen(CCmdUI* cmdUI);
    void OnApplyEnvelope();
    void OnUpdateApplyEnvelope(CCmdUI* cmdUI);
    void OnRemoveEnvelope();
    void OnUpdateRemoveEnvelope(CCmdUI* cmdUI);
    void OnUpdateEnvelopeTool(CCmdUI* cmdUI);
    void OnEnvelopePreset(UINT id);
    void OnUpdateAlwaysEnabled(CCmdUI* cmdUI);
    void OnPerspectivePreset(UINT id);
    void OnRemovePerspective();
    void OnUncurveText();
    void OnCurveTextPreset(UINT id);
    void OnUpdateCurveText(CCmdUI* cmdUI);
    // Whether the current spread records instructions (its buttons take the pointer): one undo step.
    void OnToggleInstructionSpread();
    void OnUpdateToggleInstructionSpread(CCmdUI* cmdUI);

public:
    // The crop variant the Crop button repeats, for every view until the program ends.
    static UINT GetLastCropCommand();
    static void SetLastCropCommand(UINT id);

private:
    void crop(bool top, bool crop);
    void breakApartCurve();
    bool cropAllowed();
    bool uncropAllowed();
    void toggleBlendFlag(int flag);
    void updateBlendFlag(CCmdUI* cmdUI, int flag);

    DECLARE_MESSAGE_MAP()
};
