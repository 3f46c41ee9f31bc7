#pragma once
// CMotionExportJob: one movie export on a worker behind the modal export progress window, whose Cancel stops
// it. Run returns once the worker has finished; what it wrote (or that it wrote nothing) is in the result.
#include "animation/MotionExporter.h"

#include <QString>

#include <memory>

class CMotionExportProgressDlg;
class QWidget;

class CMotionExportJob {
public:
    CMotionExportJob(QWidget* owner, MotionExporter& exporter, const QString& path, int version, const CRect& pageRect);
    ~CMotionExportJob();
    CMotionExportJob(const CMotionExportJob&) = delete;
    CMotionExportJob& operator=(const CMotionExportJob&) = delete;

    // User-interface thread: runs the export behind its window until the worker is done.
    MotionExporter::Result Run();
    // As the window's Cancel; before Run, the export stops as soon as it starts.
    void Cancel();
    // The progress window's dialog (its window shows while Run runs).
    CMotionExportProgressDlg& GetProgressDlg() const { return *m_dialog; }

private:
    MotionExporter& m_exporter;
    std::unique_ptr<CMotionExportProgressDlg> m_dialog;
};
