/*
 * Lists the clipboard forms added beforehand and keeps m_choice in step with the selected row.
 * Rows and entries share their order, so the row number is the entry's index.
 */
#include "dialogs/PasteSpecialDlg.h"

#include "platform/kernel/Verify.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>

CPasteSpecialDlg::CPasteSpecialDlg(QWidget* parent) : OCBaseDialog(IDD, parent) {}

void CPasteSpecialDlg::AddFormat(int format, const QString& text)
{
    m_entries.push_back({format, text});
}

void CPasteSpecialDlg::AddTextFormat(int textIndex, const QString& text)
{
    // Format 0 only fills the place; a textIndex other than -1 marks the entry as a text form.
    m_entries.push_back({0, text, textIndex});
}

const CPasteSpecialDlg::Entry* CPasteSpecialDlg::GetChosenEntry() const
{
    if (m_choice < 0 || m_choice >= static_cast<int>(m_entries.size()))
        return nullptr;
    return &m_entries[static_cast<size_t>(m_choice)];
}

BOOL CPasteSpecialDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(kFormListId));
    if (!OC_VERIFY(list))
        return TRUE;
    // An entry reads "name\nwhat it becomes": the list shows the names.
    for (const Entry& entry : m_entries)
        list->addItem(entry.text.section(QLatin1Char('\n'), 0, 0));
    // Selected before the signal is connected, so showResult is called by hand below.
    if (m_choice >= 0 && m_choice < list->count())
        list->setCurrentRow(m_choice);
    QObject::connect(list, &QListWidget::currentRowChanged, GetDialogWindow(), [this](int row) {
        m_choice = row;
        showResult();
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, GetDialogWindow(), [this] { OnOK(); });
    showResult();
    list->setFocus();
    // FALSE says the focus was set here, so the dialog does not move it.
    return FALSE;
}

void CPasteSpecialDlg::showResult()
{
    auto* result = qobject_cast<QLabel*>(GetDlgItem(kResultId));
    if (!result)
        return;
    const Entry* chosen = GetChosenEntry();
    const QString becomes = chosen ? chosen->text.section(QLatin1Char('\n'), 1) : QString();
    // A text without a line feed has no second part and is shown whole.
    result->setText(becomes.isEmpty() && chosen ? chosen->text : becomes);
}
