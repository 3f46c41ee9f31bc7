/*
 * Turns a press on the canvas into a painted stroke and the stroke into an outline. OnButtonDown
 * starts a drag in mode kPressNewLine, for which MakeDrag supplies a NibDrag; that drag paints
 * into its own bitmaps in client pixels while the overlay methods fetch its display copy and its
 * changed area. Both sides take the tool lock for this shared state. On release the drag first
 * marks itself finished, then traces its plane and hands the outline to ApplyStroke. Without a
 * drag, the overlay shows the nib's outline at the hover point instead.
 */
#include "tools/VectorManipulationToolMt.h"

#include "document/Selection.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "tools/ToolDrag.h"
#include "tools/VectorManipulationToolHelper.h"
#include "view/ui/TabletHandler.h"
#include "view/ui/VantilView.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

namespace {

// Document units in one point; the width field's range is set in points, while m_nibWidth stays in
// document units.
constexpr double kPointUnits = 1000.0;

// The width slider's 128 positions: 0.1 pt, 1 pt steps to 64 pt, then ever coarser steps to 1024 pt.
const std::vector<CXTPUnitEdit::SliderRange>& NibWidthSliderRanges()
{
    // Each entry reads as start, step and count, and each range ends where the next begins: 1000 +
    // 63 x 1000 = 64000. The counts add up to the 128 positions, so a change to one entry has to
    // keep both sums right.
    static const std::vector<CXTPUnitEdit::SliderRange> ranges = {
        {100, 900, 1}, {1000, 1000, 63}, {64000, 2000, 32}, {128000, 8000, 16}, {256000, 32000, 8}, {512000, 64000, 8}};
    return ranges;
}

QPolygonF toPolygon(const std::vector<O2DDblPoint>& points)
{
    QPolygonF polygon;
    for (const O2DDblPoint& p : points)
        polygon << QPointF(p.x, p.y);
    return polygon;
}

} // namespace

// A stroke under way: the nib's prints and bands painted into a plane of client pixels (opaque where painted),
// and a display copy in the stroke's colour at the overlay's opacity.
class CVectorManipulationToolMt::NibDrag : public CToolDrag {
public:
    explicit NibDrag(CVectorManipulationToolMt& tool) : m_tool(tool) {}

    // The order matters: halfAtPressure scales m_half, and takeTabletSamples returns nothing until
    // m_capture is set, so both are ready before the first samples are fetched. The first print
    // sits at the drag's start point but takes the pen's first pressure; the loop therefore begins
    // at the second sample.
    void Start() override
    {
        const CSize size = clientSize();
        m_plane = MakePtr<OrvexGDI::CLtBitmap>(std::max(1, int(size.cx)), std::max(1, int(size.cy)), 32);
        m_display = MakePtr<OrvexGDI::CLtBitmap>(m_plane->GetWidth(), m_plane->GetHeight(), 32);
        m_half = halfInPixels();
        TabletHandler* tablet = TabletHandler::Current();
        m_capture = m_tool.HasPenPressure() && tablet && tablet->BeginCapture();
        Sample first{toClient(m_tool.GetDragStart()), m_half};
        std::vector<Sample> pressed = takeTabletSamples();
        if (!pressed.empty())
            first.half = pressed.front().half;
        std::lock_guard lock(m_tool.GetToolLock());
        m_last = first;
        paint({NibPrint(m_tool.GetNibShape(), m_last.at, m_last.half)});
        for (size_t i = 1; i < pressed.size(); ++i)
            stepTo(pressed[i]);
    }

    // A drag that goes away without Finish still gives the tablet capture back; after Finish this
    // does nothing.
    ~NibDrag() override { endCapture(); }

