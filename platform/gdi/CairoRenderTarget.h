#pragma once
// A render target over a Cairo surface: the one implementation of IRenderTarget that bitmap, PDF and SVG
// targets share. One thread at a time.
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/win/Size.h"

#include <functional>
#include <memory>
#include <vector>

namespace OrvexGDI {

namespace detail {
class RenderCore;
struct TextRun;
}

class CairoRenderTarget : public IRenderTarget {
public:
    ~CairoRenderTarget() override;

    // Transforms
    void SetViewTransform(const O2DLtGeneral& worldToDevice) override;
    O2DLtGeneral GetViewTransform() const override;
    void PushWorldTransform(const O2DLtGeneral& t) override;
    void PopWorldTransform() override;
    O2DLtGeneral GetWorldToDeviceTransform() const override;
    O2DLtGeneral GetDeviceToWorldTransform() const override;
    O2DLtGeneral GetRasterTransform() const override;
    bool HasDistortions() const override { return false; }

    // Clip
    CRect GetDeviceClipRect() const override;
    // The device size, unless a larger area was given.
    CRect GetDeviceViewRect() const override;
    bool IsVisible(const CRect& world) const override;
    void PushClipArea(const O2DPolyPolyCurve& curves, const RenderTargetClipAreaOptions& options) override;
    void PushClipArea(const O2DPolyPolygon& polygons, const RenderTargetClipAreaOptions& options) override;
    void PushClipRect(const CRect& world) override;
    void PopClipArea() override;

    // Groups
    void PushLayer(const QString& name, bool shown, bool shown2) override;
    void PopLayer() override;
    void PushSimpleGroup() override;
    void PopSimpleGroup() override;
    void PushTransparencyGroup(const CBitmap* mask, const CRect& rect,
                               const RenderTargetTransparencyGroupOptions& options) override;
    void PopTransparencyGroup() override;
    void PushBlendBackground(const CRect& device) override;
    void PopBlendBackground(bool apply) override;
    void PushBlendTexture(const CFill* texture, bool blend, double scale) override;
    void PopBlendTexture() override;

    // Drawing
    void DrawBitmap(const CBitmap* bitmap, const CRect& r, const CGDIBrush* brush, const CGDIPen* pen,
                    int quality) override;
    bool DrawPictureFile(const QByteArray& jpeg, const CSize& pixels, const CRect& r, const CGDIBrush* brush,
                         int quality) override;
    void DrawBitmapResource(const BitmapResource* resource, const CRect& box, const CGDIBrush* brush,
                            int quality) override;
    void DrawRectangle(const CRect& r, const CGDIBrush* brush, const CGDIPen* pen) override;
    void DrawLine(const POINT& from, const POINT& to, const CGDIPen* pen) override;
    void DrawPolygon(const POINT* points, int count, const CGDIBrush* brush, const CGDIPen* pen) override;
    void DrawPolyPolyline(const POINT* points, const int* counts, int lines, const CGDIPen* pen) override;
    void DrawPolyPolygon(const O2DPolyPolygon& polygons, const CGDIBrush* brush, const CGDIPen* pen) override;
    void DrawPolyCurve(const O2DPolyCurve& curves, const CGDIBrush* brush, const CGDIPen* pen) override;
    void DrawPolyPolyCurve(const O2DPolyPolyCurve& curves, const CGDIBrush* brush, const CGDIPen* pen) override;
    void Clear(COLORREF colour = 0, BYTE alpha = 0) override;
    // Text
    void DrawTextPos(const POINT& pt, const QString& text, const WORD* glyphs, const CGDIBrush* brush,
                     const CGDIPen* pen, const CGDIFont* font, const int* advances, int align = 0,
                     const CTextClusters* clusters = nullptr) override;
    void DrawTextBBox(const CRect& box, const QString& text, const CGDIBrush* brush, const CGDIPen* pen,
                      const CGDIFont* font, int align = 0) override;
    CRect CalculateDrawTextBBox(const POINT& pt, const QString& text, const CGDIFont* font,
                                int align = 0) const override;
    int GetTextQuality() const override { return m_textQuality; }
    void SetTextQuality(int quality) override { m_textQuality = quality; }

    // State
    int GetPolygonFillMode() const override { return m_fillMode; }
    void SetPolygonFillMode(int mode) override { m_fillMode = mode == 2 ? 2 : 1; }
    bool GetFillUnclosed() const override { return m_fillUnclosed; }
    void SetFillUnclosed(bool fill) override { m_fillUnclosed = fill; }
    // Aligned drawing is not anti-aliased, so one-pixel lines stay crisp.
    void SetPixelAligned(bool aligned) override;
    void SetSupressPen(bool suppress) override { m_suppressPen = suppress; }
    void SetSupressBrush(bool suppress) override { m_suppressBrush = suppress; }
    void SetSupressEffects(bool suppress) override { m_suppressEffects = suppress; }
    bool HasSupressedEffects() const override { return m_suppressEffects; }
    void SetIntensityGamma(double gamma) override { m_gamma = gamma; }
    double GetIntensityGamma() const override { return m_gamma; }
    void SetExportQuality(int quality) override { m_exportQuality = quality; }
    int GetExportQuality() const { return m_exportQuality; }
    bool IsAborting() const override;
    CPtr<AbortFlag> GetAbortFlag() const override;
    // Shares another flag (null gives a fresh one).
    void SetAbortFlag(CPtr<AbortFlag> flag);
    // Resolution at which vector targets rasterise effects and pictures (dpi).
    void SetRasterDpi(double dpi) { m_rasterDpi = dpi; }

protected:
    // deviceUnitsPerInch: 0 for pixel targets (the raster transform is the current one), 72 for vector ones.
    CairoRenderTarget(detail::CairoSurface surface, const CSize& deviceSize, double deviceUnitsPerInch);
    detail::RenderCore& Core() const { return *m_core; }
    // The target draws part of area (device pixels), for GetDeviceViewRect.
    void SetDeviceViewRect(const CRect& area) { m_viewArea = area; }
    // Lets go of the surface (closing what is open), so it can be finished; later calls draw nowhere.
    void CloseCore();

private:
    // allClosed: path draws the same whether for the fill or the line, so both passes share it.
    // With text the fill shows those glyphs as text rather than filling the path.
    void Shape(const std::function<void(cairo_t*, bool)>& path, const CGDIBrush* brush, const CGDIPen* pen,
               bool allClosed = false, const CGDIFont* textFont = nullptr, const detail::TextRun* text = nullptr);
    void DrawRun(const CGDIFont& font, const detail::TextRun& run, const CGDIBrush* brush, const CGDIPen* pen);

    std::unique_ptr<detail::RenderCore> m_core;
    std::vector<bool> m_groupLimits;   // per open transparency group: whether it pushed a clip
    CRect m_viewArea;   // empty: the device size
    double m_unitsPerInch = 0.0;
    double m_rasterDpi = 96.0;
    int m_fillMode = 1;
    bool m_fillUnclosed = false;
    bool m_suppressPen = false;
    bool m_suppressBrush = false;
    bool m_suppressEffects = false;
    double m_gamma = 1.0;
    int m_exportQuality = 0;
    int m_textQuality = 0;
};

} // namespace OrvexGDI
