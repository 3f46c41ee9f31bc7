/*
 * Puts text on a selected curve or shape, lets its runs be typed in and shifted by handles, and
 * edits the path itself in a second mode. Presses are projected onto the measured path, which
 * gives a curve index and a fraction of that curve's length, the form run offsets are kept in. A
 * hit test sets the hit mode that the press, the drags, the cursor and the status text then read,
 * so it has to come first. While m_curveMode is set, keys, drawing and presses on the path go to
 * an inner CCurveNodeMt, and m_nodePress marks a press whose moves and release must follow it
 * there. Presses elsewhere go to the text or hand the page back to another text tool.
 */
#include "tools/CurvedTextMt.h"

#include "commands/CmdCurveTextEdit.h"
#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/ArtTextDo.h"
#include "objects/CurveTextDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/TransformSession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine_ui/Caret.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/KeyState.h"
#include "render/CurveMetrics.h"
#include "text/CurveTextRenderer.h"
#include "text/CurvedTextSelectionHighlighter.h"
#include "text/TextAtt.h"
#include "text/ui/CurveTextInsert.h"
#include "tools/CurveNodeMt.h"
#include "tools/HandleDrag.h"
#include "tools/ToolDrag.h"
#include "view/DocChangeScope.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr unsigned kCurvedTextUndo = 782;             // "Curve Text"
constexpr unsigned kCurvedTextStartUndo = 1110;       // "edit curve text Start Pos"
constexpr unsigned kCurvedTextEndUndo = 1147;         // "edit curve text end pos"
constexpr unsigned kCurvedTextAdjustUndo = 1175;      // "edit curve text vertical adjust"
constexpr unsigned kCurvedTextEditTextStatus = 1360;  // "|Click| to Edit Text"
constexpr unsigned kCurvedTextEditCurveStatus = 1359; // "|Click| to Edit Curve"
constexpr UINT kCurvedTextOnCurveCursor = 238;
constexpr int kCurvedTextCurveHelpTopic = 11;
// The curve mode's bar (0 starts a group): corners, then nodes and the curve, then closing and breaking.
constexpr int kCurvedTextCurveBar[] = {32896, 32893, 32894, 32895, 1606, 0,     32890,
                                       32998, 32999, 32846, 0,     32891, 32892};
constexpr UINT kCurvedTextStartCursor = 12148;
constexpr UINT kCurvedTextEndCursor = 12150;
constexpr UINT kCurvedTextAdjustCursor = 12149;
constexpr UINT kCurvedTextNewRunCursor = 12151;
constexpr int kCurvedTextPathTolerancePixels = 4;
constexpr int kCurvedTextAdjustBackPixels = 10;
constexpr BYTE kCurvedTextHandleAlpha = 192;
// HandleDrag passes its hit mode unconverted to CCmdCurveTextEdit, so the two sets of constants
// must stay equal; renumbering one alone stops the build here.
static_assert(CCurvedTextMt::kHitStartMarker == CCmdCurveTextEdit::kStartPosition
              && CCurvedTextMt::kHitEndMarker == CCmdCurveTextEdit::kEndPosition
              && CCurvedTextMt::kHitVerticalAdjust == CCmdCurveTextEdit::kVerticalAdjust);

// Measures the object's path afresh at each call; null when the object has no usable path or an
// empty one. The caller has to hold the returned pointer for as long as it uses a curve record
// taken from it.
std::shared_ptr<CurveMetrics> curvedTextMetricsOf(CBaseDo& object)
{
    O2DPolyCurve path;
    if (!GetTextPathOf(object, path) || path.GetSize() == 0)
        return nullptr;
    auto metrics = std::make_shared<CurveMetrics>();
    metrics->Build(path);
    return metrics;
}

// The unit vectors along the path and to the right of travel (on screen, y down) for a direction angle.
O2DDblPoint curvedTextAlong(double angle) { return O2DDblPoint(std::cos(angle), -std::sin(angle)); }
// At angle 0 the along vector is (1, 0) and this one is (0, 1), down the screen; at a quarter turn
// along is (0, -1), up the screen, and this one is (1, 0).
O2DDblPoint curvedTextAcross(double angle) { return O2DDblPoint(std::sin(angle), std::cos(angle)); }

// Goes from base by a distance along the path direction and one across it, then rounds to whole
// units. With base (100, 100), angle 0, along -10 and across 5 the result is (90, 105).
CPoint curvedTextPlace(const CPoint& base, double angle, double along, double across)
{
    const O2DDblPoint a = curvedTextAlong(angle);
    const O2DDblPoint n = curvedTextAcross(angle);
    return CPoint(LONG(std::lround(base.x + a.x * along + n.x * across)),
                  LONG(std::lround(base.y + a.y * along + n.y * across)));
}

// How many page units one unit of the object's own path measures along a curve.
double curvedTextPageScale(const CCurveTextDo& object, const CurveMetrics& metrics, int curve)
{
    const CurveMetricsCurve* record = metrics.GetCurve(curve);
    const double local = object.GetCurveLength(curve);
    // A curve 200 long in the object's own units and 400 on the page gives 2.0. A missing record
    // or a zero local length gives 1.0, so that nothing is divided by zero.
    return record && local > 0.0 ? record->GetLength() / local : 1.0;
}

} // namespace

// ---- Free helpers ----

bool GetTextPathOf(CBaseDo& object, O2DPolyCurve& path)
{
    // Curve objects are tried before shapes, and path is written only where the function goes on
    // to return true, so a refused object leaves the caller's path as it was.
    if (auto* curves = dynamic_cast<CCurveEditInterface*>(&object)) {
        // An object with editable curves that is neither of these classes is refused here and does
        // not reach the shape test below.
        if (!dynamic_cast<CPolyCurveDo*>(&object) && !dynamic_cast<CCurveTextDo*>(&object))
            return false;
        const CPtr<O2DPolyCurve> transformed = curves->GetTransformedCurves();
        if (!transformed)
            return false;
        path = *transformed;
        return true;
    }
    if (dynamic_cast<CQShapeDo*>(&object)) {
        O2DPolyPolyCurve curves;
        object.GetCurves(curves);
        // The shape's nested curves are laid out in one flat list: groups of 2 and 3 curves become
        // indexes 0 to 4. The curve indexes that projections and runs use count in this list, so
        // the order must not change.
        path = O2DPolyCurve();
        for (int i = 0; i < curves.GetSize(); ++i)
            for (int j = 0; j < curves.GetAt(i).GetSize(); ++j)
                path.Add(curves.GetAt(i).GetAt(j));
        return true;
    }
    return false;
}

