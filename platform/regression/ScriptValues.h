#pragma once
// Values scripts make with the regression library's constructors: rectangles, sizes and draw-object kinds.
#include "platform/regression/Command.h"
#include "platform/regression/OutputItem.h"
#include "platform/regression/Resource.h"
#include "platform/win/WinTypes.h"

namespace OrvexRegression {

// A kind of draw object, by the number scripts use (0 any draw object, 20 groups, ...).
struct DrawObjectType {
    int value = 0;
};

RECT MakeScriptRect(LONG left, LONG top, LONG right, LONG bottom);
SIZE MakeScriptSize(LONG cx, LONG cy);
DrawObjectType MakeDrawObjectType(int value);

// The running script's timers, watchers and resources (through its core); empty values without one.
ScriptTicket StartScriptTimer(const char* label);
ScriptTicket CreateScriptMemoryWatcher(const char* label);
Resource GetScriptResource(const char* name);

} // namespace OrvexRegression
