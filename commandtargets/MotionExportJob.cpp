/*
 * Ties an exporter to its progress window for one export. The constructor sets the target, Run
 * connects the exporter's reports to the window's bars and blocks in it, and the destructor
 * disconnects them.
 */
#include "commandtargets/MotionExportJob.h"

#include "dialogs/MotionExportProgressDlg.h"
#include "platform/common/OCMessageResponder.h"

CMotionExportJob::CMotionExportJob(QWidget* owner, MotionExporter& exporter, const QString& path, int version,
                                   const CRect& pageRect)
    : m_exporter(exporter), m_dialog(std::make_unique<CMotionExportProgressDlg>(owner))
{
    m_exporter.SetFlashTarget(path, version, pageRect);
}

CMotionExportJob::~CMotionExportJob()
{
    // The exporter outlives the job: it keeps no reports to a window that is gone.
    m_exporter.SetProgress({});
    m_exporter.SetObjectProgress({});
}

MotionExporter::Result CMotionExportJob::Run()
{
    CMotionExportProgressDlg* dialog = m_dialog.get();
    // The raw pointer stays valid while reports can come, because the job owns the dialog and
    // clears both callbacks before destroying it.
    m_exporter.SetProgress([dialog](int frame, int frames) {
        dialog->SetRange(CMotionExportProgressDlg::kFramesBarId, frames);
        dialog->SetPos(CMotionExportProgressDlg::kFramesBarId, frame);
    });
    m_exporter.SetObjectProgress([dialog](int generated, int placed, int records) {
        // Both bars share the record count as range, so with 10 records, 6 generated and 4 placed
        // they stand at 6/10 and 4/10.
        dialog->SetRange(CMotionExportProgressDlg::kGeneratingBarId, records);
        dialog->SetPos(CMotionExportProgressDlg::kGeneratingBarId, generated);
        dialog->SetRange(CMotionExportProgressDlg::kPlacingBarId, records);
        dialog->SetPos(CMotionExportProgressDlg::kPlacingBarId, placed);
    });
    if (m_dialog->RunModal(CMotionExportProgressDlg::kFlashExport, m_exporter) != IDOK)
        return MotionExporter::Result::Failed;
    const MotionExporter::Result result = m_exporter.GetJobResult();
    // A cancel that came too late, after the file was written, still counts as Written.
    if (m_dialog->IsCancelled() && result != MotionExporter::Result::Written)
        return MotionExporter::Result::Cancelled;
    return result;
}

void CMotionExportJob::Cancel() { m_dialog->Cancel(); }
