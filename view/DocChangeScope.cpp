#include "view/DocChangeScope.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"

CDocChangeScope::CDocChangeScope(CVantilDoc* document) : m_document(document)
{
    if (m_document)
        m_document->BroadcastHint(Broadcast::SelectionChanging);
}

CDocChangeScope::~CDocChangeScope()
{
    if (m_document)
        m_document->BroadcastHint(Broadcast::SelectionChanged);
}
