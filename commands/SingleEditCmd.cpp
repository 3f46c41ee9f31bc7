/*
 * Both overrides fail a check when reached, then return the refusing value: false or null.
 */
#include "commands/SingleEditCmd.h"

#include "platform/kernel/Verify.h"

bool CSingleEditCmd::Merge(OCCmd*)
{
    OC_VERIFY(!"a single edit step merges with nothing");
    return false;
}

CPtr<OCCmd> CSingleEditCmd::Clone() const
{
    OC_VERIFY(!"a single edit step is not repeated");
    return nullptr;
}
