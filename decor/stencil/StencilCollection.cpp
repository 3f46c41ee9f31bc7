/*
 * Writes a category of stencils as a property list and reads it back, under the current list tag
 * or the older one. Writing gives each stencil an item node of its own; reading empties the
 * collection first and then appends every item that parses. The registration at static
 * initialisation lets the factory make this class for the old class name.
 */
#include "decor/stencil/StencilCollection.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"

namespace {

constexpr const char* kStencilListTag = "Stencils";
constexpr const char* kOldStencilListTag = "StencilStamps";
constexpr const char* kOldStencilCollectionClass = "CStencilStampTable";
const bool s_oldCollectionRegistered = OCObjectFactory::Register(
    QLatin1String(kOldStencilCollectionClass), []() -> OCObject* { return new StencilCollection; },
    OCObjectFactory::HandlerFactoryOf<StencilCollection>());

} // namespace

StencilCollection::StencilCollection() = default;

StencilCollection::~StencilCollection() = default;

bool StencilCollection::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_stencils.erase(m_stencils.begin() + index);
    return true;
}

QString StencilCollection::GetRuntimeClassName() const
{
    return QStringLiteral("StencilCollection");
}

bool StencilCollection::IsValidClassName(const QString& name) const
{
    return name == GetRuntimeClassName() || name == QLatin1String(kOldStencilCollectionClass);
}

bool StencilCollection::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // An empty collection leaves the list out unless defaults are wanted; readItems takes a null
    // list as no items.
    if (m_stencils.empty() && !node->WritesDefaults())
        return true;
    IClassProperty* list = node->PutChild(kStencilListTag);
    for (Stencil& stencil : m_stencils)
        stencil.GetProperties(list->PutChild(IClassProperty::ITEM_TAG));
    return true;
}

void StencilCollection::readItems(const IClassProperty* list)
{
    if (!list)
        return;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items) {
        Stencil stencil;
        // A stencil joins the vector only after it has read itself, so a failed item leaves no
        // half-filled entry.
        if (stencil.SetProperties(item))
            m_stencils.push_back(std::move(stencil));
        else
            CountSkipped();
    }
}

bool StencilCollection::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    m_stencils.clear();
    readItems(node->GetChild(kStencilListTag));
    // The old tag is tried whenever the current one yielded no stencil, also when its items all
    // failed.
    if (m_stencils.empty())
        readItems(node->GetChild(kOldStencilListTag));
    return true;
}
