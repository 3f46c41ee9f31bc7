/*
 * Keeps a fixed table that pairs each slot's class name with a maker, and beside it a second table
 * of makers set at run time. MakeTarget asks the replacement first, then the built-in maker, and
 * falls back on a placeholder, so a valid slot yields a target. CreateCommandTargets walks the
 * slots in order for one view. It is handed to the view class during static initialisation, and
 * both tables are function-local statics, so they are built on first use whatever the order of
 * initialisers.
 */
#include "commandtargets/CommandTargetSet.h"

#include "commandtargets/BitmapCt.h"
#include "commandtargets/ConnectorCt.h"
#include "commandtargets/CreateContourCt.h"
#include "commandtargets/DebugCt.h"
#include "commandtargets/DecoupageCommandTarget.h"
#include "commandtargets/DesignToolCt.h"
#include "commandtargets/CurveEditCt.h"
#include "commandtargets/DepthCt.h"
#include "commandtargets/EditCt.h"
#include "commandtargets/EffectCt.h"
#include "commandtargets/FileCt.h"
#include "commandtargets/FillsCt.h"
#include "commandtargets/GroupCt.h"
#include "commandtargets/HelpCt.h"
#include "commandtargets/ImageMapCt.h"
#include "commandtargets/ImageSliceCt.h"
#include "commandtargets/InstructionCmdCt.h"
#include "commandtargets/KnifeShapeToolCt.h"
#include "commandtargets/LineAsObjectCt.h"
#include "commandtargets/LinesCt.h"
#include "commandtargets/ManagerCt.h"
#include "commandtargets/PageCt.h"
#include "commandtargets/PlaceholderCt.h"
#include "commandtargets/PrintCt.h"
#include "commandtargets/QuickShapeCt.h"
#include "commandtargets/TextCt.h"
#include "commandtargets/ToolCt.h"
#include "commandtargets/TransCt.h"
#include "commandtargets/TransformCt.h"
#include "commandtargets/UndoCt.h"
#include "commandtargets/ViewCt.h"
#include "commandtargets/WizardCt.h"
#include "commandtargets/WizardModeCt.h"
#include "view/ui/VantilView.h"

#include <array>

