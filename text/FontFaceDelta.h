#pragma once
// The glyph change that gives a text a font face: the face with the character set, clip precision and pitch and
// family the font system gives it, as every place that sets a face sets it.
#include "platform/kernel/Ptr.h"

class QString;

namespace Lettrix {
class CGlyphAttsDelta;
}

CPtr<Lettrix::CGlyphAttsDelta> MakeFontFaceDelta(const QString& face);
