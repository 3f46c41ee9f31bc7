/*
 * Runs a dialog around one list of pressure curves, from which the selected entry can be deleted
 * and, in the response manager, picked by a double click. The base class makes the list when the
 * dialog opens, fills it from the table it was given and reports selections and double clicks
 * through two virtual methods. The derived classes choose the table and the look of the list, and
 * the response manager overrides those methods to keep the selection and the delete button in
 * step.
 */
#include "dialogs/PressureProfileManagerDlg.h"

#include "controls/PressureProfileList.h"
#include "platform/ui/WinHelp.h"
#include "view/PressureProfileTable.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Keeps the list at (5, 5) with the dialog's size less 10 across and 30 down, as the window is resized.
class ProfileListSizer : public QObject {
public:
    explicit ProfileListSizer(std::function<void()> place) : m_place(std::move(place)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_place();
        // The base filter returns false, so the window still gets the event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_place;
};

} // namespace

CPressureProfileManagerBase::CPressureProfileManagerBase(UINT templateId, PressureProfileTable& table, int itemHeight,
                                                         bool labels, bool diagonal, int deleteId, QWidget* parent)
    : OCBaseDialog(templateId, parent), m_table(table), m_itemHeight(itemHeight), m_labels(labels),
      m_diagonal(diagonal), m_deleteId(deleteId)
{
}

CPressureProfileManagerBase::~CPressureProfileManagerBase() = default;

CPressureProfileList* CPressureProfileManagerBase::GetList() const { return m_list; }

// The list is filled before its signals are connected, so the first filling does not reach
// OnListSelection.
BOOL CPressureProfileManagerBase::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QDialog* window = GetDialogWindow();
    if (!window)
        return TRUE;
    m_list = new CPressureProfileList(m_itemHeight, m_labels, m_diagonal, window);
    m_list->Fill(m_table);
    QObject::connect(m_list, &QListWidget::currentRowChanged, window, [this](int row) {
        // Qt reports row -1 when no entry is current; that is not passed on as a selection.
        if (row >= 0)
            OnListSelection(row);
    });
    QObject::connect(m_list, &QListWidget::itemDoubleClicked, window,
                     [this](QListWidgetItem* item) { OnListDoubleClick(m_list->row(item)); });
    // The cast is unchecked: the control with this id has to be a button in the dialog's template.
    if (QWidget* button = GetDlgItem(m_deleteId))
        QObject::connect(static_cast<QAbstractButton*>(button), &QAbstractButton::clicked, window,
                         [this] { DeleteSelected(); });
    m_sizer = std::make_unique<ProfileListSizer>([this] { placeList(); });
    window->installEventFilter(m_sizer.get());
    placeList();
    m_list->show();
    if (m_selection >= 0 && m_selection < m_list->count()) {
        // The opening selection is set silently, so OnListSelection hears only of later changes.
        const QSignalBlocker quiet(m_list.data());
        m_list->setCurrentRow(m_selection);
        m_list->scrollToItem(m_list->item(m_selection), QAbstractItemView::PositionAtTop);
    }
    return TRUE;
}

void CPressureProfileManagerBase::placeList()
{
    const QDialog* window = GetDialogWindow();
    if (!window || !m_list)
        return;
    // A window smaller than the margins would give a size below 1: a height of 20 gives -10, which
    // becomes 1.
    m_list->setGeometry(5, 5, std::max(1, window->width() - 10), std::max(1, window->height() - 30));
}

void CPressureProfileManagerBase::DeleteSelected()
{
    if (!m_list)
        return;
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_list->count())
        return;
    m_table.RemoveProfile(row, true);
    m_list->Fill(m_table);
    if (m_list->count() > 0) {
        // Deleting the last of 5 entries (row 4) leaves 4, so row 3 is selected; deleting row 1
        // keeps row 1, now the following entry. The signals are blocked here, so m_selection is
        // set by hand.
        m_selection = std::min(row, m_list->count() - 1);
        const QSignalBlocker quiet(m_list.data());
        m_list->setCurrentRow(m_selection);
        return;
    }
    m_selection = -1;
    if (QWidget* button = GetDlgItem(m_deleteId))
        button->setEnabled(false);
}

CPressureProfileManagerDlg::CPressureProfileManagerDlg(QWidget* parent)
    : CPressureProfileManagerBase(IDD, PressureProfileTable::Instance(), 40, false, false, kDeleteId, parent)
{
}

// Has to be called before the dialog opens, as OnInitDialog applies it. An index past the last
// entry selects nothing there.
void CPressureProfileManagerDlg::SetInitialSelection(int index) { SetSelection(std::max(index, 0)); }

CPressureResponseProfileManagerDlg::CPressureResponseProfileManagerDlg(QWidget* parent)
    : CPressureProfileManagerBase(IDD, CPressureInputResponseProfileTable::Instance(), 60, true, true, kDeleteId,
                                  parent)
{
    // Done here so that the table is loaded by the time OnInitDialog fills the list from it.
    GetTable().LoadDefaultConfiguration();
}

BOOL CPressureResponseProfileManagerDlg::OnInitDialog()
{
    CPressureProfileManagerBase::OnInitDialog();
    // Nothing is picked yet, so there is nothing to delete.
    if (QWidget* button = GetDlgItem(kDeleteId))
        button->setEnabled(false);
    return TRUE;
}

void CPressureResponseProfileManagerDlg::OnListSelection(int row)
{
    SetSelection(row);
    if (QWidget* button = GetDlgItem(kDeleteId))
        button->setEnabled(true);
}

void CPressureResponseProfileManagerDlg::OnListDoubleClick(int row)
{
    if (row < 0)
        return;
    // Stored before the dialog ends, so the caller finds the picked row in GetSelection after
    // IDOK.
    SetSelection(row);
    EndDialog(IDOK);
}

void CPressureResponseProfileManagerDlg::OnHelp() { OCWinHelp(kHelpContext, HELP_CONTEXT); }
