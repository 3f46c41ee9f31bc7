/*
 * Lays runs of text along the curves of a path and draws, measures, hit-tests, converts and stores
 * them. The path is kept in local coordinates; the scale transform and then the object transform
 * turn it into the display path, while the metrics measure the path without the object transform.
 * Each run names a curve and offsets on it, and MakePlacer joins these with the metrics into the
 * placer that bends glyphs for drawing, bounds and hit tests. Changes end in GeometryChanged or in
 * UpdateDisplayPath followed by RelayoutPlaced, in that order, because column widths come from the
 * metrics.
 */
#include "objects/CurveTextDo.h"

#include "objects/ArtTextDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/CmdScaleText.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Story.h"
#include "render/CurveMetrics.h"
#include "render/DrawContext.h"
#include "text/CurveTextFieldExpander.h"
#include "text/CurveTextRenderer.h"
#include "objects/PlainTextCurvesGetter.h"
#include "text/TextAtt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <numbers>

OC_IMPLEMENT_DYNCREATE(CCurveTextDo, "CCurveTextDo")

namespace {

constexpr unsigned kIdsCurvedText = 240;
constexpr unsigned kCurveTextPromptId = 33070;
// More runs than this in a file are not read: a path never carries that many.
constexpr int kMaxFileTextCurves = 1024;

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
LONG CurveTextRound(double v) { return LONG(std::lround(v)); }

// Rejects NaN, infinities and values close to zero, which could not be divided by or inverted
// later. Negative scales pass, so a mirrored object keeps its sign.
bool IsUsableScale(double s) { return std::isfinite(s) && std::abs(s) > 1e-9; }

template <class T>
void WriteCurveTextChild(IClassProperty* node, const char* name, IPropHandler& object)
{
    node->PutChild(name)->PutObject(&object, object.GetOutputRuntimeClassName());
}

template <class T>
void ReadCurveTextChild(IClassProperty* node, const char* name, std::unique_ptr<T>& member)
{
    // The member takes ownership of the object read. When the child is missing or unreadable the
    // member keeps its former value, even for a node that resets missing values.
    if (T* object = ReadChildObject<T>(node, name))
        member.reset(object);
}

template <class T>
std::unique_ptr<T> CloneOrNone(const T* source)
{
    return source ? source->Clone() : nullptr;
}

// A stored value of the node read as T, or none when it is missing or does not convert.
template <class T, bool (CVariant::*Convert)(T&) const>
std::optional<T> ReadCurveTextValue(const IClassProperty* node, QAnyStringView name)
{
    CVariant value;
    T out{};
    // Both steps must succeed: a value that exists but does not convert counts as missing, so
    // callers need one fallback for both cases.
    if (node->GetValue(name, value) && (value.*Convert)(out))
        return out;
    return std::nullopt;
}

std::optional<double> ReadCurveTextDouble(const IClassProperty* node, QAnyStringView name)
{
    return ReadCurveTextValue<double, &CVariant::ToDouble>(node, name);
}

std::optional<qint32> ReadCurveTextInt(const IClassProperty* node, QAnyStringView name)
{
    return ReadCurveTextValue<qint32, &CVariant::ToInt32>(node, name);
}

std::optional<bool> ReadCurveTextBool(const IClassProperty* node, QAnyStringView name)
{
    return ReadCurveTextValue<bool, &CVariant::ToBool>(node, name);
}

// Puts the run number in place of %1: "StartOffset_%1" with 2 becomes "StartOffset_2".
QString CurveTextKey(const char* name, int i) { return QString::fromLatin1(name).arg(i); }

} // namespace

// Nested re-layouts (the layout's own geometry changes) are ignored while one is under way.
class CCurveTextDo::RelayoutGuard {
public:
    // A counter and not a flag, because guards nest: RescaleCurve, BuildCirclePath and
    // RelayoutPlaced hold three at once, and GeometryChanged must stay quiet until the outermost
    // one ends.
    explicit RelayoutGuard(CCurveTextDo& object) : m_object(object) { ++m_object.m_relayoutDepth; }
    ~RelayoutGuard() { --m_object.m_relayoutDepth; }
    RelayoutGuard(const RelayoutGuard&) = delete;
    RelayoutGuard& operator=(const RelayoutGuard&) = delete;

private:
    CCurveTextDo& m_object;
};

// Carries the object's own transform and both scales beside the base position, since the path
// scale is kept apart from the object transform and could not be restored from it.
CCurveTextPosition::CCurveTextPosition(const O2DLtGeneral& transform, const CPtr<CBaseDo>& object, CObjectHost* layer,
                                       const CPtr<CBaseDo>& parent, const O2DLtGeneral& objectTransform,
                                       const O2DLtScale& scale, const O2DLtScale& textScale)
    : CObjectPosition(transform, object, layer, parent), m_objectTransform(objectTransform), m_scale(scale),
      m_textScale(textScale)
{
}

// The path, the display path, the metrics and the invalid scope exist from the start, because the
// methods dereference them without a null check.
CCurveTextDo::CCurveTextDo()
    : m_path(std::make_unique<O2DPolyCurve>()), m_displayPath(std::make_unique<O2DPolyCurve>()),
      m_pathMetrics(std::make_shared<CurveMetrics>()), m_invalidScope(std::make_shared<CCurveTextInvalidScope>())
{
}

CCurveTextDo::~CCurveTextDo()
{
    // The texts are counted and may outlive the object, so their owner link is cleared. Run 0 is
    // skipped because its text belongs to the base class.
    for (std::size_t i = 1; i < m_textCurves.size(); ++i)
        if (m_textCurves[i].TextAtts)
            m_textCurves[i].TextAtts->SetOwner(nullptr);
}

// ---- Runs ----

bool CCurveTextDo::IsValidRun(int i) const { return i >= 0 && i < int(m_textCurves.size()); }

// Run 0 uses the text held by CFilledDo and the later runs use the one in their record. Null means
// a bad index or a run without text, and callers have to check for it.
CTextAtt* CCurveTextDo::RunText(int i) const
{
    if (!IsValidRun(i))
        return nullptr;
    if (i == 0)
        return const_cast<CTextAtt*>(CFilledDo::GetTextAttsConst());
    return m_textCurves[std::size_t(i)].TextAtts.get();
}

int CCurveTextDo::GetTextCurveCount() const
{
    std::lock_guard guard(GetLock());
    return int(m_textCurves.size());
}

std::optional<CCurveTextDo::TextCurve> CCurveTextDo::GetTextCurve(int i) const
{
    std::lock_guard guard(GetLock());
    if (!OC_VERIFY(IsValidRun(i)))
        return std::nullopt;
    TextCurve record = m_textCurves[std::size_t(i)];
    // The record's text is replaced by what RunText gives, so for run 0 the caller gets the text
    // the base class holds at this moment. The copied pointer keeps it alive after the lock is
    // released.
    record.TextAtts = CPtr<CTextAtt>(RunText(i));
    return record;
}

// Returns the first run on the curve when several share it, and -1 when none does. Asking for
// curve -1 finds the first run that is not placed.
int CCurveTextDo::FindTextCurve(int curve) const
{
    std::lock_guard guard(GetLock());
    for (std::size_t i = 0; i < m_textCurves.size(); ++i)
        if (m_textCurves[i].Curve == curve)
            return int(i);
    return -1;
}

int CCurveTextDo::GetCurveIndex(int i) const
{
    std::lock_guard guard(GetLock());
    return IsValidRun(i) ? m_textCurves[std::size_t(i)].Curve : -1;
}

void CCurveTextDo::SetFirstCurve(int curve)
{
    {
        std::lock_guard guard(GetLock());
        if (m_textCurves.empty())
            return;
        // Run 0 is placed only on a curve the path has and only while it has text; otherwise it
        // becomes -1, unplaced. With two curves, 0 and 1 are accepted and 2 gives -1.
        m_textCurves[0].Curve = curve >= 0 && curve < m_path->GetSize() && RunText(0) ? curve : -1;
    }
    // Called after the lock scope has closed, as in the other setters, so the cache invalidation
    // it ends with does not run under this method's lock.
    GeometryChanged();
}

// Shared body of the three run setters; the member pointer picks the field to write. A bad index
// or a non-finite value leaves the run as it was.
void CCurveTextDo::setRunValue(int i, double value, double TextCurve::*field, bool refit)
{
    {
        std::lock_guard guard(GetLock());
        if (!IsValidRun(i) || !std::isfinite(value))
            return;
        m_textCurves[std::size_t(i)].*field = value;
        // The offsets change the length available to the run and therefore its column width. The
        // vertical adjustment only shifts the baseline, so it passes false.
        if (refit)
            FitColumnToCurve(i);
    }
    InvalidateEffects();
    InvalidateCachedGeometry();
}

