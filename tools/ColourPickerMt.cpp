/*
 * Lets the user pick a colour or gradient from the page and announces it to the document's
 * listeners as a hint. A press starts a PickDrag, which samples through m_picker and broadcasts
 * before its end step discards the results. Point samplers show the magnifier during a drag, while
 * the gradient sampler also shows it when hovering, so the mouse handlers and PickDrag share
 * m_mouseLeft and the picker's picking state. The selection is put aside on activation and
 * restored on deactivation.
 */
#include "tools/ColourPickerMt.h"

#include "document/BroadcastCodes.h"
#include "document/ColourPickerHint.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RGBColour.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "tools/ColourPickerZoomWnd.h"
#include "tools/ToolDrag.h"
#include "units/Units.h"
#include "view/DocChangeScope.h"
#include "view/ui/VantilView.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

constexpr int kPickerHelpTopic = 20;
constexpr UINT kPickerTypeLabel = 33538;
constexpr UINT kPickerSizeLabel = 33540;
constexpr UINT kPickerSensitivityLabel = 33554;
// The entry at an index stands for kSensitivities at the same index, so both must keep the same
// order.
constexpr unsigned kPickerSensitivityNames[5] = {50020, 50022, 50023, 50024, 50025};
constexpr unsigned kPickerGradientIdleText = 50019;
constexpr unsigned kPickerIdleText = 50026;
constexpr unsigned kPickerGradientDragText = 50027;
constexpr unsigned kPickerDragText = 50028;
constexpr HCURSOR kPickerCursor = 449;
constexpr int kPickerMinSize = 2;
constexpr int kPickerMaxSize = 11;
// A Shift drag of the gradient line turns in steps of 15 degrees.
constexpr double kPickerAngleStep = 15.0;

const QString kPickerSection = QStringLiteral("Preferences");
const QString kPickerSensitivityKey = QStringLiteral("Colour Picker Sensitivity");

// Also serves as the validity test: -1 means that the value is not one of the offered
// sensitivities.
int pickerSensitivityIndex(int sensitivity)
{
    const auto* at = std::find(std::begin(CColourPickerMt::kSensitivities), std::end(CColourPickerMt::kSensitivities),
                               sensitivity);
    return at == std::end(CColourPickerMt::kSensitivities) ? -1
                                                            : int(at - std::begin(CColourPickerMt::kSensitivities));
}

CPoint pickerSnapAngle(const CPoint& start, const CPoint& end)
{
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return end;
    const double step = kPickerAngleStep * std::numbers::pi / 180.0;
    const double angle = std::round(std::atan2(dy, dx) / step) * step;
    return CPoint(start.x + LONG(std::lround(length * std::cos(angle))),
                  start.y + LONG(std::lround(length * std::sin(angle))));
}

} // namespace

// One pick: the point samplers sample at the press, every step and the release; the gradient sampler moves the
// line's end and samples along the line at the release.
class CColourPickerMt::PickDrag : public CToolDrag {
public:
    explicit PickDrag(CColourPickerMt& tool) : m_tool(tool) {}

    void Start() override
    {
        // Starts the line with no length, so the overlay and status text do not show the end of an
        // earlier drag.
        m_tool.m_gradientEnd = m_tool.GetDragStart();
        if (gradient()) {
            // Hovering has usually opened the magnifier already. Point samplers begin afresh
            // below, which builds it with the current kind and size.
            if (!m_tool.m_picker.IsPicking())
                m_tool.m_picker.BeginPicking();
            return;
        }
        m_tool.m_picker.BeginPicking();
        m_tool.sampleAndBroadcast(m_tool.GetDragCurrent());
    }

    void Move(UINT flags) override
    {
        if (!gradient()) {
            m_tool.sampleAndBroadcast(m_tool.GetDragCurrent());
            return;
        }
        const CPoint at = m_tool.GetDragCurrent();
        // Shift is read at each move, so it can be pressed or let go during the drag. The snapped
        // end is stored because the overlay, the status text and the final sampling all use it.
        m_tool.m_gradientEnd = (flags & MK_SHIFT) ? pickerSnapAngle(m_tool.GetDragStart(), at) : at;
        // The magnifier shows the page under the line's end (the view's picture, without the line).
        m_tool.moveZoomTo(m_tool.toGlobal(m_tool.m_gradientEnd));
        m_tool.RedrawOverlay();
        m_tool.UpdateFeedback(MouseFeedback::StatusText);
    }

