/*
 * Runs Lua scripts against the application and records into script files. RunScript and
 * RunScriptText differ in how they hand the script to the Lua manager; both go through run(),
 * which builds a ScriptCore and a StateCaddy for that one run and takes them down again. The Lua
 * manager, the document recorder and the message responder carry over from run to run. What the
 * constructor and InstallResponder put in place globally, the destructor takes back.
 */
#include "regression/RegressionHarness.h"

#include "document/DocumentRecorder.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/kernel/Verify.h"
#include "platform/regression/RecordTarget.h"
#include "platform/regression/ScriptCore.h"
#include "regression/RegressionRecorder.h"
#include "regression/ScriptAppProxy.h"

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <QApplication>
#include <QFileInfo>

int tolua_ScriptApi_open(lua_State* state);
int tolua_ScriptCommands_open(lua_State* state);

namespace {

// Message boxes of a run: each gets its default answer and is reported as a warning, so a script never waits for
// a person.
class RegressionMessageResponder : public OCMessageResponder {
public:
    int Respond(const OCModalRequest& request) override
    {
        const int answer = request.kind == QLatin1String("message") ? OCDefaultAnswer(request.type) : IDCANCEL;
        const QString text = QStringLiteral("Answered %1 %2 with %3: %4")
                                 .arg(request.kind)
                                 .arg(request.id)
                                 .arg(answer)
                                 .arg(request.text.left(200));
        // The responder stays installed between runs, when there may be no current core to report
        // to.
        if (OrvexRegression::ScriptCore* core = OrvexRegression::ScriptCore::GetCurrent())
            core->ReportWarning(text);
        else
            qWarning("regression: %s", qUtf8Printable(text));
        return answer;
    }
};

} // namespace

StateCaddy::StateCaddy(OrvexRegression::ScriptCore* core, IScriptApplication* application)
    : m_app(std::make_unique<CScriptAppProxy>(core, application))
{
}

StateCaddy::~StateCaddy() = default;

void StateCaddy::InstallVariables(OrvexRegression::LuaSession* session)
{
    lua_State* state = session ? session->GetLuaState() : nullptr;
    if (!state)
        return;
    // tolua++ finds the metatable by this type name, so it must be the one the bindings register.
    // The Lua value holds a bare pointer, and lua_setglobal pops it, which leaves the stack as it
    // was.
    tolua_pushusertype(state, m_app.get(), "CScriptAppProxy");
    lua_setglobal(state, "app");
    session->AddVariableName("app");
}

void RegisterProgramBindings(OrvexRegression::LuaManager& manager)
{
    manager.RegisterBindingFunc(&tolua_ScriptApi_open);
    manager.RegisterBindingFunc(&tolua_ScriptCommands_open);
}

RegressionHarness::RegressionHarness(IScriptApplication* application)
    : m_application(application), m_recorder(std::make_unique<RegressionRecorder>())
{
    RegisterProgramBindings(m_lua);
    SetDocumentRecorder(m_recorder.get());
}

RegressionHarness::~RegressionHarness()
{
    StopRecording();
    // A recorder that other code has set in the meantime stays in place.
    if (GetDocumentRecorder() == m_recorder.get())
        SetDocumentRecorder(nullptr);
    // The flag decides, not the pointer, so that a null previous responder is put back too.
    if (m_responderInstalled)
        OCSetResponder(std::move(m_previousResponder));
}

void RegressionHarness::InstallResponder()
{
    // A second call would save our own responder as the previous one and lose the original.
    if (m_responderInstalled)
        return;
    m_previousResponder = OCSetResponder(std::make_unique<RegressionMessageResponder>());
    m_responderInstalled = true;
}

bool RegressionHarness::run(const std::function<bool(OrvexRegression::LuaManager&, OrvexRegression::ScriptCore&,
                                                     OrvexRegression::RegressionStateCaddy&)>& body,
                            const QString& resourceFolder, const QString& outputFolder)
{
    OrvexRegression::ScriptCore core(resourceFolder, outputFolder);
    core.SetWindowCounter([] { return int(QApplication::allWidgets().size()); });
    // The program's internal checks that fail while the script runs are reported with it.
    OCSetRegressionAssertHook([&core](const char* file, int line, const char* text) {
        core.ReportWarning(QStringLiteral("Verify failed: %1 (%2:%3)")
                               .arg(QString::fromUtf8(text), QFileInfo(QString::fromUtf8(file)).fileName())
                               .arg(line));
    });
    // The inner block ends the caddy, and with it the proxy, while the assert hook is still set,
    // so checks that fail during their teardown are reported too.
    bool ran = false;
    {
        StateCaddy caddy(&core, m_application);
        ran = body(m_lua, core, caddy);
    }
    // The hook refers to the local core and has to go before it does.
    OCSetRegressionAssertHook({});
    // Called ahead of the && below, so that a failed run still gets its result list.
    const bool listed = core.WriteResultList();
    return ran && listed && core.HasOnlyWarnings();
}

bool RegressionHarness::RunScript(const QString& scriptPath, const QString& outputFolder)
{
    const QString folder = QFileInfo(scriptPath).absolutePath();
    return run([&](OrvexRegression::LuaManager& lua, OrvexRegression::ScriptCore& core,
                   OrvexRegression::RegressionStateCaddy& caddy) { return lua.RunScriptFile(scriptPath, core, &caddy); },
               folder, outputFolder);
}

bool RegressionHarness::RunScriptText(const QByteArray& text, const QString& resourceFolder,
                                      const QString& outputFolder)
{
    // Lua shows a chunk name that starts with '=' as it stands, without the sign.
    return run([&](OrvexRegression::LuaManager& lua, OrvexRegression::ScriptCore& core,
                   OrvexRegression::RegressionStateCaddy& caddy) { return lua.RunScriptText(text, "=script", core, &caddy); },
               resourceFolder, outputFolder);
}

void RegressionHarness::StartRecording(const QString& scriptPath)
{
    StopRecording();
    m_record = std::make_unique<OrvexRegression::RecordTarget>(scriptPath);
    m_record->Start();
}

bool RegressionHarness::StopRecording()
{
    if (!m_record)
        return true;
    const bool written = m_record->Stop();
    // The target goes even when writing failed, so GetRecordTarget gives null afterwards.
    m_record.reset();
    return written;
}
