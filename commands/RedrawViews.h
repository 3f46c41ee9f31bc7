#pragma once
// Commands that change frames or runs beyond the selection redraw every view of the document once.
class CVantilDoc;

void RedrawAllViews(CVantilDoc& document);
