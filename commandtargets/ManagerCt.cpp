/*
 * Runs the dialogs behind the manager commands: schemes, palettes, styles, guides, resources,
 * colour and fonts. A handler takes the document and view from the target when its command
 * arrives, and keeps nothing between commands. Some dialogs do all their own work, and control
 * simply ends with them. The handlers for guides, font substitutions and new styles go on after
 * OK: they store the result or record a step, then broadcast the change so that the views follow.
 */
#include "commandtargets/ManagerCt.h"

#include "controls/RulerMan.h"
#include "dialogs/AddGuideDlg.h"
#include "attributes/FillTableBase.h"
#include "dialogs/ColourPaletteDesigner.h"
#include "dialogs/ColourSpaceDlg.h"
#include "dialogs/FontMapperDlg.h"
#include "dialogs/GraphicStyleDlg.h"
#include "dialogs/GraphicStyleEditorLauncher.h"
#include "dialogs/GraphicStyleManager.h"
#include "dialogs/ResourceManagerDialog.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/fonts/FontMap.h"
#include "platform/uicore/CmdUI.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"
#include "render/ViewRedrawHint.h"
#include "objects/BaseDo.h"
#include "styles/GraphicStyle.h"
#include "styles/ProjectGraphicStyles.h"
#include "view/UndoSpreadGuides.h"
#include "view/ui/VantilView.h"

namespace {
constexpr unsigned kUnnamedStyle = 1622;
}

// Font substitutions and guides have no update entry, so their handlers do the checking: with no
// text root, or no spread in view, they return before a dialog is made.
BEGIN_MESSAGE_MAP(CManagerCt, CBaseCt)
    ON_COMMAND(CManagerCt::kSchemeManager, &CManagerCt::OnSchemeManager)
    ON_UPDATE_COMMAND_UI(CManagerCt::kSchemeManager, &CManagerCt::OnUpdateSchemeManager)
    ON_COMMAND(CManagerCt::kFontSubstitutions, &CManagerCt::OnFontSubstitutions)
    ON_COMMAND(CManagerCt::kGuidesManager, &CManagerCt::OnGuidesManager)
    ON_COMMAND(CManagerCt::kResourceManager, &CManagerCt::OnResourceManager)
    ON_UPDATE_COMMAND_UI(CManagerCt::kResourceManager, &CManagerCt::OnUpdateAlwaysOn)
    ON_COMMAND(CManagerCt::kColourManagement, &CManagerCt::OnColourManagement)
    ON_UPDATE_COMMAND_UI(CManagerCt::kColourManagement, &CManagerCt::OnUpdateAlwaysOn)
    ON_COMMAND(CManagerCt::kColourPaletteDesigner, &CManagerCt::OnColourPaletteDesigner)
    ON_UPDATE_COMMAND_UI(CManagerCt::kColourPaletteDesigner, &CManagerCt::OnUpdateAlwaysOn)
    ON_COMMAND(CManagerCt::kGraphicStyleManager, &CManagerCt::OnGraphicStyleManager)
    ON_UPDATE_COMMAND_UI(CManagerCt::kGraphicStyleManager, &CManagerCt::OnUpdateAlwaysOn)
    ON_COMMAND(CManagerCt::kCreateGraphicStyle, &CManagerCt::OnCreateGraphicStyle)
    ON_UPDATE_COMMAND_UI(CManagerCt::kCreateGraphicStyle, &CManagerCt::OnUpdateCreateGraphicStyle)
END_MESSAGE_MAP()

CManagerCt::CManagerCt() = default;

CManagerCt::~CManagerCt() = default;

void CManagerCt::OnUpdateSchemeManager(CCmdUI* ui)
{
    ui->Enable(FALSE);
}

void CManagerCt::OnColourPaletteDesigner()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    ColourPaletteDesigner designer;
    designer.SetDocument(document, GetView());
    // The designer starts from the document's own fill table. DoModal's result is not looked at,
    // so nothing here depends on OK or Cancel.
    designer.SetPalette(document->GetFillTable());
    designer.DoModal();
}

void CManagerCt::OnGraphicStyleManager()
{
    CGraphicStyleManager::ShowFor(GetDocument(), GetView() ? GetView()->GetWidget() : nullptr);
}

void CManagerCt::OnUpdateCreateGraphicStyle(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    // Exactly one object, the same test OnCreateGraphicStyle makes: with none or with two selected
    // the command is off.
    ui->Enable(selection && selection->GetCount() == 1);
}

