/*
 * Gives a copy a list of its own before a change, and serves reads of an unset list from one
 * shared empty list.
 */
#include "document/SharedObjectList.h"

#include "objects/BaseDo.h"

CSharedObjectList::List& CSharedObjectList::Edit()
{
    if (!m_list)
        m_list = std::make_shared<List>();
    else if (m_list.use_count() > 1)
        m_list = std::make_shared<List>(*m_list);
    return *m_list;
}

const CSharedObjectList::List& CSharedObjectList::EmptyList()
{
    static const List empty;
    return empty;
}