// Finds the place on the path nearest to the point. A negative onlyCurve searches all curves,
// another value just that one; the result is empty when no curve yields a projection.
std::optional<CurveProjection> ProjectOntoPath(const CurveMetrics& metrics, const CPoint& point, int onlyCurve)
{
    std::optional<CurveProjection> best;
    for (int curve = 0; curve < metrics.GetCurveCount(); ++curve) {
        if (onlyCurve >= 0 && curve != onlyCurve)
            continue;
        double along = 0.0;
        double distance = std::numeric_limits<double>::max();
        if (!metrics.ProjectPoint(curve, point, &distance, -1, -1, &along))
            continue;
        const auto at = metrics.GetPointAtDistance(curve, along, 0.0, 0.0);
        if (!at)
            continue;
        // The distance kept is measured to the point that the found length leads back to, not
        // taken from ProjectPoint, so it belongs to the same place as the stored length along the
        // curve.
        const double d = std::hypot(double(point.x - at->point.x), double(point.y - at->point.y));
        // On equal distances the earlier curve stays, so the result doesn't depend on anything but
        // the curve order.
        if (best && d >= best->distance)
            continue;
        const CurveMetricsCurve* record = metrics.GetCurve(curve);
        // The length is 0 when the curve has no record, so callers test it before they divide by
        // it.
        best = CurveProjection {curve, along, d, record ? record->GetLength() : 0.0};
    }
    return best;
}

// ---- What CTextMt asks of every text tool about paths ----

bool CTextMt::CanCreateTextOnPath() const
{
    const CSelection* selection = GetSelection();
    // Holding Alt turns the offer off, and with several objects selected there is no single path
    // to choose.
    if (IsAltDown() || !selection || selection->GetCount() != 1)
        return false;
    CBaseDo* only = selection->GetObjects().front().get();
    if (!only || only->IsCurveText() || !(dynamic_cast<CPolyCurveDo*>(only) || dynamic_cast<CQShapeDo*>(only)))
        return false;
    // A shape that already holds text is edited, not given more.
    const CTextAtt* text = only->GetTextAtts();
    return !text || text->IsEmpty();
}

// Tells whether the point lies near the path of the one selected object. The path is in spread
// coordinates, so the tile point is converted before it is projected.
bool CTextMt::IsPointOnSelectedPath(const CPoint& tile) const
{
    const CSelection* selection = GetSelection();
    const int spread = GetSelectionSpreadIndex();
    if (!selection || selection->GetCount() != 1 || spread < 0)
        return false;
    const std::shared_ptr<CurveMetrics> metrics = curvedTextMetricsOf(*selection->GetObjects().front());
    if (!metrics)
        return false;
    CPoint at = tile;
    GetTileToSpreadTransform(spread, true).ApplyTo(at);
    const std::optional<CurveProjection> hit = ProjectOntoPath(*metrics, at);
    return hit && hit->distance <= double(PixelsToTile(kCurvedTextPathTolerancePixels));
}

void CTextMt::CreateTextOnPath(UINT flags, const CPoint& tile, const CRect& spreadRect, bool click)
{
    CVantilView* view = GetView();
    auto* curved = view ? dynamic_cast<CCurvedTextMt*>(view->FindTool(QStringLiteral("CCurvedTextMt"))) : nullptr;
    if (!curved)
        return;
    // The tool's name is stored before the text is made, so that handBack can later find this tool
    // and return the page to it.
    curved->SetHandBackTool(GetToolClassName());
    curved->PutTextOnPath(flags, tile, spreadRect, click);
}

// ---- Drags ----

// One handle of the current run dragged: the run follows the mouse at once, without undo; the release puts the
// value the run had back and submits the new one as one command, so that undo returns to it. A cancel only
// puts the old value back.
class CCurvedTextMt::HandleDrag : public CToolDrag {
public:
    HandleDrag(CCurvedTextMt& tool, int mode) : m_tool(tool), m_mode(mode) {}

    void Start() override
    {
        // When there is no curve text or no current run, m_object stays null and the later steps
        // of the drag do nothing.
        CCurveTextDo* object = m_tool.GetCurveText();
        m_run = m_tool.GetCurrentRun();
        const auto record = object ? object->GetTextCurve(m_run) : std::nullopt;
        if (!record)
            return;
        m_object = CPtr<CBaseDo>(object);
        // The one value this handle controls is kept as it was at the press; both the release and
        // a cancel put it back.
        m_saved = m_mode == kHitStartMarker ? record->StartOffset
                  : m_mode == kHitEndMarker ? record->EndOffset
                                            : record->VerticalAdjust;
        // The caret is taken away for the drag, since the letters move under it, and is set again
        // when the drag ends.
        m_tool.installCaret(false);
    }

    void Move(UINT) override
    {
        if (const std::optional<double> value = currentValue())
            apply(*value);
    }

    void Finish(UINT) override
    {
        // The new value is worked out from the mouse position before the old one is put back, and
        // the command gets this computed value, not one read from the object.
        const std::optional<double> value = currentValue();
        if (!m_object || !value)
            return;
        // This must come before DoCommand: the live moves have already changed the object, and the
        // command should start from the value it had at the press.
        apply(m_saved);
        const unsigned undo = m_mode == kHitStartMarker ? kCurvedTextStartUndo
                              : m_mode == kHitEndMarker ? kCurvedTextEndUndo
                                                        : kCurvedTextAdjustUndo;
        if (CVantilDoc* document = m_tool.GetDocument())
            document->DoCommand(MakePtr<CCmdCurveTextEdit>(m_mode, *value, m_object, m_run, LoadResString(undo)),
                                m_tool.GetSelection());
        m_tool.installCaret(true);
    }

    void Cancel() override
    {
        if (!m_object)
            return;
        apply(m_saved);
        m_tool.installCaret(true);
    }

private:
    std::optional<double> currentValue() const
    {
        if (!m_object)
            return std::nullopt;
        return m_tool.HandleValue(m_mode, m_tool.toSpread(m_tool.GetDragCurrent()));
    }

    // Writes the value straight into the run, between the two broadcasts that tell listeners an
    // edit is beginning and is over, then asks for the overlay to be drawn again because the
    // handles move with the run.
    void apply(double value)
    {
        CVantilDoc* document = m_tool.GetDocument();
        if (document)
            document->BroadcastHint(Broadcast::ObjectsEditing);
        SetCurveTextValue(m_mode, value, m_object.get(), m_run);
        if (document)
            document->BroadcastHint(Broadcast::ObjectsEdited);
        m_tool.SetOverlayDirty(true);
        m_tool.RedrawFeedbackIfIdle();
    }

    CCurvedTextMt& m_tool;
    int m_mode;
    // The run is fixed at the press, so the drag keeps writing to it even if another run became
    // current.
    int m_run = -1;
    // Holds a reference to the object for the length of the drag; null means that the press found
    // nothing to drag.
    CPtr<CBaseDo> m_object;
    double m_saved = 0.0;
};

