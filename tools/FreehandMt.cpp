/*
 * Gathers the samples of a dragged stroke in client pixels and turns them at the release into a
 * fitted curve in the document. StrokeDrag runs the stroke: Start seeds the queues, Move feeds
 * AddSample, and Finish drains the queues, filters the points, fits them and commits.
 * StepSampleQueues moves waiting samples into the stroke, both at overlay passes and at the points
 * where Shift changes what they mean. The queues change under the tool lock, and painting copies
 * them under that lock before it draws. A committed stroke is kept with the document's change
 * position, which RefitLastStroke checks before it undoes the step and commits a new fit.
 */
#include "tools/FreehandMt.h"

#include "document/Layer.h"
#include "document/ObjectDefaults.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/StrokeBrushManager_Doc.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "tools/FreehandFit.h"
#include "tools/ToolDrag.h"
#include "view/DocChangeScope.h"
#include "view/SelectionEditScope.h"
#include "view/ui/TabletHandler.h"
#include "view/ui/VantilView.h"

#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <vector>

namespace {

constexpr unsigned kFreehandCreateText = 537;   // "Create Line"
constexpr unsigned kFreehandAppendText = 538;   // "Append Line"
constexpr unsigned kFreehandInsertText = 849;   // "Insert Line"
constexpr unsigned kFreehandDragStatus = 776;
constexpr unsigned kFreehandIdleStatus = 1266;
constexpr UINT kFreehandDrawCursor = 160;
constexpr UINT kFreehandNodeCursor = 162;
constexpr UINT kFreehandCloseCursor = 163;
constexpr UINT kFreehandSegmentCursor = 270;
// Tolerance from the press point within which a drag shows the closing cursor. It affects the
// cursor alone: buildPoints decides with half the hit size whether the curve is really closed.
constexpr int kFreehandCloseCursorPixels = 5;
constexpr int kFreehandSmoothnessMax = 100;

// True for a press on either end of the target. These modes join the stroke to the target's first
// curve; the other press modes go through commitNewStroke.
bool isExtendMode(int mode)
{
    return mode == CLineMt::kPressExtendStart || mode == CLineMt::kPressExtendEnd;
}

} // namespace

// The stroke under way, from the press to the release; its samples are the tool's.
class CFreehandMt::StrokeDrag : public CToolDrag {
public:
    StrokeDrag(CFreehandMt& tool, int mode) : m_tool(tool), m_mode(mode) {}

    void Start() override
    {
        // A press that yields a negative spread index is counted to spread 0, so the later
        // transform and selection get an index of at least 0.
        m_spread = std::max(m_tool.GetSpreadIndexAt(m_tool.GetDragStart()), 0);
        TabletHandler* tablet = TabletHandler::Current();
        StrokeSamples& samples = m_tool.m_samples;
        std::lock_guard lock(m_tool.GetToolLock());
        samples = StrokeSamples();
        // Must be set before takeTabletSamples below, which returns nothing while capture is
        // false. Without pen pressure, or when the capture cannot begin, the stroke runs on mouse
        // positions.
        samples.capture = m_tool.HasPenPressure() && tablet && tablet->BeginCapture();
        // A continued stroke begins exactly on the node it continues.
        CPoint start = m_tool.GetDragStart();
        if (isExtendMode(m_mode)) {
            // The hover point is in the target spread's coordinates, so it is brought to tile
            // space before it replaces the press point.
            start = m_tool.GetHoverPoint();
            m_tool.GetSpreadToTileTransform(m_tool.m_targetSpread, true).ApplyTo(start);
        }
        // The pen's packets since the press count from the start point on, with the press's pressure.
        StrokeSample first{m_tool.tileToClient(start)};
        std::vector<StrokeSample> pressed = m_tool.takeTabletSamples();
        // Only the pressure of the first packet is used. Its position gives way to the start
        // point, so the loop below begins at index 1.
        if (!pressed.empty())
            first.pressure = pressed.front().pressure;
        samples.stroke.push_back(first);
        for (size_t i = 1; i < pressed.size(); ++i)
            samples.stroke.push_back(pressed[i]);
        // The overlay's queue starts with the stroke's last sample, so that the first new piece is
        // drawn from there.
        samples.toDraw.push_back(samples.stroke.back());
    }

