#include "commands/CmdJoin.h"

#include "commands/CmdObjectInsert.h"
#include "commands/CmdObjectRemove.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/IOCCmdTarget.h"
#include "platform/common/OCResString.h"
#include "view/CurveJoin.h"
#include "document/Selection.h"

#include <algorithm>
#include <climits>

namespace {

constexpr unsigned kAddText = 843;        // "Add"
constexpr unsigned kSubtractText = 844;   // "Subtract"
constexpr unsigned kIntersectText = 845;  // "Intersect"

int JoinCode(int operation)
{
    switch (operation) {
    case CCmdJoin::Add: return CurveJoin::Add;
    case CCmdJoin::Subtract: return CurveJoin::Subtract;
    case CCmdJoin::Intersect: return CurveJoin::Intersect;
    default: return -1;
    }
}

IOCCmdTarget* AsJoinTarget(CSelection& selection) { return static_cast<IOCCmdTarget*>(&selection); }

} // namespace

CCmdJoin::CCmdJoin(int operation) : m_operation(operation) {}
CCmdJoin::~CCmdJoin() = default;

QString CCmdJoin::GetDescription(int) const
{
    switch (m_operation) {
    case Add: return LoadResString(kAddText);
    case Subtract: return LoadResString(kSubtractText);
    case Intersect: return LoadResString(kIntersectText);
    default: return QString();
    }
}

bool CCmdJoin::CanRepeat(IOCCmdTarget*) const { return false; }
CPtr<OCCmd> CCmdJoin::Clone() const { return nullptr; }

void CCmdJoin::InnerDo(CSelection& selection)
{
    if (HasResult()) {
        m_remove->Redo();
        m_insert->Redo();
        return;
    }
    firstPerformance(selection);
}

void CCmdJoin::firstPerformance(CSelection& selection)
{
    if (selection.GetCount() < 2 || selection.HasWebObject(true, true) || selection.HasGuideOverlay())
        return;
    const int code = JoinCode(m_operation);
    if (code < 0)
        return;
    int lowest = INT_MAX;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        const auto* shape = dynamic_cast<const CFilledDo*>(object.get());
        if (!shape || !shape->IsShapeClosed())
            return;
        lowest = std::min(lowest, object->GetZOrder());
    }
    selection.SortObjects(CSelection::SortDepth, false);
    const CSelection::ObjectList objects = selection.GetObjects();
    const CPtr<CBaseDo> first = objects.front();
    const CPtr<CBaseDo> parent = first->GetParent();

    CurveJoin join(first, code);
    for (size_t i = 1; i < objects.size(); ++i)
        join.AddObject(objects[i]);
    if (!join.Compute())
        return;

    CVantilDoc* document = selection.GetDocument();
    CSpread* spread = selection.GetSpread();
    CLayer* layer = spread ? spread->GetCurrentLayer() : nullptr;
    // The result stands in the shapes' own list, at the lowest of their stacking indexes.
    if (first->GetLayerLink())
        layer = first->GetLayerLink();
    CPtr<CContainerDo> container = parent ? parent->GetChildContainer() : CPtr<CContainerDo>();
    auto remove = MakePtr<CCmdObjectRemove>(QString(), true);
    remove->BaseDo(AsJoinTarget(selection));
    auto insert = MakePtr<CCmdObjectInsert>(document, spread, layer, container.get(), lowest, 1, QString());
    insert->AddObject(CPtr<CBaseDo>(join.GetResult().get()));
    insert->BaseDo(AsJoinTarget(selection));
    m_remove = remove;
    m_insert = insert;
}

void CCmdJoin::InnerUndo(CSelection&)
{
    if (!HasResult())
        return;
    // The result leaves first, so that the shapes go back to the indexes they had.
    m_insert->Undo();
    m_remove->Undo();
}
