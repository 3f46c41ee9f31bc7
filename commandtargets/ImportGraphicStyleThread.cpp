/*
 * Imports a folder of graphic styles on a progress thread and then posts the result to a
 * replaceable finished handler, which by default opens the output folder.
 */
#include "commandtargets/ImportGraphicStyleThread.h"

#include "platform/common/OCInUIThread.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace {

void OpenOutputFolder(const GraphicStyleImport::Result& result, const QString& outputRoot)
{
    if (!result.cancelled)
        QDesktopServices::openUrl(QUrl::fromLocalFile(outputRoot));
}

// One handler serves the whole program. It has no lock, so it should be set on the UI thread,
// where the posted call reads it.
CImportGraphicStyleThread::Finished& FinishedHandler()
{
    static CImportGraphicStyleThread::Finished handler = &OpenOutputFolder;
    return handler;
}

} // namespace

// Returns the replaced handler so that a caller can put it back later; an empty one restores the
// default.
CImportGraphicStyleThread::Finished CImportGraphicStyleThread::SetFinishedHandler(Finished handler)
{
    Finished previous = std::move(FinishedHandler());
    FinishedHandler() = handler ? std::move(handler) : Finished(&OpenOutputFolder);
    return previous;
}

QString CImportGraphicStyleThread::DefaultOutputRoot()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Styles"));
}

CImportGraphicStyleThread::CImportGraphicStyleThread(QWidget* owner, const QString& source, const QString& outputRoot)
    : OCProgressThread(owner), m_source(source), m_outputRoot(outputRoot)
{
}

CImportGraphicStyleThread::~CImportGraphicStyleThread()
{
    // The body reads this class's members: it stops before they go.
    AbortAndWait();
}

void CImportGraphicStyleThread::Go()
{
    OCProgressThread::Go();
    SetTitle(QStringLiteral("Import Instant Effects"));
    SetLine(1, QStringLiteral("Importing..."));
    GraphicStyleImport::Progress progress;
    // The import polls this, so both the user's cancel and the destructor's abort can end it.
    progress.cancelled = [this] { return HasUserCancelled() || IsAborting(); };
    progress.status = [this](const QString& text) { SetLine(2, text); };
    progress.progress = [this](int done, int total) { SetProgress(done, total); };
    QDir().mkpath(m_outputRoot);
    const GraphicStyleImport::Result result = GraphicStyleImport::ImportFolder(m_source, m_outputRoot, progress);
    // Captures copies and not this, since the thread object may be gone when the call runs. A
    // cancelled import is posted as well, and the handler in force at that moment receives it.
    OCInUIThreadPost([result, root = m_outputRoot] {
        if (const Finished& handler = FinishedHandler())
            handler(result, root);
    });
}
