/*
 * Lets a pending movie be placed on a spread by dragging out a rectangle, with feedback while the
 * drag runs. Without a movie, presses are ignored and cursor, status text and drags fall back to
 * the base tool. The nested drag object writes the target spread and rectangle into the tool's own
 * members, and the feedback methods read them back from there. That rectangle is kept in spread
 * coordinates and converted to tile coordinates for drawing. An empty rectangle means there is
 * nothing of this tool's to draw.
 */
#include "tools/MovieClipMt.h"

#include "animation/MovieClipDo.h"
#include "document/Layer.h"
#include "document/ObjectDefaults.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "tools/ToolDrag.h"
#include "units/Units.h"
#include "view/ui/VantilView.h"

namespace {

constexpr unsigned kClipCreateText = 796;     // "Create "
constexpr unsigned kClipDragPrompt = 1272;    // "|Drag| to create a %s."
constexpr unsigned kClipEscapePrompt = 1273;  // "Press |Esc| to cancel"
constexpr UINT kClipNextTool = 32877;
constexpr unsigned kClipName = 284;           // "Movie Clip"
constexpr UINT kClipCursor = 147;             // the cross of the drawing tools
constexpr COLORREF kClipFeedback = 0x404040;

} // namespace

// The rectangle follows the mouse, snapped; the release places the clip there, or at the default size when the
// rectangle is too small on screen.
class CMovieClipMt::CClipDrag : public CToolDrag {
public:
    explicit CClipDrag(CMovieClipMt& tool) : m_tool(tool) {}

    void Start() override
    {
        // The spread is fixed at the press, so a drag that strays over another spread still
        // measures and places on the first one.
        m_tool.m_dragSpread = m_tool.GetSpreadIndexAt(m_tool.GetDragStart());
        m_tool.m_dragRect.SetRectEmpty();
    }

    void Move(UINT flags) override { m_tool.GetDragRect(m_tool.m_dragRect, flags); }

    void Finish(UINT flags) override
    {
        // Takes the rectangle once more with the flags held at release, which may differ from
        // those of the last mouse move.
        Move(flags);
        CRect tile;
        m_tool.GetDragRectTile(tile);
        CRect rect = m_tool.m_dragRect;
        // CRect counts a negative width or height as empty, so without this a drag up or to the
        // left would be taken for a click.
        rect.NormalizeRect();
        if (rect.IsRectEmpty() || m_tool.IsTooSmallOnScreen(tile)) {
            CVantilView* view = m_tool.GetView();
            CPoint start = m_tool.GetDragStart();
            if (view)
                view->GetTileToSpreadTransform(m_tool.m_dragSpread, true).ApplyTo(start);
            // A click at spread point (100000, 50000) gives the rectangle 100000, 50000, 172000,
            // 122000: the click is its top left corner, not its centre.
            rect = CRect(start.x, start.y, start.x + kDefaultSide, start.y + kDefaultSide);
        }
        m_tool.PlaceClip(m_tool.m_dragSpread, rect);
    }

private:
    CMovieClipMt& m_tool;
};

void CMovieClipMt::SetMovieFile(const CDocumentExternalFile& file, int durationMs)
{
    m_file = file;
    m_duration = durationMs;
    m_hasFile = true;
}

// Clears only the rectangle and keeps the movie, so a file handed over before activation is still
// there for the drag.
void CMovieClipMt::OnActivate()
{
    RefreshRulers();
    m_dragRect.SetRectEmpty();
}

void CMovieClipMt::HitTest(UINT, const CPoint& point, int& feedback)
{
    SetHitPoint(point);
    SetHitMode(m_hasFile ? HitMode::ToolAreaDrag : HitMode::None);
    feedback = MouseFeedback::Cursor | MouseFeedback::StatusText;
}

void CMovieClipMt::OnButtonDown(UINT flags, const CPoint& point)
{
    // The layer check comes last, so it is made only when there is a view and a movie to place.
    if (!GetView() || !m_hasFile || !CheckLayerEditableAt(point))
        return;
    BeginDragInMode(HitMode::ToolAreaDrag, flags, point);
}

std::unique_ptr<CToolDrag> CMovieClipMt::MakeDrag(int hitMode)
{
    if (hitMode == HitMode::ToolAreaDrag && m_hasFile)
        return std::make_unique<CClipDrag>(*this);
    return CBaseMt::MakeDrag(hitMode);
}

