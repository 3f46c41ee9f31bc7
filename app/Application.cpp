#include "app/Application.h"

#include "app/MainFrame.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCInUIThread.h"
#include "platform/common/OCModuleVersion.h"
#include "platform/common/OCVersionString.h"
#include "platform/ui/OCQtMessageResponder.h"

#include <QApplication>

Application::Application() = default;
Application::~Application() = default;

bool Application::InitInstance()
{
    OCInUIThreadInit();
    OCInstallQtMessageResponder();
    const QString company = OCVersionString(QStringLiteral("%=CompanyName%"));
    const QString product = OCVersionString(QStringLiteral("%=ProductName%"));
    const QString version = OCVersionString(QStringLiteral("%=ProductVersion%"));
    OCAppRegistry::Instance()->Init(company, QStringLiteral("Common"), product, version, QStringLiteral("Misc"));
    OCAppUserFile::Instance()->Init(QString(), company, product, version, 0);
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
