#include "app/Application.h"

#include "app/MainFrame.h"
#include "platform/common/OCModuleVersion.h"
#include "platform/ui/OCQtMessageResponder.h"

#include <QApplication>

Application::Application() = default;
Application::~Application() = default;

bool Application::InitInstance()
{
    OCInstallQtMessageResponder();
    m_mainFrame = std::make_unique<CMainFrame>();
    m_mainFrame->show();
    return true;
}

int Application::Run()
{
    return QApplication::exec();
}

int Application::ExitInstance(int loopResult)
{
    m_mainFrame.reset();
    return loopResult;
}

QString GetVersionText()
{
    return OCModuleVersion::GetFullProductName();
}
