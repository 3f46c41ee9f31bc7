#pragma once
// Printers: the paper a printer offers (OCBasePrinter, which imposition asks), the CUPS queues the user can
// print to (OCPrinter) and the process-wide list of them with the queues registered as cutters
// (OCSystemPrinters). Every call into CUPS goes through IPrintSystem, so that tests use a list of their own.
#include "platform/print/CutterSettings.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class OCRegistry;

namespace OrvexUiGdi {

// The paper an imposition is laid out on; lengths in 1/72000 inch.
class OCBasePrinter {
public:
    virtual ~OCBasePrinter() = default;
    // The part of the paper the printer can mark (empty: all of it).
    virtual CRect GetPrintableRect() const = 0;
    virtual CRect GetPaperRect() const = 0;
    virtual CSize GetPaperSize() const = 0;
    virtual void* GetHandle() const { return nullptr; }
};

// A paper a queue offers: its name, its number (256 for the user's own size) and size in 1/72000 inch.
struct PrintPaper {
    QString name;
    qint16 id = 0;
    CSize size;
};

// One queue as the printing system describes it.
struct PrintQueueInfo {
    QString name;
    QString info;            // the queue's description (the driver, or the model)
    QString location;
    QString comment;
    QString status;          // "Idle", "Printing", "Stopped"
    bool isDefault = false;
    bool postscript = false;
    bool duplex = false;
    CSize paper = CSize(612000, 792000);   // the queue's default paper
    CRect margins;                          // unprintable edges
    std::vector<PrintPaper> papers;         // the papers it offers (empty: its default paper only)
};

// The printing system's calls (libcups in the program).
class IPrintSystem {
public:
    virtual ~IPrintSystem() = default;
    virtual std::vector<PrintQueueInfo> ListQueues() = 0;
    // Sends a finished PDF (or PostScript) file to a queue; the job id, or 0 with the reason in error.
    virtual int SubmitFile(const QString& queue, const QString& path, const QString& title, int copies,
                           int duplex, QString& error) = 0;
};

// The system's printing through libcups.
std::unique_ptr<IPrintSystem> CreateCupsPrintSystem();

class OCPrinter : public OCBasePrinter {
public:
    explicit OCPrinter(PrintQueueInfo info) : m_info(std::move(info)) {}

    // Inspect
    const QString& GetPrinterName() const { return m_info.name; }
    QString GetDeviceName() const { return m_info.name; }
    QString GetPrinterDriverName() const { return m_info.info; }
    QString GetPortName() const { return m_info.location; }
    QString GetStatusString() const { return m_info.status; }
    QString GetComment() const { return m_info.comment; }
    bool IsPostscript() const { return m_info.postscript; }
    bool CanDuplex() const { return m_info.duplex; }
    const PrintQueueInfo& GetInfo() const { return m_info; }

    // Paper: the queue's default paper in the chosen orientation.
    bool IsLandscape() const { return m_landscape; }
    void SetIsLandscape(bool landscape) { m_landscape = landscape; }
    CRect GetPrintableRect() const override;
    CRect GetPaperRect() const override;
    CSize GetPaperSize() const override;
    // The page at unitsPerInch (1000 for thousandths of an inch, a device's dots per inch).
    CSize GetPageSize(int unitsPerInch) const;
    // The papers the queue offers; one, its default paper, when it lists none.
    std::vector<PrintPaper> GetPapers() const;
    CRect GetPageRect(int unitsPerInch) const;
    // A length in 1/72000 inch as device dots at dpi.
    static int InchToDevice(double inches, int dpi) { return int(inches * dpi + 0.5); }

    // Duplex: 1 one side, 2 long edge, 3 short edge.
    int GetDuplexMode() const { return m_duplex; }
    void SetDuplexMode(int mode) { m_duplex = mode; }

private:
    PrintQueueInfo m_info;
    bool m_landscape = false;
    int m_duplex = 1;
};

// The queues, the current printer, and the queues the user registered as cutters with their settings.
class OCSystemPrinters {
public:
    // The program's list (over libcups unless a test installed another system).
    static OCSystemPrinters& Instance();
    // Replaces the printing system (tests); the list is read again.
    void SetPrintSystem(std::unique_ptr<IPrintSystem> system);
    IPrintSystem* GetPrintSystem() const { return m_system.get(); }
    // Where the cutter list is kept (null: nowhere); read at once.
    void SetRegistry(OCRegistry* registry);

    // Printers
    void CheckForNew();
    int GetNumberOfSystemPrinters() const { return int(m_printers.size()); }
    OCPrinter* GetPrinterAtIndex(int index) const;
    OCPrinter* FindPrinter(const QString& name) const;
    // The current printer: the chosen one, else the system's default, else the first; null without queues.
    OCPrinter* GetCurPrinter(bool refresh);
    void SetCurPrinter(const QString& name) { m_current = name; }

    // Cutters (printers registered as cutters)
    bool IsIndexACutter(int index) const;
    int GetNumberOfSystemCutters() const;
    OCPrinter* GetCutterAtIndex(int index) const;
    int FindCutterNumByName(const QString& name) const;
    // The current cutter's number, -1 when none is registered.
    int GetCurrentCutter(bool refresh);
    void SetCurrentCutter(int number);
    OCPrinter* GetCurCutter(bool refresh);
    // The stored settings of a printer as a cutter (defaults when none); storing one registers the cutter.
    OCCutterSettings GetSettingForCutter(const OCPrinter* printer) const;
    void SetSettingForCutter(const OCCutterSettings& settings);
    void EraseCutterSettings(const OCPrinter* printer);
    bool SaveCutterList();

private:
    OCSystemPrinters();
    void LoadCutterList();

    std::unique_ptr<IPrintSystem> m_system;
    std::vector<std::unique_ptr<OCPrinter>> m_printers;
    std::map<QString, OCCutterSettings> m_cutters;   // by printer name
    QString m_current;
    QString m_currentCutter;
    OCRegistry* m_registry = nullptr;
};

} // namespace OrvexUiGdi

using OrvexUiGdi::IPrintSystem;
using OrvexUiGdi::OCBasePrinter;
using OrvexUiGdi::OCPrinter;
using OrvexUiGdi::OCSystemPrinters;
using OrvexUiGdi::PrintQueueInfo;
