#pragma once
// OptionsManager: the Options dialog of a view, opened modally at one of its pages (by the page's dialog id:
// 2566 "Snapping", 2679 "Drawing Scale"), or with page 0 at the page shown last. The pages themselves come
// with their own dialogs; until then the sheet is answered as a whole and remembers the page it showed.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CVantilView;

class OptionsManager : public OCBaseDialog {
public:
    static constexpr UINT kSnappingPage = 2566;
    static constexpr UINT kDrawingScalePage = 2679;

    // page 0: the page shown last (the Snapping page before any was shown).
    OptionsManager(CVantilView* view, QWidget* parent, UINT page);

    CVantilView* GetView() const { return m_view; }
    // The page the sheet opens at; also the id it is known by while it runs.
    UINT GetStartPage() const { return GetTemplateId(); }
    // The page shown last, process-wide.
    static UINT GetLastPage();

    // Remembers the page once the sheet has run.
    int DoModal() override;

private:
    static UINT resolvePage(UINT page);

    CVantilView* m_view;
};
