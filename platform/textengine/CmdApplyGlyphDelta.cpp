/*
 * Supplies the Apply step for formatting, while snapshots, undo and events come from CCmdEdit.
 */
#include "platform/textengine/CmdApplyGlyphDelta.h"

#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/Selection.h"

namespace Lettrix {

CCmdApplyGlyphDelta::CCmdApplyGlyphDelta(const CGlyphAttsDelta& delta)
    : CCmdEdit(QStringLiteral("Format Text")), m_delta(delta.GetShared())
{
}

bool CCmdApplyGlyphDelta::Apply(CStory& story, CSelection& sel)
{
    if (m_delta->empty())
        return false;
    if (sel.empty()) {
        // Makes Do drop its snapshot and raise no events, since the story's text was not touched.
        SetIsEdit(false);
        sel.ApplyToGlyphAtts(*m_delta);
        return true;
    }
    story.ApplyGlyphDelta(sel.gbegin().GetIndex(), sel.gend().GetIndex(), *m_delta);
    return true;
}

} // namespace Lettrix
