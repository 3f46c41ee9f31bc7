#pragma once
// The print and cut engine: a cut job sends the outlines of a document's objects to a cutter (a printing queue
// whose driver turns closed polygons drawn with a solid pen into knife movements). Each imposed sheet becomes
// one page of a PDF document that the printer render context draws, and the finished document goes to the
// queue (or, when the job names one, to a file).
#include "document/VnDocPrintInfo.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/kernel/Ptr.h"
#include "platform/gdi/Renderer.h"
#include "platform/print/Imposition.h"
#include "platform/print/Printer.h"

#include <QString>

#include <memory>
#include <vector>

class CVantilDoc;
class ISelection;

namespace OrvexGDI {
class CPrinterRC;
}

// One run of the engine.
struct CPrintJob {
    CVnDocPrintInfo printSettings;
    OCPrinter* printer = nullptr;            // the cutter
    int rangeKind = 0;                       // 0: every page
    int passes = 1;                          // how often the whole sheet sequence is sent
    int copies = 1;
    bool cut = false;
    std::vector<int> separations;            // one entry per pass over the sheets
    COLORREF solidColour = 0;
    int solidWidth = 1000;
    int stepsPerMm = 20;
    int bleed = 0;
    double costForward = 2.0;
    double costBackward = 1.0;
    double costLeft = 0.25;
    double costRight = 0.25;
    int originX = 0;
    int originY = 0;
    CRect registrationRect;                  // the cutter's registration marks, millimetres
    QString outputFile;                      // not empty: the document is written here instead of being sent
    int resolution = 300;                    // the printer's dots per inch, which pictures and effects are sent at
};

// What a run shows while it sends its pages (the progress window of the interface). A run has its own abort
// flag: Cancel sets it, the drawing of the sheet stops and the job goes nowhere.
class IPrintProgress {
public:
    virtual ~IPrintProgress() = default;
    // Before the first page: the document's name, the cutter and where its output goes.
    virtual void Begin(const QString& document, const QString& printer, const QString& port,
                       const CPtr<AbortFlag>& abort) = 0;
    // Before each page, counted from 1 over every page the run sends.
    virtual void Page(int page, int pages) = 0;
    // After each page: lets the interface answer; false once the run is cancelled.
    virtual bool Continue() = 0;
    // The run has ended, whichever way.
    virtual void End() = 0;
};

class CPrintEngine {
public:
    explicit CPrintEngine(CVantilDoc* document);
    virtual ~CPrintEngine() = default;
    CVantilDoc* GetDocument() const { return m_document; }

    // Runs the job: stores its settings in the document, imposes every page, draws each sheet and sends the
    // document. True only when every sheet went out; otherwise GetError says why.
    // progress, when given, shows the pages and may cancel the run ("Printing was cancelled.").
    bool Run(CPrintJob& job, ISelection* selection, std::unique_ptr<CImposition> imposition,
             IPrintProgress* progress = nullptr);
    const QString& GetError() const { return m_error; }
    // Whether the last run ended because it was cancelled.
    bool WasCancelled() const { return m_cancelled; }

    // Draws one sheet: the cut paths of each page placed on it.
    void RenderSheet(CPrintJob& job, OrvexGDI::CPrinterRC& rc, const CImposition& imposition, int sheet,
                     ISelection* selection);

private:
    bool Fail(const QString& reason);
    // Draws every page of the run into rc; false (with the error set) when one fails or the run is cancelled.
    bool SendPages(CPrintJob& job, OrvexGDI::CPrinterRC& rc, const CImposition& imposition, ISelection* selection,
                   IPrintProgress* progress);

    CVantilDoc* m_document;
    QString m_error;
    bool m_cancelled = false;
};

// Draws the pages of one sheet for the printer render context.
class CPrintRenderer : public OrvexGDI::CRenderer {
public:
    CPrintRenderer(const CPagePlacements& placements, CVantilDoc* document, const CPrintJob& job, ISelection* selection);
    void Render(OrvexGDI::CRenderContextStack* rc) override;
    void RenderPlacement(OrvexGDI::CRenderContextStack* rc, const CPagePlacement& placement);
    void RenderPage(OrvexGDI::CRenderContextStack* rc, int spreadIndex);

    // The translation that puts the cut paths on the cutter's registration marks, and the direction weights,
    // for a sheet in that orientation.
    static CPoint RegistrationOffset(const CPrintJob& job, bool landscape);
    static void Weights(const CPrintJob& job, bool landscape, double& increasingX, double& increasingY,
                        double& decreasingX, double& decreasingY);

private:
    const CPagePlacements& m_placements;
    CVantilDoc* m_document;
    const CPrintJob& m_job;
    ISelection* m_selection;
};
