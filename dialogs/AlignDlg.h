#pragma once
// CAlignDlg: how to line the selected objects up: one choice across and one down (none, edges, centres, spaced
// evenly, or end to end with a gap), and whether to align to the page. The caller says first whether a single
// object is aligned; that one is always aligned to its page.
#include "controls/EditUnit.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QImage>

class CAlignDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2544;
    static constexpr int kFirstVertical = 3289;      // Top, Centre, Bottom, Space Evenly, Top to Bottom
    static constexpr int kTopToBottom = 3293;
    static constexpr int kFirstHorizontal = 3294;    // Left, Centre, Right, Space Evenly, Left to Right
    static constexpr int kLeftToRight = 3298;
    static constexpr int kIncludePage = 3288;
    static constexpr int kVerticalGap = 3300;
    static constexpr int kHorizontalGap = 3301;
    static constexpr int kHorizontalGapLabel = 3302;
    static constexpr int kVerticalGapLabel = 3303;
    // Gaps either way, in 1/72000 inch (22 inches).
    static constexpr int kMaxGap = 1584000;

    explicit CAlignDlg(QWidget* parent = nullptr);
    ~CAlignDlg() override;

    // The alignment codes of the choices, as the align command takes them; 0 for no choice.
    int GetHorizontalCode() const;
    int GetVerticalCode() const;

    int m_verticalChoice = -1;
    int m_horizontalChoice = -1;
    int m_singleObject = 0;
    int m_includePage = 0;
    int m_gapX = 0;
    int m_gapY = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void makePanes();
    void enableGaps();

    QImage m_strip;
    CEditUnit m_horizontalGapEdit;
    CEditUnit m_verticalGapEdit;
};
