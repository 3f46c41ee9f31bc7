#include "dialogs/InsertCalendarDialog.h"

#include "dialogs/CalendarTypeGrid.h"

#include <QApplication>
#include <QDialog>
#include <QRect>

namespace {

// Where the dialog last stood, while the program runs.
QRect& InsertCalendarSavedRect()
{
    static QRect rect;
    return rect;
}

} // namespace

InsertCalendarDialog::InsertCalendarDialog(QWidget* parent) : OUIResizeDlg(IDD, parent) {}

InsertCalendarDialog::~InsertCalendarDialog() = default;

BOOL InsertCalendarDialog::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    QWidget* window = GetDialogWindow();
    window->setWindowIcon(QApplication::windowIcon());
    m_grid = new CalendarTypeGrid;
    m_grid->CreateFromStatic(window, kTypeGridId);
    m_grid->setObjectName(QStringLiteral("calendarTypes"));
    m_grid->Fill(kPreviewSizeIndex);
    m_grid->SetNotifyHandler([this](int code, OrvexUiGdi::CGridCategoryCell*, QPoint) -> long {
        if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifySelectionChanged) {
            onSelectionChanged();
        } else if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifyDoubleClick) {
            onSelectionChanged();
            if (m_calendarType != kNoDesign)
                OnOK();
        }
        return 0;
    });
    RzInit(window);
    RzAddWidget(m_grid, kWiden | kHeighten);
    RzAddControl(IDOK, kMoveRight | kMoveDown);
    RzAddControl(IDCANCEL, kMoveRight | kMoveDown);
    RzLoadPosition(InsertCalendarSavedRect());
    enableInsert();
    m_grid->setFocus();
    return FALSE;
}

bool InsertCalendarDialog::ChooseDesign(int calendarType, int rowCount)
{
    if (!m_grid)
        return false;
    bool found = false;
    m_grid->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& cell) {
        auto* type = dynamic_cast<CalendarTypeCell*>(&cell);
        if (!found && type && type->GetCalendarType() == calendarType && type->GetRowCount() == rowCount) {
            m_grid->SetCurSel(type, true, false, true);
            found = true;
        }
    });
    return found;
}

void InsertCalendarDialog::onSelectionChanged()
{
    const auto* cell = m_grid ? dynamic_cast<const CalendarTypeCell*>(m_grid->GetCurSel()) : nullptr;
    m_calendarType = cell ? cell->GetCalendarType() : kNoDesign;
    m_rowCount = cell ? cell->GetRowCount() : 0;
    enableInsert();
}

void InsertCalendarDialog::enableInsert()
{
    if (QWidget* insert = GetDlgItem(IDOK))
        insert->setEnabled(m_calendarType != kNoDesign);
}

void InsertCalendarDialog::savePosition() { RzSavePosition(InsertCalendarSavedRect()); }

void InsertCalendarDialog::OnOK()
{
    if (m_calendarType == kNoDesign)
        return;
    savePosition();
    OUIResizeDlg::OnOK();
}

void InsertCalendarDialog::OnCancel()
{
    savePosition();
    OUIResizeDlg::OnCancel();
}
