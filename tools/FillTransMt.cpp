/*
 * Turns pointer, keyboard, context-bar and colour-drop input into changes to the fill, line fill
 * or transparency of the selected objects. The first filled object's fill is loaded into a
 * sub-tool that suits its kind; handles, key colours and drags change the fill held there, and the
 * result is then applied to the filled objects of the selection. Two concrete tools supply the
 * object access, type lists and defaults through virtual methods, one for fill and line, the other
 * for transparency. m_committing marks writes the tool makes itself: OnUpdate then leaves the
 * sub-tool alone, and the writer reloads it when it is done. Drags and live opacity values are
 * shown first and taken back before the final value is recorded, so that undo returns to the state
 * from before the first of them.
 */
#include "tools/FillTransMt.h"

#include "attributes/ObjectLook.h"

#include "document/BroadcastCodes.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/FilledDo.h"
#include "controls/BitmapCategoryTable.h"
#include "controls/AttributeNotify.h"
#include "controls/XtpColourPopupButton.h"
#include "dialogs/ColourPickerDlg.h"
#include "document/CommandRouting.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/common/OCUnit.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/OrvexACC.h"
#include "platform/gdi/FillConical.h"
#include "platform/gdi/FillDiscreteMesh.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/gdi/FillEllipse.h"
#include "platform/gdi/FillFourColour.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/FillGradient.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FillSquare.h"
#include "platform/gdi/FillThreeColour.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/TransparencyConical.h"
#include "platform/gdi/TransparencyEllipse.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyFourPoint.h"
#include "platform/gdi/TransparencyFractal.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/gdi/TransparencyRadial.h"
#include "platform/gdi/TransparencySquare.h"
#include "platform/gdi/TransparencyThreePoint.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/ui/KeyState.h"
#include "render/ViewRedrawHint.h"
#include "platform/uicore/CmdUI.h"
#include "tools/FillCursors.h"
#include "tools/GradientFillMt.h"
#include "tools/MeshFillMt.h"
#include "tools/ToolDrag.h"
#include "view/SelectionEditScope.h"
#include "view/SnappingManager.h"
#include "view/UndoEdit.h"
#include "view/ui/VantilView.h"

#include <QCursor>
#include <QTimer>
#include <QWidget>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// String resource ids for GetStatusText, which looks at the drag state first, then at the hit
// mode, and falls back to the idle text.
constexpr int kFillStatusIdle = 814;
constexpr int kFillStatusHandle = 976;
constexpr int kFillStatusPath = 977;
constexpr int kFillStatusDragging = 821;
// Selection hints after which the tool looks at the selection again.
constexpr int kFillHintAll = 0;
constexpr int kFillHintChangeEnded = 2;
constexpr int kFillHintSelection = 7;
// 15 degrees in radians, the unit that FillSnapAngle rounds to.
constexpr double kFillAngleStep = M_PI / 12.0;
// The keyboard-shortcut contexts: the program's own keys, and the one that leaves Delete to the tool.
constexpr int kFillProgramShortcutContext = 0;
constexpr int kFillKeysShortcutContext = 2;

// The point comes in by value because ApplyTo changes its argument in place; the caller's own
// point stays as it was.
O2DDblPoint FillMapped(const O2DLtGeneral& transform, O2DDblPoint point)
{
    transform.ApplyTo(point);
    return point;
}

// The end turned about the start to the nearest multiple of 15 degrees.
O2DDblPoint FillSnapAngle(const O2DDblPoint& start, const O2DDblPoint& end)
{
    // Start (0, 0) and end (100, 20) give a length of about 102 and an angle of 11.3 degrees.
    // Divided by 15 that is 0.75, which rounds to 1, so the result is about (98.5, 26.4): 15
    // degrees at the same length. When both points coincide the length is 0 and the start comes
    // back.
    const O2DDblPoint d = end - start;
    const double length = std::hypot(d.x, d.y);
    const double angle = std::round(std::atan2(d.y, d.x) / kFillAngleStep) * kFillAngleStep;
    return start + O2DDblPoint(std::cos(angle), std::sin(angle)) * length;
}

// Compares by value, not by address. Two null pointers count as equal, a null and a fill as
// different, so callers can pass an object's missing fill without a test of their own.
bool FillsEqual(const OrvexGDI::CFill* a, const OrvexGDI::CFill* b)
{
    if (!a || !b)
        return a == b;
    return *a == *b;
}

} // namespace

// ---- The drag ----

// One drag of the fill tools: laying a fill out along the drag (creating) or moving one handle. The objects
// show the edited fill from the second step on; the release puts every object's own fill back, then gives the
// edited fill to all of them inside one edit scope, so that undo gives each object its own fill back. A cancel,
// or a fill left too small to edit, puts the objects and the sub-tool back as they were.
class CFillTransMt::EditDrag : public CToolDrag {
public:
    // A handle of -1 lays out a new fill; 0 or more is the index of the handle to move. The
    // constructor copies the state the drag starts from, so that a later step can be worked out
    // from that state and not from the step before it.
    EditDrag(CFillTransMt& tool, int handle) : m_tool(tool), m_handle(handle)
    {
        // Kept for the whole drag: the pointer positions are mapped into this spread and the snap
        // requests name it.
        m_spread = tool.GetSelectionSpreadIndex();
        // The objects whose fill is edited stay where they are: their own points and outlines attract too.
        if (CVantilView* view = tool.GetView(); view && view->GetSnappingManager())
            view->GetSnappingManager()->UpdateSelection(nullptr);
        // The ratio depends on the fill the sub-tool holds at the press (a picture's own
        // proportions, else the object's), so it is taken once, before the steps start to replace
        // that fill.
        m_aspect = tool.GetObjectAspectRatio();
        // Stays null when the sub-tool has no fill; step() then returns without doing anything.
        if (const CFillSubMt* sub = tool.GetSubTool(); sub && sub->GetFill())
            m_before = sub->GetFill()->Clone();
        if (const CFillSubMt* sub = tool.GetSubTool(); sub && handle >= 0) {
            // The index is checked against the handles there are now; one out of range leaves
            // m_handleStart as it was constructed.
            const std::vector<O2DDblPoint> handles = sub->GetHandlePoints();
            if (handle < int(handles.size()))
                m_handleStart = handles[size_t(handle)];
        }
        // The fills are cloned and not just pointed to, because the drag replaces them on the
        // objects while it runs. An object without a fill is listed with a null clone.
        for (CFilledDo* object : tool.GetFilledObjects()) {
            const OrvexGDI::CFill* fill = tool.GetObjectFill(*object);
            m_objects.push_back({object, fill ? fill->Clone() : nullptr});
        }
    }

    void Move(UINT flags) override
    {
        step(flags);
        // std::exchange hands back the old value, so this returns early just once. A press
        // followed by a single step has changed the sub-tool but not yet the objects.
        if (std::exchange(m_firstStep, false))
            return;
        applyToObjects();
    }

    // The order matters. The last pointer position is worked in first, then the objects get their
    // own fills back, and after that the final fill is applied inside the scope. Without the
    // restore in between, the scope would start from the previewed fill and undo would return to
    // that.
    void Finish(UINT flags) override
    {
        step(flags);
        CFillSubMt* sub = m_tool.GetSubTool();
        restoreObjects();
        // The objects already carry their own fills again at this point, so reloading the sub-tool
        // from them is enough to drop the edit. No edit scope is opened on this path.
        if (!sub || !sub->GetFill() || !sub->AreHandlesShown()) {
            // Too small to edit: the fill stays as it was.
            m_tool.FollowSelection();
            m_tool.RedrawObjects();
            return;
        }
        // This reference points into the sub-tool, so the sub-tool must not be reloaded before the
        // loop below has applied the fill to the last object. FollowSelection therefore comes
        // after it.
        const OrvexGDI::CFill& fill = *sub->GetFill();
        // One object that differs is enough. With several selected, the dragged fill may equal
        // that of the first and still be new to the others. When none differs, no edit is
        // recorded.
        const bool changes = std::any_of(m_objects.begin(), m_objects.end(),
                                         [&](const Saved& saved) { return !FillsEqual(saved.fill.get(), &fill); });
        CVantilDoc* document = m_tool.GetDocument();
        if (changes && document) {
            // The flag is cleared after the inner block has closed the scope, so hints that go out
            // when the scope ends are ignored by OnUpdate as well.
            m_tool.m_committing = true;
            {
                CSelectionEditScope scope(document, m_tool.GetEditText());
                for (const Saved& saved : m_objects)
                    m_tool.ApplyFillToObject(*saved.object, fill);
            }
            m_tool.m_committing = false;
            // A key added on the axis changes the bar's key buttons: two for the ends become one for the key.
            m_tool.FollowSelection();
        }
        m_tool.RedrawObjects();
    }

    void Cancel() override
    {
        restoreObjects();
        if (CFillSubMt* sub = m_tool.GetSubTool())
            sub->SetFill(m_before.get());
        m_tool.RedrawObjects();
    }

private:
    // Pairs an object with a copy of the fill it had at the press. The object is not owned here,
    // so it has to outlive the drag.
    struct Saved {
        CFilledDo* object;
        std::unique_ptr<OrvexGDI::CFill> fill;
    };

    // Works out the sub-tool's fill for the present pointer position, starting from m_before each
    // time. Building on the previous step instead would let rounding and snapping add up over a
    // long drag.
    void step(UINT flags)
    {
        CFillSubMt* sub = m_tool.GetSubTool();
        CVantilView* view = m_tool.GetView();
        if (!sub || !m_before || !view)
            return;
        // The pointer is given in tile coordinates, while handles and fill controls are in spread
        // coordinates. Both ends are mapped before they are subtracted or compared.
        const O2DLtGeneral toSpread = view->GetTileToSpreadTransform(m_spread, true);
        O2DDblPoint start = FillMapped(toSpread, O2DDblPoint(m_tool.GetDragStart()));
        O2DDblPoint current = FillMapped(toSpread, O2DDblPoint(m_tool.GetDragCurrent()));
        // Ctrl brings in the first filled object: its size goes to the sub-tool, and when a fill
        // is being created its start point replaces the pressed one. Without Ctrl the size of an
        // empty rectangle is passed, which replaces the size an earlier step may have set.
        CFilledDo* first = (flags & MK_CONTROL) ? m_tool.GetFirstFilledObject() : nullptr;
        const CRect bounds = first ? first->GetBounds() : CRect();
        sub->SetCtrlObjectSize(O2DDblPoint(bounds.Width(), bounds.Height()));
        const bool shift = (flags & MK_SHIFT) != 0;
        if (m_handle < 0) {
            // Ctrl starts the fill on the first object: at its centre, a linear fill at its left centre.
            if (first)
                start = sub->GetCtrlStartPoint(first->GetBounds());
            // With both points equal there is no direction to lay the fill along, so the end is
            // moved one unit in y. This also covers a pointer that stands right on the start point
            // Ctrl has chosen.
            if (current == start)
                current.y += 1.0;
            // Shift turns the vector in 15 degree steps about its start; otherwise its end snaps too.
            start = snap(start);
            current = shift ? FillSnapAngle(start, current) : snap(current);
            // The sub-tool goes back to the fill from the press before the vector is laid out, so
            // that CreateFromVector works on that fill and not on the outcome of the last step.
            sub->SetFill(m_before.get());
            sub->CreateFromVector(start, current, m_aspect);
            return;
        }
        // Shift puts the handle on the pointer turned in 15 degree steps about its anchor, unsnapped; otherwise
        // the handle moves by the drag and the control it drags snaps.
        O2DDblPoint target = m_handleStart + (current - start);
        // The target so far keeps the distance between pointer and handle: pressed at (12, 10) on
        // a handle at (10, 10) and dragged to (52, 10), the handle goes to (50, 10). Shift drops
        // this offset when the handle has an anchor, and measures the angle from the anchor to the
        // pointer itself.
        if (shift) {
            if (const std::optional<O2DDblPoint> anchor = sub->GetAngleAnchor(*m_before, m_handle))
                target = FillSnapAngle(*anchor, current);
        } else {
            sub->SetSnapper([this](const O2DDblPoint& point) { return snap(point); });
        }
        // The handle to select may differ from the one that was pressed, so the returned index is
        // used for the selection. m_handle itself stays, because the next step starts from
        // m_before again and its handles are numbered as they were at the press.
        const int moved = sub->MoveHandle(*m_before, m_handle, target, flags);
        // The snapper holds a pointer to this drag, while the sub-tool lives on after the drag has
        // ended. Leaving it in place would let a later call reach an object that is gone.
        sub->SetSnapper(nullptr);
        sub->SetSelectedHandle(moved);
    }

    // The point snapped to the page's grid, guides and objects, as the view's snapping says.
    O2DDblPoint snap(const O2DDblPoint& point) const
    {
        CVantilView* view = m_tool.GetView();
        SnappingManager* snapping = view ? view->GetSnappingManager() : nullptr;
        if (!snapping)
            return point;
        // SnapPoint works in whole units, so (10.4, 20.6) is asked for as (10, 21). When nothing
        // attracts, the caller gets (10.4, 20.6) back unrounded, so a fill that does not snap
        // keeps its fractions.
        const CPoint in(int(std::lround(point.x)), int(std::lround(point.y)));
        CPoint out = in;
        // A snapped point is in whole units, as the snap targets are.
        if (!snapping->SnapPoint(in, out, SnapRequest{{}, m_spread}))
            return point;
        return O2DDblPoint(out.x, out.y);
    }

