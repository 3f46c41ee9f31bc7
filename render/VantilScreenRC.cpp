/*
 * Keeps a plain pointer to the view and never deletes it.
 */
#include "render/VantilScreenRC.h"

CVantilScreenRC::CVantilScreenRC(const IClippedModeView* view, bool outlineOnly)
    : m_view(view), m_outlineOnly(outlineOnly)
{
}

CVantilScreenRC::~CVantilScreenRC() = default;
