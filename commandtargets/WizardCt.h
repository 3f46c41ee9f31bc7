#pragma once
// CWizardCt: the Border Wizard (Insert > Border Wizard..., 33289), which adds a decorative border to the page or
// around the selected objects, edits the border it finds selected (or the page's, with nothing selected) or
// removes it, each as one undo step.
#include "commandtargets/BaseCt.h"

class CWizardCt : public CBaseCt {
public:
    static constexpr UINT kBorderWizard = 33289;

    void OnBorderWizard();

protected:
    DECLARE_MESSAGE_MAP()
};