    void Move(UINT flags) override
    {
        // While the tablet is captured its samples alone drive the stroke, and the drag's current
        // point is ignored; a move without samples paints nothing.
        std::vector<Sample> samples = m_capture ? takeTabletSamples() : std::vector<Sample>();
        if (!m_capture)
            samples.push_back({toClient(m_tool.GetDragCurrent()), m_half});
        std::lock_guard lock(m_tool.GetToolLock());
        if (samples.empty())
            return;
        if (flags & MK_SHIFT) {
            // The stretch to the latest point stays straight until Shift goes.
            m_pending = samples.back();
            return;
        }
        // Shift has gone: the held-back point is painted first, as one straight band from m_last,
        // and the new samples go on from there.
        if (m_pending)
            stepTo(*m_pending);
        m_pending.reset();
        for (const Sample& sample : samples)
            stepTo(sample);
    }

    void Finish(UINT flags) override
    {
        // The remaining samples must be fetched before endCapture, which clears m_capture and
        // would make this call return nothing.
        const std::vector<Sample> rest = takeTabletSamples();
        endCapture();
        {
            std::lock_guard lock(m_tool.GetToolLock());
            if (flags & MK_SHIFT) {
                // The release point brings no pressure of its own, so the size comes from the
                // newest sample known: a remaining one, else the held-back one, else the last one
                // painted.
                const double half = !rest.empty() ? rest.back().half : m_pending ? m_pending->half : m_last.half;
                stepTo({toClient(m_tool.GetDragCurrent()), half});
            } else {
                if (m_pending)
                    stepTo(*m_pending);
                for (const Sample& sample : rest)
                    stepTo(sample);
            }
            m_pending.reset();
            // From here GetDisplay returns null and GetRecentPieces the whole painted area. The
            // lock ends with this block, so tracing and ApplyStroke run without holding it.
            m_finished = true;
        }
        const int spread = m_tool.GetStrokeSpread();
        O2DPolyCurve outline;
        // ApplyStroke is called even when nothing was traced, for instance after a stroke that
        // only erased; the outline is then empty.
        if (!VectorManipulationToolHelper::TraceStrokeBitmap(outline, *m_plane,
                                                             m_tool.GetScreenToSpreadTransform(spread, true)))
            outline.DeleteAll();
        m_tool.ApplyStroke(outline, spread, flags, m_tool.GetDragCurrent());
    }

    // The painted stroke in the stroke's colour, while the drag runs (under the tool lock).
    CPtr<OrvexGDI::CLtBitmap> GetDisplay() const { return m_finished ? nullptr : m_display; }
    // The client pixels the last two pieces of the stroke changed; once the stroke is finished, all it painted,
    // so that the overlay clears it (under the tool lock).
    QRect GetRecentPieces() const { return m_finished ? m_painted : m_lastPiece | m_previousPiece; }
    const OrvexGDI::CLtBitmap* GetPlane() const { return m_plane.get(); }

private:
    // A point of the stroke in client pixels and the nib's half size there.
    struct Sample {
        O2DDblPoint at;
        double half = 1;
    };

    CSize clientSize() const
    {
        CVantilView* view = m_tool.GetView();
        QWidget* viewport = view ? view->GetViewport() : nullptr;
        return viewport ? CSize(viewport->width(), viewport->height()) : CSize(1, 1);
    }

    // The nib's half size on screen at the current zoom, at least 0.5 so that a thin nib still
    // covers about a pixel. Start stores it once for the whole stroke.
    double halfInPixels() const
    {
        const O2DLtGeneral toScreen = m_tool.GetTileToScreenTransform();
        return std::max(0.5, toScreen.ApplyTo(double(m_tool.GetStrokeHalfWidth())));
    }

    O2DDblPoint toClient(const CPoint& tile) const
    {
        O2DDblPoint p(tile.x, tile.y);
        m_tool.GetTileToScreenTransform().ApplyTo(p);
        return p;
    }

    // The nib's half size at a pen pressure: from none at no pressure to the full nib, never under a pixel across.
    double halfAtPressure(int pressure) const
    {
        // With m_half 10, half of full pressure gives 5, and a fiftieth gives 0.2, which the lower
        // limit raises to 0.5.
        const double scaled = m_half * double(std::clamp(pressure, 0, TabletHandler::kFullPressure)) /
                              double(TabletHandler::kFullPressure);
        return std::max(0.5, scaled);
    }

