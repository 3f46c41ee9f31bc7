#pragma once
// CInstant3dMt: turns and lights the solids of the selected objects on the page. A drag on the selection turns
// them (Ctrl about the page's normal, Shift in 30 degree steps); a drag of a light's square moves that light
// over the half sphere the square stands for; a drag of the gizmo drawn over the selection turns them about one
// axis (a top or bottom handle about the page's horizontal, a left or right handle about its vertical, the ring
// about its normal; Ctrl adds the turn to the angles as they stand). The document changes once, on release, as one Instant 3D step;
// meanwhile the turned solids are drawn as feedback. The tool works only while every selected object shows
// a solid; otherwise it hands over to the select tool.
#include "platform/threed/Parameters.h"
#include "tools/BaseMt.h"
#include "tools/MtRotation.h"

#include <functional>

class CInstant3dMt : public CBaseMt {
public:
    static constexpr UINT kCommand = 1557;
    static constexpr UINT kRemoveInstant3d = 2081;
    static constexpr UINT kResetDefaults = 2083;
    static constexpr int kHitLight = 6;
    static constexpr int kHitRotateDrag = 19;
    static constexpr int kHitLightDrag = 20;
    static constexpr int kHitGizmo = 21;
    // Undo kinds: a turn, a light moved.
    static constexpr int kRotationKind = 23;
    static constexpr int kLightKind = 11;
    // The bar: the chooser of parameter sets and the controls of the chosen set.
    static constexpr UINT kParameterSet = 2250;
    static constexpr UINT kBevelProfile = 2084;
    static constexpr UINT kDepth = 2086;
    static constexpr UINT kOuterArea = 2087;
    static constexpr UINT kInner = 2088;
    static constexpr UINT kLightList = 2090;
    static constexpr UINT kLightActive = 2094;
    static constexpr UINT kLightColour = 2095;
    static constexpr UINT kLatheProfile = 2256;
    static constexpr UINT kExtrude = 2255;
    static constexpr UINT kOuter = 2261;
    static constexpr UINT kProjection = 2265;
    static constexpr UINT kOrientation = 2267;
    static constexpr UINT kTile = 2271;
    static constexpr UINT kAxial = 2272;
    static constexpr UINT kRadial = 2273;
    static constexpr UINT kLightInvert = 2464;
    static constexpr UINT kLightAngle = 2465;
    static constexpr UINT kLightElevation = 2466;
    static constexpr UINT kLens = 2467;
    static constexpr UINT kRotationX = 2468;
    static constexpr UINT kRotationZ = 2470;
    static constexpr UINT kAmbient = 2474;
    enum ParameterSetIndex { BevelSet, LightsSet, LatheSet, TextureSet, ViewportSet, MaterialSet, SetCount };

    CInstant3dMt();

    QString GetToolClassName() const override { return QStringLiteral("CInstant3dMt"); }
    void BuildContextBar() override;
    void OnUpdate(void* sender, int hint, void* object) override;
    bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    bool DrawsDragRect() const override { return false; }
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    CRect GetFeedbackBounds() const override;
    QString GetReadoutText() const override;
    bool GetCursor(HCURSOR& out) const override;

    // The turning gizmo as last set up on the selection's square (tile coordinates).
    const CMtRotation& GetGizmo() const { return m_gizmo; }

