#pragma once
// Turning a one-spread drawing into a gallery: each of its layers becomes a page of its own, in layer order, and
// the layer names become the gallery's names.
#include <QStringList>

class CVantilDoc;

// For each layer of the only spread, in order: a page is inserted after the pages made so far and a copy of the
// layer, in the next layer colour of the new spread, takes the place of that spread's own first layer; then the
// first page (the spread with all its layers) is deleted. names receives the layer names in order. False, with
// the document unchanged and names empty, when the document has not exactly one spread.
bool SplitLayersIntoPages(CVantilDoc& document, QStringList& names);
