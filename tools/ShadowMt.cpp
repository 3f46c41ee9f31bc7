/*
 * Lets the user place a drop shadow on the selected objects by dragging its body or handles, or by
 * typing into the context bar fields. Both routes edit one set of shadow values guarded by the
 * tool lock, preview them by writing effects straight onto the objects, and then restore the saved
 * effects before a single command applies the result. That restore has to come before the command,
 * or the command would run on objects that already carry the preview. Between edits the values are
 * read back from the first selected object, while geometry is kept in spread coordinates and
 * converted to tile coordinates for hit testing and drawing.
 */
#include "tools/ShadowMt.h"

#include "commands/CmdShadow.h"
#include "controls/AttributeNotify.h"
#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/DoFX.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "render/ViewRedrawHint.h"
#include "tools/ToolDrag.h"
#include "view/SelectionEditScope.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <utility>

namespace {

constexpr UINT kShadowToolCommand = 1485;
constexpr int kShadowHelpTopic = 22;
constexpr UINT kShadowDeleteKey = 46;
constexpr UINT kShadowControlKey = 17;
// In a key-down message's flags this bit is set when the key was already down, so a clear bit
// marks the first press.
constexpr UINT kShadowKeyRepeatBit = 0x4000;

constexpr unsigned kShadowBodyUndoText = 434;
constexpr unsigned kShadowShearXUndoText = 925;
constexpr unsigned kShadowShearYUndoText = 939;
constexpr unsigned kShadowOpacityUndoText = 871;
constexpr unsigned kShadowBlurUndoText = 874;
constexpr unsigned kShadowScaleXUndoText = 505;
constexpr unsigned kShadowScaleYUndoText = 512;
constexpr unsigned kShadowRemoveUndoText = 1351;

constexpr unsigned kShadowIdleText = 1278;
constexpr unsigned kShadowBodyText = 82;
constexpr unsigned kShadowShearXReadout = 432;
constexpr unsigned kShadowShearYReadout = 433;
constexpr unsigned kShadowOpacityReadout = 436;
constexpr unsigned kShadowBlurReadout = 437;

constexpr HCURSOR kShadowIdleCursor = 144;
constexpr HCURSOR kShadowMoveCursor = 500;
constexpr HCURSOR kShadowShearXCursor = 142;
constexpr HCURSOR kShadowShearYCursor = 2526;
constexpr HCURSOR kShadowValueCursor = 148;

// Blur is held in thousandths of a point: 2500 units show as 2.5 points.
constexpr double kShadowUnitsPerPoint = 1000.0;

const QString kShadowPreferences = QStringLiteral("Preferences");
const QString kShadowAdvancedKey = QStringLiteral("Shadow Tool Advanced");

// Keeps only the part of a resource string before its first newline, so "Blur\nSets the blur"
// would give "Blur"; a string with no newline comes back whole.
QString shadowFirstLine(unsigned id)
{
    const QString text = LoadResString(id);
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    return end < 0 ? text : text.left(end);
}

// Turns a shear factor into the lean shown to the user, with the sign reversed: a shear of -1
// gives 45 degrees and 0.5 gives about -26.57. OnFieldNotify reverses the sign again on the way
// in, so the two must change together.
double shadowShearDegrees(double shear)
{
    return std::atan(-shear) * 180.0 / std::numbers::pi;
}

// The undo text of a drag mode or a field.
unsigned shadowUndoTextOf(UINT modeOrField)
{
    // Hit modes and field ids share one switch, so their numbers must stay distinct. A body drag
    // has no case of its own and takes the default text.
    switch (modeOrField) {
    case CShadowMt::kHitShearX:
    case CShadowMt::kShearXField: return kShadowShearXUndoText;
    case CShadowMt::kHitShearY:
    case CShadowMt::kShearYField: return kShadowShearYUndoText;
    case CShadowMt::kHitOpacity:
    case CShadowMt::kOpacityField: return kShadowOpacityUndoText;
    case CShadowMt::kHitBlur:
    case CShadowMt::kBlurField: return kShadowBlurUndoText;
    case CShadowMt::kScaleXField: return kShadowScaleXUndoText;
    case CShadowMt::kScaleYField: return kShadowScaleYUndoText;
    default: return kShadowBodyUndoText;
    }
}

} // namespace

// Each object's effects as they were before a preview, keyed by the object, so that a selection that changes
// while a field is being adjusted still gives every previewed object its own effects back.
class CShadowMt::SavedShadows {
public:
    // Adds the objects that are not yet held and leaves earlier entries alone. Repeated calls
    // during one preview therefore keep the effects from before the first change, not those of the
    // last preview; it has to run before the preview touches an object.
    void Save(const CSelection& selection)
    {
        for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
            if (!object || find(object.get()) != m_saved.end())
                continue;
            m_saved.emplace_back(object, object->GetEffects().Clone());
        }
    }

    // Puts every saved object's effects back and forgets them; answers the area they covered on the page.
    void Restore()
    {
        // Each object gets its saved effects first and has its cached effect and geometry data
        // dropped afterwards, so nothing computed from the preview outlives it.
        for (auto& [object, effects] : m_saved) {
            if (!object || !effects)
                continue;
            object->SetLayerEffects(*effects);
            object->GetEffects().InvalidateCache();
            object->InvalidateCachedGeometry();
        }
        m_saved.clear();
    }

    bool IsEmpty() const { return m_saved.empty(); }

