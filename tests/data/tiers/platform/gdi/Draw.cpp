#include "platform/gdi/Draw.h"
#include "platform/common/Low.h"
#include "document/Layer.h"   // fault: platform code includes the program
