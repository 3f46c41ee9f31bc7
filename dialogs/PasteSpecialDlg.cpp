#include "dialogs/PasteSpecialDlg.h"

CPasteSpecialDlg::CPasteSpecialDlg(QWidget* parent) : OCBaseDialog(IDD, parent) {}

void CPasteSpecialDlg::AddFormat(int format, const QString& text)
{
    m_entries.push_back({format, text});
}

void CPasteSpecialDlg::AddTextFormat(int textIndex, const QString& text)
{
    m_entries.push_back({0, text, textIndex});
}

const CPasteSpecialDlg::Entry* CPasteSpecialDlg::GetChosenEntry() const
{
    if (m_choice < 0 || m_choice >= static_cast<int>(m_entries.size()))
        return nullptr;
    return &m_entries[static_cast<size_t>(m_choice)];
}
