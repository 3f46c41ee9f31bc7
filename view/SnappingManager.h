#pragma once
// SnappingManager: snapping and drag constraints of a drawing view. Tools hand it the points they drag (in
// the coordinates of the spread under the pointer, document units) and get back the offset that brings the
// nearest of them onto the nearest candidate: a guide, a margin, a page edge, a margin or page centre, the
// grid, an acquired object's snap points or outline, or a whole unit. x and y snap independently; an axis
// without a candidate carries INT_MAX. While it searches it records at most one vertical and one horizontal
// feedback line for the tool to draw.
//
// The keys held and the spread under the pointer are the caller's to say (SnapRequest): a nudge, a drop or a
// script knows them better than the keyboard's state at the moment of the call.
//
// All of it runs on the user-interface thread.
#include "platform/geom/O2DLine.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <QFlags>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class CBaseDo;
class CSelection;
class CSpread;
class CVantilDoc;
class O2DArrayPoint;
class O2DLtGeneral;

// Keys held during a request, with the bits of a mouse message.
enum class SnapModifier : unsigned {
    Shift = 0x0004,
    Control = 0x0008,
    Alt = 0x0020,
};
Q_DECLARE_FLAGS(SnapModifiers, SnapModifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(SnapModifiers)

// What the caller knows of the moment of a request.
struct SnapRequest {
    SnapModifiers modifiers;
    // The document's spread under the pointer; -1 (or any index without a spread) when there is none: then
    // guides, margins, edges and centres give nothing.
    int spreadIndex = -1;
};

// What the manager asks of its view. The view installs one; without it the manager has no document, works at
// 100 % zoom on a 96-dpi screen and knows no projection plane and no isolated group.
class ISnapHost {
public:
    virtual ~ISnapHost() = default;
    virtual CVantilDoc* GetSnapDocument() const = 0;
    // A length in client pixels as view units (the client-to-view transform).
    virtual double ClientToViewLength(double pixels) const = 0;
    // A size in view units as client pixels (the view-to-client transform).
    virtual CSize ViewToClientSize(const CSize& size) const = 0;
    // The group being edited in isolation; null outside solo mode.
    virtual CPtr<CBaseDo> GetSoloScopeObject() const = 0;
    // The projection plane's transform about origin; the identity when the view draws on no plane.
    virtual O2DLtGeneral GetPlaneTransform(const CPoint& origin) const = 0;
};

class SnappingManager {
public:
    // Option bits, each read from the preference of the same name.
    static constexpr std::uint32_t kGrid = 0x001;           // "SnapGrid"
    static constexpr std::uint32_t kGuides = 0x002;         // "SnapGuides", only while guides are shown
    static constexpr std::uint32_t kMargins = 0x004;        // "SnapMargins", never in keyframe animations
    static constexpr std::uint32_t kMarginCentre = 0x008;   // "SnapMarginCenter"
    static constexpr std::uint32_t kEdges = 0x010;          // "SnapEdges"
    static constexpr std::uint32_t kPageCentre = 0x020;     // "SnapCentre"
    static constexpr std::uint32_t kObjects = 0x040;        // "SnapObject"
    static constexpr std::uint32_t kUnits = 0x080;          // "SnapUnits"
    static constexpr std::uint32_t kObjectVertices = 0x100; // "SnapObjectVertex"

    static constexpr int kNoCandidate = 2147483647;
    static constexpr std::size_t kMaxRecentObjects = 3;
    static constexpr std::size_t kMaxSnapPoints = 32;
    static constexpr int kDefaultUnitType = 4;        // pixels
    static constexpr double kDefaultSnapDistance = 5.0;
    // Distances beyond this many pixels are taken for damaged settings.
    static constexpr double kMaxSnapDistance = 1000.0;

    // Create: reads the options at once. The host (may be null) outlives the manager.
    explicit SnappingManager(std::unique_ptr<ISnapHost> host = nullptr);
    ~SnappingManager();
    SnappingManager(const SnappingManager&) = delete;
    SnappingManager& operator=(const SnappingManager&) = delete;

    // ---- Options ----
    // Reads "Snapping", the option bits, "SnapUnitType" and "SnapDistance" from the preferences. A distance
    // that is not above 0 or beyond kMaxSnapDistance, and an unknown unit type, read as their defaults.
    void ReloadOptions();
    bool IsOn() const { return m_enabled; }
    std::uint32_t GetOptions() const { return m_options; }
    // Replaces the option bits until the next ReloadOptions (a caller may switch one off for one snap).
    void SetOptions(std::uint32_t options) { m_options = options; }
    bool SnapsToObjects() const { return (m_options & kObjects) != 0; }
    int GetUnitType() const { return m_unitType; }
    double GetSnapDistance() const { return m_snapDistance; }
    // Bit 0x004 set and the document no keyframe animation.
    bool IsMarginSnappingOn() const;
    // Bits 0x040 and 0x100 both set.
    bool IsOutlineSnappingOn() const;
    // Overrides until the next ReloadOptions (the view's own tests switch snapping this way).
    void SetOn(bool on) { m_enabled = on; }
    void SetSnapsToObjects(bool on);
    // The tolerance of a request in document units: the snap distance through the client-to-view transform.
    double GetTolerance() const;

    // ---- Snapping ----
    // The point moved onto the nearest candidate. Unchanged and false when snapping is off or Alt is held;
    // otherwise true when either axis moved.
    bool SnapPoint(const CPoint& in, CPoint& out, const SnapRequest& request);
    // One common offset for a rigid set of points. False, offset untouched, when off, Alt is held or there are
    // no points; otherwise the offset (0 on an axis without a candidate) and true.
    bool SnapPoints(std::span<const CPoint> points, CSize& offset, const SnapRequest& request);
    bool SnapPointArray(const O2DArrayPoint& points, CSize& offset, const SnapRequest& request);
    // The rectangle moved so that its corners or its centre snap. Unchanged and false when off or Alt is held.
    bool SnapRect(const CRect& in, CRect& out, const SnapRequest& request);
    // The search over the current test points on the given spread: (dx, dy), kNoCandidate per axis without a
    // candidate. Refreshes the feedback lines.
    std::pair<int, int> FindSnapOffset(int spreadIndex);
    void SetTestPoints(std::span<const CPoint> points);

    // ---- Objects that attract ----
    // The objects being dragged are no targets. Without Ctrl (and with a selection) they are a copy of the
    // selection; otherwise nobody is left out, so that a copy dragged with Ctrl snaps to its original.
    void UpdateSelection(const CSelection* selection, SnapModifiers modifiers = {});
    bool IsExcluded(const CBaseDo* object) const;
    // Remembers a recently touched object: its snap points (the last 32 points kept) and, among the last three
    // objects, its outline. Objects outside the level being edited, without a layer, connectors and dimension
    // lines are left alone.
    void AcquireObject(const CPtr<CBaseDo>& object);
    void ForgetObject(const CPtr<CBaseDo>& object);
    // Forgets the remembered objects and snap points.
    void Reset();
    // Every update hint of the view; a change of the isolated group forgets everything.
    void OnDocumentHint(int code);
    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_recentObjects; }
    struct SnapPointEntry {
        CPoint point;
        CPtr<CBaseDo> object;
    };
    const std::vector<SnapPointEntry>& GetSnapPoints() const { return m_snapPoints; }

    // ---- Feedback of the last request ----
    using FeedbackLine = std::optional<std::pair<CPoint, CPoint>>;
    // The line showing the y snap and the one showing the x snap, as two end points in spread space.
    FeedbackLine GetHorizontalFeedback() const;
    FeedbackLine GetVerticalFeedback() const;
    void SetFeedback(const FeedbackLine& horizontal, const FeedbackLine& vertical);
    // A tool clears the lines when the mouse leaves the view.
    void ClearFeedback() { m_hLineValid = m_vLineValid = false; }

    // ---- Drag constraints ----
    bool GetLockAspect() const { return m_lockAspect; }
    void SetLockAspect(bool lock) { m_lockAspect = lock; }
    // Width and height of the ratio; 0 in either means none.
    void SetAspect(const CSize& aspect) { m_aspect = aspect; }
    CSize GetAspect() const { return m_aspect; }
    void SetConstraintOrigin(const CPoint& origin) { m_constraintOrigin = origin; }
    CPoint GetConstraintOrigin() const { return m_constraintOrigin; }
    void SetAxisStart(const CPoint& start) { m_axisStart = start; }
    CPoint GetAxisStart() const { return m_axisStart; }
    void SetAngleOrigin(const CPoint& origin) { m_angleOrigin = origin; }
    // Hundredths of a degree.
    void SetAngleOffset(int offset) { m_angleOffset = offset; }
    void SetAngleStep(int step) { m_angleStep = step; }

    // The direction of the point about the angle origin (hundredths of a degree, anticlockwise on screen,
    // 0..35999). With Shift the direction is rounded to the angle steps (from the angle offset) and the point
    // moved onto it at the same distance; a step of 0 or less rounds nothing.
    void SnapAngle(CPoint& point, int& angle, SnapModifiers modifiers) const;
    // Keeps the dragged corner at the aspect ratio against the constraint origin: the largest rectangle of the
    // ratio within the dragged one. A set ratio holds unless Shift is held; without one Shift makes a square.
    // Without aspect locking only Shift constrains.
    void ConstrainAspect(CPoint& corner, SnapModifiers modifiers) const;
    // With Shift, the move that puts the point on the horizontal or vertical line through the axis start,
    // whichever is nearer (vertical on a tie), and true; without Shift nothing and false.
    bool ConstrainToAxis(const CPoint& point, CSize& offset, SnapModifiers modifiers) const;
    // After the view scrolled by itself during a drag: the constraint origin follows the paper (size in view
    // units).
    void ShiftConstraintOrigin(const CSize& size);

private:
    using Offset = std::int64_t;

    CVantilDoc* document() const;
    void addSnapPointsOf(const CPtr<CBaseDo>& object);
    void removeSnapPointsOf(const CBaseDo* object);
    bool isAtEditedLevel(const CBaseDo& object) const;

    void snapToGuides(const CSpread& spread, const CPoint& p, Offset& bestX, Offset& bestY) const;
    void snapToPageLines(const CSpread& spread, const CPoint& p, bool margins, Offset& bestX,
                         Offset& bestY);
    void snapToCentres(const CSpread& spread, const CPoint& p, bool margins, Offset& bestX, Offset& bestY);
    std::pair<Offset, Offset> snapToObjectPoints(const CPoint& p, double tolerance);
    std::pair<Offset, Offset> snapToOutlines(const CPoint& p, double tolerance) const;
    Offset snapToUnits(int value) const;
    void pickLines(Offset bestX, Offset bestY);
    bool snapTestPoints(const SnapRequest& request, CSize& offset);

    std::unique_ptr<ISnapHost> m_host;

    bool m_enabled = false;
    bool m_hLineValid = false;
    bool m_vLineValid = false;
    bool m_lockAspect = true;
    double m_snapDistance = 10.0;
    std::uint32_t m_options = 0;
    CSize m_aspect{0, 0};
    CPoint m_constraintOrigin{0, 0};
    CPoint m_axisStart{0, 0};
    CPoint m_angleOrigin{0, 0};
    int m_angleOffset = 0;
    int m_angleStep = 0;
    O2DLine m_hLine;
    O2DLine m_vLine;
    int m_unitType = kDefaultUnitType;
    double m_unitScale = 1.0;

    std::unique_ptr<CSelection> m_excluded;
    std::vector<CPoint> m_testPoints;
    std::vector<CPtr<CBaseDo>> m_recentObjects;
    std::vector<SnapPointEntry> m_snapPoints;
    std::vector<O2DLine> m_hCandidateLines;
    std::vector<O2DLine> m_vCandidateLines;
};
