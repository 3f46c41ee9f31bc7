#pragma once
// MivoApplication: the product's application object. It turns the engine's Application into Mivora: the
// product's own services, commands and start flows, and the product's windows through its factory.
#include "app/Application.h"
#include "app/IFactory.h"

class MivoApplication : public Application, public IFactory {
public:
    MivoApplication();
    ~MivoApplication() override;

    // IFactory: the product's main window.
    std::unique_ptr<CMainFrame> CreateMainFrame() override;
};
