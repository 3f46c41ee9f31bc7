#pragma once
#include "platform/kernel/Ptr.h"
#include "platform/gdi/Fill.h"   // fault: gdi stands above common
