#pragma once
// CTextInputDlg: asks for one line of text under a caption and a prompt (a style to find, a category's name).
// The caller reads the text after OK.
#include "platform/ui/Dialog.h"

#include <QString>

class CTextInputDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7202;
    enum ControlId { kPrompt = 4991, kText = 4992 };

    CTextInputDlg(const QString& caption, const QString& prompt, const QString& text = {}, QWidget* parent = nullptr);
    const QString& GetText() const { return m_text; }
    // For scripts and tests: the text as typed.
    void SetText(const QString& text) { m_text = text; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    QString m_caption;
    QString m_prompt;
    QString m_text;
};
