#pragma once
// Whether a content pane takes what is dragged over it: the page's own selection (for panes that store
// objects) or files the program can import.
class CVantilDoc;
class QMimeData;

bool CanAcceptPaneDrop(CVantilDoc* document, const QMimeData* data, bool acceptSelection);