    void Finish(UINT) override
    {
        if (gradient()) {
            CRect line(m_tool.GetDragStart(), m_tool.m_gradientEnd);
            // A click or a tiny drag picks no gradient. The end is the one from the last move, so
            // a snapped line is sampled as it was drawn.
            if (!m_tool.IsTooSmallOnScreen(line))
                m_tool.pickGradientAndBroadcast();
        } else {
            m_tool.sampleAndBroadcast(m_tool.GetDragCurrent());
        }
        end();
    }

    // Sends nothing itself; colours that a point sampler broadcast during the drag are not taken
    // back.
    void Cancel() override { end(); }

private:
    bool gradient() const { return m_tool.GetSamplerKind() == CColourPicker::kGradient; }
    // Has to come after the broadcast, because it frees the picked colour and gradient. The line's
    // end is reset before the redraw, so the overlay is drawn without the old line.
    void end()
    {
        m_tool.m_picker.EndPicking();
        m_tool.m_picker.ReleaseResources();
        m_tool.m_gradientEnd = m_tool.GetDragStart();
        m_tool.RedrawOverlay();
        // Hovering with the gradient sampler picks again, unless the pointer has gone.
        if (gradient() && !m_tool.m_mouseLeft)
            m_tool.m_picker.BeginPicking();
    }

    CColourPickerMt& m_tool;
};

BEGIN_MESSAGE_MAP(CColourPickerMt, CBaseMt)
    ON_COMMAND_RANGE(CColourPickerMt::kPointCommand, CColourPickerMt::kGradientCommand,
                     &CColourPickerMt::OnSamplerCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CColourPickerMt::kPointCommand, CColourPickerMt::kGradientCommand,
                               &CColourPickerMt::OnUpdateSampler)
    ON_UPDATE_COMMAND_UI(CColourPickerMt::kSizeControl, &CColourPickerMt::OnUpdateSize)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CColourPickerMt::kSizeControl, &CColourPickerMt::OnSizeNotify)
    ON_NOTIFY(0, CColourPickerMt::kSizeControl, &CColourPickerMt::OnSizeNotify)
    ON_UPDATE_COMMAND_UI(CColourPickerMt::kSensitivityControl, &CColourPickerMt::OnUpdateSensitivity)
    ON_NOTIFY(CBN_XTP_EXECUTE, CColourPickerMt::kSensitivityControl, &CColourPickerMt::OnSensitivityNotify)
END_MESSAGE_MAP()

CColourPickerMt::CColourPickerMt()
{
    // A static initialiser runs once, so further tool instances do not register the shape again.
    static const bool registered = [] {
        RegisterCursorShape(kPickerCursor, Qt::CrossCursor);
        return true;
    }();
    (void)registered;
    m_sensitivity = LoadSensitivity();
    // The picker holds its own copy of the sensitivity, so the two are set together.
    m_picker.SetSensitivity(m_sensitivity);
}

CColourPickerMt::~CColourPickerMt() = default;

// ---- Settings ----

int CColourPickerMt::LoadSensitivity()
{
    const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    const int stored = settings ? settings->GetInt(kPickerSection, kPickerSensitivityKey, 50) : 50;
    // A stored value that is not offered, like a missing registry, falls back to 50.
    return pickerSensitivityIndex(stored) < 0 ? 50 : stored;
}

void CColourPickerMt::SetSensitivity(int sensitivity)
{
    if (pickerSensitivityIndex(sensitivity) < 0)
        return;
    // Comes before the early return, so the picker gets the value even when the tool's own setting
    // is unchanged. The registry is written only for a real change.
    m_picker.SetSensitivity(sensitivity);
    if (sensitivity == m_sensitivity)
        return;
    m_sensitivity = sensitivity;
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (OC_VERIFY(settings))
        settings->Set(kPickerSection, kPickerSensitivityKey, sensitivity);
}

