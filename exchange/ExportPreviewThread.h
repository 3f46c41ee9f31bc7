#pragma once
// CExportPreviewThread: makes one live preview of a picture export off the user-interface thread: the area of
// the options drawn and encoded in their format, so the preview shows what the file will hold and how large it
// is. It draws under the document's render lock (see CDocumentFrameLock).
#include "exchange/ExportOptions.h"
#include "platform/common/OCWorkerThread.h"

#include <QByteArray>

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

class CVantilDataSource;
class CVantilDoc;

class CExportPreviewThread : public OCWorkerThread {
public:
    // Called on the worker once the preview is made or has failed; not after an abort.
    using ReadyCallback = std::function<void()>;

    // The options are copied.
    CExportPreviewThread(CVantilDoc* document, int spreadIndex, const ExportOptions& options);
    ~CExportPreviewThread() override;

    // Set before Start.
    void SetReadyCallback(ReadyCallback ready) { m_ready = std::move(ready); }
    // After the callback: the encoded picture (empty when it could not be made) (any thread).
    QByteArray GetEncoded() const;
    bool IsDone() const { return m_done.load(); }

protected:
    void Go() override;
    void OnAbort() override;

private:
    CVantilDoc* m_document;
    int m_spreadIndex;
    const ExportOptions m_options;
    ReadyCallback m_ready;
    mutable std::mutex m_resultLock;   // guards m_encoded
    QByteArray m_encoded;
    std::atomic<bool> m_done{false};
    std::mutex m_sourceLock;           // guards m_source
    CVantilDataSource* m_source = nullptr;
};
