/*
 * Trims a deletion request to the pages that may go, then runs it as a command.
 */
#include "commands/PageDeletion.h"

#include "commands/CmdDeletePage.h"
#include "document/VantilDoc.h"

#include <algorithm>

bool DeletePagesUndoable(CVantilDoc& document, int first, int count)
{
    const int total = document.GetPageCount();
    if (first < 0 || first >= total)
        return false;
    // With 5 pages, first 3 and count 9 give min(9, 2, 4) = 2; first 0 and count 5 give 4.
    count = std::min({count, total - first, total - 1});
    if (count <= 0)
        return false;
    return document.DoCommand(MakePtr<CCmdDeletePage>(&document, first, count));
}
