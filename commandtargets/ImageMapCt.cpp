/*
 * Creates hotspots from the selection and edits the link and text of an existing one. Insertion
 * turns the selection into one outline and passes a new object to WebToolLayer::Insert, while
 * editing goes through a modal dialog and a selection edit scope. The handlers repeat the tests of
 * their enabling rules, since they can also be called directly.
 */
#include "commandtargets/ImageMapCt.h"

#include "dialogs/ImageMapPropertiesDlg.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/ImageMapDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/uicore/CmdUI.h"
#include "tools/WebToolLayer.h"
#include "view/ContextMenu.h"
#include "view/SelectionEditScope.h"
#include "view/ui/VantilView.h"

namespace {

constexpr unsigned kCreateHotspotText = 1046;
constexpr unsigned kHotspotPropertiesText = 1038;
constexpr int kHotspotContext = 33263;

// The outline of a single object made of one curve, else the rectangle around the selection.
O2DCurve SelectionOutline(CSelection& selection)
{
    if (selection.GetCount() == 1) {
        O2DPolyPolyCurve outline;
        selection.GetObjects().front()->GetOutline(outline, false);
        // An object whose outline has two curves, such as a ring, fails this test and gets the
        // rectangle, as does one with no outline at all. The size is tested first so that GetAt(0)
        // is reached only when there is an element.
        if (outline.GetSize() == 1 && outline.GetAt(0).GetSize() == 1)
            return outline.GetAt(0).GetAt(0);
    }
    return O2DCurve(selection.GetVisualBounds());
}

} // namespace

BEGIN_MESSAGE_MAP(CImageMapCt, CBaseCt)
    ON_COMMAND(CImageMapCt::kInsertHotspot, &CImageMapCt::OnInsertHotspot)
    ON_UPDATE_COMMAND_UI(CImageMapCt::kInsertHotspot, &CImageMapCt::OnUpdateInsertHotspot)
    ON_COMMAND(CImageMapCt::kHotspotProperties, &CImageMapCt::OnHotspotProperties)
    ON_UPDATE_COMMAND_UI(CImageMapCt::kHotspotProperties, &CImageMapCt::OnUpdateHotspotProperties)
END_MESSAGE_MAP()

CImageMapCt::CImageMapCt()
{
    GetContextMenu().SetDefaultCommand(kHotspotContext, kHotspotProperties);
}

// Looks at the front object alone: with a rectangle first and a hotspot second the result is null
// and the properties command is disabled. The pointer is borrowed from the selection, so the
// caller must not delete it.
CImageMapDo* CImageMapCt::firstSelectedHotspot() const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return nullptr;
    return dynamic_cast<CImageMapDo*>(selection->GetObjects().front().get());
}

void CImageMapCt::OnUpdateInsertHotspot(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    ui->Enable(selection && !selection->IsEmpty() && GetView());
}

void CImageMapCt::OnUpdateHotspotProperties(CCmdUI* ui)
{
    ui->Enable(firstSelectedHotspot() != nullptr);
}

void CImageMapCt::OnInsertHotspot()
{
    CSelection* selection = GetSelection();
    CVantilView* view = GetView();
    if (!selection || selection->IsEmpty() || !view || !GetDocument())
        return;
    const O2DCurve outline = SelectionOutline(*selection);
    // Fewer than three points cannot enclose an area, so an outline of two points inserts nothing.
    if (outline.GetPointCount() < 3)
        return;
    // A negative index means the selection names no spread; the current one is used then.
    const int spread = selection->GetSpreadIndex() >= 0 ? selection->GetSpreadIndex() : GetCurrentSpreadIndex();
    WebToolLayer::Insert(*view, spread, CPtr<CBaseDo>(MakePtr<CImageMapDo>(outline)), kCreateHotspotText, false);
}

void CImageMapCt::OnHotspotProperties()
{
    CImageMapDo* hotspot = firstSelectedHotspot();
    CVantilDoc* document = GetDocument();
    if (!hotspot || !document)
        return;
    CImageMapPropertiesDlg dialog;
    dialog.m_url = hotspot->GetURL();
    dialog.m_text = hotspot->GetAlt();
    // Pressing OK without a change ends here too, before the edit scope is opened, so no empty
    // undo step is left behind.
    if (dialog.DoModal() != IDOK || (dialog.m_url == hotspot->GetURL() && dialog.m_text == hotspot->GetAlt()))
        return;
    // The scope has to outlive both setters so that link and text are undone together.
    const CSelectionEditScope scope(document, LoadResString(kHotspotPropertiesText));
    hotspot->SetAlt(dialog.m_text);
    hotspot->SetURL(dialog.m_url);
}
