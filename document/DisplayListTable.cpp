/*
 * Moves the display lists between memory and a property tree, one item per slot. Reading and
 * writing both put the table's text root into the node's session before touching a list, because
 * the elements are handled through that session. Reading replaces the held lists.
 */
#include "document/DisplayListTable.h"

#include "document/DisplayList.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCOwnedObjectList.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/textengine/Root.h"
#include "text/StoryFactory.h"

OC_IMPLEMENT_DYNCREATE(CDisplayListTable, "CDisplayListTable")

CDisplayListTable::CDisplayListTable()
    : CConfigurableFromFile(OCFileName()),
      m_storyFactory(std::make_unique<CStoryFactory>()),
      m_textRoot(std::make_unique<Lettrix::CRoot>(m_storyFactory.get(), Lettrix::CUnit(72000)))
{
    Lettrix::StoryRootLock lock(*m_textRoot);
    m_textRoot->Reinit();
}

CDisplayListTable::~CDisplayListTable()
{
    // Left to the compiler, members would go in reverse order of declaration and the lists would
    // outlive the text root. Here the lists go first, then the root, then the factory whose raw
    // pointer the root was given.
    m_lists.clear();
    m_textRoot.reset();
    m_storyFactory.reset();
}

void CDisplayListTable::RegisterTextRoot(IClassProperty* node) const
{
    if (OCClassPropertySession* session = node->GetSession(); session && m_textRoot)
        session->SetContext(m_textRoot.get());
}

bool CDisplayListTable::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    RegisterTextRoot(node);
    IClassProperty* list = node->PutChild("DisplayLists");
    for (const auto& displayList : m_lists) {
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        // A null list still leaves its empty item behind, so the lists after it keep their
        // positions.
        if (displayList)
            item->PutObject(displayList.get(), displayList->GetOutputRuntimeClassName());
    }
    return true;
}

bool CDisplayListTable::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    RegisterTextRoot(node);
    IClassProperty* list = node->GetChild("DisplayLists");
    // A missing list keeps the present lists, unless the node resets what is missing; then the
    // table ends up empty.
    if (!list && !node->ResetsMissing())
        return true;
    m_lists.clear();
    if (list)
        ReadOwnedObjectList(*list, m_lists);
    return true;
}