void CColourPickerMt::SetSamplerKind(int kind)
{
    if (kind < CColourPicker::kPoint || kind > CColourPicker::kGradient)
        return;
    // The hover magnifier was built for the old kind, so it is closed before the kind changes.
    // Choosing the gradient again closes it here and opens a new one below.
    if (m_picker.GetSamplerKind() == CColourPicker::kGradient && m_picker.IsPicking())
        m_picker.EndPicking();
    m_picker.SetSamplerKind(kind);
    if (kind == CColourPicker::kGradient && !m_picker.IsPicking())
        m_picker.BeginPicking();
    // The size and sensitivity controls depend on the kind, so the bar has to be built anew for
    // the tool in use.
    if (CVantilView* view = GetView(); view && IsCurrentTool())
        RebuildContextBar();
}

void CColourPickerMt::SetSampleSize(int size)
{
    // Out-of-range sizes are moved to the nearest limit, not refused: 1 becomes 2 and 40 becomes
    // 11.
    m_picker.SetSampleSize(std::clamp(size, kPickerMinSize, kPickerMaxSize));
}

// ---- The bar ----

void CColourPickerMt::BuildContextBar()
{
    for (const int command : {int(kToolCommand), 0, int(kPickerTypeLabel), int(kPointCommand), int(kSquareCommand),
                              int(kCircleCommand), int(kGradientCommand)})
        AddContextBarControl(command);
    // Square and circle get the size control and gradient the sensitivity list; a single point has
    // nothing to set.
    const int kind = GetSamplerKind();
    if (kind == CColourPicker::kSquare || kind == CColourPicker::kCircle) {
        for (const int command : {0, int(kPickerSizeLabel), int(kSizeControl)})
            AddContextBarControl(command);
    } else if (kind == CColourPicker::kGradient) {
        for (const int command : {0, int(kPickerSensitivityLabel), int(kSensitivityControl)})
            AddContextBarControl(command);
    }
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kPickerHelpTopic);
}

void CColourPickerMt::InitContextBarControl(CXTPControl* control)
{
    CBaseMt::InitContextBarControl(control);
    auto* list = dynamic_cast<CXTPControlComboBox*>(control);
    // Other controls of the bar need no more than the base class has done.
    if (!list || control->GetID() != int(kSensitivityControl))
        return;
    list->ResetContent();
    for (const unsigned name : kPickerSensitivityNames)
        list->AddString(LoadResString(name));
    // Selecting comes after the entries are added, since an empty list has nothing to select.
    list->SetCurSel(pickerSensitivityIndex(m_sensitivity));
}

void CColourPickerMt::OnSamplerCommand(UINT id)
{
    // Relies on the sampler commands being numbered in the order of SamplerKind: kPointCommand + 2
    // selects kCircle.
    SetSamplerKind(int(id - kPointCommand));
}

void CColourPickerMt::OnUpdateSampler(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(int(cmdUI->m_nID - kPointCommand) == GetSamplerKind() ? 1 : 0);
}

void CColourPickerMt::OnUpdateSize(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(cmdUI));
    // Without this test the update pass would overwrite a number while the user is still typing
    // it.
    if (!edit || edit->HasFocus() || edit->HasPendingEdit())
        return;
    edit->SetValue(OCUnit(GetSampleSize(), edit->GetOutputUnit()), true);
}

void CColourPickerMt::OnSizeNotify(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    if (!OC_VERIFY(edit && edit->GetUnitCtrl()))
        return;
    OCUnit value;
    // The number is cut to whole pixels, so 7.9 becomes 7, and SetSampleSize then limits it. NaN
    // and infinity are refused first, because converting them to int is undefined.
    if (edit->GetUnitCtrl()->GetValue(value) && std::isfinite(value.GetValue()))
        SetSampleSize(int(std::trunc(value.GetValue())));
}

// Only a change of the choice is saved: the update pass runs on every idle moment.
void CColourPickerMt::OnUpdateSensitivity(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    auto* list = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(cmdUI));
    const int index = pickerSensitivityIndex(m_sensitivity);
    // The list follows m_sensitivity here, never the other way round; the user's choice arrives
    // through OnSensitivityNotify. An unchanged selection is not set again.
    if (list && index >= 0 && index < list->GetCount() && list->GetCurSel() != index)
        list->SetCurSel(index);
    m_picker.SetSensitivity(m_sensitivity);
}

void CColourPickerMt::OnSensitivityNotify(NMHDR* header, LRESULT*)
{
    auto* list = header ? dynamic_cast<CXTPControlComboBox*>(reinterpret_cast<NMXTPCONTROL*>(header)->pControl)
                        : nullptr;
    if (!list)
        return;
    const int index = list->GetCurSel();
    // A list without a selection reports -1, which must not be used as an index.
    if (index >= 0 && index < int(std::size(kSensitivities)))
        SetSensitivity(kSensitivities[index]);
}

