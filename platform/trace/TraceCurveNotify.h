#pragma once
// TraceCurveNotify: where a trace reports its outlines. The tracer asks for curves to fill, then hands over each
// traced outline with its colour; the caller sets the transform from picture pixels to its own units first.
#include "platform/geom/O2DLtGeneral.h"

#include <cstdint>
#include <memory>

class O2DCurve;
class O2DPolyCurve;

class TraceCurveNotify {
public:
    virtual ~TraceCurveNotify();

    const O2DLtGeneral& GetTransform() const { return m_transform; }
    void SetTransform(const O2DLtGeneral& transform) { m_transform = transform; }

    // Forgets the outline being built.
    virtual void ClearCurve() = 0;
    // A new empty curve for the tracer to fill; the caller owns it.
    virtual std::unique_ptr<O2DCurve> NewCurve() = 0;
    // One traced outline and its colour (0x00BBGGRR).
    virtual void AddCurve(const O2DPolyCurve& curves, std::uint32_t colour) = 0;
    // The gamma the trace was made with.
    virtual void SetGamma(double gamma) = 0;

private:
    O2DLtGeneral m_transform;
};
