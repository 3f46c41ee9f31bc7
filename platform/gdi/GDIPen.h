#pragma once
// CGDIPen: what the line of a shape is drawn with (counted): a paint, a width in world units and the shape of
// joins, ends and dashes.
#include "platform/gdi/detail/Paint.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <memory>
#include <vector>

namespace OrvexGDI {

class CLineStyle;

class CGDIPen : public virtual Kernel::CRefCount {
public:
    enum Join { JoinMitre = 0, JoinRound = 1, JoinBevel = 2 };
    enum Cap { CapButt = 0, CapSquare = 1, CapRound = 2, CapProjecting = 3 };

    // Create
    // Draws nothing.
    CGDIPen();
    // A solid colour and opacity (255 opaque); width in world units, 0 for a line one device pixel wide.
    CGDIPen(COLORREF colour, BYTE opacity, double width);
    // Copies of a fill and a transparency, and a width.
    CGDIPen(const CFill* fill, const CFill* transparency, double width);
    // Copies of a fill, a transparency and a line style (which then decides width, joins, ends and dashes).
    CGDIPen(const CFill* fill, const CFill* transparency, const CLineStyle* style);
    // A Cairo pattern whose matrix maps world units to pattern space.
    CGDIPen(cairo_pattern_t* worldPattern, double width);
    ~CGDIPen() override;
    // The shared pen that draws nothing.
    static CPtr<CGDIPen> GetNull();

    // Inspect
    bool IsNull() const;
    int GetBlendMode() const { return m_paint.GetBlendMode(); }
    const detail::Paint& GetPaint() const { return m_paint; }

    // Line (set before the pen is shared)
    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width < 0.0 ? 0.0 : width; }
    int GetJoin() const { return m_join; }
    void SetJoin(int join) { m_join = join; }
    int GetCap() const { return m_cap; }
    void SetCap(int cap) { m_cap = cap; }
    // Mitre limit 0..16 as a multiple of the width; below 1 counts as 1.
    double GetMitreLimit() const { return m_mitre; }
    void SetMitreLimit(double mitre) { m_mitre = mitre; }
    // Dash and gap lengths in world units, alternating; empty for a solid line.
    const std::vector<double>& GetDashes() const { return m_dashes; }
    void SetDashes(std::vector<double> dashes) { m_dashes = std::move(dashes); }
    // The line style, when the pen was made with one (it overrides the line settings above).
    const CLineStyle* GetLineStyle() const { return m_style.get(); }

private:
    detail::Paint m_paint;
    double m_width = 0.0;
    int m_join = JoinRound;
    int m_cap = CapRound;
    double m_mitre = 4.0;
    std::vector<double> m_dashes;
    std::unique_ptr<CLineStyle> m_style;
};

} // namespace OrvexGDI

using OrvexGDI::CGDIPen;
