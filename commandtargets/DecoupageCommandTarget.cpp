/*
 * Turns the decoupage controls into edits of the selected sheets and shows the sheets' state in
 * those controls. Toggles, shapes and numbers each fill a DecoupageEdit and pass it to SubmitEdit,
 * which runs it as a document command inside a group scope. Update handlers read the first sheet
 * of the selection, so with several sheets the controls show that one. Layout For Print takes its
 * own path: it checks the room on the page, asks where the layers go, may create a project through
 * a process-wide hook, and then runs its command on the target document.
 */
#include "commandtargets/DecoupageCommandTarget.h"

#include "decor/DecoupageCommand.h"
#include "commandtargets/DecoupageLayoutQuestion.h"
#include "decor/DecoupageDrawObject.h"
#include "decor/DecoupagePrintLayoutCommand.h"
#include "decor/EditDecoupageCommand.h"
#include "document/ActiveVantilDoc.h"
#include "document/CmdGroupScope.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "view/ui/VantilView.h"

#include <cmath>
#include <limits>
#include <utility>

#include <QStringList>

namespace {

// Gives null for a null header and for a control of another type, so callers need a single null
// test.
CXTPUnitEdit* DecoupageUnitEditOf(NMHDR* header)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    return record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
}

bool HoldsDecoupage(const CSelection* selection)
{
    return DecoupageCommandTarget::FirstDecoupage(selection) != nullptr;
}

constexpr unsigned kLayoutTooLargeText = 2269;
constexpr unsigned kLayoutLayersTooLargeText = 2270;

// The hook lives in a function-local static, built on first use and shared by all instances of the
// class. Returning a reference lets SetNewLayoutProjectHook replace it in place.
DecoupageCommandTarget::NewLayoutProjectHook& NewLayoutProjectHookSlot()
{
    static DecoupageCommandTarget::NewLayoutProjectHook hook;
    return hook;
}

QString DecoupageObjectName(const DecoupageDrawObject& sheet)
{
    const QString name = sheet.GetTypeName();
    return name.isEmpty() ? QStringLiteral("object") : name;
}

// Reads as false when the setting was never stored or the settings registry is unavailable.
bool ReadLayoutIncludeBase()
{
    const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    return settings && settings->GetInt(QStringLiteral("Preferences"), QStringLiteral("LayoutForPrintIncludeBase"),
                                        0) != 0;
}

void StoreLayoutIncludeBase(bool include)
{
    if (OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        settings->Set(QStringLiteral("Preferences"), QStringLiteral("LayoutForPrintIncludeBase"), include ? 1 : 0);
}

// One helper serves both texts. Layers stay empty for the text about the whole object, and arg()
// is then skipped, since Qt logs a warning when a string has no numbered place to fill.
void WarnLayoutTooLarge(unsigned textId, const QString& objectName, const QString& layers = QString())
{
    QString text = LoadResString(textId);
    text.replace(QStringLiteral("%=ObjectName%"), objectName);
    if (!layers.isEmpty())
        text = text.arg(layers);
    OCMessageBox(OCVersionString::Expand(text), MB_OK | MB_ICONWARNING);
}

} // namespace

