/*
 * Run starts the worker and waits in a local event loop, so the window keeps getting its events
 * while Go converts the file on the worker; OnExit then quits that loop, and Run hands back the
 * result Go stored.
 */
#include "commandtargets/TranscodingJob.h"

#include "platform/common/OCResString.h"

#include <QEventLoop>

namespace {

constexpr unsigned kTranscodingLine = 8270;   // "Transcoding video file.. Please wait."

} // namespace

CTranscodingJob::CTranscodingJob(QWidget* owner, const QString& source, const QString& target)
    : OCProgressThread(owner, false, 11, true), m_source(source), m_target(target)
{
    SetTitle(QStringLiteral("Transcoding"));
    SetLine(1, LoadResString(kTranscodingLine));
}

CTranscodingJob::~CTranscodingJob() { AbortAndWait(); }

OCVideoTranscoder::Result CTranscodingJob::Run()
{
    QEventLoop loop;
    // Set before the worker starts, because OnExit reads it.
    m_loop = &loop;
    if (!Start())
        return OCVideoTranscoder::Result::Failed;
    // The worker's end quits the loop; a quit posted before the loop runs waits for it.
    loop.exec();
    m_loop = nullptr;
    WaitUntilFinished();
    CloseWindow();
    return m_result;
}

void CTranscodingJob::Go()
{
    OCProgressThread::Go();
    // A false return tells the transcoder to stop, so Cancel and an abort take effect at the next
    // progress report.
    m_result = OCVideoTranscoder::Transcode(m_source, m_target, [this](int permille) {
        SetProgress(permille, 1000);
        return !HasUserCancelled() && !IsAborting();
    });
}

void CTranscodingJob::OnExit()
{
    OCProgressThread::OnExit();
    if (m_loop)
        QMetaObject::invokeMethod(m_loop, &QEventLoop::quit, Qt::QueuedConnection);
}