    // Shows the sub-tool's fill on the objects without opening an edit scope. It is a preview:
    // Finish and Cancel both run restoreObjects before they go on.
    void applyToObjects()
    {
        const CFillSubMt* sub = m_tool.GetSubTool();
        if (!sub || !sub->GetFill())
            return;
        for (const Saved& saved : m_objects)
            m_tool.ApplyFillToObject(*saved.object, *sub->GetFill());
        m_tool.RedrawObjects();
    }

    void restoreObjects()
    {
        for (const Saved& saved : m_objects) {
            if (saved.fill)
                m_tool.ApplyFillToObject(*saved.object, *saved.fill);
        }
    }

    CFillTransMt& m_tool;
    // -1 while a fill is being created, otherwise an index into the handles of m_before.
    int m_handle;
    int m_spread = 0;
    double m_aspect = 1.0;
    bool m_firstStep = true;
    // Where the moved handle stood at the press, in spread coordinates; not read when a fill is
    // being created.
    O2DDblPoint m_handleStart;
    // The sub-tool's fill at the press: the base of the steps, and what a cancel returns to.
    std::unique_ptr<OrvexGDI::CFill> m_before;
    std::vector<Saved> m_objects;
};

// ---- The owner ----

BEGIN_MESSAGE_MAP(CFillTransMt, CBaseMt)
    ON_UPDATE_COMMAND_UI(CFillTransMt::kStartColourButton, &CFillTransMt::OnUpdateStartColour)
    ON_UPDATE_COMMAND_UI(CFillTransMt::kEndColourButton, &CFillTransMt::OnUpdateEndColour)
    ON_UPDATE_COMMAND_UI(CFillTransMt::kKeyColourButton, &CFillTransMt::OnUpdateKeyColour)
    ON_COMMAND(CFillTransMt::kStartColourButton, &CFillTransMt::OnStartColourClicked)
    ON_COMMAND(CFillTransMt::kEndColourButton, &CFillTransMt::OnEndColourClicked)
    ON_COMMAND(CFillTransMt::kKeyColourButton, &CFillTransMt::OnKeyColourClicked)
    ON_NOTIFY(XtpColourPopupButton::kNotifyFillChanged, CFillTransMt::kStartColourButton,
              &CFillTransMt::OnStartColourChosen)
    ON_NOTIFY(XtpColourPopupButton::kNotifyFillChanged, CFillTransMt::kEndColourButton,
              &CFillTransMt::OnEndColourChosen)
    ON_NOTIFY(XtpColourPopupButton::kNotifyFillChanged, CFillTransMt::kKeyColourButton,
              &CFillTransMt::OnSelectedColourChosen)
    ON_NOTIFY(kFillNotifyDropColourAtCursor, kAttributeNotifyId, &CFillTransMt::OnColourDropped)
    ON_UPDATE_COMMAND_UI_RANGE(CFillTransMt::kStartOpacityField, CFillTransMt::kKeyOpacityField,
                               &CFillTransMt::OnUpdateKeyOpacity)
    ON_NOTIFY_RANGE(CXTPUnitEdit::kNotifyExecute, CFillTransMt::kStartOpacityField, CFillTransMt::kKeyOpacityField,
                    &CFillTransMt::OnKeyOpacityChanged)
    ON_NOTIFY_RANGE(0, CFillTransMt::kStartOpacityField, CFillTransMt::kKeyOpacityField,
                    &CFillTransMt::OnKeyOpacityChanged)
    ON_UPDATE_COMMAND_UI(CFillTransMt::kPlasmaGrain, &CFillTransMt::OnUpdatePlasmaValue)
    ON_UPDATE_COMMAND_UI(CFillTransMt::kPlasmaSeed, &CFillTransMt::OnUpdatePlasmaValue)
    ON_UPDATE_COMMAND_UI(CFillTransMt::kPlasmaSize, &CFillTransMt::OnUpdatePlasmaValue)
    ON_UPDATE_COMMAND_UI(CFillTransMt::kPlasmaGrainLabel, &CFillTransMt::OnUpdatePlasmaValue)
    ON_UPDATE_COMMAND_UI(CFillTransMt::kPlasmaSeedLabel, &CFillTransMt::OnUpdatePlasmaValue)
    ON_UPDATE_COMMAND_UI(CFillTransMt::kPlasmaSizeLabel, &CFillTransMt::OnUpdatePlasmaValue)
    ON_NOTIFY_RANGE(CXTPUnitEdit::kNotifyExecute, CFillTransMt::kPlasmaSeed, CFillTransMt::kPlasmaSize,
                    &CFillTransMt::OnPlasmaValueChanged)
    ON_NOTIFY_RANGE(0, CFillTransMt::kPlasmaSeed, CFillTransMt::kPlasmaSize, &CFillTransMt::OnPlasmaValueChanged)
    ON_NOTIFY_RANGE(CXTPUnitEdit::kNotifyExecute, CFillTransMt::kPlasmaGrain, CFillTransMt::kPlasmaGrain,
                    &CFillTransMt::OnPlasmaValueChanged)
    ON_NOTIFY_RANGE(0, CFillTransMt::kPlasmaGrain, CFillTransMt::kPlasmaGrain, &CFillTransMt::OnPlasmaValueChanged)
END_MESSAGE_MAP()

CFillTransMt::CFillTransMt()
{
    FillCursors::Register();
    // Loading the null fill picks the sub-tool of that slot, so that m_current is set from
    // construction on.
    SetCurrentFill(nullptr);
}

// Defined here, where the sub-tool class is a complete type, as deleting the pointers in
// m_subTools requires.
CFillTransMt::~CFillTransMt() = default;

// Sub-tools are made on first use and then kept, one per slot, so two fills of the same slot share
// one object. SetCurrentFill relies on this: the same pointer means new values in the same kind,
// another pointer means a change of kind. The returned pointer stays owned by m_subTools.
CFillSubMt* CFillTransMt::GetSubToolForFill(const OrvexGDI::CFill* fill)
{
    const int slot = FillSubToolSlot(fill);
    std::unique_ptr<CFillSubMt>& sub = m_subTools[size_t(slot)];
    if (!sub)
        sub = MakeFillSubTool(slot, fill);
    else
        sub->SetFill(fill);
    return sub.get();
}

// Loads a fill for editing and brings along what depends on its kind: the selected handle, the
// shortcut context, the overlay and the context bar. A null fill is allowed and stands for nothing
// to edit.
void CFillTransMt::SetCurrentFill(const OrvexGDI::CFill* fill)
{
    CFillSubMt* previous = m_current;
    // Read before the fill is loaded and set again afterwards, so that the selection does not
    // depend on what loading does to a sub-tool that is used again.
    const int selected = previous ? previous->GetSelectedHandle() : -1;
    m_current = GetSubToolForFill(fill);
    // When a gradient with three keys replaces a solid fill, the handle of key 2 is selected. A
    // kind without keys gets -1, no handle.
    if (m_current != previous) {
        // A fresh kind starts with its last key selected.
        const auto* gradient = dynamic_cast<CGradientFillMt*>(m_current);
        m_current->SetSelectedHandle(gradient ? gradient->GetHandleForKey(gradient->GetKeyCount() - 1) : -1);
    } else {
        m_current->SetSelectedHandle(selected);
    }
    // Gradients and meshes use another shortcut context than the other kinds, so a change of kind
    // may need a new one. It is applied only while this tool is current, or it would change the
    // keys under another tool.
    if (m_current != previous && IsCurrentTool())
        ApplyShortcutContext();
    SetOverlayDirty(true);
    // The context bar shows the kind's key buttons: two for a two-key gradient, one for more keys; a flat
    // transparency shows its opacity, no transparency none.
    const auto* gradient = dynamic_cast<const CGradientFillMt*>(m_current);
    // Packs what decides the bar's controls into one number: slot times 4, plus 1 for a two-key
    // gradient, plus 2 for a flat opacity. Slot 3 with two keys gives 13, and 12 once a third key
    // is added, so the bar is built again. A new key colour alone leaves the number, and with it
    // the bar, unchanged.
    const int layout = FillSubToolSlot(fill) * 4 + (gradient && gradient->GetKeyCount() == 2 ? 1 : 0) +
                       (ShowsFlatOpacity() ? 2 : 0);
    if (std::exchange(m_barLayout, layout) != layout)
        RequestContextBar();
}

void CFillTransMt::RequestContextBar()
{
    CVantilView* view = GetView();
    QWidget* widget = view ? view->GetWidget() : nullptr;
    if (!widget)
        return;
    // Built once the event loop runs again: the change may come from a control of the bar itself.
    const IViewMouseTool* self = this;
    // The window outlives a destroyed view until the loop runs: the view must still own it.
    QTimer::singleShot(0, widget, [widget, view, self, this] {
        // The pointers are compared before they are used: the view must still own the widget, and
        // this tool must still be the view's current one. The first test has to stand on the left,
        // as it guards the call on the view. The widget is also the timer's context object, so Qt
        // drops the call if the widget is destroyed first.
        if (CWnd::FromWidget(widget) == view && view->GetMouseTool() == self)
            ShowContextBar(true);
    });
}

// Keeps the order of the selection and leaves out objects that cannot carry a fill. The plain
// pointers borrow objects that the selection holds, so the list is meant for use at once.
std::vector<CFilledDo*> CFillTransMt::GetFilledObjects() const
{
    std::vector<CFilledDo*> filled;
    const CSelection* selection = GetSelection();
    if (!selection)
        return filled;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (auto* one = dynamic_cast<CFilledDo*>(object.get()))
            filled.push_back(one);
    }
    return filled;
}

// First in selection order. This object stands for the whole selection wherever a single fill,
// ratio or type has to be shown.
CFilledDo* CFillTransMt::GetFirstFilledObject() const
{
    const std::vector<CFilledDo*> filled = GetFilledObjects();
    return filled.empty() ? nullptr : filled.front();
}

// Reloads the sub-tool from the first filled object and so discards what the sub-tool held. Code
// that still needs the edited fill has to take a copy before calling this, as CommitSubToolFill
// does.
void CFillTransMt::FollowSelection()
{
    CFilledDo* first = GetFirstFilledObject();
    SetCurrentFill(first ? GetObjectFill(*first) : nullptr);
}

// Has three outcomes. Filled objects take the fill as one edit; with nothing selected the fill
// goes to the document's defaults, which also counts as success; a selection that holds no filled
// object is refused. With fit the controls are laid out on each object's own bounds, without it
// the objects all get the controls as given.
bool CFillTransMt::ApplyFillToSelection(const OrvexGDI::CFill& fill, bool fit)
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return false;
    const std::vector<CFilledDo*> objects = GetFilledObjects();
    if (objects.empty()) {
        const CSelection* selection = GetSelection();
        if (selection && !selection->IsEmpty())
            return false;
        SetDefaultsFill(fill);
        return true;
    }
    m_committing = true;
    {
        CSelectionEditScope scope(document, GetEditText());
        for (CFilledDo* object : objects) {
            // Cloned for each object because fitting changes the controls: two objects in
            // different places end up with two different fills, and the caller's fill stays
            // untouched.
            std::unique_ptr<OrvexGDI::CFill> fitted = fill.Clone();
            if (fit)
                fitted->SetDefaultControls(object->GetBounds());
            ApplyFillToObject(*object, *fitted);
        }
    }
    m_committing = false;
    // OnUpdate ignored the hints of this edit, so the sub-tool has to be brought up to date by
    // hand.
    FollowSelection();
    RedrawObjects();
    return true;
}

// Accepts any selection. One without filled objects just loads the null fill, which leaves the
// tool active with nothing to edit.
bool CFillTransMt::AdaptToSelection()
{
    FollowSelection();
    return true;
}

void CFillTransMt::OnActivate()
{
    // The view's target is taken over before FollowSelection runs, because it decides whether the
    // fill tool reads an object's fill or its line. A target of 0 or less leaves the tool's own
    // choice.
    if (CVantilView* view = GetView(); view && view->GetColourTarget() > 0)
        m_editTarget = view->GetColourTarget();
    FollowSelection();
    CBaseMt::OnActivate();
}

void CFillTransMt::OnDeactivate()
{
    // The context is put back only when it is the one in force and this tool asked for it; another
    // context is left alone. The test must come before the null fill is loaded below, since
    // GetShortcutContext answers for the kind that is current when it is asked.
    if (OrvexACC::GetCurrentContext() == kFillKeysShortcutContext && GetShortcutContext() == kFillKeysShortcutContext)
        OrvexACC::SetContext(kFillProgramShortcutContext);
    CBaseMt::OnDeactivate();
    SetCurrentFill(nullptr);
}

int CFillTransMt::GetShortcutContext() const
{
    // The mesh kind takes Delete for its points as well: under the program's keys Delete would remove the object.
    const bool takesDelete =
        dynamic_cast<const CGradientFillMt*>(m_current) || dynamic_cast<const CMeshFillMt*>(m_current);
    return takesDelete ? kFillKeysShortcutContext : kFillProgramShortcutContext;
}