private:
    using Entry = std::pair<CPtr<CBaseDo>, std::unique_ptr<CDoFX>>;
    // Compares object identity, not content; a linear search is used, so saving a selection costs
    // time in proportion to its size squared.
    std::vector<Entry>::iterator find(const CBaseDo* object)
    {
        return std::find_if(m_saved.begin(), m_saved.end(), [object](const Entry& e) { return e.first.get() == object; });
    }

    std::vector<Entry> m_saved;
};

// A drag of the body or of one handle: each move changes the tool's values and shows them on the objects; the
// release puts the objects' own shadows back and records the values as one step; a cancel only puts them back.
class CShadowMt::ShadowDrag : public CToolDrag {
public:
    ShadowDrag(CShadowMt& tool, int mode) : m_tool(tool), m_mode(mode) {}

    void Start() override
    {
        // The frame is taken once and kept for the whole drag, so each move is measured against
        // the same bounds and anchor even though the previews change the objects' effects.
        m_frame = m_tool.frame();
        m_start = m_tool.GetValues();
        if (CSelection* selection = m_tool.GetSelection())
            m_saved.Save(*selection);
        const O2DDblPoint p = spreadPoint(m_tool.GetDragStart());
        const O2DDblPoint centre = ShadowValues::Centre(m_frame.bounds);
        const O2DDblPoint offset = m_start.Offset();
        // Remembers how far from the shadow's centre the press landed, so the body does not jump
        // to the pointer. With a centre at x 100, an offset of 20 and a press at 125, the grab is
        // 5; moving to 145 then hands 140 to DragBody.
        m_grab = {p.x - (centre.x + offset.x), p.y - (centre.y + offset.y)};
    }

    void Move(UINT flags) override
    {
        if (!m_frame.valid)
            return;
        const O2DDblPoint p = spreadPoint(m_tool.GetDragCurrent());
        // Starts from the tool's current values, so that settings the active handle does not drive
        // are carried through the drag.
        ShadowValues v = m_tool.GetValues();
        switch (m_mode) {
        case kHitBodyDrag:
            v.DragBody(m_frame.bounds, {p.x - m_grab.x, p.y - m_grab.y});
            break;
        case kHitShearX:
            v.DragShearX(m_frame.bounds, m_frame.anchor, p, (flags & MK_CONTROL) != 0);
            break;
        case kHitShearY:
            v.DragShearY(m_frame.bounds, m_frame.anchor, p, (flags & MK_CONTROL) != 0);
            break;
        case kHitOpacity:
            v.DragOpacity(m_frame.bounds, m_frame.anchor, p);
            break;
        case kHitBlur:
            v.DragBlur(m_frame.bounds, m_frame.anchor, p, m_tool.handleSpread());
            break;
        default:
            return;
        }
        // The values must be stored before applyPreview, which fetches them from the tool rather
        // than taking them as an argument.
        m_tool.SetValues(v);
        m_tool.applyPreview();
        m_tool.UpdateFeedback(MouseFeedback::StatusText);
    }

    void Finish(UINT) override
    {
        // Restoring touches only the objects, not the tool's values, so submit still finds the
        // dragged result while the command starts from the objects' effects as they were before
        // the drag.
        m_saved.Restore();
        m_tool.submit(shadowUndoTextOf(UINT(m_mode)));
    }

    void Cancel() override
    {
        // The objects go back first, then the values. The redraw uses the frame from the start of
        // the drag and also covers the last preview's area, which wipes the abandoned shadow from
        // the page.
        m_saved.Restore();
        m_tool.SetValues(m_start);
        m_tool.redraw(m_frame);
    }

private:
    O2DDblPoint spreadPoint(const CPoint& tile) const
    {
        O2DDblPoint at(tile);
        // A negative spread index is taken as spread 0, so the pointer can still be converted when
        // the selection reports no spread.
        m_tool.GetTileToSpreadTransform(std::max(m_frame.spread, 0), true).ApplyTo(at);
        return at;
    }

    CShadowMt& m_tool;
    int m_mode;
    Frame m_frame;
    ShadowValues m_start;
    // The pointer's distance from the shadow's centre at the press, in spread coordinates; only a
    // body drag uses it.
    O2DDblPoint m_grab;
    SavedShadows m_saved;
};

