/*
 * Searches style folders for files by tag or name and signals each match from the worker thread.
 * Go first collects all paths, then reads tags, tests them with Matches and loads the preview for
 * matches alone, so the costlier read is spared for the rest. The abort flag is polled between
 * steps.
 */
#include "styles/GraphicStyleSearchThread.h"

#include "styles/GraphicStyle.h"

#include <QDirIterator>
#include <QFileInfo>

CGraphicStyleSearchThread::CGraphicStyleSearchThread(QStringList folders, QString text, std::uint64_t cookie)
    : m_cookie(cookie), m_text(std::move(text)), m_folders(std::move(folders))
{
}

// The worker has to end here, while the signals, the folder list and this class's overrides still
// exist.
CGraphicStyleSearchThread::~CGraphicStyleSearchThread() { AbortAndWait(); }

bool CGraphicStyleSearchThread::Matches(const QString& text, const QStringList& tags, const QString& path)
{
    // Tags "Red" and "Glow" on a file named Neon give "red,glow,neon", so "glow,neon" matches
    // across the comma. An empty text matches every file.
    const QString subject = (tags.join(QLatin1Char(',')) + QLatin1Char(',') + QFileInfo(path).completeBaseName()).toLower();
    return subject.contains(text);
}

void CGraphicStyleSearchThread::Go()
{
    QStringList paths;
    const QStringList pattern{QStringLiteral("*.") + QLatin1String(CGraphicStyle::kFileExtension)};
    for (const QString& folder : m_folders) {
        QStringList inFolder;
        QDirIterator it(folder, pattern, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            inFolder << it.next();
        // Sorting within each folder makes the result repeatable yet keeps the order of the
        // folders.
        inFolder.sort();
        paths << inFolder;
        if (IsAborting())
            return;
    }
    for (const QString& path : paths) {
        QStringList tags;
        if (!CGraphicStyle::ReadFileTags(path, tags) || !Matches(m_text, tags, path))
            continue;
        CGraphicStyleSearchNotify notify;
        if (IsAborting())
            return;
        if (!CGraphicStyle::ReadFilePreview(path, &notify.m_preview))
            continue;
        notify.m_path = path;
        notify.m_cookie = m_cookie;
        notify.m_sender = this;
        m_searchSignal(notify);
        if (IsAborting())
            return;
    }
}

void CGraphicStyleSearchThread::OnExit() { m_finishedSignal(m_cookie); }
