#pragma once
// CStoryDropTarget: text dragged over a story being edited. Its owner says which column a point falls in and
// how that column lies on the device; the target finds the story position under the point, picks the drop's
// effect from the keys and whose drag it is, and hands the drop to its owner.
//
// What a drop may carry: a drag of our own (started by this program, see BeginOwnDrag) brings every text form
// the exporter wrote; data from elsewhere is taken only in the program's native story form and as plain text,
// each entry no larger than the importer's byte limit.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Point.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <optional>

class QMimeData;

namespace Lettrix {
class CColumn;
class CRoot;
}

namespace OuiLettrix {

class CStoryDropTargetOwner {
public:
    // The transform from a column's space to device pixels.
    virtual O2DLtGeneral GetLtColumnToDevice(const Lettrix::CColumn& column) const = 0;
    // The column a drop at a device point goes into; null when none takes drops there.
    virtual Lettrix::CColumn* GetDropTargetColumn(const CPoint& point) const = 0;
    // The drop itself with the effect picked for it: the effect it had (0 when nothing was dropped).
    virtual int DoDrop(const QMimeData& data, int effect, const CPoint& point) = 0;
    // The story index a drop at a device point of column goes to; the default hit-tests the column's layout.
    virtual std::optional<int> GetDropTargetLayPos(const Lettrix::CColumn& column, const CPoint& point) const;

protected:
    ~CStoryDropTargetOwner() = default;
};

class CStoryDropTarget {
public:
    static constexpr int kEffectNone = 0;
    static constexpr int kEffectCopy = 1;
    static constexpr int kEffectMove = 2;
    // Key bits of a drag (the mouse-message flags).
    static constexpr UINT kKeyControl = 8;

    explicit CStoryDropTarget(CStoryDropTargetOwner& owner) : m_owner(owner) {}
    CStoryDropTarget(const CStoryDropTarget&) = delete;
    CStoryDropTarget& operator=(const CStoryDropTarget&) = delete;

    // The effect a drop at a device point would have; none where no column takes it or the data holds no
    // text the root reads.
    int OnDragOver(const QMimeData& data, Lettrix::CRoot& root, UINT keyState, int allowedEffects,
                   const CPoint& point);
    void OnDragLeave() {}
    // Hands the drop, with the effect the last drag-over picked, to the owner when a column takes it; the
    // effect it had.
    int OnDrop(const QMimeData& data, Lettrix::CRoot& root, int effect, const CPoint& point);
    // Whether data offers a form of text the root reads that a drop would take.
    bool TakesData(const QMimeData& data, Lettrix::CRoot& root);

    // The column under a device point and the story index there; none outside every column.
    Lettrix::CColumn* GetColumn(const CPoint& point) const { return m_owner.GetDropTargetColumn(point); }
    std::optional<int> GetPos(const CPoint& point) const;

    // Ctrl copies; otherwise our own drag moves and data from elsewhere is copied (a move would have the
    // other program delete what it gave). None when the effect is not among the allowed ones.
    static int PickDropEffect(UINT keyState, int allowedEffects, bool ownDrag);
    // The part of data a drop takes, as its own data: every entry of our own drag; from elsewhere the native
    // story and plain text within the byte limit. Null when nothing of it is text the root reads.
    static std::unique_ptr<QMimeData> TakeDropData(const QMimeData& data, Lettrix::CRoot& root);

    // The data of the drag this program runs now (null when none): drops of it are our own.
    static void BeginOwnDrag(const QMimeData* data);
    static void EndOwnDrag() { BeginOwnDrag(nullptr); }
    static bool IsOwnDrag(const QMimeData& data);

private:
    CStoryDropTargetOwner& m_owner;
};

} // namespace OuiLettrix
