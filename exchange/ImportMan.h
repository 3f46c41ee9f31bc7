#pragma once
// CImportMan: turns data from outside the document (the clipboard, a drop onto the view, the view's own
// selection dropped back onto it) into objects. It picks which of the offered formats is used, hands pictures,
// drawings and files to the importers and text to the text engine, and decides where the new objects go and at
// what size. Every paste is one undoable step.
//
// Each drawing view owns one. What it needs of the view (placing interactively, the spread under the cursor,
// tile-to-spread geometry, snapping, text editing, moving its own dragged selection) it asks through
// CImportManHost, which the view implements; so the import manager itself stays model code.
//
// Formats keep the clipboard numbers of the program's design; each stands for the MIME data that carries it
// here (see FormatMimeType).
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <QString>

#include <functional>
#include <memory>

class CBaseDo;
class CPlaceable;
class CVantilDoc;
class CVantilView;
class QMimeData;

// What the import manager asks of its view.
class CImportManHost {
public:
    virtual ~CImportManHost() = default;
    virtual CVantilView* GetView() = 0;
    // Hands a placeable to the placement tool (the user clicks or drags it into place); takes it over.
    virtual void StartPlacement(std::unique_ptr<CPlaceable> placeable, const CSize& size) = 0;
    // The spread under the cursor, or the view's current spread; -1 for none.
    virtual int GetSpreadUnderCursor() = 0;
    // A rectangle of the view's tile space in the coordinates of a spread (view rotation left out).
    virtual CRect TileToSpread(const CRect& tileRect, int spreadIndex) = 0;
    // Snaps a rectangle of spread coordinates being dropped; the default leaves it.
    virtual CRect SnapRect(const CRect& spreadRect, int /*spreadIndex*/) { return spreadRect; }
    // The centre of the view's client area in tile space, less half the size.
    virtual CPoint GetViewCentreOrigin(const CSize& size) = 0;
    // Whether text is being edited in the view (a text selection is current).
    virtual bool IsTextEditing() = 0;
    // Puts text data into the text being edited; false when it took nothing.
    virtual bool PasteIntoText(const QMimeData& /*data*/, int /*format*/, int /*index*/) { return false; }
    // The view's own selection, dragged out of it and dropped back onto it: moved, or copied with flag
    // kCopy; point in tile space, with flag kPaste the view centre. False when nothing moved.
    virtual bool DropDragged(unsigned /*flags*/, const CPoint& /*point*/) { return false; }
    // The size and description of the view's selection, for the feedback of an internal drag.
    virtual CSize GetSelectionSize() { return CSize(); }
    virtual QString GetSelectionDescription() { return QString(); }
};

class CImportMan {
public:
    // Import flags.
    enum Flag : unsigned {
        kLink = 1,             // no paste into edited text
        kCopy = 2,             // an internal drop copies instead of moving
        kPaste = 4,            // no drop point: placed interactively, native data at its old place or centred
        kCopyConnections = 16,
        kNoSnap = 32,
    };

    // Clipboard formats
    static constexpr int kAnyFormat = 0;
    static constexpr int kMetafilePicture = 3;           // not read here (no metafile reader)
    static constexpr int kDeviceIndependentBitmap = 8;   // a picture: image/png or any image the data holds
    static constexpr int kEnhancedMetafile = 14;         // a drawing: image/svg+xml
    static constexpr int kFileDrop = 15;                 // text/uri-list
    static constexpr int kSelectionFormat = 0xC000;      // the program's own copied selection
    static constexpr int kPositionalFormat = 0xC001;     // the same with its place on its spread
    // The MIME type that carries a clipboard format here; empty for none.
    static QString FormatMimeType(int format);

    // Pastes the program's own copied selection onto a spread of the document, one undoable insertion (the
    // clipboard side installs it). Without kPaste point is where the copies' top-left goes (spread
    // coordinates); with it they return where they were copied. False when the data holds none or nothing
    // could be read from it.
    using NativePasteHook = std::function<bool(const QMimeData& data, CVantilDoc& document, int spreadIndex,
                                               unsigned flags, const CPoint& point)>;
    static void SetNativePasteHook(NativePasteHook hook);

    CImportMan(CVantilDoc* document, CImportManHost* host);
    ~CImportMan();
    CImportMan(const CImportMan&) = delete;
    CImportMan& operator=(const CImportMan&) = delete;

    // Internal drag: the selection tool sets a non-zero mode and the grab offset while it drags the view's own
    // selection out; DropDragged sets it back to 0 when the drag ends on this view.
    void SetDragOffset(const CPoint& offset) { m_dragOffset = offset; }
    const CPoint& GetDragOffset() const { return m_dragOffset; }
    void SetInternalDragMode(int mode) { m_internalDrag = mode; }
    int GetInternalDragMode() const { return m_internalDrag; }

    // Whether Paste can do anything with the data (null: nothing to paste).
    bool CanPaste(const QMimeData* data, unsigned flags);
    // The one entry for paste and drop: point is the drop point (top-left of what is dropped) in tile space,
    // ignored with kPaste; format 0 takes any format, else only that one; index picks a text-engine format
    // (-1 none). True when something was pasted; the document then has one undo step for it.
    bool Paste(const QMimeData* data, unsigned flags, const CPoint& point, int format, int index);
    // What a drop of the data would produce: its size (document units), the grab offset and a description.
    // False when it found nothing.
    bool GetDropInfo(const QMimeData* data, CSize& size, CPoint* offset, QString* description);
    // The first local path of the data's file list, or empty.
    static QString GetDroppedFileName(const QMimeData* data);
    // With kPaste hands the placeable to the placement tool; otherwise places it at point (tile space) with
    // its size on the spread under the cursor, snapped. Takes the placeable over; true when placed.
    bool PlaceImported(const CPoint& point, const CSize& size, unsigned flags, std::unique_ptr<CPlaceable> placeable);

    // The picture or drawing of the data as one object (format as for Paste: 0 tries the drawing, then the
    // picture), or null. Pictures over the filter manager's limit are refused (its hook tells the user).
    CPtr<CBaseDo> ImportPicture(const QMimeData& data, int format);
    // A new artistic text of the document's defaults holding the data's text in the text engine's form at
    // index; null when the data does not hold that form or it reads as no text.
    CPtr<CBaseDo> MakeTextInForm(const QMimeData& data, int index) const;

private:
    bool pasteNative(const QMimeData& data, unsigned flags, const CPoint& point, int format);
    bool pasteFiles(const QMimeData& data, unsigned flags, const CPoint& point, int format);
    bool pastePicture(const QMimeData& data, unsigned flags, const CPoint& point, int format);
    // index: a text form of the text engine's importer chosen in Paste Special; -1 the data's plain text.
    bool pasteAsNewText(const QMimeData& data, unsigned flags, const CPoint& point, int index);

    CVantilDoc* m_document;
    CImportManHost* m_host;
    int m_internalDrag = 0;
    CPoint m_dragOffset;
};