BEGIN_MESSAGE_MAP(CShadowMt, CBaseMt)
    ON_NOTIFY(kFillNotifyApplyColour, kAttributeNotifyId, &CShadowMt::OnShadowColour)
    ON_NOTIFY(kFillNotifyDropColourAtCursor, kAttributeNotifyId, &CShadowMt::OnShadowColour)
    ON_COMMAND(CShadowMt::kRemoveShadowCommand, &CShadowMt::OnRemoveShadow)
    ON_UPDATE_COMMAND_UI(CShadowMt::kRemoveShadowCommand, &CShadowMt::OnUpdateRemoveShadow)
    // The Delete key reaches the view as Edit > Delete: with this tool it takes the shadow, not the objects.
    ON_COMMAND(CShadowMt::kClearCommand, &CShadowMt::OnRemoveShadow)
    ON_UPDATE_COMMAND_UI(CShadowMt::kClearCommand, &CShadowMt::OnUpdateRemoveShadow)
    ON_COMMAND(CShadowMt::kAdvancedCommand, &CShadowMt::OnToggleAdvanced)
    ON_UPDATE_COMMAND_UI(CShadowMt::kAdvancedCommand, &CShadowMt::OnUpdateAdvanced)
    ON_NOTIFY_RANGE(CXTPUnitEdit::kNotifyExecute, CShadowMt::kScaleXField, CShadowMt::kScaleYField,
                    &CShadowMt::OnFieldNotify)
    ON_NOTIFY_RANGE(0, CShadowMt::kScaleXField, CShadowMt::kScaleYField, &CShadowMt::OnFieldNotify)
    ON_NOTIFY_RANGE(CXTPUnitEdit::kNotifyExecute, CShadowMt::kOpacityField, CShadowMt::kOpacityField,
                    &CShadowMt::OnFieldNotify)
    ON_NOTIFY_RANGE(0, CShadowMt::kOpacityField, CShadowMt::kOpacityField, &CShadowMt::OnFieldNotify)
    ON_NOTIFY_RANGE(CXTPUnitEdit::kNotifyExecute, CShadowMt::kBlurField, CShadowMt::kShearYField,
                    &CShadowMt::OnFieldNotify)
    ON_NOTIFY_RANGE(0, CShadowMt::kBlurField, CShadowMt::kShearYField, &CShadowMt::OnFieldNotify)
    ON_UPDATE_COMMAND_UI_RANGE(CShadowMt::kScaleXField, CShadowMt::kScaleYField, &CShadowMt::OnUpdateField)
    ON_UPDATE_COMMAND_UI(CShadowMt::kOpacityField, &CShadowMt::OnUpdateField)
    ON_UPDATE_COMMAND_UI(CShadowMt::kBlurField, &CShadowMt::OnUpdateField)
    ON_UPDATE_COMMAND_UI(CShadowMt::kShearXField, &CShadowMt::OnUpdateField)
    ON_UPDATE_COMMAND_UI(CShadowMt::kShearYField, &CShadowMt::OnUpdateField)
END_MESSAGE_MAP()

CShadowMt::CShadowMt()
{
    // A function-local static runs its initialiser once, so the cursor shapes are registered by
    // the first tool constructed and not again by later ones.
    static const bool registered = [] {
        RegisterCursorShape(kShadowMoveCursor, Qt::SizeAllCursor);
        RegisterCursorShape(kShadowShearXCursor, Qt::SizeHorCursor);
        RegisterCursorShape(kShadowShearYCursor, Qt::SizeVerCursor);
        RegisterCursorShape(kShadowValueCursor, Qt::PointingHandCursor);
        return true;
    }();
    (void)registered;
    // Until the first activation reads a shadow, nothing is placed.
    m_values.opacity = 0.0;
    m_values.blur = 0.0;
}

// Defined here because SavedShadows, which m_fieldEdit owns, is a complete type only in this file.
CShadowMt::~CShadowMt() = default;

// ---- Values ----

ShadowValues CShadowMt::GetValues() const
{
    // Hands out a copy made under the lock. Callers work on that snapshot, and a change reaches
    // the tool only when it is passed back through SetValues.
    std::lock_guard lock(GetToolLock());
    return m_values;
}

void CShadowMt::SetValues(const ShadowValues& values)
{
    std::lock_guard lock(GetToolLock());
    m_values = values;
}

void CShadowMt::ReadShadowValues()
{
    // The first selected object speaks for the whole selection. With no selection, or no shadow on
    // that object, the values fall back to the defaults and the tool counts as having no first
    // shadow.
    const CSelection* selection = GetSelection();
    ShadowValues values = ShadowValues::Defaults();
    bool shown = false;
    if (selection && !selection->IsEmpty()) {
        const CPtr<CBaseDo>& first = selection->GetObjects().front();
        if (const CDropShadowEffect* shadow = first ? first->GetEffects().GetDropShadow() : nullptr) {
            values = ShadowValues::FromEffect(*shadow);
            shown = true;
        }
    }
    // The effect is read before the lock is taken, and both members are set under one lock, so the
    // values and the flag change together.
    std::lock_guard lock(GetToolLock());
    m_values = values;
    m_firstShadow = shown;
}

bool CShadowMt::HasFirstShadow() const
{
    std::lock_guard lock(GetToolLock());
    return m_firstShadow;
}

bool CShadowMt::GetAdvanced()
{
    const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    // Advanced mode counts as on when there are no user settings to read, and true is also the
    // fallback passed for the key.
    return !settings || settings->GetBool(kShadowPreferences, kShadowAdvancedKey, true);
}

void CShadowMt::SetAdvanced(bool on)
{
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (OC_VERIFY(settings))
        settings->Set(kShadowPreferences, kShadowAdvancedKey, on);
}

// Gathers the selection's geometry for hit testing, dragging and drawing. An empty or absent
// selection gives a frame that is not marked valid, which callers must check before relying on the
// bounds or anchor.
CShadowMt::Frame CShadowMt::frame() const
{
    Frame f;
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return f;
    O2DPolyPolyCurve outline;
    selection->GetOutline(outline);
    f.bounds = outline.GetBBox();
    if (f.bounds.IsRectEmpty() && f.bounds.Width() == 0 && f.bounds.Height() == 0) {
        selection->UpdateBounds();
        f.bounds = selection->GetBounds();
    }
    const CPtr<CBaseDo>& first = selection->GetObjects().front();
    // The shadow is anchored at the first object's bottom left, not at that of the whole
    // selection; the selection's corner serves only when the first entry is null.
    f.anchor = first ? first->GetBottomLeft() : CPoint(f.bounds.left, f.bounds.bottom);
    f.spread = selection->GetSpreadIndex();
    f.valid = true;
    return f;
}

