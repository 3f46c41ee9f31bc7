#pragma once
// The application's side of regression mode: what scripts ask of the application (opening a project, making
// one of a paper size), and the start of the harness: running the command line's script once start-up is done
// (the exit code says whether it passed) or recording while a person works.
#include "regression/ScriptAppProxy.h"

class Application;
class CCmdUI;
class RegressionHarness;
class RegressionUpdateEvents;

class RegressionApp : public IScriptApplication {
public:
    // The regression pane's indicators, updated by their ids.
    static constexpr UINT kFirstIndicator = 2949;
    static constexpr UINT kLastIndicator = 2952;

    // While it lives, a new studio gets the regression panes: make it before the main window.
    explicit RegressionApp(Application& application);
    ~RegressionApp() override;
    RegressionApp(const RegressionApp&) = delete;
    RegressionApp& operator=(const RegressionApp&) = delete;

    // Installs the harness; with a script, runs it from the event loop and ends the program with 0 when it
    // passed, else 1; with a record file, records until the program ends.
    void Start(const QString& script, const QString& outputFolder, const QString& recordFile);
    // Stops recording (writing the script), closes the update events and removes the harness.
    void Stop();
    // The harness's update events (32875, 32876) while regression mode runs; null before Start and after Stop.
    RegressionUpdateEvents* GetUpdateEvents() const { return m_updateEvents.get(); }
    // Connected (no client connects yet), script running, recording, the active project recorded.
    void UpdateIndicator(CCmdUI& ui) const;

    // IScriptApplication
    CVantilDoc* OpenScriptDocument(const QString& path) override;
    CVantilDoc* CreateScriptDocument(const OCPaperSize& paper, const RECT& margins) override;

private:
    void runScript(const QString& script, const QString& outputFolder);
    void setScriptRunning(bool running);
    // Shows the record pane while recording, and hides it again after when it was hidden before.
    void setRecording(bool recording);

    Application& m_application;
    std::unique_ptr<RegressionHarness> m_harness;
    std::unique_ptr<RegressionUpdateEvents> m_updateEvents;
    bool m_scriptRunning = false;
    bool m_recordPaneWasVisible = false;
};
