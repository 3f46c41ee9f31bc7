#pragma once
// CHelpWindow: the program's window of local help pages, one for the whole program, beside the main window. Its
// page pane shows the installation's pages itself and leaves web addresses to the desktop's browser; the search
// field above it lists the topics of the pages' folder that hold every word typed.
#include <QString>
#include <QStringList>
#include <QWidget>

class CWebBrowser2;
class QLineEdit;
class QListWidget;

class CHelpWindow : public QWidget {
public:
    // Shows the page (a local file) in the help window, made and raised as needed. False, showing nothing new,
    // when the page is not a readable file.
    static bool ShowPage(const QString& page);
    // The open help window, or null.
    static CHelpWindow* Find();
    // The page shown.
    QString GetPage() const;

    // The pages (.html) of the folder whose text holds every word of the search, whatever their case, ordered
    // by their titles; none for a search without words.
    static QStringList FindTopics(const QString& folder, const QString& search);
    // Searches the folder of the page shown, as typing into the search field does, and lists what it found.
    void Search(const QString& search);
    // The titles of the topics listed, in their order.
    QStringList GetFoundTitles() const;
    // Shows the listed topic at that row, as a click on it does; false without one.
    bool OpenFound(int row);

private:
    explicit CHelpWindow(QWidget* parent);

    CWebBrowser2* m_pages = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_found = nullptr;
    QString m_folder;
};
