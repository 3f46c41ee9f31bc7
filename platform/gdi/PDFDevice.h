#pragma once
// CPDFDevice: writes a PDF file page by page from render trees (Cairo's PDF surface, RGB). The file is
// written beside its final place and moved there only when it is closed complete, so a cancelled or failed
// publication never leaves a partial file and never harms a file already there. Text notes are added to the
// finished pages afterwards (Cairo writes no annotations). PDF/X and CMYK output are beyond Cairo: the device
// writes RGB PDF only.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Rect.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;

namespace OrvexGDI {

class IColourManager;
class RenderTree;
namespace detail {
struct PdfPageBoxesRecord;
}

// What a new file is opened with.
struct PDFOpenOptions {
    QString title;
    QString author;
    QString subject;
    QString keywords;
    QString creator;
};

class CPDFDevice : public virtual Kernel::CRefCount {
public:
    CPDFDevice();
    ~CPDFDevice() override;

    // File
    // Starts a new file for path; false (with the reason in the report) when path cannot be written.
    bool Open(const QString& path, const PDFOpenOptions& options = {});
    bool IsOpen() const;
    const QString& GetPath() const { return m_path; }
    // Ends the file. With keep, the pages (and notes) go to the path, replacing what was there; true when the
    // whole file is there. Without keep, or on any failure, the path is left as it was before Open.
    bool Close(bool keep = true);

    // Colour: the output is RGB; the manager is kept for the rendering that asks for it.
    void SetColourManager(IColourManager* manager, bool enable);
    IColourManager* GetColourManager() const { return m_colourManager; }

    // Pages. Lengths are 1/72000 inch on the sheet; sheetArea is the page's media. The data and bleed extents
    // are where the artwork and its bleed lie: the file gives them as the page's trim and bleed boxes (cut to the
    // media; an empty bleed extent means no bleed, an empty data extent no trim box).
    bool BeginPage(const CRect& sheetArea, const CRect& dataExtent, const CRect& bleedExtent);
    // Replays tree onto the page, its origin at the sheet's origin.
    void DrawTree(const RenderTree& tree);
    // Whether Cairo, writing tree onto the current page, would rasterise part of it (what PDF cannot say, an
    // Erase blend among them): there it reads the pixels of the pictures below. Found by writing the page to a
    // file of its own that goes nowhere; true when that cannot be done.
    bool RasterisesPartOf(const RenderTree& tree) const;
    bool EndPage();
    bool IsInPage() const { return m_inPage; }
    int GetPageCount() const { return m_pages; }

    // A text note at pos (the sheet's units) on the current page, size large; title and name say its kind
    // ("note", "comment"); open shows it unfolded.
    void AddNote(const POINT& pos, const CSize& size, const QString& text, const QString& title,
                 const QString& name, bool open);
    int GetNoteCount() const;

    // Report: what went wrong (and what the output had to leave out), one line each.
    const QStringList& GetReport() const { return m_report; }
    void AddReport(const QString& line) { m_report.append(line); }

private:
    struct File;
    struct Note;

    static detail::PdfPageBoxesRecord PageBoxesOf(const CRect& sheet, const CRect& data, const CRect& bleed);
    // The finished file from with the notes and page boxes, written to to.
    bool WriteNotesAndBoxes(const QString& from, const QString& to);
    // Names the system's reason once when writing the file failed (a full disk, a lost drive).
    void ReportWriteError(const File& file);

    QString m_path;
    std::unique_ptr<File> m_file;
    std::vector<Note> m_notes;
    std::vector<detail::PdfPageBoxesRecord> m_boxes;   // one per page begun
    IColourManager* m_colourManager = nullptr;
    QStringList m_report;
    void PaintTree(cairo_t* cr, const RenderTree& tree) const;

    CRect m_sheet;
    int m_pages = 0;
    bool m_inPage = false;
    bool m_writeErrorReported = false;
};

} // namespace OrvexGDI

using OrvexGDI::CPDFDevice;
using OrvexGDI::PDFOpenOptions;