// ---- Life ----

void CColourPickerMt::OnActivate()
{
    CBaseMt::OnActivate();
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (document && selection) {
        // Objects and spread are saved before the selection is emptied, as OnDeactivate needs both
        // to restore it. An empty selection skips the change scope.
        m_savedSelection = selection->GetObjects();
        m_savedSpread = selection->GetSpreadIndex();
        if (!selection->IsEmpty()) {
            const CDocChangeScope scope(document);
            selection->RemoveAll();
        }
    }
    broadcast(CColourPickerHint::kToolOn);
}

void CColourPickerMt::OnDeactivate()
{
    CBaseMt::OnDeactivate();
    if (m_picker.IsPicking())
        m_picker.EndPicking();
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // With nothing saved, the present selection stays as it is. Otherwise it is emptied first, so
    // objects selected meanwhile do not mix with the restored ones.
    if (document && selection && !m_savedSelection.empty()) {
        const CDocChangeScope scope(document);
        selection->RemoveAll();
        // Objects taken out of the document meanwhile (an undo) stay out.
        for (const CPtr<CBaseDo>& object : m_savedSelection) {
            if (object && object->GetHost())
                selection->AddObjectOnSpread(object, m_savedSpread);
        }
    }
    // Lets go of the saved objects, so the tool does not keep them alive while it is inactive.
    m_savedSelection.clear();
    broadcast(CColourPickerHint::kToolOff);
}

// ---- Picking ----

void CColourPickerMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (GetHitMode() == HitMode::Pan) {
        // No magnifier while the page pans; the next move over the view brings it back.
        if (GetSamplerKind() == CColourPicker::kGradient) {
            m_mouseLeft = true;
            if (m_picker.IsPicking())
                m_picker.EndPicking();
        }
        CBaseMt::OnButtonDown(flags, point);
        return;
    }
    // Outside panning a press starts a pick wherever it lands; MakeDrag turns this mode into a
    // PickDrag.
    BeginDragInMode(kHitPick, flags, point);
}

void CColourPickerMt::OnMouseMove(UINT flags, const CPoint& point)
{
    CBaseMt::OnMouseMove(flags, point);
    m_mouseLeft = false;
    // During a drag PickDrag places the magnifier itself, at the line's end, which may be snapped
    // away from the pointer.
    if (GetSamplerKind() != CColourPicker::kGradient || IsDragging() || !GetView())
        return;
    if (!m_picker.IsPicking())
        m_picker.BeginPicking();
    // The event's point is in client coordinates, but toGlobal expects tile coordinates.
    moveZoomTo(toGlobal(ClientToTile(point)));
}

void CColourPickerMt::OnMouseLeave()
{
    CBaseMt::OnMouseLeave();
    m_mouseLeft = true;
    // A drag keeps its magnifier outside the view. The flag set above then stops PickDrag from
    // opening a new one when the drag ends.
    if (GetSamplerKind() == CColourPicker::kGradient && !IsDragging() && m_picker.IsPicking())
        m_picker.EndPicking();
}

void CColourPickerMt::moveZoomTo(const QPoint& global)
{
    if (CColourPickerZoomWnd* zoom = m_picker.GetZoomWindow())
        zoom->MoveTo(global, true);
}

std::unique_ptr<CToolDrag> CColourPickerMt::MakeDrag(int hitMode)
{
    if (hitMode == kHitPick)
        return std::make_unique<PickDrag>(*this);
    return CBaseMt::MakeDrag(hitMode);
}

// Goes from tile to client to screen coordinates, the last being what the picker reads by. Without
// a viewport the client point is returned as it is.
QPoint CColourPickerMt::toGlobal(const CPoint& tile) const
{
    CVantilView* view = GetView();
    if (!OC_VERIFY(view))
        return QPoint();
    const CPoint client = view->PaperToClient(tile);
    QWidget* viewport = view->GetViewport();
    return viewport ? viewport->mapToGlobal(QPoint(client.x, client.y)) : QPoint(client.x, client.y);
}