void CFillTransMt::OnUpdate(void* sender, int hint, void* object)
{
    CBaseMt::OnUpdate(sender, hint, object);
    // During a drag or a write of its own the sub-tool holds a newer fill than the one the objects
    // may report. Reloading it here would throw the edit away halfway.
    if (m_committing || IsDragging())
        return;
    if (hint == kFillHintAll || hint == kFillHintChangeEnded || hint == kFillHintSelection)
        FollowSelection();
    else if (hint == Broadcast::ColourTargetChanged && IsCurrentTool())
        FollowColourTarget();
}

void CFillTransMt::FollowColourTarget()
{
    CVantilView* view = GetView();
    QWidget* widget = view ? view->GetWidget() : nullptr;
    if (!view || view->GetColourTarget() <= 0)
        return;
    // The cast tells the fill tool from its sibling. The fill tool switches its own target and
    // reloads; the other tool hands over to the fill tool below.
    if (dynamic_cast<CFillMt*>(this)) {
        const int target = view->GetColourTarget();
        // A target that the tool has set itself comes back here as an equal value, and there is
        // nothing left to do.
        if (target == m_editTarget)
            return;
        m_editTarget = target;
        FollowSelection();
        RequestContextBar();
        RedrawObjects();
        return;
    }
    // The colour swatches choose between an object's fill and line: the fill tool edits both, so it takes over.
    // It is made current once the broadcast has reached every listener.
    if (!widget)
        return;
    const IViewMouseTool* self = this;
    QTimer::singleShot(0, widget, [widget, view, self] {
        // By the time this runs the user may have picked another tool or the view may be gone.
        // Without the check a tool chosen in the meantime would be replaced by the fill tool.
        if (CWnd::FromWidget(widget) == view && view->GetMouseTool() == self)
            view->SetMouseToolByClass(QStringLiteral("CFillMt"), true);
    });
}

// Handles and fill controls are kept in spread coordinates, the pointer and the drawing use tile
// coordinates. This method and the next convert between the two for the selection's spread.
O2DLtGeneral CFillTransMt::SpreadToTile() const
{
    return GetSpreadToTileTransform(GetSelectionSpreadIndex(), true);
}

O2DLtGeneral CFillTransMt::TileToSpread() const
{
    return GetTileToSpreadTransform(GetSelectionSpreadIndex(), true);
}

// Height over width: an object 200 wide and 100 high gives 0.5. With no object, no picture or a
// width of zero the answer is 1.0, which keeps the division defined.
double CFillTransMt::GetObjectAspectRatio() const
{
    CFilledDo* first = GetFirstFilledObject();
    if (!first)
        return 1.0;
    // A picture laid out anew keeps its own proportions, whatever the object's.
    const auto* bitmapFill = dynamic_cast<const OrvexGDI::CFillBitmap*>(m_current ? m_current->GetFill() : nullptr);
    if (bitmapFill) {
        const CPtr<OrvexGDI::CLtBitmap>& bitmap = bitmapFill->GetBitmapForFill();
        return bitmap && bitmap->GetWidth() > 0 ? double(bitmap->GetHeight()) / bitmap->GetWidth() : 1.0;
    }
    const CRect bounds = first->GetBounds();
    return bounds.Width() > 0 ? double(bounds.Height()) / bounds.Width() : 1.0;
}

void CFillTransMt::RedrawObjects()
{
    SetOverlayDirty(true);
    CVantilView* view = GetView();
    if (!view)
        return;
    view->InvalidateSelection();
    // Outside a drag nothing else draws the handles again where the changed fill has them.
    if (!IsDragging() && IsCurrentTool())
        RedrawOverlay();
}

// An empty list means that there is nothing to draw or hit: no sub-tool, hidden handles or no
// view. Entry i is the sub-tool's handle i, and HandleAt and DrawFillHandles both depend on that
// numbering.
std::vector<CPoint> CFillTransMt::GetHandleTilePoints() const
{
    std::vector<CPoint> points;
    if (!m_current || !m_current->AreHandlesShown() || !GetView())
        return points;
    const O2DLtGeneral toTile = SpreadToTile();
    for (const O2DDblPoint& p : m_current->GetHandlePoints())
        points.push_back(FillMapped(toTile, p).AsCPoint());
    return points;
}

// ---- Hit test and press ----

int CFillTransMt::HandleAt(const CPoint& tilePoint) const
{
    // A handle is hit within a square of half its size plus one unit around its centre. The
    // selected handle is drawn 4 pixels larger, so it is also hit from further out. Where handles
    // overlap, the lowest index wins.
    const double reach = PixelsToTile(GetHandleSize()) / 2 + 1;
    const double selectedReach = PixelsToTile(GetHandleSize() + 4) / 2 + 1;
    const std::vector<CPoint> handles = GetHandleTilePoints();
    for (int i = 0; i < int(handles.size()); ++i) {
        // m_current needs no test here: without a sub-tool the list is empty and the loop body
        // does not run.
        const double r = i == m_current->GetSelectedHandle() ? selectedReach : reach;
        const CPoint& h = handles[size_t(i)];
        if (std::abs(h.x - tilePoint.x) <= r && std::abs(h.y - tilePoint.y) <= r)
            return i;
    }
    return -1;
}

// Returns the place on the fill's path as a key position, or a negative number when the point is
// not on it or there is no path to show.
int CFillTransMt::AxisPositionAt(const CPoint& tilePoint, double tolerance) const
{
    if (!m_current || !m_current->AreHandlesShown() || !GetView())
        return -1;
    // The kind measures on its own path (a segment, or the cone's circle) in spread units.
    const O2DLtGeneral toSpread = TileToSpread();
    const O2DDblPoint point = FillMapped(toSpread, O2DDblPoint(tilePoint));
    const O2DDblPoint across = FillMapped(toSpread, O2DDblPoint(tilePoint) + O2DDblPoint(tolerance, 0.0));
    // The tolerance is a length in tile units, but the sub-tool measures in spread units. A second
    // point that far to the right is mapped too, and the distance between the two is the tolerance
    // to use: where the mapping halves lengths, 8 becomes 4.
    return m_current->GetKeyPositionAt(point, point.Distance(across));
}

// Handles are tried before the path. They can lie on it, and a press on one has to move its key,
// not add another. What neither takes goes to the base class. The mode and m_hotHandle set here
// are what OnButtonDown works from.
void CFillTransMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    if (CMeshFillMt* mesh = GetMeshSubTool()) {
        HitTestMesh(*mesh, flags, point, feedback);
        return;
    }
    const int before = GetHitMode();
    m_hotHandle = HandleAt(point);
    const double reach = PixelsToTile(GetHandleSize()) / 2 + 1;
    if (m_hotHandle >= 0) {
        SetHitMode(kHitFillHandle);
    } else if (AxisPositionAt(point, reach) >= 0) {
        SetHitMode(kHitFillPath);
        SetHitPoint(point);
    } else {
        // Cleared first, so that a handle or path mode from the last call does not stay when the
        // base class finds nothing.
        SetHitMode(HitMode::None);
        CBaseMt::HitTest(flags, point, feedback);
    }
    // Cursor and status text depend on the mode, so they are asked to refresh only when it has
    // changed, not at each pointer move.
    if (GetHitMode() != before)
        feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
}

bool CFillTransMt::GetCursor(HCURSOR& out) const
{
    const int mode = GetHitMode();
    // Panning, locked objects and canvas buttons belong to the base class and come before the fill
    // cursors, the mesh's included.
    if (mode == HitMode::Pan || mode == HitMode::Locked || mode == HitMode::CanvasButton)
        return CBaseMt::GetCursor(out);
    if (const CMeshFillMt* mesh = GetMeshSubTool()) {
        switch (mesh->GetHitKind()) {
        case CMeshFillMt::kHitPoint:
        case CMeshFillMt::kHitHandle:
        case CMeshFillMt::kHitInsertion: out = FillCursors::kMeshPoint; return true;
        case CMeshFillMt::kHitCurve: out = FillCursors::kMeshCurve; return true;
        default: break;
        }
    }
    if (mode == kHitFillHandle || mode == kHitFillHandleDrag)
        out = FillCursors::kFillHandle;
    else if (mode == kHitFillPath)
        out = FillCursors::kFillAxis;
    else
        out = FillCursors::kFillTool;
    return true;
}

// Tests the selection's bounding rectangle, so a press in the empty corner beside a round object
// counts as on it. An empty rectangle takes no press.
bool CFillTransMt::IsOnSelection(const CPoint& point) const
{
    CRect rect;
    GetSelectionRectTile(rect);
    return !rect.IsRectEmpty() && rect.PtInRect(point);
}

// Acts on the mode and m_hotHandle that the last HitTest left, so a hit test for the same point
// has to come first. The tries go from special to general: mesh, handle, path, and then the object
// itself, where a new fill is laid out. Panning, Shift or a press beside the selection goes to the
// base class.
void CFillTransMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (!m_current || !GetView()) {
        CBaseMt::OnButtonDown(flags, point);
        return;
    }
    if (CMeshFillMt* mesh = GetMeshSubTool()) {
        PressMesh(*mesh, flags, point);
        return;
    }
    switch (GetHitMode()) {
    case kHitFillHandle:
        m_current->SetSelectedHandle(m_hotHandle);
        SetOverlayDirty(true);
        BeginDragInMode(kHitFillHandleDrag, flags, point);
        return;
    case kHitFillPath: {
        auto* gradient = dynamic_cast<CGradientFillMt*>(m_current);
        // Wider than the reach of the hit test: with a handle size of 10 units the hover reaches
        // 10 / 2 + 1 = 6 units, the press 10. A point that the hover accepted is therefore found
        // again here.
        const double tolerance = std::max(1.0, double(PixelsToTile(GetHandleSize())));
        const int position = gradient ? AxisPositionAt(point, tolerance) : -1;
        // When no key can be added the switch is left, and the press goes on as one on the object,
        // which may start a new fill.
        const int key = position >= 0 ? gradient->InsertKeyAt(position) : -1;
        if (key >= 0) {
            // The new key is dragged at once; the release makes adding and moving it one step.
            m_hotHandle = gradient->GetHandleForKey(key);
            m_current->SetSelectedHandle(m_hotHandle);
            BeginDragInMode(kHitFillHandleDrag, flags, point);
            return;
        }
        break;
    }
    default: break;
    }
    if (GetHitMode() == HitMode::Pan || !IsOnSelection(point) || (flags & MK_SHIFT)) {
        CBaseMt::OnButtonDown(flags, point);
        return;
    }
    if (m_current->IsNoFill()) {
        // Dragging across an object without a fill of the tool's kinds lays a linear one out along the drag.
        CFilledDo* first = GetFirstFilledObject();
        // The default fill has to be in the sub-tool before the drag is made, since EditDrag
        // copies the sub-tool's fill in its constructor and builds its steps on that copy.
        const std::unique_ptr<OrvexGDI::CFill> fill = MakeDefaultFill(first ? GetObjectFill(*first) : nullptr);
        SetCurrentFill(fill.get());
    }
    m_hotHandle = -1;
    BeginDragInMode(kHitFillCreate, flags, point);
}

bool CFillTransMt::SnapsOnHover() const
{
    return m_current && !m_current->IsNoFill() && !dynamic_cast<const CMeshFillMt*>(m_current);
}

// Creation passes -1 as the handle. A handle drag passes m_hotHandle, which has to name the
// pressed or newly added handle by now; HitTest or OnButtonDown has set it.
std::unique_ptr<CToolDrag> CFillTransMt::MakeDrag(int hitMode)
{
    if (hitMode == kHitFillCreate)
        return std::make_unique<EditDrag>(*this, -1);
    if (hitMode == kHitFillHandleDrag)
        return std::make_unique<EditDrag>(*this, m_hotHandle);
    if (hitMode == kHitMeshDrag)
        return MakeMeshDrag();
    return CBaseMt::MakeDrag(hitMode);
}

bool CFillTransMt::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Delete is used up here even when no node could be removed, so it does not go on to the base
    // class.
    if (key == VK_DELETE && GetMeshSubTool() && !IsDragging()) {
        EditMesh([](CMeshFillMt& mesh) { return mesh.DeleteNodes(); });
        return true;
    }
    auto* gradient = dynamic_cast<CGradientFillMt*>(m_current);
    if (key != VK_DELETE || !gradient || !gradient->AreHandlesShown() || IsDragging())
        return CBaseMt::OnKeyDown(key, repeat, flags);
    // Delete takes the selected middle key away; on the first or last key it does nothing, but is used up.
    const int selected = gradient->GetSelectedHandle();
    const int keyIndex = gradient->GetKeyForHandle(selected);
    const std::unique_ptr<OrvexGDI::CFill> before = gradient->TakeCopy();
    // Key 0 and a handle without a key (-1) fail the first test, and DeleteKey can still refuse.
    // With handle 2 selected, a successful delete moves the selection to handle 1.
    if (keyIndex > 0 && gradient->DeleteKey(keyIndex)) {
        // Copied because applying the fill ends in FollowSelection, which loads the sub-tool anew.
        // For the same reason the selected handle is set once more after the call.
        const std::unique_ptr<OrvexGDI::CFill> after = gradient->TakeCopy();
        gradient->SetSelectedHandle(selected - 1);
        ApplyFillToSelection(*after, false);
        m_current->SetSelectedHandle(selected - 1);
    }
    return true;
}

