#pragma once
// CKeyFrameRunDlg: how far a run, slide, repeat or update reaches: to the end (or start) of the storyboard, or
// a number of key frames. OK stays disabled while the number is missing or below 1.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CKeyFrameRunDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4541;
    static constexpr int kLengthId = 4545;
    static constexpr int kCountId = 4546;
    // What the run does: its caption.
    enum Kind { UpdateAttributes = 0, UpdatePlacement = 1, Run = 2, Slide = 3, Repeat = 4 };

    CKeyFrameRunDlg(bool forward, Kind kind, QWidget* parent = nullptr);

    // Key frames (on IDOK): -1 for the whole storyboard in the run's direction.
    int GetCount() const { return m_count; }

protected:
    BOOL OnInitDialog() override;

private:
    void lengthChanged(int index);
    void countChanged();

    bool m_forward;
    Kind m_kind;
    int m_count = -1;
};