    void Move(UINT flags) override
    {
        const StrokeSamples& samples = m_tool.m_samples;
        // While the pointer has not left the press point and nothing has been added, no sample is
        // taken. Once the stroke has grown, coming back to the press point counts like any other
        // position.
        if (m_tool.GetDragCurrent() == m_tool.GetDragStart() && samples.stroke.size() == 1 && samples.fresh.empty())
            return;
        const bool straight = (flags & MK_SHIFT) != 0;
        // The samples taken before Shift went down stay in the stroke, however late the overlay's pass.
        if (straight && !samples.straight)
            m_tool.StepSampleQueues();
        {
            std::lock_guard lock(m_tool.GetToolLock());
            m_tool.m_samples.straight = straight;
        }
        m_tool.AddSample(m_tool.GetDragCurrent());
    }

    void Finish(UINT flags) override
    {
        // Takes the release position as a last sample, under the same Shift rule as the moves
        // before it.
        Move(flags);
        StrokeSamples& samples = m_tool.m_samples;
        {
            // What waits joins the stroke; with Shift the release point ends it with a straight stretch.
            std::lock_guard lock(m_tool.GetToolLock());
            samples.straight = false;
        }
        // With the flag cleared this pass empties the waiting queue into the stroke, including the
        // sample a straight stretch was holding back.
        m_tool.StepSampleQueues();
        {
            std::lock_guard lock(m_tool.GetToolLock());
            // The release point takes the pressure of the sample before it, as it has none of its
            // own. appendSample drops it if the stroke already ends there.
            if ((flags & MK_SHIFT) && !samples.stroke.empty())
                m_tool.appendSample({m_tool.tileToClient(m_tool.GetDragCurrent()), samples.stroke.back().pressure});
        }
        // endCapture reads the capture flag from the samples, so it has to come before
        // clearSamples.
        endCapture();
        KeptStroke kept;
        kept.mode = m_mode;
        kept.spread = m_spread;
        kept.closesTarget = m_tool.IsNearTargetEnd(m_mode);
        // The transform is stored with the client points, so that a later fit places the stroke
        // where it was drawn even if the view has been scrolled or zoomed since.
        kept.clientToSpread = m_tool.GetScreenToSpreadTransform(m_spread, true);
        std::vector<StrokePressure> pressures;
        const bool built = buildPoints(kept, pressures);
        // Copied out because clearSamples resets the flag, while the pressure curve is built only
        // after the fit.
        const bool capture = samples.capture;
        clearSamples();
        if (!built)
            return;
        O2DCurve curve;
        if (!FitFreehandCurve(curve, kept.clientPoints, m_tool.GetSmoothness(), kept.clientToSpread, kept.closed))
            return;
        // Dropped for each fitted stroke, so that a stroke drawn with the mouse does not take on
        // the pressure of an earlier one.
        m_tool.m_pressureCurve.reset();
        if (capture) {
            auto pressure = std::make_unique<O2DDblCurve>();
            if (BuildPressureCurve(pressures, TabletHandler::kFullPressure, *pressure))
                m_tool.m_pressureCurve = std::move(pressure);
        }
        // commitStroke fills kept.target with the curve it edited, or null for a new object. Only
        // a stroke that reached the document is kept for fitting again.
        if (m_tool.commitStroke(curve, m_mode, m_spread, kept.closesTarget, kept.target))
            m_tool.keepStroke(std::move(kept));
    }

    void Cancel() override
    {
        endCapture();
        clearSamples();
    }

private:
    void clearSamples()
    {
        std::lock_guard lock(m_tool.GetToolLock());
        m_tool.m_samples = StrokeSamples();
    }

