#pragma once
// Included by the generated glue of the script API and command packages only: the program's script classes and
// the regression library's values under the global names Lua knows them by.
#include "platform/regression/RegressionLuaTypes.h"
#include "regression/ScriptAppProxy.h"
#include "regression/ScriptCommands.h"
#include "regression/ScriptProxies.h"

#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "objects/BaseDo.h"

// The global constants of the script API: paper codes, orientations and bounds kinds.
enum ScriptApiConstant {
    DMPAPER_LETTER = 1, DMPAPER_LEGAL = 5, DMPAPER_TABLOID = 3, DMPAPER_LEDGER = 4, DMPAPER_A3 = 8, DMPAPER_A4 = 9,
    DMPAPER_A5 = 11, DMPAPER_B5 = 13, PORTRAIT = 0, LANDSCAPE = 1, BOUNDS_SPREAD = 0, BOUNDS_SPREAD_AND_OBJECTS = 1,
    BOUNDS_OBJECTS_CLIP_SPREAD = 2, BOUNDS_OBJECTS = 3
};
