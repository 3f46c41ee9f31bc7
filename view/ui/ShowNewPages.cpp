#include "view/ui/ShowNewPages.h"

#include "commands/InsertPageCommand.h"
#include "document/VantilDoc.h"
#include "view/ui/VantilView.h"

#include <algorithm>

void ShowNewPagesIn(InsertPageCommand& command, CVantilView& view)
{
    CVantilDoc* document = view.GetDocument();
    if (!document)
        return;
    // The step lives on the document's stack, so the document outlives it; the view may not.
    command.SetShowPage([document, target = &view](int pageId) {
        const std::vector<CView*> views = document->GetViews();
        if (std::find(views.begin(), views.end(), static_cast<CView*>(target)) != views.end())
            target->GoToPage(pageId);
    });
}
