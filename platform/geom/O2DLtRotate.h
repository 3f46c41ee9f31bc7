#pragma once
// A rotation about the origin, anticlockwise on screen for a positive angle (hundredths of a degree):
// M11 = cos, M12 = sin, M21 = -sin, M22 = cos.
#include "platform/geom/O2DLtBase.h"

class O2DLtRotate : public O2DLtBase {
public:
    explicit O2DLtRotate(int hundredths);

    int GetAngle() const { return m_angle; }

private:
    int m_angle = 0;
};