// The caret placed, or text selected, by a press and drag along the runs: the press picks the run nearest it.
class CCurvedTextMt::CaretDrag : public CToolDrag {
public:
    explicit CaretDrag(CCurvedTextMt& tool) : m_tool(tool) {}

    void Start() override
    {
        CCurveTextDo* object = m_tool.GetCurveText();
        const auto hit = object ? object->HitTestCaret(m_tool.toSpread(m_tool.GetDragStart())) : std::nullopt;
        if (!hit)
            return;
        // Editing is begun anew only when the press lands in another run or no text is being
        // edited. It has to happen before GetTextSelection is read below, which then gives the
        // selection of the run that was hit.
        if (hit->run != object->GetCurrentTextCurve() || !m_tool.IsInEditMode()) {
            object->SetCurrentTextCurve(hit->run);
            m_tool.BeginTextEdit(object->GetTextAtts());
        }
        m_run = hit->run;
        Lettrix::CSelection* current = m_tool.GetTextSelection();
        if (!current)
            return;
        {
            // The lock covers the reading of positions and the change of the selection, and the
            // block ends it before the caret and the listeners are dealt with.
            const Lettrix::StoryRootLock lock(*m_tool.GetTextRoot());
            const Lettrix::CLogPos at = current->GetStory()->gpos(hit->index);
            // Shift keeps the far end of an existing selection. With 3 to 8 selected from anchor
            // 3, a Shift press at 12 leaves m_anchor at 3 and selects 3 to 12; without Shift, or
            // with nothing selected, the anchor is 12 and a caret is set there.
            m_anchor = m_tool.IsShiftDown() && !current->empty() ? current->GetAnchor().GetIndex() : hit->index;
            if (m_anchor == hit->index)
                current->SetCaret(at);
            else
                current->SetRange(current->GetStory()->gpos(m_anchor), at);
        }
        m_tool.installCaret(true);
        m_tool.textSelectionChanged();
    }

    void Move(UINT) override
    {
        CCurveTextDo* object = m_tool.GetCurveText();
        Lettrix::CSelection* current = m_tool.GetTextSelection();
        // m_run is still -1 when the press hit no text, and the whole drag is then without effect.
        if (m_run < 0 || !object || !current)
            return;
        const auto hit = object->HitTestCaret(m_tool.toSpread(m_tool.GetDragCurrent()));
        // A selection can't span two runs: while the mouse is over another run, the last range
        // inside the first one stays.
        if (!hit || hit->run != m_run)
            return;
        {
            const Lettrix::StoryRootLock lock(*m_tool.GetTextRoot());
            const Lettrix::CStory* story = current->GetStory();
            // Back at the anchor the range would be empty, so a plain caret is set instead.
            if (hit->index == m_anchor)
                current->SetCaret(story->gpos(m_anchor));
            else
                current->SetRange(story->gpos(m_anchor), story->gpos(hit->index));
        }
        m_tool.textSelectionChanged();
    }

    // The release counts as one more move, so the selection ends where the button was let go.
    void Finish(UINT flags) override { Move(flags); }

private:
    CCurvedTextMt& m_tool;
    int m_run = -1;
    int m_anchor = 0;
};

// ---- The tool ----

CCurvedTextMt::CCurvedTextMt() : CArtTextMt(QStringLiteral("CCurvedTextMt")) {}
CCurvedTextMt::~CCurvedTextMt() = default;

// ---- Curve mode ----

CCurveNodeMt& CCurvedTextMt::GetNodeTool() const
{
    // The node tool is made at first use and then kept. It is given this tool's view whenever the
    // two differ, so callers should come through here and not use m_nodeTool directly.
    if (!m_nodeTool)
        m_nodeTool = std::make_unique<CCurveNodeMt>();
    if (m_nodeTool->GetView() != GetView())
        m_nodeTool->SetView(GetView());
    return *m_nodeTool;
}

// Switches between editing the text and editing the path. Everything the two modes show
// differently is changed here together: handles, caret, shortcut keys, context bar and overlay.
void CCurvedTextMt::SetCurveMode(bool on)
{
    // Presses call this each time, whatever the mode, so an unchanged mode must not rebuild the
    // bar or wipe the overlay.
    if (on == m_curveMode)
        return;
    // The flag is set before the shortcut keys and the bar are renewed below, because
    // GetShortcutContext and BuildContextBar choose by it.
    m_curveMode = on;
    CCurveNodeMt& nodes = GetNodeTool();
    // The node tool draws the overlay while it works, so its own redraws must reach the view.
    nodes.SetForcedCurrent(on);
    if (!on) {
        // Leaving the mode ends the forwarding of mouse events and clears the selected nodes,
        // which have no meaning while text is edited.
        m_nodePress = false;
        if (CSelection* selection = GetSelection())
            selection->ClearNodeSelection();
    }
    SetShowHandles(!on);
    // The caret comes back only if text is really being edited; in curve mode it is always off.
    installCaret(!on && IsInEditMode());
    ApplyShortcutContext();
    RebuildContextBar();
    // What one of the two drew is no part of the other's overlay.
    if (CVantilView* view = GetView()) {
        // Without an overlay context there is nothing to wipe; with one, each lock is matched by
        // the unlock below.
        if (OrvexGDI::CAlphaBitmapRC* context = view->GetLockedToolOverlayRC()) {
            context->SetDeviceClipRect(CRect(CPoint(0, 0), view->GetClientSize()));
            // An alpha of 0 makes the whole overlay transparent, over the full client area set as
            // the clip just before.
            context->Clear(0xFFFFFF, 0);
            view->UnlockToolOverlayRC();
        }
    }
    // Both tools are marked, since RenderOverlay may go to either of them and neither may rely on
    // what it drew before the switch.
    nodes.SetOverlayDirty(true);
    SetOverlayDirty(true);
    RedrawFeedbackIfIdle();
}

// Tells whether a press here belongs to the path. In text mode just the nodes and handles that
// HitTestNode finds count, so the rest of the path stays free for text; in curve mode segments
// count as well.
bool CCurvedTextMt::hitTestCurve(UINT flags, const CPoint& tile) const
{
    CCurveNodeMt& nodes = GetNodeTool();
    if (!m_curveMode) {
        CurveSelectionItem ref{-1, -1, -1};
        CPoint at;
        return nodes.HitTestNode(tile, ref, at);
    }
    int feedback = MouseFeedback::None;
    // This call sets the node tool's own hit mode, which is read on the next line and later
    // decides its cursor and its press. The feedback it reports is dropped, as the caller asks for
    // its own.
    nodes.HitTest(flags, tile, feedback);
    const int mode = nodes.GetHitMode();
    return mode == CCurveNodeMt::kHitNode || mode == CCurveNodeMt::kHitControl || mode == CCurveNodeMt::kHitSegment;
}

