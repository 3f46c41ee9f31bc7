#pragma once
// Adding one page to an open project from the add-new-page choice: blank, or laid out with a layout of an
// installed pack. The page and its layout undo as one step.
#include <QString>

class CVantilDoc;
class CVantilView;
class QWidget;

// Inserts one page after the view's current spread, as the step "Insert pages". Unless blankPage is set, the
// layout of layoutKey is put on it, counted as recently used, and the view tells the user; a key that names no
// installed layout leaves the page blank. False when no page could be added.
bool AddNewPageFromChoice(CVantilDoc& document, CVantilView& view, const QString& layoutKey, bool blankPage);

// The key of the layout the project's last added page took, so that the next Add New Page opens at its pack.
// Kept while the program runs, never saved.
QString GetNewPageLayoutKey(const CVantilDoc& document);
void SetNewPageLayoutKey(const CVantilDoc& document, const QString& key);
