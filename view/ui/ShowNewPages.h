#pragma once
// Lets an insertion of pages bring the view it was asked from to the new pages, on its do step and on redo.
class CVantilView;
class InsertPageCommand;

// A view closed before a redo is skipped.
void ShowNewPagesIn(InsertPageCommand& command, CVantilView& view);
