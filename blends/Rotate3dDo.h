#pragma once
// CRotate3dDo: shows its children as if the flat group were turned in space and seen in perspective. It keeps
// three angles (tilt "X", spin "Y", turn "Z", degrees) and a perspective amount ("Persp", 0 weakest to 1
// strongest); the children stay flat and unchanged. Every projection is computed per call from the stored
// values (or from preview values given as arguments), so a render thread never reads half-written state; the
// drawn copies are projected curve objects, rebuilt when stale, under the object's lock.
#include "objects/ContainerDo.h"
#include "objects/Rotation3d.h"

#include <array>
#include <atomic>
#include <optional>
#include <vector>

class O2DOutline;

class CRotate3dDo : public CContainerDo, public IRotation3d {
    OC_DECLARE_DYNCREATE()
public:
    struct Angles {
        double tilt = 0;   // "X": about the horizontal axis
        double turn = 0;   // "Z": about the vertical axis
        double spin = 0;   // "Y": in the page plane
        friend bool operator==(const Angles&, const Angles&) = default;
    };

    // The projection of one container state: a centre, a rotation and a viewer distance.
    class Projection {
    public:
        Projection(const CRect& bounds, const Angles& angles, double amount);
        // The point turned and seen from the viewer; clamped to the 32-bit range.
        CPoint ProjectPoint(const CPoint& p) const;
        O2DDblPoint ProjectPoint(const O2DDblPoint& p) const;
        double GetDistance() const { return m_distance; }
        // The projection as a row-major homography of the page: exact for points well in front of the viewer.
        std::array<double, 9> GetHomography() const;
        // Whether the point stays well in front of the viewer, where the homography holds.
        bool IsInFront(const O2DDblPoint& p) const;

    private:
        O2DDblPoint projectedOffset(const O2DDblPoint& p) const;

        std::array<double, 9> m_rotation{};
        double m_cx = 0;
        double m_cy = 0;
        double m_distance = 1;
    };

    static constexpr int kPresetCount = 10;
    static constexpr double kDefaultAmount = 0.5;

    CRotate3dDo();
    ~CRotate3dDo() override;

    // ---- Settings ----
    Angles GetAngles() const;
    // Stored in 0..360 (one step of 360 at most); a NaN or infinite angle reads as 0.
    void SetAngles(const Angles& angles);
    double GetPersp() const;
    // Clamped to 0..1; NaN reads as 0.
    void SetPersp(double amount);
    int GetPerspectiveStyle() const;
    // The preset's angles, its style, and 0.5 (the custom amount for preset 1); out of range does nothing.
    void ApplyPreset(int index);
    // Puts back angles, amount and style as they were.
    void Restore(const Angles& angles, double amount, int style);
    // The angles and amount become preset 1 and the custom amount; style 1.
    void SaveAsCustomPreset();
    static Angles GetPreset(int index);
    // Back to the built-in presets and custom amount.
    static void ResetPresets();
    // Angles of -10 and 370 become 350 and 10; -400 becomes -40.
    static Angles NormaliseAngles(Angles angles);
    // Each angle truncated, then to a multiple of 30: remainders of 15 and more round up; negative angles move
    // toward zero.
    static Angles SnapRotationTo30(const Angles& angles);

    // ---- IRotation3d (the undo record's view): x, y and z are "X", "Y" and "Z"; the depth is "Persp" ----
    Rotation3dAngles GetRotation() const override;
    void SetRotation(const Rotation3dAngles& angles) override;
    double GetDepth() const override { return GetPersp(); }
    void SetDepth(double depth) override { SetPersp(depth); }
    // A turn about a point (a rotation of the selection): the children move where it takes their centre and
    // the turn joins the angles in the page plane, so the drawing turns as a whole. False for anything but a
    // turn (a mirror).
    bool RotateInPlane(const O2DLtGeneral& rotation) override;

    // ---- Projection ----
    // The projection of the stored values.
    Projection GetProjection();
    // The children's bounds as a projected rectangle, at the given angles and amount; the stored values are not
    // touched.
    void GetPreviewOutline(O2DOutline& outline, const Angles& angles, double amount);
    // The same state: stored angles, amount and style.
    bool IsSameAs(const CRotate3dDo& other) const;

    // ---- CBaseDo operations ----
    QString GetPopupMenuName() const override;
    void Transform(const O2DLtGeneral& t) override;
    void GetOutline(O2DPolyPolyCurve& target, bool exact) override;
    void GetFlatOutline(O2DOutline& outline, int tolerance) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void ConvertToCurves(DrawObjectList& out) override;
    bool Supports3dEffects() override { return false; }
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                 bool forceInterior = false) override;
    void Accept(CObjectVisitor& visitor) override;
    void InvalidateCachedGeometry() override;
    void InvalidateEffects() override;
    void RecalcBounds() override;

    // ---- Container operations ----
    bool CountsForTextPermission(int kind) override { return kind != 4; }
    void ChildrenChanged() override;

    // ---- Persistence ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    // One child as painted: its projected curve copies (m_projected[first, last)), or, for a child that holds a
    // picture, the child itself drawn flat and deformed onto its projected place.
    struct PaintItem {
        CPtr<CBaseDo> child;
        size_t first = 0;
        size_t last = 0;
        bool deform = false;
    };

    CRect childrenBounds();
    std::vector<CPtr<CBaseDo>> projectedSnapshot();
    // The copies, the paint items and the projection they were made with.
    std::vector<CPtr<CBaseDo>> paintSnapshot(std::vector<PaintItem>& items, std::optional<Projection>& projection);
    void invalidateProjected();

    int m_style = 0;            // "Style"
    Angles m_angles;            // "X", "Z", "Y"
    double m_amount = kDefaultAmount;   // "Persp"
    std::vector<CPtr<CBaseDo>> m_projected;
    std::vector<PaintItem> m_paintItems;
    std::optional<Projection> m_paintProjection;
    std::atomic<bool> m_projectedValid = false;   // cleared without the lock
};
