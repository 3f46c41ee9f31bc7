/*
 * Runs the choice of a calendar design and, in the dates mode, of the week start and the month
 * range. OnInitDialog builds the grids; their notifications end in onSelectionChanged and
 * onDatesChanged, which update the members and then call enableInsert. The dates grid edits the
 * date members directly, so the order check reads them without asking the grid. OnOK repeats the
 * check before it closes, and both ways of closing save the window's place for the current mode.
 */
#include "dialogs/InsertCalendarDialog.h"

#include "dialogs/CalendarTypeGrid.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/CalendarDates.h"
#include "platform/ui/XTPPropertyGrid.h"

#include <QApplication>
#include <QDialog>
#include <QRect>

#include <memory>

namespace {

// Where the dialog last stood in each mode, while the program runs.
QRect& InsertCalendarSavedRect(InsertCalendarDialog::Mode mode)
{
    // One rectangle for each mode, since the two modes use different templates. The caller gets a
    // reference, so saving writes straight into it.
    static QRect plain;
    static QRect dates;
    return mode == InsertCalendarDialog::Mode::Dates ? dates : plain;
}

constexpr int kInsertCalendarHelpHeight = 100;
constexpr int kInsertCalendarGridTheme = 9;
constexpr int kInsertCalendarDatesCategory = 3223;

} // namespace

InsertCalendarDialog::InsertCalendarDialog(QWidget* parent) : InsertCalendarDialog(Mode::Plain, parent) {}

InsertCalendarDialog::InsertCalendarDialog(Mode mode, QWidget* parent)
    : OUIResizeDlg(mode == Mode::Dates ? kDatesIDD : IDD, parent),
      m_mode(mode),
      m_startMonth(Kernel::Year::GetCurrent(), 1, 1),
      m_endMonth(Kernel::Year::GetCurrent(), 12, 1)
{
}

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
    // Set after Fill, so nothing the filling does to the selection reaches onSelectionChanged and
    // the dialog opens with kNoDesign.
    m_grid->SetNotifyHandler([this](int code, OrvexUiGdi::CGridCategoryCell*, QPoint) -> long {
        if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifySelectionChanged) {
            onSelectionChanged();
        } else if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifyDoubleClick) {
            // Reads the selection again before confirming, so a double click that is not on a
            // design cell closes nothing. OnOK still refuses if the dates are out of order.
            onSelectionChanged();
            if (m_calendarType != kNoDesign)
                OnOK();
        }
        return 0;
    });
    // Must come before the resize setup, which registers the dates grid only if it exists.
    if (m_mode == Mode::Dates)
        createDatesGrid(window);
    RzInit(window);
    // The designs take all the extra width; the dates grid keeps its own width and moves right,
    // growing only in height.
    RzAddWidget(m_grid, kWiden | kHeighten);
    if (m_dates)
        RzAddWidget(m_dates, kMoveRight | kHeighten);
    RzAddControl(IDOK, kMoveRight | kMoveDown);
    RzAddControl(IDCANCEL, kMoveRight | kMoveDown);
    RzLoadPosition(InsertCalendarSavedRect(m_mode));
    enableInsert();
    m_grid->setFocus();
    // By the MFC convention FALSE means the focus has been set here and must not be moved to the
    // first control.
    return FALSE;
}

