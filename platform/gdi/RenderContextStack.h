#pragma once
// CRenderContextStack: the classic drawing path. A Cairo context on a surface plus our stacks of world
// transforms, clips, brushes, pens, edges and layers; objects draw in world units with the current brush and
// pen. One thread draws at a time (GetLockedRC); any thread may Abort.
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/RenderConstants.h"
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class O2DPolyCurve;
class O2DPolyPolyCurve;
class O2DPolyPolygon;

namespace OrvexGDI {

namespace detail {
class RenderCore;
struct TextRun;
}

class BitmapResource;
class CBitmap;
class CClip;
class CFill;
class CGDIBrush;
class CGDIFont;
class CGDIPen;
struct CTextClusters;

// A layer of drawing composited as one: opacity, knockout, isolation and blend mode.
struct RenderContextLayer {
    BYTE opacity = 255;
    bool knockout = false;
    bool isolated = true;
    int blend = 0;   // Fill::BlendMode
};

class CRenderContextStack {
public:
    virtual ~CRenderContextStack();
    CRenderContextStack(const CRenderContextStack&) = delete;
    CRenderContextStack& operator=(const CRenderContextStack&) = delete;

    // Lock and abort
    // Pops everything pushed and resets transforms, modes stay; clears the abort flag.
    void Reset();
    // Locks the context for this thread (recursively) and returns it.
    CRenderContextStack* GetLockedRC();
    CRenderContextStack* GetUnlockedRC() { return this; }
    void UnlockRenderContext();
    // Asks the drawing to stop (any thread).
    void Abort();
    // True once aborted, or when the truncate count is used up.
    bool AbortDraw() const;
    void SetAbortDraw(bool abort);
    // Objects that may still draw (0x7fffffff: no limit); each PushAnimationObjectID uses one.
    void SetTruncateDrawCount(int count);
    int GetTruncateDrawCount() const { return m_truncate.load(); }
    CPtr<AbortFlag> GetAbortFlag() const;

    // Modes (kept for callers; quality 1 turns anti-aliasing off)
    int GetDrawMode() const { return m_drawMode; }
    void SetDrawMode(int mode) { m_drawMode = mode; }
    int GetDrawQuality() const { return m_drawQuality; }
    void SetDrawQuality(int quality);
    bool GetDeviceSmoothDraw() const { return m_smoothDevice; }
    void SetDeviceSmoothDraw(bool smooth) { m_smoothDevice = smooth; }
    double GetRasterDpi() const { return m_rasterDpi; }
    void SetRasterDpi(double dpi) { m_rasterDpi = dpi; }
    // The resolution of the device's units when they are not pixels (a PDF page's points); 0, as for a
    // bitmap, when pictures and effects are rasterised at one pixel per device unit.
    double GetDeviceDpi() const { return m_deviceDpi; }
    void SetDeviceDpi(double dpi) { m_deviceDpi = dpi; }
    void SetRCFlag(unsigned bit, bool on);
    bool GetRCFlag(unsigned bit) const { return (m_flags & bit) == bit; }
    unsigned GetRCFlags() const { return m_flags; }
    void SetAllowFastBitmapBlend(bool allow) { m_fastBitmapBlend = allow; }
    bool GetAllowFastBitmapBlend() const { return m_fastBitmapBlend; }
    void SetResampleFilter(int filter) { m_resampleFilter = filter; }
    int GetResampleFilter() const { return m_resampleFilter; }
    void SetColourOrder(int order) { m_colourOrder = order; }
    int GetColourOrder() const { return m_colourOrder; }
    void SetGamma(double gamma) { m_gamma = gamma; }
    double GetGamma() const { return m_gamma; }
    void SetPageName(const QString& name) { m_pageName = name; }
    const QString& GetPageName() const { return m_pageName; }
    void PushAnimationObjectID(int id);
    void PopAnimationObjectID();
    int GetAnimationObjectID() const { return m_objectIds.empty() ? 0 : m_objectIds.back(); }

    // Transforms: world units, then the world stack, then the view transform, to device pixels.
    O2DLtGeneral GetViewTransform() const;
    void SetViewTransform(const O2DLtGeneral& worldToDevice);
    O2DLtGeneral GetCurrentTransform() const;
    // Document units to pixels for effects and pictures: device units, or the raster resolution on a device
    // whose units are not pixels.
    O2DLtGeneral GetRasterTransform() const;
    // t applies first, then the current transform.
    void PushWorldTransform(const O2DLtGeneral& t);
    void PopWorldTransform();
    // Device to world through the current transform (unchanged when it cannot be inverted).
    void DPtoLP(CPoint& p) const;
    void DPtoLP(CRect& r) const;

