#pragma once
// CVnOleDropTarget: what a drawing view does with data dragged over it (files, pictures, swatches), through
// Qt's drag and drop. The view passes every drag over its client to it with the view point; it answers the
// effect a drop would have (0 none, 1 copy, 2 move, 4 link) and takes the drop. Until the importers are in,
// it refuses everything.
#include "platform/win/Point.h"
#include "platform/win/WinTypes.h"

class CVantilView;
class QMimeData;

class CVnOleDropTarget {
public:
    explicit CVnOleDropTarget(CVantilView& view) : m_view(view) {}
    virtual ~CVnOleDropTarget() = default;

    virtual int OnDragOver(const QMimeData&, UINT, const CPoint&) { return 0; }
    virtual void OnDragLeave() {}
    virtual bool OnDrop(const QMimeData&, int, const CPoint&) { return false; }
    // Whether it has a cursor or status text to show while a drag is over the view.
    virtual bool HasFeedback() const { return false; }

protected:
    CVantilView& GetView() const { return m_view; }

private:
    CVantilView& m_view;
};
