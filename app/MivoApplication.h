#pragma once
// MivoApplication: the product's application object. It turns the engine's Application into Mivora: the
// product's own services, commands and start flows.
#include "app/Application.h"

class MivoApplication : public Application {
public:
    MivoApplication();
    ~MivoApplication() override;
};
