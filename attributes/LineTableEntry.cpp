/*
 * Answers both property calls of a line preset with a failed check and a true result, leaving the
 * node and the entry as they were.
 */
#include "attributes/LineTableEntry.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/Verify.h"

OC_IMPLEMENT_DYNCREATE(CLineTableEntry, "CLineTableEntry")

bool CLineTableEntry::GetProperties(IClassProperty*)
{
    OCAssertFailed(__FILE__, __LINE__, "line table entries are not written as properties");
    return true;
}

bool CLineTableEntry::SetProperties(IClassProperty*)
{
    OCAssertFailed(__FILE__, __LINE__, "line table entries are not read from properties");
    return true;
}
