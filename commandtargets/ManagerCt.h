#pragma once
// CManagerCt: opens the project's managers from the menus. Each dialog does its own work; this target gives it
// the project, the view and their settings, and tells the views what changed when it closes with OK.
#include "commandtargets/BaseCt.h"

class CManagerCt : public CBaseCt {
public:
    static constexpr UINT kSchemeManager = 1573;
    static constexpr UINT kGuidesManager = 2939;

    CManagerCt();
    ~CManagerCt() override;

protected:
    void OnSchemeManager() {}
    void OnUpdateSchemeManager(CCmdUI* ui);
    // The guides of the spread in view, relative to the rulers' zero point; OK redraws the view and marks the
    // project changed (it is no undo step).
    void OnGuidesManager();

    DECLARE_MESSAGE_MAP()
};