    std::vector<Sample> takeTabletSamples() const
    {
        std::vector<Sample> out;
        TabletHandler* tablet = TabletHandler::Current();
        CVantilView* view = m_tool.GetView();
        if (!m_capture || !tablet || !view || !view->GetViewport())
            return out;
        for (const PenSample& sample : tablet->TakeSamples()) {
            // The samples come in global screen positions; the plane is addressed in pixels of the
            // viewport.
            const QPoint client = view->GetViewport()->mapFromGlobal(QPoint(sample.x, sample.y));
            out.push_back({O2DDblPoint(client.x(), client.y()), halfAtPressure(sample.pressure)});
        }
        return out;
    }

    void endCapture()
    {
        if (!m_capture)
            return;
        // Cleared first, so that each successful BeginCapture is matched by no more than one
        // EndCapture, whether Finish or the destructor comes first.
        m_capture = false;
        if (TabletHandler* tablet = TabletHandler::Current())
            tablet->EndCapture();
    }

    // Extends the stroke from m_last to next: a band bridges the two nib sizes and a print closes
    // the new end. A sample at the same position is dropped whole, so a change of pressure alone
    // paints nothing and leaves m_last as it was. Callers hold the tool lock.
    void stepTo(const Sample& next)
    {
        if (next.at.x == m_last.at.x && next.at.y == m_last.at.y)
            return;
        const NibShape shape = m_tool.GetNibShape();
        paint({NibBand(shape, m_last.at, m_last.half, next.at, next.half), NibPrint(shape, next.at, next.half)});
        m_last = next;
    }

    // Paints the polygons into the plane, or takes them away while Ctrl is held, and brings the display copy up
    // to date where they fell.
    void paint(const std::vector<std::vector<O2DDblPoint>>& shapes)
    {
        // Ctrl is read afresh for each piece, so one stroke can switch between painting and
        // erasing midway.
        const bool erase = KeyState::IsDown(VK_CONTROL);
        // The image wraps the plane's own memory without copying it, so what the painter draws
        // lands directly in m_plane.
        QImage plane(m_plane->GetRowData(0), m_plane->GetWidth(), m_plane->GetHeight(), m_plane->GetStride(),
                     QImage::Format_ARGB32);
        QRectF touched;
        {
            QPainter painter(&plane);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 255));
            // Source writes opaque black whatever was there before, Clear sets alpha back to 0.
            // Antialiasing is off by default, so pixels end up either fully painted or fully
            // clear.
            painter.setCompositionMode(erase ? QPainter::CompositionMode_Clear : QPainter::CompositionMode_Source);
            for (const std::vector<O2DDblPoint>& shape : shapes) {
                if (shape.empty())
                    continue;
                const QPolygonF polygon = toPolygon(shape);
                painter.drawPolygon(polygon);
                touched |= polygon.boundingRect();
            }
        }
        m_plane->MarkChanged();
        // Rounded outwards and widened by a pixel on each side: a shape from x = 10.2 to 14.6
        // covers pixels 10 to 14 and gives 9 to 15.
        const QRect piece = touched.toAlignedRect().adjusted(-1, -1, 1, 1);
        // The older piece has to be saved before m_lastPiece is overwritten, or both would name
        // the new one.
        m_previousPiece = m_lastPiece;
        m_lastPiece = piece;
        m_painted |= piece;
        refreshDisplay(piece);
    }

    void refreshDisplay(QRect area)
    {
        // The nib may reach past the window's edge; clipping keeps the row and pixel accesses
        // below inside both bitmaps. An area wholly outside becomes empty and the loops do not
        // run.
        area &= QRect(0, 0, m_plane->GetWidth(), m_plane->GetHeight());
        const COLORREF colour = m_tool.GetStrokeColour();
        const std::uint8_t opacity = std::uint8_t(std::clamp(m_tool.GetOverlayOpacity(), 0, 255));
        // QRect's bottom and right are the last pixels inside, hence the <= in both loops.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const std::uint8_t* in = m_plane->GetRowData(y);
            std::uint8_t* out = m_display->GetRowData(y);
            for (int x = area.left(); x <= area.right(); ++x) {
                // Alpha alone decides whether a pixel counts as painted. The bytes go out in the
                // order blue, green, red, alpha, so at opacity 192 a painted pixel gets alpha 192
                // and a cleared one 0.
                const bool painted = in[4 * x + 3] != 0;
                out[4 * x] = GetBValue(colour);
                out[4 * x + 1] = GetGValue(colour);
                out[4 * x + 2] = GetRValue(colour);
                out[4 * x + 3] = painted ? opacity : 0;
            }
        }
        m_display->MarkChanged();
    }

    CVectorManipulationToolMt& m_tool;
    CPtr<OrvexGDI::CLtBitmap> m_plane;
    CPtr<OrvexGDI::CLtBitmap> m_display;
    // The full nib's half size in client pixels, the base that pen pressure scales down.
    double m_half = 1;
    bool m_capture = false;
    // Where the painted stroke ends at present; the next band starts here.
    Sample m_last;
    // The latest sample held back while Shift is down; empty when nothing waits to be painted.
    std::optional<Sample> m_pending;
    bool m_finished = false;
    QRect m_lastPiece;
    QRect m_previousPiece;
    // Union of all pieces, erased ones included, since those changed the overlay as well.
    QRect m_painted;
};

