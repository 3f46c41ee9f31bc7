#pragma once
// CTranscodingJob: one video converted to Flash video on a worker behind a modal progress window ("Transcoding
// video file.. Please wait.") whose Cancel stops it. Run returns once the worker has finished; a cancelled or
// failed conversion leaves no target file.
#include "platform/ui/OCProgressThread.h"
#include "platform/video/VideoTranscoder.h"

#include <QString>

class CTranscodingJob : public OCProgressThread {
public:
    CTranscodingJob(QWidget* owner, const QString& source, const QString& target);
    ~CTranscodingJob() override;

    // User-interface thread: starts the worker and serves the window until the worker is done.
    OCVideoTranscoder::Result Run();

protected:
    void Go() override;
    void OnExit() override;

private:
    QString m_source;
    QString m_target;
    OCVideoTranscoder::Result m_result = OCVideoTranscoder::Result::Failed;
    class QEventLoop* m_loop = nullptr;
};
