#pragma once
// CQuickShapeInfo: the description of a quick shape. One of 34 preset kinds (Create, types 0 to 33) that keeps a
// fit rectangle and up to four handle values and builds the kind's outline inside the rectangle from them. It
// knows nothing of the page: the quick-shape object owns one, places it through its transform and persists it.
//
// Handle values are integers 0..range whose meaning is the kind's: proportions in thousandths, angles in
// hundredths of a degree, counts minus the kind's minimum. Values are 0 after construction and become the
// kind's defaults only through ResetHandles.
//
// Angles follow the arcs of O2DCurve: the point at angle t of an ellipse is (cx + rx cos t, cy - ry sin t),
// 0 points right, 9000 up, and a positive sweep runs anticlockwise on the page.
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <QString>

#include <array>
#include <initializer_list>
#include <memory>

class IClassProperty;
class O2DArrayPoint;
class O2DCurve;
class O2DPolyPolyCurve;
class OCUnit;
struct QuickShapeMeasures;

class CQuickShapeInfo : public virtual IPropHandler {
public:
    // One handle: the edge of the fit rectangle its slider track runs along (0 left, 1 top, 2 right,
    // 3 bottom), its largest value and its value.
    struct Handle {
        int side = 0;
        int range = 0;
        int value = 0;
        friend bool operator==(const Handle&, const Handle&) = default;
    };
    enum Side { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };
    static constexpr int kTypeCount = 34;
    static constexpr int kMaxHandles = 4;

    CQuickShapeInfo(const CQuickShapeInfo&) = delete;
    CQuickShapeInfo& operator=(const CQuickShapeInfo&) = delete;
    ~CQuickShapeInfo() override;

    // Persist: the keys go into the owner's node, after the owner's own ("FitRect", "TrueWidth", "TrueHeight",
    // "LockGeometry", "LockSize", then "Range_<i>" and "Position_<i>" per handle). Reading keeps a handle's
    // range and value when the node lacks them; a stored range outside 1..the kind's range is not taken and
    // a stored value is clamped to 0..range. False only for a null node.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    // The kind
    // A new default-constructed description of the same kind.
    virtual std::unique_ptr<CQuickShapeInfo> CreateNew() const = 0;
    // Appends the kind's outline, built in the fit rectangle (which the owner has normalised).
    virtual void BuildOutline(O2DPolyPolyCurve& out) const = 0;
    // The handle's name followed by its value; an index the kind lacks leaves out as it was.
    virtual void GetHandleTooltip(QString& out, int handle) const = 0;
    // The handle's default value; an index the kind lacks is a failed check and gives 0.
    virtual int GetHandleDefault(int handle) const = 0;
    // The handle's caption.
    virtual void GetHandleName(QString& out, int handle) const = 0;
    // The OCUnit type the value is shown and entered in.
    virtual int GetHandleUnit(int handle) const = 0;
    // The limits of the shown value; here 0 and the range, written into min and max keeping their units.
    virtual void GetHandleRange(int handle, OCUnit& min, OCUnit& max) const;
    // The value as shown.
    virtual void GetHandleUnitValue(int handle, OCUnit& out) const = 0;
    // Sets the value from a shown one, clamped to 0..range.
    virtual void SetHandleFromUnit(int handle, const OCUnit& value) = 0;
    virtual bool IsHandleEnabled(int handle) const;
    // The outline's nodes, without the closing copy of closed curves and without control points.
    virtual void GetOutlinePoints(O2DArrayPoint& points) const;

    // Copy and reset
    // CreateNew with this one's handles, true size, fit rectangle and lock.
    std::unique_ptr<CQuickShapeInfo> Clone() const;
    // Handle i to its default; every handle for i < 0.
    void ResetHandles(int i);
    // Whether handle i (any handle for i < 0) differs from its default.
    bool HasChangedHandles(int i) const;

    // Handles (indexes below GetHandleCount)
    int GetHandleCount() const { return m_handleCount; }
    Handle GetHandle(int i) const;
    // Stores the value unchanged; the owner clamps it first.
    void SetHandleValue(int i, int value);

    // Members
    bool IsClosed() const { return m_closed; }
    bool IsFilledByDefault() const { return m_filledByDefault; }
    int GetDefaultNameId() const { return m_defaultNameId; }
    const CRect& GetFitRect() const { return m_fitRect; }
    void SetFitRect(const CRect& rect) { m_fitRect = rect; }
    int GetTrueWidth() const { return m_trueWidth; }
    int GetTrueHeight() const { return m_trueHeight; }
    void SetTrueSize(int width, int height);
    bool GetLockGeometry() const { return m_lockGeometry; }
    void SetLockGeometry(bool lock) { m_lockGeometry = lock; }
    const CSize& GetLockSize() const { return m_lockSize; }
    void SetLockSize(const CSize& size) { m_lockSize = size; }

    // Factory: null (and a failed check) for a type outside 0..33.
    static std::unique_ptr<CQuickShapeInfo> Create(int type);
    // The kind's default name; empty (and a failed check) for a type outside 0..33.
    static QString GetTypeName(int type);

    // Outline utilities
    // A closed whole ellipse (start 0, sweep 36000).
    static std::unique_ptr<O2DCurve> NewEllipseCurve(int rx, int ry, const CPoint& centre);
    // The rectangle's corners as given (O2DCurve::AddRect), closed.
    static std::unique_ptr<O2DCurve> NewRectCurve(int left, int top, int right, int bottom);
    // An arc whose start is measured clockwise from 12 o'clock and whose positive sweep runs clockwise.
    static void AppendClockwiseArc(O2DCurve& curve, int rx, int ry, int start, int sweep, int cx, int cy);

protected:
    struct HandleSpec {
        int side;
        int range;
    };
    CQuickShapeInfo(bool closed, bool filledByDefault, int defaultNameId, std::initializer_list<HandleSpec> handles);

    // Reading handles: 0 for an index outside the four records.
    int Value(int i) const;
    int Range(int i) const;
    // The fit rectangle's measures.
    QuickShapeMeasures Measure() const;
    // Stores an entered value, clamped to 0..range.
    void StoreEntered(int i, long long value);
    // The failed check for a handle index the kind lacks; gives 0.
    static int MissingHandle();
    // The failed check for a value the kind does not know.
    static void ReportUnknownValue();

private:
    bool isHandle(int i) const { return i >= 0 && i < m_handleCount; }
    void readHandle(IClassProperty& node, int i, int kindRange);

    int m_handleCount = 0;
    int m_trueWidth = 0;
    int m_trueHeight = 0;
    bool m_closed = true;
    bool m_filledByDefault = true;
    int m_defaultNameId = 0;
    CRect m_fitRect;
    bool m_lockGeometry = false;
    CSize m_lockSize;
    std::array<Handle, kMaxHandles> m_handles{};
};
