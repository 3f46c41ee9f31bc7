/*
 * Hands the Lua state to three package openers and returns their results unchanged; the openers
 * are declared by hand here, so the signatures must match the tolua++ glue.
 */
#include "platform/regression/RegressionBindings.h"

extern "C" {
#include <lua.h>
}

int tolua_RegressionLibrary_open(lua_State* state);
int tolua_O2DRegression_open(lua_State* state);
int tolua_OGDIRegression_open(lua_State* state);

int OrvexRegression::RegisterRegressionLibraryBindings(lua_State* state) { return tolua_RegressionLibrary_open(state); }

int O2DRegisterRegressionBindings(lua_State* state) { return tolua_O2DRegression_open(state); }

int OGDIRegisterRegressionBindings(lua_State* state) { return tolua_OGDIRegression_open(state); }