// ---- Feedback ----

void CFillTransMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    DrawFillHandles(context);
}

void CFillTransMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    // The base class draws first, so that the fill's handles lie on top of its own.
    CBaseMt::RenderHandlesAndButtons(context);
    DrawFillHandles(context);
}

// Draws in two passes over the same points: a wide white halo for all lines and handles, then the
// coloured lines and handles on top. Meshes have a drawing routine of their own.
void CFillTransMt::DrawFillHandles(OrvexGDI::CAlphaBitmapRC* context)
{
    if (const CMeshFillMt* mesh = GetMeshSubTool()) {
        DrawMesh(*mesh, context);
        return;
    }
    const std::vector<CPoint> handles = GetHandleTilePoints();
    if (!context || handles.empty())
        return;
    OrvexGDI::CRenderContextStack& rc = *context;
    const COLORREF highlight = GetLayerHighlightColour();
    // Sizes are meant in screen pixels and converted to tile units. The lower limit of 1 keeps
    // lines and handles visible where the conversion would give 0.
    const double pixel = std::max(1.0, double(PixelsToTile(1)));
    const int half = std::max(1, PixelsToTile(GetHandleSize()) / 2);
    const int selectedHalf = std::max(1, PixelsToTile(GetHandleSize() + 4) / 2);
    const int selected = m_current->GetSelectedHandle();
    std::vector<std::vector<POINT>> lines;
    for (const std::vector<O2DDblPoint>& line : m_current->GetGuideLines()) {
        std::vector<POINT> mapped;
        for (const O2DDblPoint& p : line)
            mapped.push_back(FillMapped(SpreadToTile(), p).AsCPoint());
        lines.push_back(std::move(mapped));
    }
    const auto drawLines = [&] {
        for (const std::vector<POINT>& line : lines)
            rc.PolyLine(line.data(), int(line.size()));
    };
    // r is half the side: r = 4 at (10, 10) gives the square from (6, 6) to (14, 14).
    const auto box = [](const CPoint& p, int r) { return CRect(p.x - r, p.y - r, p.x + r, p.y + r); };
    const auto scaled = [this](int radius, int handle) {
        // A sub-tool can draw single handles smaller or larger than the rest; the radius does not
        // fall below 1.
        return std::max(1, int(radius * m_current->GetHandleScale(handle)));
    };
    // A white halo first, so that the handles and lines show on any colour underneath.
    {
        // The halo is finished for all handles before any colour goes on. Drawn handle by handle,
        // the halo of one would cover its neighbour where they stand close. The block also ends
        // both sessions, so that the white pen and brush are gone before the second pass.
        OrvexGDI::CPenSession pen(rc, MakePtr<CGDIPen>(COLORREF(0xFFFFFF), BYTE(192), std::round(3.5 * pixel)));
        OrvexGDI::CBrushSession brush(rc, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), BYTE(192)));
        drawLines();
        for (int i = 0; i < int(handles.size()); ++i) {
            if (i == selected)
                rc.Ellipse(box(handles[size_t(i)], scaled(selectedHalf, i)));
            rc.Ellipse(box(handles[size_t(i)], scaled(half, i)));
        }
    }
    OrvexGDI::CPenSession pen(rc, MakePtr<CGDIPen>(highlight, BYTE(192), pixel));
    drawLines();
    const auto* gradient = dynamic_cast<const CGradientFillMt*>(m_current);
    const bool transparency = m_current->GetFill() && m_current->GetFill()->IsTransparency();
    for (int i = 0; i < int(handles.size()); ++i) {
        // Where the sub-tool shows no key colour on a handle the key becomes -1, and the handle is
        // filled with the layer's highlight colour.
        const int key = m_current->ShowsKeyColour(i) ? m_current->GetKeyForHandle(i) : -1;
        const OrvexGDI::CColour* keyColour = gradient && key >= 0 ? gradient->GetKeyColour(key) : nullptr;
        // The inversion below works on the packed value: 0xFFFFFF - 0x404040 is 0xBFBFBF. Each
        // byte is inverted by itself, because none can exceed 0xFF and borrow from the next.
        COLORREF inside = keyColour ? keyColour->GetRGB() : highlight;
        // A transparency's grey keys are shown inverted: opaque dark, clear light.
        if (keyColour && transparency)
            inside = COLORREF(0xFFFFFF) - inside;
        if (i == selected) {
            // The selected handle gets an outer ring; the null brush leaves the space between ring
            // and handle open.
            OrvexGDI::CBrushSession hollow(rc, CGDIBrush::GetNull());
            rc.Ellipse(box(handles[size_t(i)], scaled(selectedHalf, i)));
        }
        OrvexGDI::CBrushSession brush(rc, MakePtr<CGDIBrush>(inside));
        rc.Ellipse(box(handles[size_t(i)], scaled(half, i)));
    }
}

// The area that the handles may paint in. If it were too small, parts of a moved handle would be
// left behind on the screen.
CRect CFillTransMt::GetFeedbackBounds() const
{
    CRect bounds = CBaseMt::GetFeedbackBounds();
    if (const CMeshFillMt* mesh = GetMeshSubTool(); mesh && GetView()) {
        // The mesh's points and handles may stand outside the object.
        const OrvexGDI::CFillDiscreteMesh* fill = mesh->GetMeshFill();
        const O2DLtGeneral toTile = SpreadToTile();
        const int grow = PixelsToTile(GetHandleSize() + 8);
        // Mesh points are in the mesh's own coordinates, so they take two steps: to the spread,
        // then to the tile. Nodes and the controls of both curve directions are added, as the
        // controls can reach further out than the nodes.
        const auto add = [&](const O2DDblPoint& meshPoint) {
            const CPoint p = FillMapped(toTile, mesh->ToSpread(meshPoint)).AsCPoint();
            bounds = UnionOf(bounds, CRect(p.x - grow, p.y - grow, p.x + grow, p.y + grow));
        };
        for (const O2DMesh_Node& node : fill->GetMesh().Nodes())
            add(node.pos);
        for (const O2DDblPoint& p : fill->GetMesh().HorizontalControls())
            add(p);
        for (const O2DDblPoint& p : fill->GetMesh().VerticalControls())
            add(p);
    }
    // The full size of a selected handle is added on each side although the handle reaches only
    // half of it; the rest leaves room for the halo.
    const int grow = PixelsToTile(GetHandleSize() + 4);
    for (const CPoint& p : GetHandleTilePoints())
        bounds = UnionOf(bounds, CRect(p.x - grow, p.y - grow, p.x + grow, p.y + grow));
    return bounds;
}

bool CFillTransMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    int id = kFillStatusIdle;
    if (IsDragging())
        id = kFillStatusDragging;
    else if (GetHitMode() == kHitFillHandle)
        id = kFillStatusHandle;
    else if (GetHitMode() == kHitFillPath)
        id = kFillStatusPath;
    out = LoadResString(unsigned(id));
    return true;
}

// ---- Key colours ----

int CFillTransMt::GetKeyOfButton(int button) const
{
    // The start button means key 0, the end button the last key, and any other button the key of
    // the selected handle. With three keys and the middle one selected, the three give 0, 2 and 1.
    // Without a gradient, or without keys, the answer is -1.
    const auto* gradient = dynamic_cast<const CGradientFillMt*>(m_current);
    const int count = gradient ? gradient->GetKeyCount() : 0;
    if (count == 0)
        return -1;
    if (button == kStartColourButton)
        return 0;
    if (button == kEndColourButton)
        return count - 1;
    return gradient->GetKeyForHandle(gradient->GetSelectedHandle());
}

bool CFillTransMt::SetKeyColourOnSelection(int button, const OrvexGDI::CColour& colour)
{
    auto* gradient = dynamic_cast<CGradientFillMt*>(m_current);
    const int key = GetKeyOfButton(button);
    if (!gradient || key < 0)
        return false;
    // The colour goes into the sub-tool first, and this copy lets CommitSubToolFill see whether
    // anything changed. When the key refuses the colour, nothing is committed.
    const std::unique_ptr<OrvexGDI::CFill> before = gradient->TakeCopy();
    return gradient->SetKeyColour(key, colour) && CommitSubToolFill(*before);
}

// Carries a change already made in the sub-tool over to the objects. The argument is the fill from
// before that change; if it equals the present one there is nothing to record and the result is
// false.
bool CFillTransMt::CommitSubToolFill(const OrvexGDI::CFill& before)
{
    if (!m_current || FillsEqual(&before, m_current->GetFill()))
        return false;
    // Applying reloads the sub-tool and may even switch m_current to another one, so both the fill
    // and the selected handle are saved first. The handle is put back afterwards.
    const std::unique_ptr<OrvexGDI::CFill> after = m_current->TakeCopy();
    const int selected = m_current->GetSelectedHandle();
    const bool applied = ApplyFillToSelection(*after, false);
    m_current->SetSelectedHandle(selected);
    return applied;
}

// ---- Key opacity ----

namespace {

// Each opacity field belongs to the same key as one of the colour buttons. Mapping the field to
// that button lets both share GetKeyOfButton.
int colourButtonOfOpacityField(int field)
{
    switch (field) {
    case CFillTransMt::kStartOpacityField: return CFillTransMt::kStartColourButton;
    case CFillTransMt::kEndOpacityField: return CFillTransMt::kEndColourButton;
    default: return CFillTransMt::kKeyColourButton;
    }
}

} // namespace

// Returns the field's value in percent, or -1 when the field has nothing to show. A flat
// transparency has a single value, which belongs to the one-key field; the start and end fields
// get -1.
int CFillTransMt::GetKeyOpacityPercent(int field) const
{
    if (ShowsFlatOpacity()) {
        const auto* flat = dynamic_cast<const OrvexGDI::CTransparencyFlat*>(m_current->GetFill());
        if (field != kKeyOpacityField)
            return -1;
        // Level 128 gives 50.2 and is shown as 50. Without a flat transparency to read, full
        // opacity is reported.
        return flat ? int(std::lround(flat->GetLevel() * 100.0 / 255.0)) : 100;
    }
    const auto* gradient = dynamic_cast<const CGradientFillMt*>(m_current);
    const int key = GetKeyOfButton(colourButtonOfOpacityField(field));
    const OrvexGDI::CColour* colour = gradient && key >= 0 ? gradient->GetKeyColour(key) : nullptr;
    // Read without the 255-minus of SetKeyOpacity, because the key already holds the level. An
    // intensity of 191 gives 74.9 and is shown as 75.
    return colour ? int(std::lround(colour->GetIntensity() * 100.0 / 255.0)) : -1;
}

// A live value is one still being chosen. The first live value saves the objects' own fills, and
// it and the following ones are only shown on the objects; the final value restores the saved
// fills and is then recorded as one edit. This keeps undo from stopping at each value on the way.
bool CFillTransMt::SetKeyOpacity(int field, int percent, bool live)
{
    if (ShowsFlatOpacity())
        return field == kKeyOpacityField && SetFlatOpacity(percent, live);
    auto* gradient = dynamic_cast<CGradientFillMt*>(m_current);
    const int button = colourButtonOfOpacityField(field);
    const int key = GetKeyOfButton(button);
    CVantilDoc* document = GetDocument();
    if (!gradient || key < 0 || !document || IsDragging() || !gradient->GetFill() ||
        !gradient->GetFill()->IsTransparency())
        return false;
    // 50 percent is 127.5, rounded to level 128, and so needs a grey of 127. Percentages outside 0
    // to 100 are brought to the nearer end.
    const int level = int(std::lround(std::clamp(percent, 0, 100) * 255.0 / 100.0));
    // A key's colour is taken as 255 minus its intensity: this grey leaves the key at the level.
    const OrvexGDI::CMonoColour grey(255 - level);
    if (!live) {
        // Restoring also reloads the sub-tool, so the comparison in SetKeyColourOnSelection starts
        // from the fill before the live values. The gradient pointer and key worked out above may
        // be out of date afterwards, which is why the call goes by the button.
        RestoreBeforeLiveOpacity();
        return SetKeyColourOnSelection(button, grey);
    }
    const std::vector<CFilledDo*> objects = GetFilledObjects();
    // Only the first live value fills the list. A later one would save a fill that is itself a
    // preview, and the restore would bring that back.
    if (m_beforeLiveOpacity.empty()) {
        for (CFilledDo* object : objects) {
            const OrvexGDI::CFill* own = GetObjectFill(*object);
            // The object is held by a CPtr and not by a plain pointer, because the list is kept
            // beyond this call until the final value arrives.
            m_beforeLiveOpacity.emplace_back(CPtr<CBaseDo>(object), own ? own->Clone() : nullptr);
        }
    }
    const int selected = m_current->GetSelectedHandle();
    if (!gradient->SetKeyColour(key, grey))
        return false;
    // The change is made in the sub-tool, and a copy of it goes to the objects. FollowSelection is
    // not called here, so the sub-tool keeps its key selection and its kind between live values.
    const std::unique_ptr<OrvexGDI::CFill> shown = gradient->TakeCopy();
    m_committing = true;
    {
        // Opened without an undo text: the live value is shown, not recorded.
        CSelectionEditScope scope(document);
        for (CFilledDo* object : objects)
            ApplyFillToObject(*object, *shown);
    }
    m_committing = false;
    m_current->SetSelectedHandle(selected);
    RedrawObjects();
    return true;
}

