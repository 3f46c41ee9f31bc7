#pragma once
// CMtSlider: a straight slider with end ticks and a knob that 3D mouse tools draw on the canvas. Its value runs
// from 0 at the start to 1 at the end and follows the x coordinate only.
#include "platform/win/Point.h"

namespace OrvexGDI { class CRenderContextStack; }

class CMtSlider {
public:
    enum KnobKind { kSquareKnob = 0, kRoundKnob = 1 };

    CMtSlider() = default;
    virtual ~CMtSlider() = default;

    void SetEnds(const CPoint& start, const CPoint& end);
    void SetValue(double value) { m_value = value; }
    double GetValue() const { return m_value; }
    // The value where x lies between the ends, clamped to 0..1.
    void SetValueFromX(int x);
    CPoint GetKnobPoint() const;
    void Draw(OrvexGDI::CRenderContextStack& context, COLORREF colour, int knobKind) const;

    const CPoint& GetStart() const { return m_start; }
    const CPoint& GetEnd() const { return m_end; }

private:
    CPoint m_start;
    CPoint m_end;
    double m_value = 0.0;
};