void CCurvedTextMt::OnDeactivate()
{
    // The tool comes back in text mode.
    if (m_curveMode) {
        // This resets the state without SetCurveMode, so no caret is installed, no bar rebuilt and
        // no overlay wiped for a tool that is about to be left.
        m_curveMode = false;
        m_nodePress = false;
        GetNodeTool().SetForcedCurrent(false);
        if (CSelection* selection = GetSelection())
            selection->ClearNodeSelection();
        SetShowHandles(true);
    }
    CArtTextMt::OnDeactivate();
}

void CCurvedTextMt::OnMouseMove(UINT flags, const CPoint& point)
{
    // From a press on the path to its release the moves are the node tool's. Plain hovering goes
    // through the base class even in curve mode.
    if (m_nodePress) {
        GetNodeTool().OnMouseMove(flags, point);
        return;
    }
    CArtTextMt::OnMouseMove(flags, point);
}

void CCurvedTextMt::OnLButtonDown(UINT flags, const CPoint& point)
{
    // Cleared first, so that a press whose release never arrived can't keep sending moves to the
    // node tool.
    m_nodePress = false;
    // With a drag or press already under way, or with no curve text selected, there is no path to
    // edit and the base class takes the press.
    if (IsDragging() || IsPressPending() || !GetView() || !GetCurveText()) {
        CArtTextMt::OnLButtonDown(flags, point);
        return;
    }
    int feedback = MouseFeedback::None;
    // The hit mode is found anew at the press position, because what follows depends on it and the
    // last hover may have been elsewhere.
    HitTest(flags, ClientToTile(point), feedback);
    // A press on free page goes to the tool that handed over; if there is none, handBack returns
    // false and the press goes on below as one off the path.
    if (GetHitMode() == kHitCreate && handBack(flags, point))
        return;
    if (GetHitMode() != kHitOnCurve) {
        // A press anywhere but on the path goes back to the text.
        SetCurveMode(false);
        CArtTextMt::OnLButtonDown(flags, point);
        return;
    }
    // The mode is switched before the press is passed on, so that the node tool is already forced
    // current and in charge of the overlay when it handles it.
    SetCurveMode(true);
    m_nodePress = true;
    GetNodeTool().OnLButtonDown(flags, point);
    UpdateFeedback(feedback | MouseFeedback::Cursor | MouseFeedback::StatusText);
}

bool CCurvedTextMt::handBack(UINT flags, const CPoint& point)
{
    CVantilView* view = GetView();
    auto* text = view ? dynamic_cast<CTextMt*>(view->FindTool(m_handBackTool)) : nullptr;
    // An unknown name, or one that leads back to this tool, leaves the press here; passing it to
    // itself would loop.
    if (!text || text == this)
        return false;
    // The text tool the path text came from takes the page again and makes its own kind of text there.
    SetCurveMode(false);
    view->SetMouseTool(text, false);
    int feedback = MouseFeedback::None;
    // The other tool has seen no mouse move yet, so it is hit-tested first and its press then acts
    // on its own hit mode.
    text->HitTest(flags, text->ClientToTile(point), feedback);
    text->OnLButtonDown(flags, point);
    return true;
}

void CCurvedTextMt::OnLButtonUp(UINT flags, const CPoint& point)
{
    // A release is matched to its press by m_nodePress, not by the mode, so whichever tool got the
    // press also gets the release.
    if (!m_nodePress) {
        CArtTextMt::OnLButtonUp(flags, point);
        return;
    }
    m_nodePress = false;
    GetNodeTool().OnLButtonUp(flags, point);
    UpdateFeedback(MouseFeedback::Cursor | MouseFeedback::StatusText);
}

void CCurvedTextMt::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    if (m_curveMode && GetHitMode() == kHitOnCurve) {
        GetNodeTool().OnLButtonDblClk(flags, point);
        return;
    }
    CArtTextMt::OnLButtonDblClk(flags, point);
}

void CCurvedTextMt::OnCancelMode()
{
    if (!m_curveMode) {
        CArtTextMt::OnCancelMode();
        return;
    }
    // Esc first lets go of the nodes, then of the curve.
    CCurveNodeMt& nodes = GetNodeTool();
    const CSelection* selection = GetSelection();
    // With nodes selected or a drag running, the first Esc goes to the node tool and the mode
    // stays. Once nothing is left to let go of, the next one returns to the text.
    if (nodes.IsDragging() || nodes.IsPressPending() || (selection && !selection->GetNodeSelection().empty())) {
        nodes.OnCancelMode();
        return;
    }
    SetCurveMode(false);
}

bool CCurvedTextMt::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    // The node tool needs key releases as well as presses: its arrow keys add up a move while held
    // and make the edit when released.
    if (m_curveMode)
        return GetNodeTool().OnKeyUp(key, repeat, flags);
    return CArtTextMt::OnKeyUp(key, repeat, flags);
}

int CCurvedTextMt::GetShortcutContext() const
{
    // In curve mode the node tool's keys apply, so that Delete removes nodes rather than text or
    // the object.
    return m_curveMode ? GetNodeTool().GetShortcutContext() : CArtTextMt::GetShortcutContext();
}

void CCurvedTextMt::BuildContextBar()
{
    if (!m_curveMode) {
        CArtTextMt::BuildContextBar();
        return;
    }
    // Text on a path takes no line style: the bar has only the node and curve commands.
    for (const int command : kCurvedTextCurveBar)
        AddContextBarControl(command, 0);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kCurvedTextCurveHelpTopic);
}

void CCurvedTextMt::ScaleDragStep(UINT flags)
{
    // The base class works out the live scale first; the check below then judges the result.
    CArtTextMt::ScaleDragStep(flags);
    // Any drag other than a scaling one gives null here and is left as the base class made it.
    auto* scale = dynamic_cast<CScaleHandleDrag*>(GetDrag());
    CSelection* selection = GetSelection();
    if (!scale || !selection || !GetCurveText())
        return;
    // Text squeezed to a sliver along its path could not be picked up again.
    const CRect frame = selection->GetFrameRect();
    // The factors are taken without their sign because a mirroring drag makes them negative. One
    // side that gets too small is enough to drop the live scale for this step; the next move works
    // out a new one.
    const O2DLtGeneral& live = scale->GetLiveScale();
    if (std::abs(frame.Width() * live.GetM11()) < kSmallestScaledText
        || std::abs(frame.Height() * live.GetM22()) < kSmallestScaledText)
        scale->ClearLiveScale();
}

