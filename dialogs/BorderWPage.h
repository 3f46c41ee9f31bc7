#pragma once
// CBorderWPage: where the border goes: the whole page, around the current selection or a custom rectangle the
// user drags out. Passed over when a selected border is edited.
#include "platform/ui/OUIHintCtrl.h"
#include "platform/ui/OUIWizardPropPage.h"

struct BorderWizardData;

class CBorderWPage : public OUIWizardPropPage {
public:
    static constexpr UINT IDD = 5088;
    static constexpr int kPlacementGroup = 5225;
    static constexpr int kAroundSelection = 5226;
    static constexpr int kHint = 5009;

    explicit CBorderWPage(BorderWizardData& data);

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    BorderWizardData& m_data;
    OUIHintCtrl m_hint;
};