    void endCapture()
    {
        // Ends the tablet's capture only if this stroke began one.
        if (!m_tool.m_samples.capture)
            return;
        if (TabletHandler* tablet = TabletHandler::Current())
            tablet->EndCapture();
    }

    // The stroke's points without repeats, closed when it ends where it began; false for a stroke too small to
    // be a line.
    bool buildPoints(KeptStroke& kept, std::vector<StrokePressure>& pressures) const
    {
        // A start value no real sample is expected to round to, so that the first sample is kept.
        CPoint last(INT_MIN, INT_MIN);
        O2DArrayPoint spreadPoints;
        for (const StrokeSample& sample : m_tool.m_samples.stroke) {
            O2DDblPoint at = sample.at;
            kept.clientToSpread.ApplyTo(at);
            // Repeats are judged in whole spread units, not in pixels: samples at x 10.2 and 10.4
            // with the same y both round to 10, and the second is dropped. Only neighbours are
            // compared, so a stroke may cross a point it passed earlier. The client points that
            // are kept stay unrounded for the fit.
            const CPoint rounded(int(std::lround(at.x)), int(std::lround(at.y)));
            if (rounded == last)
                continue;
            last = rounded;
            spreadPoints.Add(rounded);
            kept.clientPoints.Add(sample.at);
            // Pressure is recorded for the kept points alone, at their unrounded spread position,
            // so both lists run in step until the closing point is added.
            pressures.push_back({at, sample.pressure});
        }
        const int count = kept.clientPoints.GetSize();
        if (count < 2)
            return false;
        double left = kept.clientPoints[0].x, right = left, top = kept.clientPoints[0].y, bottom = top;
        for (const O2DDblPoint& p : kept.clientPoints.GetData()) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        const CSize least = m_tool.GetMinScreenSize();
        if (right - left <= least.cx && bottom - top <= least.cy)
            return false;
        const O2DDblPoint first = kept.clientPoints[0];
        const O2DDblPoint end = kept.clientPoints[count - 1];
        const double half = m_tool.GetHitSize() / 2.0;
        // Each axis is tested on its own: with a hit size of 8, ends 4 pixels apart in x and in y
        // still close the stroke. Two points never close, as they would only run back along
        // themselves. The first point is added again so that the outline ends exactly where it
        // began.
        if (count > 2 && std::abs(first.x - end.x) <= half && std::abs(first.y - end.y) <= half) {
            kept.clientPoints.Add(first);
            kept.closed = true;
        }
        return true;
    }

    CFreehandMt& m_tool;
    int m_mode;
    // The spread under the press, used for the transform to spread coordinates and for a new line.
    int m_spread = 0;
};

// Both notifications of the smoothness box, the execute one and code 0, go to the same handler. A
// second one with an unchanged value does nothing, since SetSmoothness compares first.
BEGIN_MESSAGE_MAP(CFreehandMt, CLineMt)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CFreehandMt::kSmoothnessControl, &CFreehandMt::OnSmoothnessNotify)
    ON_NOTIFY(0, CFreehandMt::kSmoothnessControl, &CFreehandMt::OnSmoothnessNotify)
    ON_UPDATE_COMMAND_UI(CFreehandMt::kSmoothnessControl, &CFreehandMt::OnUpdateSmoothness)
    ON_UPDATE_COMMAND_UI(CFreehandMt::kSmoothnessCaption, &CFreehandMt::OnUpdateSmoothnessCaption)
END_MESSAGE_MAP()

CFreehandMt::CFreehandMt() = default;
CFreehandMt::~CFreehandMt() = default;

void CFreehandMt::OnActivate()
{
    CLineMt::OnActivate();
}

void CFreehandMt::OnDeactivate()
{
    // The hit mode and the target are let go before the base class deactivates. The kept stroke
    // stays, so whether it can be fitted again still depends only on the document's change
    // position.
    SetHitMode(HitMode::None);
    ReleaseExtendTarget();
    CLineMt::OnDeactivate();
}

