#pragma once
// RulerMan: the drawing view's pair of rulers and the corner box where they meet. It makes the three windows
// as children of the view, lays them out along its top and left edges (or, once the corner is dragged, inside
// the page), and passes the view's unit, transforms, page and frame extent, zero point and pointer to the
// strips. Every mouse event of the corner goes to the owner (RulerOwner).
#include "platform/common/OCUnit.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <QPointer>

#include <optional>
#include <vector>

class QWidget;
class Ruler;
class RulerOwner;
class RulerManCorner;
class QFrame;
struct RulerTabStop;

class RulerMan {
public:
    static constexpr int kCornerSize = 25;
    static constexpr int kRulerExtent = 24;   // the parent pixels the rulers cover along each edge

    RulerMan();
    ~RulerMan();
    RulerMan(const RulerMan&) = delete;
    RulerMan& operator=(const RulerMan&) = delete;

    // The rulers' unit for a unit id of the units module.
    static OCUnit::UnitId UnitFromUnitsModule(int unitId);
    // The units module's id of a ruler unit type, for its name and abbreviation.
    static int UnitsModuleIdOf(int type);

    // Create
    // Makes the corner (id) and the horizontal (id + 1) and vertical (id + 2) strips in parent; client is the
    // widget whose pixels the view's transforms give (the parent when null). False when they exist already.
    bool Create(QWidget* parent, int id, QWidget* client = nullptr);
    bool IsCreated() const { return m_corner != nullptr; }

    // Settings
    void SetOwner(RulerOwner* owner);
    RulerOwner* GetOwner() const { return m_owner; }
    bool IsVisible() const { return m_visible; }
    void Show(bool visible);
    void SetUnit(OCUnit::UnitId unit);
    OCUnit::UnitId GetUnit() const { return m_unit; }
    // The view's document-to-client transform and its inverse.
    void SetTransforms(const O2DLtGeneral& docToClient, const O2DLtGeneral& clientToDoc);
    void SetTransform(const O2DLtGeneral& viewToClient, const O2DLtGeneral& clientToView)
    {
        SetTransforms(viewToClient, clientToView);
    }
    const O2DLtGeneral& GetViewToClient() const { return m_docToClient; }
    const O2DLtGeneral& GetClientToView() const { return m_clientToDoc; }
    void SetPageExtent(int left, int top, int width, int height);
    CPoint GetPageOrigin() const { return m_pageOrigin; }
    void SetFrameExtent(const CRect& frame);
    // No frame; ends text mode and takes the caret's mark away.
    void ClearFrameExtent();
    // The text caret's place (document units), marked on both strips; none removes the marks.
    void SetCaret(std::optional<CPoint> at);
    void SetTextMode(bool on);
    bool IsTextMode() const;
    // Ruler tab type 0-3, shown in the corner.
    void SetTabType(int type);
    int GetTabType() const { return m_tabType; }
    void SetParagraph(int leftIndent, int rightIndent, int firstLineIndent, const std::vector<RulerTabStop>& tabs,
                      int textAreaStart, int textAreaEnd);

    // Zero point: document units from the page origin.
    CPoint GetZeroPoint() const;
    // Tells the owner (OnZeroPointChanged).
    void SetZeroPoint(const CPoint& zero);

    // Layout
    // The borders the rulers take from the view's client area while they stand along its edges.
    CSize GetCornerSize() const;
    // The first parent pixel the rulers do not cover.
    CPoint GetRulerCorner() const { return CPoint(m_cornerPos.x + kRulerExtent, m_cornerPos.y + kRulerExtent); }
    CPoint GetCornerPosition() const { return m_cornerPos; }
    void Layout();
    // The desktop's colours changed: the corner and the strips are drawn again with the new ones.
    void RefreshColours();
    // Moves the corner (and the strips with it) by offset pixels.
    void MoveBy(const CSize& offset);
    // Puts the corner back at the parent's top left.
    void ResetPosition();

    // Feedback
    // The screen point the pointer is at; the strips' cursor lines follow it.
    void TrackCursor(const CPoint& screen, bool updateNow);
    void TrackPointer(const CPoint& screen, bool dragging)
    {
        m_dragging = dragging;
        TrackCursor(screen, false);
    }
    CPoint GetPointer() const { return m_pointer; }
    // A point of the corner's client area in document units, by the view's inverse transform.
    std::optional<CPoint> CornerToDocument(const CPoint& cornerPoint) const;
    // The zero-point crosshair at a point of the corner's client area; (-1, -1) removes it.
    void ShowCrosshair(const CPoint& cornerPoint);
    bool IsCrosshairShown() const;
    // The selection's extent in view space; ClearExtent removes the marks.
    void ShowExtent(const CRect& viewRect) { m_extent = viewRect; }
    void ClearExtent() { m_extent.SetRectEmpty(); }
    CRect GetExtent() const { return m_extent; }

    // Inspect
    bool IsMouseOver() const;
    static bool AreRulersLocked();
    Ruler* GetHorizontalRuler() const;
    Ruler* GetVerticalRuler() const;
    QWidget* GetCornerWindow() const;
    QWidget* GetParentWindow() const { return m_parent; }

private:
    QPointer<QWidget> m_parent;
    QPointer<QWidget> m_client;
    QPointer<QWidget> m_corner;   // a RulerManCorner
    QPointer<Ruler> m_horizontal;
    QPointer<Ruler> m_vertical;
    QPointer<QFrame> m_crossH;   // the crosshair's two lines, children of the parent while shown
    QPointer<QFrame> m_crossV;
    RulerOwner* m_owner = nullptr;
    bool m_visible = true;
    CPoint m_cornerPos;
    CPoint m_pageOrigin;
    CPoint m_zero;               // kept while the strips do not exist
    OCUnit::UnitId m_unit{1, 1.0};
    int m_tabType = 0;
    O2DLtGeneral m_docToClient;
    O2DLtGeneral m_clientToDoc;
    CPoint m_pointer;
    bool m_dragging = false;
    CRect m_extent;
};