// The shape range covers nine ids, 40033 to 40041, which OnShape turns into types 0 to 8. The
// three number fields share one update handler that tells them apart by id, while each has its own
// notify handler to supply that id.
BEGIN_MESSAGE_MAP(DecoupageCommandTarget, CBaseCt)
    ON_COMMAND(DecoupageCommandTarget::kShapeButton, &DecoupageCommandTarget::OnShapeButton)
    ON_UPDATE_COMMAND_UI(DecoupageCommandTarget::kShapeButton, &DecoupageCommandTarget::OnUpdateShapeButton)
    ON_COMMAND_RANGE(DecoupageCommandTarget::kFirstShape, DecoupageCommandTarget::kLastShape, &DecoupageCommandTarget::OnShape)
    ON_UPDATE_COMMAND_UI_RANGE(DecoupageCommandTarget::kFirstShape, DecoupageCommandTarget::kLastShape, &DecoupageCommandTarget::OnUpdateShape)
    ON_COMMAND(DecoupageCommandTarget::kIncludeBase, &DecoupageCommandTarget::OnIncludeBase)
    ON_UPDATE_COMMAND_UI(DecoupageCommandTarget::kIncludeBase, &DecoupageCommandTarget::OnUpdateIncludeBase)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, DecoupageCommandTarget::kLayers, &DecoupageCommandTarget::OnNumberNotifyLayers)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, DecoupageCommandTarget::kShadowAngle, &DecoupageCommandTarget::OnNumberNotifyShadowAngle)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, DecoupageCommandTarget::kRotateTop, &DecoupageCommandTarget::OnNumberNotifyRotateTop)
    ON_UPDATE_COMMAND_UI(DecoupageCommandTarget::kLayers, &DecoupageCommandTarget::OnUpdateNumber)
    ON_UPDATE_COMMAND_UI(DecoupageCommandTarget::kShadowAngle, &DecoupageCommandTarget::OnUpdateNumber)
    ON_UPDATE_COMMAND_UI(DecoupageCommandTarget::kRotateTop, &DecoupageCommandTarget::OnUpdateNumber)
    ON_COMMAND(DecoupageCommandTarget::kLayoutForPrint, &DecoupageCommandTarget::OnLayoutForPrint)
    ON_UPDATE_COMMAND_UI(DecoupageCommandTarget::kLayoutForPrint, &DecoupageCommandTarget::OnUpdateLayoutForPrint)
    ON_COMMAND(DecoupageCommandTarget::kRemove, &DecoupageCommandTarget::OnRemove)
    ON_UPDATE_COMMAND_UI(DecoupageCommandTarget::kRemove, &DecoupageCommandTarget::OnUpdateRemove)
    ON_COMMAND(DecoupageCommandTarget::kShrink, &DecoupageCommandTarget::OnShrink)
    ON_UPDATE_COMMAND_UI(DecoupageCommandTarget::kShrink, &DecoupageCommandTarget::OnUpdateShrink)
    ON_COMMAND(DecoupageCommandTarget::kShadow, &DecoupageCommandTarget::OnShadow)
    ON_UPDATE_COMMAND_UI(DecoupageCommandTarget::kShadow, &DecoupageCommandTarget::OnUpdateShadow)
END_MESSAGE_MAP()

// ---- Helpers ----

DecoupageDrawObject* DecoupageCommandTarget::FirstDecoupage(const CSelection* selection)
{
    if (!selection)
        return nullptr;
    const std::vector<DecoupageDrawObject*> sheets = SelectedDecoupages(*selection);
    return sheets.empty() ? nullptr : sheets.front();
}

bool DecoupageCommandTarget::ConvertSelectionToDecoupage(CVantilDoc* document)
{
    CSelection* selection = document ? document->GetSelection() : nullptr;
    const CPtr<DecoupageCommand> command = MakePtr<DecoupageCommand>();
    // Tested before the group opens, so a selection with nothing to convert leaves no group or
    // command behind.
    if (!selection || !command->CanApplyTo(selection))
        return false;
    // The scope must outlive the DoCommand call below; it ends when the function returns.
    const CCmdGroupScope group(document);
    return document->DoCommand(CPtr<OCCmd>(command));
}

