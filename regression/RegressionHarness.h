#pragma once
// The regression harness of the application: runs one Lua script against the program (the global `app`, the
// script API and command packages, the geometry and graphics bindings), answers message boxes with their
// default answers (each reported as a warning), records into a script file while a person uses the program,
// and installs the document recorder for both. User-interface thread only.
#include "platform/regression/LuaManager.h"

#include <QString>

#include <memory>

class CScriptAppProxy;
class IScriptApplication;
class RegressionRecorder;
namespace OrvexRegression {
class RecordTarget;
class ScriptCore;
}

// Puts the global `app` into each session; the proxy stays the caddy's (Lua never collects it).
class StateCaddy : public OrvexRegression::RegressionStateCaddy {
public:
    StateCaddy(OrvexRegression::ScriptCore* core, IScriptApplication* application);
    ~StateCaddy() override;
    void InstallVariables(OrvexRegression::LuaSession* session) override;
    CScriptAppProxy& GetAppProxy() { return *m_app; }

private:
    std::unique_ptr<CScriptAppProxy> m_app;
};

// The program's binding packages: the script API first, then the commands.
void RegisterProgramBindings(OrvexRegression::LuaManager& manager);

class RegressionHarness {
public:
    explicit RegressionHarness(IScriptApplication* application);
    ~RegressionHarness();
    RegressionHarness(const RegressionHarness&) = delete;
    RegressionHarness& operator=(const RegressionHarness&) = delete;

    // Runs the script with its resources from its folder and its results into outputFolder (none: kept in
    // memory). True when it ran to its end with nothing reported but warnings.
    bool RunScript(const QString& scriptPath, const QString& outputFolder);
    // As RunScript, for script text (tests and benches); resources come from resourceFolder.
    bool RunScriptText(const QByteArray& text, const QString& resourceFolder, const QString& outputFolder);

    // Recording into the file; stopped (and the file written) at the latest when the harness goes.
    void StartRecording(const QString& scriptPath);
    bool StopRecording();
    OrvexRegression::RecordTarget* GetRecordTarget() const { return m_record.get(); }

    // Answers the program's message boxes while the harness lives (the previous responder comes back after).
    void InstallResponder();

private:
    bool run(const std::function<bool(OrvexRegression::LuaManager&, OrvexRegression::ScriptCore&,
                                      OrvexRegression::RegressionStateCaddy&)>& body,
             const QString& resourceFolder, const QString& outputFolder);

    IScriptApplication* m_application;
    OrvexRegression::LuaManager m_lua;
    std::unique_ptr<RegressionRecorder> m_recorder;
    std::unique_ptr<OrvexRegression::RecordTarget> m_record;
    std::unique_ptr<class OCMessageResponder> m_previousResponder;
    bool m_responderInstalled = false;
};
