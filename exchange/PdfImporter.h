#pragma once
// PdfImporter: opens a PDF file as a project. Every imported page becomes a page of the document; its paths,
// pictures and text become draw objects on that page's spread, clipped as the file clips them, with small
// neighbouring fragments of one kind grouped. A file without pages, a locked or forbidding file, a cancelled
// walk and any failure inside the reader refuse the import; the problems the reader worked around are counted
// for one message at the end.
#include "document/ProjectFile.h"
#include "exchange/PdfImportErrorHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/pdf/PdfElements.h"
#include "platform/win/Rect.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CBaseDo;
class CTextAtt;
class CSpread;
class CVantilDoc;
class O2DLtGeneral;
class O2DPolyCurve;
class OCProgress;

namespace Lettrix {
class CGlyphAttsDelta;
}
namespace OrvexGDI {
class CLtBitmap;
}
namespace OrvexPdfImport {
class CFont;
class CPdfDocument;
}

class PdfImporter : public OrvexPdfImport::CVisitor {
public:
    // The pixel count a picture of the file may have in the document; larger ones are resampled.
    static constexpr long long kMaxPicturePixels = 3145728;
    // Fragments wider or taller than this (1/6 inch) stand alone; smaller ones this close together are grouped.
    static constexpr int kFragmentSize = 12000;

    PdfImporter();
    ~PdfImporter() override;
    PdfImporter(const PdfImporter&) = delete;
    PdfImporter& operator=(const PdfImporter&) = delete;

    // Open: resets the error counts and opens the file; false when it cannot be read as a PDF.
    bool Open(const QString& path);
    // True while the file does not let its content be taken out: locked, or forbidding it without the owner's
    // password. The caller asks for a password and tries again.
    bool NeedsPassword() const;
    void SetPassword(const QString& password);

    // For the options step
    QString GetDocName() const;
    // 1 keeps every run of text where the file places it; 0 joins the runs of a line.
    void SetTextFidelity(int fidelity);
    // 3 clips to the page; 0 keeps what lies outside it.
    void SetPageClipArea(int area);
    std::vector<OrvexPdfImport::CFont> GetFonts() const;
    // 0 when no file is open.
    int GetPageCount() const;
    // The first page as a picture of about 100 pixels; null when not open or after timeoutMs.
    CPtr<OrvexGDI::CLtBitmap> GetThumbnail(int timeoutMs) const;

    // The whole import into document (pages from 0; -1 for every page, else that page only). False, with the
    // document's pages as the failure left them, when the file has no pages, is not open or forbids it, the
    // walk was cancelled or failed; WasCancelled tells a cancel apart.
    bool Import(CVantilDoc* document, OCProgress* progress, int pageIndex);
    // Asked during the walk: true cancels the import.
    void SetCancelCheck(std::function<bool()> check);
    bool WasCancelled() const { return m_cancelled; }

    // The installed family that sets a run of the file's text: for a standard font (Helvetica, Times, Courier,
    // Symbol, ZapfDingbats) the URW face of its metrics by name; else the file's own family (its words spaced out
    // when the name runs them together) when fontconfig has it or a face of the same metrics, else the installed
    // face nearest in kind (fixed-pitch, serif or sans serif) to what the file's font says it is.
    static QString InstalledFamily(const OrvexPdfImport::CColumnObject& column);

    // Messages: the problems worked around (nothing when none), and the file that could not be imported, with
    // why (GetFailure) after the path.
    void ReportErrors() const;
    void ReportOpenFailure() const;
    static QString OpenFailureText(const QString& path);
    QString ErrorsText() const;
    // Why the last Open or Import refused the file, in the user's words: it cannot be read, is no PDF or is
    // damaged, is locked by a password or forbids taking its content, has no pages, or a page of it could not be
    // read. No failure while nothing was refused.
    CProjectFileError GetFailure() const;

    // The password prompt of the document's PDF open, installed by the interface: the password, or none when the
    // user cancelled. Without a prompt a locked file cannot be opened.
    using PasswordPrompt = std::function<std::optional<QString>(const QString& path)>;
    static void SetPasswordPrompt(PasswordPrompt prompt);
    static bool CanAskPassword();
    static std::optional<QString> AskPassword(const QString& path);