    // Clip
    // The device clip rectangle mapped into world units (smallest enclosing rectangle).
    CRect GetLogicalClipRect() const;
    CRect GetDeviceClipRect() const;
    // Limits all later drawing to a device rectangle (replaces an earlier one).
    void SetDeviceClipRect(const CRect& device);
    void SetLogicalClipRect(const CRect& world);
    bool IsVisible(const CRect& world) const;
    // Device rectangles; popped with PopClip.
    void PushClip(const CClip& clip);
    void PopClip();
    // World areas; popped with PopClipArea.
    void PushClipArea(const O2DPolyPolygon& polygons);
    void PushClipArea(const POINT* points, int count);
    void PushClipCurveArea(const O2DPolyPolyCurve& curves);
    void PopClipArea();
    // The parts of the device that need drawing (kept for callers).
    void AddInvalidRegion(const CRect& device);
    void RemoveInvalidRegions(bool all = true);
    const std::vector<CRect>& GetInvalidRegions() const { return m_invalid; }

    // Paint state
    void PushBrush(CPtr<CGDIBrush> brush);
    void PopBrush();
    CPtr<CGDIBrush> CurrentBrush() const;
    void PushPen(CPtr<CGDIPen> pen);
    void PopPen();
    CPtr<CGDIPen> CurrentPen() const;
    // The edge is a line drawn between the fill and the pen.
    void PushEdge(CPtr<CGDIPen> edge);
    void PopEdge();
    CPtr<CGDIPen> CurrentEdge() const;
    void PushFont(CPtr<CGDIFont> font);
    void PopFont();
    // The font text is drawn with; a 12-point sans-serif font when none was pushed.
    CPtr<CGDIFont> CurrentFont() const;
    int GetPolygonFillMode() const { return m_fillMode; }
    void SetPolygonFillMode(int mode) { m_fillMode = mode == 2 ? 2 : 1; }
    bool GetFillUnclosed() const { return m_fillUnclosed; }
    void SetFillUnclosed(bool fill) { m_fillUnclosed = fill; }

    // Layers
    void PushLayer(const RenderContextLayer& layer);
    void PopLayer();
    void BeginLayer(const QString& name, bool shown = true, bool shown2 = true);
    void EndLayer();
    void PushBlendBackground(const CRect& device);
    void PopBlendBackground(bool apply);
    // A paper texture laid over the drawing up to PopPaperTexture, its controls scaled by scale about the world
    // origin: with blend model 0 the texture's opacity becomes the drawing's, with any other it darkens the
    // drawing's colours and keeps its coverage. A null texture (or a scale that is not positive) changes
    // nothing.
    void PushPaperTexture(const CFill* texture, int blendModel, double scale);
    void PopPaperTexture();

    // World drawing with the current brush, edge and pen
    void DrawOutline(const O2DPolyPolyCurve& curves);
    void DrawPolyCurve(const O2DPolyCurve& curves);
    void Rectangle(const CRect& r);
    // Start and sweep in hundredths of a degree, anticlockwise; a part sweep draws a pie slice.
    void Ellipse(const CRect& r, int start = 0, int sweep = 36000);
    void Polygon(const POINT* points, int count);
    void PolyPolygon(const O2DPolyPolygon& polygons);
    void PolyLine(const POINT* points, int count);
    void MoveTo(const POINT& p) { m_position = p; }
    void LineTo(const POINT& p);
    void DrawBitmap(const CBitmap* bitmap, const CRect& r);
    // The bitmap inside the polygons only (parts of counts[i] points each, filled by the fill mode).
    void DrawBitmap(const CBitmap* bitmap, const CRect& r, const POINT* points, const int* counts, int parts);
    // The resource's held bitmap into box; nothing when it holds none.
    void DrawBitmapResource(const BitmapResource* resource, const CRect& box);

