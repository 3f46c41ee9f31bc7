#pragma once
// Lets an insertion of pages bring the view it was asked from to the new pages, on its do step and on redo.
#include <functional>

class CVantilView;
class InsertPageCommand;

// A view closed before a redo is skipped.
void ShowNewPagesIn(InsertPageCommand& command, CVantilView& view);
// What ShowNewPagesIn gives the command: it brings the view to a page while the view is open, and is safe to
// keep on the document's stack after the view has closed.
std::function<void(int pageId)> NewPageShower(CVantilView& view);
