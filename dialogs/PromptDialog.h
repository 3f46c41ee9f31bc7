#pragma once
// CPromptDialog: asks for one line of text beside a prompt, under the title given (the template's "Prompt" when
// none is). The caller reads the text after DoModal returned IDOK.
#include "platform/ui/Dialog.h"

class CPromptDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7169;
    static constexpr int kPrompt = 4257;
    static constexpr int kEdit = 3033;

    CPromptDialog(const QString& prompt, const QString& title, QWidget* parent = nullptr);
    const QString& GetResult() const { return m_result; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    QString m_prompt;
    QString m_title;
    QString m_result;
};