    // The window shown while a document is made from a PDF, with its Cancel button, opened by the interface:
    // asked during the walk whether the user cancelled. Without a factory nothing shows and nothing cancels.
    class CancelWindow {
    public:
        virtual ~CancelWindow() = default;
        virtual bool IsCancelled() = 0;
    };
    using CancelWindowFactory = std::function<std::unique_ptr<CancelWindow>(const QString& caption)>;
    static void SetCancelWindowFactory(CancelWindowFactory factory);
    static std::unique_ptr<CancelWindow> OpenCancelWindow(const QString& caption);

    const PdfImportErrorHandler& GetErrorHandler() const { return *m_errorHandler; }
    OrvexPdfImport::CPdfDocument& GetPdfDocument() { return *m_pdf; }

    // CVisitor
    void VisitPath(const OrvexPdfImport::CPathObject& path, const OrvexPdfImport::ClipChain& clips) override;
    void VisitBitmap(const OrvexPdfImport::CBitmapObject& bitmap, const OrvexPdfImport::ClipChain& clips) override;
    void VisitColumn(const OrvexPdfImport::CColumnObject& column, const OrvexPdfImport::ClipChain& clips) override;
    // A transparency group becomes a group with the same opacity, blend mode, knockout and isolation.
    void BeginGroup() override;
    void EndGroup(const OrvexPdfImport::CGroupStyle& style) override;
    bool CheckTimeout() override;

private:
    // The objects drawn under one clip that is not a rectangle, framed once when the clip changes.
    struct ClipRun {
        std::vector<OrvexPdfImport::CClip> key;
        std::vector<CPtr<CBaseDo>> objects;
    };

    bool SetUpPages(CVantilDoc& document, const std::vector<int>& pdfPages);
    bool ImportPage(CVantilDoc& document, int page, int pdfPage);
    CPoint ToUnits(const QPointF& point) const;
    CPtr<O2DPolyCurve> ToCurves(const OrvexPdfImport::CPath& path) const;
    static CPtr<Lettrix::CGlyphAttsDelta> TextStyle(const OrvexPdfImport::CColumnObject& column);
    static void SpaceWords(CTextAtt& text, const OrvexPdfImport::CColumnObject& column);
    O2DLtGeneral ColumnToPage(const OrvexPdfImport::CColumnObject& column) const;
    // Frame text whose frame holds all of its composed text; artistic text. Null when the run has no size.
    CPtr<CBaseDo> MakeFrameText(const OrvexPdfImport::CColumnObject& column) const;
    CPtr<CBaseDo> MakeArtText(const OrvexPdfImport::CColumnObject& column) const;
    CPtr<CBaseDo> MakeThinBarLine(const OrvexPdfImport::CPathObject& path, const QRectF& rect) const;
    void Place(const CPtr<CBaseDo>& object, const OrvexPdfImport::ClipChain& clips);
    void CloseClipRun();
    void Collect(const CPtr<CBaseDo>& object);
    void FlushPending();
    void Store(const CPtr<CBaseDo>& object);
    // The page's gathered objects onto its spread: in one isolated group when they blend with what lies below.
    void StorePage();

    std::unique_ptr<PdfImportErrorHandler> m_errorHandler;
    std::unique_ptr<OrvexPdfImport::CPdfDocument> m_pdf;
    std::function<bool()> m_cancelCheck;
    bool m_cancelled = false;
    CProjectFileError m_failure;
    // During an import.
    CVantilDoc* m_document = nullptr;
    CSpread* m_spread = nullptr;
    CPoint m_pageOrigin;
    std::vector<CPtr<CBaseDo>> m_pending;
    CRect m_pendingBounds;
    std::optional<ClipRun> m_clipRun;
    // The objects of the transparency groups begun and not yet ended, innermost last.
    std::vector<std::vector<CPtr<CBaseDo>>> m_groups;
    // How many of m_groups are the page's own (the objects the page gathers before they go onto its spread).
    size_t m_pageGroups = 0;
    // Something on the page blends in a way white paper below would change.
    bool m_blendsWithPaper = false;
};
