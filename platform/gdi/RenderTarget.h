#pragma once
// IRenderTarget: the place the newer drawing path draws into (counted). Objects describe themselves to it in
// world units; the target owns the surface, the transforms, the clip and the groups. Pushes and pops nest: a
// pop that does not match the last push is a failed check and does nothing.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"

#include <QByteArray>
#include <QString>

class O2DLtGeneral;
class O2DPolyCurve;
class O2DPolyPolyCurve;
class O2DPolyPolygon;

namespace OrvexGDI {

class AbortFlag;
class BitmapResource;
class CBitmap;
class CFill;
class CGDIBrush;
class CGDIFont;
class CGDIPen;
struct CTextClusters;

struct RenderTargetClipAreaOptions {
    // World units over which the clip's edge fades out; 0 for a sharp edge.
    double feather = 0.0;
    // 1 even-odd, 2 non-zero.
    int fillMode = 1;
};

struct RenderTargetTransparencyGroupOptions {
    int blend = 0;                 // Fill::BlendMode of the whole group
    BYTE opacity = 255;
    bool knockout = false;         // each drawing replaces what earlier drawings of the group left under it
    bool isolated = true;          // false: drawing inside acts on a copy of what lies below
    bool usesBlendModes = false;   // kept for callers
};

class IRenderTarget : public virtual Kernel::CRefCount {
public:
    // Transforms
    // World units to device pixels (or points for vector targets).
    virtual void SetViewTransform(const O2DLtGeneral& worldToDevice) = 0;
    virtual O2DLtGeneral GetViewTransform() const = 0;
    // t applies first, then the current transform.
    virtual void PushWorldTransform(const O2DLtGeneral& t) = 0;
    virtual void PopWorldTransform() = 0;
    virtual O2DLtGeneral GetWorldToDeviceTransform() const = 0;
    // The inverse of the current transform (identity when that cannot be inverted).
    virtual O2DLtGeneral GetDeviceToWorldTransform() const = 0;
    // World units to raster pixels, for effects and pictures (the current transform on bitmaps).
    virtual O2DLtGeneral GetRasterTransform() const = 0;
    virtual bool HasDistortions() const = 0;

    // Clip
    virtual CRect GetDeviceClipRect() const = 0;
    // The whole device area this target shows part of, without any clip: a window's tile answers the window.
    // Caches of what is on screen key on it, since every tile of one view sees the same.
    virtual CRect GetDeviceViewRect() const = 0;
    // Whether a world rectangle reaches the device clip.
    virtual bool IsVisible(const CRect& world) const = 0;
    virtual void PushClipArea(const O2DPolyPolyCurve& curves, const RenderTargetClipAreaOptions& options) = 0;
    virtual void PushClipArea(const O2DPolyPolygon& polygons, const RenderTargetClipAreaOptions& options) = 0;
    virtual void PushClipRect(const CRect& world) = 0;
    virtual void PopClipArea() = 0;

    // Groups
    virtual void PushLayer(const QString& name, bool shown, bool shown2) = 0;
    virtual void PopLayer() = 0;
    virtual void PushSimpleGroup() = 0;
    virtual void PopSimpleGroup() = 0;
    // mask (may be null): a bitmap at the device origin whose alpha (or grey, without alpha) gives the group's
    // opacity. rect: world rectangle the group covers (empty: all).
    virtual void PushTransparencyGroup(const CBitmap* mask, const CRect& rect,
                                       const RenderTargetTransparencyGroupOptions& options) = 0;
    virtual void PopTransparencyGroup() = 0;
    // Drawing inside acts on a copy of the backdrop within the device rectangle r, so blend modes and Erase
    // see it; PopBlendBackground(true) puts the result back, false drops it.
    virtual void PushBlendBackground(const CRect& device) = 0;
    virtual void PopBlendBackground(bool apply) = 0;
    // A texture laid over the drawing inside, its controls scaled by scale about the world origin: the
    // texture's opacity becomes the drawing's (blend false), or darkens the drawing's colours and keeps its
    // coverage (blend true). A null texture (or a scale that is not positive) changes nothing.
    virtual void PushBlendTexture(const CFill* texture, bool blend, double scale) = 0;
    virtual void PopBlendTexture() = 0;

