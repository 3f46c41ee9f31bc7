/*
 * Shows a list of device labels with OK and Cancel in the window its base class supplies, and
 * keeps the row taken when OK or a double click ends the dialog.
 */
#include "dialogs/DevicePickerDialog.h"

#include "platform/ui/CtrlId.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CDevicePickerDialog::CDevicePickerDialog(UINT templateId, const QString& title, const QStringList& labels,
                                         int current, QWidget* parent)
    : OCBaseDialog(templateId, parent), m_title(title), m_labels(labels), m_current(current)
{
}

bool CDevicePickerDialog::BuildWindow(QDialog& window)
{
    window.setWindowTitle(m_title);
    auto* layout = new QVBoxLayout(&window);
    m_list = new QListWidget(&window);
    ::SetDlgCtrlID(m_list.data(), kListId);
    m_list->addItems(m_labels);
    // A current row outside the list falls back to the first: with three labels, both -1 and 3
    // select row 0.
    m_list->setCurrentRow(m_current >= 0 && m_current < m_labels.size() ? m_current : 0);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(&window);
    ::SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    ::SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    layout->addWidget(buttons);
    QObject::connect(m_list, &QListWidget::itemDoubleClicked, &window, [this] { OnOK(); });
    return true;
}

void CDevicePickerDialog::OnOK()
{
    const int row = m_list ? m_list->currentRow() : -1;
    // An empty list has no current row, so OK leaves the dialog open and only Cancel ends it.
    if (row < 0 || row >= m_labels.size())
        return;
    m_choice = row;
    EndDialog(IDOK);
}
