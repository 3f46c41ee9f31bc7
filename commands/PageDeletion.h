#pragma once
// Deleting pages of a project without a view: the page manager and the batch tools share this one path.

class CVantilDoc;

// Deletes count pages from the page id first as one undo step "Delete pages"; the project keeps at least one
// page, so the count is held to the pages after first and to all but one. False, with nothing changed, for a
// first page outside the project or nothing left to delete.
bool DeletePagesUndoable(CVantilDoc& document, int first, int count);
