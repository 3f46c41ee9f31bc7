#pragma once
// IFactory: the windows that the product makes in place of the engine's own. The application asks it for its
// main frame while it starts and for the start-up screen of the New command.
#include <memory>

class CMainFrame;
class QWidget;
class StartupWizard;

class IFactory {
public:
    virtual ~IFactory() = default;

    // A new main frame, not yet loaded.
    virtual std::unique_ptr<CMainFrame> CreateMainFrame() = 0;
    // A new start-up screen, not yet shown.
    virtual std::unique_ptr<StartupWizard> CreateStartupWizard(QWidget* parent) = 0;
};
