/*
 * Asks for an instruction's kind and data through a list and a text field. The list row is the
 * kind itself, so the order of the texts ties the two together. m_kind and m_data hold the
 * starting values until OnOK replaces them with what the controls show.
 */
#include "dialogs/InstructionCmdDlg.h"

#include <QCoreApplication>
#include <QListWidget>

CInstructionCmdDlg::CInstructionCmdDlg(int kind, const QString& data, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_kind(kind), m_data(data)
{
}

QStringList CInstructionCmdDlg::KindTexts()
{
    static const char* const kTexts[] = {
        "Do nothing",
        "Go to the next page",
        "Go back to the previous page",
        "Print the document",
        "Cut the document",
        "Print and cut the document",
        "Save the document",
    };
    QStringList texts;
    for (const char* text : kTexts)
        texts << QCoreApplication::translate("CInstructionCmdDlg", text);
    return texts;
}

QListWidget* CInstructionCmdDlg::commandList() const
{
    return qobject_cast<QListWidget*>(GetDlgItem(kCommandListId));
}

BOOL CInstructionCmdDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QListWidget* list = commandList();
    if (list) {
        list->addItems(KindTexts());
        // A kind outside the list chooses no row.
        list->setCurrentRow(m_kind >= 0 && m_kind < list->count() ? m_kind : -1);
    }
    SetDlgItemText(kDataId, m_data);
    return TRUE;
}

void CInstructionCmdDlg::Choose(int kind, const QString& data)
{
    // Only the controls change here; GetKind and GetData follow once OnOK reads them back.
    if (QListWidget* list = commandList())
        list->setCurrentRow(kind);
    SetDlgItemText(kDataId, data);
}

void CInstructionCmdDlg::OnOK()
{
    const QListWidget* list = commandList();
    // A missing list gives -1 as well, the same as no chosen row.
    m_kind = list ? list->currentRow() : -1;
    m_data = GetDlgItemText(kDataId);
    OCBaseDialog::OnOK();
}
