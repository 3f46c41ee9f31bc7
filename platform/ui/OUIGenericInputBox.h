#pragma once
// OUIGenericInputBox: asks for one line of text under a prompt, with OK and Cancel. Built without a template;
// tests answer it through the dialog's modal hook like any other dialog.
#include "platform/ui/Dialog.h"

#include <QString>

class OUIGenericInputBox : public CDialog {
public:
    static constexpr int kPromptId = 1000;
    static constexpr int kTextId = 1001;

    OUIGenericInputBox(const QString& title, const QString& prompt, QWidget* parent = nullptr);

    // The text typed (trimmed of nothing); before DoModal the text the field starts with.
    QString GetText() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }

    void OnOK() override;

protected:
    bool BuildWindow(QDialog& window) override;
    BOOL OnInitDialog() override;

private:
    QString m_title;
    QString m_prompt;
    QString m_text;
};