// Gives the handle size as a length in spread coordinates, going from pixels to tile units to
// spread units. Blur dragging, blur handle placement and the feedback bounds share it, so they
// agree at the current zoom.
double CShadowMt::handleSpread() const
{
    const Frame f = frame();
    const double tile = PixelsToTile(GetHandleSize());
    return GetTileToSpreadTransform(std::max(f.spread, 0), true).ApplyTo(tile);
}

// ---- Changing the objects ----

void CShadowMt::redraw(const Frame& f)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // The page is repainted only for a real spread index, while the overlay is redrawn in every
    // case. The area joins the last preview with the present bounds, because after a restore the
    // old preview may reach further than the objects now do.
    if (document && selection && f.spread >= 0) {
        selection->UpdateBounds();
        CViewRedrawHint redraw(CViewRedrawHint::kArea | CViewRedrawHint::kRedrawWaiting,
                               CSpreadRect(f.spread, UnionOf(m_lastPreview, selection->GetVisualBounds()), true));
        document->BroadcastHint(Broadcast::Redraw, &redraw);
    }
    RedrawOverlay();
}

void CShadowMt::applyPreview()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty())
        return;
    // The stop hint goes out before any object is given new effects.
    CViewRedrawHint stop(CViewRedrawHint::kStopRender);
    document->BroadcastHint(Broadcast::Redraw, &stop);
    selection->UpdateBounds();
    // Taken before the effects change, so that the place the shadow is leaving gets repainted. If
    // the old bounds run from 0 to 100 and the new from 40 to 140, the area kept is 0 to 140.
    const CRect before = selection->GetVisualBounds();
    const ShadowValues values = GetValues();
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (!object)
            continue;
        // Each object gets a shadow built from its own effects and then overlaid with the tool's
        // values. This writes to the object directly and records no command, so the caller must
        // have saved the effects beforehand.
        std::unique_ptr<CDropShadowEffect> shadow = object->GetEffects().MakeDropShadow(O2DLtGeneral());
        values.ApplyTo(*shadow);
        object->SetLayerEffect(*shadow);
    }
    selection->MarkChanged();
    selection->UpdateBounds();
    m_lastPreview = UnionOf(before, selection->GetVisualBounds());
    Frame f = frame();
    redraw(f);
}

// Applies the tool's values to the selection as one command under the given undo text. Any preview
// must already have been taken off the objects; with no document or an empty selection it does
// nothing.
void CShadowMt::submit(unsigned textId)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty())
        return;
    CDropShadowEffect shadow;
    GetValues().ApplyTo(shadow);
    // The shadow is switched on explicitly, so adjusting a handle or field also brings a shadow to
    // an object that had none showing.
    shadow.SetEnabled(true);
    document->DoCommand(MakePtr<CCmdShadow>(textId, shadow));
    // The preview is over, so its area is forgotten before the tool takes its values from the
    // first object again; otherwise later redraws would keep including it.
    m_lastPreview = CRect();
    ReadShadowValues();
    RedrawOverlay();
}

// Switches the shadows off while leaving a disabled effect behind on each object. It answers
// false, and changes nothing, when there is no selection or the first object has no shadow, even
// if later objects have one.
bool CShadowMt::RemoveShadow()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty() || !HasFirstShadow())
        return false;
    const ShadowValues values = GetValues();
    {
        // The inner block ends the edit scope before the tool reads the objects again below.
        CSelectionEditScope scope(document, LoadResString(kShadowRemoveUndoText));
        for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
            if (!object)
                continue;
            std::unique_ptr<CDropShadowEffect> shadow = object->GetEffects().MakeDropShadow(O2DLtGeneral());
            // The object keeps its own scales and shears; the rest is the tool's.
            const O2DLtGeneral own = shadow->GetTransform();
            values.ApplyTo(*shadow);
            shadow->SetTransform(own);
            shadow->SetEnabled(false);
            object->SetLayerEffect(*shadow);
        }
        selection->MarkChanged(true);
    }
    // The order matters: the read refreshes the first-shadow flag but also loads values from the
    // object, and those are then replaced with the defaults. The other way round, the defaults
    // would be overwritten.
    ReadShadowValues();
    SetValues(ShadowValues::Defaults());
    RedrawOverlay();
    return true;
}

void CShadowMt::DoubleClickAction(const CPoint&)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty())
        return;
    {
        CSelectionEditScope scope(document, LoadResString(kShadowBodyUndoText));
        // One default shadow, switched off, goes to every object. Unlike RemoveShadow, this does
        // not keep an object's own scales and shears, nor does it ask whether the first object has
        // a shadow.
        CDropShadowEffect off;
        off.SetEnabled(false);
        for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
            if (object)
                object->SetLayerEffect(off);
        }
        selection->MarkChanged(true);
    }
    ReadShadowValues();
    RedrawOverlay();
}