// The counterpart of SetKeyOpacity for a transparency without keys, with the same split into live
// and final values.
bool CFillTransMt::SetFlatOpacity(int percent, bool live)
{
    CVantilDoc* document = GetDocument();
    const std::vector<CFilledDo*> objects = GetFilledObjects();
    if (!document || objects.empty() || IsDragging())
        return false;
    const std::unique_ptr<OrvexGDI::CFill> next = MakeFlatTransparency(percent);
    if (!live) {
        RestoreBeforeLiveOpacity();
        // Read after the restore, so the new value is compared with the one from before the live
        // steps and not with the last preview.
        const OrvexGDI::CFill* own = GetObjectFill(*objects.front());
        // With one object that already has this value there is nothing to record. With several,
        // the others may differ from the first, so the fill is applied to all.
        if (own && *own == *next && objects.size() == 1)
            return false;
        return ApplyFillToSelection(*next, false);
    }
    if (m_beforeLiveOpacity.empty()) {
        for (CFilledDo* object : objects) {
            const OrvexGDI::CFill* own = GetObjectFill(*object);
            m_beforeLiveOpacity.emplace_back(CPtr<CBaseDo>(object), own ? own->Clone() : nullptr);
        }
    }
    // Shown on the objects without an undo record; the sub-tool keeps the flat kind until the final value.
    m_committing = true;
    {
        CSelectionEditScope scope(document);
        for (CFilledDo* object : objects)
            ApplyFillToObject(*object, *next);
    }
    m_committing = false;
    RedrawObjects();
    return true;
}

// Takes the live values off the objects again and reloads the sub-tool from them. It does nothing
// when no live value was shown, so the final paths call it without asking.
void CFillTransMt::RestoreBeforeLiveOpacity()
{
    CVantilDoc* document = GetDocument();
    if (m_beforeLiveOpacity.empty() || !document)
        return;
    const int selected = m_current ? m_current->GetSelectedHandle() : -1;
    m_committing = true;
    {
        CSelectionEditScope scope(document);
        for (const auto& [object, own] : m_beforeLiveOpacity) {
            auto* filled = dynamic_cast<CFilledDo*>(object.get());
            // ApplyFillToObject takes a reference and cannot be told that there was no fill. An
            // object that had none gets the transparency kind that stands for none.
            const OrvexGDI::CTransparencyNone none;
            if (filled)
                ApplyFillToObject(*filled, own ? *own : static_cast<const OrvexGDI::CFill&>(none));
        }
    }
    m_committing = false;
    // Emptied so that the next run of live values saves afresh. A list left over would put old
    // fills back later on.
    m_beforeLiveOpacity.clear();
    FollowSelection();
    if (m_current)
        m_current->SetSelectedHandle(selected);
}

void CFillTransMt::OnUpdateKeyOpacity(CCmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    // A percentage of -1 leaves the field's text as it stands.
    const int percent = GetKeyOpacityPercent(int(cmdUI->m_nID));
    cmdUI->Enable(TRUE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(cmdUI));
    // What is being typed is left alone.
    if (percent >= 0 && edit && !edit->HasFocus())
        edit->SetValue(OCUnit(percent, edit->GetOutputUnit()), true);
}

void CFillTransMt::OnKeyOpacityChanged(UINT id, NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    OCUnit value;
    if (!edit || !edit->GetUnitCtrl() || !edit->GetUnitCtrl()->GetValue(value))
        return;
    // Read in the field's output unit, the same one that OnUpdateKeyOpacity uses to write the
    // value.
    const int percent = int(value.GetValue(edit->GetOutputUnit().type));
    // The tracking code marks a value that is still moving and makes this a live change; the other
    // notices bring the final value.
    SetKeyOpacity(int(id), percent, header->code == CXTPUnitEdit::kNotifyTracking);
}

// ---- Transparency level ----

bool CFillTransMt::SetTransparencyLevel(BYTE level)
{
    // Sets one level on the filled objects, 255 meaning opaque. If a key of a transparency
    // gradient is selected, only that key takes the level; otherwise the objects get a flat
    // transparency, or none at 255.
    CVantilDoc* document = GetDocument();
    const std::vector<CFilledDo*> objects = GetFilledObjects();
    if (!m_current || !document || objects.empty() || IsDragging())
        return false;
    std::unique_ptr<OrvexGDI::CFill> next;
    auto* gradient = dynamic_cast<CGradientFillMt*>(m_current);
    const int key = gradient ? gradient->GetKeyForHandle(gradient->GetSelectedHandle()) : -1;
    const int selected = m_current->GetSelectedHandle();
    // Having a key is not enough, as the fill tool has gradients with keys too. Without the
    // transparency test a level would be written into a colour gradient.
    if (key >= 0 && gradient->GetFill() && gradient->GetFill()->IsTransparency()) {
        // A key's colour is taken as 255 minus its intensity: this grey leaves the key at the level.
        if (!gradient->SetKeyColour(key, OrvexGDI::CMonoColour(255 - level)))
            return false;
        next = gradient->TakeCopy();
    } else if (level == 255) {
        next = std::make_unique<OrvexGDI::CTransparencyNone>();
    } else {
        next = std::make_unique<OrvexGDI::CTransparencyFlat>(level);
    }
    m_committing = true;
    {
        CSelectionEditScope scope(document);
        // SetTransparency is called directly, so the level reaches the transparency whichever tool
        // is active and whatever its edit target.
        for (CFilledDo* object : objects)
            object->SetTransparency(next.get());
    }
    m_committing = false;
    FollowSelection();
    // The reload above may have changed the selected handle; putting it back lets the next level
    // go to the same key.
    m_current->SetSelectedHandle(selected);
    RedrawObjects();
    return true;
}

// ---- Colour drops ----

bool CFillTransMt::DropColour(const CPoint& tilePoint, const OrvexGDI::CColour* colour)
{
    // Tries the targets from special to general: the mesh, a key's handle, the gradient's path,
    // and last the object under the pointer. A drop on a handle recolours that key, a drop on the
    // path adds one. A null colour stands for no fill: a mesh refuses it, otherwise it goes on to
    // the object.
    if (GetMeshSubTool() && !IsDragging())
        return colour && DropColourOnMesh(tilePoint, *colour);
    auto* gradient = dynamic_cast<CGradientFillMt*>(m_current);
    if (gradient && colour && !IsDragging()) {
        const std::unique_ptr<OrvexGDI::CFill> before = gradient->TakeCopy();
        const int key = gradient->GetKeyForHandle(HandleAt(tilePoint));
        if (key >= 0)
            return gradient->SetKeyColour(key, *colour) && CommitSubToolFill(*before);
        const int position = AxisPositionAt(tilePoint, kDropPathTolerance);
        if (position >= 0) {
            const int added = gradient->AddKey(*colour, position);
            // Selected before the commit, because CommitSubToolFill carries the selected handle
            // over the reload. The new key is then the one the bar's controls work on.
            if (added >= 0)
                gradient->SetSelectedHandle(gradient->GetHandleForKey(added));
            return added >= 0 && CommitSubToolFill(*before);
        }
    }
    return DropColourOnObject(tilePoint, colour);
}

// Gives the colour to the first object found at the point, or clears its fill when the colour is
// null. It returns false when nothing is hit.
bool CFillTransMt::DropColourOnObject(const CPoint& tilePoint, const OrvexGDI::CColour* colour)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!view || !document)
        return false;
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestPoint(spread, hits, tilePoint);
    if (hits.empty() || spread < 0)
        return false;
    const CPtr<CBaseDo> object = hits.front();
    std::unique_ptr<OrvexGDI::CFill> fill;
    if (colour)
        fill = std::make_unique<OrvexGDI::CFillSolid>(*colour);
    else
        fill = std::make_unique<OrvexGDI::CFillNone>();
    // The object need not be selected: its own state is recorded, so that undo gives it its fill back.
    m_committing = true;
    const bool done = document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto undo = std::make_unique<CUndoEdit>(document, spread);
            // The state is recorded before the fill is set. The other way round the record would
            // hold the new fill, and undo would change nothing.
            undo->RecordObject(object);
            object->SetBrushFill(fill.get(), false, true);
            // The object's own area is announced for repainting because RedrawObjects below covers
            // the selection, and the object may lie outside it.
            CViewRedrawHint redraw(CViewRedrawHint::kArea, CSpreadRect(spread, object->GetBounds(), false));
            document->BroadcastHint(Broadcast::RedrawArea, &redraw);
            return undo;
        },
        LoadResString(CFillMt::kFillUndoText));
    m_committing = false;
    FollowSelection();
    RedrawObjects();
    return done;
}

void CFillTransMt::OnColourDropped(NMHDR* header, LRESULT*)
{
    const auto* record = FillNotifyRecord<CFillNotifyColour>(header, FillNotifyKind::Colour);
    CVantilView* view = GetView();
    if (!record || !view)
        return;
    // The notice supplies the colour, and the place comes from the cursor at the moment the notice
    // arrives. The position goes from screen to client to paper coordinates, the ones DropColour
    // tests in.
    const QPoint at = QCursor::pos();
    CPoint client(at.x(), at.y());
    view->ScreenToClient(&client);
    DropColour(view->ClientToPaper(client), record->colour);
}

// ---- Plasma values and fitting ----

namespace {

// Any field other than grain and seed is read as the size. SetPlasmaValueOf has the same default,
// and SetPlasmaValue needs the two to agree, as it writes with one and checks with the other.
int PlasmaValueOf(const OrvexGDI::CFillFractal& plasma, int field)
{
    switch (field) {
    case CFillTransMt::kPlasmaGrain: return plasma.GetGrain();
    case CFillTransMt::kPlasmaSeed: return plasma.GetSeed();
    default: return plasma.GetResolution();
    }
}

void SetPlasmaValueOf(OrvexGDI::CFillFractal& plasma, int field, int value)
{
    switch (field) {
    case CFillTransMt::kPlasmaGrain: plasma.SetGrain(value); break;
    case CFillTransMt::kPlasmaSeed: plasma.SetSeed(value); break;
    default: plasma.SetResolution(value); break;
    }
}

} // namespace

void CFillTransMt::AddPlasmaControls()
{
    if (!dynamic_cast<const OrvexGDI::CFillFractal*>(m_current ? m_current->GetFill() : nullptr))
        return;
    for (const int id : {0, int(kPlasmaGrainLabel), int(kPlasmaGrain), 0, int(kPlasmaSeedLabel), int(kPlasmaSeed), 0,
                         int(kPlasmaSizeLabel), int(kPlasmaSize)})
        AddContextBarControl(id);
}

// Returns false when no object's plasma changes; objects with another kind of fill are passed
// over.
bool CFillTransMt::SetPlasmaValue(int field, int value)
{
    CVantilDoc* document = GetDocument();
    if (!document || IsDragging())
        return false;
    // Each object's own plasma takes the one value; its other values stay as they are.
    std::vector<std::pair<CFilledDo*, std::unique_ptr<OrvexGDI::CFill>>> changed;
    // The edited copies are collected first and applied afterwards in one scope, so that no scope
    // is opened when the list stays empty and one undo covers all the objects.
    for (CFilledDo* object : GetFilledObjects()) {
        const auto* plasma = dynamic_cast<const OrvexGDI::CFillFractal*>(GetObjectFill(*object));
        if (!plasma)
            continue;
        std::unique_ptr<OrvexGDI::CFill> edited = plasma->Clone();
        SetPlasmaValueOf(static_cast<OrvexGDI::CFillFractal&>(*edited), field, value);
        // The value is read back after it was set. If the setter does not take it over, the object
        // counts as unchanged and stays out of the edit.
        if (PlasmaValueOf(static_cast<OrvexGDI::CFillFractal&>(*edited), field) != PlasmaValueOf(*plasma, field))
            changed.emplace_back(object, std::move(edited));
    }
    if (changed.empty())
        return false;
    m_committing = true;
    {
        CSelectionEditScope scope(document, GetEditText());
        for (const auto& [object, fill] : changed)
            ApplyFillToObject(*object, *fill);
    }
    m_committing = false;
    FollowSelection();
    RedrawObjects();
    return true;
}

// Serves the number fields and their labels alike. Both are switched by whether the current fill
// is a plasma; a value is written only where the control is a unit edit.
void CFillTransMt::OnUpdatePlasmaValue(CCmdUI* cmdUI)
{
    const auto* plasma = dynamic_cast<const OrvexGDI::CFillFractal*>(m_current ? m_current->GetFill() : nullptr);
    cmdUI->Enable(plasma ? TRUE : FALSE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(cmdUI));
    // What is being typed is left alone.
    if (plasma && edit && !edit->HasFocus())
        edit->SetValue(OCUnit(PlasmaValueOf(*plasma, int(cmdUI->m_nID)), edit->GetOutputUnit()), true);
}

void CFillTransMt::OnPlasmaValueChanged(UINT id, NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    OCUnit value;
    if (!edit || !edit->GetUnitCtrl() || !edit->GetUnitCtrl()->GetValue(value))
        return;
    SetPlasmaValue(int(id), int(value.GetValue(edit->GetOutputUnit().type)));
}

