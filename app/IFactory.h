#pragma once
// IFactory: the windows that the product makes in place of the engine's own. The application asks it for its
// main frame while it starts.
#include <memory>

class CMainFrame;

class IFactory {
public:
    virtual ~IFactory() = default;

    // A new main frame, not yet loaded.
    virtual std::unique_ptr<CMainFrame> CreateMainFrame() = 0;
};
