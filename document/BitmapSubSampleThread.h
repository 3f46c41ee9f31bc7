#pragma once
// BitmapSubSampleThread: the background worker that makes sub-sampled display bitmaps of large pictures. The
// document hands it batches of requests; it works on its own thread and hands results back to the document
// (CVantilDoc::OnSubSampleFinished) on the user-interface thread, never touching the document itself.
#include "platform/kernel/Ptr.h"

#include <QtGlobal>

#include <functional>
#include <vector>

class CBaseDo;

// One request: an object and how far to sub-sample (a lower level asks for more detail).
struct SubSampleJob {
    CPtr<CBaseDo> object;
    quint8 level = 0;
};

// One result: the object and what gives it its new bitmap; apply runs on the user-interface thread and says
// whether the object changed.
struct SubSampleResult {
    CPtr<CBaseDo> object;
    std::function<bool(CBaseDo&)> apply;
};

class BitmapSubSampleThread {
public:
    virtual ~BitmapSubSampleThread() = default;

    // Any thread.
    virtual bool IsExecuting() const = 0;
    // Takes a batch and starts working on it; called only while not executing.
    virtual void Start(std::vector<SubSampleJob> jobs) = 0;
    // Stops the batch being worked on; its results are never handed back.
    virtual void Abort() = 0;
    // Forgets the jobs of the batch it was given.
    virtual void ClearJobs() = 0;
};