void CCurveTextDo::SetStartOffset(double value, int i) { setRunValue(i, value, &TextCurve::StartOffset, true); }

void CCurveTextDo::SetEndOffset(double value, int i) { setRunValue(i, value, &TextCurve::EndOffset, true); }

void CCurveTextDo::SetVerticalAdjust(double value, int i) { setRunValue(i, value, &TextCurve::VerticalAdjust, false); }

// Sets up a text so it can serve as a run: owner, root, invalidation, field expansion and a column
// that starts at the origin. It must be called again whenever a record receives a text or a text
// is overwritten by Assign.
void CCurveTextDo::InstallRunText(CTextAtt& text, int run) const
{
    text.SetOwner(const_cast<CCurveTextDo*>(this));
    // All runs share the root of the first text. The first text itself is left out, as it already
    // has that root.
    if (const CTextAtt* first = CFilledDo::GetTextAttsConst(); first && first != &text)
        text.SetRoot(first->GetRoot());
    const auto guard = text.Lock();
    // The areas to draw again lie along the path.
    text.SetVInvalidater(std::make_unique<CCurveTextInvalidater>(m_invalidScope, unsigned(std::max(run, 0))));
    CArtTextDo::MakeArtistic(text);
    // Each run's paragraphs read as one line along its curve.
    text.SetFieldExpander(std::make_unique<CCurveTextFieldExpander>(1));
    // Each run is one straight line from the start of its column, bent onto its curve when drawn.
    text.SetTextTransform(O2DLtGeneral());
    text.GetLayout().SetArtisticAlignOveridesPara(true);
    text.GetColumn().SetArtisticOrigin({0.0, 0.0});
    text.SetWrapping(0);
    if (m_created)
        text.GetLayout().SetArtisticAlign(1);
}

void CCurveTextDo::AddTextCurve(int curve)
{
    auto text = MakePtr<CTextAtt>(true);
    {
        std::lock_guard guard(GetLock());
        // The size before the push is the index the new run is about to get, so the invalidater is
        // bound to the right run.
        InstallRunText(*text, int(m_textCurves.size()));
        TextCurve record;
        record.TextAtts = text;
        record.Curve = curve >= 0 && curve < m_path->GetSize() ? curve : -1;
        m_textCurves.push_back(record);
        // The new run becomes the current one, so GetTextAtts returns its text from here on.
        m_currentTextCurve = int(m_textCurves.size()) - 1;
    }
    GeometryChanged();
}

// Drops runs from the back and clears each text's owner first. Run 0 stays in place, and the
// current index is pulled back when it pointed at a dropped run; with no runs at all it becomes
// -1.
void CCurveTextDo::KeepFirstTextCurve()
{
    std::lock_guard guard(GetLock());
    while (m_textCurves.size() > 1) {
        if (m_textCurves.back().TextAtts)
            m_textCurves.back().TextAtts->SetOwner(nullptr);
        m_textCurves.pop_back();
    }
    if (m_currentTextCurve >= int(m_textCurves.size()))
        m_currentTextCurve = int(m_textCurves.size()) - 1;
}

bool CCurveTextDo::HasPlacedText() const
{
    std::lock_guard guard(GetLock());
    return !m_textCurves.empty() && m_textCurves[0].Curve != -1;
}

// ---- Path preset and flags ----

void CCurveTextDo::SetStyle(int style)
{
    // An unchanged style returns early, so selecting the circle again does not reapply the
    // paragraph setting.
    if (style == m_style)
        return;
    m_style = style;
    if (style != kStyleCircle)
        return;
    if (CTextAtt* text = GetTextAtts())
        text->ApplyParaIntToAll(1);
}

void CCurveTextDo::SetReverse(bool reverse)
{
    {
        std::lock_guard guard(GetLock());
        // Reversing is a toggle on the stored path: a second reversal for the same flag value
        // would turn the direction back, so an unchanged flag must stop here.
        if (reverse == m_reverse)
            return;
        m_reverse = reverse;
        m_path->Reverse();
    }
    GeometryChanged();
}

void CCurveTextDo::SetRotate(bool rotate)
{
    {
        std::lock_guard guard(GetLock());
        // The flag takes effect through the metrics, where UpdateDisplayPath passes it to
        // SetXOnly. GeometryChanged is therefore needed to rebuild them.
        m_rotate = rotate;
    }
    GeometryChanged();
}

int CCurveTextDo::MapLegacyStyle(int style)
{
    static constexpr int kLegacyStyles[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 8, 14, 12, 13, 11, 10, 15};
    if (!OC_VERIFY(style >= -1 && style <= 14))
        return 0;
    // Stored styles start at -1, so the index is shifted by one: -1 reads entry 0 and gives 0, 7
    // reads entry 8 and gives 9, and 8 reads entry 9 and gives 8. Values outside -1..14 give 0.
    return kLegacyStyles[style + 1];
}

// ---- Geometry ----

O2DPolyCurve CCurveTextDo::GetPath() const
{
    std::lock_guard guard(GetLock());
    return *m_path;
}

O2DLtScale CCurveTextDo::GetScaleTransform() const
{
    std::lock_guard guard(GetLock());
    return m_scaleTransform;
}

O2DLtScale CCurveTextDo::GetTextScale() const
{
    std::lock_guard guard(GetLock());
    return m_textScale;
}

// The box of the scaled path before the object transform. A flat box is widened by one unit on
// each side, so a horizontal line at y = 50 gets a box from 49 to 51 that still has an area.
CRect CCurveTextDo::GetScaledPathBounds() const
{
    std::lock_guard guard(GetLock());
    O2DPolyCurve scaled = *m_path;
    scaled.Transform(m_scaleTransform);
    CRect box = scaled.GetSize() > 0 ? scaled.GetBBox() : CRect();
    box.NormalizeRect();
    if (box.Width() == 0) {
        box.left -= 1;
        box.right += 1;
    }
    if (box.Height() == 0) {
        box.top -= 1;
        box.bottom += 1;
    }
    return box;
}

// Rebuilds everything derived from the path: the display path, the metrics and the invalid scope.
// Many callers already hold the object's lock, so that lock has to be re-entrant.
void CCurveTextDo::UpdateDisplayPath(bool scaleMetrics)
{
    std::lock_guard guard(GetLock());
    auto display = std::make_unique<O2DPolyCurve>(*m_path);
    // The order matters: the scale applies in the path's own axes and the object transform comes
    // after it. CurvesChanged undoes the two in the opposite order.
    display->Transform(m_scaleTransform);
    display->Transform(GetTransform());
    m_displayPath = std::move(display);
    O2DPolyCurve measured = *m_path;
    if (scaleMetrics)
        measured.Transform(m_scaleTransform);
    // A new metrics object replaces the old one instead of changing it. Placers share ownership of
    // the metrics they were made with, so one still in use keeps consistent measures.
    auto metrics = std::make_shared<CurveMetrics>();
    // Set before Build, so that the measuring already sees the flag.
    metrics->SetXOnly(m_rotate);
    metrics->Build(measured);
    m_pathMetrics = std::move(metrics);
    RefreshInvalidScope();
}

void CCurveTextDo::RefreshInvalidScope() const
{
    // Positions and transform are handed over as a snapshot. After either changes this has to run
    // again, or areas to redraw would be computed from the former placement.
    m_invalidScope->Set(std::shared_ptr<const ICurveGlyphPlacer>(MakePlacer()), GetTransform());
}

double CCurveTextDo::GetCurveLength(int curve) const
{
    std::lock_guard guard(GetLock());
    const CurveMetricsCurve* record = m_pathMetrics->GetCurve(curve);
    return record ? record->GetLength() : 0.0;
}

// The length of curve a run may use. A closed curve gives its full length whatever the offsets; an
// open one of 1000 units with offsets 0.25 and 0.75 gives 500. An end before the start makes the
// result negative, which FitColumnToCurve handles.
double CCurveTextDo::GetRunLength(int i) const
{
    std::lock_guard guard(GetLock());
    if (!IsValidRun(i))
        return 0.0;
    const TextCurve& record = m_textCurves[std::size_t(i)];
    const CurveMetricsCurve* curve = m_pathMetrics->GetCurve(record.Curve);
    if (!curve)
        return 0.0;
    const double length = curve->GetLength();
    return curve->IsClosed() ? length : length * (record.EndOffset - record.StartOffset);
}

