#pragma once
// Inserting pages as one undoable step, optionally filled with copies of pages the document already has.
class CVantilDoc;

// Inserts count pages at page id pageId, clearing the selection. With a source page id of 0 or more every new
// page takes a copy of that page's objects (the source as it was numbered before the insertion); with
// copySequence the new pages copy the run of pages from the source on instead. Records one "Insert pages" undo
// step and tells the views of the inserted pages. A null document does nothing.
void InsertPagesWithUndo(CVantilDoc* document, int pageId, int count, int sourcePageId, bool copySequence);
