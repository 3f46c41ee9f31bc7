/*
 * Replaces the blends of a selection by groups made from them, and back. The first InnerDo builds
 * m_pairs, each a blend with its group, and exchange then swaps one side of every pair for the
 * other; InnerUndo runs it the opposite way. Because the pairs are kept, a redo brings back the
 * same groups and does not convert again.
 */
#include "blends/CmdConvertToEditableShape.h"

#include "blends/BlendDo.h"
#include "commands/StackingIndex.h"
#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "platform/common/OCResString.h"

#include <algorithm>

namespace {
constexpr unsigned kConvertText = 16;
}

CCmdConvertToEditableShape::CCmdConvertToEditableShape(CVantilDoc* document, int spreadIndex)
    : m_document(document), m_spreadIndex(spreadIndex)
{
}

// Leaves m_pairs out, so a clone starts empty and converts the blends of whatever selection it is
// run on. The reference count starts afresh too, as the clone is a separate object with its own
// owners.
CCmdConvertToEditableShape::CCmdConvertToEditableShape(const CCmdConvertToEditableShape& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_document(other.m_document), m_spreadIndex(other.m_spreadIndex)
{
}

CCmdConvertToEditableShape::~CCmdConvertToEditableShape() = default;

QString CCmdConvertToEditableShape::GetDescription(int) const
{
    // The text is a prompt and a name on two lines: the step is named by the name.
    const QString text = LoadResString(kConvertText);
    // Section -1 is the part after the last line break: "A", break, "B" gives "B". A text without
    // a break comes back whole.
    return text.section(QLatin1Char('\n'), -1);
}

CPtr<OCCmd> CCmdConvertToEditableShape::Clone() const
{
    return MakePtr<CCmdConvertToEditableShape>(*this);
}

// Stricter than CanApplyTo: here one object that is not a blend is enough for false, there one
// blend among others is enough for true. An empty selection needs its own test, since all_of is
// true for an empty list.
bool CCmdConvertToEditableShape::AllBlends(const CSelection* selection)
{
    if (!selection || selection->IsEmpty())
        return false;
    const CSelection::ObjectList& objects = selection->GetObjects();
    return std::all_of(objects.begin(), objects.end(), [](const CPtr<CBaseDo>& o) { return o && o->IsBlend(); });
}

bool CCmdConvertToEditableShape::CanApplyTo(const CSelection* selection) const
{
    if (!m_document || !selection)
        return false;
    const CSelection::ObjectList& objects = selection->GetObjects();
    return std::any_of(objects.begin(), objects.end(),
                       [](const CPtr<CBaseDo>& o) { return dynamic_cast<CBlendDo*>(o.get()) != nullptr; });
}

bool CCmdConvertToEditableShape::BaseDo(IOCCmdTarget* target)
{
    return CanBaseDo(target) && CCmdSelection::BaseDo(target);
}

void CCmdConvertToEditableShape::InnerDo(CSelection& selection)
{
    // Only blends that lie in a parent or on a layer get a pair, as the others have no place to
    // hand over. The list is complete before exchange runs, which replaces the contents of the
    // selection read here.
    if (m_pairs.empty()) {
        for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
            auto* blend = dynamic_cast<CBlendDo*>(object.get());
            if (blend && (blend->GetParent() || blend->GetLayerLink()))
                m_pairs.emplace_back(object, CPtr<CBaseDo>(blend->ConvertToGroup(true).get()));
        }
    }
    exchange(selection, true);
}

void CCmdConvertToEditableShape::InnerUndo(CSelection& selection)
{
    exchange(selection, false);
}

void CCmdConvertToEditableShape::exchange(CSelection& selection, bool toGroups)
{
    // Without pairs nothing is sent or selected, so a selection with no usable blend is left as it
    // was.
    if (!m_document || m_pairs.empty())
        return;
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    std::vector<CPtr<CBaseDo>> now;
    for (const auto& [blend, group] : m_pairs) {
        const CPtr<CBaseDo>& leaving = toGroups ? blend : group;
        const CPtr<CBaseDo>& coming = toGroups ? group : blend;
        // Each pair is announced and replaced on its own, so the removal hints name just the one
        // object that leaves.
        CSelection going(m_document);
        going.AddObjectOnSpread(leaving, m_spreadIndex);
        m_document->BroadcastHint(Broadcast::ObjectsRemoving, &going);
        // The replacement takes the replaced object's own place, inside its group too.
        ReplaceInPlace({leaving}, {coming});
        m_document->BroadcastHint(Broadcast::ObjectsRemoved, &going);
        now.push_back(coming);
    }
    selection.ReplaceAll(now, m_spreadIndex);
    // The command may run on a selection other than the document's own. Both then get the new
    // objects, since otherwise the document's could still hold those just taken out.
    if (CSelection* current = m_document->GetSelection(); current && current != &selection)
        current->ReplaceAll(now, m_spreadIndex);
    m_document->BroadcastHint(Broadcast::ObjectsAdded, &selection);
    m_document->BroadcastHint(Broadcast::SelectionChanged);
}
