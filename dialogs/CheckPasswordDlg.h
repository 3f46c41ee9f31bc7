#pragma once
// CheckPasswordDlg: asks for the password of a protected file (a PDF file being opened) and names the file in
// its prompt. After IDOK the password is in m_password.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CheckPasswordDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4491;
    static constexpr int kPromptId = 4492;
    static constexpr int kPasswordId = 4494;

    // path: the protected file; empty names it "This File".
    CheckPasswordDlg(QWidget* parent, const QString& path);

    QString m_password;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    QString m_path;
};
