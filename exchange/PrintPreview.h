#pragma once
// CPrintPreview: the sheets a print would send, drawn into pixels for the print preview. The document is
// imposed with its print settings on the paper of the chosen printer exactly as printing imposes it; each
// sheet is white paper with its pages placed, clipped and drawn as printed, and the printer's marks the
// settings ask for.
#include "document/VnDocPrintInfo.h"
#include "platform/kernel/Ptr.h"
#include "platform/print/Imposition.h"
#include "platform/print/Printer.h"
#include "platform/win/Size.h"

#include <QImage>

#include <memory>

class CVantilDoc;
class O2DLtGeneral;

class CPrintPreview {
public:
    // The document and the paper are not owned and must outlive the preview.
    CPrintPreview(CVantilDoc* document, const CVnDocPrintInfo& settings, const OCBasePrinter* paper);
    // The preview keeps the paper (a copy of a printer the list may drop while the preview is open).
    CPrintPreview(CVantilDoc* document, const CVnDocPrintInfo& settings, std::unique_ptr<OCBasePrinter> paper);
    ~CPrintPreview();

    // Lays the pages out again (after the document or the settings changed); false when nothing lands.
    bool Impose();
    int GetSheetCount() const;
    // The paper of a sheet as it is printed (turned when the sheet lies across it), 1/72000 inch; empty before
    // a successful Impose.
    CSize GetSheetSize(int sheet = 0) const;
    const CImposition* GetImposition() const { return m_imposition.get(); }
    const CVnDocPrintInfo& GetSettings() const { return m_settings; }
    void SetSettings(const CVnDocPrintInfo& settings) { m_settings = settings; }
    // Lays out on other paper from the next Impose.
    void SetPaper(std::unique_ptr<OCBasePrinter> paper);

    // The resolution at which a sheet fits a box of that many pixels whole; 0 without sheets.
    double FitDpi(const CSize& box, int sheet = 0) const;
    // The sheet at dpi as an opaque picture; a null image for a sheet outside, a resolution at or below 0 or a
    // picture too large to hold (more than kMaxPixels). Drawn in bands of kBandHeight rows when printing's
    // attributes ask for tiled drawing.
    QImage RenderSheet(int sheet, double dpi) const;
    static constexpr qint64 kMaxPixels = 64'000'000;
    static constexpr LONG kBandHeight = 256;

private:
    // The rows of band of the sheet's picture (toPixels maps the sheet onto the whole picture).
    QImage RenderBand(int sheet, double dpi, const O2DLtGeneral& toPixels, const CRect& band) const;

    CVantilDoc* m_document;
    CVnDocPrintInfo m_settings;
    std::unique_ptr<OCBasePrinter> m_ownedPaper;
    const OCBasePrinter* m_paper;
    std::unique_ptr<CImposition> m_imposition;
};
