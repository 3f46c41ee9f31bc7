#pragma once
// CInsertKeyframesDlg: how many key frames to insert, how long each lasts, before or after which frame (the
// current, the first or the last) and whether they are blank. It changes nothing itself.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CInsertKeyframesDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7001;
    static constexpr int kCountId = 4671;
    static constexpr int kDurationId = 4674;
    static constexpr int kLocationId = 4672;
    static constexpr int kReferenceId = 3337;
    static constexpr int kBlankId = 4670;
    // The frame the new ones go next to.
    enum Reference { Current = 0, First = 1, Last = 2 };

    explicit CInsertKeyframesDlg(QWidget* parent = nullptr);

    // The choice (on IDOK).
    int GetCount() const { return m_count; }
    double GetSeconds() const { return m_seconds; }
    bool IsBefore() const { return m_before; }
    Reference GetReference() const { return m_reference; }
    bool IsBlank() const { return m_blank; }

    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    void fitLocationTexts();

    int m_count = 1;
    double m_seconds = 1.0;
    bool m_before = false;
    Reference m_reference = Current;
    bool m_blank = false;
};
