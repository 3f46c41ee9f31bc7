#pragma once
// Pasting what this program put on the clipboard: the copied objects return as one undoable step, where they
// stood when they were copied.
class CPoint;
class CVantilDoc;
class QMimeData;

namespace ClipboardPaste {

// Whether the data holds objects copied by this program.
bool CanPasteNative(const QMimeData* data);
// Inserts copies of them on the document's spread, selected: with topLeft there (spread coordinates), else
// where they were copied. False when the data holds none or does not read (the document is left as it was).
bool PasteNative(const QMimeData* data, CVantilDoc& document, int spreadIndex, const CPoint* topLeft = nullptr);

} // namespace ClipboardPaste