// Lays the current fill over the bounds of the whole selection. With keepAspect a picture is
// enlarged until it covers those bounds, so that it is not stretched; other fills ignore the
// argument.
bool CFillTransMt::FitFillToSelection(bool keepAspect)
{
    CSelection* selection = GetSelection();
    const OrvexGDI::CFill* fill = m_current ? m_current->GetFill() : nullptr;
    if (!OC_VERIFY(selection && !selection->IsEmpty() && fill))
        return false;
    CRect rect = selection->GetBounds();
    const auto* bitmapFill = dynamic_cast<const OrvexGDI::CFillBitmap*>(fill);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = bitmapFill ? bitmapFill->GetBitmapForFill() : nullptr;
    if (keepAspect && bitmap && bitmap->GetWidth() > 0 && bitmap->GetHeight() > 0 && rect.Width() > 0
        && rect.Height() > 0) {
        const double pictureAspect = double(bitmap->GetWidth()) / bitmap->GetHeight();
        const double rectAspect = double(rect.Width()) / rect.Height();
        if (std::abs(pictureAspect - rectAspect) > 1e-6) {
            if (pictureAspect > rectAspect) {
                // A picture of 200 by 100 for a selection of 100 by 100: at the selection's height
                // it is 200 wide, 100 more than there is room for. The rectangle grows by 50 on
                // either side, so the picture covers the selection and hangs over left and right.
                const int grow = int(std::lround((double(rect.Height()) / bitmap->GetHeight() * bitmap->GetWidth()
                                                  - rect.Width()) / 2));
                rect.InflateRect(grow, 0);
            } else {
                // The same for a picture that is relatively taller: 100 by 200 on 100 by 100 grows
                // the rectangle by 50 above and below.
                const int grow = int(std::lround((double(rect.Width()) / bitmap->GetWidth() * bitmap->GetHeight()
                                                  - rect.Height()) / 2));
                rect.InflateRect(0, grow);
            }
        }
    }
    const std::unique_ptr<OrvexGDI::CFill> before = m_current->TakeCopy();
    std::unique_ptr<OrvexGDI::CFill> fitted = fill->Clone();
    fitted->SetDefaultControls(rect);
    if (FillsEqual(before.get(), fitted.get()))
        return false;
    // Fitting is switched off in this call because the controls already span the whole selection.
    // With it on, each object would get the fill laid over its own bounds instead.
    return ApplyFillToSelection(*fitted, false);
}

void CFillTransMt::OnUpdateAlwaysEnabled(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

bool CFillTransMt::ShowsFlatOpacity() const
{
    // The sub-tool counts a flat transparency as no fill too, as it has no handles to edit. The
    // last test separates it from a transparency that is none at all, which has no value to show.
    return ShowsKeyOpacity() && m_current && m_current->IsNoFill() && m_current->GetFill() &&
           m_current->GetFill()->IsTransparency() && !m_current->GetFill()->IsNone();
}

std::unique_ptr<OrvexGDI::CFill> CFillTransMt::MakeFlatTransparency(int percent)
{
    // 99 percent gives 252 and stays a flat transparency; 100 gives 255, for which the kind that
    // stands for none is made. The clamp sends 140 there as well.
    const int level = int(std::lround(std::clamp(percent, 0, 100) * 255.0 / 100.0));
    if (level == 255)
        return std::make_unique<OrvexGDI::CTransparencyNone>();
    return std::make_unique<OrvexGDI::CTransparencyFlat>(level);
}

// Chooses among flat opacity, solid colour, key opacities and key colours. SetCurrentFill rebuilds
// the bar only when its layout number changes, so a new condition that alters the controls here
// also needs a term in that number.
void CFillTransMt::AddKeyColourButtons()
{
    if (ShowsFlatOpacity()) {
        AddContextBarControl(0);
        AddContextBarControl(kKeyOpacityLabel);
        AddContextBarControl(kKeyOpacityField);
        return;
    }
    const auto* gradient = dynamic_cast<const CGradientFillMt*>(m_current);
    if (showsSolidColour()) {
        AddContextBarControl(0);
        AddContextBarControl(kKeyColourButton);
        return;
    }
    if (!gradient || gradient->GetKeyCount() == 0)
        return;
    AddContextBarControl(0);
    if (ShowsKeyOpacity()) {
        const std::initializer_list<int> pair = {kStartOpacityLabel, kStartOpacityField, kEndOpacityLabel,
                                                 kEndOpacityField};
        const std::initializer_list<int> single = {kKeyOpacityLabel, kKeyOpacityField};
        // Two keys get a start and an end field. With more keys a single field serves the key of
        // the selected handle.
        for (const int id : gradient->GetKeyCount() == 2 ? pair : single)
            AddContextBarControl(id);
        return;
    }
    if (gradient->GetKeyCount() == 2) {
        AddContextBarControl(kStartColourButton);
        AddContextBarControl(kEndColourButton);
    } else {
        AddContextBarControl(kKeyColourButton);
    }
}

// The fill tool over a solid fill, or none, offers the one colour of the objects in place of key colours.
bool CFillTransMt::showsSolidColour() const
{
    return m_current && m_current->IsNoFill() && !ShowsFlatOpacity() && !ShowsKeyOpacity();
}

void CFillTransMt::UpdateKeyColourButton(CCmdUI* cmdUI, int button)
{
    if (!cmdUI)
        return;
    const auto* gradient = dynamic_cast<const CGradientFillMt*>(m_current);
    const int key = GetKeyOfButton(button);
    const OrvexGDI::CColour* colour = gradient && key >= 0 ? gradient->GetKeyColour(key) : nullptr;
    // Without a solid fill on the first object the button shows white.
    const OrvexGDI::CRGBColour white(RGB(255, 255, 255));
    if (!gradient && button == kKeyColourButton && showsSolidColour()) {
        CFilledDo* first = GetFirstFilledObject();
        const auto* solid = first ? dynamic_cast<const OrvexGDI::CFillSolid*>(GetObjectFill(*first)) : nullptr;
        colour = solid ? &solid->GetColour() : &white;
    }
    cmdUI->Enable(colour ? TRUE : FALSE);
    auto* control = dynamic_cast<XtpColourPopupButton*>(CXTPControl::FromUI(cmdUI));
    if (!control || !colour)
        return;
    // The button tells its handlers whenever it is given a fill: only a new colour is given.
    const auto* shown = dynamic_cast<const OrvexGDI::CFillSolid*>(control->GetFill());
    // Without this test the regular updates would set the fill again and again, and the notice
    // each time would reach OnKeyColourChosen as if the user had picked a colour.
    if (shown && shown->GetColour() == *colour)
        return;
    const OrvexGDI::CFillSolid solid(*colour);
    control->SetFill(&solid);
}

void CFillTransMt::OnKeyColourChosen(NMHDR* header, int button)
{
    auto* notice = reinterpret_cast<NMXTPCONTROL*>(header);
    const auto* control = notice ? dynamic_cast<XtpColourPopupButton*>(notice->pControl) : nullptr;
    const auto* solid = control ? dynamic_cast<const OrvexGDI::CFillSolid*>(control->GetFill()) : nullptr;
    if (!solid)
        return;
    if (!dynamic_cast<const CGradientFillMt*>(m_current) && button == kKeyColourButton && showsSolidColour()) {
        // Without keys the chosen fill replaces the objects' fill as a whole. A single colour has
        // no controls to lay out, so it is not fitted.
        ApplyFillToSelection(*solid, false);
        return;
    }
    SetKeyColourOnSelection(button, solid->GetColour());
}

void CFillTransMt::OnColourButtonClicked(int button)
{
    // Where keys are shown as opacities there is no colour to pick.
    if (ShowsKeyOpacity())
        return;
    if (!dynamic_cast<const CGradientFillMt*>(m_current) && button == kKeyColourButton && showsSolidColour()) {
        editFirstObjectsFill();
        return;
    }
    pickKeyColour(button);
}

// The fill editor itself belongs to the main window's fill commands: the tool hands it the object's fill.
void CFillTransMt::editFirstObjectsFill()
{
    CFilledDo* first = GetFirstFilledObject();
    if (!first)
        return;
    CFillNotifyFill record;
    record.target = m_editTarget;
    // The record is a local variable and borrows the object's own fill, so the receiver has to use
    // or copy it before the call returns.
    record.fill = GetObjectFill(*first);
    SendMainFrameNotify(kAttributeNotifyId, kFillNotifyEditFill, record.hdr);
}

void CFillTransMt::pickKeyColour(int button)
{
    const auto* gradient = dynamic_cast<const CGradientFillMt*>(m_current);
    const int key = GetKeyOfButton(button);
    const OrvexGDI::CColour* colour = gradient && key >= 0 ? gradient->GetKeyColour(key) : nullptr;
    if (!colour)
        return;
    CVantilView* view = GetView();
    // The dialog gets a copy of the colour, so the key keeps its own until OK is pressed.
    // Afterwards SetKeyColourOnSelection looks the key up again by its button and does not rely on
    // the pointers taken before the dialog ran.
    CColourPickerDlg picker(colour->Clone(), view ? view->GetWidget() : nullptr);
    picker.m_strName = colour->GetName();
    if (picker.DoModal() != IDOK || !picker.GetColour())
        return;
    SetKeyColourOnSelection(button, *picker.GetColour());
}

// ---- Type box ----

void CFillTransMt::UpdateTypeBox(CCmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    cmdUI->Enable(TRUE);
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(cmdUI));
    if (!combo)
        return;
    // The entries are added once, at the first update, in the order of GetTypeTexts. A position in
    // the list is therefore the type index that ChooseType and GetTypeIndex use.
    if (combo->GetCount() == 0) {
        for (const int text : GetTypeTexts())
            combo->AddString(LoadResString(unsigned(text)));
    }
    // An open list is left alone, or the update would pull the highlight away from the entry the
    // user is about to choose.
    if (combo->GetDroppedState())
        return;
    const int index = GetTypeIndex();
    if (combo->GetCurSel() != index)
        combo->SetCurSel(index);
}

void CFillTransMt::OnTypeChosen(NMHDR* header, LRESULT* result)
{
    auto* notice = reinterpret_cast<NMXTPCONTROL*>(header);
    const auto* combo = notice ? dynamic_cast<CXTPControlComboBox*>(notice->pControl) : nullptr;
    if (combo && combo->GetCurSel() >= 0)
        ChooseType(combo->GetCurSel());
    if (result)
        *result = 1;
}

bool CFillTransMt::ChooseType(int index)
{
    // Picking the type already shown is no change. Going on would make a new fill and lay its
    // controls out afresh, losing the arrangement the user has made.
    if (index < 0 || index >= int(GetTypeTexts().size()) || index == GetTypeIndex())
        return false;
    CFilledDo* first = GetFirstFilledObject();
    const OrvexGDI::CFill* current = first ? GetObjectFill(*first) : nullptr;
    // The first object's fill is handed over so that the new kind can take what it can use from
    // it. This one fill then goes to all selected objects, fitted to each of them.
    const std::unique_ptr<OrvexGDI::CFill> fill = MakeFillOfType(index, current);
    return fill && ApplyFillToSelection(*fill, true);
}

// The fill that the type box describes: that of the first filled object, or the document's default
// when nothing is selected. A selection without filled objects gives null, in line with
// ApplyFillToSelection, which refuses it.
const OrvexGDI::CFill* CFillTransMt::GetReferenceFill() const
{
    if (CFilledDo* first = GetFirstFilledObject())
        return GetObjectFill(*first);
    const CSelection* selection = GetSelection();
    const CVantilDoc* document = GetDocument();
    if ((selection && !selection->IsEmpty()) || !document)
        return nullptr;
    return GetDefaultsFill(CObjectDefaults::Of(document));
}

// ---- The fill tool ----