// The range entries need the three nib commands to stay consecutive, 2608 to 2610. Both
// notification codes of the width field lead to the same handler.
BEGIN_MESSAGE_MAP(CVectorManipulationToolMt, CFreehandMt)
    ON_COMMAND_RANGE(CVectorManipulationToolMt::kRoundNib, CVectorManipulationToolMt::kDiamondNib,
                     &CVectorManipulationToolMt::OnNibShape)
    ON_UPDATE_COMMAND_UI_RANGE(CVectorManipulationToolMt::kRoundNib, CVectorManipulationToolMt::kDiamondNib,
                               &CVectorManipulationToolMt::OnUpdateNibShape)
    ON_UPDATE_COMMAND_UI(CVectorManipulationToolMt::kNibCaption, &CVectorManipulationToolMt::OnUpdateNibCaption)
    ON_UPDATE_COMMAND_UI(CVectorManipulationToolMt::kNibWidthCaption, &CVectorManipulationToolMt::OnUpdateNibCaption)
    ON_UPDATE_COMMAND_UI(CVectorManipulationToolMt::kNibWidth, &CVectorManipulationToolMt::OnUpdateNibWidth)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CVectorManipulationToolMt::kNibWidth,
              &CVectorManipulationToolMt::OnNibWidthNotify)
    ON_NOTIFY(0, CVectorManipulationToolMt::kNibWidth, &CVectorManipulationToolMt::OnNibWidthNotify)
END_MESSAGE_MAP()

CVectorManipulationToolMt::CVectorManipulationToolMt() = default;
CVectorManipulationToolMt::~CVectorManipulationToolMt() = default;

void CVectorManipulationToolMt::SetNibWidth(int width)
{
    m_nibWidth = std::clamp(width, kMinNibWidth, kMaxNibWidth);
}

void CVectorManipulationToolMt::OnActivate()
{
    // Only the rulers: the line tools' activation looks for a curve to continue, which these tools never do.
    RefreshRulers();
}

void CVectorManipulationToolMt::AddNibControls()
{
    for (const UINT command : {kNibCaption, kRoundNib, kSquareNib, kDiamondNib, 0u, kNibWidthCaption, kNibWidth, 0u})
        AddContextBarControl(int(command));
}

void CVectorManipulationToolMt::BuildContextBar()
{
    AddNibControls();
}

