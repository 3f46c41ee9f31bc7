#pragma once
// The drawing core shared by render contexts and render targets: a Cairo context on a surface, the world and
// view transforms, and one stack of clips, groups and markers that must be popped in reverse order.
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/gdi/detail/CairoPath.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <QByteArray>

#include <cairo.h>

#include <optional>
#include <vector>

namespace OrvexGDI {
class CFill;
class CLineStyle;
class CGDIBrush;
class CGDIFont;
class CGDIPen;
class CLtBitmap;
}

namespace OrvexGDI::detail {

class Paint;

struct GroupOptions {
    int blend = 0;              // Fill::BlendMode the group is composited with
    BYTE opacity = 255;
    bool knockout = false;      // each drawing replaces what earlier drawings of the group left under it
    bool isolated = true;       // false: the group starts from a copy of what lies below
    CairoPattern mask;          // device space; its alpha multiplies the group (null: none)
};

struct TextRun;

struct ShapeStyle {
    const CGDIBrush* brush = nullptr;
    const CGDIPen* pen = nullptr;
    int fillMode = 1;           // 1 even-odd, 2 non-zero
    bool fillUnclosed = false;  // fill open curves as if closed
    bool allClosed = false;     // the fill leaves no open curve out: the fill and the line share one path
    // Text: the fill shows these glyphs of this font (so PDF and SVG keep them as text) in place of filling the
    // path, which the line and the ink bounds still use.
    const CGDIFont* textFont = nullptr;
    const TextRun* text = nullptr;
};

// a, then b.
O2DLtGeneral Then(const O2DLtGeneral& a, const O2DLtGeneral& b);
// Opacity from a mask bitmap placed at the device origin: the alpha of a bitmap with alpha, else its grey.
CairoPattern MaskFromBitmap(const CLtBitmap& mask);
// A texture fill as a device pattern, its controls scaled by scale about the world origin; null without a
// texture, for a scale that is not positive or when the fill makes no pattern.
CairoPattern TexturePattern(const CFill* texture, double scale, const O2DLtGeneral& worldToDevice);

class RenderCore {
public:
    // Marker kinds of groups that change nothing in the pixels.
    enum class Marker { Layer, SimpleGroup, ContextLayer };

    RenderCore(CairoSurface surface, const CSize& deviceSize);
    ~RenderCore();
    RenderCore(const RenderCore&) = delete;
    RenderCore& operator=(const RenderCore&) = delete;

    cairo_t* Cairo() const { return m_cr.get(); }
    cairo_surface_t* Surface() const { return m_surface.get(); }
    const CSize& GetDeviceSize() const { return m_size; }
    // Undoes every push and resets transforms, leaving the pixels.
    void Reset();

    // Abort
    const CPtr<AbortFlag>& GetAbortFlag() const { return m_abort; }
    void SetAbortFlag(CPtr<AbortFlag> flag);
    bool IsAborting() const { return m_abort && m_abort->IsSet(); }

    // Transforms: world units through the world stack, then the view transform, to the device.
    void SetViewTransform(const O2DLtGeneral& worldToDevice);
    const O2DLtGeneral& GetViewTransform() const { return m_view; }
    // t applies first, then what is current.
    void PushWorldTransform(const O2DLtGeneral& t);
    bool PopWorldTransform();
    int GetWorldDepth() const { return static_cast<int>(m_world.size()); }
    O2DLtGeneral GetWorldTransform() const;
    const O2DLtGeneral& GetCurrentTransform() const { return m_current; }

    // Clip
    void PushClip(const PathBuilder& path, int fillMode, double featherDevice = 0.0);
    void PushDeviceClip(const CRect& device);
    bool PopClip();
    // The device pixels drawing can reach: the clip's extent within the surface.
    CRect GetDeviceClipRect() const;
    // Whether a world rectangle reaches the device clip rectangle.
    bool IsVisible(const CRect& world) const;

    // Groups
    void PushMarker(Marker kind);
    bool PopMarker(Marker kind);
    void PushGroup(GroupOptions options);
    bool PopGroup();
    // Drawing inside acts on a copy of the backdrop within device rectangle r (so blend modes and Erase see
    // it); PopBlendBackground(true) puts the result back.
    void PushBlendBackground(const CRect& device);
    bool PopBlendBackground(bool apply);
    // The drawing inside is laid over by a texture (device space; the alpha of the pattern is its level t):
    // plain, the drawing takes t as its opacity; shading, its colours are darkened by t and its coverage kept.
    // A null texture leaves the drawing as it is.
    void PushTexture(CairoPattern texture, bool shade);
    bool PopTexture();
    int GetStackDepth() const { return static_cast<int>(m_stack.size()); }

