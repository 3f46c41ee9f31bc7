#pragma once
// CControllerMouse: places the caret and selects text with the mouse in one column of a layout. A press puts the
// caret at the nearest position (Shift extends the selection from its anchor), a drag extends from the press,
// a double click selects the word. Points are device pixels, mapped into the column by the inverse of the
// column-to-device transform. Each handler answers whether it took the message. The caller holds the story's
// root lock around every call.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <optional>

namespace Lettrix {
class CColumn;
class CSelection;
}

namespace OuiLettrix {

class CControllerMouse {
public:
    // Called when a press lands inside the selected text and drag and drop is allowed: the owner may start a
    // drag of the text; true when it did (the press then selects nothing).
    using StartDragDrop = std::function<bool(const CPoint& point)>;

    CControllerMouse();
    ~CControllerMouse();
    CControllerMouse(const CControllerMouse&) = delete;
    CControllerMouse& operator=(const CControllerMouse&) = delete;

    void SetColumn(Lettrix::CColumn* column) { m_column = column; }
    Lettrix::CColumn* GetColumn() const { return m_column; }
    void SetSelection(Lettrix::CSelection* selection);
    Lettrix::CSelection* GetSelection() const { return m_selection.get(); }
    void SetLtColumnToDevice(const O2DLtGeneral& transform) { m_toDevice = transform; }
    const O2DLtGeneral& GetLtColumnToDevice() const { return m_toDevice; }
    void SetCanDragDrop(bool can) { m_canDragDrop = can; }
    void WhenStartDragDrop(StartDragDrop callback) { m_startDrag = std::move(callback); }

    // The story index nearest to a device point in the column's layout; none without a column or layout.
    std::optional<int> PositionAt(const CPoint& point) const;

    // region is unused (0); shiftExtends lets Shift extend the selection.
    bool OnLButtonDown(UINT flags, const CPoint& point, int region, bool shiftExtends);
    bool OnMouseMove(UINT flags, const CPoint& point);
    bool OnLButtonUp(UINT flags, const CPoint& point);
    bool OnLButtonDblClk(UINT flags, const CPoint& point, int region);
    // Ends a selecting drag; the selection goes back to what it was at the press. True when one was running.
    bool OnCancelMode();
    bool IsSelecting() const { return m_selecting; }

private:
    Lettrix::CColumn* m_column = nullptr;
    CPtr<Lettrix::CSelection> m_selection;
    O2DLtGeneral m_toDevice;
    bool m_canDragDrop = false;
    StartDragDrop m_startDrag;
    bool m_selecting = false;
    int m_savedAnchor = 0;
    int m_savedCaret = 0;
};

} // namespace OuiLettrix
