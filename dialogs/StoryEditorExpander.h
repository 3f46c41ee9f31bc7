#pragma once
// CStoryEditorExpander: shows every glyph of the Edit Text window in one face, size and the default colour
// (formatting hidden), unturned and unshifted, while the story keeps its own attributes.
#include "platform/kernel/Ptr.h"
#include "platform/textengine/FieldExpander.h"

#include <QString>

namespace Lettrix {
class CGlyphAttsDelta;
class CStyleSheet;
}

class CStoryEditorExpander : public Lettrix::CFieldExpander {
public:
    explicit CStoryEditorExpander(CPtr<Lettrix::CGlyphAttsDelta> delta);

    // The delta hidden formatting shows with: the face and size (text units), no turn, no offsets, and the
    // style sheet's default text colour.
    static CPtr<Lettrix::CGlyphAttsDelta> MakePlainDelta(const QString& face, int size, const Lettrix::CStyleSheet& sheet);

    const Lettrix::CGlyphAttsDelta& GetDelta() const { return *m_delta; }

    CPtr<Lettrix::CGlyphAtts> SetGlyphAtts(const CPtr<Lettrix::CGlyphAtts>& atts) const override;
    bool ChangesGlyphAtts() const override { return true; }
    std::unique_ptr<Lettrix::CFieldExpander> BaseClone() const override;

private:
    CPtr<Lettrix::CGlyphAttsDelta> m_delta;
};
