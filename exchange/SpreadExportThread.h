#pragma once
// Workers that render one spread of a document off the user-interface thread: CSpreadExportThread writes it as
// a JPEG file (one job per spread, for sharing), CSpreadPreviewThread makes a thumbnail bitmap for a grid cell.
// Each draws with its own data source while it holds the document's render lock, which edit steps take too: an
// edit waits for the frame being drawn, and no frame starts while a step is changing the document.
#include "exchange/ExportOptions.h"
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/Ptr.h"

#include <boost/signals2/signal.hpp>

#include <QString>

#include <atomic>
#include <mutex>

class CVantilDataSource;
class CVantilDoc;

namespace OrvexGDI {
class CLtBitmap;
}

class CSpreadExportThread : public OCWorkerThread {
public:
    using FinishedSignal = boost::signals2::signal<void(CSpreadExportThread*)>;

    // The settings are not copied: they must outlive the job. The text is not kept.
    CSpreadExportThread(CVantilDoc* document, int spreadIndex, const OrvexGDI::Filter::tagExportInfo& settings,
                        const QString& text = QString(), int index = -1);
    ~CSpreadExportThread() override;

    // The output file; while the job runs, a failed check (the name is still set).
    void SetFileName(const QString& path);
    // After the job: the name actually written (a new temporary .jpg when none was set).
    QString GetFileName() const;
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    bool IsFinished() const { return m_finished.load(); }
    // Whether the file was written.
    bool Succeeded() const { return m_succeeded.load(); }
    // Fired on the worker when the job is done, written or not.
    FinishedSignal& Finished() { return m_finishedSignal; }

protected:
    bool InitInstance() override;
    void ExitInstance() override;
    void Go() override;
    void OnAbort() override;
    virtual void ExportSpread();

private:
    FinishedSignal m_finishedSignal;
    int m_index;
    CVantilDoc* m_document;
    int m_spreadIndex;
    const OrvexGDI::Filter::tagExportInfo& m_settings;
    mutable std::mutex m_nameLock;   // guards m_fileName
    QString m_fileName;
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_succeeded{false};
    std::mutex m_sourceLock;         // guards m_source
    CVantilDataSource* m_source = nullptr;
};

// Told on the worker when a preview is ready (or failed).
class ISpreadPreviewThreadOwner {
public:
    virtual ~ISpreadPreviewThreadOwner() = default;
    virtual void OnSpreadPreviewReady() = 0;
};

class CSpreadPreviewThread : public OCWorkerThread {
public:
    // The options are the caller's and must outlive the thread.
    CSpreadPreviewThread(ISpreadPreviewThreadOwner* owner, CVantilDoc* document, int spreadIndex, const ExportOptions& options);
    ~CSpreadPreviewThread() override;

    // The preview, or null (any thread).
    CPtr<OrvexGDI::CLtBitmap> GetBitmap() const;

    // The options a grid cell previews with: 96 dpi, the preview rectangle shrunk to the spread's shape,
    // opaque 24-bit PNG of the whole spread.
    static ExportOptions CellOptions(const CSize& cell, const CSize& spreadUnits);

protected:
    void Go() override;
    void OnAbort() override;

private:
    ISpreadPreviewThreadOwner* m_owner;
    CVantilDoc* m_document;
    int m_spreadIndex;
    const ExportOptions& m_options;
    mutable std::mutex m_resultLock;   // guards m_result
    CPtr<OrvexGDI::CLtBitmap> m_result;
    std::mutex m_sourceLock;           // guards m_source
    CVantilDataSource* m_source = nullptr;
};

// Holds a document's render lock for a worker's frame. The wait gives up when the worker is aborted.
class CDocumentFrameLock {
public:
    CDocumentFrameLock(CVantilDoc* document, const OCWorkerThread* worker);
    ~CDocumentFrameLock();
    CDocumentFrameLock(const CDocumentFrameLock&) = delete;
    CDocumentFrameLock& operator=(const CDocumentFrameLock&) = delete;
    bool IsHeld() const { return m_held; }

private:
    CVantilDoc* m_document;
    bool m_held = false;
};
