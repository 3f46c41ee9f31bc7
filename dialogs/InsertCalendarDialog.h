#pragma once
// InsertCalendarDialog: picks one of the ten calendar designs as a 6-row or a 5-row month before a calendar is
// placed. Insert is enabled once a design is chosen; activating a design cell confirms at once. In its dates
// mode a property grid beside the designs also asks for the week start and the first and last month, and Insert
// then needs the start before the end. Each mode comes back where it last stood while the program runs.
#include "platform/ui/OUIResizeDlg.h"

#include <QDate>

class CalendarTypeGrid;
namespace OrvexUiGdi {
class CXTPPropertyGrid;
}

class InsertCalendarDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7149;
    static constexpr UINT kDatesIDD = 7154;
    static constexpr int kTypeGridId = 4998;
    static constexpr int kDatesGridId = 5293;
    // Property items, by the ids of their captions; the verb by its text's id.
    static constexpr int kWeekStartItem = 3220;
    static constexpr int kStartItem = 3221;
    static constexpr int kEndItem = 3222;
    static constexpr int kAutoFixVerb = 3224;
    static constexpr int kNoDesign = 10;
    // The size index of the preview pictures (cells 270 pixels square).
    static constexpr int kPreviewSizeIndex = 8;

    enum class Mode { Plain, Dates };

    explicit InsertCalendarDialog(QWidget* parent = nullptr);
    InsertCalendarDialog(Mode mode, QWidget* parent);
    ~InsertCalendarDialog() override;

    int GetCalendarType() const { return m_calendarType; }
    int GetRowCount() const { return m_rowCount; }
    Mode GetMode() const { return m_mode; }
    int GetWeekStart() const { return m_weekStart; }
    const QDate& GetStartMonth() const { return m_startMonth; }
    const QDate& GetEndMonth() const { return m_endMonth; }
    CalendarTypeGrid* GetTypeGrid() const { return m_grid; }
    // The dates grid; null in the plain mode.
    OrvexUiGdi::CXTPPropertyGrid* GetDatesGrid() const { return m_dates; }

    // Chooses the design and row count as a click on its cell does (tests and scripts).
    bool ChooseDesign(int calendarType, int rowCount);
    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;

private:
    void createDatesGrid(QWidget* window);
    void onDatesChanged(int code, int itemOrVerb);
    bool datesInOrder() const;
    void onSelectionChanged();
    void enableInsert();
    void savePosition();

    Mode m_mode = Mode::Plain;
    CalendarTypeGrid* m_grid = nullptr;
    OrvexUiGdi::CXTPPropertyGrid* m_dates = nullptr;
    int m_calendarType = kNoDesign;
    int m_rowCount = 0;
    int m_weekStart = 0;
    QDate m_startMonth;
    QDate m_endMonth;
};
