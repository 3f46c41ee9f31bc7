#include "app/HelpWindow.h"

#include "platform/common/OCVersionString.h"
#include "platform/ui/WebBrowser2.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QFileInfo>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kHelpWindowWidth = 720;
constexpr int kHelpWindowHeight = 560;

QPointer<CHelpWindow>& TheHelpWindow()
{
    static QPointer<CHelpWindow> window;
    return window;
}

QWidget* HelpParentWidget()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetWidget() : nullptr;
}

} // namespace

CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(OCVersionString::Expand(QStringLiteral("%=ProductName% Help")));
    m_pages = new CWebBrowser2(this);
    m_pages->setObjectName(QStringLiteral("helpPages"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    resize(kHelpWindowWidth, kHelpWindowHeight);
}

CHelpWindow* CHelpWindow::Find()
{
    return TheHelpWindow().data();
}

bool CHelpWindow::ShowPage(const QString& page)
{
    const QFileInfo file(page);
    if (page.isEmpty() || !file.isFile() || !file.isReadable())
        return false;
    QPointer<CHelpWindow>& window = TheHelpWindow();
    // Made with the main window as its owner, so that it goes when the program's window does.
    if (!window)
        window = new CHelpWindow(HelpParentWidget());
    if (!window->m_pages->Navigate(file.absoluteFilePath()))
        return false;
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

QString CHelpWindow::GetPage() const
{
    const QUrl location = m_pages->GetLocationURL();
    return location.isLocalFile() ? location.toLocalFile() : location.toString();
}
