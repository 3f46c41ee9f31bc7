/*
 * Hands each script argument on, unchanged and in the given order, to the constructor of the
 * transform or angle class it builds.
 */
#include "platform/regression/GeometryBindings.h"

O2DLtScale MakeScriptScale(double sx, double sy) { return O2DLtScale(sx, sy); }

O2DLtTranslate MakeScriptTranslate(double dx, double dy) { return O2DLtTranslate(dx, dy); }

O2DLtGeneral MakeScriptTransform(double m11, double m12, double m13, double m21, double m22, double m23)
{
    return O2DLtGeneral(m11, m12, m13, m21, m22, m23);
}

OCAngle MakeScriptAngleDeg100(int hundredths) { return OCAngle(hundredths); }
