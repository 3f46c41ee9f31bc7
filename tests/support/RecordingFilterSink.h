/*
 * Turns the callbacks of an import into a flat list of records that a test can search afterwards.
 * Shape, picture and text callbacks fill a fresh record, add the brush and pen details through
 * paint() and append it; the begin, end and transform callbacks append shorter ones. Pushed
 * transforms live on a stack beside the list, and their product maps curves, pictures and text
 * points at the moment they arrive. Rectangles, ellipses and clips are stored in the coordinates
 * they came with. Nothing is drawn, and the pairing of begin and end calls is not checked.
 */
#pragma once
// A filter sink that keeps every call it gets, for tests of import filters: what was called, in order, with the
// geometry (already mapped by the pushed transforms where it is a point or a rectangle), the paint and the text.
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FilterSink.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

class RecordingFilterSink : public OrvexGDI::FilterSink {
public:
    // op and name have to stay the first two members, because the short records are built by
    // position, as in {"BeginLayer", name}. The defaults stand for whatever a call does not
    // supply.
    struct Call {
        std::string op;
        QString name;
        CRect rect;          // shapes: the curves' box; pictures: the mapped rectangle
        CPoint point;        // text: the mapped point
        int curveCount = 0;
        int pointCount = 0;
        int fillRule = -1;
        int fillType = -1;   // -1 no brush fill
        // 0 is also the value of black, so fillType has to be looked at first to know whether
        // there was a fill.
        COLORREF colour = 0; // of the brush fill's last colour
        // Stays 255 for a transparency that is not flat as well; transparencyType tells that case
        // from a brush without transparency.
        int opacity = 255;   // flat transparency level of the brush
        int transparencyType = -1; // of the brush's transparency; -1 none
        int penOpacity = 255;      // flat transparency level of the pen
        int orientation = 0;       // text: the glyphs' turn, tenths of a degree anticlockwise
        unsigned textFlags = 0;    // text: how it stands about its point (FilterSink::kTextAlign...)
        double penWidth = -1; // -1 no pen line style
        int penFillType = -1;
        COLORREF penColour = 0;
        QString text;
        int fontHeight = 0;
        QString face;
        QSize pixels;
        std::uint32_t middlePixel = 0;   // pictures: the straight ARGB of the pixel in their middle
        // Filled by the curve calls after mapping and by BeginClip as given; empty for rectangles,
        // ellipses, pictures and text.
        std::vector<O2DPolyCurve> kept;
        std::shared_ptr<const OrvexGDI::CFill> fill;   // a copy of the brush's fill
    };

    std::vector<Call> calls;
    // What BeginImport hands back to the filter; a test sets it before the import starts.
    int beginResult = 0;

    int Count(const std::string& op) const
    {
        int n = 0;
        for (const Call& c : calls)
            n += c.op == op;
        return n;
    }
    // The pointer leads into calls, so a call recorded later may reallocate the vector and leave
    // it dangling. Null when op was never recorded.
    const Call* First(const std::string& op) const
    {
        for (const Call& c : calls)
            if (c.op == op)
                return &c;
        return nullptr;
    }