void CVectorManipulationToolMt::InitContextBarControl(CXTPControl* control)
{
    CFreehandMt::InitContextBarControl(control);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(control);
    // This runs for each control of the bar; only the nib width field gets a range, 200 / 1000 =
    // 0.2 to 1024 points.
    if (!edit || control->GetID() != int(kNibWidth) || !edit->GetUnitCtrl())
        return;
    edit->GetUnitCtrl()->SetPrecision(0, 1);
    edit->GetUnitCtrl()->SetRange(kMinNibWidth / kPointUnits, kMaxNibWidth / kPointUnits);
}

void CVectorManipulationToolMt::HitTest(UINT, const CPoint& point, int&)
{
    // Anywhere is a new stroke: the curve tools' node and segment hits do not apply.
    if (IsPanning())
        return;
    SetHitMode(HitMode::None);
    // The same position again changes nothing, so m_hoverChanged is not raised for it.
    if (m_hoverShown && point == m_hover)
        return;
    // The nib's outline follows the pointer.
    m_hover = point;
    m_hoverShown = true;
    m_hoverChanged = true;
}

// Works in tile space, where both m_hover and the half width are given. The first point is
// repeated to close the polyline, which relies on NibPrint returning at least one point.
void CVectorManipulationToolMt::renderNibOutline(OrvexGDI::CAlphaBitmapRC& context) const
{
    const std::vector<O2DDblPoint> outline =
        NibPrint(m_nibShape, O2DDblPoint(m_hover.x, m_hover.y), double(GetStrokeHalfWidth()));
    std::vector<POINT> points;
    for (const O2DDblPoint& p : outline)
        points.push_back({LONG(std::lround(p.x)), LONG(std::lround(p.y))});
    points.push_back(points.front());
    // One screen pixel converted to tile units, so the line looks equally thin at every zoom.
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255), double(PixelsToTile(1))));
    context.PolyLine(points.data(), int(points.size()));
}

CRect CVectorManipulationToolMt::nibOutlineBounds() const
{
    if (!m_hoverShown)
        return CRect();
    // The three extra pixels leave room for the pen's own width and for rounding. Before the first
    // hover the rectangle is empty and adds nothing to the feedback bounds.
    const int reach = GetStrokeHalfWidth() + PixelsToTile(3);
    return CRect(m_hover.x - reach, m_hover.y - reach, m_hover.x + reach, m_hover.y + reach);
}

void CVectorManipulationToolMt::OnButtonDown(UINT flags, const CPoint& point)
{
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    // A press that OnCanvasButtonDown has already used must not start a stroke as well.
    if (!view || !selection || OnCanvasButtonDown())
        return;
    // A locked or hidden layer says so (message 471) and takes no stroke.
    if (!view->CheckCurrentLayerEditable() || (!selection->IsEmpty() && !view->CheckSelectionLayersEditable(selection)))
        return;
    BeginDragInMode(kPressNewLine, flags, point);
}

std::unique_ptr<CToolDrag> CVectorManipulationToolMt::MakeDrag(int hitMode)
{
    // Other modes keep the freehand tool's own drags.
    if (hitMode == kPressNewLine)
        return std::make_unique<NibDrag>(*this);
    return CFreehandMt::MakeDrag(hitMode);
}

int CVectorManipulationToolMt::GetStrokeHalfWidth() const
{
    // Rounds halves up: 14000 gives 7000, 201 gives 101.
    return int(std::lround(m_nibWidth * 0.5));
}

int CVectorManipulationToolMt::GetStrokeSpread() const
{
    const CSelection* selection = GetSelection();
    return selection ? std::max(0, selection->GetSpreadIndex()) : 0;
}

