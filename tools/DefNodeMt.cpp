/*
 * Hands the choice of node tool over through a main-frame command.
 */
#include "tools/DefNodeMt.h"

bool CDefNodeMt::AdaptToSelection()
{
    SendMainFrameCommand(kEditNodesCommand);
    return true;
}
