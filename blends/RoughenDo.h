#pragma once
// CRoughenDo: shows its one child with a roughened outline. The child's outline is captured once as fine
// polylines; each node of them is pushed sideways by a repeatable random value (style 0), or the outline is cut
// into a jagged pattern (style 1 and above: pattern style - 1). What is drawn are roughened copies of the
// captured curves, rebuilt when stale. The random values come from the object's own generator started at its
// seed, so a saved seed gives the same outline after a reload. Painting may build the copies on a render thread:
// every member below is read and written under the object's lock.
#include "objects/ContainerDo.h"

#include <QtGlobal>

#include <vector>

class CPolyCurveDo;
class O2DArrayPoint;
class O2DOutline;

class CRoughenDo : public CContainerDo {
    OC_DECLARE_DYNCREATE()
public:
    // Each rough value lies in kMinValue..kMaxValue.
    static constexpr int kMinValue = -16383;
    static constexpr int kMaxValue = 16384;

    CRoughenDo();
    CRoughenDo(const CPtr<CBaseDo>& child, int style);
    ~CRoughenDo() override;

    // ---- The generator ----
    // One step of the value generator: advances state and gives 0..0x7FFF.
    static int NextRandom(quint32& state);
    // Value index of the sequence started at seed, in kMinValue..kMaxValue.
    static std::vector<qint32> SequenceFrom(quint32 seed, int count);
    // The node p pushed sideways to the segment towards next by value * amount * 0.3 / 32767.
    static CPoint DisplacePoint(const CPoint& p, const CPoint& next, int value, double amount);
    // Roughens one contour in place: style 0 displaces each node but the last with the values from *index on
    // (a value past the end moves nothing); a closed contour ends on its displaced first node again. Style n >= 1
    // cuts the contour along scissor profile n - 1, teeth 0.3 x amount long and deep; a closed contour's pattern
    // starts 0.15 x amount into the motif, an open one's at its start.
    static void RoughenContour(O2DArrayPoint& points, bool closed, int style, double amount,
                               const std::vector<qint32>& values, size_t* index);

    // ---- Settings ----
    double GetAmount() const;
    // Amount := |LimitAmount(amount)|; the copies are rebuilt.
    void SetAmount(double amount);
    int GetStyle() const;
    void SetStyle(int style);
    quint32 GetSeed() const;
    std::vector<qint32> GetRoughValues() const;
    // Keeps the sign; the size at most 1.5 x the smaller side of the child's geometric bounds.
    double LimitAmount(double amount) const;
    // The tool's feedback at the given amount, without touching the stored one.
    void GetPreviewOutline(O2DOutline& outline, int tolerance, double previewAmount);
    // Copies are stale: rebuilt on the next paint or query.
    virtual void InvalidateRoughen();

    // ---- CBaseDo operations ----
    void GetWrapOutline(O2DPolyCurve& curve) override;
    QString GetPopupMenuName() const override;
    void Transform(const O2DLtGeneral& t) override;
    void GetOutline(O2DPolyPolyCurve& target, bool exact) override;
    void GetFlatOutline(O2DOutline& outline, int tolerance) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void ConvertToCurves(DrawObjectList& out) override;
    void InvalidateEffects() override;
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
    void RecalcBounds() override;

    // ---- Container operations ----
    bool CountsForTextPermission(int kind) override { return kind != 4; }
    // The child changed: capture its outline again.
    void ChildrenChanged() override;
    // A child's own new fill or line reaches the roughened copies; their shape stays.
    void NotifyParentChanged(CBaseDo* child) override;

    // ---- Persistence ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    void ensureRoughened();
    void captureFrom(const DrawObjectList& curves);
    // New values continue the sequence of the seed; a seed is chosen when there is none.
    void generateRoughValues();
    int countCapturedNodes() const;
    void rebuildRoughened();
    struct Contours;
    // The contours of each captured curve object, measured once per capture (under the lock).
    const std::vector<Contours>& capturedContours();
    // The roughened contours of one captured curve object at the amount.
    O2DPolyPolygon roughenedPolygons(const Contours& contours, double amount, size_t* index) const;
    std::vector<CPtr<CBaseDo>> copiesSnapshot();

    std::vector<CPtr<CPolyCurveDo>> m_captured;   // "Original"
    std::vector<CPtr<CPolyCurveDo>> m_copies;     // what is drawn
    std::vector<Contours> m_contours;             // of m_captured; empty when stale
    std::vector<qint32> m_values;                 // "RoughValues"
    bool m_copiesValid = false;
    double m_amount = 0;                          // "Value", document units
    int m_style = 0;                              // "Style"
    quint32 m_seed = 0;                           // "RoughSeed"
};