namespace {

// The fill tool's type box, in list order, by the library's kind numbers.
const int kFillTypeKinds[] = {
    OrvexGDI::CFill::TypeNone,        OrvexGDI::CFill::TypeSolid,   OrvexGDI::CFill::TypeLinear,
    OrvexGDI::CFill::TypeRadial,      OrvexGDI::CFill::TypeEllipse, OrvexGDI::CFill::TypeConical,
    OrvexGDI::CFill::TypeFractal,     OrvexGDI::CFill::TypeSquare,  OrvexGDI::CFill::TypeFourColour,
    OrvexGDI::CFill::TypeThreeColour, OrvexGDI::CFill::TypeMesh,
};
// The last entry, "Bitmap", is the gallery's picture fill; it is made apart from the kinds above.
const int kFillTypeTexts[] = {127, 246, 247, 248, 249, 250, 252, 932, 931, 936, 951, 152};

// The transparency tool's, the same way.
const int kTransparencyTypeKinds[] = {
    OrvexGDI::CFill::TypeNone,   OrvexGDI::CFill::TypeLinear,      OrvexGDI::CFill::TypeRadial,
    OrvexGDI::CFill::TypeConical, OrvexGDI::CFill::TypeEllipse,    OrvexGDI::CFill::TypeSquare,
    OrvexGDI::CFill::TypeThreeColour, OrvexGDI::CFill::TypeFourColour, OrvexGDI::CFill::TypeFractal,
};
// Text i names kind i of the table above, so the two must be changed together. There is one text
// more than there are kinds: ten against nine, with the picture entry at index 9.
const int kTransparencyTypeTexts[] = {2830, 247, 248, 250, 249, 932, 938, 937, 252, 152};

// Finds the list position of a fill. No fill counts as the first entry, a picture as the one after
// the last kind, and a kind that the list does not offer gives -1.
template <size_t N>
int FillTypeIndexOf(const int (&kinds)[N], const OrvexGDI::CFill* fill)
{
    if (!fill)
        return 0;
    // Transparencies carry the number of the matching fill kind plus an offset. The remainder
    // removes it, so offset + 4 and 4 both become 4 and one lookup serves both tools.
    const int kind = fill->GetFillType() % OrvexGDI::CFill::kTransparencyOffset;
    if (kind == OrvexGDI::CFill::TypeBitmap)
        return int(N);   // the "Bitmap" entry after the kinds
    const auto* found = std::find(std::begin(kinds), std::end(kinds), kind);
    return found == std::end(kinds) ? -1 : int(found - std::begin(kinds));
}

// A number without a case gives null; MakeFillOfType passes it on and ChooseType then changes
// nothing. A kind added to kFillTypeKinds needs a case here.
std::unique_ptr<OrvexGDI::CFill> MakeFillOfKind(int kind)
{
    switch (kind) {
    case OrvexGDI::CFill::TypeNone: return std::make_unique<OrvexGDI::CFillNone>();
    case OrvexGDI::CFill::TypeSolid: return std::make_unique<OrvexGDI::CFillSolid>();
    case OrvexGDI::CFill::TypeLinear: return std::make_unique<OrvexGDI::CFillLinear>();
    case OrvexGDI::CFill::TypeRadial: return std::make_unique<OrvexGDI::CFillRadial>();
    case OrvexGDI::CFill::TypeEllipse: return std::make_unique<OrvexGDI::CFillEllipse>();
    case OrvexGDI::CFill::TypeConical: return std::make_unique<OrvexGDI::CFillConical>();
    case OrvexGDI::CFill::TypeFractal: return std::make_unique<OrvexGDI::CFillFractal>();
    case OrvexGDI::CFill::TypeSquare: return std::make_unique<OrvexGDI::CFillSquare>();
    case OrvexGDI::CFill::TypeFourColour: return std::make_unique<OrvexGDI::CFillFourColour>();
    case OrvexGDI::CFill::TypeThreeColour: return std::make_unique<OrvexGDI::CFillThreeColour>();
    case OrvexGDI::CFill::TypeMesh: return std::make_unique<OrvexGDI::CFillDiscreteMesh>();
    default: return nullptr;
    }
}

// Uses the fill kinds' numbers to make the transparency counterparts. Solid and mesh have no case,
// and the transparency list does not offer them either.
std::unique_ptr<OrvexGDI::CFill> MakeTransparencyOfKind(int kind)
{
    switch (kind) {
    case OrvexGDI::CFill::TypeNone: return std::make_unique<OrvexGDI::CTransparencyNone>();
    case OrvexGDI::CFill::TypeLinear: return std::make_unique<OrvexGDI::CTransparencyLinear>();
    case OrvexGDI::CFill::TypeRadial: return std::make_unique<OrvexGDI::CTransparencyRadial>();
    case OrvexGDI::CFill::TypeConical: return std::make_unique<OrvexGDI::CTransparencyConical>();
    case OrvexGDI::CFill::TypeEllipse: return std::make_unique<OrvexGDI::CTransparencyEllipse>();
    case OrvexGDI::CFill::TypeSquare: return std::make_unique<OrvexGDI::CTransparencySquare>();
    case OrvexGDI::CFill::TypeThreeColour: return std::make_unique<OrvexGDI::CTransparencyThreePoint>();
    case OrvexGDI::CFill::TypeFourColour: return std::make_unique<OrvexGDI::CTransparencyFourPoint>();
    case OrvexGDI::CFill::TypeFractal: return std::make_unique<OrvexGDI::CTransparencyFractal>();
    default: return nullptr;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CFillMt, CFillTransMt)
    ON_UPDATE_COMMAND_UI(CFillMt::kFillTypeBox, &CFillMt::OnUpdateTypeBox)
    ON_NOTIFY(CBN_XTP_EXECUTE, CFillMt::kFillTypeBox, &CFillMt::OnTypeBoxChosen)
    ON_COMMAND(CFillMt::kApplyToFill, &CFillMt::OnApplyToFill)
    ON_COMMAND(CFillMt::kApplyToLine, &CFillMt::OnApplyToLine)
    ON_UPDATE_COMMAND_UI(CFillMt::kApplyToFill, &CFillMt::OnUpdateApplyToFill)
    ON_UPDATE_COMMAND_UI(CFillMt::kApplyToLine, &CFillMt::OnUpdateApplyToLine)
    ON_COMMAND(CFillMt::kFitToShape, &CFillMt::OnFitToShape)
    ON_COMMAND(CFillMt::kMaxFitToShape, &CFillMt::OnMaxFitToShape)
    ON_UPDATE_COMMAND_UI(CFillMt::kFitToShape, &CFillMt::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CFillMt::kMaxFitToShape, &CFillMt::OnUpdateAlwaysEnabled)
    ON_COMMAND(CFillMt::kRotateRight, &CFillMt::OnRotateRight)
    ON_COMMAND(CFillMt::kRotateLeft, &CFillMt::OnRotateLeft)
    ON_UPDATE_COMMAND_UI(CFillMt::kRotateRight, &CFillMt::OnUpdateRotate)
    ON_UPDATE_COMMAND_UI(CFillMt::kRotateLeft, &CFillMt::OnUpdateRotate)
    ON_COMMAND(CFillMt::kMeshSharp, &CFillMt::OnMeshSharp)
    ON_COMMAND(CFillMt::kMeshSmooth, &CFillMt::OnMeshSmooth)
    ON_COMMAND(CFillMt::kMeshSymmetric, &CFillMt::OnMeshSymmetric)
    ON_COMMAND(CFillMt::kMeshAddNode, &CFillMt::OnMeshAddNode)
    ON_COMMAND(CFillMt::kMeshDeleteNodes, &CFillMt::OnMeshDeleteNodes)
    ON_COMMAND(CFillMt::kMeshReset, &CFillMt::OnMeshReset)
    ON_COMMAND(CFillMt::kMeshHide, &CFillMt::OnMeshHide)
    ON_UPDATE_COMMAND_UI(CFillMt::kMeshSharp, &CFillMt::OnUpdateMeshType)
    ON_UPDATE_COMMAND_UI(CFillMt::kMeshSmooth, &CFillMt::OnUpdateMeshType)
    ON_UPDATE_COMMAND_UI(CFillMt::kMeshSymmetric, &CFillMt::OnUpdateMeshType)
    ON_UPDATE_COMMAND_UI(CFillMt::kMeshAddNode, &CFillMt::OnUpdateMeshAddNode)
    ON_UPDATE_COMMAND_UI(CFillMt::kMeshDeleteNodes, &CFillMt::OnUpdateMeshDeleteNodes)
    ON_UPDATE_COMMAND_UI(CFillMt::kMeshReset, &CFillMt::OnUpdateMeshEnabled)
    ON_UPDATE_COMMAND_UI(CFillMt::kMeshQualityLabel, &CFillMt::OnUpdateMeshEnabled)
    ON_UPDATE_COMMAND_UI(CFillMt::kMeshHide, &CFillMt::OnUpdateMeshHide)
    ON_UPDATE_COMMAND_UI(CFillMt::kMeshQuality, &CFillMt::OnUpdateMeshQuality)
    ON_UPDATE_COMMAND_UI(CFillMt::kMeshInterpolation, &CFillMt::OnUpdateMeshInterpolation)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CFillMt::kMeshQuality, &CFillMt::OnMeshQualityChanged)
    ON_NOTIFY(0, CFillMt::kMeshQuality, &CFillMt::OnMeshQualityChanged)
    ON_NOTIFY(CBN_XTP_EXECUTE, CFillMt::kMeshInterpolation, &CFillMt::OnMeshInterpolationChanged)
    ON_NOTIFY_EX(kFillNotifyApplyColour, kAttributeNotifyId, &CFillMt::OnMeshColourChosen)
    ON_NOTIFY_EX(kFillNotifyAlpha, kAttributeNotifyId, &CFillMt::OnMeshAlphaChosen)
END_MESSAGE_MAP()

void CFillMt::SetTarget(int target)
{
    // The tool's own target is stored before the view is told. When the view's hint about the new
    // target comes back, FollowColourTarget finds both equal and does not reload a second time.
    SetEditTarget(target);
    if (CVantilView* view = GetView())
        view->SetColourTarget(target);
    FollowSelection();
    RequestContextBar();
    RedrawObjects();
}

void CFillMt::OnUpdateApplyToFill(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(IsEditingFill() ? 1 : 0);
}

void CFillMt::OnUpdateApplyToLine(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(IsEditingLine() ? 1 : 0);
}

void CFillMt::OnUpdateRotate(CCmdUI* cmdUI)
{
    CFilledDo* first = GetFirstFilledObject();
    const OrvexGDI::CFill* fill = first ? GetObjectFill(*first) : nullptr;
    // A fill without controls, a plain colour for example, has nothing to turn. RotateFill makes
    // the same test before it acts.
    cmdUI->Enable(fill && !fill->GetControls().empty() ? TRUE : FALSE);
}

// Turns the fill of the first filled object by a quarter about the middle of that object's bounds;
// other selected objects keep theirs. With m_lockRatio the controls are also scaled so that the
// fill suits the object's other side.
bool CFillMt::RotateFill(bool right)
{
    CFilledDo* first = GetFirstFilledObject();
    const OrvexGDI::CFill* fill = first ? GetObjectFill(*first) : nullptr;
    CVantilDoc* document = GetDocument();
    if (!fill || fill->GetControls().empty() || !document)
        return false;
    const CRect bounds = first->GetBounds();
    const O2DDblPoint centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    double factor = 1.0;
    if (m_lockRatio && bounds.Width() > 0 && bounds.Height() > 0) {
        double left = fill->GetControls().front().x, right = left, top = fill->GetControls().front().y, bottom = top;
        for (const O2DDblPoint& p : fill->GetControls()) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        // An object of 200 by 100 with a level vector 180 long: the controls are wider than high,
        // so the factor is 100 / 200 = 0.5 and the turned vector stands 90 high. Turned again it
        // is higher than wide, the factor is 200 / 100 = 2, and the length is back at 180.
        factor = (right - left) < (bottom - top) ? double(bounds.Width()) / bounds.Height()
                                                 : double(bounds.Height()) / bounds.Width();
    }
    std::vector<O2DDblPoint> turned;
    for (const O2DDblPoint& p : fill->GetControls()) {
        // A control 10 to the right of the centre has d = (10, 0). Turned right it goes to (0,
        // 10), below the centre; turned left to (0, -10), above it.
        const O2DDblPoint d = (p - centre) * factor;
        // A quarter clockwise on the page (y grows downwards) is (x, y) -> (-y, x).
        turned.push_back(centre + (right ? O2DDblPoint(-d.y, d.x) : O2DDblPoint(d.y, -d.x)));
    }
    std::unique_ptr<OrvexGDI::CFill> rotated = fill->Clone();
    // Works on a clone, so a refused set of controls leaves the object's own fill as it was and
    // opens no edit scope.
    if (!rotated->ReplaceControls(turned))
        return false;
    {
        CSelectionEditScope scope(document, LoadResString(kRotateFillUndoText));
        ApplyFillToObject(*first, *rotated);
    }
    FollowSelection();
    RedrawObjects();
    return true;
}

const OrvexGDI::CFill* CFillMt::GetObjectFill(CFilledDo& object) const
{
    // The fill is asked about first, so with a target that covers fill and line it is the object's
    // fill that the handles show.
    if (IsEditingFill())
        return object.GetBrushFill(false, true);
    if (IsEditingLine())
        return object.GetPenFill();
    return nullptr;
}

void CFillMt::ApplyFillToObject(CFilledDo& object, const OrvexGDI::CFill& fill) const
{
    // A transparency goes to the object's transparency whatever the target is, and the fill and
    // line stay as they are.
    if (fill.IsTransparency()) {
        object.SetTransparency(&fill);
        return;
    }
    // Two separate tests and not a choice of one, so that a target covering both writes both.
    if (IsEditingFill())
        object.SetBrushFill(&fill, false, false);
    if (IsEditingLine())
        object.SetPenFill(&fill);
}

std::unique_ptr<OrvexGDI::CFill> CFillMt::MakeDefaultFill(const OrvexGDI::CFill* current) const
{
    auto fill = std::make_unique<OrvexGDI::CFillLinear>();
    // With nothing to start from, the plain linear fill is used as it is constructed.
    if (!current)
        return fill;
    fill->SetFrom(*current);
    const OrvexGDI::CColour* colour = current->GetLastColour();
    if (colour && colour->GetRGB() == COLORREF(0xFFFFFF)) {
        // White would give a gradient that cannot be seen: white to black instead.
        fill->Clear();
        fill->Add(OrvexGDI::CRGBColour(0xFFFFFF), 0);
        fill->Add(OrvexGDI::CRGBColour(0x000000), CColourIntPair::kMaxPos);
        // The keys were replaced by white and black, but the opacity of the earlier fill is kept.
        fill->SetAlpha(current->GetAlpha());
    }
    return fill;
}

QString CFillMt::GetEditText() const
{
    return LoadResString(kFillUndoText);
}

const OrvexGDI::CFill* CFillMt::GetDefaultsFill(const CObjectDefaults& defaults) const
{
    return IsEditingFill() ? defaults.GetBrushFill(CObjectDefaults::kOtherObjects)
                           : defaults.GetPenFill(CObjectDefaults::kOtherObjects);
}

void CFillMt::SetDefaultsFill(const OrvexGDI::CFill& fill) const
{
    CVantilDoc* document = GetDocument();
    CObjectDefaults* defaults = document ? document->GetObjectDefaults() : nullptr;
    if (!defaults)
        return;
    CObjectLook look;
    // Both places of the look are filled, and the mask given to SetLook picks the one, or both,
    // that the edit target names. The default for the other stays as it was.
    look.SetBrushFill(CObjectLook::Borrow(&fill));
    look.SetPenFill(CObjectLook::Borrow(&fill));
    defaults->SetLook(CObjectDefaults::kAllKinds, look,
                      (IsEditingFill() ? LookMask(LookPart::BrushFill) : LookMask()) |
                          (IsEditingLine() ? LookMask(LookPart::PenFill) : LookMask()),
                      CRect());
}

void CFillMt::BuildContextBar()
{
    AddContextBarControl(1080);
    AddContextBarControl(0);
    AddContextBarControl(kFillPropertiesCommand);
    AddContextBarControl(0);
    AddContextBarControl(kFillTypeBox);
    AddContextBarControl(0);
    AddContextBarControl(kApplyToFill);
    AddContextBarControl(kApplyToLine);
    AddKeyColourButtons();
    // A mesh has its own set of controls and ends the bar there; the plasma, picture and rotate
    // controls further down are for the other kinds.
    if (dynamic_cast<const CMeshFillMt*>(GetSubTool())) {
        AddMeshControls();
        return;
    }
    AddPlasmaControls();
    if (dynamic_cast<const CBitmapFillMt*>(GetSubTool())) {
        AddContextBarControl(0);
        AddContextBarControl(kFitToShape);
        AddContextBarControl(kMaxFitToShape);
    }
    if (GetSubTool() && !GetSubTool()->IsNoFill()) {
        AddContextBarControl(0);
        AddContextBarControl(kRotateLeft);
        AddContextBarControl(kRotateRight);
    }
}

int CFillMt::GetTypeIndex() const
{
    return FillTypeIndexOf(kFillTypeKinds, GetReferenceFill());
}

std::unique_ptr<OrvexGDI::CFill> CFillMt::MakeFillOfType(int index, const OrvexGDI::CFill* current) const
{
    // Index 11, one past the eleven kinds, is the picture entry. It is handled before the range
    // test, which would turn it away.
    if (index == int(std::size(kFillTypeKinds)))
        return MakeGalleryFill();
    if (index < 0 || index >= int(std::size(kFillTypeKinds)))
        return nullptr;
    std::unique_ptr<OrvexGDI::CFill> fill = MakeFillOfKind(kFillTypeKinds[index]);
    if (fill && current)
        fill->SetFrom(*current);
    return fill;
}

// The first picture of the gallery category last chosen (the first category when that one is empty).
std::unique_ptr<OrvexGDI::CFill> CFillMt::MakeGalleryFill()
{
    const CBitmapCategoryTable& table = GetBitmapCategoryTable();
    int category = table.GetCurrentCategory();
    if (table.GetItemCount(category) == 0)
        category = 0;
    return table.CreateFillBitmap(category, 0);
}

namespace {

// A rows x cols grid of straight curves fitted to bounds whose points take the colours that colours paints at
// their places over bounds, its transparency and shading included; with no fill, or where it paints nothing,
// the points stay white. The blend mode is the fill's.
std::unique_ptr<OrvexGDI::CFillDiscreteMesh> SampledMeshGrid(int rows, int cols, const OrvexGDI::CFill* colours,
                                                            const CRect& bounds)
{
    // Begins with a plain grid that is complete in itself, so the early returns below can hand it
    // out unchanged.
    auto mesh = std::make_unique<OrvexGDI::CFillDiscreteMesh>();
    mesh->GetMesh().Reinit(rows, cols);
    mesh->SetDefaultControls(bounds);
    if (!colours || bounds.Width() <= 0 || bounds.Height() <= 0)
        return mesh;
    mesh->SetBlendMode(colours->GetBlendMode());
    // The fill painted over bounds at a small size is enough to read a colour per point.
    constexpr int kSide = 64;
    // Maps bounds onto the 64 by 64 picture. For bounds from x = 100 to 300 the scale is 64 / 200
    // = 0.32 and the shift -32, so x = 200 goes to 64 - 32 = 32, the middle. The test above keeps
    // the divisions away from an empty rectangle.
    const double sx = kSide / double(bounds.Width());
    const double sy = kSide / double(bounds.Height());
    const O2DLtGeneral toPicture(sx, 0.0, -bounds.left * sx, 0.0, sy, -bounds.top * sy);
    const OrvexGDI::detail::CairoPattern pattern = colours->CreatePattern(bounds, toPicture);
    if (!pattern)
        return mesh;
    const OrvexGDI::detail::CairoSurface picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide));
    {
        const OrvexGDI::detail::CairoContext cr(cairo_create(picture.get()));
        cairo_set_source(cr.get(), pattern.get());
        cairo_paint(cr.get());
    }
    // Cairo may hold drawing back; the flush makes it complete before the pixels are read straight
    // from memory.
    cairo_surface_flush(picture.get());
    const unsigned char* data = cairo_image_surface_get_data(picture.get());
    // The distance between rows comes from Cairo, which may pad them, and is not worked out from
    // the width.
    const int stride = cairo_image_surface_get_stride(picture.get());
    for (O2DMesh_Node& node : mesh->GetMesh().Nodes()) {
        O2DDblPoint at = mesh->ToDocument(node.pos);
        toPicture.ApplyTo(at);
        // A node on the right or bottom edge maps to 64, one past the last pixel. The clamp makes
        // it read pixel 63 instead of memory outside the row.
        const int x = std::clamp(int(at.x), 0, kSide - 1);
        const int y = std::clamp(int(at.y), 0, kSide - 1);
        // This format keeps a pixel as one 32-bit number in the machine's own byte order with
        // alpha on top, so the shifts find the channels on any platform.
        const auto pixel = reinterpret_cast<const std::uint32_t*>(data + size_t(y) * size_t(stride))[x];
        const double alpha = double(pixel >> 24);
        // A fully clear pixel has no colour to recover, and the division by alpha below would be
        // one by zero.
        if (alpha <= 0.0)
            continue;
        // Cairo keeps premultiplied channels; the mesh keeps them straight.
        const auto channel = [&](int shift) {
            // With alpha 128 a stored red of 64 becomes 64 * 255 / 128 = 127.5, rounded to 128.
            // The limit of 255 catches a stored channel that rounding has left slightly above its
            // alpha.
            return std::min(255.0, std::round(((pixel >> shift) & 0xFF) * 255.0 / alpha));
        };
        node.value = {channel(16), channel(8), channel(0), alpha};
    }
    return mesh;
}

} // namespace

