#pragma once
// CCmdFormatAll: a formatting command that visits each paragraph its selection touches, in order, and changes
// its attributes there. Undo and redo give back the paragraphs as they were and as they became (CCmdEdit's
// snapshots), so a subclass writes only the visit.
#include "platform/textengine/Cmd.h"

namespace Lettrix {

class CCmdFormatAll : public CCmdEdit {
protected:
    using CCmdEdit::CCmdEdit;

    // Formats paragraph of story, whose selected glyphs are [begin, end) (empty for a caret); false when it
    // changed nothing.
    virtual bool VisitParagraph(CStory& story, int paragraph, int begin, int end) = 0;
    // Visits the paragraphs Span gives; true when a visit changed something.
    bool Apply(CStory& story, CSelection& sel) override;
};

} // namespace Lettrix
