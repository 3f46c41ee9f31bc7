/*
 * Reads the previews of one category's style files and signals them one by one. Go picks an order
 * file, lets OrderStyleFiles build the list of paths, and sends a notification per readable
 * preview; OnExit then signals the end with the same cookie.
 */
#include "styles/GraphicStyleLoadThread.h"

#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleFolders.h"

#include <QDir>
#include <QFileInfo>

#include <map>

CGraphicStyleLoadThread::CGraphicStyleLoadThread(QStringList folders, QString userFolder, QString installedFolder,
                                                 QString category, QString subcategory, std::uint64_t cookie)
    : m_cookie(cookie), m_category(std::move(category)), m_subcategory(std::move(subcategory)),
      m_folders(std::move(folders)), m_userFolder(std::move(userFolder)), m_installedFolder(std::move(installedFolder))
{
}

// Go and OnExit use the members, so the thread has to end before they are destroyed.
CGraphicStyleLoadThread::~CGraphicStyleLoadThread() { AbortAndWait(); }

QStringList CGraphicStyleLoadThread::OrderStyleFiles(const QStringList& folders, const QString& relative,
                                                     const QStringList& order)
{
    // Style name -> (place in the order file or -1, path); a later folder's file wins.
    std::map<QString, std::pair<int, QString>> found;
    const QStringList pattern{QStringLiteral("*.") + QLatin1String(CGraphicStyle::kFileExtension)};
    for (const QString& base : folders) {
        // Plain concatenation, so each base folder must end with a slash.
        const QString folder = base + relative;
        for (const QString& name : QDir(folder).entryList(pattern, QDir::Files))
            found[QFileInfo(name).completeBaseName()] = {-1, folder + name};
    }
    int placed = 0;
    for (const QString& name : order) {
        // Names without a file take no place. A repeated name moves to its last place and leaves a
        // gap: A, B, A gives places 2 and 1, and slot 0 stays empty until removeAll drops it.
        if (const auto it = found.find(name); it != found.end())
            it->second.first = placed++;
    }
    QStringList result(placed);
    for (const auto& [name, entry] : found) {
        // Files the order does not mention follow the placed ones, sorted by name as the map holds
        // them.
        if (entry.first < 0)
            result << entry.second;
        else
            result[entry.first] = entry.second;
    }
    result.removeAll(QString());
    return result;
}

void CGraphicStyleLoadThread::Go()
{
    const QString relative = m_subcategory.isEmpty() ? m_category + QLatin1Char('/')
                                                     : m_category + QLatin1Char('/') + m_subcategory + QLatin1Char('/');
    const QString orderName = relative + QLatin1String(GraphicStyleFolders::kStyleOrderFile);
    QStringList order;
    // An existing user order file replaces the installed one completely; the two are not merged.
    if (QFileInfo::exists(m_userFolder + orderName))
        order = GraphicStyleFolders::ReadOrderFile(m_userFolder + orderName);
    else if (!m_installedFolder.isEmpty())
        order = GraphicStyleFolders::ReadOrderFile(QDir(m_installedFolder).filePath(orderName));
    if (IsAborting())
        return;
    const QStringList files = OrderStyleFiles(m_folders, relative, order);
    for (const QString& path : files) {
        if (IsAborting())
            return;
        CGraphicStyleLoadNotify notify;
        if (!CGraphicStyle::ReadFilePreview(path, &notify.m_preview))
            continue;
        // Asked again because reading a preview takes time, and an abort meanwhile should send no
        // more notifications.
        if (IsAborting())
            return;
        notify.m_path = path;
        notify.m_cookie = m_cookie;
        notify.m_sender = this;
        m_loadSignal(notify);
    }
}

void CGraphicStyleLoadThread::OnExit() { m_finishedSignal(m_cookie); }
