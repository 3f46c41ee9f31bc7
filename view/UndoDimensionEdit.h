#pragma once
// CUndoDimensionEdit: a dimension line's measured points (object, connection point, location) and text placement
// as they were before the node tool moved them; applying it puts them back, measures again and returns the way
// forward. The line's other state (style, look) is not touched.
#include "document/UndoEvent.h"
#include "platform/win/Point.h"

#include <memory>
#include <vector>

class CDimensionLineDo;
class CDimensionRouter;

class CUndoDimensionEdit : public CUndoEvent {
public:
    CUndoDimensionEdit(CVantilDoc* document, int spreadIndex, const CPtr<CDimensionLineDo>& line);
    ~CUndoDimensionEdit() override;

    // Puts the recorded state back without a step, as a cancelled drag does.
    void Restore() const;
    // Whether the line stands as recorded.
    bool IsUnchanged() const;

    std::unique_ptr<CUndoEvent> Apply() override;

private:
    struct Point {
        CPtr<CBaseDo> object;
        int connectionId = -1;
        CPoint location;
    };
    CPtr<CDimensionLineDo> m_line;
    std::vector<Point> m_points;
    std::unique_ptr<CDimensionRouter> m_router;
    CPoint m_textPoint;
};
