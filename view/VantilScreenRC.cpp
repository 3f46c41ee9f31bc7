/*
 * Keeps the view pointer without owning it; destruction leaves the view alone.
 */
#include "view/VantilScreenRC.h"

CVantilScreenRC::CVantilScreenRC(const IClippedModeView* view) : m_view(view) {}

CVantilScreenRC::~CVantilScreenRC() = default;
