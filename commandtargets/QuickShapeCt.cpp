#include "commandtargets/QuickShapeCt.h"

#include "attributes/QuickShapeInfo.h"
#include "commands/CmdEditObject.h"
#include "commands/CmdQuickShapeParameterChange.h"
#include "commands/QuickShapeLockGeometryCommand.h"
#include "controls/ShapeFlyouts.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "tools/BaseMt.h"
#include "tools/QShapeMt.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr UINT kQuickShapesFlyout = 40011;
constexpr unsigned kQuickShapeChangedText = 1381;   // "QuickShape Changed"
constexpr unsigned kResetText = 1387;                // "Reset "
constexpr int kParameterCount = 4;

CXTPUnitEdit* QsUnitEditOf(NMHDR* header)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    return record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
}

// A handle's value or limit as the field shows it: a raw angle (hundredths of a degree) in degrees; any other
// is given in the handle's own unit already.
double InUnit(const OCUnit& value, int type)
{
    const bool rawAngle = value.GetType() == OCUnit::kInternal && type == OCUnit::kDegrees;
    return rawAngle ? value.GetValue(type) : value.GetValue();
}

// The shape types of the flyout's shape entries, in the order the type combo lists their names.
std::vector<int> FlyoutShapeTypes(const IShapeFlyouts& flyouts)
{
    std::vector<int> types;
    for (int entry = 0; entry < flyouts.GetFlyoutEntryCount(kQuickShapesFlyout); ++entry) {
        if (const std::optional<int> type = flyouts.GetFlyoutShape(kQuickShapesFlyout, entry))
            types.push_back(*type);
    }
    return types;
}

// The quick-shape tool current in the view, whose type for new shapes the combo shows while no quick shape is
// selected; null for any other tool.
CQShapeMt* CurrentQuickShapeTool(CVantilView* view)
{
    return view ? dynamic_cast<CQShapeMt*>(AsBaseMt(view->GetMouseTool())) : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CQuickShapeCt, CBaseCt)
    ON_UPDATE_COMMAND_UI(CQuickShapeCt::kTypeCombo, &CQuickShapeCt::OnUpdateTypeCombo)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CQuickShapeCt::kTypeCombo, &CQuickShapeCt::OnTypeNotify)
    ON_UPDATE_COMMAND_UI_RANGE(CQuickShapeCt::kFirstCaption, CQuickShapeCt::kFirstCaption + 3, &CQuickShapeCt::OnUpdateCaption)
    ON_UPDATE_COMMAND_UI_RANGE(CQuickShapeCt::kFirstParameter, CQuickShapeCt::kFirstParameter + 3, &CQuickShapeCt::OnUpdateParameter)
    ON_NOTIFY_RANGE(CXTPUnitEdit::kNotifyExecute, CQuickShapeCt::kFirstParameter, CQuickShapeCt::kFirstParameter + 3, &CQuickShapeCt::OnParameterNotify)
    ON_NOTIFY_RANGE(CXTPUnitEdit::kNotifyTracking, CQuickShapeCt::kFirstParameter, CQuickShapeCt::kFirstParameter + 3, &CQuickShapeCt::OnParameterNotify)
    ON_COMMAND(CQuickShapeCt::kReset, &CQuickShapeCt::OnReset)
    ON_UPDATE_COMMAND_UI(CQuickShapeCt::kReset, &CQuickShapeCt::OnUpdateReset)
    ON_COMMAND(CQuickShapeCt::kLockGeometry, &CQuickShapeCt::OnLockGeometry)
    ON_UPDATE_COMMAND_UI(CQuickShapeCt::kLockGeometry, &CQuickShapeCt::OnUpdateLockGeometry)
    ON_COMMAND(CQuickShapeCt::kCancelParameterEdit, &CQuickShapeCt::OnCancelParameterEdit)
END_MESSAGE_MAP()

CPtr<CQShapeDo> CQuickShapeCt::GetSingleQuickShape(const CSelection* selection)
{
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return selection->GetObjects().front().Cast<CQShapeDo>();
}

void CQuickShapeCt::OnUpdateTypeCombo(CCmdUI* ui)
{
    const CPtr<CQShapeDo> shape = GetSingleQuickShape(GetSelection());
    // With the quick-shape tool current the combo also chooses the kind of the next shape drawn.
    const CQShapeMt* tool = shape ? nullptr : CurrentQuickShapeTool(GetView());
    ui->Enable(shape || tool);
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(ui));
    const IShapeFlyouts* flyouts = ShapeFlyouts::Get();
    if (!combo || !flyouts)
        return;
    // The combo names the shapes the way the shapes flyout does, in its order.
    if (combo->GetCount() == 0) {
        QStringList names;
        flyouts->GetFlyoutShapeNames(kQuickShapesFlyout, names);
        for (const QString& name : names)
            combo->AddString(name);
    }
    if (!shape && !tool)
        return;
    const std::vector<int> types = FlyoutShapeTypes(*flyouts);
    const auto shown = std::find(types.begin(), types.end(), shape ? shape->GetShapeType() : tool->GetShapeType());
    if (shown != types.end())
        combo->SetCurSel(int(shown - types.begin()));
}

