#pragma once
// CDoFX: the layer-effect holder every draw object owns: the object's effect set and the two flags that say
// how the effects follow the object. The raster effects themselves are not built yet, so the set is kept as
// the settings it was read with: it is written back unchanged and copied with the object, and it counts as on
// when it was stored as on. Without raster effects it covers nothing beyond the object and never scales.
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Rect.h"

#include <memory>

class CBaseDo;
class CPropertySubtree;
class O2DLtGeneral;

class CDoFX : public virtual IPropHandler {
public:
    // Create: a holder without effects, scaling with its owner and applying to the owner's text.
    explicit CDoFX(CBaseDo* owner);
    // A copy of other's effects and flags for another owner; the cache starts empty.
    CDoFX(const CDoFX& other, CBaseDo* owner);
    ~CDoFX() override;
    CDoFX(const CDoFX&) = delete;
    CDoFX& operator=(const CDoFX&) = delete;
    std::unique_ptr<CDoFX> Clone() const;

    // Inspect
    bool HasEffectSet() const { return m_effects != nullptr; }
    bool HasEnabledEffects() const { return m_effects && m_enabled; }
    bool GetScaleWithObject() const { return m_scaleWithObject != 0; }
    bool GetApplyToText() const { return m_applyToText; }
    CBaseDo* GetOwner() const { return m_owner; }
    // What the enabled effects cover beyond bounds; empty while effects are off.
    CRect GetEffectsBounds(const CRect& bounds) const;

    // Change
    void SetScaleWithObject(bool on) { m_scaleWithObject = on ? 1 : 0; }
    void SetApplyToText(bool on) { m_applyToText = on; }
    // Takes other's effect set (none drops this one's) and both flags.
    void Assign(const CDoFX& other);
    // Drops the set when no effect of it is on.
    void DropDisabledEffects();
    // Effects follow a scaling of the owner when they are on and scale with it.
    void Transform(const O2DLtGeneral& t);
    // Empties the effect raster cache.
    void InvalidateCache() {}

    // IPropHandler
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    QString GetRuntimeClassName() const override { return QStringLiteral("CDoFX"); }

private:
    CBaseDo* m_owner;
    std::unique_ptr<CPropertySubtree> m_effects;
    bool m_enabled = false;
    qint32 m_scaleWithObject = 1;
    bool m_applyToText = true;
};
