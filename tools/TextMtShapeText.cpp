// The text tools: a shape that has no text yet is given some by the first character typed into it.
#include "tools/TextMt.h"

#include "commands/StoryCommands.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"

bool CTextMt::typeIntoNewShapeText(UINT ch, UINT repeat, UINT flags)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // Control characters other than Enter type nothing into a shape without text.
    const bool types = ch >= 0x20 || ch == '\r';
    if (!types || !document || !selection || selection->GetCount() != 1 || hasLockedSelection() ||
        !selection->HasTextPermission(0))
        return false;
    // The text and its first character undo together: a shape nobody typed into never holds text.
    const CCmdGroupScope group(document);
    const COptionalTextAttCreator give(*selection);
    EditSelectedText();
    if (!IsInEditMode())
        return true;
    installCaret(true);
    return OnChar(ch, repeat, flags);
}