    // Drawing (world units; a null brush or pen draws no fill or no line)
    virtual void DrawBitmap(const CBitmap* bitmap, const CRect& r, const CGDIBrush* brush, const CGDIPen* pen,
                            int quality) = 0;
    // The resource's held bitmap into box; nothing when it holds none.
    virtual void DrawBitmapResource(const BitmapResource* resource, const CRect& box, const CGDIBrush* brush,
                                    int quality) = 0;
    // A picture whose whole decoded pixels (pixels in size) DrawBitmap would draw and whose JPEG file the output
    // embeds in their place: output that carries files draws the file without decoding it. False, with nothing
    // drawn, where the target needs the pixels.
    virtual bool DrawPictureFile(const QByteArray& /*jpeg*/, const CSize& /*pixels*/, const CRect& /*r*/,
                                 const CGDIBrush* /*brush*/, int /*quality*/)
    {
        return false;
    }
    virtual void DrawRectangle(const CRect& r, const CGDIBrush* brush, const CGDIPen* pen) = 0;
    virtual void DrawLine(const POINT& from, const POINT& to, const CGDIPen* pen) = 0;
    virtual void DrawPolygon(const POINT* points, int count, const CGDIBrush* brush, const CGDIPen* pen) = 0;
    virtual void DrawPolyPolyline(const POINT* points, const int* counts, int lines, const CGDIPen* pen) = 0;
    virtual void DrawPolyPolygon(const O2DPolyPolygon& polygons, const CGDIBrush* brush, const CGDIPen* pen) = 0;
    virtual void DrawPolyCurve(const O2DPolyCurve& curves, const CGDIBrush* brush, const CGDIPen* pen) = 0;
    virtual void DrawPolyPolyCurve(const O2DPolyPolyCurve& curves, const CGDIBrush* brush, const CGDIPen* pen) = 0;
    // Sets every pixel within the clip to the colour (alpha 0: transparent).
    virtual void Clear(COLORREF colour = 0, BYTE alpha = 0) = 0;

    // Text (world units, drawn as glyph outlines with the brush and pen). Alignment about a point or within a
    // box: horizontal 16 left (default), 512 centre, 64 right; vertical 8 top, 4 centre, 2 bottom, 1 or none
    // baseline (top for boxes).
    enum TextAlign {
        TextBaseline = 1, TextBottom = 2, TextVCentre = 4, TextTop = 8,
        TextLeft = 16, TextRight = 64, TextHCentre = 512,
    };
    // glyphs (may be null): the font's glyph id for each character of text; advances (may be null): the
    // distance from each glyph to the next; clusters (may be null): the characters behind the glyphs.
    virtual void DrawTextPos(const POINT& pt, const QString& text, const WORD* glyphs, const CGDIBrush* brush,
                             const CGDIPen* pen, const CGDIFont* font, const int* advances, int align = 0,
                             const CTextClusters* clusters = nullptr) = 0;
    // The text in lines (split at line breaks and, where too wide, at spaces) aligned within box.
    virtual void DrawTextBBox(const CRect& box, const QString& text, const CGDIBrush* brush, const CGDIPen* pen,
                              const CGDIFont* font, int align = 0) = 0;
    // The box DrawTextPos would cover.
    virtual CRect CalculateDrawTextBBox(const POINT& pt, const QString& text, const CGDIFont* font,
                                        int align = 0) const = 0;
    // Kept for callers (text is always drawn as outlines).
    virtual int GetTextQuality() const = 0;
    virtual void SetTextQuality(int quality) = 0;

    // State
    virtual int GetPolygonFillMode() const = 0;
    virtual void SetPolygonFillMode(int mode) = 0;
    virtual bool GetFillUnclosed() const = 0;
    virtual void SetFillUnclosed(bool fill) = 0;
    virtual void SetPixelAligned(bool aligned) = 0;
    virtual void SetSupressPen(bool suppress) = 0;
    virtual void SetSupressBrush(bool suppress) = 0;
    virtual void SetSupressEffects(bool suppress) = 0;
    virtual bool HasSupressedEffects() const = 0;
    // 1.0 for none; kept for pictures and effects.
    virtual void SetIntensityGamma(double gamma) = 0;
    virtual double GetIntensityGamma() const = 0;
    virtual void SetExportQuality(int quality) = 0;
    virtual bool IsAborting() const = 0;
    virtual CPtr<AbortFlag> GetAbortFlag() const = 0;
};

} // namespace OrvexGDI

using OrvexGDI::IRenderTarget;
