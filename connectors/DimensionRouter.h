#pragma once
// CDimensionRouter and its linear kinds: the routers of dimension lines. Instead of finding a path they lay out
// a measurement: two extension lines standing on the measured points, the dimension line between them (its ends
// carry the line's arrowheads) and room for the text. They give the measured value and keep the text's place
// relative to the measured points, so the text follows when the points move.
//
// Sub-paths of the outline, in order: 0 and 1 the extension lines (or an angle's arms), 2 the dimension line
// (or its first half when the text splits it), 3 its second half; while dragging a closed rectangle of the text
// box follows them. The owning line draws each with its own line ends, so the order is fixed.
//
// All geometry is in document units, y growing downwards.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CBaseDo;
class O2DArrayPoint;
class O2DLtGeneral;
class O2DOutline;

// What a dimension router reads of the line it lays out.
class CDimensionRouterOwner {
public:
    virtual ~CDimensionRouterOwner() = default;
    virtual int GetConnectionCount() const = 0;
    // The location of measured point index (0 .. count - 1).
    virtual CPoint GetConnectionLocation(int index) const = 0;
    // The measured object at a point, or null for a free point.
    virtual CPtr<CBaseDo> GetEndObject(int index) const = 0;
    // The rectangle of the composed measurement text, in layout space; its size is what counts.
    virtual CRect GetTextRect() = 0;
    // The style's text position (CDsBase::TextPos).
    virtual int GetTextPos() const = 0;
};

// One dimension line already on the layer, as automatic placement stacks against it.
struct DimensionStackEntry {
    CPoint point0;
    CPoint point1;
    // The automatic line's offset from its measured points; 0 for the other kinds.
    double distance = 0.0;
};

class CDimensionRouter : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Router kinds as lines and files number them.
    enum Kind : int { kPlain = -1, kHorizontal = 4, kVertical = 5, kDiagonal = 6, kAngle = 7, kAuto = 8 };
    // Growth of the text box on every side.
    static constexpr int kTextMargin = 5000;

    CDimensionRouter();
    ~CDimensionRouter() override;
    CDimensionRouter(const CDimensionRouter&) = delete;
    CDimensionRouter& operator=(const CDimensionRouter&) = delete;
    // A router of kind (4 to 8); null for any other.
    static std::unique_ptr<CDimensionRouter> Create(int kind);
    // A router of the same kind with the same text placement; the owner is not taken.
    std::unique_ptr<CDimensionRouter> Clone() const;

    // Owner (not owned; the line clears it when it lets the router go)
    void SetOwner(CDimensionRouterOwner* owner) { m_owner = owner; }
    CDimensionRouterOwner* GetOwner() const { return m_owner; }

    // Inspect
    virtual int GetKind() const { return kPlain; }
    virtual int GetConnectionCount() const { return 2; }
    virtual bool IsAngular() const { return false; }
    bool HasDefaultTextPosition() const { return m_defaultTextPos != 0; }
    // The measured value: document units, or hundredths of a degree for an angle.
    virtual double GetMeasurement() const;
    // Where the centre of the text goes.
    virtual CPoint GetTextPoint() const;
    // The angle (hundredths of a degree) the text is turned by about the text point.
    virtual int GetTextAngle() const { return 0; }
    // The unit ids the line may be shown in: the ruler unit, then the 14 length units in list order.
    virtual void GetDisplayUnits(std::vector<int>& units) const;
    // The handles: the measured points and the text handle, whose index entry is -1.
    virtual void GetNodes(O2DArrayPoint& nodes, std::vector<int>* connectionIndex) const;
    // The text box around the text point, as one closed rectangle (the node tool hit-tests the text by it).
    virtual void GetTextBoxOutline(O2DOutline& outline) const;

    // Change
    // The text handle (the node whose index entry is -1) moves the text there and ends the default position;
    // other nodes are the line's to move. False for an index outside the nodes.
    bool SetNode(int index, const CPoint& point);
    // Stores the kind's position fields so that GetTextPoint gives point back (up to pushing it clear of the
    // extension lines), and keeps doing so relative to the measured points.
    virtual void SetTextPoint(const CPoint& point);
    void SetDefaultTextPosition(bool on) { m_defaultTextPos = on ? 1 : 0; }
    void ResetTextPosition() { m_defaultTextPos = 1; }
    // Automatic kind only: the text 15000 off the measured line, on the side away from the larger measured
    // object, and stacked 15000 beyond each automatic line along the same edge.
    virtual void AutoPlace(const std::vector<DimensionStackEntry>&) {}

    // Layout: the sub-paths above. drag draws the dimension line whole with the text box as a rectangle;
    // noLines leaves out the line sub-paths.
    virtual void RouteIntoOutline(O2DOutline& outline, bool drag, bool noLines);

    // Persist: "DefaultTextPos" and "TextPoint", then each kind's own fields; a value is written when it differs
    // from its default. Non-finite numbers read as 0.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    // The location of record index (clamped to the records); (0, 0) without an owner.
    CPoint Point(int index) const;
    CPoint LastPoint() const { return Point(GetConnectionCount() - 1); }
    // The midpoint of points 0 and 1 (integer division of the sums of the larger and smaller coordinates).
    CPoint DefaultTextPoint() const;
    // The owner's text rectangle grown by the margin and centred on point; empty without an owner.
    CRect TextBox(const CPoint& point) const;
    int TextWidth() const;
    int TextPosition() const;
    // Where a text centre at along (on a span from lo to hi) goes: half the text width plus the margins clear of
    // each end, inside the span when it is wide enough for that, else outside it.
    double ClearOfEnds(double along, double lo, double hi) const;
    // The shared layout of the linear kinds in a frame where the measured points lie level; t maps into it.
    void LayoutLinear(O2DOutline& outline, bool drag, const O2DLtGeneral* t, bool noLines) const;
    // Maps the text point by t, adds the text box there as a closed rectangle, then maps everything back.
    void AddTextBox(O2DOutline& outline, const O2DLtGeneral& t) const;
    // Copies the kind's fields from another router of the same kind.
    virtual void CopyKindFields(const CDimensionRouter& other);
    virtual void WriteKindFields(IClassProperty*) const {}
    virtual void ReadKindFields(IClassProperty*) {}

    CDimensionRouterOwner* m_owner = nullptr;
    int m_defaultTextPos = 1;
    CPoint m_textPoint;
};

