#pragma once
// A spread's connectors routed again, with word of whether any path came out different, and the question a
// project that keeps the old connector behaviour asks once it is open.
#include "platform/win/Rect.h"

class CVantilDoc;

// Updates and routes every connector of the spread, the automatic ones on a graph built afresh for them all;
// returns the area their paths covered before and cover now. routeChanged (may be null) says whether any
// connector's path is not the one it had.
CRect RerouteConnectorsOfSpread(CVantilDoc& document, int spreadIndex, bool* routeChanged);
// After a project was opened: one that keeps the old connector behaviour takes the new one quietly when it has
// no connectors, and otherwise asks (never while a project is read without being shown).
void AskConvertOldConnectors(CVantilDoc& document);
