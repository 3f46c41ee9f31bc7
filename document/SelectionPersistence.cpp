// The selection as a property tree ("Objects", "LastSelected"), as the clipboard and drag and drop read it.
#include "document/Selection.h"

#include "document/Spread.h"
#include "objects/BaseDo.h"
#include "objects/ObjectPropertyLists.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>

namespace {

constexpr const char* kObjects = "Objects";
constexpr const char* kLastSelected = "LastSelected";

} // namespace

bool CSelection::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // The list is written even when empty, so that a reader always finds it.
    if (m_objects.empty())
        node->PutChild(kObjects);
    else
        WritePropertyList(node, kObjects, m_objects);
    node->PutValue(kLastSelected, CVariant(static_cast<qint32>(m_lastSelected)));
    return true;
}

bool CSelection::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    RemoveAll();
    ObjectList objects;
    ReadObjectArrayProperty(node, kObjects, objects);
    // An item that could not be re-created leaves no hole: the list holds objects only.
    objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
    m_objects.Edit() = std::move(objects);
    m_lookKinds.Recount(m_objects);

    CVariant value;
    qint32 last = -1;
    if (node->GetValue(kLastSelected, value))
        value.ToInt32(last);
    else if (node->ResetsMissing())
        last = 0;
    // A stored index that names no object (or a default of 0 for an empty list) means none.
    m_lastSelected = last >= 0 && last < GetCount() ? last : -1;

    ChangeBookkeeping();
    m_spread = nullptr;
    m_nodeSelection.clear();
    return true;
}
