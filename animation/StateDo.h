#pragma once
// CStateDo: a multi-state object, as a button of web output has: three complete draw objects, state 0
// "Normal", 1 "Pressed" and 2 "Hover". It shows, edits and draws its current state only, and passes every
// change of geometry on to all states.
#include "objects/BaseDo.h"

class CStateDo : public CBaseDo {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kStateCount = 3;

    // Three empty states; state 0 is current.
    CStateDo();
    ~CStateDo() override;

    // ---- States ----
    int GetCurrentStateIndex() const { return m_currentState; }
    // False when the index already was the current one. Callers pass 0, 1 or 2.
    bool SetCurrentStateIndex(int index);
    // Null for an index outside the list.
    CPtr<CBaseDo> GetState(int index) const;
    // Stores the object at the index and returns the state it replaced (null outside the list, which is
    // left alone).
    CPtr<CBaseDo> SetState(int index, const CPtr<CBaseDo>& object);

    // ---- CBaseDo: to the object itself and every state ----
    void Transform(const O2DLtGeneral& t) override;
    void InvalidateCachedGeometry() override;
    void SetGhost(bool on) override;
    void SetOwners(CObjectHost* layer, CBaseDo* parent) override;
    void RecalcBounds() override;
    // Takes over another state object's current index and states; another class is a failed check.
    void CopyFrom(CBaseDo* other) override;

    // ---- CBaseDo: to the current state ----
    void GetFlatOutline(O2DOutline& outline, int tolerance) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void ConvertToCurves(DrawObjectList& out) override;
    void GetContextCommands(std::vector<int>& commands) const override;
    QString GetTypeName() const override;
    // The current state's look, with the state object's own effects.
    CObjectLook GetLook(LookMask mask, LookFlags flags = {}, const CObjectLook* reuse = nullptr) override;
    // To the current state, but for the blend modes, which a state object does not take; the layer effects and
    // the 3D effect stay the state object's own.
    void ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags = {}) override;
    void AdjustShade(int percent) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;

    // ---- Persistence: the draw object's properties, "CurrentState" and "States" ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CBaseDo* current() const;

    qint32 m_currentState = 0;
    std::vector<CPtr<CBaseDo>> m_states;
};