// The start offset is a fraction of the curve, turned into a distance: 0.25 on a curve of 1000
// units gives 250. An unplaced run has length 0 and so position 0.
double CCurveTextDo::GetRunPosition(int i) const
{
    std::lock_guard guard(GetLock());
    return IsValidRun(i) ? GetCurveLength(m_textCurves[std::size_t(i)].Curve) * m_textCurves[std::size_t(i)].StartOffset
                         : 0.0;
}

double CCurveTextDo::GetRunEndPosition(int i) const
{
    std::lock_guard guard(GetLock());
    return IsValidRun(i) ? GetCurveLength(m_textCurves[std::size_t(i)].Curve) * m_textCurves[std::size_t(i)].EndOffset
                         : 0.0;
}

double CCurveTextDo::GetRunAscent(int i) const
{
    CTextAtt* text = RunText(i);
    if (!text)
        return 0.0;
    const auto guard = text->Lock();
    // Composed first, because the first line and its ascent exist only in an up-to-date layout. A
    // text without lines gives 0.
    text->Compose();
    const Lettrix::CColumn* column = text->GetColumn(0);
    const Lettrix::CLinePart* line = column ? column->GetFirstLine() : nullptr;
    return line ? line->GetAscent() : 0.0;
}

double CCurveTextDo::GetRunBaselineOffset(int i) const
{
    std::lock_guard guard(GetLock());
    // The adjustment is a fraction of the first line's ascent: 0.5 with an ascent of 800 moves the
    // baseline by 400. It therefore follows the text size.
    return IsValidRun(i) ? GetRunAscent(i) * m_textCurves[std::size_t(i)].VerticalAdjust : 0.0;
}

// Sets the width of the run's column to the length its curve offers, which is why the metrics must
// be current before the call. The height of the flow box is left alone.
void CCurveTextDo::FitColumnToCurve(int i)
{
    std::lock_guard guard(GetLock());
    CTextAtt* text = RunText(i);
    if (!text)
        return;
    double available = GetRunLength(i);
    if (available < 1e-6) {
        // An end before the start runs on round the end of the path: add whole lengths of the first curve.
        const double first = GetCurveLength(0);
        // Offsets 0.75 and 0.25 on a first curve of 200 units give -100, and one added length
        // makes 100. Without a measurable first curve the tiny step avoids a division by zero.
        const double step = first > 1e-6 ? first : 1e-6;
        available += std::ceil((1e-6 - available) / step) * step;
    }
    const auto textGuard = text->Lock();
    Lettrix::CColumn* column = text->GetColumn(0);
    if (!column)
        return;
    Lettrix::CLayRect box = column->GetFlowBox();
    box.left = 0.0;
    // Rounded up, so the width is at least 1 even when almost nothing is available, and capped so
    // that an extreme scale cannot give an unbounded column.
    box.right = std::ceil(std::min(available, 1e12));
    column->SetFlowBox(box);
}

// Refits each placed run to the current metrics. Unplaced runs and runs without text are passed
// over. With recompose false the lines are left for the readers, which compose before they use
// them.
void CCurveTextDo::RelayoutPlaced(bool recompose)
{
    std::lock_guard guard(GetLock());
    // The layout changes below may report back through GeometryChanged; the guard stops that from
    // starting another relayout inside this one.
    const RelayoutGuard relayout(*this);
    for (int i = 0; i < int(m_textCurves.size()); ++i) {
        const TextCurve& record = m_textCurves[std::size_t(i)];
        CTextAtt* text = RunText(i);
        if (record.Curve == -1 || !text)
            continue;
        const CurveMetricsCurve* curve = m_pathMetrics->GetCurve(record.Curve);
        text->SetWrapping(curve && curve->IsClosed() ? 2 : 0);
        FitColumnToCurve(i);
        if (recompose) {
            const auto textGuard = text->Lock();
            text->Compose();
        }
    }
    // The placer depends on the run lengths and line measures, so the invalid scope is refreshed
    // once all columns have been fitted.
    RefreshInvalidScope();
}

void CCurveTextDo::RelayoutAll(bool recompose) { RelayoutPlaced(recompose); }

void CCurveTextDo::RecomposeAll()
{
    std::lock_guard guard(GetLock());
    for (int i = 0; i < int(m_textCurves.size()); ++i) {
        if (CTextAtt* text = RunText(i)) {
            text->SetWrapping(0);
            const auto textGuard = text->Lock();
            text->Compose();
        }
    }
}

// True when both axes differ from 1 in size and neither is close to zero. Scales of 2 and 3 count;
// 2 and 1 do not, because one axis is unchanged, and a pure mirroring of -1 and 1 does not either.
bool CCurveTextDo::IsSignificantScale(const O2DLtScale& scale)
{
    const double x = std::abs(scale.GetScaleX());
    const double y = std::abs(scale.GetScaleY());
    const auto differs = [](double v) { return v > 1.0000009999999975 || v < 0.9999990000000025; };
    return std::min(x, y) > 9.999999974752427e-7 && differs(x) && differs(y);
}

void CCurveTextDo::NormaliseScale()
{
    {
        std::lock_guard guard(GetLock());
        O2DLtScale scale(1.0);
        O2DLtGeneral rest;
        GetTransform().DecomposeScaleGeometrically(scale, rest);
        // An identity scale needs no work, and an unusable one would collapse the path. In both
        // cases the transform stays exactly as it was.
        if (O2DLtGeneral(scale).IsIdentity() || !IsUsableScale(scale.GetScaleX()) || !IsUsableScale(scale.GetScaleY()))
            return;
        m_scaleTransform = scale;
        SetTransform(rest);
        UpdateDisplayPath(true);
        RelayoutPlaced(true);
    }
    InvalidateRotationCenter();
    InvalidateCachedGeometry();
}

// Applies the transform through the base class, then moves its scale part into the path scale, so
// the object transform keeps only what remains.
void CCurveTextDo::ApplyScale(const O2DLtGeneral& t)
{
    {
        std::lock_guard guard(GetLock());
        CFilledDo::Transform(t);
        O2DLtScale scale(1.0);
        O2DLtGeneral rest;
        GetTransform().DecomposeScaleGeometrically(scale, rest);
        if (IsUsableScale(scale.GetScaleX()) && IsUsableScale(scale.GetScaleY())) {
            // Factors multiply with those already stored: scaling by 2 an object whose path scale
            // is 1.5 gives 3. If the scale is unusable it simply stays in the object transform.
            m_scaleTransform = O2DLtScale(m_scaleTransform.GetScaleX() * scale.GetScaleX(),
                                          m_scaleTransform.GetScaleY() * scale.GetScaleY());
            SetTransform(rest);
        }
        UpdateDisplayPath(true);
        RelayoutPlaced(true);
    }
    InvalidateRotationCenter();
    InvalidateCachedGeometry();
}

// Scales the characters of each run that has text. Absolute values are used so that mirroring
// never asks for a negative text size. The callers hold the object's lock.
void CCurveTextDo::ScaleStories(double sx, double sy)
{
    for (int i = 0; i < int(m_textCurves.size()); ++i)
        if (CTextAtt* text = RunText(i))
            text->ApplyToAll(MakePtr<Lettrix::CCmdScaleText>(std::abs(sx), std::abs(sy)));
}

double CCurveTextDo::GetRunAlignShift(int i) const
{
    CTextAtt* text = RunText(i);
    if (!text)
        return 0.0;
    int align = 0;
    double measure = 0.0;
    {
        const auto guard = text->Lock();
        const Lettrix::CLayout& layout = text->GetLayout();
        // The layout's own alignment wins only when it is set to override the paragraphs;
        // otherwise the first paragraph decides for the whole run.
        if (layout.IsArtistic() && layout.GetArtisticAlignOveridesPara()) {
            align = layout.GetArtisticAlign();
        } else if (const Lettrix::CParagraph* first = text->GetStory().GetFirstParagraph()) {
            align = first->GetParaAtts()->Get(Lettrix::ParaIntAlign);
        }
        text->Compose();
        const Lettrix::CColumn* column = text->GetColumn(0);
        measure = column ? column->GetMeasure() : 0.0;
    }
    // An artistic line starts at its origin, the run's start on the curve: a centred line moves into the run by
    // half the room it leaves, a right-aligned one by all of it.
    if (align == Lettrix::Align::Centre)
        return (GetRunLength(i) - measure) / 2.0;
    if (align == Lettrix::Align::Right)
        return GetRunLength(i) - measure;
    return 0.0;
}

