#pragma once
// CDebugCt: the developer commands of a view. They have no texts or keys of their own; a developer reaches them
// from a bar of their own making (Tools > Options > Customize). The first target a view gets, so it is offered
// each command last. Of its commands only Force Autosave (2597) acts so far: the document's backup copy is
// written at once, even while the timer is paused.
#include "commandtargets/BaseCt.h"

class CDebugCt : public CBaseCt {
public:
    static constexpr UINT kForceAutoSave = 2597;

protected:
    void InitTarget() override {}
    void OnForceAutoSave();

    DECLARE_MESSAGE_MAP()
};
