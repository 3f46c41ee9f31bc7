#pragma once
// CEnvelopeDo: bends its children through an envelope that maps the undistorted box around them onto a shape
// bounded by an editable curve. The children keep the geometry they had when they were wrapped: moving, scaling
// or turning the envelope goes into the envelope and into an accumulated transform ("EnvTransform"), and their
// fills follow through TransformEffects only. What is drawn are bent curve copies of the children, rebuilt when
// stale; painting may build them on a render thread, so the envelope and the copies are read and written under
// the object's lock.
#include "objects/ContainerDo.h"
#include "objects/CurveEditInterface.h"

#include "platform/geom/O2DLtGeneral.h"

#include <memory>
#include <atomic>
#include <vector>

class CPolyCurveDo;
class FakeBitmapBrushFillVisitor;
class O2DEnvelope;
class O2DPolyPolygon;

class CEnvelopeDo : public CContainerDo, public CCurveEditInterface {
    OC_DECLARE_DYNCREATE()
public:
    // Straight segments of the children are split this finely before they are bent (1/25 inch).
    static constexpr int kBendTolerance = 2880;

    CEnvelopeDo();
    ~CEnvelopeDo() override;

    // ---- The envelope ----
    // Style 1, then the envelope fitted to the children's box and placed by the accumulated transform.
    void SetEnvelope(const O2DEnvelope& envelope);
    // A copy of the envelope, safe to use on any thread.
    O2DEnvelope GetEnvelope() const;
    // Puts back an envelope taken with GetEnvelope, as it was.
    void RestoreEnvelope(const O2DEnvelope& envelope, int style);
    int GetStyle() const;
    void SetStyle(int style);
    O2DLtGeneral GetAccumulatedTransform() const;
    // The children's unbent geometric bounds; empty without children.
    CRect GetChildrenUnbentBounds();
    // A child leaving: it takes the accumulated transform (its fills, which followed already, stay put).
    void HandOverPlacement(CBaseDo& child) const;
    // A child coming back into this envelope after HandOverPlacement.
    void TakeBackPlacement(CBaseDo& child) const;
    // What the envelope command records about the pictures it wraps.
    FakeBitmapBrushFillVisitor& GetPictureVisitor() { return *m_pictureVisitor; }

    // ---- CBaseDo operations ----
    QString GetPopupMenuName() const override;
    void Transform(const O2DLtGeneral& t) override;
    void GetOutline(O2DPolyPolyCurve& target, bool exact) override;
    void GetFlatOutline(O2DOutline& outline, int tolerance) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void GetWrapOutline(O2DPolyCurve& curve) override;
    void ConvertToCurves(DrawObjectList& out) override;
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    // The container's look; a change of the children's paint makes the content drawn again.
    void ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags = {}) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                 bool forceInterior = false) override;
    void Accept(CObjectVisitor& visitor) override;
    void TransformEffects(const O2DLtGeneral& t) override;
    void InvalidateCachedGeometry() override;
    void InvalidateEffects() override;
    // A child's own look changed (its fill, say): the bent copies carry it.
    void NotifyParentChanged(CBaseDo* child) override;
    void RecalcBounds() override;

    // ---- Container operations ----
    bool CountsForTextPermission(int kind) override { return kind != 4; }
    // Connectors and guides stay outside: they follow their ends or the page, never a bend.
    bool CanAdd(const CBaseDo* object) const override;
    // The children changed: a perspective child is replaced by its curves, the box refits.
    void ChildrenChanged() override;

    // ---- Curve editing: the envelope's curve ----
    bool CanEditStructure() const override { return false; }
    bool CanAddNodes() const override { return false; }
    bool CanDeleteNodes() const override { return false; }
    CPtr<O2DPolyCurve> GetTransformedCurves() const override;
    O2DPolyCurve& BakeTransforms() override;
    // Style 1 and the mapping rebuilt from the edited curve.
    void CurvesChanged() override;

    // ---- Persistence ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::vector<CPtr<CBaseDo>> bentSnapshot();
    void rebuildBent();
    void bendObject(CBaseDo& child, const O2DEnvelope& envelope);
    void bendCurve(CPolyCurveDo& source, const O2DEnvelope& envelope);
    O2DPolyPolygon bentBox() const;
    void invalidateBent();

    std::unique_ptr<O2DEnvelope> m_envelope;                   // "Envelope"
    int m_style = 1;                                           // "Style"
    O2DLtGeneral m_accumulated;                                // "EnvTransform"
    std::vector<CPtr<CBaseDo>> m_bent;                         // what is drawn
    std::atomic<bool> m_bentValid = false;   // cleared without the lock
    std::unique_ptr<FakeBitmapBrushFillVisitor> m_pictureVisitor;
};