void CFreehandMt::InitContextBarControl(CXTPControl* control)
{
    CLineMt::InitContextBarControl(control);
    // The control id is also the string id of its caption.
    if (control && control->GetID() == int(kSmoothnessCaption))
        control->SetCaption(LoadResString(kSmoothnessCaption));
}

std::unique_ptr<CToolDrag> CFreehandMt::MakeDrag(int hitMode)
{
    // Relies on the press modes being consecutive from kPressNewLine to kPressInnerNode. A press
    // mode placed in between would start a stroke too; those outside go to the line tool.
    if (hitMode >= kPressNewLine && hitMode <= kPressInnerNode)
        return std::make_unique<StrokeDrag>(*this, hitMode);
    return CLineMt::MakeDrag(hitMode);
}

// ---- Samples ----

void CFreehandMt::AddSample(const CPoint& point)
{
    // The packets are fetched before the lock is taken. With capture on the point itself adds no
    // sample and only updates the mouse position.
    std::vector<StrokeSample> taken = m_samples.capture ? takeTabletSamples() : std::vector<StrokeSample>();
    if (!m_samples.capture)
        taken.push_back({tileToClient(point)});
    std::lock_guard lock(GetToolLock());
    m_samples.mouse = tileToClient(point);
    // Only the latest capture counts while Shift holds a straight stretch.
    if (m_samples.straight && !m_samples.stroke.empty())
        m_samples.fresh.clear();
    m_samples.fresh.insert(m_samples.fresh.end(), taken.begin(), taken.end());
}

void CFreehandMt::StepSampleQueues()
{
    std::lock_guard lock(GetToolLock());
    StrokeSamples& samples = m_samples;
    // A straight stretch keeps its end waiting, so that moving the pointer swings one line instead
    // of adding corners. Only a stroke with no sample yet takes the waiting ones, to have a start
    // for the stretch.
    if (samples.straight) {
        if (samples.stroke.empty())
            for (const StrokeSample& sample : samples.fresh)
                appendSample(sample);
        if (samples.toDraw.empty())
            samples.toDraw = samples.fresh;
        return;
    }
    // The last sample drawn stays as the start of the next piece. With toDraw holding a, b, c and
    // fresh holding d, e, the result is c, d, e, and the stroke gains d and e.
    if (samples.toDraw.size() > 1)
        samples.toDraw.erase(samples.toDraw.begin(), samples.toDraw.end() - 1);
    for (const StrokeSample& sample : samples.fresh) {
        appendSample(sample);
        samples.toDraw.push_back(sample);
    }
    samples.fresh.clear();
}

void CFreehandMt::UpdateDragRects()
{
    CLineMt::UpdateDragRects();
    StepSampleQueues();
}

void CFreehandMt::GetStrokePoints(std::vector<O2DDblPoint>& out, std::optional<O2DDblPoint>& band) const
{
    // The caller must hold the tool lock, as the queues are read here without taking it.
    for (const StrokeSample& sample : m_samples.stroke)
        out.push_back(sample.at);
    // The waiting sample is the loose end of the stretch, so it is returned as the band and not as
    // a stroke point.
    if (m_samples.straight && !m_samples.fresh.empty() && !m_samples.stroke.empty()) {
        band = m_samples.fresh.back().at;
        return;
    }
    // Samples not yet stepped are drawn with the stroke.
    for (const StrokeSample& sample : m_samples.fresh)
        out.push_back(sample.at);
    if (KeyState::IsDown(VK_SHIFT) && !m_samples.stroke.empty())
        band = m_samples.mouse;
}

O2DDblPoint CFreehandMt::tileToClient(const CPoint& tile) const
{
    O2DDblPoint p(tile.x, tile.y);
    GetTileToScreenTransform().ApplyTo(p);
    return p;
}

