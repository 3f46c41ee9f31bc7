#pragma once
// The binding packages of the regression library, as LuaManager opens them in each session: its own values
// (RECT, SIZE, DrawObjectType, OutputItem, ScriptTicket, Resource, Command, timers, watchers, resources by
// name), the geometry constructors and the graphics constants.
struct lua_State;

namespace OrvexRegression {
int RegisterRegressionLibraryBindings(lua_State* state);
}
int O2DRegisterRegressionBindings(lua_State* state);
int OGDIRegisterRegressionBindings(lua_State* state);