namespace {

struct TargetSlot {
    const char* className;
    CommandTargetSet::Maker builtIn;   // empty: a placeholder
};

// Nothing is constructed until the maker is called, so filling the table creates no targets; each
// call gives a new object that the caller owns.
template <class T>
CommandTargetSet::Maker targetMakerOf()
{
    return [] { return std::unique_ptr<CBaseCt>(std::make_unique<T>()); };
}

const std::array<TargetSlot, CommandTargetSet::kSlotCount>& builtInSlots()
{
    // A row's position is its slot number and its place in the registration order, so moving a row
    // changes which target is offered a command first. CDebugCt in slot 0 is asked last,
    // DecoupageCommandTarget in slot 32 first. Slot 23, CDockTabCt, has an empty maker and gets
    // the placeholder.
    static const std::array<TargetSlot, CommandTargetSet::kSlotCount> kTargetSlots = {{
        {"CDebugCt", targetMakerOf<CDebugCt>()},
        {"CFileCt", targetMakerOf<CFileCt>()},
        {"MivoPageCommandTarget", targetMakerOf<CPageCt>()},
        {"CViewCt", targetMakerOf<CViewCt>()},
        {"CDepthCt", targetMakerOf<CDepthCt>()},
        {"CEditCt", targetMakerOf<CEditCt>()},
        {"CGroupCt", targetMakerOf<CGroupCt>()},
        {"CTransformCt", targetMakerOf<CTransformCt>()},
        {"CEffectCt", targetMakerOf<CEffectCt>()},
        {"CTextCt", targetMakerOf<CTextCt>()},
        {"CFillsCT", targetMakerOf<CFillsCT>()},
        {"CTransCT", targetMakerOf<CTransCT>()},
        {"CLinesCT", targetMakerOf<CLinesCT>()},
        {"CCurveEditCt", targetMakerOf<CCurveEditCt>()},
        {"CWizardCt", targetMakerOf<CWizardCt>()},
        {"CToolCt", targetMakerOf<CToolCt>()},
        {"CCreateContourCt", targetMakerOf<CCreateContourCt>()},
        {"CImageMapCt", targetMakerOf<CImageMapCt>()},
        {"CImageSliceCt", targetMakerOf<CImageSliceCt>()},
        {"CLineAsObjectCt", targetMakerOf<CLineAsObjectCt>()},
        {"CUndoCt", targetMakerOf<CUndoCt>()},
        {"CPrintCt", targetMakerOf<CPrintCt>()},
        {"CManagerCt", targetMakerOf<CManagerCt>()},
        {"CDockTabCt", {}},
        {"CBitmapCt", targetMakerOf<CBitmapCt>()},
        {"CQuickShapeCt", targetMakerOf<CQuickShapeCt>()},
        {"CHelpCt", targetMakerOf<CHelpCt>()},
        {"CKnifeShapeToolCt", targetMakerOf<CKnifeShapeToolCt>()},
        {"CDesignToolCt", targetMakerOf<CDesignToolCt>()},
        {"CWizardModeCt", targetMakerOf<CWizardModeCt>()},
        {"CConnectorCt", targetMakerOf<CConnectorCt>()},
        {"InstructionCmdCt", targetMakerOf<InstructionCmdCt>()},
        {"DecoupageCommandTarget", targetMakerOf<DecoupageCommandTarget>()},
    }};
    return kTargetSlots;
}

std::array<CommandTargetSet::Maker, CommandTargetSet::kSlotCount>& replacedMakers()
{
    // One array for the whole program: a replacement stays in force for later views until it is
    // set back.
    static std::array<CommandTargetSet::Maker, CommandTargetSet::kSlotCount> makers;
    return makers;
}

bool isTargetSlot(int slot)
{
    return slot >= 0 && slot < CommandTargetSet::kSlotCount;
}

} // namespace

namespace CommandTargetSet {

QString GetSlotClassName(int slot)
{
    return isTargetSlot(slot) ? QString::fromLatin1(builtInSlots()[slot].className) : QString();
}

// Exact, case-sensitive match with the table's spelling: "CFillsCT" is found, "CFillsCt" gives -1.
int FindSlot(const QString& className)
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (className == QLatin1String(builtInSlots()[slot].className))
            return slot;
    }
    return -1;
}

std::unique_ptr<CBaseCt> MakeTarget(int slot)
{
    if (!isTargetSlot(slot))
        return nullptr;
    const Maker& replaced = replacedMakers()[slot];
    const Maker& maker = replaced ? replaced : builtInSlots()[slot].builtIn;
    // A maker may return null; that leads straight to the placeholder, and a replacement that
    // returns null does not fall back on the built-in maker.
    if (maker) {
        if (std::unique_ptr<CBaseCt> target = maker())
            return target;
    }
    return std::make_unique<CPlaceholderCt>(GetSlotClassName(slot));
}

Maker SetMaker(int slot, Maker maker)
{
    if (!isTargetSlot(slot))
        return {};
    // The first replacement of a slot gives back an empty maker, not the built-in one. Passing
    // that result to SetMaker again undoes the change either way, since empty means built-in.
    return std::exchange(replacedMakers()[slot], std::move(maker));
}

void CreateCommandTargets(CVantilView& view)
{
    // Makers are looked up now, so a later SetMaker does not alter the targets made here.
    for (int slot = 0; slot < kSlotCount; ++slot)
        view.AddCommandTarget(MakeTarget(slot));
}

} // namespace CommandTargetSet

namespace {

// Every drawing view gets the set when it is created, in a program or a test alike.
[[maybe_unused]] const bool g_viewCommandTargetSetInstalled =
    (CVantilView::SetCommandTargetFactory(&CommandTargetSet::CreateCommandTargets), true);

} // namespace
