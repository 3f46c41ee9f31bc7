#pragma once
// RulerOwner: what the rulers ask of the window they stand in: the cursor and status text over a ruler part,
// and what to do when the origin is moved, double-clicked or the rulers' menu is asked for.
#include <QString>

class RulerMan;

class RulerOwner {
public:
    virtual ~RulerOwner() = default;

    virtual void OnRulerHover(int part) { m_hoverPart = part; }
    virtual void OnRulerOriginDoubleClick(RulerMan*) {}
    virtual void OnRulerOriginMoved(RulerMan*) {}
    virtual void OnRulerContextMenu(RulerMan*) {}
    // Nothing over no part.
    virtual QString GetRulerStatusText() const { return QString(); }
    int GetHoverPart() const { return m_hoverPart; }

private:
    int m_hoverPart = -1;
};
