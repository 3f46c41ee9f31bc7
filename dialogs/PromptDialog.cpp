/*
 * Puts the caller's prompt and title into the dialog once its window exists, and hands the edit's
 * text back through the data exchange.
 */
#include "dialogs/PromptDialog.h"

#include "platform/ui/DataExchange.h"

#include <QDialog>
#include <QWidget>

CPromptDialog::CPromptDialog(const QString& prompt, const QString& title, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_prompt(prompt), m_title(title)
{
}

BOOL CPromptDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    // An empty title leaves the window's title as it is.
    if (QDialog* window = GetDialogWindow(); window && !m_title.isEmpty())
        window->setWindowTitle(m_title);
    SetDlgItemText(kPrompt, m_prompt);
    if (QWidget* edit = GetDlgItem(kEdit))
        edit->setFocus();
    return FALSE;   // the focus is set
}

// OK reads the edit into the result.
void CPromptDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kEdit, m_result);
}