// Joins the metrics with each run's curve, start distance and baseline shift. Computing the shifts
// composes the texts, so building a placer is not free; drawing and hit testing build one per call
// and use it for all runs.
std::unique_ptr<CCurveRunPlacer> CCurveTextDo::MakePlacer() const
{
    std::lock_guard guard(GetLock());
    std::vector<CurveRunPlace> runs;
    // Unplaced runs get an entry too, so that the entry number stays equal to the run number that
    // the renderers pass to SetColumnIndex.
    for (int i = 0; i < int(m_textCurves.size()); ++i)
        runs.push_back({m_textCurves[std::size_t(i)].Curve, GetRunPosition(i) + GetRunAlignShift(i),
                        GetRunBaselineOffset(i)});
    return std::make_unique<CCurveRunPlacer>(m_pathMetrics, std::move(runs));
}

// ---- Creation and conversion ----

void CCurveTextDo::FitTextToPath(CFilledDo& text, CFilledDo* curveObject, const O2DPolyCurve& path)
{
    CopyAttributesFrom(&text, true);
    CPtr<CTextAtt> story(text.GetTextAtts());
    if (story) {
        // Detached from its former object before it is attached here, so two objects never hold
        // the story at once. The counted pointer keeps it alive in between.
        text.SetTextAtts(nullptr);
        SetTextAtts(story);
        InstallRunText(*story, 0);
    }
    {
        std::lock_guard guard(GetLock());
        if (curveObject) {
            m_curveLineStyle = CloneOrNone(curveObject->GetLineStyleForRead());
            m_curvePenFill = CloneOrNone(curveObject->GetPenFill());
            m_curveTransparency = CloneOrNone(curveObject->GetTransparency());
        }
        for (std::size_t i = 1; i < m_textCurves.size(); ++i)
            if (m_textCurves[i].TextAtts)
                m_textCurves[i].TextAtts->SetOwner(nullptr);
        m_textCurves.clear();
        TextCurve record;
        record.TextAtts = story;
        m_textCurves.push_back(record);
        m_currentTextCurve = 0;
        // The path is kept about the origin and placed by the object transform.
        const CRect box = path.GetSize() > 0 ? path.GetBBox() : CRect();
        // A path from x 100 to 300 has its middle at 200, so it is stored from -100 to 100 and the
        // object transform moves it back by 200.
        const LONG cx = (box.left + box.right) / 2;
        const LONG cy = (box.top + box.bottom) / 2;
        auto local = std::make_unique<O2DPolyCurve>(path);
        local->Transform(O2DLtGeneral(1, 0, -cx, 0, 1, -cy));
        m_path = std::move(local);
        SetTransform(O2DLtGeneral());
        m_scaleTransform = O2DLtScale(1.0);
        UpdateDisplayPath(true);
        // The base version is called on purpose: this class's Transform would rework the scale,
        // and here only a plain move is wanted.
        CFilledDo::Transform(O2DLtGeneral(1, 0, cx, 0, 1, cy));
        // The move changed the object transform, so the display path and the invalid scope have to
        // be built again.
        UpdateDisplayPath(true);
    }
    GeometryChanged();
}

// Makes a straight text object from the runs, with its middle where this object has it. The
// original runs are not changed, as the text is a clone. Without allRuns only the first run's
// characters are taken; null is returned when the current run has no text.
CPtr<CArtTextDo> CCurveTextDo::ConvertToArtisticText(bool allRuns)
{
    std::vector<CPtr<CTextAtt>> sources;
    CPtr<CTextAtt> current(GetTextAtts());
    {
        std::lock_guard guard(GetLock());
        for (int i = 0; i < int(m_textCurves.size()); ++i) {
            if (i > 0 && !allRuns)
                break;
            if (CTextAtt* text = RunText(i))
                sources.emplace_back(text);
        }
    }
    if (!current)
        return nullptr;
    CPtr<CTextAtt> copy = current->Clone();
    // The runs' stories follow one another as paragraphs.
    Lettrix::CGlyphString joined;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const auto guard = sources[i]->Lock();
        const Lettrix::CStory& story = sources[i]->GetStory();
        // The separator goes in only when something was collected before, so empty leading runs
        // add no blank paragraph: "A" and "B" become two paragraphs.
        if (i > 0 && !joined.empty())
            joined.Add(U'\n');
        for (int g = 0; g < story.GetClientGlyphCount(); ++g)
            joined.Add(story.GetGlyph(g));
    }
    copy->SetText(joined);
    auto art = MakePtr<CArtTextDo>(copy);
    art->CopyAttributesFrom(this, true);
    {
        const auto guard = copy->Lock();
        // Straight text shows each paragraph on its own line again.
        copy->SetFieldExpander(nullptr);
        copy->SetWrapping(1);
        copy->GetLayout().SetArtisticAlignOveridesPara(true);
        copy->Compose();
    }
    // Transformed first and measured afterwards: the bounds must include the transform for the
    // move between the two middles to be right.
    art->Transform(GetTransform());
    const CRect mine = GetBounds();
    const CRect its = art->GetBounds();
    const O2DLtGeneral move(1, 0, double((mine.left + mine.right) / 2 - (its.left + its.right) / 2), 0, 1,
                            double((mine.top + mine.bottom) / 2 - (its.top + its.bottom) / 2));
    art->Transform(move);
    return art;
}

// ---- Presets and rescaling ----

double CCurveTextDo::GetRunMaxLineWidth(int i) const
{
    CTextAtt* text = RunText(i);
    double widest = 0.0;
    if (text) {
        const auto guard = text->Lock();
        text->Compose();
        if (const Lettrix::CColumn* column = text->GetColumn(0))
            for (const Lettrix::CLinePart& line : column->Lines())
                widest = std::max(widest, line.GetWidthUsed(false));
    }
    // A line of 5000 units with a margin of 1.5 gives 7500, while one of 1000 gives the floor of
    // 4000. A missing run gives 4000 as well, so the presets always have a size to build from.
    return std::max(widest * m_presetMargin, 4000.0);
}

// The tallest line by ascent plus descent, without the preset margin. A run without text or lines
// gives 0.
double CCurveTextDo::GetRunMaxLineHeight(int i) const
{
    CTextAtt* text = RunText(i);
    double tallest = 0.0;
    if (text) {
        const auto guard = text->Lock();
        text->Compose();
        if (const Lettrix::CColumn* column = text->GetColumn(0))
            for (const Lettrix::CLinePart& line : column->Lines())
                tallest = std::max(tallest, line.GetAscent() + line.GetDescent());
    }
    return tallest;
}

// Fits the curve to the text, the opposite of RescaleText: spiral and circle are built anew from
// the text size, while other styles keep their shape and are scaled.
void CCurveTextDo::RescaleCurve(bool scaleMetrics)
{
    {
        // Held around the whole rebuild, so the text changes inside it cannot trigger relayouts on
        // a half-built path. The caches are invalidated once, after the guard has gone.
        const RelayoutGuard relayout(*this);
        if (m_style == kStyleSpiral)
            BuildSpiralPath();
        else if (m_style == kStyleCircle)
            BuildCirclePath();
        else
            ScalePathToText(scaleMetrics);
    }
    InvalidateRotationCenter();
    InvalidateCachedGeometry();
}

// Installs a new path and refits the runs to it. The caller holds the lock, since the member is
// replaced before the called methods take it themselves.
void CCurveTextDo::SetPathLocked(const O2DPolyCurve& path)
{
    m_path = std::make_unique<O2DPolyCurve>(path);
    UpdateDisplayPath(true);
    RelayoutPlaced(true);
}

