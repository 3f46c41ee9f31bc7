#pragma once
// The constructors recorded scripts use for transforms and angles, and the graphics library's blend-mode
// numbers under the names scripts give them (Fill.BlendNormal ...).
#include "platform/common/OCAngle.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"

O2DLtScale MakeScriptScale(double sx, double sy);
O2DLtTranslate MakeScriptTranslate(double dx, double dy);
O2DLtGeneral MakeScriptTransform(double m11, double m12, double m13, double m21, double m22, double m23);
OCAngle MakeScriptAngleDeg100(int hundredths);

namespace ScriptFillConstants {
enum ScriptBlendMode {
    BlendNormal = 0, BlendDarken, BlendMultiply, BlendColorBurn, BlendLighten, BlendScreen, BlendColorDodge,
    BlendOverlay, BlendSoftLight, BlendHardLight, BlendDifference, BlendExclusion, BlendHue, BlendSaturation,
    BlendColor, BlendLuminosity, BlendErase, BlendLastEntry
};
} // namespace ScriptFillConstants
