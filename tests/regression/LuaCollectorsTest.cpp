// Values the Lua glue returns by copy are made with new; each bound class needs a collector that deletes its
// copies with its own type, whichever package declares the class and whichever returns it (tolua's fallback
// releases them with free()).
#include "platform/regression/RegressionBindings.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

int tolua_ScriptApi_open(lua_State* state);
int tolua_ScriptCommands_open(lua_State* state);

namespace {

struct CollectorTestStateCloser {
    void operator()(lua_State* state) const { lua_close(state); }
};

// The type names tolua registered: each metatable is kept in the registry under its name, and the name under
// the metatable.
std::vector<std::string> ToluaTypeNames(lua_State* state)
{
    std::vector<std::string> names;
    lua_pushnil(state);
    while (lua_next(state, LUA_REGISTRYINDEX) != 0) {
        if (lua_type(state, -2) == LUA_TSTRING && lua_istable(state, -1)) {
            lua_pushvalue(state, -1);
            lua_rawget(state, LUA_REGISTRYINDEX);
            if (lua_isstring(state, -1) && std::string(lua_tostring(state, -1)) == lua_tostring(state, -3))
                names.emplace_back(lua_tostring(state, -3));
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
    }
    return names;
}

bool HasCollector(lua_State* state, const std::string& type)
{
    luaL_getmetatable(state, type.c_str());
    lua_pushstring(state, ".collector");
    lua_rawget(state, -2);
    const bool found = lua_isfunction(state, -1);
    lua_pop(state, 2);
    return found;
}

} // namespace

TEST(LuaCollectors, EveryBoundClassIsDeletedWithItsOwnType)
{
    std::unique_ptr<lua_State, CollectorTestStateCloser> owned(luaL_newstate());
    lua_State* state = owned.get();
    luaL_openlibs(state);
    OrvexRegression::RegisterRegressionLibraryBindings(state);
    O2DRegisterRegressionBindings(state);
    OGDIRegisterRegressionBindings(state);
    tolua_ScriptApi_open(state);
    tolua_ScriptCommands_open(state);

    const std::vector<std::string> names = ToluaTypeNames(state);
    // The commands' package returns Command and the script API CRect by copy; both are declared elsewhere.
    for (const char* returnedByCopy : {"Command", "CRect", "OutputItem", "GDIFill", "O2DLtScale"})
        EXPECT_NE(std::find(names.begin(), names.end(), returnedByCopy), names.end()) << returnedByCopy;
    for (const std::string& name : names) {
        if (name.rfind("tolua_", 0) == 0)
            continue; // tolua's own tables
        EXPECT_TRUE(HasCollector(state, name)) << name;
    }

    // A copy made and collected goes through that collector.
    ASSERT_EQ(luaL_dostring(state, "local c = CreateCmdDelete(); c = nil; collectgarbage('collect')"), 0)
        << lua_tostring(state, -1);
}
