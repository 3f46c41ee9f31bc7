#pragma once
// CBorderWType: the Border Wizard's first page: a border from the library or made from the current selection.
// Shown only when something is selected and no border is being edited.
#include "platform/ui/OUIHintCtrl.h"
#include "platform/ui/OUIWizardPropPage.h"

struct BorderWizardData;

class CBorderWType : public OUIWizardPropPage {
public:
    static constexpr UINT IDD = 5086;
    static constexpr int kDesignGroup = 5216;
    static constexpr int kHint = 5009;

    explicit CBorderWType(BorderWizardData& data);

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    BorderWizardData& m_data;
    OUIHintCtrl m_hint;
};