// The lock is held only while the display pointer is fetched; the CPtr keeps the bitmap alive if
// the drag ends during the drawing.
void CVectorManipulationToolMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    CPtr<OrvexGDI::CLtBitmap> display;
    {
        std::lock_guard lock(GetToolLock());
        if (const auto* drag = dynamic_cast<const NibDrag*>(GetDrag()))
            display = drag->GetDisplay();
    }
    if (!context)
        return;
    if (!display) {
        if (m_hoverShown && !IsPanning())
            renderNibOutline(*context);
        return;
    }
    // Only what this pass cleared is drawn again: this pass's area and the last one's. A copy of that part
    // costs far less than the whole window's plane.
    const CRect dirty = GetOverlayDirtyRect();
    CRect area = UnionOf(dirty, m_lastRedrawn);
    // Stored after the union has used the old value, so that the next pass covers what this one
    // drew.
    m_lastRedrawn = dirty;
    // From tile space to client pixels, the display bitmap's own coordinates. The extra pixel
    // makes up for rounding, and the clip keeps the copied part inside the bitmap.
    GetTileToScreenTransform().ApplyToMaxRect(area);
    area.NormalizeRect();
    area.InflateRect(1, 1);
    area = IntersectionOf(area, CRect(0, 0, display->GetWidth(), display->GetHeight()));
    if (area.IsRectEmpty())
        return;
    const CPtr<OrvexGDI::CLtBitmap> part = display->CloneRect(area);
    if (!part)
        return;
    // The context draws in tile space, so the copied rectangle is mapped back.
    CRect placed = area;
    GetScreenToTileTransform().ApplyTo(placed);
    context->DrawBitmap(part.get(), placed);
}

CRect CVectorManipulationToolMt::GetFeedbackBounds() const
{
    CRect bounds = CBaseMt::GetFeedbackBounds();
    bounds.UnionRect(bounds, nibOutlineBounds());
    QRect pieces;
    {
        std::lock_guard lock(GetToolLock());
        if (const auto* drag = dynamic_cast<const NibDrag*>(GetDrag()))
            pieces = drag->GetRecentPieces();
    }
    if (pieces.isEmpty())
        return bounds;
    // QRect names its last pixel, CRect the one after it: pixels 9 to 15 become 9 to 16. Without
    // the + 1 the last row and column would be left out.
    CRect client(pieces.left(), pieces.top(), pieces.right() + 1, pieces.bottom() + 1);
    GetScreenToTileTransform().ApplyToMaxRect(client);
    client.NormalizeRect();
    bounds.UnionRect(bounds, client);
    return bounds;
}

void CVectorManipulationToolMt::GetDragRectTile(CRect& rect, bool unnormalised) const
{
    if (dynamic_cast<const NibDrag*>(GetDrag())) {
        rect = CRect();
        return;
    }
    CFreehandMt::GetDragRectTile(rect, unnormalised);
}

// ---- Context bar ----

void CVectorManipulationToolMt::OnNibShape(UINT id)
{
    // The command's distance from kRoundNib is the enum value, so 2610 gives 2; the order of the
    // commands and of NibShape must agree.
    SetNibShape(NibShape(int(id - kRoundNib)));
    // The outline under the pointer takes the new shape.
    RedrawOverlay();
}

void CVectorManipulationToolMt::OnUpdateNibShape(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(int(ui->m_nID - kRoundNib) == int(m_nibShape) ? 1 : 0);
}

void CVectorManipulationToolMt::OnUpdateNibCaption(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

void CVectorManipulationToolMt::OnUpdateNibWidth(CCmdUI* ui)
{
    ui->Enable(TRUE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
    // While the field has the focus it is left alone, or each update would overwrite what is being
    // typed.
    if (!edit || edit->HasFocus())
        return;
    // The slider is set up at the first update and kept from then on.
    if (!edit->HasSlider())
        edit->SetSliderRanges(NibWidthSliderRanges(), {OCUnit::kInternal, 1.0});
    edit->SetValue(OCUnit(m_nibWidth, OCUnit::kInternal), true);
}

void CVectorManipulationToolMt::OnNibWidthNotify(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    OCUnit value;
    // A field whose text gives no value leaves the width as it was.
    if (!edit || !edit->GetUnitCtrl() || !edit->GetUnitCtrl()->GetValue(value))
        return;
    // The entry is converted to document units, rounded, and then limited by SetNibWidth: 12.5
    // points become 12500.
    SetNibWidth(int(std::lround(value.GetValue(OCUnit::kInternal))));
    RedrawOverlay();
}
