#pragma once
// CBorderWStyle: a border made from copies of the current selection as its corner and side pieces, in one of six
// styles and a width, with a live preview.
#include "controls/DoPane.h"
#include "controls/EditUnit.h"
#include "platform/ui/OUIHintCtrl.h"
#include "platform/ui/OUIWizardPropPage.h"

#include <array>

struct BorderWizardData;

class CBorderWStyle : public OUIWizardPropPage {
public:
    static constexpr UINT IDD = 5089;
    static constexpr int kFirstStyle = 5227;
    static constexpr int kWidth = 5223;
    static constexpr int kPreview = 5224;
    static constexpr int kHint = 5009;
    // The border styles of the six buttons, in their order.
    static constexpr std::array<int, 6> kStyles = {0, 1, 8, 9, 32, 64};

    explicit CBorderWStyle(BorderWizardData& data);
    ~CBorderWStyle() override;

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;
    // The style button pressed (0..5).
    void SetStyleIndex(int index);
    int GetStyleIndex() const { return m_styleIndex; }
    const CDoPane& GetPreview() const { return m_preview; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void widthChanged();
    void piecesFromSelection();

    BorderWizardData& m_data;
    CEditUnit m_widthEdit;
    CDoPane m_preview;
    OUIHintCtrl m_hint;
    int m_styleIndex = 0;
    int m_width = 0;
};