void CCurveTextDo::ScalePathToText(bool scaleMetrics)
{
    std::lock_guard guard(GetLock());
    const RelayoutGuard relayout(*this);
    // The curve lengths below are read from the metrics, so these are brought up to date first,
    // with or without the path scale as the caller asks.
    UpdateDisplayPath(scaleMetrics);
    double factor = 0.0;
    for (int i = 0; i < int(m_textCurves.size()); ++i) {
        CTextAtt* text = RunText(i);
        const double c = std::floor(GetCurveLength(m_textCurves[std::size_t(i)].Curve));
        // A curve shorter than a unit gives no measure to scale by.
        if (!text || c < 1.0)
            continue;
        text->SetWrapping(2);
        const auto textGuard = text->Lock();
        text->Compose();
        if (const Lettrix::CColumn* column = text->GetColumn(0))
            for (const Lettrix::CLinePart& line : column->Lines())
                factor = std::max(factor, std::ceil(line.GetWidthUsed(false) * m_presetMargin) / c);
    }
    // Written as a negated comparison so that NaN is caught too. The path stays unchanged when no
    // run could be measured.
    if (!(factor > 0.0) || !std::isfinite(factor))
        return;
    O2DPolyCurve scaled = *m_path;
    scaled.Transform(O2DLtScale(factor));
    SetPathLocked(scaled);
    RecomposeAll();
    InvalidateCachedGeometry();
}

void CCurveTextDo::BuildSpiralPath()
{
    std::lock_guard guard(GetLock());
    const RelayoutGuard relayout(*this);
    // The spiral is sized by the current run alone; the widest and the tallest of its lines set
    // the length and the distance between turns.
    CTextAtt* text = GetTextAtts();
    if (!text)
        return;
    double width = 0.0;
    double height = 0.0;
    {
        text->SetWrapping(2);
        const auto textGuard = text->Lock();
        text->Compose();
        if (const Lettrix::CColumn* column = text->GetColumn(0))
            for (const Lettrix::CLinePart& line : column->Lines()) {
                width = std::max(width, line.GetWidthUsed(false) * m_presetMargin);
                height = std::max(height, line.GetHeight());
            }
    }
    // Without a width there is nothing to fit, and without a height the radius would stay 0 and
    // the loop below would never gain length.
    if (!(width > 0.0) || !(height > 0.0))
        return;
    // An Archimedean spiral whose turns lie one line apart, long enough for the widest line.
    O2DArrayPoint points;
    double angle = std::numbers::pi / 2.0;
    double sum = 0.0;
    std::optional<CPoint> previous;
    while (width > sum) {
        // One full turn adds exactly one line height to the radius: with a height of 400 the
        // radius is 100 at the starting angle and 500 one turn later.
        const double radius = angle * height / (2.0 * std::numbers::pi);
        const CPoint point(CurveTextRound(std::cos(angle) * radius), CurveTextRound(std::sin(angle) * radius));
        points.Add(point);
        if (previous)
            sum += std::hypot(double(point.x - previous->x), double(point.y - previous->y));
        previous = point;
        angle += 0.08726646259971647;
    }
    O2DCurve curve;
    // If no curve can be fitted, the method leaves the former path in place.
    if (!O2DGeometry::FitCurve(curve, points, false, 1000.0, 1, 0, -1, 1, 1000))
        return;
    O2DPolyCurve path;
    path.Add(curve);
    SetPathLocked(path);
    RecomposeAll();
    InvalidateCachedGeometry();
}

// Builds a path of three curves around one centre, an upper arc, a straight middle line and a
// lower arc, sized from the first three runs.
void CCurveTextDo::BuildCirclePath()
{
    std::lock_guard guard(GetLock());
    const RelayoutGuard relayout(*this);
    for (int i = 0; i < int(m_textCurves.size()); ++i)
        if (CTextAtt* text = RunText(i)) {
            text->SetWrapping(2);
            const auto textGuard = text->Lock();
            text->Compose();
        }
    double w[3];
    double h[3];
    for (int j = 0; j < 3; ++j) {
        // Missing runs still take part: their width counts as 4000 and their height is taken from
        // the first run, so all three curves are built.
        const bool exists = IsValidRun(j);
        w[j] = exists ? GetRunMaxLineWidth(j) : 4000.0;
        h[j] = GetRunMaxLineHeight(exists ? j : 0);
    }
    const double widest = std::max({w[0], w[1], w[2], 0.0});
    // Half the circumference must hold the widest line and the diameter the middle one. Widths
    // 6000, 4000, 4000 stay below 6283, so the radius is 2000; with 9000 first, it is 9000 / pi,
    // about 2865.
    const double radius = widest < std::numbers::pi * w[1] / 2.0 ? w[1] / 2.0 : widest / std::numbers::pi;
    const int r = int(CurveTextRound(radius));
    O2DCurve top;
    top.AppendEllipse(r, r, -18000, -18000, 0, 0, false);
    O2DCurve middle;
    middle.StartCurve(CPoint(-r, CurveTextRound(h[1] / 2.0)));
    middle.AddLine(CPoint(r, CurveTextRound(h[1] / 2.0)));
    // The lower arc lies half a line height further out than the upper one.
    const int outer = int(CurveTextRound(h[2] / 2.0 + radius));
    O2DCurve bottom;
    bottom.AppendEllipse(outer, outer, -18000, 18000, 0, 0, false);
    O2DPolyCurve path;
    // The order of adding fixes the curve numbers 0, 1 and 2 by which the runs refer to them.
    path.Add(top);
    path.Add(middle);
    path.Add(bottom);
    SetPathLocked(path);
    // Only the first three runs have a curve of the circle.
    for (std::size_t i = 3; i < m_textCurves.size(); ++i) {
        if (m_textCurves[i].TextAtts)
            m_textCurves[i].TextAtts->SetOwner(nullptr);
        // The records are emptied and not erased, so the number of runs stays the same and the
        // emptied ones have no text.
        m_textCurves[i] = TextCurve();
    }
    RecomposeAll();
    InvalidateCachedGeometry();
}

// Fits the text to the curves, in two passes: the first finds the tightest line over all runs, the
// second scales every run to one common size derived from it.
void CCurveTextDo::RescaleText()
{
    std::lock_guard guard(GetLock());
    const RelayoutGuard relayout(*this);
    // A start value above any real ratio. If it is still there after the loop, no line was
    // measured.
    double factor = 2147483647.0;
    int referenceSize = 0;
    for (int i = 0; i < int(m_textCurves.size()); ++i) {
        CTextAtt* text = RunText(i);
        if (!text)
            continue;
        const double c = std::ceil(GetCurveLength(m_textCurves[std::size_t(i)].Curve));
        text->SetWrapping(2);
        const auto textGuard = text->Lock();
        text->Compose();
        const Lettrix::CColumn* column = text->GetColumn(0);
        if (!column)
            continue;
        for (const Lettrix::CLinePart& line : column->Lines()) {
            const double used = std::floor(line.GetWidthUsed(false));
            // Lines narrower than a unit are skipped, which also keeps the division below away
            // from zero.
            if (used < 1.0)
                continue;
            const double d = c / used;
            // The smallest ratio wins, as that line has the least room. The size of its first
            // glyph is remembered so that the other runs can be compared with it.
            if (d < factor) {
                factor = d;
                const Lettrix::CGlyphAtts* atts = text->GetStory().GetGlyph(line.GetFirst()).GetAtts().get();
                referenceSize = atts ? atts->Get(Lettrix::GlyphIntSize) : 0;
            }
        }
    }
    // Runs without lines give no reference size; without one there is nothing to scale to.
    if (factor == 0.0 || factor == 2147483647.0 || referenceSize <= 0)
        return;
    for (int i = 0; i < int(m_textCurves.size()); ++i) {
        CTextAtt* text = RunText(i);
        if (!text)
            continue;
        int size = 0;
        {
            // The size is read under the text's lock, which is let go before the scaling command
            // is applied.
            const auto textGuard = text->Lock();
            if (text->GetStory().GetClientGlyphCount() == 0)
                continue;
            const Lettrix::CGlyphAtts* atts = text->GetStory().GetGlyph(0).GetAtts().get();
            size = atts ? atts->Get(Lettrix::GlyphIntSize) : 0;
        }
        if (size <= 0)
            continue;
        // Brings runs of different sizes to the same result. With a reference size of 24 and a
        // factor of 0.5, a run of size 24 is scaled by 0.5 and one of size 12 by 1, so both end at
        // 12. The first glyph stands for its whole run.
        const double d = double(referenceSize) / size * factor;
        text->ApplyToAll(MakePtr<Lettrix::CCmdScaleText>(d, d));
    }
    InvalidateRotationCenter();
    InvalidateCachedGeometry();
}

// ---- Curve editing ----

CPtr<CBaseDo> CCurveTextDo::MakeLineObject() const
{
    const CPtr<O2DPolyCurve> drawn = GetTransformedCurves();
    std::lock_guard guard(GetLock());
    if (!m_curveLineStyle || !drawn || drawn->GetSize() == 0)
        return {};
    const auto line = MakePtr<CPolyCurveDo>(*drawn);
    line->ApplyLineStyle(m_curveLineStyle.get());
    line->SetPenFill(m_curvePenFill.get());
    if (m_curveTransparency)
        line->SetTransparency(m_curveTransparency.get());
    line->SetBrushFill(nullptr, false, false);
    return CPtr<CBaseDo>(line.get());
}

