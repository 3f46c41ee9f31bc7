#include "view/ui/ShowNewPages.h"

#include "commands/InsertPageCommand.h"
#include "document/VantilDoc.h"
#include "view/ui/VantilView.h"

#include <algorithm>

std::function<void(int pageId)> NewPageShower(CVantilView& view)
{
    CVantilDoc* document = view.GetDocument();
    if (!document)
        return {};
    // The step lives on the document's stack, so the document outlives it; the view may not.
    return [document, target = &view](int pageId) {
        const std::vector<CView*> views = document->GetViews();
        if (std::find(views.begin(), views.end(), static_cast<CView*>(target)) != views.end())
            target->GoToPage(pageId);
    };
}

void ShowNewPagesIn(InsertPageCommand& command, CVantilView& view)
{
    command.SetShowPage(NewPageShower(view));
}
