#pragma once
// The cutter dialogs: Add Cutter registers an installed printer as a cutter; Cut chooses the cutter, edits its
// settings (pen, resolution, traversal costs) and the cutting bleed, and fills the print settings of the cut.
#include "platform/print/CutterSettings.h"
#include "platform/print/Printer.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class CVantilDoc;
class CVnDocPrintInfo;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

class AddCutterDlg {
public:
    explicit AddCutterDlg(QWidget* parent);
    // IDOK or IDCANCEL; lists the installed printers that are not cutters yet.
    int DoModal();
    OCPrinter* GetChosenPrinter() const { return m_chosen; }

private:
    QWidget* m_parent;
    OCPrinter* m_chosen = nullptr;
};

class CutterPrintDialog {
public:
    static constexpr const char* kEntirePublication = "Entire Publication";

    CutterPrintDialog(CVantilDoc* document, CVnDocPrintInfo* settings, int pageCount, QWidget* parent);
    ~CutterPrintDialog();
    // IDOK after "&Cut" (the settings stored for the cutter and the print settings filled), else IDCANCEL.
    int DoModal();

    OCCutterSettings GetCutterSettings() const { return m_working; }
    OCPrinter* GetChosenCutter() const { return m_cutter; }
    int GetBleed() const { return m_bleed; }
    int GetRequestedCopies() const { return 1; }
    const std::vector<int>& GetPageList() const { return m_pages; }

    // The pages 1..count for the whole publication, else none.
    static std::vector<int> BuildPageList(const QString& rangeText, int count);
    // The print settings a cut uses: one collated copy of every page, no scaling, nothing as bitmap.
    static void ApplyPrintSettings(CVnDocPrintInfo& settings);

    // What the cutter's driver options say, as far as they say it.
    struct DriverSettings {
        std::optional<int> copies;
        std::optional<bool> landscape;
        std::optional<int> duplex;     // 1 one side, 2 long edge, 3 short edge
    };
    // Takes the driver's copies and duplex into the print settings and its orientation into the printer.
    static void SyncFromDriver(const DriverSettings& driver, CVnDocPrintInfo* settings, OCPrinter* printer);
    // Shows the driver's options for a cutter (the queue's own print dialog); nothing when cancelled. Tests
    // install their own.
    using DriverDialog = std::function<std::optional<DriverSettings>(OCPrinter& cutter, QWidget* parent)>;
    static DriverDialog SetDriverDialog(DriverDialog dialog);
    // The Properties button: the driver's options for the shown cutter, taken in on OK.
    void OnProperties();

private:
    void Build();
    void FillCutterList();
    void OnSelectCutter();
    void ShowCutter(OCPrinter* cutter);
    void OnOK();

    CVantilDoc* m_document;
    CVnDocPrintInfo* m_settings;
    int m_pageCount;
    QWidget* m_parent;
    QDialog* m_dialog = nullptr;
    OCPrinter* m_cutter = nullptr;
    OCCutterSettings m_working;
    int m_bleed = 0;
    std::vector<int> m_pages;
    QComboBox* m_cutters = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_type = nullptr;
    QLabel* m_where = nullptr;
    QLabel* m_comment = nullptr;
    QPushButton* m_colour = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QSpinBox* m_steps = nullptr;
    QDoubleSpinBox* m_costs[4] = {};
    QDoubleSpinBox* m_bleedEdit = nullptr;
};
