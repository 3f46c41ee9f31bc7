/*
 * Runs the single help window: a search field above a splitter with a list of found topics and a
 * browser pane. ShowPage creates or reuses the window, loads a page and remembers its folder,
 * which is the folder that Search looks through. Typing and calls to Search take the same path:
 * FindTopics reads the folder's pages and the list is filled with titles that carry their page's
 * path. Choosing a row passes that path to OpenFound, which loads the page. Closing deletes the
 * window, and the shared guarded pointer then turns null.
 */
#include "app/HelpWindow.h"

#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/ui/WebBrowser2.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kHelpWindowWidth = 860;
constexpr int kHelpWindowHeight = 620;
constexpr int kFoundListWidth = 220;
constexpr unsigned kIdsSearchHelp = 63550;
constexpr unsigned kIdsNoTopicFound = 63551;
constexpr unsigned kIdsFoundTopics = 63552;
// The item data under this role is the page's path. An item without it is not a topic, which
// GetFoundTitles and OpenFound both rely on.
constexpr int kPageRole = Qt::UserRole;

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

struct HelpTopic {
    QString page;
    QString title;
    QString text;   // what a person reads of the page, lower case
};

HelpTopic ReadTopic(const QString& page)
{
    QFile file(page);
    // The empty page path in this result tells FindTopics to leave the file out.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    QString title = document.metaInformation(QTextDocument::DocumentTitle).simplified();
    // A page without a title goes by its file name less the last suffix: "print.setup.html"
    // becomes "print.setup".
    if (title.isEmpty())
        title = QFileInfo(page).completeBaseName();
    // The title is put in front of the body, so a word that stands only in the title is found as
    // well. The lower case must match that of the search words in FindTopics.
    return {page, title, (title + QLatin1Char(' ') + document.toPlainText()).toLower()};
}

} // namespace

CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(OCVersionString::Expand(QStringLiteral("%=ProductName% Help")));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("helpSearch"));
    m_search->setPlaceholderText(LoadResString(kIdsSearchHelp));
    m_search->setAccessibleName(LoadResString(kIdsSearchHelp));
    m_search->setClearButtonEnabled(true);
    auto* split = new QSplitter(Qt::Horizontal, this);
    m_found = new QListWidget(split);
    m_found->setObjectName(QStringLiteral("helpFound"));
    m_found->setAccessibleName(LoadResString(kIdsFoundTopics));
    // The list stays hidden until there is a search, and the pages have the full width till then.
    m_found->hide();
    m_pages = new CWebBrowser2(split);
    m_pages->setObjectName(QStringLiteral("helpPages"));
    // Pane 1, the pages, takes the extra width when the window grows. The starting split is 220
    // for the list and 860 - 220 = 640 for the pages.
    split->setStretchFactor(1, 1);
    split->setSizes({kFoundListWidth, kHelpWindowWidth - kFoundListWidth});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_search);
    layout->addWidget(split, 1);
    resize(kHelpWindowWidth, kHelpWindowHeight);
    QObject::connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { Search(text); });
    QObject::connect(m_found, &QListWidget::itemClicked, this,
                     [this](QListWidgetItem* item) { OpenFound(m_found->row(item)); });
    QObject::connect(m_found, &QListWidget::itemActivated, this,
                     [this](QListWidgetItem* item) { OpenFound(m_found->row(item)); });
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
    // Owned by the main window, so that it goes when the program's window does; asked for from a modal dialog,
    // by that dialog, since the dialog would otherwise keep a person's hands off it until it closes.
    QWidget* modal = QApplication::activeModalWidget();
    // The help window may itself be the active modal widget, and the comparison keeps it from
    // becoming its own parent.
    QWidget* owner = modal && modal != window ? modal : HelpParentWidget();
    if (!window)
        window = new CHelpWindow(owner);
    else if (window->parentWidget() != owner)
        window->setParent(owner, Qt::Window);
    if (!window->m_pages->Navigate(file.absoluteFilePath()))
        return false;
    // Set only after the page has loaded, and nowhere else: pages reached later through links or
    // the topic list do not change the folder searched.
    window->m_folder = file.absolutePath();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

QString CHelpWindow::GetPage() const
{
    const QUrl location = m_pages->GetLocationURL();
    // A local page is given as a plain file path, anything else as the text of its URL.
    return location.isLocalFile() ? location.toLocalFile() : location.toString();
}

QStringList CHelpWindow::FindTopics(const QString& folder, const QString& search)
{
    // Everything but letters, digits and underscores separates words: "Line-Style, 2" gives
    // "line", "style" and "2". A search of punctuation alone leaves no words and finds nothing.
    const QStringList words = search.toLower().split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts);
    if (words.isEmpty() || folder.isEmpty())
        return {};
    std::vector<HelpTopic> found;
    const QDir pages(folder);
    for (const QString& name : pages.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        HelpTopic topic = ReadTopic(pages.filePath(name));
        // Words match anywhere in the text, also inside longer words: "line style" finds a page
        // that says "outline styles". Subfolders are not searched.
        if (!topic.page.isEmpty() && std::all_of(words.begin(), words.end(), [&topic](const QString& word) {
                return topic.text.contains(word);
            }))
            found.push_back(std::move(topic));
    }
    // Being stable, the sort keeps pages with equal titles in the order of their file names.
    std::stable_sort(found.begin(), found.end(), [](const HelpTopic& a, const HelpTopic& b) {
        return QString::localeAwareCompare(a.title, b.title) < 0;
    });
    QStringList result;
    for (const HelpTopic& topic : found)
        result << topic.page;
    return result;
}

void CHelpWindow::Search(const QString& search)
{
    // Text that was typed is already in the field and goes straight on. A caller's text is put
    // there first, so field and list agree.
    if (m_search->text() != search) {
        m_search->setText(search);   // comes back here through textChanged
        return;
    }
    m_found->clear();
    if (search.trimmed().isEmpty()) {
        m_found->hide();
        return;
    }
    // FindTopics returns paths alone, so each page found is read once more for its title.
    for (const QString& page : FindTopics(m_folder, search)) {
        auto* item = new QListWidgetItem(ReadTopic(page).title, m_found);
        item->setData(kPageRole, page);
    }
    if (m_found->count() == 0) {
        auto* none = new QListWidgetItem(LoadResString(kIdsNoTopicFound), m_found);
        // Without flags the line can be neither selected nor activated, and it carries no page
        // path.
        none->setFlags(Qt::NoItemFlags);
    }
    m_found->show();
}

QStringList CHelpWindow::GetFoundTitles() const
{
    QStringList titles;
    for (int row = 0; row < m_found->count(); ++row)
        if (!m_found->item(row)->data(kPageRole).toString().isEmpty())
            titles << m_found->item(row)->text();
    return titles;
}

bool CHelpWindow::OpenFound(int row)
{
    // item() gives null for a row out of range, which ends as an empty path and false, just as the
    // "no topic" line does.
    const QListWidgetItem* item = m_found->item(row);
    const QString page = item ? item->data(kPageRole).toString() : QString();
    if (page.isEmpty() || !m_pages->Navigate(page))
        return false;
    // The first word searched for is shown where it stands on the page.
    const QStringList words = m_search->text().split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts);
    if (!words.isEmpty())
        m_pages->find(words.front());
    return true;
}