// Accepts anything that truncates toward zero into 0..maximum. With a maximum of 255, -0.5 gives 0
// and 255.9 gives 255, while -1 and 256 are refused. Infinities and NaN are refused as well, which
// also keeps the cast to int defined.
std::optional<int> DecoupageCommandTarget::CheckedNumber(double value, int maximum)
{
    // Outside the field's type the number names no setting: say so rather than store a wrapped value.
    if (!std::isfinite(value) || value <= -1.0 || value >= double(maximum) + 1.0) {
        // NaN is not less than zero, so it gets the positive text.
        OCMessageBox(value < 0 ? QStringLiteral("bad numeric conversion: negative overflow")
                               : QStringLiteral("bad numeric conversion: positive overflow"),
                     MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    return int(std::trunc(value));
}

// ---- Actions ----

bool DecoupageCommandTarget::SubmitEdit(const DecoupageEdit& edit)
{
    // All edits from the controls pass through here, so the check for a sheet in the selection
    // protects direct callers as well as the message handlers. Callers set only the fields they
    // mean to change.
    CVantilDoc* document = GetDocument();
    if (!document || !HoldsDecoupage(GetSelection()))
        return false;
    auto command = MakePtr<EditDecoupageCommand>();
    command->Edit = edit;
    const CCmdGroupScope group(document);
    return document->DoCommand(CPtr<OCCmd>(command));
}

bool DecoupageCommandTarget::RemoveDecoupage()
{
    CVantilDoc* document = GetDocument();
    if (!document || !HoldsDecoupage(GetSelection()))
        return false;
    const CCmdGroupScope group(document);
    return document->DoCommand(CPtr<OCCmd>(MakePtr<RemoveDecoupageCommand>()));
}

void DecoupageCommandTarget::SetShape(int type)
{
    DecoupageEdit edit;
    // A type outside 0..kLastCropShape becomes 0 instead of being refused, so the edit is still
    // submitted.
    edit.CropShapeType = type >= 0 && type <= DecoupageDrawObject::kLastCropShape ? type : 0;
    SubmitEdit(edit);
}

void DecoupageCommandTarget::ToggleIncludeBase()
{
    const DecoupageDrawObject* sheet = FirstDecoupage(GetSelection());
    if (!sheet)
        return;
    DecoupageEdit edit;
    // The edit carries one value, the opposite of the first sheet's, rather than an instruction to
    // flip. In a mixed selection the sheets are therefore not inverted one by one.
    edit.CropShapeBase = !sheet->GetCropShapeBase();
    SubmitEdit(edit);
}

void DecoupageCommandTarget::ToggleShrink()
{
    const DecoupageDrawObject* sheet = FirstDecoupage(GetSelection());
    if (!sheet)
        return;
    DecoupageEdit edit;
    // The sheet itself is not changed here, so the test below still reads the old mode: true means
    // that this toggle is leaving it.
    edit.ScaleLayers = !sheet->GetScaleLayers();
    // Back in crop mode the layers need their shadows to stand apart.
    if (sheet->GetScaleLayers())
        edit.ShowShadow = true;
    SubmitEdit(edit);
}

void DecoupageCommandTarget::ToggleShadow()
{
    const DecoupageDrawObject* sheet = FirstDecoupage(GetSelection());
    if (!sheet)
        return;
    DecoupageEdit edit;
    edit.ShowShadow = !sheet->GetShowShadow();
    SubmitEdit(edit);
}

// Any id other than kLayers and kShadowAngle is taken as the top rotation. A number that
// CheckedNumber refuses returns false before anything is submitted.
bool DecoupageCommandTarget::SetNumber(UINT id, double value)
{
    DecoupageEdit edit;
    if (id == kLayers) {
        const std::optional<int> count = CheckedNumber(value, std::numeric_limits<quint8>::max());
        if (!count)
            return false;
        // The field counts one less than the sheet stores: typing 4 stores 5, and the largest
        // accepted value, 255, stores 256. OnUpdateNumber subtracts the one again.
        edit.LayerCount = *count + 1;
    } else {
        // The limit is that of the 16-bit field, 65535, not a full turn, so 400 passes through as
        // 400. The check makes the casts below lossless.
        const std::optional<int> angle = CheckedNumber(value, std::numeric_limits<quint16>::max());
        if (!angle)
            return false;
        if (id == kShadowAngle)
            edit.ShadowAngle = quint16(*angle);
        else
            edit.Angle = quint16(*angle);
    }
    return SubmitEdit(edit);
}

// ---- Handlers ----

void DecoupageCommandTarget::OnShapeButton()
{
    // The split button only opens its list.
    OC_VERIFY(!"Verify failed");
}

void DecoupageCommandTarget::OnUpdateShapeButton(CCmdUI* ui) { ui->Enable(HoldsDecoupage(GetSelection())); }

// The type is the distance from the first id: 40036 gives 3.
void DecoupageCommandTarget::OnShape(UINT id) { SetShape(int(id - kFirstShape)); }

void DecoupageCommandTarget::OnUpdateShape(CCmdUI* ui)
{
    const DecoupageDrawObject* sheet = FirstDecoupage(GetSelection());
    // Crop shapes cannot be chosen while the layers are scaled, yet the check mark still shows the
    // stored shape.
    ui->Enable(sheet && !sheet->GetScaleLayers());
    ui->SetCheck(sheet && UINT(sheet->GetCropShapeType()) + kFirstShape == ui->m_nID ? 1 : 0);
}

void DecoupageCommandTarget::OnUpdateIncludeBase(CCmdUI* ui)
{
    const DecoupageDrawObject* sheet = FirstDecoupage(GetSelection());
    // The base option needs a crop shape other than 0 and layers that are not scaled. Otherwise it
    // is shown unchecked, whatever the sheet stores.
    const bool applies = sheet && !sheet->GetScaleLayers() && sheet->GetCropShapeType() != 0;
    ui->Enable(applies);
    ui->SetCheck(applies && sheet->GetCropShapeBase() ? 1 : 0);
}

void DecoupageCommandTarget::OnNumberNotifyLayers(NMHDR* header, LRESULT* result)
{
    OnNumberNotify(kLayers, header, result);
}

void DecoupageCommandTarget::OnNumberNotifyShadowAngle(NMHDR* header, LRESULT* result)
{
    OnNumberNotify(kShadowAngle, header, result);
}

void DecoupageCommandTarget::OnNumberNotifyRotateTop(NMHDR* header, LRESULT* result)
{
    OnNumberNotify(kRotateTop, header, result);
}

void DecoupageCommandTarget::OnNumberNotify(UINT id, NMHDR* header, LRESULT*)
{
    CXTPUnitEdit* edit = DecoupageUnitEditOf(header);
    OCUnit value;
    // value is filled by the last call in this condition, so it is used only when a control was
    // found and could deliver a number.
    if (!edit || !edit->GetUnitCtrl() || !edit->GetUnitCtrl()->GetValue(value))
        return;
    SetNumber(id, value.GetValue());
}

void DecoupageCommandTarget::OnUpdateNumber(CCmdUI* ui)
{
    const DecoupageDrawObject* sheet = FirstDecoupage(GetSelection());
    // The angle of the shadow can be edited only while the shadow is shown; the other two fields
    // need just a sheet.
    const bool enabled = sheet && (ui->m_nID != kShadowAngle || sheet->GetShowShadow());
    ui->Enable(enabled);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
    // A field with the focus is left alone, because writing the sheet's number into it would
    // overwrite what the user is typing. A disabled field keeps its last number.
    if (!enabled || !edit || edit->HasFocus() || !edit->GetUnitCtrl())
        return;
    OCUnit value;
    // The field's current value is read first, both to compare it and so that only its number is
    // replaced below.
    edit->GetUnitCtrl()->GetValue(value);
    // A sheet with 5 layers shows 4, the reverse of the conversion in SetNumber.
    const int shown = ui->m_nID == kLayers        ? sheet->GetLayerCount() - 1
                      : ui->m_nID == kShadowAngle ? sheet->GetShadowAngle()
                                                  : sheet->GetAngle();
    // Skips the write when the field already shows the right number, so repeated updates do not
    // keep resetting the control.
    if (value.GetValue() == double(shown))
        return;
    value.SetValue(shown);
    edit->SetValue(value, true);
}

DecoupageCommandTarget::NewLayoutProjectHook DecoupageCommandTarget::SetNewLayoutProjectHook(NewLayoutProjectHook hook)
{
    // The previous hook is handed back, so a caller that installs one for a while can put the old
    // one back afterwards.
    return std::exchange(NewLayoutProjectHookSlot(), std::move(hook));
}

bool DecoupageCommandTarget::LayoutForPrint()
{
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    // Exactly one object must be selected, and it must be a sheet. A sheet selected together with
    // anything else is refused, as in OnUpdateLayoutForPrint.
    DecoupageDrawObject* sheet = selection && selection->GetCount() == 1 ? FirstDecoupage(selection) : nullptr;
    if (!sheet || !document || !view)
        return false;
    // Keeps the sheet alive to the end of the function. The question and the new-project hook run
    // in between, and the selection could change under them.
    const CPtr<DecoupageDrawObject> held(sheet);
    const QString objectName = DecoupageObjectName(*sheet);
    const CPtr<CSpread> spread = view->GetCurrentSpread();
    const CPtr<CPage> page = spread ? spread->GetPage(0) : nullptr;
    // Without a page the room is an empty rectangle, so a sheet with any size gets the too-large
    // message.
    const CRect room = page ? page->GetMarginRect() : CRect();
    const CRect bounds = sheet->GetRenderBounds();
    // An exact fit passes. Width is compared with width and height with height, so a sheet that
    // would fit only when turned is refused.
    if (room.Width() < bounds.Width() || room.Height() < bounds.Height()) {
        WarnLayoutTooLarge(kLayoutTooLargeText, objectName);
        return false;
    }
    const CVnDocModel* model = document->GetDocModel();
    const bool canAppend = model && model->CanAddPages();
    const DecoupageLayoutQuestion::Answer answer =
        DecoupageLayoutQuestion::Ask(objectName, canAppend, ReadLayoutIncludeBase());
    // Any other answer counts as cancel and returns before the setting is stored, so cancelling
    // leaves the remembered choice as it was.
    if (answer.button != DecoupageLayoutQuestion::kNew && answer.button != DecoupageLayoutQuestion::kAppend)
        return false;
    // Stored before the layout is attempted, so the choice is remembered even if the new project
    // is then cancelled or the layout fails.
    StoreLayoutIncludeBase(answer.includeBase);

    CVantilDoc* target = document;
    if (answer.button == DecoupageLayoutQuestion::kNew) {
        const NewLayoutProjectHook& makeProject = NewLayoutProjectHookSlot();
        // Calling an empty std::function would throw, so a missing hook is treated like a
        // cancelled project: nothing is laid out.
        target = makeProject ? makeProject() : nullptr;
        if (!target)
            return false;
    }
    // The command takes the opposite sense of the answer, hence the negation. The local pointer
    // keeps it alive after DoCommand, because the oversized layers are read from it when the call
    // fails.
    const auto command = MakePtr<DecoupagePrintLayoutCommand>(sheet, !answer.includeBase, target);
    if (!target->DoCommand(CPtr<OCCmd>(command.get()))) {
        QStringList layers;
        for (const int layer : command->GetOversizedLayers())
            layers << QString::number(layer);
        // A failure that names no oversized layers returns false without a message.
        if (!layers.isEmpty())
            WarnLayoutTooLarge(kLayoutLayersTooLargeText, objectName, layers.join(QStringLiteral(", ")));
        return false;
    }
    // The project laid out may be a new one: go to its last page in its own view.
    CVantilView* shown = target == document ? view : nullptr;
    if (!shown) {
        const auto views = target->GetViews();
        // The new project may have no view, or a first view of another type. Then the page change
        // below is skipped, but the layout still counts as done.
        shown = views.empty() ? nullptr : dynamic_cast<CVantilView*>(views.front());
    }
    if (shown) {
        // Page indexes start at zero: with 5 pages this goes to index 4.
        shown->GoToPage(target->GetPageCount() - 1);
        shown->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
    }
    return true;
}

void DecoupageCommandTarget::OnUpdateLayoutForPrint(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    // Checks only the selection. Whether the sheet fits the page is found out when the command
    // runs, so the button can be enabled for a sheet that is then refused.
    ui->Enable(selection && selection->GetCount() == 1 && HoldsDecoupage(selection));
}

void DecoupageCommandTarget::OnUpdateRemove(CCmdUI* ui) { ui->Enable(HoldsDecoupage(GetSelection())); }

void DecoupageCommandTarget::OnUpdateShrink(CCmdUI* ui)
{
    const DecoupageDrawObject* sheet = FirstDecoupage(GetSelection());
    ui->Enable(sheet != nullptr);
    // The null test is repeated because the check state is set even when the control has just been
    // disabled; without a sheet it is cleared.
    ui->SetCheck(sheet && sheet->GetScaleLayers() ? 1 : 0);
}

void DecoupageCommandTarget::OnUpdateShadow(CCmdUI* ui)
{
    const DecoupageDrawObject* sheet = FirstDecoupage(GetSelection());
    ui->Enable(sheet != nullptr);
    ui->SetCheck(sheet && sheet->GetShowShadow() ? 1 : 0);
}
