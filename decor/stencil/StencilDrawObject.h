#pragma once
// StencilDrawObject: a stencil or a punch, the two cutting aids of paper projects. It is a curve object whose
// curves are the cut-outs; with the outer frame on, curve 0 is a square frame around them, so that the object
// looks like a sheet with holes. A stencil clips what is painted over it when it is lifted (the edit target's
// Lift Stencil); a punch cuts its outline, optionally with a scissor-pattern edge, out of what lies below it
// (PunchCommand). Both draw with a fixed look of their own: a gradient of their kind, a thin line and a soft
// drop shadow, never read from a file.
#include "objects/PolyCurveDo.h"
#include "objects/StencilShape.h"

#include <array>
#include <memory>

class CLayerEffects;

class StencilDrawObject : public CPolyCurveDo, public IStencilShape {
    OC_DECLARE_DYNCREATE()
public:
    enum Type { KindStencil = 0, KindPunch = 1 };
    static constexpr int kDefaultOuterMargin = 36000;
    static constexpr int kDefaultScissorAmplitude = 10;
    static constexpr int kDefaultScissorWavelength = 10;

    StencilDrawObject();
    // The curves of any draw object, without its look. Neither constructor builds the look.
    explicit StencilDrawObject(const CPtr<CBaseDo>& source);
    ~StencilDrawObject() override;

    // ---- Kind and frame ----
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    bool IsPunch() const { return m_type != KindStencil; }
    bool GetOuterMode() const { return m_outerMode; }
    // Adds (a square around the cut-outs grown by the outer margin, as curve 0) or removes the outer frame.
    void SetOuterMode(bool on);
    bool IsGroupStencilled() const { return m_groupStencilled; }
    void SetGroupStencilled(bool on) { m_groupStencilled = on; }
    int GetOuterMargin() const { return m_outerMargin; }
    void SetOuterMargin(int margin) { m_outerMargin = margin; }

    // ---- Scissor edge ----
    int GetScissorAmplitude() const { return m_scissorAmplitude; }
    int GetScissorWavelength() const { return m_scissorWavelength; }
    int GetScissorProfile() const { return m_scissorProfile; }
    void SetScissorAmplitude(int value) { m_scissorAmplitude = value; }
    void SetScissorWavelength(int value) { m_scissorWavelength = value; }
    void SetScissorProfile(int value) { m_scissorProfile = value; }
    // A copy of the curves as placed, with the scissor edge when a profile is set.
    CPtr<O2DPolyCurve> GetScissoredCurve() const;
    // The arguments the scissor operation receives: wavelength x 1000 and amplitude x 1000 / 2.
    static int ScissorWavelengthUnits(int wavelength);
    static int ScissorAmplitudeUnits(int amplitude);

    // ---- Look ----
    void BuildAppearance();
    // The frame on, then the look: for a stencil made from a selection.
    void PrepareNewStencil();
    // The fill of a kind (0 stencil, 1 punch); null before the look is built.
    const CFill* GetTypeFill(int type) const;

    // ---- Automatic lift ----
    // Whether a stencil with objects above it in its layer (or in the isolated group, scope) must be lifted
    // before it moves. Punches never are. The tools and commands ask before they submit a move.
    bool NeedsLiftBeforeMove(const CBaseDo* scope);

    // ---- IStencilShape ----
    int GetStencilKind() const override { return m_type; }
    CPtr<O2DPolyCurve> GetStencilOutline() const override;

    // ---- CBaseDo ----
    void GetCurves(O2DPolyPolyCurve& curves) override;
    QString GetSelectToolClass() const override;
    CLineStyle* GetLineStyle() override;
    const CLineStyle* GetLineStyle() const override;
    void GetContextCommands(std::vector<int>& commands) const override;
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    const CFill* GetBrushFill(bool fromText, bool selectionOnly) override;
    void GetExpandedOutline(O2DOutline& outline, int tolerance) override;
    // Its inside is hit wherever its look paints, although its stored brush paints nothing.
    bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                 bool forceInterior = false) override;

    // ---- CFilledDo ----
    const CFill* GetTransparency() const override;
    void RenderShape(RenderTargetContext* context) override;
    void DrawShape(CRenderContextStack* stack) override;
    void TransformAttributes(const O2DLtGeneral& t) override;
    // No attached text is drawn.
    void RenderTextPlain(RenderTargetContext*) override {}
    void DrawTextPlain(CRenderContextStack*) override {}

    // ---- Persistence ----
    // Reads files of the older program too, whose stencils are of class "CStencilStampDo".
    bool IsValidClassName(const QString& name) const override;
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    void ReadOwnProperties(IClassProperty* node);

    qint32 m_type = KindStencil;
    bool m_outerMode = false;
    bool m_groupStencilled = true;
    std::array<std::unique_ptr<CFill>, 2> m_typeFills;
    std::unique_ptr<CLineStyle> m_stencilLine;
    std::unique_ptr<CLayerEffects> m_stencilEffects;
    qint32 m_outerMargin = kDefaultOuterMargin;
    qint32 m_scissorAmplitude = kDefaultScissorAmplitude;
    qint32 m_scissorProfile = 0;
    qint32 m_scissorWavelength = kDefaultScissorWavelength;
};