// Returns a copy made under the lock, so the caller can go on using it while the object rebuilds
// its display path.
CPtr<O2DPolyCurve> CCurveTextDo::GetTransformedCurves() const
{
    std::lock_guard guard(GetLock());
    return MakePtr<O2DPolyCurve>(*m_displayPath);
}

O2DPolyCurve& CCurveTextDo::BakeTransforms()
{
    // The node tools edit the path as placed on the page; CurvesChanged takes it back.
    return *m_displayPath;
}

void CCurveTextDo::CurvesChanged()
{
    {
        std::lock_guard guard(GetLock());
        // A path edited by hand no longer follows a preset, so the style becomes free and
        // RescaleCurve will scale it instead of building it again.
        m_created = false;
        m_style = kStyleFree;
        O2DPolyCurve local = *m_displayPath;
        // The inverse steps run in the opposite order of UpdateDisplayPath. A local x of 10 with
        // scale 2 and a move of 5 is shown at 25; taking off the move gives 20 and the scale 10. A
        // step without an inverse is left out.
        if (const auto inverse = GetTransform().GetInverse())
            local.Transform(*inverse);
        if (const auto unscale = O2DLtGeneral(m_scaleTransform).GetInverse())
            local.Transform(*unscale);
        m_path = std::make_unique<O2DPolyCurve>(local);
        // A curve the edit removed can carry no text.
        for (TextCurve& record : m_textCurves)
            if (record.Curve >= m_path->GetSize())
                record.Curve = -1;
    }
    GeometryChanged();
}

void CCurveTextDo::SetCurvesFrom(const CCurveTextDo& other)
{
    // Copied before the own lock is taken, so the two objects' locks are not held together here.
    const O2DPolyCurve path = other.GetPath();
    std::lock_guard guard(GetLock());
    m_path = std::make_unique<O2DPolyCurve>(path);
    // Refreshes the derived data but does not refit the runs; CopyFrom calls GeometryChanged
    // afterwards for that.
    UpdateDisplayPath(true);
}

// ---- CBaseDo overrides ----

QString CCurveTextDo::GetPopupMenuName() const { return QStringLiteral("PopupMenu_CurvedText"); }
unsigned CCurveTextDo::GetPromptStringId() const { return kCurveTextPromptId; }
bool CCurveTextDo::IsTextObject() const { return true; }
bool CCurveTextDo::IsArtisticText() const { return true; }
bool CCurveTextDo::IsCurveText() const { return true; }
bool CCurveTextDo::HasOutlineSnapPoints() const { return false; }
bool CCurveTextDo::IsShapeClosed() const { return true; }
bool CCurveTextDo::OffersLineCommands() const { return false; }
const O2DLtGeneral& CCurveTextDo::GetLocalTransform() const { return GetTransform(); }
void CCurveTextDo::RenderTextPlain(RenderTargetContext*) {}
void CCurveTextDo::DrawTextPlain(CRenderContextStack*) {}

QString CCurveTextDo::GetTypeName() const
{
    static const QString name = LoadResString(kIdsCurvedText);
    return name;
}

CTextAtt* CCurveTextDo::GetTextAtts() { return const_cast<CTextAtt*>(GetTextAttsConst()); }

const CTextAtt* CCurveTextDo::GetTextAttsConst() const
{
    // For run 0, and for an index out of range, the base class's text is returned. A later run
    // without text gives null.
    if (m_currentTextCurve > 0 && m_currentTextCurve < int(m_textCurves.size()))
        return m_textCurves[std::size_t(m_currentTextCurve)].TextAtts.get();
    return CFilledDo::GetTextAttsConst();
}

bool CCurveTextDo::SupportsTextKind(int kind) { return kind == 1 ? false : CFilledDo::SupportsTextKind(kind); }

bool CCurveTextDo::HasCurrentTextSelection() const
{
    const CTextAtt* text = GetTextAttsConst();
    return text && text->IsSelectionCurrent();
}

QString CCurveTextDo::GetSelectToolClass() const
{
    return const_cast<CCurveTextDo*>(this)->IsEmpty() ? QStringLiteral("CCurvedTextMt") : QStringLiteral("CTextSelectMt");
}

// Empty means no runs, no curves in the path, or no run with words in it. One run with a word is
// enough to make it non-empty.
bool CCurveTextDo::IsEmpty()
{
    std::lock_guard guard(GetLock());
    if (m_textCurves.empty() || m_path->GetSize() == 0)
        return true;
    for (int i = 0; i < int(m_textCurves.size()); ++i)
        if (CTextAtt* text = RunText(i); text && !text->HasNoWords())
            return false;
    return true;
}

// Covers only the path, not the glyphs, and turns the corners by the object transform after the
// local box is known.
CRect CCurveTextDo::GetTransformRect()
{
    CRect box = GetScaledPathBounds();
    GetTransform().ApplyToMaxRect(box);
    return box;
}

CRect CCurveTextDo::GetFrameRect()
{
    // RecalcBounds fills m_textBounds, so the cache is brought up to date before it is read. The
    // result is in local coordinates, without the object transform.
    UpdateCachedGeometry();
    CRect frame = GetScaledPathBounds();
    std::lock_guard guard(GetLock());
    if (!m_textBounds.IsRectEmpty())
        frame = UnionOf(frame, m_textBounds);
    return frame;
}

// Joins the glyph boxes of all runs before the object transform. Empty boxes are left out, or they
// would pull the union towards their own position.
CRect CCurveTextDo::LocalTextBounds()
{
    CRect bounds;
    const auto placer = MakePlacer();
    for (int i = 0; i < GetTextCurveCount(); ++i) {
        const CRect box = runGlyphBox(i, *placer, nullptr);
        if (box.IsRectEmpty())
            continue;
        bounds = UnionOf(bounds, box);
    }
    return bounds;
}

void CCurveTextDo::RecalcBounds()
{
    CRect inked;
    {
        std::lock_guard guard(GetLock());
        // Stored in local coordinates, because GetFrameRect joins it with the local path box. The
        // transformed rectangles go only into the cache.
        m_textBounds = LocalTextBounds();
        CRect frame = GetScaledPathBounds();
        if (!m_textBounds.IsRectEmpty())
            frame = UnionOf(frame, m_textBounds);
        GetTransform().ApplyToMaxRect(frame);
        // Rectangle 0 covers the path and the text, rectangle 1 the text alone, and rectangle 2
        // the text with its effects.
        SetCachedRect(0, frame);
        inked = m_textBounds;
        if (!inked.IsRectEmpty())
            GetTransform().ApplyToMaxRect(inked);
        SetCachedRect(1, inked);
    }
    // The solid's outline is read with the lock let go: the outline takes it itself.
    SetCachedRect(2, WithEffectsBounds(WithSolidBounds(inked)));
}

void CCurveTextDo::GeometryChanged()
{
    // Reports that arrive while a relayout is running are dropped; the method holding the guard
    // finishes the work itself.
    if (m_relayoutDepth > 0)
        return;
    UpdateDisplayPath(true);
    // Columns are refitted without composing, since measuring and drawing compose each text when
    // they need it.
    RelayoutPlaced(false);
    InvalidateRotationCenter();
    InvalidateCachedGeometry();
}

void CCurveTextDo::GetCurves(O2DPolyPolyCurve& curves) { AddGlyphOutlines(curves, -1); }

void CCurveTextDo::GetOutline(O2DPolyPolyCurve& target, bool)
{
    AddGlyphOutlines(target, kOutlineGlyphLimit);
    // The path is added after the glyphs, so an object whose text is empty still has an outline.
    target.Add(*GetTransformedCurves());
}

void CCurveTextDo::ConvertToCurves(DrawObjectList& out)
{
    // The placer is made before any text is locked in the loop, and it serves every run.
    const auto placer = MakePlacer();
    const O2DLtGeneral transform = GetTransform();
    for (int i = 0; i < GetTextCurveCount(); ++i) {
        CTextAtt* text = RunText(i);
        if (!text || GetCurveIndex(i) < 0)
            continue;
        // The text stays locked from composing until the visit ends, so its lines cannot change
        // while the glyphs are read.
        const auto guard = text->Lock();
        text->Compose();
        // Each glyph becomes a curve object with this object's look, in its own colour where it has one.
        CPlainTextCurvesGetter getter(out, &transform, this, false);
        getter.SetCurvePlacer(placer.get());
        getter.SetColumnIndex(unsigned(i));
        getter.VisitColumn(text->GetColumn());
    }
}

