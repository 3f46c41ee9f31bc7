#pragma once
// CTextEntryDialog: asks for one line of text under a caption, beside a prompt, with OK and Cancel. The text
// is read back trimmed.
#include "platform/ui/Dialog.h"

class CTextEntryDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7187;
    static constexpr int kCaption = 4001;
    static constexpr int kPrompt = 4002;
    static constexpr int kText = 4003;

    CTextEntryDialog(const QString& title, const QString& caption, const QString& prompt, QWidget* parent = nullptr);
    const QString& GetText() const { return m_text; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    QString m_title;
    QString m_caption;
    QString m_prompt;
    QString m_text;
};
