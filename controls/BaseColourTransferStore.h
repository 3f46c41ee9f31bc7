#pragma once
// BaseColourTransferStore: carries a colour while a person drags it from one colour window to another, and makes
// the cursor that shows it: a 34 x 34 swatch of the colour with the arrow at its hot spot. The owner decides what
// the colour does (SetColour) and what a drop at a screen point does (Drop).
#include "platform/win/WinTypes.h"

#include <QCursor>

class QPoint;
class QWidget;

class BaseColourTransferStore {
public:
    // Where a drag starts.
    enum Source { kNoSource = 0, kSourceSpreadPanel = 1, kSourcePaletteGrid = 2, kSourceBasePanel = 3 };
    static constexpr int kCursorSize = 34;
    static constexpr int kHotSpot = 12;

    virtual ~BaseColourTransferStore() = default;

    // The owner takes colour.
    virtual void SetColour(COLORREF colour) = 0;
    virtual void CancelTransfer() { SetDragging(false); }
    // The colour carried was let go at screen (the drag has not ended yet).
    virtual void Drop(const QPoint& screen) = 0;

    void BeginTransfer(COLORREF colour, int source);
    void SetDragging(bool dragging) { m_dragging = dragging; }
    bool IsDragging() const { return m_dragging; }
    COLORREF GetColour() const { return m_colour; }
    int GetSource() const { return m_source; }
    // The cursor over window: the carried colour while dragging, else the arrow.
    void UpdateCursor(QWidget& window);
    // A new cursor painted in the carried colour; it replaces the one made before.
    QCursor MakeCursor();
    // How many colour cursors were made.
    int GetCursorCount() const { return m_cursors; }

private:
    COLORREF m_colour = 0;
    int m_source = kNoSource;
    bool m_dragging = false;
    int m_cursors = 0;
};