void CMovieClipMt::ResetDragState()
{
    m_dragRect.SetRectEmpty();
    CBaseMt::ResetDragState();
}

// A negative index stands for the view's current spread. Any early return leaves the document and
// the current tool as they were.
void CMovieClipMt::PlaceClip(int spreadIndex, const CRect& rect)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!view || !document || !m_hasFile || rect.IsRectEmpty())
        return;
    const CPtr<CSpread> spread = document->GetSpread(spreadIndex >= 0 ? spreadIndex : view->GetCurrentSpreadIndex());
    if (!spread)
        return;
    const CPtr<CMovieClipDo> clip = MakePtr<CMovieClipDo>();
    clip->FitToRect(rect);
    CObjectDefaults::Of(document).ApplyTo(clip.get(), false);
    // The clip gets its frame, default attributes and movie before insertion, so the document
    // receives a finished object.
    clip->SetMovieClipFile(m_file, m_duration);
    const QString text = LoadResString(kClipCreateText) + clip->GetTypeName();
    view->InsertNewObject(document, CPtr<CBaseDo>(clip.get()), text, spread->GetCurrentLayer(), true, true);
    m_dragRect.SetRectEmpty();
    // Sent last, once the clip is inserted and the rectangle cleared, because it makes another
    // tool current.
    SendMainFrameCommand(kClipNextTool);
}

CRect CMovieClipMt::dragRectTile() const
{
    CRect tile = m_dragRect;
    if (tile.IsRectEmpty())
        return CRect();
    GetSpreadToTileTransform(m_dragSpread, false).ApplyToMaxRect(tile);
    tile.NormalizeRect();
    return tile;
}

CRect CMovieClipMt::GetFeedbackBounds() const
{
    const CRect base = CBaseMt::GetFeedbackBounds();
    if (!IsDragging() || m_dragRect.IsRectEmpty())
        return base;
    CRect feedback = dragRectTile();
    // The frame's line straddles the rectangle's edge, so the bounds grow by two pixels a side to
    // cover it; otherwise traces could stay behind when the frame moves.
    const int slack = PixelsToTile(2);
    feedback.InflateRect(slack, slack);
    return UnionOf(base, feedback);
}

void CMovieClipMt::RenderDragRect(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context || GetHitMode() != HitMode::ToolAreaDrag || m_dragRect.IsRectEmpty()) {
        CBaseMt::RenderDragRect(context);
        return;
    }
    // The clip's frame with its two diagonals.
    const CRect r = dragRectTile();
    CPenSession pen(*context, MakePtr<CGDIPen>(kClipFeedback, BYTE(255), double(PixelsToTile(1))));
    // Alpha 0 leaves the inside of the frame see-through, so the page stays visible under the
    // drag.
    CBrushSession brush(*context, MakePtr<CGDIBrush>(kClipFeedback, BYTE(0)));
    context->Rectangle(r);
    const POINT one[2] = {{r.left, r.top}, {r.right, r.bottom}};
    const POINT two[2] = {{r.left, r.bottom}, {r.right, r.top}};
    context->PolyLine(one, 2);
    context->PolyLine(two, 2);
}

bool CMovieClipMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    if (!m_hasFile)
        return CBaseMt::GetStatusText(out, frame);
    const QString name = LoadResString(kClipName);
    if (!IsDragging()) {
        out = LoadResString(kClipDragPrompt).replace(QLatin1String("%s"), name);
        return true;
    }
    // Where the clip would go and how large, in ruler coordinates, as the rulers read it.
    CRect ruler = m_dragRect;
    // Works on a copy, since the drag still needs its rectangle in spread coordinates.
    GetRulerZeroTransform().ApplyToMaxRect(ruler);
    ruler.NormalizeRect();
    FormatUnitString(out, u"%s: %r", {name, RECT{ruler.left, ruler.top, ruler.right, ruler.bottom}});
    out += QLatin1Char(' ') + LoadResString(kClipEscapePrompt);
    return true;
}

bool CMovieClipMt::GetCursor(HCURSOR& out) const
{
    // While panning, the base tool's cursor takes precedence even with a movie pending.
    if (!m_hasFile || IsPanning())
        return CBaseMt::GetCursor(out);
    out = LoadCursor(kClipCursor);
    return true;
}
