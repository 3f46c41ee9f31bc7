#pragma once
// RulerOwner: what the rulers ask of the window they stand in. Every mouse event of the corner and the two strips
// comes here; the defaults create guides, drag paragraph indents, add, move and delete tab stops, cycle the tab
// type, move the rulers and set their zero point. The drawing view derives from it and replaces some defaults.
#include "platform/win/Point.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <optional>

class Ruler;
class RulerMan;

class RulerOwner {
public:
    // Hover kinds: the part of the rulers under the mouse.
    enum HoverKind {
        kHorizontalStrip = 0,
        kVerticalStrip = 1,
        kOriginGrip = 2,
        kCorner = 3,
        kCornerTextMode = 4,
        kTextArea = 5,
        kTabStop = 6,
        kLeftIndent = 7,
        kFirstLineIndent = 8,
        kLeftIndentBox = 9,
        kRightIndent = 10,
    };
    // Commands the rulers send through the owner's frame.
    static constexpr UINT kCreateHorizontalGuide = 32879;
    static constexpr UINT kCreateVerticalGuide = 32880;
    static constexpr UINT kLeftIndentCommand = 2552;
    static constexpr UINT kRightIndentCommand = 2553;
    static constexpr UINT kFirstLineIndentCommand = 2554;
    static constexpr UINT kTabStopCommand = 2555;

    virtual ~RulerOwner() = default;

    // The corner (man) and the strips (ruler) forward their mouse events; points are in their client pixels.
    virtual void OnManMouseMove(RulerMan* man, const CPoint& point);
    virtual void OnRulerMouseMove(Ruler* ruler, const CPoint& point);
    virtual void OnManLButtonDown(RulerMan* man, const CPoint& point);
    virtual void OnRulerLButtonDown(Ruler* ruler, const CPoint& point, bool alt);
    virtual void OnManLButtonUp(RulerMan* man, const CPoint& point);
    virtual void OnRulerLButtonUp(Ruler* ruler, const CPoint& point);
    // Resets the rulers' position and zero point (by way of OnRulerOriginDoubleClick).
    virtual void OnManLButtonDblClk(RulerMan* man, const CPoint& point);
    virtual void OnRulerLButtonDblClk(Ruler*, const CPoint&) {}
    // Both ask for the units menu (by way of OnRulerContextMenu).
    virtual void OnManRButtonDown(RulerMan* man, const CPoint&) { OnRulerContextMenu(man); }
    virtual void OnRulerRButtonDown(Ruler* ruler, const CPoint&);
    // The zero point was set (by way of OnRulerOriginMoved).
    virtual void OnZeroPointChanged(RulerMan* man) { OnRulerOriginMoved(man); }
    static bool DefaultTrue() { return true; }
    // Stores the hover kind (by way of OnRulerHover).
    virtual void SetHoverKind(int kind) { OnRulerHover(kind); }

    // What the drawing view replaces.
    virtual void OnRulerHover(int kind) { m_hoverKind = kind; }
    // Default: when locked the lock message; else the corner back to the top left and the zero point to 0, 0.
    virtual void OnRulerOriginDoubleClick(RulerMan* man);
    virtual void OnRulerOriginMoved(RulerMan*) {}
    virtual void OnRulerContextMenu(RulerMan*) {}
    // Sends a command through the owner's frame; nothing without one.
    virtual void SendRulerCommand(UINT) {}

    // The status text of a hover kind; an unknown kind is a failed check and gives false.
    static bool GetStatusText(int kind, QString& text);
    QString GetRulerStatusText() const;
    // The cursor of a hover kind (a Qt::CursorShape, or a program cursor as a shape of its own).
    static int GetCursor(int kind);
    int GetHoverPart() const { return m_hoverKind; }
    int GetHoverKind() const { return m_hoverKind; }
    int GetTabType() const { return m_tabType; }
    bool IsCornerDragging() const { return m_cornerDrag != CornerDrag::None; }

private:
    enum class CornerDrag { None, Origin, Position };
    void advanceTabType(RulerMan* man);
    bool refuseWhenLocked(RulerMan* man) const;

    int m_tabType = 0;
    int m_previousTabType = 0;
    Ruler* m_pressedRuler = nullptr;
    CPoint m_dragStart;
    int m_hoverKind = -1;
    CornerDrag m_cornerDrag = CornerDrag::None;
};