void CQuickShapeCt::OnTypeNotify(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* combo = record ? dynamic_cast<const CXTPControlComboBox*>(record->pControl) : nullptr;
    const IShapeFlyouts* flyouts = ShapeFlyouts::Get();
    if (!OC_VERIFY(combo) || !flyouts)
        return;
    // The entry must name a shape of the flyout; anything else changes nothing.
    const std::vector<int> types = FlyoutShapeTypes(*flyouts);
    const int index = combo->GetCurSel();
    if (index < 0 || index >= int(types.size()))
        return;
    if (!GetSingleQuickShape(GetSelection())) {
        if (CQShapeMt* tool = CurrentQuickShapeTool(GetView()))
            tool->SetShapeType(types[size_t(index)]);
        return;
    }
    ChangeType(types[size_t(index)]);
}

void CQuickShapeCt::ChangeType(int type)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CQShapeDo> shape = GetSingleQuickShape(GetSelection());
    if (!OC_VERIFY(document && shape) || type == shape->GetShapeType() || type < 0 || type >= shape->GetShapeTypeCount())
        return;
    const CPtr<CQShapeDo> changed = shape->Clone().Cast<CQShapeDo>();
    if (!changed)
        return;
    changed->SetShapeType(type);
    {
        const CCmdGroupScope group(document);
        document->DoCommand(MakePtr<CCmdEditObject>(CPtr<CBaseDo>(changed), CPtr<CBaseDo>(shape), kQuickShapeChangedText));
    }
    // The new type has other parameters.
    if (CVantilView* view = GetView()) {
        if (CBaseMt* tool = AsBaseMt(view->GetMouseTool()))
            tool->ShowContextBar(true);
    }
}

void CQuickShapeCt::OnUpdateCaption(CCmdUI* ui) { ui->Enable(GetSingleQuickShape(GetSelection()) != nullptr); }

void CQuickShapeCt::OnUpdateParameter(CCmdUI* ui)
{
    if (!OC_VERIFY(ui))
        return;
    const CPtr<CQShapeDo> shape = GetSingleQuickShape(GetSelection());
    ui->Enable(shape != nullptr);
    const int handle = int(ui->m_nID - kFirstParameter);
    if (!shape || handle >= shape->GetHandleCount())
        return;
    const CQuickShapeInfo& info = shape->GetShapeInfo();
    ui->Enable(info.IsHandleEnabled(handle));
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
    if (!edit || edit->HasFocus())
        return;
    OCUnit minimum, maximum, value;
    info.GetHandleRange(handle, minimum, maximum);
    info.GetHandleUnitValue(handle, value);
    // The four fields serve every kind of shape: each takes the unit of the handle it shows now (a corner in
    // percent, a count of sides as a whole number), or the value could not be converted into the field. An
    // angle handed out in hundredths of a degree shows in degrees, its limits too.
    const int shown = info.GetHandleUnit(handle);
    if (OUIUnitCtrl* unit = edit->GetUnitCtrl()) {
        unit->Initialise(1.0, InUnit(minimum, shown), InUnit(maximum, shown), InUnit(value, shown), shown);
        // The handle's limits hold: a whole turn of an enclosed angle is no empty wedge.
        unit->SetWrapping(false);
    }
    // Some kinds hand out a bare number in the handle's unit: it is shown as it stands, never converted.
    edit->SetValue(OCUnit(InUnit(value, shown), shown), true);
}

void CQuickShapeCt::OnParameterNotify(UINT id, NMHDR* header, LRESULT*)
{
    CXTPUnitEdit* edit = QsUnitEditOf(header);
    const int handle = int(id - kFirstParameter);
    OCUnit value;
    if (!OC_VERIFY(edit && edit->GetUnitCtrl()) || !edit->GetUnitCtrl()->GetValue(value))
        return;
    if (header->code == CXTPUnitEdit::kNotifyTracking) {
        LiveParameterEdit(handle, value);
        return;
    }
    ChangeParameter(handle, value);
    endToolChange();
}

void CQuickShapeCt::redrawShape(CQShapeDo& shape, const CRect& before)
{
    CVantilView* view = GetView();
    if (!view)
        return;
    (void)before;
    (void)shape;
    view->InvalidateSelection();
}