    // Text, in the current font with the current brush and pen: the fill shows the glyphs as text (PDF and SVG
    // keep it as text), or fills their outlines under flag 64; a pen draws along the outlines.
    enum TextOutOptions { TextAdvances = 0x1, TextGlyphIndex = 0x10 };
    // Draws text with its baseline starting at pt. With TextGlyphIndex, glyphs holds the font's glyph id for
    // each character of text; with TextAdvances, advances holds the world distance from each glyph to the
    // next (null arrays are not read). box and flag are kept for callers. clusters (may be null) tell the
    // characters behind the glyphs, which PDF output keeps with them. Returns the box the text covers.
    CRect TextOutW(const POINT& pt, const QString& text, const WORD* glyphs, const int* advances,
                   const CRect& box = CRect(), int options = 0, bool flag = false,
                   const CTextClusters* clusters = nullptr);
    // Alignment flags of TextOutBBox about pt: 1 centre, 2 right (else left); 4 centre, 8 bottom (else top).
    // 0x10 and 0x20 are accepted (one line either way).
    enum TextBoxFlags { TextHCentre = 0x1, TextRight = 0x2, TextVCentre = 0x4, TextBottom = 0x8 };
    // The box of text placed at pt as flags say; draws it too when draw is set.
    CRect TextOutBBox(const POINT& pt, const QString& text, int flags, bool draw = false);

    // Device drawing, in pixels with the current pen (its width read as pixels)
    void DeviceRectangle(const CRect& r, bool fill = true);
    void DeviceLine(const POINT& from, const POINT& to);
    // A line along a row from x0 to x1, or along a column from y0 to y1.
    void DeviceHLine(int y, int x0, int x1);
    void DeviceVLine(int x, int y0, int y1);
    // Sets every pixel within the clip (alpha 0: transparent).
    void Clear(COLORREF colour = 0, BYTE alpha = 0);
    // Moves the pixels by (dx, dy); the band uncovered becomes invalid.
    void Scroll(int dx, int dy);

protected:
    CRenderContextStack();
    // Subclasses give the surface drawn on (pixels or points).
    void AttachSurface(detail::CairoSurface surface, const CSize& deviceSize);
    bool HasSurface() const { return m_core != nullptr; }
    detail::RenderCore* Core() const { return m_core.get(); }
    // Called when drawing may have changed the pixels.
    virtual void PixelsChanged() {}
    // Wire-frame contexts stroke every shape one device pixel wide in black and draw no fills or pictures
    // (a picture shows as its frame).
    virtual bool IsWireFrame() const { return false; }
    // Told of every filled or stroked path before it is drawn (text excluded), with what paints it; path builds
    // it in world units on a context whose matrix is the current transform. A context that keeps shapes as
    // curves reads them here.
    virtual void ShapeDrawn(const std::function<void(cairo_t*, bool)>& path, bool closedShape,
                            const CGDIBrush* brush, const CGDIPen* pen, const CGDIPen* edge)
    {
        (void)path, (void)closedShape, (void)brush, (void)pen, (void)edge;
    }
    // Told when a layer, clip, texture or blend background starts: drawing that plain curves cannot keep.
    virtual void OtherDrawing() {}

private:
    // allClosed: the path draws the same for the fill and the line, so one build serves both.
    // text: the path is these glyphs, which the fill shows as text (unless flag 64 asks for outlines).
    void DrawPath(const std::function<void(cairo_t*, bool)>& path, bool closedShape, bool allClosed = false,
                  const CGDIFont* textFont = nullptr, const detail::TextRun* text = nullptr);
    void DrawText(const CGDIFont& font, const detail::TextRun& run);
    void DrawInDevice(const std::function<void(cairo_t*, bool)>& path, const CGDIBrush* brush, const CGDIPen* pen);
    void ApplyQuality();

    std::unique_ptr<detail::RenderCore> m_core;
    std::recursive_mutex m_lock;
    CPtr<AbortFlag> m_abort;
    std::atomic<int> m_truncate{0x7fffffff};
    int m_drawMode = 0;
    int m_drawQuality = 16;
    bool m_smoothDevice = false;
    double m_rasterDpi = 96.0;
    double m_deviceDpi = 0.0;
    unsigned m_flags = 0;
    bool m_fastBitmapBlend = false;
    int m_resampleFilter = 6;
    int m_colourOrder = 1;
    double m_gamma = 1.0;
    QString m_pageName;
    std::vector<int> m_objectIds;
    std::vector<CPtr<CGDIBrush>> m_brushes;
    std::vector<CPtr<CGDIPen>> m_pens;
    std::vector<CPtr<CGDIPen>> m_edges;
    std::vector<CPtr<CGDIFont>> m_fonts;
    std::vector<CRect> m_invalid;
    int m_fillMode = 1;
    bool m_fillUnclosed = false;
    bool m_baseClip = false;
    POINT m_position{};
};

} // namespace OrvexGDI

using OrvexGDI::CRenderContextStack;
using OrvexGDI::RenderContextLayer;