void CColourPickerMt::sampleAndBroadcast(const CPoint& tile)
{
    // Inside the view the picture it shows is read, so that picking works where the screen cannot be read.
    m_picker.SampleAt(toGlobal(tile), true);
    // When nothing could be read there is no colour and no hint, so listeners are not sent a false
    // black.
    if (const OrvexGDI::CRGBColour* colour = m_picker.GetPickedColour())
        broadcast(CColourPickerHint::kColour, colour);
}

void CColourPickerMt::pickGradientAndBroadcast()
{
    m_picker.SetSensitivity(m_sensitivity);
    // True covers both a gradient and an unreadable line, hence the null test. False means a line
    // of one colour, which is broadcast like a point sample.
    if (m_picker.SampleGradient(toGlobal(GetDragStart()), toGlobal(m_gradientEnd))) {
        if (const OrvexGDI::CFillLinear* gradient = m_picker.GetPickedGradient())
            broadcast(CColourPickerHint::kGradient, nullptr, gradient);
        return;
    }
    if (const OrvexGDI::CRGBColour* colour = m_picker.GetPickedColour())
        broadcast(CColourPickerHint::kColour, colour);
}

void CColourPickerMt::broadcast(int kind, const OrvexGDI::CColour* colour, const OrvexGDI::CFill* fill)
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    // The hint is a local object and ends with this call, so listeners have to take what they need
    // during the broadcast.
    CColourPickerHint hint(kind);
    if (colour)
        hint.SetColour(colour);
    if (fill)
        hint.SetFill(fill);
    document->BroadcastHint(Broadcast::ColourPickerChanged, &hint);
}

// ---- Feedback ----

void CColourPickerMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context || !IsDragging() || GetSamplerKind() != CColourPicker::kGradient || IsPanning())
        return;
    O2DCurve line;
    line.StartCurve(GetDragStart());
    line.AddLine(m_gradientEnd);
    O2DPolyCurve shape;
    shape.Add(line);
    // At a high zoom two pixels may come to less than one tile unit; the line then keeps a width
    // of 1.
    const int width = std::max(1, PixelsToTile(2));
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255), double(width)));
    context->DrawPolyCurve(shape);
}

CRect CColourPickerMt::GetFeedbackBounds() const
{
    CRect bounds = CBaseMt::GetFeedbackBounds();
    if (!IsDragging() || GetSamplerKind() != CColourPicker::kGradient)
        return bounds;
    CRect line(GetDragStart(), m_gradientEnd);
    // A line dragged left or up has its corners reversed and must be put in order before it is
    // inflated.
    line.NormalizeRect();
    // Must cover what RenderToolFeedback draws. Three pixels exceed half of the two-pixel pen, and
    // they give a level or upright line, whose rectangle is empty, an area to repaint.
    const int slack = PixelsToTile(3);
    line.InflateRect(slack, slack);
    return UnionOf(bounds, line);
}

bool CColourPickerMt::GetStatusText(QString& out, SelectionFeedback& feedback) const
{
    const bool gradient = GetSamplerKind() == CColourPicker::kGradient;
    if (GetHitMode() == HitMode::None) {
        out = LoadResString(gradient ? kPickerGradientIdleText : kPickerIdleText);
        return true;
    }
    // Modes other than idle and picking, such as panning, keep the base class's text.
    if (GetHitMode() != kHitPick)
        return CBaseMt::GetStatusText(out, feedback);
    // Without a view, or with a negative index, the first spread is used.
    const int spread = std::max(0, GetView() ? GetView()->GetCurrentSpreadIndex() : 0);
    const O2DLtGeneral toSpread = GetTileToSpreadTransform(spread, true);
    CPoint start = GetDragStart();
    CPoint current = gradient ? m_gradientEnd : GetDragCurrent();
    // Positions are shown relative to the spread, so both points are converted from tile
    // coordinates. The gradient text gives start and end, the point text only the current
    // position.
    toSpread.ApplyTo(start);
    toSpread.ApplyTo(current);
    if (gradient)
        FormatUnitString(out, LoadResString(kPickerGradientDragText), {static_cast<POINT>(start), static_cast<POINT>(current)});
    else
        FormatUnitString(out, LoadResString(kPickerDragText), {static_cast<POINT>(current)});
    return true;
}

bool CColourPickerMt::GetCursor(HCURSOR& out) const
{
    if (IsPanning())
        return CBaseMt::GetCursor(out);
    out = LoadCursor(kPickerCursor);
    return true;
}
