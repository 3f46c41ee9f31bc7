#include "app/MivoApplication.h"

#include "app/MivoMainFrame.h"

MivoApplication::MivoApplication() = default;

MivoApplication::~MivoApplication() = default;

std::unique_ptr<CMainFrame> MivoApplication::CreateMainFrame()
{
    return std::make_unique<MivoMainFrame>();
}
