#include "commands/CmdEmptyContainer.h"

#include "commands/CmdObjectInsert.h"
#include "commands/CmdObjectRemove.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "document/Selection.h"
#include "platform/common/OCResString.h"

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned kIdsEmptyContainer = 63874;

// A container to dissolve, as it sat before the removal.
struct EmptiedContainer {
    CPtr<CLayer> layer;
    int index = -1;
    std::vector<CPtr<CBaseDo>> children;
    CPtr<CBaseDo> parent;
};

} // namespace

CCmdEmptyContainer::CCmdEmptyContainer(CVantilDoc* document, const QString& description)
    : m_description(description), m_document(document)
{
}

CCmdEmptyContainer::CCmdEmptyContainer(const CCmdEmptyContainer& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_done(other.m_done), m_description(other.m_description),
      m_document(other.m_document)
{
}

QString CCmdEmptyContainer::GetDescription(int) const
{
    return m_description.isEmpty() ? LoadResString(kIdsEmptyContainer) : m_description;
}

CPtr<OCCmd> CCmdEmptyContainer::Clone() const { return MakePtr<CCmdEmptyContainer>(*this); }

bool CCmdEmptyContainer::InsertsObjects() const
{
    return std::any_of(m_steps.begin(), m_steps.end(), [](const CPtr<OCCmd>& step) {
        return dynamic_cast<const CCmdObjectInsert*>(step.get()) != nullptr;
    });
}

void CCmdEmptyContainer::InnerDo(CSelection& selection)
{
    CSpread* spread = selection.GetSpread();
    if (m_done) {
        // A redo: the sub-steps replay in the order they were done.
        for (const CPtr<OCCmd>& step : m_steps)
            step->Redo();
        return;
    }
    if (!m_document || !spread)
        return;
    // Only containers leave the tree: any other selected object stays where it is.
    std::vector<EmptiedContainer> records;
    CSelection containers(m_document);
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        int index = -1;
        const CPtr<CLayer> layer = spread->FindLayerOfObject(object, &index);
        const CPtr<CContainerDo> container = object->GetChildContainer();
        if (!layer || !container)
            continue;
        EmptiedContainer record;
        record.layer = layer;
        record.parent = object->GetParent();
        record.index = record.parent ? record.parent->AsContainer()->IndexOf(object.get()) : index;
        record.children = container->GetObjects();
        records.push_back(record);
        containers.AddObject(object, spread);
    }
    if (records.empty())
        return;
    const int spreadIndex = m_document->GetSpreadIndex(spread);
    const CPtr<OCCmd> removal = MakePtr<CCmdObjectRemove>(QString(), false);
    if (removal->BaseDo(&containers))
        m_steps.push_back(removal);
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->children.empty())
            continue;
        CPtr<CCmdObjectInsert> insert = MakePtr<CCmdObjectInsert>(
            m_document, m_document->GetSpread(spreadIndex).get(), it->layer.get(),
            it->parent ? it->parent.get() : nullptr, it->index, 1, QString());
        insert->AddObjects(it->children);
        if (insert->BaseDo(nullptr))
            m_steps.push_back(CPtr<OCCmd>(insert.get()));
    }
    m_done = true;
}

void CCmdEmptyContainer::InnerUndo(CSelection&)
{
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
        (*it)->Undo();
}
