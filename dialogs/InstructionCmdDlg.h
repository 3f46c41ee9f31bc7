#pragma once
// CInstructionCmdDlg: chooses what an instruction button does (one of the seven actions) and the extra data kept
// with it. OK takes the list's current row as the kind: -1 when no row is chosen, which does nothing when run.
#include "platform/ui/Dialog.h"

#include <QString>

class QListWidget;

class CInstructionCmdDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7168;
    static constexpr int kCommandListId = 4549;
    static constexpr int kDataId = 3033;

    CInstructionCmdDlg(int kind, const QString& data, QWidget* parent = nullptr);

    // The list's texts, in kind order 0 to 6.
    static QStringList KindTexts();

    // What was chosen, after DoModal returned IDOK.
    int GetKind() const { return m_kind; }
    const QString& GetData() const { return m_data; }

    // Chooses the row of a kind and types the data, as the user does (while the dialog runs).
    void Choose(int kind, const QString& data);
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    QListWidget* commandList() const;

    int m_kind;
    QString m_data;
};
