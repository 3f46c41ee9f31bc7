#pragma once
// A small concrete draw object for the tests: a filled rectangle in object space, placed by Transform.
#include "objects/BaseDo.h"
#include "platform/win/WinTypes.h"

#include <memory>

class IClassProperty;

class CTestRectDo : public CBaseDo {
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
    bool SetLineStyle(const CLineStyle*, unsigned) override { return true; }
    void SetPenFill(const CFill*) override {}
    void SetBrushFill(const CFill*, bool, bool) override {}
    void SetTransparency(const CFill*) override {}
    void ApplyLineStyle(const CLineStyle*) override {}
    void SetPenAlpha(int) override {}
    void SetBrushAlpha(int, bool, bool) override {}
    void SetShade(int) override {}
    void AdjustShade(int) override {}
    void SetBrushShade(int, bool, bool) override {}
    void SetPenShade(int) override {}
    void ApplyTextStyle(const CTextStyle*, unsigned) override {}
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
