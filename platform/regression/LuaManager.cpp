/*
 * Runs a script in a Lua state that lives for a single call. The core is made current and given
 * the state first, then come the libraries, the binding packages and the caddy's variables, and
 * only then is the text compiled and run. Errors from compiling and from running end up as one
 * message on the stack, which is passed to the core. The state is closed before the previous core
 * is put back.
 */
#include "platform/regression/LuaManager.h"

#include "platform/regression/RegressionBindings.h"
#include "platform/regression/ScriptCore.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace OrvexRegression {

namespace {

// Opens one standard library the way lua.c does in Lua 5.1.
void OpenLuaLibrary(lua_State* state, lua_CFunction open, const char* name)
{
    // The library's name is the one argument its open function receives. Results are discarded, so
    // the stack ends as it began.
    lua_pushcfunction(state, open);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
}

void OpenScriptLibraries(lua_State* state)
{
    OpenLuaLibrary(state, luaopen_base, "");
    OpenLuaLibrary(state, luaopen_table, LUA_TABLIBNAME);
    OpenLuaLibrary(state, luaopen_string, LUA_STRLIBNAME);
    OpenLuaLibrary(state, luaopen_math, LUA_MATHLIBNAME);
    // The base library's file loaders read any file; scripts get files through resources only.
    for (const char* name : {"dofile", "loadfile"}) {
        // Assigning nil removes the global, which works only after the base library has put it
        // there.
        lua_pushnil(state);
        lua_setglobal(state, name);
    }
}

// Adds the stack traceback's first lines to an error that has none, so a failure in a called function still
// names the script line.
int ScriptErrorHandler(lua_State* state)
{
    const char* message = lua_tostring(state, 1);
    luaL_where(state, 1);
    const char* where = lua_tostring(state, -1);
    lua_pop(state, 1);
    // A message that already contains a colon is taken to carry its position, as in run.lua:12:
    // text, and gets no prefix. An error value that is neither string nor number gives a null
    // message and is replaced by a fixed text.
    if (message && where && *where && !QByteArray(message).contains(':'))
        lua_pushfstring(state, "%s%s", where, message);
    else
        lua_pushstring(state, message ? message : "(error object is not a string)");
    return 1;
}

// Makes a core current for one scope and lends it the Lua state. The previous core is remembered,
// so a run on a second core started inside a first one leaves the first current again.
class ScopedCurrentCore {
public:
    ScopedCurrentCore(ScriptCore& core, lua_State* state) : m_core(core), m_previous(ScriptCore::GetCurrent())
    {
        ScriptCore::SetCurrent(&core);
        core.SetLuaState(state);
    }
    ~ScopedCurrentCore()
    {
        m_core.SetLuaState(nullptr);
        ScriptCore::SetCurrent(m_previous);
    }
    ScopedCurrentCore(const ScopedCurrentCore&) = delete;
    ScopedCurrentCore& operator=(const ScopedCurrentCore&) = delete;

private:
    ScriptCore& m_core;
    ScriptCore* m_previous;
};

// unique_ptr calls this for a non-null state only, so a failed luaL_newstate does not reach
// lua_close.
struct LuaStateCloser {
    void operator()(lua_State* state) const { lua_close(state); }
};

} // namespace

LuaManager::LuaManager()
{
    RegisterBindingFunc(&RegisterRegressionLibraryBindings);
    RegisterBindingFunc(&O2DRegisterRegressionBindings);
    RegisterBindingFunc(&OGDIRegisterRegressionBindings);
}

// Null functions and repeats are ignored: a package registered twice is opened once per session,
// at its first place.
void LuaManager::RegisterBindingFunc(LuaBindingFunc open)
{
    if (open && std::find(m_bindings.begin(), m_bindings.end(), open) == m_bindings.end())
        m_bindings.push_back(open);
}

bool LuaManager::RunScriptFile(const QString& path, ScriptCore& core, RegressionStateCaddy* caddy)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        core.ReportScriptError("Cannot read script: " + path.toUtf8());
        return false;
    }
    // The leading @ marks the chunk name as a file name, so Lua's messages begin with run.lua:12:
    // and not with a quoted piece of the source.
    return RunScriptText(file.readAll(), "@" + QFileInfo(path).fileName().toUtf8(), core, caddy);
}

bool LuaManager::RunScriptText(const QByteArray& text, const QByteArray& chunkName, ScriptCore& core,
                               RegressionStateCaddy* caddy)
{
    // Declared before current, so at the end of the scope it would be destroyed after it; that is
    // why the state is closed explicitly further down.
    std::unique_ptr<lua_State, LuaStateCloser> owned(luaL_newstate());
    lua_State* state = owned.get();
    if (!state) {
        core.ReportScriptError("Cannot start the Lua engine");
        return false;
    }
    ScopedCurrentCore current(core, state);
    OpenScriptLibraries(state);
    for (LuaBindingFunc open : m_bindings)
        open(state);
    LuaSession session(state);
    if (caddy)
        caddy->InstallVariables(&session);

    lua_pushcfunction(state, ScriptErrorHandler);
    // An absolute index, which stays right when the compiled chunk is pushed above the handler.
    const int handler = lua_gettop(state);
    // This only compiles. A syntax error gives a non-zero status and a message on the stack, and
    // the chunk is not run.
    int status = luaL_loadbuffer(state, text.constData(), size_t(text.size()), chunkName.constData());
    if (status == 0)
        status = lua_pcall(state, 0, 0, handler);
    if (status != 0) {
        const char* message = lua_tostring(state, -1);
        core.ReportScriptError(message ? QByteArray(message) : QByteArray("Lua error"));
        lua_pop(state, 1);
    }
    // Closing the state collects every proxy the script held while the core is still current.
    owned.reset();
    return status == 0;
}

} // namespace OrvexRegression
