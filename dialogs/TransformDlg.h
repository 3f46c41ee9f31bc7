#pragma once
// CTransformDlg: a step of rotation, scale and offset applied to the selection or repeated over copies. The
// values are kept in the "UserTransform" section of the settings; whatever is read there is brought into the
// dialog's ranges first.
#include "controls/EditUnit.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OUIHintCtrl.h"
#include "platform/win/WinTypes.h"

class CTransformDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2543;
    static constexpr int kRotationId = 3011;
    static constexpr int kScaleId = 3012;
    static constexpr int kApplyToCopiesId = 3013;
    static constexpr int kXOffsetId = 3015;
    static constexpr int kYOffsetId = 3016;
    static constexpr int kCopiesGroupId = 3018;
    static constexpr int kCopiesId = 5030;
    static constexpr int kHintId = 5009;
    // Offsets, in 1/72000 inch (23 inches either way).
    static constexpr int kMaxOffset = 1656000;
    // Scale per step as a fraction: -200 % to 200 %, 0 refused.
    static constexpr double kMaxScale = 2.0;
    // Rotation per step in hundredths of a degree.
    static constexpr int kFullTurn = 36000;
    static constexpr int kMaxCopies = 32000;

    explicit CTransformDlg(QWidget* parent = nullptr);
    ~CTransformDlg() override;

    void LoadSettings();
    void SaveSettings() const;
    // Brings every value into its range: the rotation into 0 .. 35999, a zero scale back to 100 %.
    void Clamp();

    int m_rotation = 0;
    float m_scale = 1.0f;
    int m_applyToCopies = 1;
    int m_copies = 1;
    int m_offsetX = 0;
    int m_offsetY = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    // The copies' values can be changed only while copies are made.
    void enableCopyFields();

    CEditUnit m_rotationEdit;
    CEditUnit m_scaleEdit;
    CEditUnit m_copiesEdit;
    CEditUnit m_xEdit;
    CEditUnit m_yEdit;
    OUIHintCtrl m_hint;
};
