/*
 * Widens the selection to the whole story, clearing the edit flag before it does so.
 */
#include "platform/textengine/CmdSelectAll.h"

#include "platform/textengine/Selection.h"

namespace Lettrix {

CCmdSelectAll::CCmdSelectAll() : CCmdEdit(QStringLiteral("Select All")) {}

bool CCmdSelectAll::Apply(CStory&, CSelection& sel)
{
    SetIsEdit(false);
    sel.SelectAll();
    return true;
}

} // namespace Lettrix
