#include "commandtargets/MotionExportJob.h"

#include "platform/common/OCResString.h"

#include <QEventLoop>
#include <QMetaObject>

namespace {
constexpr unsigned kExportProgressTitle = 4550;
}

CMotionExportJob::CMotionExportJob(QWidget* owner, MotionExporter& exporter, const QString& path, int version,
                                   const CRect& pageRect)
    : OCProgressThread(owner, false, 11, true), m_exporter(exporter), m_path(path), m_version(version), m_pageRect(pageRect)
{
    SetTitle(LoadResString(kExportProgressTitle));
}

CMotionExportJob::~CMotionExportJob()
{
    AbortAndWait();
}

MotionExporter::Result CMotionExportJob::Run()
{
    QEventLoop loop;
    m_loop = &loop;
    if (!Start())
        return MotionExporter::Result::Failed;
    // The worker's end quits the loop; a quit posted before the loop runs waits for it.
    loop.exec();
    m_loop = nullptr;
    WaitUntilFinished();
    CloseWindow();
    return m_result;
}

void CMotionExportJob::Go()
{
    OCProgressThread::Go();
    m_exporter.SetProgress([this](int frame, int frames) {
        SetProgress(frame, frames);
        if (HasUserCancelled())
            m_exporter.Abort();
    });
    m_result = m_exporter.RunFlashExport(m_path, m_version, m_pageRect);
    if (HasUserCancelled() && m_result != MotionExporter::Result::Written)
        m_result = MotionExporter::Result::Cancelled;
}

void CMotionExportJob::OnExit()
{
    OCProgressThread::OnExit();
    if (m_loop)
        QMetaObject::invokeMethod(m_loop, &QEventLoop::quit, Qt::QueuedConnection);
}

void CMotionExportJob::OnAbort()
{
    m_exporter.Abort();
}
