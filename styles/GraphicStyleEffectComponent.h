#pragma once
// The layer-effect kinds of a graphic style: drop shadow (5), inner shadow (6), outer glow (7), inner glow (8),
// outline (9), bevel and emboss (10), colour fill (11), feather (12), blur (13) and the 3D relief (14). Each
// mirrors one effect of the object's effect set; one table per kind binds each value to the effect's member.
// The outline's ramps and pattern are kept as object nodes and go onto its line.
// The relief's three pictures and its point lights are kept as object nodes and applied to the effect.
#include "styles/GraphicStyleComponent.h"
#include "platform/raster/PointLight.h"
#include "platform/gdi/Fill.h"
#include "platform/kernel/Ptr.h"
#include "styles/StoredStyleValues.h"

#include <vector>

struct GraphicStyleEffectTable;
class CPhongBevelEffect;
class CStrokeEffect;
class O2DDblCurve;
namespace OrvexGDI {
class CLtBitmap;
}

class CGraphicStyleEffectComponent : public CGraphicStyleComponent {
public:
    // kind is 5..14; the values start at their defaults.
    CGraphicStyleEffectComponent(CGraphicStyle* owner, int kind);
    ~CGraphicStyleEffectComponent() override;

    std::unique_ptr<CGraphicStyleComponent> Clone() const override;
    int GetKind() const override;
    LookMask GetLookParts() const override { return LookPart::LayerEffects; }
    void ApplyTo(GraphicStyleTarget& target) const override;
    void CaptureFrom(const PropertyMask& set, const GraphicStyleTarget& source) override;
    void UpdateMaskFromEnable() override;
    void GetProperties(IClassProperty* node) const override;
    void SetProperties(IClassProperty* node) override;

    // The value of id (one of the kind's plain values); 0 for another id.
    double GetValue(int id) const;
    // Sets the value of id, held to its range, and adds id to the mask.
    void SetValue(int id, double value);
    // The 3D relief's point lights; none for another kind. Setting them masks their id.
    CPointLightArray GetPointLights() const;
    void SetPointLights(const CPointLightArray& lights);
    static constexpr int kPointLightsId = 189;
    // A fill the kind keeps as read (the outline's gradient 76 and transparency 77, the 3D pattern's 146 and 147):
    // a copy, or null when none is kept. Setting one (null drops it) masks its id.
    std::unique_ptr<OrvexGDI::CFill> GetKeptFill(int id) const;
    void SetKeptFill(int id, const OrvexGDI::CFill* fill);
    // The kind's pictures: the outline's pattern (78), the 3D relief's bump picture (138), pattern picture (171)
    // and reflection picture (178). Get: the kept picture, null when none is kept or id is no picture of the kind.
    // Set: a memory raster of another depth is kept as a 32-bit copy whose alpha is made opaque (a copy that
    // cannot be made keeps the picture as it is); null drops it; either way id is masked.
    static constexpr int kOutlineKind = 9;
    static constexpr int kOutlineHasTransparencyId = 73;
    static constexpr int kOutlineGradientId = 76;
    static constexpr int kOutlineTransparencyId = 77;
    static constexpr int kOutlinePatternId = 78;
    static constexpr int kBumpPictureId = 138;
    static constexpr int kPatternPictureId = 171;
    static constexpr int kReflectionPictureId = 178;
    // The 3D pattern's colour and transparency ramps, kept as fills (GetKeptFill, SetKeptFill).
    static constexpr int kPatternGradientId = 146;
    static constexpr int kPatternTransparencyId = 147;
    CPtr<OrvexGDI::CLtBitmap> GetKeptBitmap(int id) const;
    void SetKeptBitmap(int id, const OrvexGDI::CLtBitmap* picture);
    void SetKeptBitmap(int id, const CPtr<OrvexGDI::CLtBitmap>& picture) { SetKeptBitmap(id, picture.get()); }
    CPtr<OrvexGDI::CLtBitmap> GetBumpPattern() const;
    CPtr<OrvexGDI::CLtBitmap> GetPattern() const;
    CPtr<OrvexGDI::CLtBitmap> GetReflectionMap() const;
    void SetBumpPattern(const OrvexGDI::CLtBitmap* picture) { SetKeptBitmap(kBumpPictureId, picture); }
    void SetPatternBitmap(const OrvexGDI::CLtBitmap* picture) { SetKeptBitmap(kPatternPictureId, picture); }
    void SetReflectionPattern(const OrvexGDI::CLtBitmap* picture) { SetKeptBitmap(kReflectionPictureId, picture); }
    // The relief's bump curve (116): the texture's height over its gradient, x 0..1 to y 0..255; the straight
    // ramp from (0, 0) to (1, 255) when the style keeps none. Setting it masks 116.
    O2DDblCurve GetBumpCurve() const;
    void SetBumpCurve(const O2DDblCurve& curve);
    static constexpr int kBumpCurveId = 116;
    // On, the bump curve runs straight between its nodes.
    static constexpr int kBumpLinearId = 115;

    // The ids of kind, first and last.
    static std::pair<int, int> IdRange(int kind);

protected:
    CGraphicStyleEffectComponent(const CGraphicStyleEffectComponent&) = default;

private:
    int IndexOf(int id) const;
    bool IsPictureId(int id) const;
    // The outline's pattern and ramps onto its line, and back.
    void ApplyOutlineObjects(CStrokeEffect& stroke) const;
    void CaptureOutlineObjects(const PropertyMask& set, const CStrokeEffect& stroke);
    // The relief's pictures and lights onto the effect, and back.
    void ApplyReliefObjects(CPhongBevelEffect& relief) const;
    void CaptureReliefObjects(const PropertyMask& set, const CPhongBevelEffect& relief);

    const GraphicStyleEffectTable* m_table;
    std::vector<double> m_values;
    // The kind's object values (the outline's ramps and pattern), kept as read.
    CStoredStyleValues m_objects;
};
