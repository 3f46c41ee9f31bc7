#pragma once
// CAddFillToStudioDlg: names a fill about to join a category of the fill studio and, for a solid colour, asks
// whether the stored colour stays linked to the colour it came from. The caller sets a suggested name, runs the
// dialog and, after OK, reads the name and the link choice; the box is hidden for fills that are no colour.
#include "platform/ui/Dialog.h"

#include <QString>

class CAddFillToStudioDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7086;
    static constexpr int kNameId = 4901;
    static constexpr int kLinkColourId = 4820;

    CAddFillToStudioDlg(bool showLinkColour, QWidget* parent);

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // 1 when "Link Colour" was ticked; stays 0 while the box is hidden.
    int GetLinkColour() const { return m_linkColour; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    QString m_name;
    int m_linkColour = 0;
    bool m_showLinkColour;
};
