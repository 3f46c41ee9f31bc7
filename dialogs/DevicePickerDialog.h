#pragma once
// CDevicePickerDialog: picks one device of a list (scanners or cameras). OK takes the highlighted row; the first
// row, or the one named current, is highlighted at the start.
#include "platform/ui/Dialog.h"

#include <QPointer>
#include <QStringList>

class QListWidget;

class CDevicePickerDialog : public OCBaseDialog {
public:
    static constexpr int kListId = 1000;

    // templateId: the command that asks (it names the dialog for scripts); labels: one row per device.
    CDevicePickerDialog(UINT templateId, const QString& title, const QStringList& labels, int current,
                        QWidget* parent = nullptr);

    // The row OK took; -1 before OK.
    int GetChoice() const { return m_choice; }

    void OnOK() override;

protected:
    bool BuildWindow(QDialog& window) override;

private:
    QString m_title;
    QStringList m_labels;
    int m_current;
    int m_choice = -1;
    QPointer<QListWidget> m_list;
};
