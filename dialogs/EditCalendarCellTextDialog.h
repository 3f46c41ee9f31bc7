#pragma once
// EditCalendarCellTextDialog: edits the text of one calendar cell and its horizontal (0 left, 1 centre,
// 2 right) and vertical (0 top, 1 centre, 2 bottom) alignment. OK always gives back all three.
#include "platform/ui/Dialog.h"

#include <QString>

class EditCalendarCellTextDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7150;
    static constexpr int kTextId = 5291;
    static constexpr int kLeftId = 3294;
    static constexpr int kHCentreId = 3295;
    static constexpr int kRightId = 3296;
    static constexpr int kTopId = 3289;
    static constexpr int kVCentreId = 3298;
    static constexpr int kBottomId = 3291;

    EditCalendarCellTextDialog(const QString& text, int horizontal, int vertical, QWidget* parent = nullptr);

    QString GetText() const { return m_result; }
    int GetHorizontalAlignment() const { return m_horizontal; }
    int GetVerticalAlignment() const { return m_vertical; }

    void OnOK() override;
    // What the alignment buttons do; public so that tests and scripts can press them.
    void SetHorizontalAlignment(int alignment);
    void SetVerticalAlignment(int alignment);

protected:
    BOOL OnInitDialog() override;

private:
    // Shows the alignments as pressed buttons and aligns the edit box.
    void showValues();
    // Reads the alignments back from the pressed buttons.
    void readValues();

    QString m_input;
    QString m_result;
    int m_horizontal;
    int m_vertical;
};
