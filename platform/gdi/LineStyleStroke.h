#pragma once
// CLineStyleStroke: a line painted with a stroke brush. The stroke names the brush; flow (how densely a spray
// brush lays its marks, 0..1) and seed (which scatter it lays) belong to the line. A line whose brush is not at
// hand, or that has no texture, draws as a plain line of its width, keeping the brush's id.
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/Stroke.h"

namespace OrvexGDI {

class CLineStyleStroke : public CLineStyle {
    OC_DECLARE_DYNCREATE()
public:
    explicit CLineStyleStroke(double width = 0.0);
    std::unique_ptr<CLineStyle> Clone() const override;

    const CStroke& GetStroke() const { return m_stroke; }
    CStroke& GetStroke() { return m_stroke; }
    void SetStroke(const CStroke& stroke) { m_stroke = stroke; }

    // 0..1; values not finite or outside it are held to it (not finite: 1).
    double GetFlow() const { return m_flow; }
    void SetFlow(double flow);
    int GetSeed() const { return m_seed; }
    void SetSeed(int seed) { m_seed = seed; }

    // A brush with a colour texture paints its own colours.
    bool PaintsOwnColours() const override;

    // Persist: "BrushID", "Flow" and "Seed" besides the line style's.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    void CopyOwnMasked(const CLineStyle& other, int mask) override;
    // A brush with textures stamps or sprays them along the line; without one the line is drawn plain.
    void StrokeBody(cairo_t* cr, double width) const override;
    // A spray's copies reach beyond the line's width by their jitter, and a turned texture by its corners.
    double ExtraReach() const override;
    bool OwnEqualMasked(const CLineStyle& other, int mask) const override;
    size_t OwnHash() const override;

private:
    CStroke m_stroke;
    double m_flow = 1.0;
    int m_seed = 0;
};

} // namespace OrvexGDI

using OrvexGDI::CLineStyleStroke;
