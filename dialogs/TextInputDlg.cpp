/*
 * Shows the caption as the window title and the prompt as a label, and carries the text both ways
 * between the edit field and m_text, without trimming it.
 */
#include "dialogs/TextInputDlg.h"

#include "platform/ui/DataExchange.h"

#include <QDialog>

CTextInputDlg::CTextInputDlg(const QString& caption, const QString& prompt, const QString& text, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_caption(caption), m_prompt(prompt), m_text(text)
{
}

BOOL CTextInputDlg::OnInitDialog()
{
    if (QDialog* window = GetDialogWindow())
        window->setWindowTitle(m_caption);
    SetDlgItemText(kPrompt, m_prompt);
    return OCBaseDialog::OnInitDialog();
}

void CTextInputDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, kText, m_text); }