    // Leaves the caller's rectangle untouched and still returns 1.
    int GetTargetRect(CRect&) override
    {
        calls.push_back({"GetTargetRect"});
        return 1;
    }
    int BeginImport(const CRect& source, const CRect&, int, int) override
    {
        Call c{"BeginImport"};
        c.rect = source;
        calls.push_back(c);
        return beginResult;
    }
    void PushTransform(const O2DLtGeneral& t) override
    {
        m_stack.push_back(t);
        calls.push_back({"PushTransform"});
    }
    void PopTransform() override
    {
        // pop_back on an empty vector is undefined, so a pop without a push changes nothing but is
        // still recorded.
        if (!m_stack.empty())
            m_stack.pop_back();
        calls.push_back({"PopTransform"});
    }
    void BeginClip(const O2DPolyCurve& curve) override
    {
        Call c{"BeginClip"};
        c.rect = curve.GetBBox();
        c.curveCount = curve.GetSize();
        c.kept.push_back(curve);
        calls.push_back(c);
    }
    void EndClip() override { calls.push_back({"EndClip"}); }
    void BeginLayer(const QString& name, int, int) override { calls.push_back({"BeginLayer", name}); }
    void EndLayer(int, int, int) override { calls.push_back({"EndLayer"}); }
    void BeginGroup(const QString& name) override { calls.push_back({"BeginGroup", name}); }
    void EndGroup() override { calls.push_back({"EndGroup"}); }
    void BeginIsolatedGroup(const QString& name) override { calls.push_back({"BeginIsolatedGroup", name}); }
    void AddRectangle(const QString& name, const CRect& rect, int, int, const OrvexGDI::CGDIBrush* brush,
                      const OrvexGDI::CGDIPen* pen) override
    {
        Call c{"AddRectangle", name};
        c.rect = rect;
        paint(c, brush, pen);
        calls.push_back(c);
    }
    void AddEllipse(const QString& name, const CPoint& centre, int rx, int ry, const OrvexGDI::CGDIBrush* brush,
                    const OrvexGDI::CGDIPen* pen) override
    {
        Call c{"AddEllipse", name};
        // The box around the ellipse: centre (50, 40) with radii 20 and 10 gives (30, 30, 70, 50).
        c.rect = CRect(centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry);
        paint(c, brush, pen);
        calls.push_back(c);
    }
    void AddCurve(const QString& name, const O2DCurve& curve, const OrvexGDI::CGDIBrush* brush,
                  const OrvexGDI::CGDIPen* pen, int fillRule) override
    {
        // Wrapped as a set of one, so that single curves are mapped and counted by the same code
        // as the others.
        O2DPolyCurve curves;
        curves.Add(curve);
        addCurves("AddCurve", name, curves, brush, pen, fillRule);
    }
    void AddPolyCurve(const QString& name, const O2DPolyCurve& curves, const OrvexGDI::CGDIBrush* brush,
                      const OrvexGDI::CGDIPen* pen, int fillRule) override
    {
        addCurves("AddPolyCurve", name, curves, brush, pen, fillRule);
    }
    void AddPolyPolygon(const QString& name, const O2DPolyPolygon& polygons, const OrvexGDI::CGDIBrush* brush,
                        const OrvexGDI::CGDIPen* pen, int fillRule) override
    {
        O2DPolyCurve curves;
        curves.AddCurves(polygons);
        addCurves("AddPolyPolygon", name, curves, brush, pen, fillRule);
    }
    void AddBitmap(const QString& name, const CPtr<OrvexGDI::CLtBitmap>& bitmap, const CRect& rect,
                   const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen) override
    {
        Call c{"AddBitmap", name};
        c.rect = rect;
        // Uses the transforms in force now; later pushes and pops do not alter the record.
        Transform().ApplyTo(c.rect);
        if (bitmap) {
            c.pixels = QSize(bitmap->GetWidth(), bitmap->GetHeight());
            // Integer halves stay inside the picture: 4 x 3 pixels reads (2, 1), and 1 x 1 reads
            // (0, 0).
            c.middlePixel = bitmap->GetPixelARGB(bitmap->GetWidth() / 2, bitmap->GetHeight() / 2);
        }
        paint(c, brush, pen);
        calls.push_back(c);
    }
    void AddText(const QString& name, const CPoint& point, const QString& text, const OrvexGDI::CGDIBrush* brush,
                 const OrvexGDI::CGDIPen* pen, const OrvexGDI::CGDIFont* font, unsigned flags) override
    {
        Call c{"AddText", name};
        c.point = point;
        c.textFlags = flags;
        Transform().ApplyTo(c.point);
        c.text = text;
        // Without a font the height and orientation stay 0 and the face empty. A LOGFONT height
        // may be negative, its sign choosing between character and cell height, so only the
        // magnitude is kept.
        if (font) {
            // The height as it lands in the document.
            c.fontHeight = std::abs(Transform().ApplyTo(int(font->GetLogFont().lfHeight)));
            c.face = QString::fromUtf16(font->GetLogFont().lfFaceName);
            c.orientation = int(font->GetLogFont().lfOrientation);
        }
        paint(c, brush, pen);
        calls.push_back(c);
    }
    // Recorded as "AddText", so a test finds both kinds of text under that one name; the two extra
    // integers are dropped.
    void AddTextEx(const QString& name, const CPoint& point, const QString& text, int, int,
                   const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen, const OrvexGDI::CGDIFont* font,
                   unsigned flags) override
    {
        AddText(name, point, text, brush, pen, font, flags);
    }
    int EndImport() override
    {
        calls.push_back({"EndImport"});
        return 0;
    }

