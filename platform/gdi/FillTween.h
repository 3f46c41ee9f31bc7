#pragma once
// CFillTween: a cross-fade between two fills that cannot be interpolated key by key (different kinds, or two
// pictures), as blends and animation make them. Not editable: it only draws, copies and persists.
#include "platform/gdi/Fill.h"
#include "platform/gdi/detail/RasterCache.h"

#include <memory>

namespace OrvexGDI {

class CFillTween : public CFill {
    OC_DECLARE_DYNCREATE()
public:
    // Create: both fills are copied in; pos 0 shows from, 1 shows to (clamped when drawn). The blend mode is
    // the nearer side's.
    CFillTween();
    CFillTween(const CFill& from, const CFill& to, double pos);
    CFillTween(const CFillTween& other);
    CFillTween& operator=(const CFillTween& other);
    ~CFillTween() override;
    std::unique_ptr<CFill> Clone() const override;

    // Inspect
    const CFill& GetFrom() const { return *m_from; }
    const CFill& GetTo() const { return *m_to; }
    double GetPos() const { return m_pos; }

    // CFill
    int GetFillType() const override { return TypeTween; }
    bool IsUntransformedEqual(const CFill& other) const override;
    size_t GetHash() const override;
    // The nearer side's.
    const CColour* GetLastColour() const override;
    // Both sides move with the object.
    using CFill::Transform;
    void Transform(const O2DLtBase& t) override;
    bool FollowsTransforms() const override;
    bool Accept(CColourVisitor& visitor) override;
    detail::CairoPattern CreatePattern(const RECT& bounds, const O2DLtGeneral& toDevice) const override;

    // Persist: "From" and "To" as object children, "Pos".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    // What a side that paints nothing stands for: clear for fills, full opacity for transparencies.
    virtual bool MissingIsOpaque() const { return false; }
    // The kind a side is made when a file leaves it out.
    virtual std::unique_ptr<CFill> MakeDefaultSide() const;

private:
    std::unique_ptr<CFill> m_from;
    std::unique_ptr<CFill> m_to;
    double m_pos = 0.0;
    detail::RasterCache m_cache;
};

} // namespace OrvexGDI

using OrvexGDI::CFillTween;