// ---- The bar ----

void CShadowMt::BuildContextBar()
{
    for (const int command :
         {int(kShadowToolCommand), 0, int(kRemoveShadowCommand), 0, 1614, int(kOpacityField), 0, 2013,
          int(kBlurField), 0, 2052, int(kShearXField), 0, 2054, int(kShearYField), 0, 2055, int(kScaleXField), 0,
          2056, int(kScaleYField), 0, int(kAdvancedCommand)})
        AddContextBarControl(command);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kShadowHelpTopic);
}

void CShadowMt::InitContextBarControl(CXTPControl* control)
{
    // The base runs first, so that the texts set below are the ones that stand.
    CBaseMt::InitContextBarControl(control);
    if (!control || control->GetID() != int(kRemoveShadowCommand))
        return;
    const QString caption = LoadResString(kShadowRemoveUndoText);
    control->SetCaption(caption);
    control->SetTooltip(caption);
    control->SetDescription(caption);
}

void CShadowMt::OnRemoveShadow()
{
    RemoveShadow();
}

void CShadowMt::OnUpdateRemoveShadow(CCmdUI* cmdUI)
{
    // Follows the same first-object flag that RemoveShadow tests, so the command is offered when
    // there is something for it to act on.
    cmdUI->Enable(HasFirstShadow());
}

void CShadowMt::OnToggleAdvanced()
{
    SetAdvanced(!GetAdvanced());
    RedrawOverlay();
}

void CShadowMt::OnUpdateAdvanced(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(GetAdvanced() ? 1 : 0);
}

void CShadowMt::OnUpdateField(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(cmdUI));
    // A field being typed in, or holding an edit not yet taken, is left alone; refreshing it here
    // would overwrite the user's input.
    if (!edit || edit->HasFocus() || edit->HasPendingEdit() || !edit->GetUnitCtrl())
        return;
    const CSelection* selection = GetSelection();
    // A value is shown only for exactly one object. With several selected the field turns
    // indeterminate, although typing in it still applies to all of them.
    if (!selection || selection->GetCount() != 1) {
        edit->GetUnitCtrl()->SetIndeterminate();
        return;
    }
    const CPtr<CBaseDo>& object = selection->GetObjects().front();
    // Read from the object rather than from the tool's values. Because a preview is written onto
    // the object, the fields follow a handle while it is dragged.
    const CDropShadowEffect* shadow = object ? object->GetEffects().GetDropShadow() : nullptr;
    // An object without a shadow shows what a new one would start from.
    ShadowValues v = shadow ? ShadowValues::FromEffect(*shadow) : ShadowValues::Defaults();
    if (!shadow)
        v.blur = 0.0;
    switch (cmdUI->m_nID) {
    case kOpacityField:
        // Opacity is held from 0 to 1 and shown in whole percent: 0.456 becomes 46.
        edit->SetValue(OCUnit(std::round(v.opacity * 100.0), OCUnit::kPercent), true);
        break;
    case kBlurField:
        edit->SetValue(OCUnit(v.blur / kShadowUnitsPerPoint, OCUnit::kPoints), true);
        break;
    case kShearXField:
        // The angle is cut to whole degrees towards zero, so a lean of 30.5 shows as 30 while the
        // stored shear keeps its full precision.
        edit->SetValue(OCUnit(std::trunc(shadowShearDegrees(v.shearX)), OCUnit::kDegrees), true);
        break;
    case kShearYField:
        edit->SetValue(OCUnit(std::trunc(shadowShearDegrees(v.shearY)), OCUnit::kDegrees), true);
        break;
    case kScaleXField:
        edit->SetValue(OCUnit(v.scaleX * 100.0, OCUnit::kPercent), true);
        break;
    case kScaleYField:
        edit->SetValue(OCUnit(v.scaleY * 100.0, OCUnit::kPercent), true);
        break;
    default:
        break;
    }
}

