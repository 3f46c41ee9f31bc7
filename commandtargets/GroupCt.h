#pragma once
// CGroupCt: the command target of grouping and isolating groups; the view remembers it at registration.
#include "commandtargets/BaseCt.h"

class CGroupCt : public CBaseCt {
};
