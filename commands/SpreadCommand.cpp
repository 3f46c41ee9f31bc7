/*
 * A command finds its document through its spread instead of storing one.
 */
#include "commands/SpreadCommand.h"

#include "document/Spread.h"

CVantilDoc* SpreadCommand::GetDocument() const { return m_spread ? m_spread->GetDocument() : nullptr; }
