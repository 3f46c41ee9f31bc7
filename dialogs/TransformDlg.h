#pragma once
// CTransformDlg: a step of rotation, scale and offset applied to the selection or repeated over copies. The
// values are kept in the "UserTransform" section of the settings; whatever is read there is brought into the
// dialog's ranges first.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CTransformDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2543;
    // Offsets, in 1/72000 inch.
    static constexpr int kMaxOffset = 1656000;
    // Scale per step in percent; 0 is refused.
    static constexpr int kMinScale = 1;
    static constexpr int kMaxScale = 10000;
    static constexpr int kMinCopies = 1;
    static constexpr int kMaxCopies = 100;
    // Rotation per step in hundredths of a degree.
    static constexpr int kFullTurn = 36000;

    explicit CTransformDlg(QWidget* parent = nullptr);

    void LoadSettings();
    void SaveSettings() const;
    // Brings every value into its range; the rotation into 0 .. 35999.
    void Clamp();

    int m_rotation = 0;
    int m_scalePercent = 100;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_copies = 1;
    bool m_applyToCopies = false;
};
