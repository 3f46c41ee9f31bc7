#pragma once
// Publishing a document, or chosen pages of it, as one PDF file: the pages are imposed onto sheets (one page
// to a sheet, or as the print settings lay them out), each sheet is drawn into a render tree and written as
// a PDF page, with the page hints as notes. The file appears only when every sheet was written; Cancel or a
// failed sheet leaves whatever was at the path before.
#include "platform/kernel/Ptr.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/print/Imposition.h"
#include "platform/print/PageMarksHelper.h"
#include "platform/print/Printer.h"

#include <QString>
#include <QStringList>

#include <memory>

class CPageHint;
class CVantilDoc;
class CVnDocPrintInfo;
class OCProgress;

namespace OrvexGDI {
class CPDFDevice;
class PDFSettings;
class RenderTree;
}

// What publishing asks of the user interface; the interface installs the real one (status window, message
// boxes). Without one, publishing runs silently: no retry, no report, nothing opened.
class IPublishPdfUi {
public:
    virtual ~IPublishPdfUi() = default;
    // The file could not be opened: true to try again.
    virtual bool AskRetry(const QString& message) = 0;
    // The status window: shown for sheets sheets; Cancel sets abort.
    virtual void BeginStatus(int sheets, const CPtr<OrvexGDI::AbortFlag>& abort) = 0;
    // Lets pending events run; false once the user cancelled.
    virtual bool PumpMessages() = 0;
    virtual void StepSheet() = 0;
    virtual void EndStatus() = 0;
    // The device's report (errors, what was left out).
    virtual void ShowReport(const QStringList& lines) = 0;
    // Opens the written file with the desktop's viewer.
    virtual void OpenFile(const QString& path) = 0;
};

// The paper a PDF sheet has: the page (or the printer's paper) widened by the bleed and by room for marks.
class PdfPrinter : public OCBasePrinter {
public:
    PdfPrinter(const CSize& paper, const CDocPrintInfoBase* info);
    CRect GetPrintableRect() const override { return CRect(); }
    CRect GetPaperRect() const override;
    CSize GetPaperSize() const override;

private:
    CSize m_paper;
    const CDocPrintInfoBase* m_info;
};

class CPublishPdfRenderTarget : public CPageMarksHelper {
public:
    // Hint types and the titles and names of the notes they become.
    static QString NoteTitle(int hintType);
    static QString NoteName(int hintType);
    static constexpr LONG kNoteWidth = 216000;
    static constexpr LONG kNoteHeight = 144000;

    CPublishPdfRenderTarget(CVantilDoc* document, OrvexGDI::PDFSettings* settings);
    ~CPublishPdfRenderTarget() override;

    OrvexGDI::CPDFDevice* GetDevice() const { return m_device.get(); }
    const CPtr<OrvexGDI::AbortFlag>& GetAbortFlag() const { return m_abort; }
    void SetUi(IPublishPdfUi* ui) { m_ui = ui; }

    // The imposition of the print settings when the settings ask for it, else one page to a PDF page; null
    // when the document has no page layout.
    CImposition* CreateImposition();
    // Writes every sheet; false when one failed or the user cancelled.
    bool Publish();
    // Writes one sheet as a PDF page; false when it could not be drawn or the user cancelled.
    bool PublishSheet(int sheet);
    // The sheet's drawing: each page placed, clipped and drawn, and the printer's marks; null when aborted.
    // photosAsFiles: photos that go out as their JPEG files are drawn without being decoded.
    CPtr<OrvexGDI::RenderTree> RenderSheet(int sheet, bool photosAsFiles);
    void AddNotes(int sheet);
    void AddNote(const CPagePlacement& placement, const CPageHint& hint);

    CImposition* GetImposition() const { return m_imposition.get(); }
    const CVnDocPrintInfo* GetPrintInfo() const { return m_printInfo.get(); }
    bool WasCancelled() const { return m_cancelled; }

private:
    CVantilDoc* m_document;
    OrvexGDI::PDFSettings* m_settings;
    CPtr<OrvexGDI::CPDFDevice> m_device;
    std::unique_ptr<CVnDocPrintInfo> m_printInfo;
    std::unique_ptr<CImposition> m_imposition;
    std::unique_ptr<PdfPrinter> m_printer;
    CPtr<OrvexGDI::AbortFlag> m_abort;
    std::unique_ptr<OCProgress> m_progress;
    IPublishPdfUi* m_ui = nullptr;
    bool m_cancelled = false;
};

// Publishes document as settings ask (file name, pages, resolution, notes); true when the whole file was
// written. ui may be null.
bool PublishPdf(IPublishPdfUi* ui, CVantilDoc* document, OrvexGDI::PDFSettings* settings);
