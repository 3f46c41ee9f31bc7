#pragma once
// CImageMapPropertiesDlg: Hotspot Properties, the link and text of a hotspot. The caller sets both before
// DoModal and reads them after IDOK; the link is kept as WebLinkFields::Normalise says, and a link of another
// scheme, or a link or text too long, keeps the dialog open with a message.
#include "platform/ui/Dialog.h"

#include <QString>

class CImageMapPropertiesDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2678;

    explicit CImageMapPropertiesDlg(QWidget* parent = nullptr) : OCBaseDialog(IDD, parent) {}

    void OnOK() override;

    QString m_url;
    QString m_text;

protected:
    BOOL OnInitDialog() override;
};
