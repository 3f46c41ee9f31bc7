#pragma once
// O3dApplet::BaseEffects: the renderer of a solid: it takes the flat outlines with their fill and
// transparency and the parameter set, and gives the picture of the solid and the box it covers. The last
// picture is kept for as long as nothing it was drawn from changes. Safe to use from several threads.
#include "platform/kernel/Ptr.h"
#include "platform/threed/Parameters.h"
#include "platform/win/Rect.h"

#include <memory>
#include <mutex>
#include <vector>

class O2DOutline;

namespace OrvexGDI {
class CFill;
class CLtBitmap;
}

namespace O3dApplet {

namespace detail {
class Solid;
}

struct Rendering {
    CPtr<OrvexGDI::CLtBitmap> bitmap;
    CRect box;   // document units the bitmap covers
};

class BaseEffects {
public:
    // Pictures beyond this many pixels are drawn smaller and scaled up.
    static constexpr double kMaxPixels = 64.0e6;

    virtual ~BaseEffects();
    BaseEffects(const BaseEffects&) = delete;
    BaseEffects& operator=(const BaseEffects&) = delete;

    void SetParameters(const Parameters& parameters);
    Parameters GetParameters() const;
    // The box of the turned solid, document units; empty when there is nothing to show.
    CRect GetBBox() const;
    // The solid at pixelsPerUnit pixels per document unit; flags are kept for callers. A null bitmap when
    // there is nothing to show.
    Rendering Draw(double pixelsPerUnit, int flags = 1);

    // A picture (size x size pixels) of a lit half sphere with a dot per active light, the selected one
    // ringed; null for a size below 2.
    static CPtr<OrvexGDI::CLtBitmap> DrawLights(int size, const Parameters& parameters, int selected = -1);

protected:
    // One flat outline and its paint.
    struct Source {
        std::vector<std::vector<std::pair<double, double>>> contours;
        std::shared_ptr<const OrvexGDI::CFill> fill;
        std::shared_ptr<const OrvexGDI::CFill> transparency;
        CRect bounds;
    };

    BaseEffects();
    // Callers hold m_mutex.
    void ChangedLocked();
    static Source MakeSource(const O2DOutline& outline, const CRect& bounds);

    mutable std::mutex m_mutex;
    std::vector<Source> m_sources;

private:
    const detail::Solid& SolidLocked() const;

    Parameters m_parameters;
    mutable std::shared_ptr<const detail::Solid> m_solid;
    Rendering m_rendering;
    double m_renderedScale = 0.0;
};

} // namespace O3dApplet
