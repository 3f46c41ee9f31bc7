#pragma once
// The glyph and paragraph attribute deltas together, for callers that hold both.
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/ParaAttsDelta.h"
