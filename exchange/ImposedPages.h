#pragma once
// Draws the pages an imposition puts on one sheet, as printing, its preview and publishing all do.
class CDrawContext;
class CVantilDoc;
namespace OrvexGDI {
class IRenderTarget;
}
namespace OrvexUiGdi {
class CImposition;
}

// Each page placed on the sheet is drawn through its transform, clipped to its part of the sheet. Placements of
// spreads the document does not have are skipped. False when the context was aborted on the way.
bool DrawImposedPages(CVantilDoc& document, OrvexGDI::IRenderTarget& target, CDrawContext& context,
                      const OrvexUiGdi::CImposition& imposition, int sheet);
