#pragma once
// The draw contexts of the document tree: a record of drawing options (what kind of drawing this is, which
// layers and decorations take part) and, for CDrawContext, the render target drawn into with the view drawn
// for (null off screen). Only the options that spreads, layers and pages read are here so far.
#include "platform/gdi/RenderTargetContext.h"

class CBaseDo;
class CVantilView;
class IClippedModeView;

namespace OrvexGDI {
class BitmapRenderTarget;
class CRenderContextStack;
}

class CBaseDrawContext {
public:
    static constexpr int kDefaultRasterDpi = 96;

    CBaseDrawContext() = default;
    virtual ~CBaseDrawContext() = default;

    // Layers
    // Mask layers draw only into the mask of the layers they govern.
    bool GetDrawMaskLayers() const { return m_drawMaskLayers; }
    void SetDrawMaskLayers(bool on) { m_drawMaskLayers = on; }
    // Layers are chosen by their printable bit instead of their visible one.
    bool GetOutputLayerTest() const { return m_outputLayerTest; }
    void SetOutputLayerTest(bool on) { m_outputLayerTest = on; }
    bool GetCurrentLayerOnly() const { return m_currentLayerOnly; }
    void SetCurrentLayerOnly(bool on) { m_currentLayerOnly = on; }
    // Every layer's drawing begins marked as shown.
    bool GetPrintAllLayers() const { return m_printAllLayers; }
    void SetPrintAllLayers(bool on) { m_printAllLayers = on; }
    // Layers draw whatever their visible or printable bit says.
    bool GetSkipLayerTest() const { return m_skipLayerTest; }
    void SetSkipLayerTest(bool on) { m_skipLayerTest = on; }
    // Output quality: frozen layers and objects draw live instead of from their cached bitmaps.
    bool GetOutputQuality() const { return m_outputQuality; }
    virtual void SetOutputQuality(bool on) { m_outputQuality = on; }

    // Decorations
    // The page paper: the union of a spread's pages filled with the paper colour and outlined.
    bool GetDrawPages() const { return m_drawPages; }
    void SetDrawPages(bool on) { m_drawPages = on; }
    bool GetShowPageHints() const { return m_showPageHints; }
    void SetShowPageHints(bool on) { m_showPageHints = on; }
    bool GetShowGuides() const { return m_showGuides; }
    void SetShowGuides(bool on) { m_showGuides = on; }
    // Page margins drawn as guide lines.
    bool GetShowPageGuides() const { return m_showPageGuides; }
    void SetShowPageGuides(bool on) { m_showPageGuides = on; }
    bool GetEditView() const { return m_editView; }
    void SetEditView(bool on) { m_editView = on; }
    // Glyphs of text are drawn (on by default; an effect pass that must not show the text turns it off).
    bool IsTextDrawn() const { return m_drawTextGlyphs; }
    void SetTextDrawn(bool on) { m_drawTextGlyphs = on; }

    // Objects draw their wireframe form: thin outlines, no fills (the view's wireframe display).
    bool GetWireframe() const { return m_wireframe; }
    void SetWireframe(bool on) { m_wireframe = on; }
    // While an export overlay is active, the other objects of its design-guide layer are drawn as hidden
    // ones are (not at all). The pass names the overlay here, so that drawing for the screen never changes
    // the objects' own flags; null: no export overlay is active.
    CBaseDo* GetActiveExportOverlay() const { return m_activeExportOverlay; }
    void SetActiveExportOverlay(CBaseDo* overlay) { m_activeExportOverlay = overlay; }

    // Resolution at which effects and transparency are rasterised.
    int GetRasterDpi() const { return m_rasterDpi; }
    void SetRasterDpi(int dpi) { m_rasterDpi = dpi; }

private:
    bool m_drawMaskLayers = false;
    bool m_outputLayerTest = false;
    bool m_showPageHints = false;
    bool m_drawPages = false;
    bool m_showGuides = false;
    bool m_showPageGuides = false;
    bool m_editView = false;
    bool m_drawTextGlyphs = true;
    bool m_currentLayerOnly = false;
    bool m_printAllLayers = false;
    bool m_skipLayerTest = false;
    bool m_outputQuality = false;
    bool m_wireframe = false;
    CBaseDo* m_activeExportOverlay = nullptr;
    int m_rasterDpi = kDefaultRasterDpi;
};

class CDrawContext : public CBaseDrawContext, public OrvexGDI::RenderTargetContext {
public:
    CDrawContext(CPtr<OrvexGDI::IRenderTarget> target, CPtr<OrvexGDI::AbortFlag> abort, CVantilView* view);
    // A copy of source, options and view included, that draws into target.
    CDrawContext(const CDrawContext& source, OrvexGDI::BitmapRenderTarget* target);

    CVantilView* GetView() const { return m_view; }
    // The view's clipped mode, which drawing for the view follows; null off screen.
    const IClippedModeView* GetClippedModeView() const { return m_clippedModeView; }
    void SetClippedModeView(const IClippedModeView* view) { m_clippedModeView = view; }
    // Also sets the rendering mode: 2 for output quality, 1 for the screen.
    void SetOutputQuality(bool on) override;
    CPtr<OrvexGDI::RenderTargetContext> Clone() const override;

    // The context's options when context is a draw context, else null.
    static const CDrawContext* From(const OrvexGDI::RenderTargetContext* context);

private:
    CVantilView* m_view;
    const IClippedModeView* m_clippedModeView = nullptr;
};

// The draw context of the classic path: the options over a render-context stack (not owned).
class COGdiDrawContext : public CBaseDrawContext {
public:
    explicit COGdiDrawContext(OrvexGDI::CRenderContextStack* stack) : m_stack(stack) {}

    OrvexGDI::CRenderContextStack* GetStack() const { return m_stack; }

private:
    OrvexGDI::CRenderContextStack* m_stack;
};
