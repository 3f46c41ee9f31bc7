#pragma once
// How a list preset's thumbnail on the bullet and number preset pages shows it: the preset with its indents
// shrunk so that a whole list fits a small button.
#include "platform/kernel/Ptr.h"

namespace Lettrix {
class CParaAttsDelta;
}

// The factor a thumbnail of a kind draws indents at: 0.8 for bullets (kind 0), 0.4 for numbers and the rest.
double BulletPresetThumbnailScale(int kind);

// A copy of preset for its thumbnail: every list level of a type other than none has its start and first indents,
// tab-stop position and number gap scaled; the paragraph's start indent and first-line offset are scaled too,
// taken from leftIndent and firstOffset when the preset sets none (the "None" preset keeps the paragraph's own).
CPtr<Lettrix::CParaAttsDelta> BulletPresetThumbnail(const Lettrix::CParaAttsDelta& preset, int kind, int leftIndent,
                                                    int firstOffset);
