#pragma once
// A small concrete draw object for the tests: a filled rectangle in object space, placed by Transform.
#include "objects/BaseDo.h"
#include "platform/win/WinTypes.h"
#include "support/DrawObjectTestStub.h"

#include <memory>

class IClassProperty;

class CTestRectDo : public CTestStubDo {
    OC_DECLARE_DYNCREATE()
public:
    CTestRectDo() = default;
    explicit CTestRectDo(const CRect& box, COLORREF colour = 0x0000FF, int lineWidth = 0);

    const CRect& GetBox() const { return m_box; }
    COLORREF GetColour() const { return m_colour; }
    int GetRecalcCount() const { return m_recalcs; }
    // Makes RecalcBounds give an empty rectangle.
    void SetBox(const CRect& box) { m_box = box; InvalidateCachedGeometry(); }

    QString GetTypeName() const override { return QStringLiteral("Test Shape"); }
    void GetFlatOutline(O2DOutline& outline, int tolerance) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void ConvertToCurves(DrawObjectList& out) override;
    void DrawContent(CRenderContextStack* stack) override;
    void RenderContent(RenderTargetContext* context) override;
    void RecalcBounds() override;
    void CopyFrom(CBaseDo* other) override;
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CRect PageRect() const;

    CRect m_box;
    COLORREF m_colour = 0x0000FF;
    int m_lineWidth = 0;
    int m_recalcs = 0;
};

// A session fork to write objects into and read them back from.
struct PropertyTree {
    PropertyTree();
    ~PropertyTree();
    IClassProperty* Root() const;
    void SetWritesDefaults(bool on);
    void SetResetsMissing(bool on);
    int LoadErrorCount() const;

    struct Impl;
    std::unique_ptr<Impl> impl;
};