std::vector<CFreehandMt::StrokeSample> CFreehandMt::takeTabletSamples() const
{
    std::vector<StrokeSample> out;
    TabletHandler* tablet = TabletHandler::Current();
    CVantilView* view = GetView();
    if (!m_samples.capture || !tablet || !view || !view->GetViewport())
        return out;
    for (const PenSample& sample : tablet->TakeSamples()) {
        // The packets carry global screen positions; the stroke is kept in the viewport's client
        // pixels.
        const QPoint client = view->GetViewport()->mapFromGlobal(QPoint(sample.x, sample.y));
        out.push_back({O2DDblPoint(client.x(), client.y()), sample.pressure});
    }
    return out;
}

void CFreehandMt::appendSample(const StrokeSample& sample)
{
    std::vector<StrokeSample>& stroke = m_samples.stroke;
    // Compares exact positions, so a repeat with a different pressure is dropped too. The closer
    // filtering in spread units waits until buildPoints.
    if (!stroke.empty() && stroke.back().at.x == sample.at.x && stroke.back().at.y == sample.at.y)
        return;
    stroke.push_back(sample);
}

// ---- Smoothness ----

int CFreehandMt::GetStrokeHalfWidth() const { return std::max(1, PixelsToTile(1)) / 2; }

int CFreehandMt::GetSmoothness() const
{
    const CPreferences* preferences = CPreferences::Instance();
    // 25 stands in when there are no preferences. A tool that overrides this to read its own
    // setting has to override SetSmoothnessPreference as well, since SetSmoothness compares and
    // fits again through this getter.
    return preferences ? preferences->GetFreehandSmoothness() : 25;
}

void CFreehandMt::SetSmoothnessPreference(int value)
{
    if (CPreferences* preferences = CPreferences::Instance())
        preferences->SetFreehandSmoothness(value);
}

void CFreehandMt::SetSmoothness(int value)
{
    // Clamped before the comparison, so 130 becomes 100, and if 100 is already set nothing is
    // stored or fitted again.
    value = std::clamp(value, 0, kFreehandSmoothnessMax);
    if (value == GetSmoothness())
        return;
    SetSmoothnessPreference(value);
    RefitLastStroke();
}

void CFreehandMt::OnSmoothnessNotify(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    OCUnit value;
    if (!edit || !edit->GetUnitCtrl() || !edit->GetUnitCtrl()->GetValue(value))
        return;
    // The value is read in the box's output unit and rounded to a whole number. A box that gives
    // no valid value leaves the smoothness alone.
    SetSmoothness(int(std::lround(value.GetValue(edit->GetOutputUnit().type))));
}

