#pragma once
// CFieldExpander: what a layout composes in place of its story's own glyphs. The plain expander composes every
// paragraph as it stands; an owner installs its own to run paragraphs on in one line (text on a path) or to show
// every glyph in other attributes (a plain editing window). One per
// layout, owned by it.
#include "platform/kernel/Ptr.h"

#include <memory>

namespace Lettrix {

class CGlyphAtts;
class CParagraph;

class CFieldExpander {
public:
    CFieldExpander() = default;
    CFieldExpander(const CFieldExpander&) = default;
    CFieldExpander& operator=(const CFieldExpander&) = default;
    virtual ~CFieldExpander() = default;

    // Whether the paragraph's end is hidden: the next paragraph then runs on in the same line, after a space
    // composed in place of the end. Never asked of the story's last paragraph.
    virtual bool IsHiddenEop(const CParagraph&) const { return false; }
    // The set a glyph composes and draws with in place of its own (the story keeps its own). Asked only when
    // ChangesGlyphAtts answers true; the answer is the set itself by default.
    virtual CPtr<CGlyphAtts> SetGlyphAtts(const CPtr<CGlyphAtts>& atts) const;
    virtual bool ChangesGlyphAtts() const { return false; }
    // A copy of the same kind and settings, for a copied layout.
    virtual std::unique_ptr<CFieldExpander> BaseClone() const { return std::make_unique<CFieldExpander>(*this); }
};

} // namespace Lettrix
