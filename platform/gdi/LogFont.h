#pragma once
// LOGFONTW now lives with the other Win32 value types; this name stays for the code that includes it here.
#include "platform/win/LogFont.h"
