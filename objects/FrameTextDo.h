#pragma once
// CFrameTextDo: a text frame. A quick shape of any preset type that always carries text, which flows inside the
// frame and around the wrap shapes of overlapping objects. Without a visible line or fill the frame shows on
// screen as a light grey guide. It persists exactly as a quick shape (the text travels with the filled object).
#include "objects/QShapeDo.h"

#include <vector>

namespace Lettrix {
class CWrapShape;
}

class CFrameTextDo : public CQShapeDo {
    OC_DECLARE_DYNCREATE()
public:
    // Colour of the on-screen guide of a frame without line and fill.
    static constexpr COLORREF kGuideColour = 0xC0C0C0;
    // Wrap-shape source of other objects.
    static constexpr int kObjectWrapSource = 1;

    // Created by class name: keeps the rectangle description until its properties are read.
    CFrameTextDo();
    // A frame of the preset type (type < 0 keeps the rectangle description) with an empty text.
    explicit CFrameTextDo(int type);
    ~CFrameTextDo() override;

    // ---- The spread's text-wrap pass ----
    // Empties the wrap-shape list; unless keepLayout, the text flows again without them.
    void ClearWrapShapes(bool keepLayout);
    // Adds the wrap shape of object when it wraps and overlaps this frame.
    void AddWrapShape(CBaseDo& object);
    // Hands the list to the text, which flows again around them.
    void ApplyWrapShapes();
    int GetWrapShapeCount() const { return static_cast<int>(m_wrapShapes.size()); }

    // ---- Overrides ----
    void ConvertToCurves(DrawObjectList& out) override;
    bool SupportsTextKind(int kind) override;
    QString GetSelectToolClass() const override;
    QString GetTypeName() const override;
    bool IsFrameText(bool flag) const override;
    void DrawContent(CRenderContextStack* stack) override;
    void DrawTextPlain(CRenderContextStack* stack) override;
    void RenderTextPlain(RenderTargetContext* context) override;

    void RenderContent(RenderTargetContext* context) override;

    // Whether the frame shows its outline itself (a line style and a pen fill that are not none).
    bool HasVisibleOutline();
    // The light grey guide round the frame rectangle, one device pixel wide: on a stack (screen drawing, when the
    // "Text Frames" preference is on) and on a render target (when its draw context shows guides).
    void DrawFrameGuide(CRenderContextStack* stack);
    void RenderFrameGuide(RenderTargetContext* context);

    // The text flows in the frame's rectangle (column space is the shape description's space). Drawing does it
    // first; whoever measures the composed text before the frame is drawn does it too.
    void FitTextToFrame();

private:

    std::vector<CPtr<Lettrix::CWrapShape>> m_wrapShapes;
};
