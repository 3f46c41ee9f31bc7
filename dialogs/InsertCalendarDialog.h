#pragma once
// InsertCalendarDialog: picks one of the ten calendar designs as a 6-row or a 5-row month before a calendar is
// placed. Insert is enabled once a design is chosen; activating a design cell confirms at once. The dialog
// comes back where it last stood while the program runs.
#include "platform/ui/OUIResizeDlg.h"

class CalendarTypeGrid;

class InsertCalendarDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7149;
    static constexpr int kTypeGridId = 4998;
    static constexpr int kNoDesign = 10;
    // The size index of the preview pictures (cells 270 pixels square).
    static constexpr int kPreviewSizeIndex = 8;

    explicit InsertCalendarDialog(QWidget* parent = nullptr);
    ~InsertCalendarDialog() override;

    int GetCalendarType() const { return m_calendarType; }
    int GetRowCount() const { return m_rowCount; }
    CalendarTypeGrid* GetTypeGrid() const { return m_grid; }

    // Chooses the design and row count as a click on its cell does (tests and scripts).
    bool ChooseDesign(int calendarType, int rowCount);
    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;

private:
    void onSelectionChanged();
    void enableInsert();
    void savePosition();

    CalendarTypeGrid* m_grid = nullptr;
    int m_calendarType = kNoDesign;
    int m_rowCount = 0;
};