    // The square standing for the half sphere of lights: the selection's bounds made square, tile coordinates.
    CRect GetLightSquare() const;
    // The light the light controls edit; -1 when none is.
    int GetSelectedLight() const { return m_selectedLight; }
    // The parameters of the first selected object (defaults without one).
    O3dApplet::Parameters FirstParameters() const;
    // Whether every selected object shows a solid (and there is one).
    bool SelectionFits() const;
    // One Instant 3D step giving the selection the parameters; false when nothing was changed.
    bool ApplyParameters(int kind, const O3dApplet::Parameters& parameters);
    // The set of controls the bar shows (0..5); choosing one rebuilds the bar.
    int GetParameterSet() const { return m_parameterSet; }
    void SetParameterSet(int set);
    void SetSelectedLight(int light) { m_selectedLight = light; }
    // A number field of the bar: its value for the first selected object, and one step giving every selected
    // object that value (rounded half away from zero, held in the field's range). False for another id or
    // when nothing changed.
    double FieldValue(UINT id) const;
    bool SetFieldValue(UINT id, double value);
    // The field's range in its own unit; false for an id that is no number field.
    bool FieldRange(UINT id, double& minimum, double& maximum) const;
    // The check buttons (light on, light inverted, tile, axial, radial), the two lists (projection,
    // orientation) and the two profiles, one step each.
    bool ToggleFlag(UINT id);
    bool SetProjection(int projection);
    bool SetOrientation(int orientation);
    bool SetBevelProfile(const O3dApplet::Profile& profile);
    bool SetLatheProfile(const O3dApplet::Profile& profile);
    // The selected light's colour, one step; false for no light, one that is off, or the colour it has.
    bool SetLightColour(COLORREF colour);
    void InitContextBarControl(CXTPControl* control) override;
    // Remove Instant 3D: the selection back to flat shapes, one step (the tool then hands over).
    void OnRemoveInstant3d();
    // Reset Defaults: the selection's solids get the settings a new solid starts with, one step.
    void OnResetDefaults();

    // The turn a free drag gives: start turned by half a degree per screen pixel of d (start minus current),
    // about Z with Ctrl, in 30 degree steps with Shift; X and Y kept within 85 degrees.
    static O3dApplet::Parameters RotateByDrag(const O3dApplet::Parameters& start, double dx, double dy, UINT flags);
    // A step angle snapped to 30 degrees, as Shift does.
    static double SnapAngle(double degrees);
    // The turn a gizmo drag gives: ax, ay, az (radians) about the page's horizontal, vertical and normal,
    // applied before the start turn; with Ctrl added to the start's angles instead. X and Y kept within 85
    // degrees.
    static O3dApplet::Parameters RotateByGizmo(const O3dApplet::Parameters& start, double ax, double ay, double az,
                                               UINT flags);
    // Where a light's square sits in the square standing for the half sphere, and the angle and elevation a
    // point of that square gives.
    static CPoint LightPosition(const CRect& square, const O3dApplet::Light& light);
    static void PlaceLight(const CRect& square, const CPoint& point, O3dApplet::Light& light);

protected:
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    DECLARE_MESSAGE_MAP()

private:
    class ParameterDrag;

    int lightAt(const CPoint& point, const O3dApplet::Parameters& parameters) const;
    // Sets the gizmo up on the selection's square; true when p grabs a handle or the ring.
    bool gizmoAt(const CPoint& p);

    void onUpdateEnabled(CCmdUI* ui);
    void onUpdateField(CCmdUI* ui);
    void onFieldChanged(UINT id, NMHDR* header, LRESULT* result);
    void onParameterSetChanged(NMHDR* header, LRESULT* result);
    void onUpdateParameterSet(CCmdUI* ui);
    void onListChanged(UINT id, NMHDR* header, LRESULT* result);
    void onUpdateList(CCmdUI* ui);
    void onToggle(UINT id);
    void onUpdateToggle(CCmdUI* ui);
    void onLightColourChanged(NMHDR* header, LRESULT* result);
    void onUpdateLightColour(CCmdUI* ui);
    void onUpdateProfile(CCmdUI* ui);
    void onProfileAccepted(UINT id, NMHDR* header, LRESULT* result);
    bool selectedLightActive() const;
    // One step of the change edit makes to the first object's parameters; false when it refuses or changes nothing.
    bool applyEdit(const std::function<int(O3dApplet::Parameters&)>& edit);

    int m_selectedLight = 0;
    int m_parameterSet = BevelSet;
    CMtRotation m_gizmo;
};
