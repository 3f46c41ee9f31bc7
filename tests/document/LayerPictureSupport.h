#pragma once
// Small pictures of layers: a spread 64 000 units square drawn at 1000 units a pixel, and flat squares on it.
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <cstdint>

namespace LayerPicture {

constexpr int kPixels = 64;
constexpr int kUnit = 1000;
// Pixels read as 0xAARRGGBB.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

inline CRect Units(int l, int t, int r, int b)
{
    return {l * kUnit, t * kUnit, r * kUnit, b * kUnit};
}

// A filled square without a line; colour is a COLORREF.
inline CPtr<CBaseDo> Square(const CRect& r, COLORREF colour)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>(curves);
    const OrvexGDI::CFillSolid brush(colour, QString());
    const OrvexGDI::CFillNone pen;
    object->SetBrushFill(&brush, false, false);
    object->SetPenFill(&pen);
    return object;
}

} // namespace LayerPicture
