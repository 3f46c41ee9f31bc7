/*
 * Gives one shared object that refuses each progress state and ignores progress values.
 */
#include "platform/common/OCTaskbarList.h"

OCTaskbarList& OCTaskbarList::Shared()
{
    static OCTaskbarList s_list;
    return s_list;
}

bool OCTaskbarList::SetProgressState(ProgressState)
{
    return false;
}

void OCTaskbarList::SetProgressValue(qint64, qint64) {}