void CQuickShapeCt::LiveParameterEdit(int handle, const OCUnit& value)
{
    CVantilView* view = GetView();
    const CPtr<CQShapeDo> shape = GetSingleQuickShape(GetSelection());
    if (!view || !shape || handle < 0 || handle >= shape->GetHandleCount())
        return;
    if (!m_toolChange) {
        view->BeginToolChange();
        m_toolChange = true;
    }
    OCUnit current;
    shape->GetHandleAsUnit(handle, current);
    if (value.GetValue(current.GetType()) == current.GetValue()) {
        view->SetFocus();
        return;
    }
    if (m_liveHandle < 0) {
        m_liveHandle = handle;
        m_savedValue = current;
    }
    const CRect before = shape->GetBounds();
    shape->SetHandleFromUnit(handle, value);
    redrawShape(*shape, before);
    // The status bar says what the handle does while its value is dragged.
    QString tip;
    shape->GetHandleTooltip(tip, handle);
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()); frame && !tip.isEmpty())
        frame->SetMessageText(tip);
}

void CQuickShapeCt::ChangeParameter(int handle, const OCUnit& value)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    const CPtr<CQShapeDo> shape = GetSingleQuickShape(selection);
    if (!document || !shape || handle < 0 || handle >= shape->GetHandleCount()) {
        m_liveHandle = -1;
        return;
    }
    if (m_liveHandle < 0) {
        m_liveHandle = handle;
        shape->GetHandleAsUnit(handle, m_savedValue);
    }
    // The shape goes back to its value from before the slider, so that undo returns there.
    shape->SetHandleFromUnit(m_liveHandle, m_savedValue);
    m_liveHandle = -1;
    // A value the person gave is a step even when the handle has it already: the field tells only values that
    // were typed anew or dragged to.
    {
        const CCmdGroupScope group(document);
        document->DoCommand(MakePtr<CCmdQuickShapeParameterChange>(handle, value, *selection), selection);
    }
    // The keys go back to the drawing, so that the field shows what the shape has from now on (a field with the
    // focus keeps what is typed in it), also after a reset or an undo.
    if (CVantilView* view = GetView())
        view->SetFocus();
}

void CQuickShapeCt::CancelParameterEdit()
{
    if (m_liveHandle < 0)
        return;
    const CPtr<CQShapeDo> shape = GetSingleQuickShape(GetSelection());
    const int handle = std::exchange(m_liveHandle, -1);
    // With the shape no longer the single selection there is nothing to put back: the pending edit goes.
    if (!shape || handle >= shape->GetHandleCount())
        return;
    const CRect before = shape->GetBounds();
    shape->SetHandleFromUnit(handle, m_savedValue);
    redrawShape(*shape, before);
}

void CQuickShapeCt::endToolChange()
{
    if (!m_toolChange)
        return;
    m_toolChange = false;
    if (CVantilView* view = GetView())
        view->EndToolChange();
}

void CQuickShapeCt::OnUpdateReset(CCmdUI* ui)
{
    const CPtr<CQShapeDo> shape = GetSingleQuickShape(GetSelection());
    ui->Enable(shape && shape->GetShapeInfo().HasChangedHandles(-1));
}

void CQuickShapeCt::Reset()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    const CPtr<CQShapeDo> shape = GetSingleQuickShape(selection);
    if (!document || !shape)
        return;
    const CCmdGroupScope group(document, LoadResString(kResetText) + shape->GetDisplayName());
    // The change is told around the direct reset, so that the views draw the shape anew, not only its handles.
    document->BroadcastHint(Broadcast::ObjectsEditing, selection);
    // Each command keeps the handle's present value for undo; the reset itself is direct.
    for (int i = 0; i < shape->GetHandleCount(); ++i) {
        OCUnit current;
        shape->GetHandleAsUnit(i, current);
        document->DoCommand(MakePtr<CCmdQuickShapeParameterChange>(i, current, *selection), selection);
    }
    shape->ResetHandles(-1);
    document->BroadcastHint(Broadcast::ObjectsEdited, selection);
    if (CVantilView* view = GetView())
        view->InvalidateSelection();
}

void CQuickShapeCt::OnUpdateLockGeometry(CCmdUI* ui)
{
    const CPtr<CQShapeDo> shape = GetSingleQuickShape(GetSelection());
    ui->Enable(shape != nullptr);
    ui->SetCheck(shape && shape->GetShapeInfo().GetLockGeometry() ? 1 : 0);
}

void CQuickShapeCt::ToggleLockGeometry()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!OC_VERIFY(document && selection) || !GetSingleQuickShape(selection))
        return;
    document->DoCommand(MakePtr<QuickShapeLockGeometryCommand>(*selection), selection);
    if (CVantilView* view = GetView()) {
        if (CBaseMt* tool = AsBaseMt(view->GetMouseTool()))
            tool->RedrawFeedbackIfIdle();
    }
}
