#pragma once
// MivoPageCommandTarget: the page target of a view with Page Setup, which lets the user choose a page type in
// the page setup dialog and applies it with its page model, drawing scale and template as one undo step,
// asking first when pages would go, and remembers the page type for the next start.
#include "commandtargets/PageCt.h"

class MivoPageCommandTarget : public CPageCt {
public:
    static constexpr UINT kPageSetup = 57605;
    static constexpr UINT kAddNewPage = 40114;
    static constexpr UINT kPageProperties = 40115;
    // Makes this the target of its slot in every view's set of command targets.
    static void Install();

protected:
    void OnPageSetup();
    // A page after the current one, blank or from a layout the user picks.
    void OnAddNewPage();
    void OnUpdateAddNewPage(CCmdUI* ui);
    // The current spread's name, as one step.
    void OnPageProperties();
    void OnUpdatePageProperties(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()
};
