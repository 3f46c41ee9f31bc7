#pragma once
// FilterSink: what a vector import filter (SVG, PDF) calls once per element it reads, in document order, so that
// the receiver builds its own objects. Coordinates are document units (1/72000 inch) before the transforms the
// filter pushes; every shape, curve, picture and text is meant to be mapped by the product of the pushed
// transforms, innermost first. Brushes and pens carry their paint as fills (a brush made from a bare colour
// carries none); either may be null for no paint.
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <QString>

class O2DCurve;
class O2DLtGeneral;
class O2DPolyCurve;
class O2DPolyPolygon;

namespace OrvexGDI {

class CGDIBrush;
class CGDIFont;
class CGDIPen;
class CLtBitmap;

class FilterSink {
public:
    // Fill rules of the curve operations.
    static constexpr int kFillAlternate = 0;
    static constexpr int kFillWinding = 1;

    // Alignment flags of AddText: the point is the text's ...
    static constexpr unsigned kTextAlignBottom = 2;
    static constexpr unsigned kTextAlignMiddle = 4;   // vertical centre
    static constexpr unsigned kTextAlignTop = 8;
    static constexpr unsigned kTextAlignCentre = 0x20;
    static constexpr unsigned kTextAlignRight = 0x40;
    // (no flag: the baseline's left end)

    virtual ~FilterSink() = default;

    // The area the import is meant for (document units); 0 when filled in, else 1 (the filter picks its own).
    virtual int GetTargetRect(CRect& rect) = 0;
    // Starts the result: source is the drawing's own area, contentBounds the area its content covers (its size is
    // the natural size of the result); clip non-zero clips the content to source. lineMode 1 keeps line widths
    // scaling with the objects. 0 when the sink is ready.
    virtual int BeginImport(const CRect& source, const CRect& contentBounds, int clip, int lineMode) = 0;

    // Transforms
    virtual void PushTransform(const O2DLtGeneral& transform) = 0;
    virtual void PopTransform() = 0;

    // Structure: every Begin is closed by its End, nested as the file nests them.
    // What follows up to EndClip shows through the area of curve (non-zero winding).
    virtual void BeginClip(const O2DPolyCurve& curve) = 0;
    virtual void EndClip() = 0;
    virtual void BeginLayer(const QString& name, int flags, int reserved) = 0;
    virtual void EndLayer(int flags, int reserved1, int reserved2) = 0;
    virtual void BeginGroup(const QString& name) = 0;
    virtual void EndGroup() = 0;
    // A group whose content blends with itself alone, as if nothing lay below it (closed by EndGroup); a sink
    // without such groups makes a plain one.
    virtual void BeginIsolatedGroup(const QString& name) { BeginGroup(name); }

    // Elements; name may be empty.
    virtual void AddRectangle(const QString& name, const CRect& rect, int cornerX, int cornerY, const CGDIBrush* brush,
                              const CGDIPen* pen) = 0;
    virtual void AddEllipse(const QString& name, const CPoint& centre, int radiusX, int radiusY,
                            const CGDIBrush* brush, const CGDIPen* pen) = 0;
    virtual void AddCurve(const QString& name, const O2DCurve& curve, const CGDIBrush* brush, const CGDIPen* pen,
                          int fillRule) = 0;
    virtual void AddPolyCurve(const QString& name, const O2DPolyCurve& curves, const CGDIBrush* brush,
                              const CGDIPen* pen, int fillRule) = 0;
    virtual void AddPolyPolygon(const QString& name, const O2DPolyPolygon& polygons, const CGDIBrush* brush,
                                const CGDIPen* pen, int fillRule) = 0;
    // rect: where the picture goes, or (when the caller asked for it) its pixel size to be taken at the
    // picture's resolution.
    virtual void AddBitmap(const QString& name, const CPtr<CLtBitmap>& bitmap, const CRect& rect,
                           const CGDIBrush* brush, const CGDIPen* pen) = 0;
    // One line of text at point, aligned by flags (kTextAlign...). The font's height is in document units.
    virtual void AddText(const QString& name, const CPoint& point, const QString& text, const CGDIBrush* brush,
                         const CGDIPen* pen, const CGDIFont* font, unsigned flags) = 0;
    virtual void AddTextEx(const QString& name, const CPoint& point, const QString& text, int extra1, int extra2,
                           const CGDIBrush* brush, const CGDIPen* pen, const CGDIFont* font, unsigned flags) = 0;

    // The filter reached the end of its file. 0 when a result was delivered.
    virtual int EndImport() = 0;
};

} // namespace OrvexGDI
