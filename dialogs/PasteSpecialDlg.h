#pragma once
// CPasteSpecialDlg: which of the clipboard's forms to paste. The caller lists the forms the clipboard holds and
// reads back the one chosen, the first unless another was picked. The dialog lists the forms by name and shows
// what the one picked becomes; a double click pastes it.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <vector>

class CPasteSpecialDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7200;
    static constexpr int kFormListId = 7201;
    static constexpr int kResultId = 7202;

    struct Entry {
        int format;
        QString text;   // name, then after a line feed what it becomes
        int textIndex = -1;   // a text form: its place among the text engine's forms
    };

    explicit CPasteSpecialDlg(QWidget* parent = nullptr);

    void AddFormat(int format, const QString& text);
    // A form the text engine reads, by its place in the engine's list.
    void AddTextFormat(int textIndex, const QString& text);
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // The chosen entry (0 until the user picks another); out of range: none.
    void SetChoice(int index) { m_choice = index; }
    int GetChoice() const { return m_choice; }
    const Entry* GetChosenEntry() const;

protected:
    BOOL OnInitDialog() override;

private:
    void showResult();

    std::vector<Entry> m_entries;
    int m_choice = 0;
};
