#include "platform/gdi/Draw.h"
#include "support/TestData.h"
