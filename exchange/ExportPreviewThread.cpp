/*
 * The worker draws and encodes with a source on its own stack, lent to OnAbort through m_source
 * while it renders, and stores the bytes before it raises m_done and calls back.
 */
#include "exchange/ExportPreviewThread.h"

#include "exchange/SpreadExportThread.h"
#include "exchange/VantilDataSource.h"


CExportPreviewThread::CExportPreviewThread(CVantilDoc* document, int spreadIndex, const ExportOptions& options)
    : m_document(document), m_spreadIndex(spreadIndex), m_options(options)
{
}

CExportPreviewThread::~CExportPreviewThread()
{
    // Must happen here, while the members and the OnAbort override that the worker relies on still
    // exist.
    AbortAndWait();
}

QByteArray CExportPreviewThread::GetEncoded() const
{
    const std::lock_guard lock(m_resultLock);
    return m_encoded;
}

void CExportPreviewThread::Go()
{
    QByteArray encoded;
    {
        const CDocumentFrameLock frame(m_document, this);
        if (!frame.IsHeld())
            return;
        CVantilDataSource source(m_document, m_spreadIndex, m_options);
        source.SetOutputRendering(false);
        {
            const std::lock_guard lock(m_sourceLock);
            m_source = &source;
        }
        encoded = source.RenderToMemory(m_options);
        // This lock is released before source is destroyed, and m_source is null by then, so
        // OnAbort cannot reach a dead source.
        const std::lock_guard lock(m_sourceLock);
        m_source = nullptr;
    }
    if (IsAborting())
        return;
    {
        const std::lock_guard lock(m_resultLock);
        m_encoded = std::move(encoded);
    }
    m_done = true;
    if (m_ready)
        m_ready();
}

void CExportPreviewThread::OnAbort()
{
    const std::lock_guard lock(m_sourceLock);
    if (m_source)
        m_source->Abort();
}