// Turns one field's notification into tool values. A tracking notification only previews them, a
// cancel puts the objects back, and the rest end in commitField.
void CShadowMt::OnFieldNotify(UINT id, NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    if (!OC_VERIFY(edit && edit->GetUnitCtrl()))
        return;
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return;
    // Handled before the field's value is read, so a cancel goes through even when the text in the
    // field is not a usable value.
    if (header->code == CXTPUnitEdit::kNotifyCancelled) {
        cancelField();
        return;
    }
    OCUnit value;
    if (!edit->GetUnitCtrl()->GetValue(value))
        return;
    // Only the setting that belongs to this field is replaced; the others stay as the tool holds
    // them and are applied along with it.
    ShadowValues v = GetValues();
    switch (id) {
    case kOpacityField:
        // Held to the range 0 to 1, so an entry of 150 percent gives 1.0.
        v.opacity = std::clamp(value.GetValue(OCUnit::kPercent) / 100.0, 0.0, 1.0);
        break;
    case kBlurField:
        v.blur = std::clamp(value.GetValue(OCUnit::kPoints) * kShadowUnitsPerPoint, 0.0, ShadowValues::kMaxBlur);
        break;
    case kShearXField:
    case kShearYField: {
        const double minimum = edit->GetUnitCtrl()->GetMinimum();
        // std::clamp is undefined when its lower bound exceeds the upper, so the maximum is raised
        // to the minimum if the field reports them crossed.
        const double maximum = std::max(minimum, edit->GetUnitCtrl()->GetMaximum());
        // The field shows the lean the other way round from the shear: the value is negated, then held to the
        // field's range.
        const double degrees = std::clamp(std::trunc(value.GetValue(OCUnit::kDegrees) * -100.0) / 100.0,
                                          minimum, maximum);
        // The tangent grows without bound near 90 degrees, so the shear is held to the limit on
        // both sides.
        const double shear = std::clamp(std::tan(degrees * std::numbers::pi / 180.0), -ShadowValues::MaxShear(),
                                        ShadowValues::MaxShear());
        (id == kShearXField ? v.shearX : v.shearY) = shear;
        break;
    }
    case kScaleXField:
        v.scaleX = value.GetValue(OCUnit::kPercent) / 100.0;
        break;
    case kScaleYField:
        v.scaleY = value.GetValue(OCUnit::kPercent) / 100.0;
        break;
    default:
        return;
    }
    // std::clamp passes a NaN through, and the scales are not clamped at all, so these four are
    // tested before anything is stored in the tool.
    if (!std::isfinite(v.opacity) || !std::isfinite(v.blur) || !std::isfinite(v.scaleX) || !std::isfinite(v.scaleY))
        return;
    SetValues(v);
    if (header->code == CXTPUnitEdit::kNotifyTracking) {
        // The first tracking notification opens the edit and tells the view; later ones reuse it.
        // Its existence also stops OnUpdate and UpdateDragRects from reading the values back from
        // the objects.
        if (!m_fieldEdit) {
            m_fieldEdit = std::make_unique<SavedShadows>();
            if (CVantilView* view = GetView())
                view->BeginToolChange();
        }
        // Called at every step, so an object that joined the selection since the last one is saved
        // before its first preview.
        m_fieldEdit->Save(*selection);
        applyPreview();
        return;
    }
    commitField(shadowUndoTextOf(id));
}

void CShadowMt::commitField(unsigned textId)
{
    // A value can also arrive without any tracking before it; then there is nothing to restore and
    // no tool change to end, and it goes straight to submit.
    const bool live = m_fieldEdit != nullptr;
    if (live) {
        // The saved set is dropped only after the restore, so an update arriving meanwhile still
        // finds a field edit open and leaves the tool's values for submit to use.
        m_fieldEdit->Restore();
        m_fieldEdit.reset();
    }
    submit(textId);
    if (live) {
        // Pairs with the BeginToolChange made at the first tracking step, and comes after submit
        // so that the command falls inside the tool change.
        if (CVantilView* view = GetView())
            view->EndToolChange();
    }
}

void CShadowMt::cancelField()
{
    if (!m_fieldEdit)
        return;
    m_fieldEdit->Restore();
    m_fieldEdit.reset();
    if (CVantilView* view = GetView())
        view->EndToolChange();
    // The tool still holds the values from the abandoned edit, so they are read again from the
    // restored objects before the redraw.
    ReadShadowValues();
    redraw(frame());
}

void CShadowMt::OnShadowColour(NMHDR* header, LRESULT*)
{
    const auto* record = FillNotifyRecord<CFillNotifyColour>(header, FillNotifyKind::Colour);
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!record || !record->colour || !document || !selection || selection->IsEmpty())
        return;
    // This command is built from the colour alone; the tool's opacity, blur and geometry play no
    // part in it.
    document->DoCommand(MakePtr<CCmdShadow>(record->colour->GetRGB()));
    RedrawOverlay();
}

// ---- Life ----

void CShadowMt::OnActivate()
{
    CBaseMt::OnActivate();
    ReadShadowValues();
    m_lastPreview = CRect();
}

void CShadowMt::OnDeactivate()
{
    // An open field edit is cancelled before the base deactivates. Otherwise the objects would
    // keep preview effects that no command recorded, and the view's tool change would stay open.
    if (m_fieldEdit)
        cancelField();
    CBaseMt::OnDeactivate();
    std::lock_guard lock(GetToolLock());
    m_firstShadow = false;
}

void CShadowMt::OnUpdate(void* sender, int hint, void* object)
{
    CBaseMt::OnUpdate(sender, hint, object);
    // While a drag or a field shows its preview the values are the tool's own.
    if (!IsDragging() && !m_fieldEdit)
        ReadShadowValues();
}

void CShadowMt::UpdateDragRects()
{
    CBaseMt::UpdateDragRects();
    // The same guard as in OnUpdate: a read in the middle of a preview would replace the values
    // being edited.
    if (!IsDragging() && !m_fieldEdit)
        ReadShadowValues();
}

bool CShadowMt::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Delete is consumed even when there was no shadow to remove, so it does not go on to the base
    // handler. During a drag it is left to the base.
    if (key == kShadowDeleteKey && !IsDragging()) {
        RemoveShadow();
        return true;
    }
    // Only the first press of Control is consumed here; its repeats go to the base. Control held
    // during a drag reaches the shear handles through the mouse flags instead.
    if (key == kShadowControlKey && !(flags & kShadowKeyRepeatBit))
        return true;
    return CBaseMt::OnKeyDown(key, repeat, flags);
}

// ---- Handles ----