    // Paint
    void SetAntialias(bool on) { m_antialias = on; }
    bool GetAntialias() const { return m_antialias; }
    void DrawShape(const PathBuilder& path, const ShapeStyle& style);
    // The bitmap stretched onto a world rectangle; filter is a picture quality (0 nearest, 1 bilinear, 2
    // bicubic, 12 best). A brush's transparency multiplies it; a pen outlines the rectangle.
    void DrawBitmap(const CLtBitmap& bitmap, const CRect& world, int quality, const CGDIBrush* brush,
                    const CGDIPen* pen);
    // Vector output: pictures decoded from a JPEG file embed that file rather than their pixels.
    void SetEmbedsFiles(bool on) { m_embedsFiles = on; }
    // Vector output that carries pictures as their files without their pixels (DrawPictureFile).
    void SetCarriesFiles(bool on) { m_carriesFiles = on; }
    // A JPEG file of pixels' size drawn as DrawBitmap would draw its whole decoded picture, but without pixels:
    // the surface holds the file alone, for output that embeds it. False, with nothing drawn, unless the core
    // carries files. The surfaces are kept (TakeCarriedFiles) for as long as the drawing that refers to them.
    bool DrawPictureFile(const QByteArray& jpeg, const CSize& pixels, const CRect& world, int quality,
                         const CGDIBrush* brush);
    std::vector<CairoSurface> TakeCarriedFiles() { return std::move(m_carried); }
    // Sets every pixel within the clip (alpha 0: transparent).
    void Clear(COLORREF colour, BYTE alpha);

private:
    static CairoSurface SurfaceWithJpeg(const CLtBitmap& bitmap, const QByteArray& jpeg);
    static void AttachJpeg(cairo_surface_t* surface, const QByteArray& jpeg);
    // The picture surface, width by height pixels, stretched onto the world rectangle as DrawBitmap does.
    static void CoverTouchedPixels(cairo_t* cr, const cairo_matrix_t& m, const cairo_matrix_t& pictureSpace,
                                   const CRect& world, int width, int height);
    void PaintPicture(cairo_surface_t* surface, int width, int height, bool embedsFile, const CRect& world,
                      int quality, const CGDIBrush* brush, const CGDIPen* pen);

    enum class Kind { Clip, Group, FeatherClip, BlendBackground, Texture, Marker };
    struct Entry {
        Entry() = default;
        explicit Entry(Kind k) : kind(k) {}
        Kind kind = Kind::Marker;
        Marker marker = Marker::Layer;
        GroupOptions options;
        CairoSurface backdrop;   // for groups that start from, or knock out to, what lay below
        double backdropX = 0.0;
        double backdropY = 0.0;
        CairoPattern texture;    // for textures
        bool shade = false;
    };

    void UpdateCurrent();
    bool Pop(Kind kind, Entry& out);
    // A copy of the pixels below the current group, when the target keeps pixels.
    bool Snapshot(Entry& entry) const;
    void PaintBackdrop(const Entry& entry) const;
    const Entry* KnockoutGroup() const;
    struct ShapePath;
    // keepPath: a later pass draws along the same path, so the current path must survive this one.
    void FillPass(ShapePath& path, const ShapeStyle& style, bool keepPath);
    void StrokePass(ShapePath& path, const CGDIPen& pen, bool keepPath);
    void StrokeWithStyle(const CLineStyle& style, ShapePath& path, bool keepPath);
    // draw(keep) paints the current path, keeping it when asked; ink() gives the device rectangle that draw can
    // touch, when known: a masked paint then composites only there. Ink costs a tessellation, so it is asked
    // only then.
    template <class Draw, class Ink>
    void PaintPass(const detail::Paint& paint, const RECT& bounds, const O2DLtGeneral& toDevice, bool keepPath,
                   const Draw& draw, const Ink& ink);

    CairoSurface m_surface;
    CairoContext m_cr;
    CSize m_size;
    CPtr<AbortFlag> m_abort;
    O2DLtGeneral m_view;
    std::vector<O2DLtGeneral> m_world;
    // The world stack's top followed by the view, asked for every object drawn: kept until either changes.
    O2DLtGeneral m_current;
    cairo_matrix_t m_currentMatrix{1, 0, 0, 1, 0, 0};
    std::vector<Entry> m_stack;
    // GetDeviceClipRect's answer, asked for every object drawn: kept until the stack changes.
    mutable std::optional<CRect> m_deviceClip;
    bool m_antialias = true;
    bool m_embedsFiles = false;
    bool m_carriesFiles = false;
    std::vector<CairoSurface> m_carried;
};

} // namespace OrvexGDI::detail
