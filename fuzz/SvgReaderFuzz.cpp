/*
 * Feeds one input to the SVG importer and judges it by the calls the importer makes on a sink that
 * draws nothing. The sink keeps a small state machine: begun, ended, and the numbers of open clips
 * and transforms. Each call is checked against that state, and the first broken rule clears a flag
 * that nothing sets again. The importer's own error code then decides whether a finished or an
 * unfinished sequence is the right one.
 */
#include "fuzz/SvgReaderFuzz.h"

#include "platform/gdi/FilterSink.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/svg/SvgImport.h"

#include <QByteArray>

namespace {

// Limits smaller than the program's, so that one input stays fast.
OrvexSVG::SvgImportLimits SvgFuzzLimits()
{
    OrvexSVG::SvgImportLimits limits;
    limits.maxBytes = 1024 * 1024;
    limits.maxElements = 4000;
    limits.maxDepth = 64;
    limits.maxPoints = 200000;
    return limits;
}

class SvgFuzzCheckingSink : public OrvexGDI::FilterSink {
public:
    bool ok = true;

    // Tells only whether the sequence is complete and balanced. A rule broken on the way shows in
    // ok, so a caller needs both.
    bool Finished() const { return m_begun && m_ended && m_clips == 0 && m_transforms == 0; }

    int GetTargetRect(CRect&) override { return 1; }
    int BeginImport(const CRect&, const CRect&, int, int) override
    {
        // A second BeginImport fails here, since the flag is already set by the first.
        expect(!m_begun);
        m_begun = true;
        return 0;
    }
    void PushTransform(const O2DLtGeneral&) override
    {
        element();
        ++m_transforms;
    }
    void PopTransform() override
    {
        element();
        // The count is tested before it drops: with one open transform 1 > 0 holds and 0 remains,
        // with none the test fails and -1 remains. EndClip works the same way.
        expect(m_transforms-- > 0);
    }
    void BeginClip(const O2DPolyCurve& curve) override
    {
        curves(curve);
        ++m_clips;
    }
    void EndClip() override
    {
        element();
        expect(m_clips-- > 0);
    }
    // Layers and groups are checked only for coming between BeginImport and EndImport; their
    // nesting is not counted.
    void BeginLayer(const QString&, int, int) override { element(); }
    void EndLayer(int, int, int) override { element(); }
    void BeginGroup(const QString&) override { element(); }
    void EndGroup() override { element(); }
    void AddRectangle(const QString&, const CRect&, int, int, const OrvexGDI::CGDIBrush*,
                      const OrvexGDI::CGDIPen*) override { element(); }
    void AddEllipse(const QString&, const CPoint&, int, int, const OrvexGDI::CGDIBrush*,
                    const OrvexGDI::CGDIPen*) override { element(); }
    void AddCurve(const QString&, const O2DCurve& curve, const OrvexGDI::CGDIBrush*, const OrvexGDI::CGDIPen*,
                  int) override
    {
        element();
        expect(curve.GetPointCount() > 0);
    }
    void AddPolyCurve(const QString&, const O2DPolyCurve& polyCurve, const OrvexGDI::CGDIBrush*,
                      const OrvexGDI::CGDIPen*, int) override { curves(polyCurve); }
    void AddPolyPolygon(const QString&, const O2DPolyPolygon&, const OrvexGDI::CGDIBrush*, const OrvexGDI::CGDIPen*,
                        int) override { element(); }
    void AddBitmap(const QString&, const CPtr<OrvexGDI::CLtBitmap>& bitmap, const CRect&, const OrvexGDI::CGDIBrush*,
                   const OrvexGDI::CGDIPen*) override
    {
        element();
        expect(bitmap != nullptr);
    }
    void AddText(const QString&, const CPoint&, const QString& text, const OrvexGDI::CGDIBrush*,
                 const OrvexGDI::CGDIPen*, const OrvexGDI::CGDIFont* font, unsigned) override
    {
        element();
        expect(!text.isEmpty() && font);
    }
    void AddTextEx(const QString&, const CPoint&, const QString&, int, int, const OrvexGDI::CGDIBrush*,
                   const OrvexGDI::CGDIPen*, const OrvexGDI::CGDIFont*, unsigned) override { element(); }
    int EndImport() override
    {
        // Checked before m_ended is set, so the first EndImport passes and a second one, or any
        // element after it, fails.
        element();
        m_ended = true;
        return 0;
    }

private:
    void expect(bool condition) { ok = ok && condition; }
    void element() { expect(m_begun && !m_ended); }
    void curves(const O2DPolyCurve& polyCurve)
    {
        element();
        const CRect box = polyCurve.GetBBox();
        // With each edge within a thousand million of zero, a width or height is at most
        // 2000000000, which still fits a signed 32-bit integer.
        constexpr LONG kLimit = 1000000000;
        expect(box.left >= -kLimit && box.top >= -kLimit && box.right <= kLimit && box.bottom <= kLimit);
    }

    bool m_begun = false;
    bool m_ended = false;
    int m_clips = 0;
    int m_transforms = 0;
};

} // namespace

SvgFuzzOutcome RunSvgReaderInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    OrvexSVG::CSvgImporter importer(SvgFuzzLimits());
    SvgFuzzCheckingSink sink;
    // A sink that was never called has ok true and Finished() false, which is exactly the state
    // accepted below when Import returns an error.
    const OrvexSVG::SvgImportError error = importer.Import(bytes, sink);
    if (error == OrvexSVG::SvgImportError::None)
        return sink.ok && sink.Finished() ? SvgFuzzOutcome::Ok : SvgFuzzOutcome::BadSinkSequence;
    // A refused drawing never reaches the sink.
    return sink.ok && !sink.Finished() ? SvgFuzzOutcome::Ok : SvgFuzzOutcome::BadSinkSequence;
}