void CManagerCt::OnCreateGraphicStyle()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // The count is tested again before GetChild(0), so an empty selection gives a null object and
    // an early return instead of an index out of range.
    const CPtr<CBaseDo> object = selection && selection->GetCount() == 1 ? selection->GetChild(0) : nullptr;
    if (!document || !object)
        return;
    CGraphicStyle style;
    style.CaptureAllFrom(*object);
    style.UpdateMaskFromEnable();
    CGraphicStyleDlg dialog(style, document, GetView() ? GetView()->GetWidget() : nullptr);
    // The name and category are only starting values. After OK both are read back from the dialog,
    // so what the user typed there counts.
    dialog.m_strName = LoadResString(kUnnamedStyle);
    dialog.m_strMainCategory = GraphicStyleEditorLauncher::GetShownCategory();
    if (dialog.DoModal() != IDOK)
        return;
    // The style goes to one place, the project or the user's folder, never both. The views hear of
    // it only if it was stored: a negative index from Add means it was not.
    if (dialog.m_bStoreInProject) {
        if (ProjectGraphicStyles::Add(*document, dialog.GetStyle(), dialog.m_strName) >= 0)
            document->BroadcastHint(Broadcast::AfterAssetsChanged);
        return;
    }
    // An empty string back means nothing was saved, so the function leaves without a broadcast.
    if (CGraphicStyleDlg::SaveInUserFolder(dialog.GetStyle(), dialog.m_strMainCategory, dialog.m_strSubcategory,
                                           dialog.m_strName)
            .isEmpty())
        return;
    document->BroadcastHint(Broadcast::AfterAssetsChanged);
}

void CManagerCt::OnGuidesManager()
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    if (!view || !document || !spread)
        return;
    int unitType = 1;
    double ratio = 1.0;
    document->GetDisplayUnit(unitType, ratio);
    // Without rulers the guides are measured from (0, 0).
    const CPoint origin = view->GetRulers() ? view->GetRulers()->GetZeroPoint() : CPoint(0, 0);
    CAddGuideDlg dialog(*spread, view->GetFirstPageIdOfCurrentSpread(), OCUnit::UnitId{unitType, ratio}, origin);
    // The index is read once and captured by value, so the callback redraws guides on the spread
    // the dialog was opened for.
    const int spreadIndex = view->GetCurrentSpreadIndex();
    dialog.SetGuideRedraw([view, spreadIndex](CGuides& guides, int index) {
        view->InvalidateGuideLine(spreadIndex, &guides, index);
    });
    // The state before must be recorded before DoModal, because the dialog writes into the spread
    // itself and afterwards there would be nothing to compare with. On Cancel it is simply
    // dropped. If a step is made, the lambda moves it out, so before is null after DoEdit and must
    // not be used again.
    auto before = std::make_unique<CUndoSpreadGuides>(document);
    before->AddSpread(spread);
    if (dialog.DoModal() != IDOK)
        return;
    // Redrawing does not depend on whether the guides differ. The step below is named by the part
    // of the command's string after its first newline: "Prompt\nGuides" would give "Guides".
    view->InvalidateEverything();
    // The dialog wrote the guides on OK; what changed is one step.
    if (before->DiffersFromNow())
        document->DoEdit([&before] { return std::unique_ptr<CUndoEvent>(std::move(before)); },
                         LoadResString(kGuidesManager).section(QLatin1Char('\n'), 1));
    CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
}

void CManagerCt::OnFontSubstitutions()
{
    CVantilDoc* document = GetDocument();
    Lettrix::CRoot* root = document ? document->GetTextRoot() : nullptr;
    if (!root)
        return;
    // The dialog works on a copy, so Cancel leaves the root's map as it was. A root without a map
    // starts from an empty one.
    const CPtr<OCFontMap> copy = root->GetFontMap() ? MakePtr<OCFontMap>(*root->GetFontMap()) : MakePtr<OCFontMap>();
    FontMapperDlg dialog(GetView() ? GetView()->GetWidget() : nullptr, *copy);
    if (dialog.DoModal() != IDOK)
        return;
    {
        // The new map lays every text out again; the group's close redraws everything. No step is kept: the map
        // is a setting of how missing fonts show, not an edit of the design, though it is saved with the project.
        CCmdGroupScope group(document);
        group.SetFullRedraw();
        // The map has to be in place before the loop, since Compose lays text out with the map the
        // root holds at that moment.
        root->SetFontMap(copy.get());
        // A story can have several layouts and an index may give null, which is skipped.
        for (const CPtr<Lettrix::CStory>& story : root->GetStories()) {
            for (int i = 0; i < story->GetLayoutCount(); ++i) {
                if (Lettrix::CLayout* layout = story->GetLayout(i))
                    layout->Compose(true);
            }
        }
        // Sent only after the last layout is composed, so listeners find the finished text.
        document->BroadcastHint(Broadcast::FullReset);
        CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting);
        document->BroadcastHint(Broadcast::Redraw, &redraw);
    }
    // No edit went through the document here, so the changed mark is set by hand. It comes after
    // the group has closed.
    document->SetModifiedFlag(true);
}

void CManagerCt::OnResourceManager()
{
    const CVantilDoc* document = GetDocument();
    if (!document)
        return;
    CResourceManagerDialog dialog(document->GetResourceManager(), GetView() ? GetView()->GetWidget() : nullptr);
    dialog.DoModal();
}

void CManagerCt::OnColourManagement()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    // The dialog is given the document and applies its own changes; nothing is broadcast from
    // here.
    ColourSpaceDlg dialog(document, GetView() ? GetView()->GetWidget() : nullptr);
    dialog.DoModal();
}

void CManagerCt::OnUpdateAlwaysOn(CCmdUI* ui)
{
    // Shared by the resource, colour management, palette and style managers. It also enables them
    // without a document, so the first three handlers test for one themselves.
    ui->Enable(TRUE);
}