bool CCurvedTextMt::RenderOverlay(OrvexGDI::CAlphaBitmapRC* context)
{
    // The overlay has one owner at a time: in curve mode the text tool draws nothing of its own
    // into it.
    return m_curveMode ? GetNodeTool().RenderOverlay(context) : CArtTextMt::RenderOverlay(context);
}

bool CCurvedTextMt::RenderOverlayLayers(OrvexGDI::CAlphaBitmapRC* context)
{
    return m_curveMode ? GetNodeTool().RenderOverlayLayers(context) : CArtTextMt::RenderOverlayLayers(context);
}

// Null unless exactly one object is selected and it is a curve text. Much of this class falls back
// to the base class behaviour on that null.
CCurveTextDo* CCurvedTextMt::GetCurveText() const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return dynamic_cast<CCurveTextDo*>(selection->GetObjects().front().get());
}

int CCurvedTextMt::GetCurrentRun() const
{
    const CCurveTextDo* object = GetCurveText();
    // Returns -1 for no object or no runs. An object that has runs but none marked current is
    // treated as if its first were.
    if (!object || object->GetTextCurveCount() == 0)
        return -1;
    return std::max(object->GetCurrentTextCurve(), 0);
}

CPoint CCurvedTextMt::toSpread(const CPoint& tile) const
{
    CPoint at = tile;
    // A negative spread index, as when nothing is selected, is replaced by 0 so that the transform
    // always has a spread to work with.
    GetTileToSpreadTransform(std::max(GetSelectionSpreadIndex(), 0), true).ApplyTo(at);
    return at;
}

// Makes the curve text from the one selected object: measure the path, build the text on it, set
// its start, insert it as one undo step, then take over as the current tool and edit it. Each test
// that fails leaves before the document is changed.
void CCurvedTextMt::PutTextOnPath(UINT flags, const CPoint& tile, const CRect& spreadRect, bool click)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    Lettrix::CRoot* root = GetTextRoot();
    if (!view || !document || !selection || !root || selection->GetCount() != 1)
        return;
    if (!view->CheckCurrentLayerEditable(GetSelectionSpreadIndex()))
        return;
    const std::shared_ptr<CurveMetrics> metrics = curvedTextMetricsOf(*selection->GetObjects().front());
    const auto nearest = metrics ? ProjectOntoPath(*metrics, toSpread(tile)) : std::nullopt;
    if (!nearest)
        return;
    // This artistic text is a temporary carrier: it is set up as a new artistic text would be and
    // then handed to CreateFromSelection together with the path.
    const CPtr<CArtTextDo> art = MakePtr<CArtTextDo>();
    InitArtText(flags, spreadRect, click, *art);
    const CPtr<CCurveTextDo> curved = CCurveTextDo::CreateFromSelection(selection->GetObjects(), art.get());
    art->RemapResources(nullptr);
    if (!curved)
        return;
    curved->RemapResources(root);
    // The text starts where the press met the path, inside the same undo step as the text itself.
    curved->SetFirstCurve(nearest->curve);
    curved->SetCurrentTextCurve(0);
    // The offset is a fraction of the curve: a press 150 along a curve 600 long gives 0.25. At the
    // very start, or on a curve without length, the run keeps the offset it was created with.
    if (nearest->length > 0.0 && nearest->along > 0.0)
        curved->SetStartOffset(nearest->along / nearest->length, 0);
    BeginTextEdit(nullptr);
    const int spread = std::max(GetSelectionSpreadIndex(), 0);
    InsertCurveTextIntoDocument(curved, *document, *view, kCurvedTextUndo, (flags & MK_CONTROL) != 0);
    // An object without a layer did not get into the document, so it must not be selected or
    // edited.
    if (!curved->GetLayerLink())
        return;
    // The tool that made it hands over before the new text is selected, so that leaving it does not take an
    // empty text for one left behind.
    if (!IsCurrentTool()) {
        if (selection->GetCount() > 0) {
            const CDocChangeScope change(document);
            selection->RemoveAll();
        }
        view->SetMouseTool(this, false);
    }
    // The selection is changed only if inserting hasn't already left the new object as the one
    // selected.
    if (selection->GetCount() != 1 || selection->GetObjects().front().get() != curved.get()) {
        const CDocChangeScope change(document);
        selection->SelectOnlyOnSpread(CPtr<CBaseDo>(curved.get()), spread);
    }
    EditSelectedText();
    installCaret(true);
    ShowContextBar(true);
}

// Makes the run on the given curve the current one, adding it if the curve has none, and starts
// editing it. An empty start, or one of 0, leaves the offset the run has.
void CCurvedTextMt::startRunOnCurve(CCurveTextDo& object, int curve, std::optional<double> start)
{
    const int run = object.FindTextCurve(curve);
    if (run < 0)
        object.AddTextCurve(curve);
    else
        object.SetCurrentTextCurve(run);
    // The index is asked from the object again because run is -1 when a run has just been added.
    if (start && *start > 0.0)
        object.SetStartOffset(*start, object.GetCurrentTextCurve());
    BeginTextEdit(object.GetTextAtts());
    installCaret(true);
    SetOverlayDirty(true);
    RedrawFeedbackIfIdle();
}

// Goes to the next or previous curve of the path, not just to the next run: a curve without text
// gets a new run on the way. False when the path has fewer than two curves.
bool CCurvedTextMt::StepRun(bool back)
{
    CCurveTextDo* object = GetCurveText();
    const int count = object ? object->GetPath().GetSize() : 0;
    if (count < 2)
        return false;
    const int curve = std::max(object->GetCurveIndex(GetCurrentRun()), 0);
    // Adding count before the modulo keeps the index from going negative. With 3 curves, back from
    // 0 gives (0 + 2) % 3 = 2, and forward from 2 gives 3 % 3 = 0.
    const int next = back ? (curve + count - 1) % count : (curve + 1) % count;
    startRunOnCurve(*object, next, std::nullopt);
    return true;
}

bool CCurvedTextMt::CanCreateTextOnPath() const
{
    // Overrides the general test: here the selected object already is a curve text and the
    // question is whether it may get a further run. While it is still empty it may not.
    const CCurveTextDo* object = GetCurveText();
    return object && !IsAltDown() && !const_cast<CCurveTextDo*>(object)->IsEmpty();
}

