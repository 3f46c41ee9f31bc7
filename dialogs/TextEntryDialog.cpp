/*
 * Puts the title and both labels into the window before the base class initialises, then moves the
 * text between the edit field and m_text through the data exchange.
 */
#include "dialogs/TextEntryDialog.h"

#include "platform/ui/DataExchange.h"

#include <QDialog>

CTextEntryDialog::CTextEntryDialog(const QString& title, const QString& caption, const QString& prompt,
                                   QWidget* parent)
    : OCBaseDialog(IDD, parent), m_title(title), m_caption(caption), m_prompt(prompt)
{
}

BOOL CTextEntryDialog::OnInitDialog()
{
    if (QDialog* window = GetDialogWindow())
        window->setWindowTitle(m_title);
    SetDlgItemText(kCaption, m_caption);
    SetDlgItemText(kPrompt, m_prompt);
    return OCBaseDialog::OnInitDialog();
}

void CTextEntryDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kText, m_text);
    // Trims only on the way out of the control, so input of nothing but blanks comes back empty.
    if (dx->m_bSaveAndValidate)
        m_text = m_text.trimmed();
}
