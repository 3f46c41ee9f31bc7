#pragma once
// CVantilDataSource: how content leaves a document as data. It covers either a selection or one spread, cut to
// a rectangular area of document units, and renders it on demand: into a draw context, a bitmap, an encoded
// picture (PNG, JPEG, or SVG and PDF drawn from the objects themselves) or the clipboard's formats.
//
// Threads: a data source is used by one thread. Workers make their own, over a document whose render lock
// they hold while they draw.
#include "platform/gdi/Filter.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class CSelection;
class CTextAtt;
class CVantilDoc;
class QMimeData;

namespace OrvexGDI {
class AbortFlag;
class CLtBitmap;
class RenderTargetContext;
}

// The clipboard's formats of our own.
namespace ClipboardFormat {
inline constexpr const char* kSelection = "application/x-mivora-selection";
inline constexpr const char* kUriList = "text/uri-list";
inline constexpr const char* kPositionalSelection = "application/x-mivora-positional-selection";
inline constexpr const char* kPng = "image/png";
inline constexpr const char* kSvg = "image/svg+xml";
}

class CVantilDataSource {
public:
    // Why a render gave nothing.
    enum class Failure { None, NoContent, TooLarge, RenderFailed, EncodeFailed };

    // A spread (or a selection on it): the area is the selection's visual bounds, or the spread's pages.
    CVantilDataSource(CVantilDoc* document, int spreadIndex, CSelection* selection);
    // The selection alone (clipboard, drag and drop): its document, spread index -1, its visual bounds.
    explicit CVantilDataSource(CSelection* selection);
    // What export settings ask for: their area choice picks the content and the area (0, 3, 4, 5 the whole
    // spread; 1 the selection's export rectangle of its spread; 2 the selected objects); without selected
    // objects 1 and 2 fall back to the spread given.
    CVantilDataSource(CVantilDoc* document, int spreadIndex, const OrvexGDI::Filter::tagExportInfo& info);
    ~CVantilDataSource();
    CVantilDataSource(const CVantilDataSource&) = delete;
    CVantilDataSource& operator=(const CVantilDataSource&) = delete;

    // Inspect
    CVantilDoc* GetDocument() const { return m_document; }
    CSelection* GetSelection() const { return m_selection; }
    int GetSpreadIndex() const { return m_spreadIndex; }
    const CRect& GetArea() const { return m_area; }
    Failure GetLastFailure() const { return m_failure; }

    // Options
    void SetArea(const CRect& area) { m_area = area; }
    void SetAllLayers(bool on) { m_allLayers = on; }
    // Output rendering (print-quality effects); previews switch it off.
    void SetOutputRendering(bool on) { m_outputRendering = on; }
    // Asks a render in progress on another thread to stop.
    void Abort();

    // Copies the selected objects into a hidden document that the data source then owns, so that what was
    // copied stays as it was whatever the user does next. False (nothing changes) without a selection.
    bool DetachFromDocument();

    // Rendering
    // Draws the content: the selection sorted by depth, or the spread (over its underlying frames).
    void DrawContent(OrvexGDI::RenderTargetContext* context);
    // The area drawn into size pixels; null when the size is refused or drawing failed.
    CPtr<OrvexGDI::CLtBitmap> RenderAreaBitmap(const CSize& size, const CRect& area, const CPoint& offset,
                                               bool transparent, bool cmyk, double rasterDpi);
    // The bitmap of picture export: the settings' size, or the area at their resolution. Sizes over the filter
    // manager's picture limit are refused (TooLarge), never allocated.
    CPtr<OrvexGDI::CLtBitmap> RenderBitmap(const OrvexGDI::Filter::tagExportInfo& info);
    // Drawn at 96 dpi whatever the resolution, which the bitmap then carries.
    CPtr<OrvexGDI::CLtBitmap> RenderExportBitmap(const OrvexGDI::Filter::tagExportInfo& info, bool transparent);
    // The content encoded in the settings' format: vector formats drawn from the objects, the others from
    // RenderBitmap. Empty on failure.
    QByteArray RenderToMemory(const OrvexGDI::Filter::tagExportInfo& info);

    // The pixel size of picture export for these settings (the settings' size, or the area at their dpi).
    CSize GetExportSize(const OrvexGDI::Filter::tagExportInfo& info) const;
    // Whether a picture of the size may be made (positive, and within the picture limit in 64 bits).
    static bool IsSizeAllowed(const CSize& size);

    // Clipboard
    // The formats a copy offers, each rendered only when asked for: the selection natively (plain and with
    // its position), a PNG picture and an SVG drawing. Takes over the data source.
    static QMimeData* OfferFormats(std::unique_ptr<CVantilDataSource> source);
    // The same for dragging out, with a URI list as well: a PNG picture file of the content, written into the
    // program's temporary folder when a drop asks for it, for receivers that take files.
    static QMimeData* OfferDragFormats(std::unique_ptr<CVantilDataSource> source);
    // The object text being edited: the text of a selected object whose text selection is the current one;
    // null when none. A copy then carries the selected text, not objects.
    static const CTextAtt* FindEditedText(const CSelection* selection);
    // The selected part of the text in every text format, rendered now; null when none of it is selected.
    static std::unique_ptr<QMimeData> RenderTextFormats(const CTextAtt& text);
    // The native form of the selection: a project holding copies of the objects. Empty without a selection.
    QByteArray RenderNative(bool positional);
    // Clears the clipboard at exit when it holds our data and the preference says so; else leaves the data
    // rendered, so that it outlives the program.
    static void FlushClipboardOnExit();

private:
    void Init(CVantilDoc* document, int spreadIndex, CSelection* selection, const CRect& area);
    QByteArray RenderVector(const OrvexGDI::Filter::tagExportInfo& info);
    QByteArray RenderPdf(const OrvexGDI::Filter::tagExportInfo& info);

    CSelection* m_selection = nullptr;
    CVantilDoc* m_document = nullptr;
    std::unique_ptr<CVantilDoc> m_ownedDocument;
    int m_spreadIndex = -1;
    CRect m_area;
    CRect m_baseBox;   // where the copied selection stood on its spread
    bool m_outputRendering = true;
    bool m_allLayers = false;
    Failure m_failure = Failure::None;
    CPtr<OrvexGDI::AbortFlag> m_abort;
};
