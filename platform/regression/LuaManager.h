#pragma once
// LuaManager: the Lua engine of regression runs. Binding packages (tolua++ open functions) are registered once
// and opened in every new session in the order they were registered. A session gets Lua's base, string, table
// and math libraries only (no file, system or module loading: the script API does the file work), then the
// packages, then the variables of the state caddy (the global `app`).
#include <QByteArray>
#include <QString>

#include <vector>

struct lua_State;

namespace OrvexRegression {

class ScriptCore;

using LuaBindingFunc = int (*)(lua_State*);

class LuaSession {
public:
    explicit LuaSession(lua_State* state) : m_state(state) {}
    lua_State* GetLuaState() const { return m_state; }
    // Names the session's global variables that came from the program.
    void AddVariableName(const char* name) { m_variables.emplace_back(name); }
    const std::vector<QByteArray>& GetVariableNames() const { return m_variables; }

private:
    lua_State* m_state;
    std::vector<QByteArray> m_variables;
};

// Puts the program's global variables into each session (the application installs `app`).
class RegressionStateCaddy {
public:
    virtual ~RegressionStateCaddy() = default;
    virtual void InstallVariables(LuaSession* session) = 0;
};

class LuaManager {
public:
    // Registers the regression library's own package and the geometry and graphics bindings.
    LuaManager();

    void RegisterBindingFunc(LuaBindingFunc open);

    // Runs the script in a new session on the core. True when it ran to its end; a Lua error (with the script
    // name and line) is reported to the core and ends the run. The session's Lua state is closed before this
    // returns, so every value the script held is released.
    bool RunScriptFile(const QString& path, ScriptCore& core, RegressionStateCaddy* caddy);
    bool RunScriptText(const QByteArray& text, const QByteArray& chunkName, ScriptCore& core,
                       RegressionStateCaddy* caddy);

private:
    std::vector<LuaBindingFunc> m_bindings;
};

} // namespace OrvexRegression
