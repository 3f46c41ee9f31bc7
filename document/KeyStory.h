#pragma once
// KeyStory: a named entry of the preferences holding a pair of text-attribute deltas (paragraph and glyph),
// kept in the registry like every Key. The text subsystem stores its list presets this way.
#include "platform/common/Key.h"
#include "platform/kernel/Ptr.h"

namespace Lettrix {
class CGlyphAttsDelta;
class CParaAttsDelta;
} // namespace Lettrix

class KeyStory : public Key {
    OC_DECLARE_DYNCREATE()
public:
    KeyStory();
    ~KeyStory() override;

    // The deltas, either may be none.
    CPtr<Lettrix::CParaAttsDelta> GetParaDelta() const;
    CPtr<Lettrix::CGlyphAttsDelta> GetGlyphDelta() const;
    void SetParaDelta(const CPtr<Lettrix::CParaAttsDelta>& delta);
    void SetGlyphDelta(const CPtr<Lettrix::CGlyphAttsDelta>& delta);

    // The deltas are written as the objects "ParaDelta" and "GlyphDelta" where they can write themselves.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CPtr<Lettrix::CParaAttsDelta> m_paraDelta;
    CPtr<Lettrix::CGlyphAttsDelta> m_glyphDelta;
};
