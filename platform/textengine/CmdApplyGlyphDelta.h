#pragma once
// CCmdApplyGlyphDelta: applies a glyph delta to the selected glyphs; at a caret it changes only the typing
// attributes (and is no edit).
#include "platform/textengine/Cmd.h"

namespace Lettrix {

class CGlyphAttsDelta;

class CCmdApplyGlyphDelta : public CCmdEdit {
public:
    explicit CCmdApplyGlyphDelta(const CGlyphAttsDelta& delta);
    CPtr<OCCmd> Clone() const override { return MakePtr<CCmdApplyGlyphDelta>(*m_delta); }
    bool CanClone() const override { return true; }

protected:
    bool Apply(CStory& story, CSelection& sel) override;

private:
    CPtr<CGlyphAttsDelta> m_delta;
};

} // namespace Lettrix
