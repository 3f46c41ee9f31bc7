/*
 * Adapts the select tool to quick shapes in two places: each step of a scale drag first clears the
 * aspect lock in the snapping manager, and the context bar is built afresh from the current
 * selection. The number of selected objects picks the bar's layout, and a lone quick shape adds
 * its own controls.
 */
#include "tools/QuickShapeSelectMt.h"

#include "objects/QShapeDo.h"
#include "document/Selection.h"
#include "tools/QShapeMt.h"
#include "view/SnappingManager.h"
#include "view/ui/VantilView.h"

#include <algorithm>

namespace {

constexpr int kQsSelectReset = 1802;
constexpr int kQsSelectType = 187;
constexpr int kQsSelectLineColour = 1199;
constexpr int kQsSelectLineWidth = 183;
constexpr int kQsSelectLineStyle = 184;
constexpr int kQsSelectFirstCaption = 1794;
constexpr int kQsSelectFirstField = 1798;
constexpr int kQsSelectMaxParameters = 4;
constexpr int kQsSelectLockGeometry = 2209;
constexpr int kQsSelectStampMode = 2226;
constexpr int kQsSelectStampModeOn = 40052;

} // namespace

void CQuickShapeSelectMt::ScaleDragStep(UINT flags)
{
    if (SnappingManager* snap = snapping())
        snap->SetLockAspect(false);
    CSelectMt::ScaleDragStep(flags);
}

std::vector<int> CQuickShapeSelectMt::BuildContextBarCommands(int* helpTopic) const
{
    const CSelection* current = selection();
    const int count = current ? current->GetCount() : 0;
    // Stays null for no selection, for several objects and for a single object that is no quick
    // shape, so the tests of it below cover all three.
    const CPtr<CQShapeDo> single = count == 1 ? current->GetObjects().front().Cast<CQShapeDo>() : nullptr;
    std::vector<int> commands;
    if (single)
        commands = {kQsSelectReset, kQsSelectType, 0};
    commands.insert(commands.end(), {kQsSelectLineColour, kQsSelectLineWidth, 0, kQsSelectLineStyle});
    const int handles = single ? std::min(single->GetHandleCount(), kQsSelectMaxParameters) : 0;
    if (handles > 0)
        commands.push_back(0);
    // Captions and fields are numbered in parallel: two handles give 1794, 1798, 1795, 1799. The
    // limit of four keeps the captions at 1794 to 1797, short of the first field.
    for (int k = 0; k < handles; ++k) {
        commands.push_back(kQsSelectFirstCaption + k);
        commands.push_back(kQsSelectFirstField + k);
    }
    if (single && CQShapeMt::OffersLockGeometry(*single))
        commands.push_back(kQsSelectLockGeometry);
    if (count > 1) {
        commands.push_back(0);
        const std::vector<int> base = CSelectMt::BuildContextBarCommands(nullptr);
        commands.insert(commands.end(), base.begin(), base.end());
    } else if (count == 1) {
        CVantilView* view = GetView();
        const bool stamping = view && view->IsCurrentToolOfClass(QStringLiteral("StampMouseTool"));
        commands.push_back(stamping ? kQsSelectStampModeOn : kQsSelectStampMode);
    }
    if (helpTopic)
        *helpTopic = count > 1 ? 47 : 1;
    return commands;
}
