#pragma once
// The application object: start-up, the event loop and shutdown in the program's order.
#include <QString>

#include <memory>

class CMainFrame;


class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up; false ends the program before the event loop.
    bool InitInstance();
    // Runs the event loop until the main window closes; returns the exit code.
    int Run();
    // Shutdown; returns the process exit code.
    int ExitInstance(int loopResult);

    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }

private:
    std::unique_ptr<CMainFrame> m_mainFrame;
};

// The text `mivora --version` prints: the product name and its version.
QString GetVersionText();