void CCurvedTextMt::CreateTextOnPath(UINT flags, const CPoint& tile, const CRect& spreadRect, bool click)
{
    // With no curve text selected a new object is made; otherwise the curve nearest the press gets
    // a run inside the existing one.
    CCurveTextDo* object = GetCurveText();
    if (!object) {
        PutTextOnPath(flags, tile, spreadRect, click);
        return;
    }
    const std::shared_ptr<CurveMetrics> metrics = curvedTextMetricsOf(*object);
    const auto nearest = metrics ? ProjectOntoPath(*metrics, toSpread(tile)) : std::nullopt;
    if (!nearest)
        return;
    // A curve of zero length gives no start rather than a division by zero.
    const std::optional<double> start = nearest->length > 0.0 ? std::optional(nearest->along / nearest->length)
                                                              : std::nullopt;
    startRunOnCurve(*object, nearest->curve, start);
    // Dragged out, the new run's letters are as high as the drag, as a new artistic text's are.
    CTextAtt* text = object->GetTextAtts();
    // A run that already has letters keeps their size; only an empty one takes its size from the
    // drag.
    if (!click && text && text->IsEmpty())
        SizeTextFromDrag(flags, spreadRect, click, *text);
}

bool CCurvedTextMt::tabStepsRuns() const
{
    const CCurveTextDo* object = GetCurveText();
    // With Ctrl held, or on a path of a single curve, Tab keeps its meaning in the base class.
    // OnKeyDown and OnChar both ask here, so that they agree on which Tab is taken.
    return object && IsInEditMode() && !IsControlDown() && object->GetPath().GetSize() > 1;
}

bool CCurvedTextMt::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (m_curveMode)
        return GetNodeTool().OnKeyDown(key, repeat, flags);
    // Tab steps between runs on the character it types, which the key must not type first.
    if (key == VK_TAB && tabStepsRuns())
        return true;
    return CArtTextMt::OnKeyDown(key, repeat, flags);
}

bool CCurvedTextMt::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // Nothing is typed while the curve is edited.
    if (m_curveMode)
        return true;
    if (ch == '\t' && tabStepsRuns()) {
        StepRun(IsShiftDown());
        return true;
    }
    return CArtTextMt::OnChar(ch, repeat, flags);
}

// ---- Handles ----

struct CCurvedTextMt::RunGeometry {
    CCurveTextDo* object = nullptr;
    int run = -1;
    CCurveTextDo::TextCurve record;
    // Shared so that the measurements live as long as this struct does.
    std::shared_ptr<CurveMetrics> metrics;
    // Points into metrics and is valid only while that is held, so it should not be stored apart
    // from it.
    const CurveMetricsCurve* curve = nullptr;
    // The first line's ascent, page units.
    double Ascent() const { return object->GetRunAscent(run) * curvedTextPageScale(*object, *metrics, record.Curve); }
};

std::optional<CCurvedTextMt::RunGeometry> CCurvedTextMt::currentRunGeometry() const
{
    RunGeometry geometry;
    geometry.object = GetCurveText();
    geometry.run = GetCurrentRun();
    const auto record = geometry.object ? geometry.object->GetTextCurve(geometry.run) : std::nullopt;
    // A run not attached to a curve has an index below 0 and is treated like a missing run, so the
    // handles and their values need no test of their own for it.
    if (!record || record->Curve < 0)
        return std::nullopt;
    geometry.record = *record;
    geometry.metrics = curvedTextMetricsOf(*geometry.object);
    geometry.curve = geometry.metrics ? geometry.metrics->GetCurve(record->Curve) : nullptr;
    if (!geometry.curve)
        return std::nullopt;
    return geometry;
}

std::optional<CCurvedTextMt::RunHandles> CCurvedTextMt::GetRunHandles() const
{
    const std::optional<RunGeometry> geometry = currentRunGeometry();
    if (!geometry)
        return std::nullopt;
    const CCurveTextDo::TextCurve* record = &geometry->record;
    const CurveMetricsCurve* curve = geometry->curve;
    const double length = curve->GetLength();
    // The stored offset is turned back into a length: 0.25 on a curve 800 long is the point 200
    // along.
    const auto start = curve->GetPointAtDistance(length * record->StartOffset);
    if (!start)
        return std::nullopt;
    RunHandles handles;
    handles.start = start->point;
    handles.startAngle = start->angle;
    // On a closed curve the end stays empty, so that marker is neither drawn nor hit.
    if (!curve->IsClosed()) {
        if (const auto end = curve->GetPointAtDistance(length * record->EndOffset)) {
            handles.end = end->point;
            handles.endAngle = end->angle;
        }
    }
    const double scale = curvedTextPageScale(*geometry->object, *geometry->metrics, record->Curve);
    const double ascent = geometry->Ascent();
    // Text without a height gets no vertical handle. HandleValue needs the same limit, as it
    // divides by the ascent.
    if (std::abs(ascent) > 1e-6) {
        const double back = double(PixelsToTile(kCurvedTextAdjustBackPixels));
        const double baseline = geometry->object->GetRunBaselineOffset(geometry->run) * scale;
        // The vertical handle stands a little before the run's start, so that it doesn't lie on
        // the start marker.
        const CPoint behind = curvedTextPlace(start->point, start->angle, -back, 0.0);
        handles.adjust = curvedTextPlace(behind, start->angle, 0.0, baseline);
        // Subtracting the ascent goes to the side the letters stand on. With angle 0, start (100,
        // 100), 10 back, baseline 0 and ascent 20, the handle is at (90, 100) and the top of its
        // line at (90, 80).
        handles.adjustTop = curvedTextPlace(behind, start->angle, 0.0, baseline - ascent);
    }
    return handles;
}

// Returns the hit mode of the handle under the point or 0 for none. Where handles overlap the
// vertical one wins, then the start marker, then the end marker.
int CCurvedTextMt::HitTestRunHandles(const CPoint& tile) const
{
    const std::optional<RunHandles> handles = GetRunHandles();
    if (!handles)
        return 0;
    const CPoint at = toSpread(tile);
    const int h = GetHandleSize();
    // Half the side of the square round the vertical handle. With one tile unit to a pixel, a
    // handle size of 8 takes the floor of 4 and gives (4 + 2) / 2 + 1 = 4; a size of 12 gives (6 +
    // 2) / 2 + 1 = 5.
    const double t = double(PixelsToTile(h / 2 >= 5 ? h / 2 : 4) + PixelsToTile(2)) / 2.0 + PixelsToTile(1);
    if (handles->adjust && std::abs(at.x - handles->adjust->x) <= t && std::abs(at.y - handles->adjust->y) <= t)
        return kHitVerticalAdjust;
    // A marker stands below the path at its point: half its width either way along the path, from 2 pixels to
    // its length across it.
    const double r = double(PixelsToTile(h >= 3 ? h : 2) + PixelsToTile(4)) / 2.0;
    const double gap = double(PixelsToTile(2));
    const auto onMarker = [&](const CPoint& base, double angle) {
        const O2DDblPoint d(double(at.x - base.x), double(at.y - base.y));
        const O2DDblPoint a = curvedTextAlong(angle);
        const O2DDblPoint n = curvedTextAcross(angle);
        // The two products turn the offset into the path's own frame, u along it and v across it,
        // so that one upright box test serves a marker at any angle.
        const double u = d.x * a.x + d.y * a.y;
        const double v = d.x * n.x + d.y * n.y;
        // With one tile unit to a pixel and a handle size of 8, r is 6 and gap is 2: the point may
        // lie 6 to either side and from 1 to 14 across, which reaches down to the foot that
        // renderRunHandles draws.
        return std::abs(u) <= r && v >= gap * 0.5 && v <= 2 * r + gap;
    };
    if (onMarker(handles->start, handles->startAngle))
        return kHitStartMarker;
    if (handles->end && onMarker(*handles->end, handles->endAngle))
        return kHitEndMarker;
    return 0;
}

