#pragma once
// CReplicateDlg: the grid of copies Replicate makes: rows and columns and the gaps between the copies. The
// values are kept in the "Replicate" section of the settings; whatever is read there is brought into the
// dialog's ranges first.
#include "controls/EditUnit.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OUIHintCtrl.h"
#include "platform/win/WinTypes.h"

class CReplicateDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2542;
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 100;
    // Gaps, in 1/72000 inch.
    static constexpr int kMaxGap = 1656000;
    static constexpr int kColumnsId = 3341;
    static constexpr int kRowsId = 3342;
    static constexpr int kXSpacingId = 3343;
    static constexpr int kYSpacingId = 3344;
    static constexpr int kHintId = 5009;

    explicit CReplicateDlg(QWidget* parent = nullptr);
    ~CReplicateDlg() override;

    // Reads the section, clamped; missing values keep their defaults.
    void LoadSettings();
    void SaveSettings() const;
    // Brings every value into its range.
    void Clamp();

    int m_rows = 1;
    int m_columns = 2;
    int m_gapX = 0;
    int m_gapY = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    CEditUnit m_columnsEdit;
    CEditUnit m_rowsEdit;
    CEditUnit m_xEdit;
    CEditUnit m_yEdit;
    OUIHintCtrl m_hint;
};