    // Combines the stack from the oldest push to the newest, afresh at each call. The order
    // matters, since matrix products do not commute.
    O2DLtGeneral Transform() const
    {
        O2DLtGeneral product;
        for (const O2DLtGeneral& t : m_stack)
            product.AddRight(t);
        return product;
    }

private:
    void addCurves(const char* op, const QString& name, const O2DPolyCurve& curves, const OrvexGDI::CGDIBrush* brush,
                   const OrvexGDI::CGDIPen* pen, int fillRule)
    {
        Call c{op, name};
        // The caller's curves are const, so a copy is mapped; box, counts and kept curves all come
        // from that copy.
        O2DPolyCurve mapped = curves;
        Transform().ApplyTo(mapped);
        c.rect = mapped.GetBBox();
        c.curveCount = mapped.GetSize();
        // Summed over the whole set: two curves of 4 and 5 points give curveCount 2 and pointCount
        // 9.
        for (int i = 0; i < mapped.GetSize(); ++i)
            c.pointCount += mapped.GetAt(i).GetPointCount();
        c.fillRule = fillRule;
        paint(c, brush, pen);
        c.kept.push_back(mapped);
        calls.push_back(c);
    }

    // Brush, pen and their parts may each be null; the matching fields then keep their defaults.
    static void paint(Call& c, const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen)
    {
        if (brush && brush->GetFill()) {
            c.fillType = brush->GetFill()->GetFillType();
            // Cloned so that the record does not depend on the brush living on after the call;
            // copies of the record share the one clone.
            c.fill = brush->GetFill()->Clone();
            if (const OrvexGDI::CColour* colour = brush->GetFill()->GetLastColour())
                c.colour = colour->GetRGB();
        }
        if (brush) {
            // dynamic_cast gives null both for a missing transparency and for one of another kind,
            // so a single test covers the two.
            if (const auto* flat = dynamic_cast<const OrvexGDI::CTransparencyFlat*>(brush->GetTransparency()))
                c.opacity = flat->GetLevel();
            if (brush->GetTransparency())
                c.transparencyType = brush->GetTransparency()->GetFillType();
        }
        if (pen) {
            if (const auto* flat = dynamic_cast<const OrvexGDI::CTransparencyFlat*>(pen->GetPaint().GetTransparency()))
                c.penOpacity = flat->GetLevel();
        }
        // Line style and fill are looked at separately: a pen may set penWidth and leave
        // penFillType at -1, or the reverse.
        if (pen && pen->GetLineStyle())
            c.penWidth = pen->GetLineStyle()->GetWidth();
        if (pen && pen->GetPaint().GetFill()) {
            c.penFillType = pen->GetPaint().GetFill()->GetFillType();
            if (const OrvexGDI::CColour* colour = pen->GetPaint().GetFill()->GetLastColour())
                c.penColour = colour->GetRGB();
        }
    }

    // Newest last; changed only by PushTransform and PopTransform.
    std::vector<O2DLtGeneral> m_stack;
};