void InsertCalendarDialog::createDatesGrid(QWidget* window)
{
    using namespace OrvexUiGdi;
    m_dates = new CXTPPropertyGrid;
    // If the grid cannot take the placeholder's place it still gets the window as parent, so Qt
    // deletes it with the window.
    if (!m_dates->CreateFromStatic(window, kDatesGridId))
        m_dates->setParent(window);
    m_dates->setObjectName(QStringLiteral("calendarDates"));
    m_dates->SetHelpHeight(kInsertCalendarHelpHeight);
    m_dates->SetTheme(kInsertCalendarGridTheme);
    CXTPPropertyGridCategory* category = m_dates->AddCategory(LoadResString(kInsertCalendarDatesCategory));
    // Each item is given the address of its member, which it edits in place; the members must
    // outlive the grid.
    auto weekStart = std::make_unique<CXTPPropertyGridItemEnum>(kWeekStartItem, LoadResString(kWeekStartItem),
                                                                &m_weekStart);
    for (int day = 0; day < 7; ++day)
        weekStart->AddConstraint(Kernel::Day::GetText(day, false), day);
    category->AddChildItem(std::move(weekStart));
    category->AddChildItem(
        std::make_unique<CXTPPropertyGridItemDate>(kStartItem, LoadResString(kStartItem), &m_startMonth));
    category->AddChildItem(
        std::make_unique<CXTPPropertyGridItemDate>(kEndItem, LoadResString(kEndItem), &m_endMonth));
    category->Expand();
    m_dates->SetNotifyHandler([this](int code, CXTPPropertyGridItem* item, int verb) {
        // A clicked verb comes without an item, so its number is passed in place of the item's id.
        onDatesChanged(code, item ? item->GetID() : verb);
    });
}

bool InsertCalendarDialog::datesInOrder() const
{
    // A date that is not valid is never before another.
    return m_startMonth.isValid() && m_endMonth.isValid() && m_startMonth < m_endMonth;
}

void InsertCalendarDialog::onDatesChanged(int code, int itemOrVerb)
{
    using OrvexUiGdi::CXTPPropertyGrid;
    // A change of the week start cannot affect the order, so it passes by both branches and only
    // refreshes the Insert button.
    if (code == CXTPPropertyGrid::kNotifyValueChanged && (itemOrVerb == kStartItem || itemOrVerb == kEndItem)) {
        if (datesInOrder())
            m_dates->RemoveAllVerbs();
        else if (m_dates->GetVerbCount() == 0)
            m_dates->AddVerb(LoadResString(kAutoFixVerb), kAutoFixVerb);
    } else if (code == CXTPPropertyGrid::kNotifyVerbClicked && itemOrVerb == kAutoFixVerb) {
        if (!datesInOrder() && m_startMonth.isValid())
            m_endMonth = m_startMonth.addYears(1);
        // The end was changed behind the grid's back, so the grid has to read it again.
        m_dates->Refresh();
        m_dates->RemoveAllVerbs();
    }
    enableInsert();
}

bool InsertCalendarDialog::ChooseDesign(int calendarType, int rowCount)
{
    if (!m_grid)
        return false;
    bool found = false;
    m_grid->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& cell) {
        auto* type = dynamic_cast<CalendarTypeCell*>(&cell);
        // ForEachRow runs on after a match, so the flag makes the first match win. Rows that are
        // not design cells fail the cast and are passed over.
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
    // With no design cell selected the choice falls back to kNoDesign, which disables Insert
    // again.
    m_calendarType = cell ? cell->GetCalendarType() : kNoDesign;
    m_rowCount = cell ? cell->GetRowCount() : 0;
    enableInsert();
}

void InsertCalendarDialog::enableInsert()
{
    if (QWidget* insert = GetDlgItem(IDOK))
        insert->setEnabled(m_calendarType != kNoDesign && (m_mode == Mode::Plain || datesInOrder()));
}

void InsertCalendarDialog::savePosition() { RzSavePosition(InsertCalendarSavedRect(m_mode)); }

void InsertCalendarDialog::OnOK()
{
    // Needed although the button is disabled in these cases, because a double click on a design
    // calls OnOK without the button.
    if (m_calendarType == kNoDesign || (m_mode == Mode::Dates && !datesInOrder()))
        return;
    savePosition();
    OUIResizeDlg::OnOK();
}

void InsertCalendarDialog::OnCancel()
{
    savePosition();
    OUIResizeDlg::OnCancel();
}
