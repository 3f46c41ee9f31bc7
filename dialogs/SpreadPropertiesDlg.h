#pragma once
// CSpreadPropertiesDlg: edits a spread's name and, for the frames of an animation, how long the frame shows and
// its style (Normal, Overlay, Background). The caller reads the values after IDOK and applies them itself.
#include "controls/EditUnit.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"

#include <QString>

class CSpread;

class CSpreadPropertiesDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2636;
    static constexpr int kNameId = 3004;
    static constexpr int kAnimationGroupId = 4521;
    static constexpr int kDisplayLabelId = 4522;
    static constexpr int kDurationId = 4084;
    static constexpr int kSpinId = 4081;
    static constexpr int kMsLabelId = 4523;
    static constexpr int kNormalId = 4665;
    static constexpr int kOverlayId = 4666;
    static constexpr int kBackgroundId = 4667;

    explicit CSpreadPropertiesDlg(const CPtr<CSpread>& spread, QWidget* parent = nullptr);
    ~CSpreadPropertiesDlg() override;

    CPtr<CSpread> m_spread;
    QString m_name;
    int m_duration = 0;   // milliseconds
    int m_style = 0;      // 0 Normal, 1 Overlay, 2 Background
    bool m_animation = false;
    QString m_caption;

protected:
    // Fails (FALSE, and the dialog ends) without a spread.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void DisableAnimationControls();

    CEditUnit m_durationEdit;
};