// The horizontal and vertical kinds share their fields: a position along the dimension line (a ratio inside the
// span, or an offset beyond the end Offset names) and the text's distance across it.
class CDimensionRouterHoriz : public CDimensionRouter {
    OC_DECLARE_DYNCREATE()
public:
    int GetKind() const override { return kHorizontal; }
    double GetMeasurement() const override;
    CPoint GetTextPoint() const override;
    void SetTextPoint(const CPoint& point) override;
    void RouteIntoOutline(O2DOutline& outline, bool drag, bool noLines) override;

    double GetDistanceH() const { return m_distanceH; }
    double GetDistanceV() const { return m_distanceV; }
    bool IsOffset() const { return m_isOffset != 0; }
    int GetOffset() const { return m_offset; }

protected:
    // The kind's axes: along is x for the horizontal kind, y for the vertical one.
    virtual bool IsVerticalKind() const { return false; }
    void CopyKindFields(const CDimensionRouter& other) override;
    void WriteKindFields(IClassProperty* node) const override;
    void ReadKindFields(IClassProperty* node) override;

    double m_distanceH = 0.0;
    double m_distanceV = 0.0;
    int m_isOffset = 0;
    int m_offset = 1;
};

class CDimensionRouterVert : public CDimensionRouterHoriz {
    OC_DECLARE_DYNCREATE()
public:
    int GetKind() const override { return kVertical; }
    int GetTextAngle() const override { return 9000; }
    void RouteIntoOutline(O2DOutline& outline, bool drag, bool noLines) override;
    void GetTextBoxOutline(O2DOutline& outline) const override;

protected:
    bool IsVerticalKind() const override { return true; }
};

// Aligned with the measured points: the text's signed distance from their line and its place along it.
class CDimensionRouterDiag : public CDimensionRouter {
    OC_DECLARE_DYNCREATE()
public:
    int GetKind() const override { return kDiagonal; }
    CPoint GetTextPoint() const override;
    void SetTextPoint(const CPoint& point) override;
    int GetTextAngle() const override { return m_textAngle; }
    void RouteIntoOutline(O2DOutline& outline, bool drag, bool noLines) override;

    double GetDistance() const { return m_distance; }
    double GetRadius() const { return m_radius; }
    bool IsOffset() const { return m_isOffset != 0; }
    int GetOffset() const { return m_offset; }
    // The text angle for a line direction l (hundredths of a degree, 0..35999), so that text never reads
    // upside down: it lies within 0..9000 or 27001..35999.
    static int UprightTextAngle(int direction);

protected:
    void CopyKindFields(const CDimensionRouter& other) override;
    void WriteKindFields(IClassProperty* node) const override;
    void ReadKindFields(IClassProperty* node) override;

    double m_distance = 0.0;
    double m_radius = 0.0;
    int m_isOffset = 0;
    int m_offset = 1;
    int m_textAngle = 0;   // recomputed by every layout; not kept
};

class CDimensionRouterAuto : public CDimensionRouterDiag {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kStackStep = 15000;
    int GetKind() const override { return kAuto; }
    void AutoPlace(const std::vector<DimensionStackEntry>& others) override;
};

// (c.x + r cos a, c.y - r sin a), rounded half away from zero; a in radians, anticlockwise on screen.
CPoint DimensionPointAtAngle(const CPoint& centre, double angle, double radius);
