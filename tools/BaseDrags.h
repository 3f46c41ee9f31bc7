#pragma once
// The drags every mouse tool offers: the pan (middle button, the pan tool, the zoom tool with Ctrl), the marquee
// and the Alt lasso, which select what they enclose when they end.
#include "tools/ToolDrag.h"

#include "platform/geom/O2DArrayPoint.h"
#include "platform/win/Point.h"

#include <memory>

class CBaseMt;

// The base drag of a hit mode; null for a mode that has none.
std::unique_ptr<CToolDrag> MakeBaseDrag(CBaseMt& tool, int hitMode);

// Scrolls the view with the mouse; a cancelled pan scrolls back to where it began.
class CPanDrag : public CToolDrag {
public:
    explicit CPanDrag(CBaseMt& tool) : m_tool(tool) {}
    void Start() override { Anchor(); }
    void Move(UINT flags) override;
    void Finish(UINT flags) override;
    void Cancel() override;
    // Takes the mouse and the scroll position as they are now (after a zoom in mid-pan).
    void Anchor();

private:
    CBaseMt& m_tool;
    CPoint m_anchorPoint;    // client pixels
    CPoint m_anchorScroll;   // paper units at the client's top left
};

// Selects what the rectangle from the press to the release encloses.
class CMarqueeDrag : public CToolDrag {
public:
    explicit CMarqueeDrag(CBaseMt& tool) : m_tool(tool) {}
    void Move(UINT) override {}
    void Finish(UINT flags) override;

private:
    CBaseMt& m_tool;
};

// Gathers the mouse's path and selects what the closed path encloses.
class CLassoDrag : public CToolDrag {
public:
    explicit CLassoDrag(CBaseMt& tool) : m_tool(tool) {}
    void Start() override;
    void Move(UINT flags) override;
    void Finish(UINT flags) override;
    const O2DArrayPoint& GetPoints() const { return m_points; }

private:
    CBaseMt& m_tool;
    O2DArrayPoint m_points;   // tile units, from the press on
};