bool CShadowMt::GetHandlePoint(int mode, CPoint& out) const
{
    const Frame f = frame();
    if (!f.valid)
        return false;
    const ShadowValues v = GetValues();
    const bool advanced = GetAdvanced();
    const bool directed = v.HasDirection(f.bounds, f.anchor);
    O2DDblPoint p;
    switch (mode) {
    case kHitBody:
        p = v.ShadowCentre(f.bounds, f.anchor);
        break;
    case kHitShearX:
        if (!advanced)
            return false;
        p = v.ShearXHandle(f.bounds, f.anchor);
        break;
    case kHitShearY:
        if (!advanced)
            return false;
        p = v.ShearYHandle(f.bounds, f.anchor);
        break;
    case kHitOpacity:
        // Opacity and blur need the shadow to have a direction as well as advanced mode, whereas
        // the shear handles need advanced mode alone.
        if (!advanced || !directed)
            return false;
        p = v.OpacityHandle(f.bounds, f.anchor);
        break;
    case kHitBlur:
        if (!advanced || !directed)
            return false;
        p = v.BlurHandle(f.bounds, f.anchor, handleSpread());
        break;
    default:
        return false;
    }
    GetSpreadToTileTransform(f.spread, true).ApplyTo(p);
    out = p.AsCPoint();
    return true;
}

CRect CShadowMt::tileSquare(const CPoint& tile) const
{
    const int half = std::max(1, PixelsToTile(GetHandleSize()) / 2);
    // The right and bottom edges of a rectangle are exclusive, so the added 1 keeps the square
    // centred on the point. A handle size of 7 gives a half of 3 and covers x - 3 to x + 3; the
    // half is at least 1, so the square never vanishes.
    return CRect(tile.x - half, tile.y - half, tile.x + half + 1, tile.y + half + 1);
}

void CShadowMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    CBaseMt::HitTest(flags, point, feedback);
    SetHitPoint(point);
    const Frame f = frame();
    if (!f.valid)
        return;
    // Read after the base's own test, so the feedback below depends on whether this tool changes
    // the mode the base left.
    const int before = GetHitMode();
    int mode = HitMode::None;
    // Handles are tried before the body, since one lying over the shadow could not be picked
    // otherwise. Where handles overlap, the first in this list wins.
    for (const int handle : {kHitShearX, kHitShearY, kHitOpacity, kHitBlur}) {
        CPoint at;
        if (GetHandlePoint(handle, at) && tileSquare(at).PtInRect(point)) {
            mode = handle;
            break;
        }
    }
    if (mode == HitMode::None) {
        // The body is tested as a rectangle, so a press in an empty corner of an irregular shadow
        // still takes hold of it.
        CRect body = GetValues().ShadowBounds(f.bounds, f.anchor);
        GetSpreadToTileTransform(f.spread, true).ApplyToMaxRect(body);
        // The transform may flip the rectangle, and PtInRect needs its edges in order.
        body.NormalizeRect();
        if (body.PtInRect(point))
            mode = kHitBody;
    }
    if (mode == HitMode::None)
        return;
    SetHitMode(mode);
    feedback |= before != mode ? MouseFeedback::Cursor | MouseFeedback::StatusText : MouseFeedback::None;
}

void CShadowMt::OnButtonDown(UINT flags, const CPoint& point)
{
    const int mode = GetHitMode();
    // Hovering over the body and dragging it are separate modes, while a handle keeps one mode for
    // both.
    if (mode == kHitBody) {
        BeginDragInMode(kHitBodyDrag, flags, point);
        return;
    }
    // The range test relies on the four handle modes being numbered consecutively from shear X to
    // blur. MakeDrag uses the same range, so a new handle mode must fit both.
    if (mode >= kHitShearX && mode <= kHitBlur) {
        BeginDragInMode(mode, flags, point);
        return;
    }
    CBaseMt::OnButtonDown(flags, point);
}

std::unique_ptr<CToolDrag> CShadowMt::MakeDrag(int hitMode)
{
    if (hitMode == kHitBodyDrag || (hitMode >= kHitShearX && hitMode <= kHitBlur))
        return std::make_unique<ShadowDrag>(*this, hitMode);
    return CBaseMt::MakeDrag(hitMode);
}

// ---- Drawing ----

void CShadowMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    // Draws nothing during a drag; RenderToolFeedback itself has a branch for that state.
    if (!context || IsDragging())
        return;
    RenderToolFeedback(context);
}

void CShadowMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    const Frame f = frame();
    if (!context || !f.valid)
        return;
    const O2DLtGeneral toTile = GetSpreadToTileTransform(f.spread, true);
    const ShadowValues v = GetValues();
    const auto tile = [&](O2DDblPoint p) {
        toTile.ApplyTo(p);
        return p.AsCPoint();
    };
    const CPoint centre = tile(ShadowValues::Centre(f.bounds));
    const CPoint shadow = tile(v.ShadowCentre(f.bounds, f.anchor));
    const int px = std::max(1, PixelsToTile(1));
    O2DPolyCurve lines;
    const auto line = [&lines](const CPoint& a, const CPoint& b) {
        O2DCurve c;
        c.StartCurve(a);
        c.AddLine(b);
        lines.Add(c);
    };
    if (IsDragging()) {
        // The selection's outline where the shadow now falls.
        O2DPolyPolyCurve outline;
        if (CSelection* selection = GetSelection())
            selection->GetOutline(outline);
        // The shadow's placement and the change to tile coordinates are joined into one transform,
        // so the outline is converted in a single pass.
        O2DLtGeneral place = v.Transform(f.anchor);
        place += toTile;
        place.ApplyTo(outline);
        OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255), double(px)));
        // One stroke for the whole selection: a stroke each cost more than the rest of the move.
        context->DrawOutline(outline);
    }
    line(centre, shadow);
    // The selection's centre and the shadow's centre get a handle in both modes; the rest are
    // added only in advanced mode.
    std::vector<CPoint> handles{centre, shadow};
    if (GetAdvanced()) {
        CPoint shearX;
        CPoint shearY;
        if (GetHandlePoint(kHitShearX, shearX) && GetHandlePoint(kHitShearY, shearY)) {
            line(shadow, shearX);
            line(shadow, shearY);
            handles.push_back(shearX);
            handles.push_back(shearY);
        }
        CPoint opacity;
        CPoint blur;
        // The two appear together or not at all. The opacity handle gets no line of its own.
        if (GetHandlePoint(kHitOpacity, opacity) && GetHandlePoint(kHitBlur, blur)) {
            line(centre, blur);
            handles.push_back(opacity);
            handles.push_back(blur);
        }
    }
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(192), double(px)));
    context->DrawPolyCurve(lines);
    OrvexGDI::CBrushSession white(*context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF)));
    // Drawn after the lines, so the white discs cover the line ends.
    for (const CPoint& handle : handles)
        context->Ellipse(tileSquare(handle));
}

CRect CShadowMt::GetFeedbackBounds() const
{
    CRect bounds = CBaseMt::GetFeedbackBounds();
    const Frame f = frame();
    if (!f.valid)
        return bounds;
    const ShadowValues v = GetValues();
    CRect area = UnionOf(v.ShadowBounds(f.bounds, f.anchor), f.bounds);
    // The blur handle is counted in whether or not it is on show, so the bounds may be larger than
    // what is drawn, which costs only a little extra repainting.
    O2DDblPoint blur = v.BlurHandle(f.bounds, f.anchor, handleSpread());
    const CPoint b = blur.AsCPoint();
    area = UnionOf(area, CRect(b.x, b.y, b.x + 1, b.y + 1));
    GetSpreadToTileTransform(f.spread, true).ApplyToMaxRect(area);
    area.NormalizeRect();
    // The area holds the blur handle's centre only, so it is widened on every side by the handle
    // size plus 4 pixels: 11 pixels for a handle of 7. This leaves room for the discs and the
    // pen's width.
    const int slack = PixelsToTile(GetHandleSize() + 4);
    area.InflateRect(slack, slack);
    return UnionOf(bounds, area);
}

// ---- Feedback ----

bool CShadowMt::GetStatusText(QString& out, SelectionFeedback& feedback) const
{
    switch (GetHitMode()) {
    case HitMode::None:
        out = OCVersionString::Expand(LoadResString(kShadowIdleText));
        return true;
    case kHitBody:
    case kHitBodyDrag:
        out = LoadResString(kShadowBodyText);
        return true;
    case kHitShearX:
        // The field's command id doubles as the id of its string, so a handle and its bar field
        // share one description.
        out = shadowFirstLine(kShearXField);
        return true;
    case kHitShearY:
        out = shadowFirstLine(kShearYField);
        return true;
    case kHitOpacity:
        out = shadowFirstLine(kOpacityField);
        return true;
    case kHitBlur:
        out = shadowFirstLine(kBlurField);
        return true;
    default:
        return CBaseMt::GetStatusText(out, feedback);
    }
}

bool CShadowMt::GetCursor(HCURSOR& out) const
{
    switch (GetHitMode()) {
    case HitMode::None:
        out = LoadCursor(kShadowIdleCursor);
        return true;
    case kHitBody:
    case kHitBodyDrag:
        out = LoadCursor(kShadowMoveCursor);
        return true;
    case kHitShearX:
        out = LoadCursor(kShadowShearXCursor);
        return true;
    case kHitShearY:
        out = LoadCursor(kShadowShearYCursor);
        return true;
    case kHitOpacity:
    case kHitBlur:
        out = LoadCursor(kShadowValueCursor);
        return true;
    default:
        return CBaseMt::GetCursor(out);
    }
}

QString CShadowMt::GetDragLabelText() const
{
    // There is a label only while dragging, and a body drag gets an empty one through the default
    // case.
    if (!IsDragging())
        return QString();
    const ShadowValues v = GetValues();
    const auto format = [](unsigned id, double a, double b) {
        return QString::asprintf(LoadResString(id).toUtf8().constData(), a, b);
    };
    switch (GetHitMode()) {
    case kHitShearX:
        return format(kShadowShearXReadout, shadowShearDegrees(v.shearX), v.scaleY);
    case kHitShearY:
        return format(kShadowShearYReadout, shadowShearDegrees(v.shearY), v.scaleX);
    case kHitOpacity:
        // The stored fraction is turned into a percentage for the label: 0.25 is passed as 25.
        return QString::asprintf(LoadResString(kShadowOpacityReadout).toUtf8().constData(), v.opacity * 100.0);
    case kHitBlur:
        return QString::asprintf(LoadResString(kShadowBlurReadout).toUtf8().constData(), v.blur / kShadowUnitsPerPoint);
    default:
        return QString();
    }
}
