#pragma once
// CImageSlicePropertiesDlg: Image Slice Object Properties, the link, text and rollover states of a slice. Down
// + Over and the initial state need Down; a state the spread has no layer for can be barred (the command lets
// the document add the missing layers on OK). An empty link starts as "http://www.", which OK takes as no link.
#include "platform/ui/Dialog.h"

#include <QString>

class CImageSlicePropertiesDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2677;
    static constexpr int kNormalId = 4164;
    static constexpr int kOverId = 4173;
    static constexpr int kDownId = 4166;
    static constexpr int kDownOverId = 4169;
    static constexpr int kInitialNormalId = 3170;
    static constexpr int kInitialDownId = 3171;

    explicit CImageSlicePropertiesDlg(QWidget* parent = nullptr) : OCBaseDialog(IDD, parent) {}

    // Over = bit 2, Down = bit 4, Down + Over = bit 8; Normal is always there.
    void SetStates(quint32 states);
    quint32 GetStates() const;

    void OnOK() override;
    // Reads the boxes and enables and clears what depends on Down; public so that tests can run it.
    void UpdateControls();

    QString m_url;
    QString m_text;
    int m_initialState = 0;   // 0 Normal, 1 Down
    bool m_over = false, m_down = false, m_downOver = false;
    bool m_overAllowed = true, m_downAllowed = true, m_downOverAllowed = true;

protected:
    BOOL OnInitDialog() override;

private:
    void readBoxes();
};
