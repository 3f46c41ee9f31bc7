#pragma once
// CMotionExportJob: one movie export on a worker behind a modal progress window whose Cancel stops it. Run
// returns once the worker has finished; what it wrote (or that it wrote nothing) is in the result.
#include "animation/MotionExporter.h"
#include "platform/ui/OCProgressThread.h"

#include <QString>

class CMotionExportJob : public OCProgressThread {
public:
    CMotionExportJob(QWidget* owner, MotionExporter& exporter, const QString& path, int version, const CRect& pageRect);
    ~CMotionExportJob() override;

    // User-interface thread: starts the worker and serves the window until the worker is done.
    MotionExporter::Result Run();

protected:
    void Go() override;
    void OnExit() override;
    void OnAbort() override;

private:
    MotionExporter& m_exporter;
    QString m_path;
    int m_version;
    CRect m_pageRect;
    MotionExporter::Result m_result = MotionExporter::Result::Failed;
    class QEventLoop* m_loop = nullptr;
};