// Turns the current fill into a mesh of 4 rows and 4 columns that takes its colours from that
// fill, so the object looks much the same and can then be edited point by point.
bool CFillMt::ApplyDefaultMeshFill()
{
    constexpr int kSide = 4;
    CFilledDo* object = GetFirstFilledObject();
    if (!object)
        return false;
    const OrvexGDI::CFill* current = GetObjectFill(*object);
    // An object that has a mesh already keeps it; sampling it again would replace its points with
    // the plain grid.
    if (dynamic_cast<const OrvexGDI::CFillDiscreteMesh*>(current))
        return false;
    const std::unique_ptr<OrvexGDI::CFillDiscreteMesh> mesh =
        SampledMeshGrid(kSide, kSide, current, object->GetBounds());
    // Not fitted again: the mesh is laid over the first object's bounds, and other selected
    // objects get it at that same place.
    return ApplyFillToSelection(*mesh, false);
}

std::vector<int> CFillMt::GetTypeTexts() const
{
    return {std::begin(kFillTypeTexts), std::end(kFillTypeTexts)};
}

// ---- The transparency tool ----

BEGIN_MESSAGE_MAP(CTransMt, CFillTransMt)
    ON_UPDATE_COMMAND_UI(CTransMt::kTransparencyTypeBox, &CTransMt::OnUpdateTypeBox)
    ON_NOTIFY(CBN_XTP_EXECUTE, CTransMt::kTransparencyTypeBox, &CTransMt::OnTypeBoxChosen)
    ON_COMMAND(CTransMt::kFitToShape, &CTransMt::OnFitToShape)
    ON_COMMAND(CTransMt::kMaxFitToShape, &CTransMt::OnMaxFitToShape)
    ON_UPDATE_COMMAND_UI(CTransMt::kFitToShape, &CTransMt::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CTransMt::kMaxFitToShape, &CTransMt::OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

const OrvexGDI::CFill* CTransMt::GetObjectFill(CFilledDo& object) const
{
    return object.GetTransparency();
}

void CTransMt::ApplyFillToObject(CFilledDo& object, const OrvexGDI::CFill& fill) const
{
    object.SetTransparency(&fill);
}

std::unique_ptr<OrvexGDI::CFill> CTransMt::MakeDefaultFill(const OrvexGDI::CFill* current) const
{
    // Opaque at the start, clear at the end.
    auto fill = std::make_unique<OrvexGDI::CTransparencyLinear>();
    // Only the overall opacity is taken over from the earlier transparency. The keys are those of
    // a new linear one.
    if (current)
        fill->SetAlpha(current->GetAlpha());
    return fill;
}

QString CTransMt::GetEditText() const
{
    return LoadResString(kTransparencyUndoText);
}

const OrvexGDI::CFill* CTransMt::GetDefaultsFill(const CObjectDefaults& defaults) const
{
    return defaults.GetTransparency(CObjectDefaults::kOtherObjects);
}

void CTransMt::SetDefaultsFill(const OrvexGDI::CFill& fill) const
{
    CVantilDoc* document = GetDocument();
    CObjectDefaults* defaults = document ? document->GetObjectDefaults() : nullptr;
    if (!defaults)
        return;
    CObjectLook look;
    look.SetTransparency(CObjectLook::Borrow(&fill));
    // The mask names the transparency alone, so the default fill and line stay as they are.
    defaults->SetLook(CObjectDefaults::kAllKinds, look, LookPart::Transparency, CRect());
}

void CTransMt::BuildContextBar()
{
    AddContextBarControl(1081);
    AddContextBarControl(0);
    AddContextBarControl(kTransparencyPropertiesCommand);
    AddContextBarControl(0);
    AddContextBarControl(kTransparencyTypeBox);
    AddKeyColourButtons();
    AddPlasmaControls();
    // Pictures get the two fitting commands here as in the fill tool's bar; the rotate and mesh
    // controls are not offered for transparencies.
    if (dynamic_cast<const CBitmapFillMt*>(GetSubTool())) {
        AddContextBarControl(0);
        AddContextBarControl(kFitToShape);
        AddContextBarControl(kMaxFitToShape);
    }
}

int CTransMt::GetTypeIndex() const
{
    return FillTypeIndexOf(kTransparencyTypeKinds, GetReferenceFill());
}

std::unique_ptr<OrvexGDI::CFill> CTransMt::MakeFillOfType(int index, const OrvexGDI::CFill* current) const
{
    // Index 9, one past the nine kinds, is the picture entry and has to be caught before the range
    // test.
    if (index == int(std::size(kTransparencyTypeKinds)))
        return MakeGalleryTransparency();
    if (index < 0 || index >= int(std::size(kTransparencyTypeKinds)))
        return nullptr;
    std::unique_ptr<OrvexGDI::CFill> fill = MakeTransparencyOfKind(kTransparencyTypeKinds[index]);
    if (!fill)
        return nullptr;
    // The gradient is given its starting keys before the current transparency is copied in. In the
    // other order the keys just taken over would be reset.
    if (auto* gradient = dynamic_cast<OrvexGDI::CFillGradient*>(fill.get()))
        gradient->ReInitGradient();
    if (current)
        fill->SetFrom(*current);
    return fill;
}

// The first picture of the first gallery category that can be read.
std::unique_ptr<OrvexGDI::CFill> CTransMt::MakeGalleryTransparency()
{
    const CBitmapCategoryTable& table = GetBitmapCategoryTable();
    // An item that yields no transparency is passed over and the next one is tried. With an empty
    // category, or one where none works, the result is null and ChooseType leaves the objects
    // unchanged.
    for (int item = 0; item < table.GetItemCount(0); ++item) {
        if (std::unique_ptr<OrvexGDI::CFill> transparency = table.CreateTransparencyBitmap(0, item))
            return transparency;
    }
    return nullptr;
}

std::vector<int> CTransMt::GetTypeTexts() const
{
    return {std::begin(kTransparencyTypeTexts), std::end(kTransparencyTypeTexts)};
}
