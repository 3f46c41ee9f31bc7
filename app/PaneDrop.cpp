#include "app/PaneDrop.h"

#include "document/VantilDoc.h"
#include "exchange/DroppedFiles.h"
#include "exchange/FilterManager.h"
#include "exchange/ImportMan.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"
#include "panes/AssetPane.h"

bool CanAcceptPaneDrop(CVantilDoc* document, const QMimeData* data, bool acceptSelection)
{
    // Only a view's import manager knows that the drag is the page's own objects; with no view active the
    // drag can only be files.
    CVantilView* view = CVantilView::GetActiveDrawingView();
    CImportMan* importer = view ? view->GetImportMan() : nullptr;
    if (importer && importer->GetInternalDragMode() != 0) {
        if (!acceptSelection || !document)
            return false;
        const CSelection* selection = document->GetSelection();
        return selection && selection->GetCount() > 0 && !selection->HasGuideOverlay() && !selection->HasStencil();
    }
    if (!data)
        return false;
    const CVantilFilterManager& filters = GetFilterManager();
    for (const QString& path : GetDroppedFilePaths(data, false)) {
        if (filters.CanImport(path))
            return true;
    }
    return false;
}

namespace {

// The asset panes ask this test when something is dragged over them.
[[maybe_unused]] const bool g_paneDropTestInstalled = [] {
    AssetPane::SetDropTest(&CanAcceptPaneDrop);
    return true;
}();

} // namespace