// Turns a mouse position into the value a handle stands for: a fraction from 0 to 1 for the two
// markers, a number of ascents for the vertical one. Empty when the run or the measurement is
// missing.
std::optional<double> CCurvedTextMt::HandleValue(int mode, const CPoint& spreadPoint) const
{
    const std::optional<RunGeometry> geometry = currentRunGeometry();
    if (!geometry)
        return std::nullopt;
    if (mode == kHitStartMarker || mode == kHitEndMarker) {
        // The search is held to the run's own curve, so a marker can't jump to another curve that
        // passes closer to the mouse.
        const auto projection = ProjectOntoPath(*geometry->metrics, spreadPoint, geometry->record.Curve);
        if (!projection || projection->length <= 0.0)
            return std::nullopt;
        return std::clamp(projection->along / projection->length, 0.0, 1.0);
    }
    const auto start = geometry->curve->GetPointAtDistance(geometry->curve->GetLength() * geometry->record.StartOffset);
    const double ascent = geometry->Ascent();
    if (!start || std::abs(ascent) <= 1e-6)
        return std::nullopt;
    // How far the point lies off the path at the run's start, across it, in ascents.
    const O2DDblPoint n = curvedTextAcross(start->angle);
    const double across = double(spreadPoint.x - start->point.x) * n.x + double(spreadPoint.y - start->point.y) * n.y;
    // With an ascent of 20, a point 10 below a level path gives 0.5 and one 10 above gives -0.5.
    // The value being relative to the ascent, it keeps its proportion when the text size changes.
    return across / ascent;
}

// ---- Mouse ----

void CCurvedTextMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    // The old mode is kept so that the text mode branches ask for a new cursor and status only on
    // a change.
    const int before = GetHitMode();
    // In curve mode the letters come before the path: a point inside the text is left to the base
    // class, and a press there leads back to text editing.
    if (m_curveMode && GetCurveText() && !isPointInEditedText(point) && hitTestCurve(flags, point)) {
        // The node tool's cursor and status follow what it is over.
        SetHitMode(kHitOnCurve);
        feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
        return;
    }
    if (!m_curveMode && GetCurveText() && IsInEditMode()) {
        // The order sets the priority in text mode: the run's handles, then the nodes of the path,
        // then whatever the base class finds.
        if (const int handle = HitTestRunHandles(point)) {
            SetHitMode(handle);
            if (handle != before)
                feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
            return;
        }
        if (hitTestCurve(flags, point)) {
            SetHitMode(kHitOnCurve);
            if (before != kHitOnCurve)
                feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
            return;
        }
    }
    CArtTextMt::HitTest(flags, point, feedback);
    CCurveTextDo* object = GetCurveText();
    // Only a hit on the path is looked at further; it would otherwise mean a new run.
    if (GetHitMode() != kHitOnPath || !object)
        return;
    // On a curve that already carries text the press goes to that text.
    const std::shared_ptr<CurveMetrics> metrics = curvedTextMetricsOf(*object);
    const auto nearest = metrics ? ProjectOntoPath(*metrics, toSpread(point)) : std::nullopt;
    const int run = nearest ? object->FindTextCurve(nearest->curve) : -1;
    if (run < 0)
        return;
    const auto record = object->GetTextCurve(run);
    // A curve with no run, or with an empty one, keeps kHitOnPath, so a press there starts text at
    // that place.
    if (record && record->TextAtts && !record->TextAtts->IsEmpty()) {
        SetHitMode(kHitInText);
        if (before != kHitInText)
            feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
    }
}

void CCurvedTextMt::OnButtonDown(UINT flags, const CPoint& point)
{
    // The handles have drags of their own, started directly; the base class would take the press
    // for one in the text.
    if (isHandleMode(GetHitMode())) {
        BeginDragInMode(GetHitMode(), flags, point);
        return;
    }
    CArtTextMt::OnButtonDown(flags, point);
}

void CCurvedTextMt::OnDragStart()
{
    // A handle drag skips the artistic text tool's steps at the start, and OnDragFinished skips
    // them at the end. Both decide by the hit mode, which therefore has to stay the same through
    // the drag.
    if (isHandleMode(GetHitMode()))
        CBaseMt::OnDragStart();
    else
        CArtTextMt::OnDragStart();
}

void CCurvedTextMt::OnDragFinished(UINT flags)
{
    if (isHandleMode(GetHitMode()))
        CBaseMt::OnDragFinished(flags);
    else
        CArtTextMt::OnDragFinished(flags);
}

std::unique_ptr<CToolDrag> CCurvedTextMt::MakeDrag(int hitMode)
{
    if (isHandleMode(hitMode))
        return std::make_unique<HandleDrag>(*this, hitMode);
    // Selecting along a path needs hits found per run, so CaretDrag replaces the text drag while a
    // curve text is selected.
    if (hitMode == kHitSelectingText && GetCurveText())
        return std::make_unique<CaretDrag>(*this);
    return CArtTextMt::MakeDrag(hitMode);
}

bool CCurvedTextMt::isPointInEditedText(const CPoint& tile) const
{
    CCurveTextDo* object = GetCurveText();
    if (!object)
        return CArtTextMt::isPointInEditedText(tile);
    // The letters themselves are tested, with a margin of 2 pixels, as text along a path fills no
    // plain rectangle.
    return object->HitTestText(nullptr, toSpread(tile), PixelsToTile(2));
}

// ---- Caret and feedback ----

O2DLtGeneral CCurvedTextMt::GetCaretToClientTransform(const CTextAtt& text, const Lettrix::CLayPos& position) const
{
    CCurveTextDo* object = GetCurveText();
    if (!object)
        return CArtTextMt::GetCaretToClientTransform(text, position);
    // Each caret position has its own place and direction on the path.
    O2DLtGeneral toClient = object->GetTransformAtLayPos(position);
    // The order matters: first the place on the path in spread coordinates, then from the spread
    // to the screen.
    toClient += GetSpreadToScreenTransform(std::max(GetSelectionSpreadIndex(), 0), true);
    return toClient;
}

