#pragma once
// CHelpWindow: the program's window of local help pages, one for the whole program, beside the main window. Its
// page pane shows the installation's pages itself and leaves web addresses to the desktop's browser.
#include <QWidget>

class CWebBrowser2;

class CHelpWindow : public QWidget {
public:
    // Shows the page (a local file) in the help window, made and raised as needed. False, showing nothing new,
    // when the page is not a readable file.
    static bool ShowPage(const QString& page);
    // The open help window, or null.
    static CHelpWindow* Find();
    // The page shown.
    QString GetPage() const;

private:
    explicit CHelpWindow(QWidget* parent);

    CWebBrowser2* m_pages = nullptr;
};
