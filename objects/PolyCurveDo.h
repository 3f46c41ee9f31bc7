#pragma once
// CPolyCurveDo: the curve object. Its curves are placed by LocalTransform (the scale of the placement) and then
// by the accumulated transform, which a scaling transform leaves free of scale.
#include "objects/CurveEditInterface.h"
#include "objects/FilledDo.h"

#include <atomic>
#include <optional>

class O2DCurve;
class O2DPolyPolygon;

class CPolyCurveDo : public CFilledDo, public CCurveEditInterface {
    OC_DECLARE_DYNCREATE()
public:
    // Create
    CPolyCurveDo();
    explicit CPolyCurveDo(const O2DPolyCurve& curves);
    explicit CPolyCurveDo(const O2DCurve& curve);
    // One curve per polygon; close closes every one of them.
    CPolyCurveDo(const O2DPolyPolygon& polygons, bool close);
    // Converts any object into curves; takeAttributes also takes its look.
    CPolyCurveDo(const CPtr<CBaseDo>& source, bool takeAttributes);
    ~CPolyCurveDo() override;

    // Curve editing
    // The curves as placed on the page (counted; built on demand and kept until a change).
    CPtr<O2DPolyCurve> GetTransformedCurves() const override;
    const O2DPolyCurve& GetCurvesInCurveSpace() const { return *m_curves; }
    const O2DLtGeneral& GetLocalTransformValue() const { return m_localTransform; }
    void SetCurvesFrom(const CPolyCurveDo& other);
    // Moves both transforms into the curves, leaving them at identity; returns the curves.
    O2DPolyCurve& BakeTransforms() override;
    // To call after the curves were edited in place.
    void CurvesChanged() override;

    // Own operations
    virtual bool AllCurvesSingleSegment() const;
    int GetCurveCount() const;
    int GetNodeCount() const;
    bool IsHorizontalLine() const;
    bool IsVerticalLine() const;
    void InvalidateFrameCache();
    void InvalidateTransformedCurves();
    bool WasBitmap() const { return m_wasBitmap; }
    // Marks a curve made by converting a picture.
    void SetWasBitmap(bool on) { m_wasBitmap = on; }
    bool IsObstructable() const { return m_obstructable != 0; }
    // The frame in curve space mapped by LocalTransform only; withLine adds what the line covers.
    CRect GetFrameRect(bool withLine);

    // Overrides
    void Transform(const O2DLtGeneral& t) override;
    void GetFlatOutline(O2DOutline& outline, int tolerance) override;
    // Its placed curves' box when they are straight lines only: the box their flattening would have.
    bool GetStraightBounds(CRect& out) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void ConvertToCurves(DrawObjectList& out) override;
    bool CanHoldText() const override { return true; }
    bool HasSnapPoints() override { return true; }
    // The bounds points of every object, then the curve's nodes as placed on the page.
    int GetSnapPoints(O2DArrayPoint& points, std::vector<int>& kinds, bool extra, bool withUserConnections) override;
    bool IsCurveBased(const CVantilDoc*) const override { return true; }
    bool IsObstructing() const override;
    const O2DLtGeneral& GetLocalTransform() const override;
    CRect GetFrameRect() override;
    QString GetSelectToolClass() const override;
    void GetContextCommands(std::vector<int>& commands) const override;
    bool IsLineOnly() override;
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    void SetObstructing(bool on) override;
    void DiscardFreezeCache() override;
    void GetKeyPoints(O2DArrayPoint& points) override;
    bool IsShapeClosed() const override;

    // Persistence: the filled object's properties first, then the curves
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    bool FillsUnclosed() const override { return !IsShapeClosed(); }
    void RenderCurves(OrvexGDI::IRenderTarget& target, const OrvexGDI::CGDIBrush& brush,
                      const OrvexGDI::CGDIPen& pen) override;

private:
    void ConvertFrom(CBaseDo& source, bool takeAttributes);
    void DropCaches();
    bool AllCurvesFlat(bool horizontal) const;

    CPtr<O2DPolyCurve> m_curves;
    O2DLtGeneral m_localTransform;
    mutable CPtr<O2DPolyCurve> m_transformedCurves;
    qint32 m_obstructable = 1;
    bool m_wasBitmap = false;
    // The frames in local space, each kept with the epoch it was worked out in: InvalidateFrameCache moves the
    // epoch without the lock (the selection drops every object's frame after every command), and a frame of an
    // older epoch counts as none.
    std::optional<CRect> m_frame;
    std::optional<CRect> m_frameWithLine;
    unsigned m_frameAt = 0;
    unsigned m_frameWithLineAt = 0;
    std::atomic<unsigned> m_frameEpoch{0};
    O2DArrayPoint m_nodes;
};