void CCurvedTextMt::RenderTextSelection(OrvexGDI::CAlphaBitmapRC& context, CTextAtt& text,
                                        const Lettrix::CSelection& current)
{
    CCurveTextDo* object = GetCurveText();
    const std::unique_ptr<CCurveRunPlacer> placer = object ? object->MakePlacer() : nullptr;
    // Without a placer there are no positions along a path to mark, and the selection is drawn as
    // for straight text.
    if (!placer) {
        CArtTextMt::RenderTextSelection(context, text, current);
        return;
    }
    // The sessions hold until the function ends, so the highlighter below can draw in spread
    // coordinates.
    OrvexGDI::CTransformSession place(context, GetSpreadToTileTransform(std::max(GetSelectionSpreadIndex(), 0), true));
    OrvexGDI::CPenSession pen(context, CGDIPen::GetNull());
    // An alpha of 96 out of 255 lets the letters show through the highlight, and the null pen
    // above leaves it without an outline.
    OrvexGDI::CBrushSession brush(context, MakePtr<CGDIBrush>(GetLayerHighlightColour(), BYTE(96)));
    CCurvedTextSelectionHighlighter highlighter(context, placer.get(), object->GetLocalTransform(),
                                                unsigned(GetCurrentRun()));
    highlighter.VisitSelection(current);
}

void CCurvedTextMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    CArtTextMt::RenderToolFeedback(context);
    CRect creation;
    int spread = 0;
    // While a new text is being dragged out there is a creation rectangle, and the old run's
    // handles would only be in its way.
    if (!context || GetCreationRect(creation, spread) || !IsInEditMode())
        return;
    renderRunHandles(*context);
}

void CCurvedTextMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    CArtTextMt::RenderHandlesAndButtons(context);
    // SetCurveMode turns the handles off while the path is edited, so the run's markers disappear
    // with them.
    if (context && IsInEditMode() && GetShowHandles())
        renderRunHandles(*context);
}

void CCurvedTextMt::renderRunHandles(OrvexGDI::CAlphaBitmapRC& context) const
{
    const std::optional<RunHandles> handles = GetRunHandles();
    if (!handles)
        return;
    // A dragged handle is drawn alone; during a drag in some other mode, such as selecting text,
    // none of them is drawn.
    const int dragged = IsDragging() ? GetHitMode() : 0;
    const COLORREF colour = GetLayerHighlightColour();
    OrvexGDI::CTransformSession place(context, GetSpreadToTileTransform(std::max(GetSelectionSpreadIndex(), 0), true));
    // The width is held at one unit at least, so that the line doesn't vanish when a pixel
    // converts to 0.
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(colour, kCurvedTextHandleAlpha,
                                                        double(std::max(1, PixelsToTile(1)))));
    {
        // An arrow pointing at the path from below, with a stem.
        OrvexGDI::CBrushSession white(context, MakePtr<CGDIBrush>(RGB(255, 255, 255), BYTE(255)));
        const int h = GetHandleSize();
        const double a = double(PixelsToTile(h >= 3 ? h : 2));
        const double b = (a + PixelsToTile(4)) / 2.0;
        const double c = b + PixelsToTile(2);
        const double d = (a + PixelsToTile(4)) / 6.0;
        const double tip = PixelsToTile(2);
        const double foot = a + PixelsToTile(6);
        // Pairs of distance along and across the path. With one tile unit to a pixel and a handle
        // size of 8 the tip is at 2, the head spreads 6 either way at 8, and the stem, 2 either
        // way, runs down to 14.
        const double shape[][2] = {{0, tip}, {b, c}, {d, c}, {d, foot}, {-d, foot}, {-d, c}, {-b, c}, {0, tip}};
        const auto marker = [&](const CPoint& base, double angle) {
            std::vector<POINT> points;
            for (const auto& p : shape) {
                // Each corner is placed by the path's direction, so the arrow turns with the
                // curve.
                const CPoint at = curvedTextPlace(base, angle, p[0], p[1]);
                points.push_back(POINT {at.x, at.y});
            }
            context.Polygon(points.data(), int(points.size()));
        };
        if (dragged == 0 || dragged == kHitStartMarker)
            marker(handles->start, handles->startAngle);
        if (handles->end && (dragged == 0 || dragged == kHitEndMarker))
            marker(*handles->end, handles->endAngle);
    }
    if (handles->adjust && (dragged == 0 || dragged == kHitVerticalAdjust)) {
        OrvexGDI::CBrushSession fill(context, MakePtr<CGDIBrush>(colour, kCurvedTextHandleAlpha));
        context.MoveTo(POINT {handles->adjustTop.x, handles->adjustTop.y});
        context.LineTo(POINT {handles->adjust->x, handles->adjust->y});
        const int h = GetHandleSize();
        // A handle size of 8 gives a radius of 6 pixels and one of 12 gives 8, both converted to
        // tile units.
        const int radius = PixelsToTile((h / 2 >= 5 ? h / 2 : 4) + 2);
        context.Ellipse(CRect(handles->adjust->x - radius, handles->adjust->y - radius, handles->adjust->x + radius,
                              handles->adjust->y + radius));
    }
}

bool CCurvedTextMt::GetCursor(HCURSOR& out) const
{
    switch (GetHitMode()) {
    case kHitStartMarker:
        out = LoadCursor(kCurvedTextStartCursor);
        return true;
    case kHitEndMarker:
        out = LoadCursor(kCurvedTextEndCursor);
        return true;
    case kHitVerticalAdjust:
        out = LoadCursor(kCurvedTextAdjustCursor);
        return true;
    case kHitOnPath:
        out = LoadCursor(kCurvedTextNewRunCursor);
        return true;
    case kHitOnCurve:
        // In curve mode the cursor depends on whether a node, a handle or a segment is under the
        // mouse, which the node tool knows from the hit test just made for it.
        if (m_curveMode)
            return GetNodeTool().GetCursor(out);
        out = LoadCursor(kCurvedTextOnCurveCursor);
        return true;
    default:
        return CArtTextMt::GetCursor(out);
    }
}

bool CCurvedTextMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    if (GetHitMode() == kHitOnCurve) {
        if (m_curveMode)
            return GetNodeTool().GetStatusText(out, frame);
        out = OCVersionString(kCurvedTextEditCurveStatus);
        return true;
    }
    // Over the letters in curve mode a click leads back to the text, so the hint says so; in text
    // mode the same hit keeps the base class's status.
    if (GetCurveText() && (GetHitMode() == kHitOnPath || (m_curveMode && GetHitMode() == kHitInText))) {
        out = OCVersionString(kCurvedTextEditTextStatus);
        return true;
    }
    return CArtTextMt::GetStatusText(out, frame);
}
