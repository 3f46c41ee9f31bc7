#pragma once
// CDropCapAtts: the character formatting of a paragraph's drop cap (paragraph attribute 1), over the formatting of
// the character it enlarges. Whether and how far the cap drops are paragraph integers 12 to 14.
#include "platform/textengine/Att.h"

namespace Lettrix {

class CGlyphAttsDelta;

class CDropCapAtts : public CAtt {
    OC_DECLARE_DYNCREATE()
public:
    explicit CDropCapAtts(const CGlyphAttsDelta* glyphDelta = nullptr);

    // Null: the cap keeps its character's formatting (only its size changes).
    const CGlyphAttsDelta* GetGlyphAttsDelta() const { return m_delta.get(); }

    std::size_t Hash() const override;
    bool IsEqual(const CAtt& other, int flags = 0) const override;
    CPtr<CAtt> Clone() const override;
    bool IsScalable() const override { return true; }
    CPtr<CAtt> MakeScaled(double sx, double sy) const override;
    // "Delta": the character delta as an object.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CPtr<CGlyphAttsDelta> m_delta;
};

} // namespace Lettrix
