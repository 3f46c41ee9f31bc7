#pragma once
// IFactory: how the application makes the windows the product shapes. The product's application object
// implements it.
#include <memory>

class CMainFrame;

class IFactory {
public:
    virtual ~IFactory() = default;

    // A new main window, not yet made (LoadFrame makes it).
    virtual std::unique_ptr<CMainFrame> CreateMainFrame() = 0;
};