void CFreehandMt::OnUpdateSmoothness(CCmdUI* ui)
{
    ui->Enable(TRUE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
    // The box is left alone while it has the focus, so that an update does not overwrite what is
    // being typed.
    if (edit && !edit->HasFocus())
        edit->SetValue(OCUnit(GetSmoothness(), edit->GetOutputUnit()), true);
}

void CFreehandMt::OnUpdateSmoothnessCaption(CCmdUI* ui) { ui->Enable(TRUE); }

// ---- Committing and fitting again ----

bool CFreehandMt::commitStroke(const O2DCurve& curve, int mode, int spread, bool closesTarget,
                               CPtr<CPolyCurveDo>& edited)
{
    // Null after a successful commit means that a new object was made, and RefitLastStroke relies
    // on that to choose between selecting a target and clearing the selection.
    edited = nullptr;
    if (isExtendMode(mode)) {
        edited = GetExtendTarget();
        return commitAppendStroke(curve, mode, closesTarget);
    }
    return commitNewStroke(curve, spread, edited);
}

bool CFreehandMt::commitNewStroke(const O2DCurve& curve, int spread, CPtr<CPolyCurveDo>& edited)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!view || !document)
        return false;
    const CPtr<CPolyCurveDo> target = GetExtendTarget();
    // Setting the stroke into the target is tried only on the target's own spread; -1 leads on to
    // a new object.
    const int spliceInto = target && m_targetSpread == spread ? FindSpliceTarget(curve) : -1;
    if (spliceInto >= 0) {
        CSelectionEditScope scope(document, LoadResString(kFreehandInsertText));
        O2DPolyCurve& curves = target->BeginEdit();
        SpliceCurve(curves.GetAt(spliceInto), curve);
        target->EndEdit();
        view->InvalidateSelection();
        edited = target;
        return true;
    }
    auto object = MakePtr<CPolyCurveDo>(curve);
    ApplyNewCurveDefaults(*object, curve.IsClosed());
    if (UsesBrushStroke())
        applyBrushStroke(*object, curve.IsClosed());
    // Comes after the defaults and the brush stroke, because the pressure is added to the line
    // style the object has by then.
    attachPressure(*object);
    view->InsertNewObject(document, CPtr<CBaseDo>(object), LoadResString(kFreehandCreateText), nullptr, false, false);
    CSelection* selection = GetSelection();
    if (selection && !GetSelectOnCreate()) {
        // "Select-on-Create" is off: the new line is left unselected.
        const CDocChangeScope change(document);
        selection->RemoveAll();
        view->InvalidateSelection();
        return true;
    }
    // Selected, so that the next stroke from its end continues it.
    if (selection)
        selection->SelectOnlyOnSpread(CPtr<CBaseDo>(object), spread);
    view->InvalidateSelection();
    // The new line becomes the target at once, without waiting for the selection to be examined
    // again. With "Select-on-Create" off the return above skips this.
    m_extendTarget = object;
    m_targetSpread = spread;
    return true;
}

bool CFreehandMt::commitAppendStroke(const O2DCurve& curve, int mode, bool closesTarget)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    const CPtr<CPolyCurveDo> target = GetExtendTarget();
    if (!OC_VERIFY(view && document && target))
        return false;
    {
        CSelectionEditScope scope(document, LoadResString(kFreehandAppendText));
        O2DPolyCurve& curves = target->BeginEdit();
        // Only the first curve of the target is continued, whatever others it holds. The mode
        // tells which of its ends the stroke joins.
        if (curves.GetSize() > 0) {
            O2DCurve& first = curves.GetAt(0);
            if (mode == kPressExtendEnd)
                JoinAtCurveEnd(first, curve);
            else
                JoinAtCurveStart(first, curve);
            // Closing comes after the join, so that it links the stroke's free end to the target's
            // other end.
            if (closesTarget)
                first.AddClose();
        }
        target->EndEdit();
    }
    view->InvalidateSelection();
    return true;
}

void CFreehandMt::applyBrushStroke(CPolyCurveDo& object, bool closed) const
{
    const CObjectDefaults& defaults = CObjectDefaults::Of(GetDocument());
    defaults.ApplyTo(&object, closed, true);
    // The defaults just applied may have brought a fill, so it is replaced with none when new
    // lines are not to be filled.
    if (!GetFillOnCreate()) {
        const CFillNone none;
        object.SetBrushFill(&none, false, false);
    }
    const OrvexGDI::CLineStyleStroke* stroke = defaults.GetLineStyleStroke();
    if (!stroke)
        return;
    object.SetLineStyle(stroke, unsigned(CLineStyle::MaskAll));
    // The project keeps the brush, so that the line finds it by id once saved and opened again.
    auto* style = dynamic_cast<OrvexGDI::CLineStyleStroke*>(object.GetLineStyle());
    // The style is read back from the object, since the brush and its manager belong to the style
    // the object now holds.
    StrokeBrushManager_Doc* brushes = GetDocument() ? GetDocument()->GetStrokeBrushManager() : nullptr;
    if (!style || !brushes)
        return;
    if (OrvexGDI::CStroke_Brush* brush = style->GetStroke().GetBrush())
        brushes->Add(CPtr<OCCryptoObject>(brush));
    style->GetStroke().SetManager(brushes);
}