bool CCurveTextDo::HitTestText(const CTextAtt*, const CPoint& point, int tolerance)
{
    // The glyph boxes are local, so the point is brought into the same coordinates: with the
    // object moved by 100, a point at x 130 is tested at 30. Without an inverse nothing can be
    // hit.
    const auto inverse = GetTransform().GetInverse();
    if (!inverse)
        return false;
    CPoint local = point;
    inverse->ApplyTo(local);
    const auto placer = MakePlacer();
    for (int i = 0; i < GetTextCurveCount(); ++i) {
        CRect box = runGlyphBox(i, *placer, nullptr);
        // Checked before inflating, as the tolerance would otherwise give an empty run an area
        // that could be hit.
        if (box.IsRectEmpty())
            continue;
        box.InflateRect(tolerance, tolerance);
        if (box.PtInRect(local))
            return true;
    }
    return false;
}

void CCurveTextDo::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack))
        return;
    const auto placer = MakePlacer();
    const O2DLtGeneral transform = GetTransform();
    for (int i = 0; i < GetTextCurveCount(); ++i) {
        CTextAtt* text = RunText(i);
        if (!text || GetCurveIndex(i) < 0)
            continue;
        const auto guard = text->Lock();
        text->Compose();
        CCurveTextRenderer renderer(*stack, *placer, &transform);
        // The run number tells the placer which curve and start distance apply to this column.
        renderer.SetColumnIndex(unsigned(i));
        renderer.VisitColumn(text->GetColumn());
    }
}

void CCurveTextDo::RenderContent(RenderTargetContext* context)
{
    if (!Render(context) || !context->GetRenderTarget())
        return;
    OrvexGDI::IRenderTarget* target = context->GetRenderTarget();
    const auto placer = MakePlacer();
    const O2DLtGeneral transform = GetTransform();
    for (int i = 0; i < GetTextCurveCount(); ++i) {
        CTextAtt* text = RunText(i);
        if (!text || GetCurveIndex(i) < 0)
            continue;
        const auto guard = text->Lock();
        text->Compose();
        CCurveTextRendererTarget renderer(*target, *placer, &transform);
        renderer.SetDrawContext(dynamic_cast<const CBaseDrawContext*>(context));
        renderer.SetColumnIndex(unsigned(i));
        renderer.VisitColumn(text->GetColumn());
    }
}

// Moves, turns and shears change only the object transform. As soon as a scale is involved,
// ApplyScale moves it into the path and the runs are laid out again.
void CCurveTextDo::Transform(const O2DLtGeneral& t)
{
    O2DLtScale s(1.0);
    O2DLtGeneral rest;
    t.DecomposeScaleGeometrically(s, rest);
    if (O2DLtGeneral(s).IsIdentity()) {
        {
            std::lock_guard guard(GetLock());
            CFilledDo::Transform(t);
            UpdateDisplayPath(true);
        }
        InvalidateCachedGeometry();
        return;
    }
    // The scale goes into the path, so the glyphs keep their shape; a scale of both axes scales them too.
    std::lock_guard guard(GetLock());
    ApplyScale(t);
    // Stretching one axis lengthens the path and leaves the character size alone. Scaling both by
    // 2, without turning or shearing, doubles the characters too and notes that in m_textScale.
    const bool turnsOrShears = std::abs(t.GetShearX()) > 1e-9 || std::abs(t.GetM12()) > 1e-9 || std::abs(t.GetM21()) > 1e-9;
    if (!turnsOrShears && IsSignificantScale(s)) {
        ScaleStories(s.GetScaleX(), s.GetScaleY());
        m_textScale = O2DLtScale(m_textScale.GetScaleX() * s.GetScaleX(), m_textScale.GetScaleY() * s.GetScaleY());
        // ApplyScale has already refitted the runs, but the character size changed after that, so
        // they are composed again.
        RelayoutPlaced(true);
    }
    InvalidateCachedGeometry();
}

CPtr<CObjectPosition> CCurveTextDo::CreatePosition(const O2DLtGeneral& transform)
{
    std::lock_guard guard(GetLock());
    return MakePtr<CCurveTextPosition>(transform, CPtr<CBaseDo>(this), GetHost(), GetParent(), GetTransform(),
                                       m_scaleTransform, m_textScale);
}

void CCurveTextDo::ApplyPosition(const CObjectPosition& position)
{
    const auto* saved = dynamic_cast<const CCurveTextPosition*>(&position);
    if (!saved) {
        CFilledDo::ApplyPosition(position);
        GeometryChanged();
        return;
    }
    {
        std::lock_guard guard(GetLock());
        // Set directly and not through Transform, which would split and multiply the scale a
        // second time.
        SetTransform(saved->GetObjectTransform());
        m_scaleTransform = saved->GetScale();
        const O2DLtScale& textScale = saved->GetTextScale();
        if (IsUsableScale(m_textScale.GetScaleX()) && IsUsableScale(m_textScale.GetScaleY())) {
            // The stories are scaled by the ratio of saved to current scale: going back from 3 to
            // 1.5 applies 0.5.
            const O2DLtScale ratio(textScale.GetScaleX() / m_textScale.GetScaleX(),
                                   textScale.GetScaleY() / m_textScale.GetScaleY());
            if (IsSignificantScale(ratio))
                ScaleStories(ratio.GetScaleX(), ratio.GetScaleY());
        }
        // The stories now have the saved scale; so does the record of it, or a later restore would scale twice.
        m_textScale = textScale;
        UpdateDisplayPath(true);
        RelayoutPlaced(true);
    }
    InvalidateRotationCenter();
    InvalidateCachedGeometry();
    if (const CFill* transparency = position.GetTransparency())
        SetTransparency(transparency);
    if (const CFill* brush = position.GetBrushFill())
        SetBrushFill(brush, false, true);
    if (const CFill* pen = position.GetPenFill())
        SetPenFill(pen);
}

void CCurveTextDo::CopyFrom(CBaseDo* other)
{
    auto* source = dynamic_cast<CCurveTextDo*>(other);
    if (other == this || !other)
        return;
    // Copies the shared part for any kind of object. The path and the runs follow only when the
    // source is a curve text too.
    CFilledDo::CopyFrom(other);
    if (!source)
        return;
    std::vector<TextCurve> records;
    {
        // The runs are gathered under the source's lock with counted pointers, so the texts stay
        // alive while this object's records are changed.
        std::lock_guard guard(source->GetLock());
        for (int i = 0; i < int(source->m_textCurves.size()); ++i) {
            TextCurve record = source->m_textCurves[std::size_t(i)];
            record.TextAtts = CPtr<CTextAtt>(source->RunText(i));
            records.push_back(record);
        }
    }
    {
        std::lock_guard guard(GetLock());
        m_currentTextCurve = source->m_currentTextCurve;
        for (std::size_t j = 0; j < records.size(); ++j) {
            if (j >= m_textCurves.size())
                m_textCurves.emplace_back();
            TextCurve& mine = m_textCurves[j];
            mine.Curve = records[j].Curve;
            mine.StartOffset = records[j].StartOffset;
            mine.EndOffset = records[j].EndOffset;
            mine.VerticalAdjust = records[j].VerticalAdjust;
            if (j == 0) {
                // Run 0 must point to this object's own text in the base class, not to the
                // source's.
                mine.TextAtts = CPtr<CTextAtt>(RunText(0));
                continue;
            }
            if (!records[j].TextAtts) {
                if (mine.TextAtts)
                    mine.TextAtts->SetOwner(nullptr);
                mine.TextAtts = nullptr;
            } else if (mine.TextAtts) {
                // An existing text is overwritten in place and a missing one is cloned, so the two
                // objects never share a text.
                mine.TextAtts->Assign(*records[j].TextAtts);
            } else {
                mine.TextAtts = records[j].TextAtts->Clone();
            }
            // Taking over another text's contents can bring its settings along, so owner,
            // invalidater and layout are set up for this object again.
            if (mine.TextAtts)
                InstallRunText(*mine.TextAtts, int(j));
        }
        while (m_textCurves.size() > records.size()) {
            // The last remaining record is run 0, whose text belongs to the base class and must
            // keep its owner.
            if (m_textCurves.size() > 1 && m_textCurves.back().TextAtts)
                m_textCurves.back().TextAtts->SetOwner(nullptr);
            m_textCurves.pop_back();
        }
        m_curveLineStyle = CloneOrNone(source->m_curveLineStyle.get());
        m_curvePenFill = CloneOrNone(source->m_curvePenFill.get());
        m_curveTransparency = CloneOrNone(source->m_curveTransparency.get());
        m_created = source->m_created;
        m_reverse = source->m_reverse;
        m_rotate = source->m_rotate;
        m_style = source->m_style;
        m_presetMargin = source->m_presetMargin;
        SetTransform(source->GetTransform());
        m_scaleTransform = source->GetScaleTransform();
    }
    SetCurvesFrom(*source);
    GeometryChanged();
}

