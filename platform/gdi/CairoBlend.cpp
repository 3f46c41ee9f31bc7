/*
 * Turns a blend mode number into the Cairo operator to composite with, through one switch that
 * keeps no state.
 */
#include "platform/gdi/CairoBlend.h"

#include "platform/gdi/BlendMode.h"

namespace OrvexGDI {

cairo_operator_t CairoOperatorForBlendMode(int mode)
{
    switch (mode) {
    case Fill::Darken: return CAIRO_OPERATOR_DARKEN;
    case Fill::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case Fill::ColourBurn: return CAIRO_OPERATOR_COLOR_BURN;
    case Fill::Lighten: return CAIRO_OPERATOR_LIGHTEN;
    case Fill::Screen: return CAIRO_OPERATOR_SCREEN;
    case Fill::ColourDodge: return CAIRO_OPERATOR_COLOR_DODGE;
    case Fill::Overlay: return CAIRO_OPERATOR_OVERLAY;
    case Fill::SoftLight: return CAIRO_OPERATOR_SOFT_LIGHT;
    case Fill::HardLight: return CAIRO_OPERATOR_HARD_LIGHT;
    case Fill::Difference: return CAIRO_OPERATOR_DIFFERENCE;
    case Fill::Exclusion: return CAIRO_OPERATOR_EXCLUSION;
    case Fill::Hue: return CAIRO_OPERATOR_HSL_HUE;
    case Fill::Saturation: return CAIRO_OPERATOR_HSL_SATURATION;
    case Fill::Colour: return CAIRO_OPERATOR_HSL_COLOR;
    case Fill::Luminosity: return CAIRO_OPERATOR_HSL_LUMINOSITY;
    // DEST_OUT looks only at the source's alpha: a source of alpha 0.25 leaves three quarters of
    // what is below, whatever its colour.
    case Fill::Erase: return CAIRO_OPERATOR_DEST_OUT;
    // Catches Normal and unknown numbers alike, so a mode not listed here still draws, as plain
    // painting.
    default: return CAIRO_OPERATOR_OVER;
    }
}

} // namespace OrvexGDI
