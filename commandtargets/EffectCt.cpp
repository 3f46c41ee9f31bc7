#include "commandtargets/EffectCt.h"

#include "commands/CmdConvertToCurves.h"
#include "commands/CmdObjectRemove.h"
#include "dialogs/ConvertToBitmapDlg.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/ExportOptions.h"
#include "exchange/VantilDataSource.h"
#include "objects/ClipFrameDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/Verify.h"
#include "platform/uicore/CmdUI.h"
#include "view/UndoAdd.h"
#include "view/ui/VantilView.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <climits>

namespace {

constexpr unsigned kCannotCreatePicture = 242;
constexpr unsigned kConvertToPictureUndoText = 243;
constexpr int kAreaSelectedObjects = 2;
// The help page the view offers after a conversion to curves.
constexpr int kConvertToCurvesHowTo = 37;
const QString kSettingsSection = QStringLiteral("ExportOptionsConvertToBitmap");

// A picture inside a frame stands for the frame: the frame is what becomes the picture.
void selectFramesForTheirPictures(CSelection& selection)
{
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        const CPtr<CBaseDo> parent = object ? object->GetParent() : nullptr;
        if (!dynamic_cast<CClipFrameDo*>(parent.get()))
            continue;
        CSpread* spread = selection.GetSpread() ? selection.GetSpread() : parent->GetSpread();
        selection.RemoveAt(selection.IndexOf(object.get()));
        if (selection.IndexOf(parent.get()) < 0)
            selection.AddObject(parent, spread);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CEffectCt, CBaseCt)
    ON_COMMAND(CEffectCt::kConvertToPicture, &CEffectCt::OnConvertToPicture)
    ON_UPDATE_COMMAND_UI(CEffectCt::kConvertToPicture, &CEffectCt::OnUpdateConvertToPicture)
    ON_COMMAND(CEffectCt::kConvertToCurves, &CEffectCt::OnConvertToCurves)
    ON_UPDATE_COMMAND_UI(CEffectCt::kConvertToCurves, &CEffectCt::OnUpdateConvertToCurves)
END_MESSAGE_MAP()

void CEffectCt::OnUpdateConvertToPicture(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    cmdUI->Enable(selection && !selection->IsEmpty() ? TRUE : FALSE);
}

void CEffectCt::OnConvertToPicture()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!view || !selection || selection->IsEmpty())
        return;
    selectFramesForTheirPictures(*selection);
    CSpread* spread = selection->GetSpread();
    CLayer* layer = spread ? spread->GetCurrentLayer() : nullptr;
    if (!OC_VERIFY(layer))
        return;
    int lowest = INT_MAX;
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        if (object)
            lowest = std::min(lowest, object->GetZOrder());

    ExportOptions options;
    options.formatGuid = OrvexGDI::ContainerFormat::Png;
    options.LoadFromRegistry(kSettingsSection);
    selection->UpdateBounds();
    const CRect bounds = selection->GetBounds();
    CConvertToBitmapDlg dialog(options, bounds, view->GetWidget());
    if (dialog.DoModal() != IDOK)
        return;
    options.area = kAreaSelectedObjects;
    options.SaveToRegistry(kSettingsSection);

    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const int spreadIndex = document->GetSpreadIndex(spread);
    CPtr<OrvexGDI::CLtBitmap> bitmap = CVantilDataSource(document, spreadIndex, selection).RenderBitmap(options);
    QGuiApplication::restoreOverrideCursor();
    if (!bitmap) {
        OCMessageBox(LoadResString(kCannotCreatePicture), MB_OK | MB_ICONWARNING);
        return;
    }

    CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    const CPtr<CNewBitmapDo> picture = MakePtr<CNewBitmapDo>(resource);
    // The picture takes the selection's place whatever its pixel size: the resolution only sets its detail.
    picture->FitToRect(bounds);
    const CPtr<CBaseDo> object(picture.get());

    CCmdGroupScope group(document, LoadResString(kConvertToPictureUndoText));
    if (!group.DoCommand(MakePtr<CCmdObjectRemove>(LoadResString(kConvertToPictureUndoText), true)))
        return;
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            document->AddObject(object, spreadIndex, CPtr<CLayer>(layer));
            if (lowest != INT_MAX)
                layer->MoveObject(object, std::clamp(lowest, 0, int(layer->GetObjects().size()) - 1));
            selection->SelectOnlyOnSpread(object, spreadIndex);
            document->BroadcastHint(Broadcast::ObjectsAdded, selection);
            return std::make_unique<CUndoAdd>(*selection);
        },
        LoadResString(kConvertToPictureUndoText));
}

void CEffectCt::OnUpdateConvertToCurves(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty() || selection->HasKeyCamera()) {
        cmdUI->Enable(FALSE);
        return;
    }
    // The command runs quietly, and a quiet command takes any selection; asked aloud, it says whether some
    // selected object has curves to give, so that the button is not offered where it would change nothing.
    CCmdConvertToCurves probe;
    probe.SetQuiet(false);
    cmdUI->Enable(probe.CanApplyTo(selection) ? TRUE : FALSE);
}

void CEffectCt::OnConvertToCurves()
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty())
        return;
    document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdConvertToCurves>()));
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kConvertToCurvesHowTo);
}
