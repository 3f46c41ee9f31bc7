#pragma once
// CWebBrowser2: the window that shows a page. It shows local pages itself (a QTextBrowser) and hands web
// addresses to the desktop's browser; it runs no scripts.
#include "platform/ui/Wnd.h"

#include <QString>

class QTextBrowser;
class QUrl;

class CWebBrowser2 : public CWnd {
public:
    CWebBrowser2();
    ~CWebBrowser2() override;

    BOOL Create(const QString& windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;
    // A local file or page is shown here; an http(s) or mail address opens in the desktop's browser. FALSE
    // when the address is neither or could not be handed on.
    BOOL Navigate(const QString& address);
    // The local page shown; empty before one.
    QUrl GetLocationUrl() const;
    QTextBrowser* GetBrowser() const;

    // Whether the address belongs to the desktop's browser.
    static bool IsRemoteAddress(const QUrl& url);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
};
