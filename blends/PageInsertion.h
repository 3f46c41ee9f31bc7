#pragma once
// Inserting pages as one undoable step, optionally filled with copies of pages the document already has.
#include <functional>

class CVantilDoc;

// Inserts count pages at page id pageId (clamped to the document's pages), clearing the selection. With a source
// page id of 0 or more every new page takes a copy of that page's objects (the source as it was numbered before
// the insertion); with copySequence the new pages copy the run of pages from the source on instead. A source
// beyond the last page inserts empty pages. Records one "Insert pages" undo step and tells the views of the
// inserted pages. showPage, when given, is called with the first new page on the step and on each redo.
// False, with nothing changed, for a null document, a count below 1 or a refused insertion.
bool InsertPagesWithUndo(CVantilDoc* document, int pageId, int count, int sourcePageId, bool copySequence,
                         std::function<void(int pageId)> showPage = {});