void CFreehandMt::attachPressure(CPolyCurveDo& object) const
{
    const CLineStyle* style = object.GetLineStyle();
    // Two points are a straight line from the first pressure to the last: no profile worth keeping.
    if (!style || style->IsNone() || !m_pressureCurve || m_pressureCurve->GetPointCount() <= 2)
        return;
    const CPressureProfile* own = style->GetPressureProfile();
    // Starts from a copy of the style's own profile where there is one, so that only the curve in
    // it is replaced.
    auto profile = own ? std::make_unique<CPressureProfile>(*own) : std::make_unique<CPressureProfile>();
    profile->SetProfile(*m_pressureCurve);
    std::unique_ptr<CLineStyle> withPressure = style->Clone();
    withPressure->AssignPressureProfile(std::move(profile));
    // The mask limits the change to the pressure, so width, colour and the rest of the object's
    // line style stay as they are.
    object.SetLineStyle(withPressure.get(), CLineStyle::MaskPressure);
}

void CFreehandMt::keepStroke(KeptStroke kept)
{
    CVantilDoc* document = GetDocument();
    // Read after the commit, so it includes the stroke's own step. Taken earlier, it would never
    // match in CanRefitLastStroke.
    kept.changePos = document ? document->GetCmdStack()->GetChangePos() : 0;
    m_kept = std::move(kept);
}

bool CFreehandMt::CanRefitLastStroke() const
{
    const CVantilDoc* document = GetDocument();
    // An equal change position means that the step on top of the stack is still the stroke's own,
    // so the undo in RefitLastStroke cannot take back some other edit.
    return m_kept && document && document->GetCmdStack()->CanUndo()
           && document->GetCmdStack()->GetChangePos() == m_kept->changePos;
}

bool CFreehandMt::RefitLastStroke()
{
    if (!CanRefitLastStroke()) {
        // Another edit came after the stroke: its samples no longer describe what is there.
        m_kept.reset();
        return false;
    }
    O2DCurve curve;
    // The fit is tried before the undo, so a failed fit leaves the document and the kept stroke
    // untouched.
    if (!FitFreehandCurve(curve, m_kept->clientPoints, GetSmoothness(), m_kept->clientToSpread, m_kept->closed))
        return false;
    CVantilDoc* document = GetDocument();
    // The stroke's own step gives way to the stroke fitted again, so that one undo still takes the whole
    // stroke back.
    if (!document->GetCmdStack()->Undo())
        return false;
    // Works on a copy, because commitStroke overwrites the target in it and m_kept is replaced
    // only once the commit has succeeded.
    KeptStroke kept = *m_kept;
    // The curve the stroke changed is the target again; a stroke that made a curve makes a new one.
    CSelection* selection = GetSelection();
    // commitStroke finds its curve through the extend target, which UpdateExtendTarget sets from
    // the selection, so the selection must be put right first. m_pressureCurve is still that of
    // the last stroke, so a new line gets the same pressure again.
    if (selection) {
        if (kept.target)
            selection->SelectOnlyOnSpread(CPtr<CBaseDo>(kept.target), kept.spread);
        else
            selection->RemoveAll();
    }
    UpdateExtendTarget();
    if (!commitStroke(curve, kept.mode, kept.spread, kept.closesTarget, kept.target)) {
        m_kept.reset();
        return false;
    }
    // Records the new change position, so that the smoothness can be changed time after time for
    // the same stroke.
    keepStroke(std::move(kept));
    return true;
}

// ---- Feedback ----

void CFreehandMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    std::vector<O2DDblPoint> points;
    std::optional<O2DDblPoint> band;
    {
        // The points are copied under the lock and drawn after it is released. Any other drag
        // leaves them empty and falls back to the line tool's feedback.
        std::lock_guard lock(GetToolLock());
        if (dynamic_cast<const StrokeDrag*>(GetDrag()))
            GetStrokePoints(points, band);
    }
    if (!context || points.empty()) {
        CLineMt::RenderToolFeedback(context);
        return;
    }
    const O2DLtGeneral toTile = GetScreenToTileTransform();
    std::vector<POINT> line;
    line.reserve(points.size() + 1);
    for (O2DDblPoint p : points) {
        toTile.ApplyTo(p);
        line.push_back({int(std::lround(p.x)), int(std::lround(p.y))});
    }
    const int width = std::max({1, PixelsToTile(1), 2 * GetStrokeHalfWidth()});
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(224), double(width)));
    // A single sample makes no line, yet it can still be the start of the straight stretch below.
    if (line.size() > 1)
        context->PolyLine(line.data(), int(line.size()));
    if (band) {
        O2DDblPoint end = *band;
        toTile.ApplyTo(end);
        const POINT stretch[] = {line.back(), {int(std::lround(end.x)), int(std::lround(end.y))}};
        context->PolyLine(stretch, 2);
    }
}

CRect CFreehandMt::GetFeedbackBounds() const
{
    CRect bounds = CLineMt::GetFeedbackBounds();
    std::vector<O2DDblPoint> points;
    std::optional<O2DDblPoint> band;
    {
        std::lock_guard lock(GetToolLock());
        if (dynamic_cast<const StrokeDrag*>(GetDrag()))
            GetStrokePoints(points, band);
    }
    // The end of the straight stretch is added to the points here, as the bounds must cover it as
    // well.
    if (band)
        points.push_back(*band);
    if (points.empty())
        return bounds;
    const O2DLtGeneral toTile = GetScreenToTileTransform();
    CRect stroke;
    bool first = true;
    for (O2DDblPoint p : points) {
        toTile.ApplyTo(p);
        const CPoint at(int(std::lround(p.x)), int(std::lround(p.y)));
        // The first point seeds the box, so that the default rectangle's corner does not stretch
        // it.
        if (first)
            stroke = CRect(at, at);
        stroke.left = std::min(stroke.left, at.x);
        stroke.top = std::min(stroke.top, at.y);
        stroke.right = std::max(stroke.right, at.x);
        stroke.bottom = std::max(stroke.bottom, at.y);
        first = false;
    }
    // The margin covers the pen's width, which spreads to both sides of the points.
    const int grow = PixelsToTile(3) + GetStrokeHalfWidth();
    stroke.InflateRect(grow, grow);
    bounds.UnionRect(bounds, stroke);
    return bounds;
}

bool CFreehandMt::GetCursor(HCURSOR& out) const
{
    const bool drawing = m_hitMode >= kPressNewLine && m_hitMode <= kPressInnerNode;
    // The node-edit key hands the cursor to the node tool only between strokes; pressing it during
    // a stroke changes nothing.
    if (IsNodeEditKeyDown() && !drawing)
        return CCurveNodeMt::GetCursor(out);
    // The order decides: a node comes before a segment, and both before the closing cursors. A
    // continued stroke closes near the target's other end, any other stroke near its own press
    // point.
    UINT id = kFreehandDrawCursor;
    if (m_hitMode == kHitNode)
        id = kFreehandNodeCursor;
    else if (m_hitMode == kHitSegment)
        id = kFreehandSegmentCursor;
    else if (isExtendMode(m_hitMode) && IsNearTargetEnd(m_hitMode))
        id = kFreehandCloseCursor;
    else if (drawing && IsDragging() && ArePointsWithinTolerance(GetDragStart(), GetDragCurrent(), kFreehandCloseCursorPixels))
        id = kFreehandCloseCursor;
    out = LoadCursor(id);
    return true;
}

bool CFreehandMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    // Unlike the cursor, the drawing text also needs a drag under way, so a press mode alone shows
    // the idle text.
    const bool drawing = IsDragging() && m_hitMode >= kPressNewLine && m_hitMode <= kPressInnerNode;
    if (IsNodeEditKeyDown() && !drawing)
        return CCurveNodeMt::GetStatusText(out, frame);
    out = OCVersionString(drawing ? kFreehandDragStatus : kFreehandIdleStatus);
    return true;
}