// ---- Persistence ----

bool CCurveTextDo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CFilledDo::GetProperties(node);
    const bool defaults = node->WritesDefaults();
    std::lock_guard guard(GetLock());
    // The path writes its properties straight into the object's node, and SetProperties reads them
    // from the same place.
    m_path->GetProperties(node);
    if (defaults || m_scaleTransform.GetScaleX() != 1.0 || m_scaleTransform.GetScaleY() != 1.0)
        node->PutValue("ScaleTransform", O2DLtGeneral(m_scaleTransform).ToVariant());
    if (m_curveLineStyle)
        WriteCurveTextChild<CLineStyle>(node, "CurveLineStyle", *m_curveLineStyle);
    if (m_curvePenFill)
        WriteCurveTextChild<CFill>(node, "CurvePenFill", *m_curvePenFill);
    if (m_curveTransparency)
        WriteCurveTextChild<CFill>(node, "CurveTransparency", *m_curveTransparency);
    if (defaults || m_style != kStyleFree)
        node->PutValue("StyleEnum", CVariant(qint32(m_style)));
    if (defaults || m_created)
        node->PutValue("Created", CVariant(m_created));
    if (defaults || m_reverse)
        node->PutValue("Reverse", CVariant(m_reverse));
    if (defaults || m_rotate)
        node->PutValue("Rotate", CVariant(m_rotate));
    // Written even when defaults are left out, unlike the flags above.
    node->PutValue("CurvePresetMargin", CVariant(m_presetMargin));
    if (defaults || !m_textCurves.empty())
        node->PutValue("NumTextCurves", CVariant(qint32(m_textCurves.size())));
    for (int i = 0; i < int(m_textCurves.size()); ++i) {
        const TextCurve& record = m_textCurves[std::size_t(i)];
        const QByteArray at = QByteArray::number(i);
        // Starts at 1, because ReadRecords takes run 0's text from the base class and not from a
        // child node.
        if (i >= 1 && record.TextAtts)
            WriteCurveTextChild<CTextAtt>(node, ("TextAtts_" + at).constData(), *record.TextAtts);
        // Curve 0 may be left out because ReadRecords takes a missing value as 0 for a node that
        // resets missing values.
        if (defaults || record.Curve != 0)
            node->PutValue(CurveTextKey("TextCurve_%1", i), CVariant(qint32(record.Curve)));
        if (defaults || record.StartOffset != 0.0)
            node->PutValue(CurveTextKey("StartOffset_%1", i), CVariant(record.StartOffset));
        if (defaults || record.EndOffset != 1.0)
            node->PutValue(CurveTextKey("EndOffset_%1", i), CVariant(record.EndOffset));
        if (defaults || record.VerticalAdjust != 0.0)
            node->PutValue(CurveTextKey("VerticalAdjust_%1", i), CVariant(record.VerticalAdjust));
    }
    return true;
}

bool CCurveTextDo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CFilledDo::SetProperties(node);
    const bool resets = node->ResetsMissing();
    {
        std::lock_guard guard(GetLock());
        auto path = std::make_unique<O2DPolyCurve>();
        // The former path is replaced only when the node holds a readable one. This has to come
        // before ReadRecords, which checks the curve numbers against the path.
        if (path->SetProperties(node))
            m_path = std::move(path);

        CVariant value;
        std::optional<O2DLtGeneral> scale;
        if (node->GetValue("ScaleTransform", value))
            scale = O2DLtGeneral::FromVariant(value);
        // Only the two diagonal factors are used. An unusable scale is treated like a missing one,
        // so it resets or keeps the former value.
        if (scale && IsUsableScale(scale->GetM11()) && IsUsableScale(scale->GetM22()))
            m_scaleTransform = O2DLtScale(scale->GetM11(), scale->GetM22());
        else if (resets)
            m_scaleTransform = O2DLtScale(1.0);

        ReadCurveTextChild<CLineStyle>(node, "CurveLineStyle", m_curveLineStyle);
        ReadCurveTextChild<CFill>(node, "CurvePenFill", m_curvePenFill);
        ReadCurveTextChild<CFill>(node, "CurveTransparency", m_curveTransparency);

        // The older key is looked up first and its number translated; the newer key is read only
        // when the older one is absent.
        if (const auto legacy = ReadCurveTextInt(node, "Style"))
            m_style = MapLegacyStyle(*legacy);
        else if (const auto style = ReadCurveTextInt(node, "StyleEnum"))
            m_style = *style;
        else if (resets)
            m_style = kStyleFree;
        for (auto [name, member] : {std::pair {"Created", &m_created}, std::pair {"Reverse", &m_reverse},
                                    std::pair {"Rotate", &m_rotate}}) {
            if (const auto flag = ReadCurveTextBool(node, name))
                *member = *flag;
            else if (resets)
                *member = false;
        }
        const auto margin = ReadCurveTextDouble(node, "CurvePresetMargin");
        // The margin multiplies line widths, so zero, negative and non-finite values are refused.
        if (margin && std::isfinite(*margin) && *margin > 0.0)
            m_presetMargin = *margin;
        else if (resets)
            m_presetMargin = 1.0;
        ReadRecords(node);
        m_currentTextCurve = m_textCurves.empty() ? -1 : 0;
        UpdateDisplayPath(true);
    }
    if (IsLegacyLayout(node))
        ConvertLegacyLayout();
    GeometryChanged();
    return true;
}

// Replaces all runs with those of the node. The caller holds the lock and has already read the
// base class part and the path, on which the checks here depend.
void CCurveTextDo::ReadRecords(IClassProperty* node)
{
    const bool resets = node->ResetsMissing();
    int count = 0;
    if (const auto read = ReadCurveTextInt(node, "NumTextCurves"))
        count = std::clamp(int(*read), 0, kMaxFileTextCurves);
    else if (resets)
        count = 1;
    else
        return;   // nothing said about the runs: they stay as they are
    // The old texts lose their owner before the records go, in case something else still holds
    // them. Run 0 is left to the base class.
    for (std::size_t i = 1; i < m_textCurves.size(); ++i)
        if (m_textCurves[i].TextAtts)
            m_textCurves[i].TextAtts->SetOwner(nullptr);
    m_textCurves.clear();
    for (int i = 0; i < count; ++i) {
        TextCurve record;
        if (i == 0) {
            record.TextAtts = CPtr<CTextAtt>(const_cast<CTextAtt*>(CFilledDo::GetTextAttsConst()));
        } else if (IClassProperty* child = node->GetChild(CurveTextKey("TextAtts_%1", i))) {
            if (CTextAtt* text = ReadChildObject<CTextAtt>(child))
                record.TextAtts = CPtr<CTextAtt>(text);
        }
        if (const auto curve = ReadCurveTextInt(node, CurveTextKey("TextCurve_%1", i)))
            record.Curve = *curve;
        else
            record.Curve = resets ? 0 : -1;
        const auto readOffset = [&](const char* name, double& field) {
            // A missing or non-finite value leaves the field at its initial value in the new
            // record.
            if (const auto v = ReadCurveTextDouble(node, CurveTextKey(name, i)); v && std::isfinite(*v))
                field = *v;
        };
        readOffset("StartOffset_%1", record.StartOffset);
        readOffset("EndOffset_%1", record.EndOffset);
        readOffset("VerticalAdjust_%1", record.VerticalAdjust);
        // A run is placed only on a curve the path has, and only with text to place.
        if (record.Curve < 0 || record.Curve >= m_path->GetSize() || !record.TextAtts)
            record.Curve = -1;
        if (record.TextAtts)
            InstallRunText(*record.TextAtts, i);
        m_textCurves.push_back(record);
    }
}
