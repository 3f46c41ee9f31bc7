#pragma once
// CGlyphAttsDelta: sparse changes of glyph attributes (kind -> value), counted and freezable; frozen deltas
// are shared and compared by pointer. Persistent under its class name.
#include "platform/textengine/AttsCore.h"

namespace Lettrix {

class CGlyphAttsFlat;

class CGlyphAttsDelta : public TAttsDeltaCore<true> {
    OC_DECLARE_DYNCREATE()
public:
    // Create: an empty mutable delta; a mutable copy; the interned frozen instance of this value.
    static CPtr<CGlyphAttsDelta> Make();
    CPtr<CGlyphAttsDelta> GetMutable() const;
    CPtr<CGlyphAttsDelta> GetShared() const;

    // Takes every value of a full set.
    void AddAll(const CGlyphAttsFlat& flat);
    // Writes the entries into flat.
    void ApplyTo(CGlyphAttsFlat& flat) const;
    // Scales lengths: size, baseline shift and kerning threshold by sy; absolute width and letter spacing by
    // sx; the relative width by sx/sy; scalable attributes by MakeScaled.
    void ScaleBy(double sx, double sy);
};

// The glyph delta stored as node's child of that name, made immutable; null when there is none, or (reported)
// when it is of another class.
CPtr<CGlyphAttsDelta> ReadGlyphDeltaChild(IClassProperty* node, const char* name);
// Whether two optional deltas set the same values: a missing delta and an empty one are the same.
bool SameGlyphDeltas(const CGlyphAttsDelta* a, const CGlyphAttsDelta* b);

} // namespace Lettrix
