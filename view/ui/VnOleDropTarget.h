#pragma once
// CVnOleDropTarget: what a drawing view does with data dragged over it, through Qt's drag and drop. The view
// passes every drag over its client to it with the view (tile) point; it answers the effect a drop would have
// (0 none, 1 copy, 2 move, 4 link; 0x10 with copy keeps connections) and takes the drop.
//
// It takes what the view's import manager takes: the program's own copied selections (read through the project
// reader with its limits, so that bad data is refused), pictures (PNG, JPEG, BMP, ...), SVG drawings, lists of
// local files and plain text. A project file of the program's own is refused, as is anything the import manager
// has no reader for. While the drag is over the view the rectangle where the content would land is outlined,
// snapped as a moved selection is; the drop hands the data to the import manager at that place, as one undo
// step.
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"

#include <QString>

class CVantilView;
class QMimeData;
class QPainter;

class CVnOleDropTarget {
public:
    static constexpr int kEffectNone = 0;
    static constexpr int kEffectCopy = 1;
    static constexpr int kEffectMove = 2;
    static constexpr int kEffectLink = 4;
    static constexpr int kEffectKeepConnections = 0x10;
    // Key bits of a drag (the mouse-message flags, with Alt).
    static constexpr UINT kKeyShift = 4;
    static constexpr UINT kKeyControl = 8;
    static constexpr UINT kKeyAlt = 0x20;

    explicit CVnOleDropTarget(CVantilView& view) : m_view(view) {}
    virtual ~CVnOleDropTarget() = default;
    CVnOleDropTarget(const CVnOleDropTarget&) = delete;
    CVnOleDropTarget& operator=(const CVnOleDropTarget&) = delete;

    // point: the view (tile) point under the cursor.
    virtual int OnDragOver(const QMimeData& data, UINT keyState, const CPoint& point);
    virtual void OnDragLeave();
    virtual bool OnDrop(const QMimeData& data, int effect, const CPoint& point);
    // Whether it has feedback to show while a drag is over the view.
    virtual bool HasFeedback() const { return m_active; }
    // The cursor it wants over the view while it has feedback; false leaves the cursor to the others.
    virtual bool GetCursor(UINT& /*cursor*/) const { return false; }

    bool IsDragActive() const { return m_active; }
    // Where the content would land: the spread (-1 none) and the rectangle in its coordinates.
    int GetFeedbackSpread() const { return m_spread; }
    const CRect& GetFeedbackRect() const { return m_rect; }
    int GetEffect() const { return m_effect; }
    // "Copying", "Moving", ... with the description and the place.
    virtual QString GetStatusText() const;
    // Outlines where the content would land, over the view's client (client pixels).
    void PaintFeedback(QPainter& painter) const;

    // The effect of a drag from the keys held: link (Ctrl and Shift, not for the view's own selection), copy
    // keeping connections (Ctrl and Alt), copy (Ctrl), else move for the view's own selection and copy for
    // anything else (a move would have the source delete what it gave); none when the needed flag is false.
    static int EffectForKeys(UINT keys, bool ownDrag, bool canLink, bool canPaste);
    // A drag of files whose first file is a project of the program's own.
    static bool IsRefusedFileDrag(const QMimeData& data);

protected:
    CVantilView& GetView() const { return m_view; }

private:
    bool enter(const QMimeData& data);
    void endFeedback();
    void updateFeedback(int spread, const CRect& rect);

    CVantilView& m_view;
    bool m_active = false;
    bool m_ownDrag = false;
    bool m_canLink = false;
    bool m_canPaste = false;
    bool m_refused = false;
    int m_spread = -1;
    int m_effect = kEffectNone;
    CSize m_size;         // the content's size, units
    CPoint m_grabOffset;  // from its top-left to the grab point
    QString m_description;
    CRect m_rect;         // spread coordinates
};
