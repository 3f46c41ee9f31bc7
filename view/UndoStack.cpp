/*
 * Stores the stack as one schema number and accepts a node back only when its number matches.
 */
#include "view/UndoStack.h"

#include "document/PageProperties.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "document/UndoEvent.h"

OC_IMPLEMENT_DYNCREATE(CUndoStack, "CUndoStack")

CUndoStack::CUndoStack()
{
    // Reserving sets capacity only; both counts still start at 0.
    m_undo.reserve(16);
    m_redo.reserve(16);
}

// Defined here, where CUndoEvent is complete, because the unique_ptr members must delete it.
CUndoStack::~CUndoStack() = default;

bool CUndoStack::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    node->PutValue("Schema", CVariant(kSchema));
    return true;
}

bool CUndoStack::SetProperties(IClassProperty* node)
{
    qint32 schema = 0;
    return node && PageProperties::ReadInt(node, "Schema", schema, 0) && schema == kSchema;
}
