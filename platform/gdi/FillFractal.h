#pragma once
// CFillFractal: seeded plasma clouds whose levels run through the keys. One tile of the plasma spans the
// parallelogram about the first control P0 whose half-axes end at the other two (P0 +- V1 +- V2, Vi = Pi - P0)
// and repeats beyond it, mirrored when tiles are inverted. Files keep the tile's corner and the ends of its two
// edges from there, as they always have.
#include "platform/gdi/FillGradient.h"

namespace OrvexGDI {

class CFillFractal : public CFillGradient {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kDefaultGrain = 50;
    static constexpr int kDefaultResolution = 256;
    static constexpr int kMinResolution = 8;
    static constexpr int kMaxResolution = 1024;

    CFillFractal();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeFractal; }
    // The centre and the ends of the two half-axes; kept exactly.
    void SetControls(const O2DDblPoint& p0, const O2DDblPoint& p1, const O2DDblPoint& p2)
    {
        SetControlPoints({p0, p1, p2});
    }

    // Plasma
    // Roughness 0 (smooth) .. 100 (grainy), clamped.
    int GetGrain() const { return m_grain; }
    void SetGrain(int grain);
    int GetSeed() const { return m_seed; }
    void SetSeed(int seed) { m_seed = seed; }
    // Samples along a tile side, 8..1024 (clamped); drawn at the power of two at or below it.
    int GetResolution() const { return m_resolution; }
    void SetResolution(int resolution);
    bool GetTileInverted() const { return m_tileInverted; }
    void SetTileInverted(bool inverted) { m_tileInverted = inverted; }
    // The plasma levels 0..1, side x side, row by row (side as drawn).
    std::vector<double> MakePlasma() const;

    // CFill
    bool IsUntransformedEqual(const CFill& other) const override;
    size_t GetHash() const override;
    void SetFrom(const CFill& other) override;

    // Persist: "Grain", "Seed", "Resolution", "TileInverted" besides the gradient's.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    std::vector<O2DDblPoint> MakeDefaultControls(const CRect& r) const override;
    std::vector<O2DDblPoint> StoredFromControls(const std::vector<O2DDblPoint>& controls) const override;
    std::vector<O2DDblPoint> ControlsFromStored(const std::vector<O2DDblPoint>& stored) const override;
    detail::CairoPattern MakePattern(const RECT& bounds, const cairo_matrix_t& toDevice) const override;

private:
    int TileSide() const;

    int m_grain = kDefaultGrain;
    int m_seed = 0;
    int m_resolution = kDefaultResolution;
    bool m_tileInverted = false;
};

} // namespace OrvexGDI

using OrvexGDI::CFillFractal;
