#pragma once
// The Instant 3D kind of a graphic style (15): the bevel and lathe that make a flat object a solid, its texture
// mapping, viewpoint, material and eight lights, as the object's 3D attribute keeps them in its parameter block.
#include "platform/threed/Parameters.h"
#include "styles/GraphicStyleComponent.h"

#include <array>

class CGraphicStyleInstant3DComponent : public CGraphicStyleComponent {
public:
    static constexpr int kFirstId = 191;
    static constexpr int kLastId = 219;
    static constexpr int kFirstLightId = 212;

    explicit CGraphicStyleInstant3DComponent(CGraphicStyle* owner);

    std::unique_ptr<CGraphicStyleComponent> Clone() const override;
    int GetKind() const override { return 15; }
    LookMask GetLookParts() const override { return LookPart::ThreeD; }
    void ApplyTo(GraphicStyleTarget& target) const override;
    void CaptureFrom(const PropertyMask& set, const GraphicStyleTarget& source) override;
    void UpdateMaskFromEnable() override;
    void GetProperties(IClassProperty* node) const override;
    void SetProperties(IClassProperty* node) override;

    // The plain value of an id of 191..211 (rotations in radians); 0 for another id.
    double GetValue(int id) const;
    // Sets the plain value of an id of 191..211 and adds it to the mask.
    void SetValue(int id, double value);
    // Keeps curve as the custom bevel profile and makes the bevel custom (id 192).
    void SetBevelCurve(const O3dApplet::Profile& curve);
    const O3dApplet::Profile& GetBevelCurve() const { return m_bevelCurve; }
    void SetLatheCurve(const O3dApplet::Profile& curve);
    const O3dApplet::Profile& GetLatheCurve() const { return m_latheCurve; }
    // Light index 0..7; an index outside changes nothing.
    void SetLight(int index, const O3dApplet::Light& light);
    const O3dApplet::Light& GetLight(int index) const;

protected:
    CGraphicStyleInstant3DComponent(const CGraphicStyleInstant3DComponent&) = default;

private:
    // Ids 191..211 by id - kFirstId.
    std::array<double, 21> m_values;
    O3dApplet::Profile m_bevelCurve;
    O3dApplet::Profile m_latheCurve;
    std::array<O3dApplet::Light, O3dApplet::Parameters::kLightCount> m_lights;
};
