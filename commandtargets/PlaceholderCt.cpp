#include "commandtargets/PlaceholderCt.h"

// Chained to the root map: a placeholder must not answer the base's commands in place of the real targets.
BEGIN_MESSAGE_MAP(CPlaceholderCt, CCmdTarget)
END_MESSAGE_MAP()
