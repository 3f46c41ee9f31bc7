/*
 * Renders single spreads on worker threads, into a JPEG file or into a bitmap kept for a preview.
 * Both workers take the document's render lock through CDocumentFrameLock, draw with a
 * CVantilDataSource that lives on the stack, and note its address under m_sourceLock only while it
 * draws. The export job encodes after the render lock is released, so saving doesn't hold up
 * edits. The preview stores its bitmap under a lock of its own and then tells its owner.
 */
#include "exchange/SpreadExportThread.h"

#include "document/VantilDoc.h"
#include "exchange/FilterManager.h"
#include "exchange/VantilDataSource.h"
#include "platform/common/OCFileName.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// What shared spreads are written as, whatever the settings name.
constexpr int kSharedJpegQuality = 87;
constexpr auto kFrameLockPoll = std::chrono::milliseconds(5);

} // namespace

// ---- The frame lock ----

CDocumentFrameLock::CDocumentFrameLock(CVantilDoc* document, const OCWorkerThread* worker) : m_document(document)
{
    if (!document)
        return;
    OCCriticalSection& lock = document->GetRenderDataLock();
    // Polls instead of blocking, so that an aborted worker stops waiting at the next 5 ms turn.
    // Without a worker the wait lasts until the lock is free. A null document or an abort leaves
    // m_held false, so callers test IsHeld before they draw.
    while (!(m_held = lock.TryLock())) {
        if (worker && worker->IsAborting())
            return;
        std::this_thread::sleep_for(kFrameLockPoll);
    }
}

CDocumentFrameLock::~CDocumentFrameLock()
{
    if (m_held)
        m_document->GetRenderDataLock().Unlock();
}

// ---- Spread export ----

CSpreadExportThread::CSpreadExportThread(CVantilDoc* document, int spreadIndex, const OrvexGDI::Filter::tagExportInfo& settings,
                                         const QString&, int index)
    : m_index(index)
    , m_document(document)
    , m_spreadIndex(spreadIndex)
    , m_settings(settings)
{
}

CSpreadExportThread::~CSpreadExportThread()
{
    // Waits here, while this class's members and overrides still exist: Go and OnAbort use them on
    // the worker, and the base destructor runs only after they are gone.
    AbortAndWait();
}

void CSpreadExportThread::SetFileName(const QString& path)
{
    OC_VERIFY(!m_running.load());
    const std::lock_guard lock(m_nameLock);
    m_fileName = path;
}

QString CSpreadExportThread::GetFileName() const
{
    const std::lock_guard lock(m_nameLock);
    return m_fileName;
}

bool CSpreadExportThread::InitInstance()
{
    m_running = false;
    return OCWorkerThread::InitInstance();
}

void CSpreadExportThread::ExitInstance()
{
    m_running = false;
    OCWorkerThread::ExitInstance();
}

void CSpreadExportThread::Go()
{
    m_finished = false;
    m_running = true;
    {
        const std::lock_guard lock(m_nameLock);
        if (m_fileName.isEmpty())
            m_fileName = OCFileName::GetNewTempFileName(QStringLiteral("jpg"));
    }
    ExportSpread();
    m_running = false;
    m_finished = true;
    // Fired last, so that a slot finds IsFinished true and the file name and Succeeded settled.
    m_finishedSignal(this);
}

void CSpreadExportThread::ExportSpread()
{
    CPtr<OrvexGDI::CLtBitmap> bitmap;
    {
        const CDocumentFrameLock frame(m_document, this);
        if (!frame.IsHeld())
            return;
        CVantilDataSource source(m_document, m_spreadIndex, m_settings);
        {
            const std::lock_guard lock(m_sourceLock);
            m_source = &source;
        }
        bitmap = source.RenderBitmap(m_settings);
        // Withdrawn before the source dies at the end of this block. Locals go in reverse order:
        // this guard, then the source, then the frame lock, so the source is destroyed with the
        // document still locked.
        const std::lock_guard lock(m_sourceLock);
        m_source = nullptr;
    }
    if (!bitmap)
        return;
    m_succeeded = GetFilterManager().Save(bitmap.get(), GetFileName(), OrvexGDI::ContainerFormat::Jpeg, -1, kSharedJpegQuality);
}

void CSpreadExportThread::OnAbort()
{
    // Held across the Abort call, so that ExportSpread can't clear the pointer and destroy the
    // source in the middle of it.
    const std::lock_guard lock(m_sourceLock);
    if (m_source)
        m_source->Abort();
}

// ---- Spread preview ----

CSpreadPreviewThread::CSpreadPreviewThread(ISpreadPreviewThreadOwner* owner, CVantilDoc* document, int spreadIndex,
                                           const ExportOptions& options)
    : m_owner(owner)
    , m_document(document)
    , m_spreadIndex(spreadIndex)
    , m_options(options)
{
}

CSpreadPreviewThread::~CSpreadPreviewThread()
{
    AbortAndWait();
}

CPtr<OrvexGDI::CLtBitmap> CSpreadPreviewThread::GetBitmap() const
{
    const std::lock_guard lock(m_resultLock);
    return m_result;
}

ExportOptions CSpreadPreviewThread::CellOptions(const CSize& cell, const CSize& spreadUnits)
{
    ExportOptions options;
    options.dpi = 96.0;
    options.yDpi = -1.0;
    options.transparent = false;
    options.pixelFormat = Kernel::SupportedFormat::GetTypeFromBitsPerPixel(24, 1);
    options.formatGuid = OrvexGDI::ContainerFormat::Png;
    options.area = 0;
    CSize size = cell;
    if (spreadUnits.cx > 0 && spreadUnits.cy > 0 && cell.cx > 0 && cell.cy > 0) {
        // The smaller ratio makes the whole spread fit: 400 x 100 units in a 100 x 100 cell give
        // min(0.25, 1) and so 100 x 25 pixels. A very thin spread keeps at least one pixel: 1000 x
        // 1 units would give 100 x 0 and becomes 100 x 1. When a side is zero or negative, the
        // cell's size is used as it is.
        const double scale = std::min(double(cell.cx) / spreadUnits.cx, double(cell.cy) / spreadUnits.cy);
        size = CSize(std::max<LONG>(1, LONG(spreadUnits.cx * scale)), std::max<LONG>(1, LONG(spreadUnits.cy * scale)));
    }
    options.SetSize(size);
    return options;
}

void CSpreadPreviewThread::Go()
{
    CPtr<OrvexGDI::CLtBitmap> bitmap;
    {
        const CDocumentFrameLock frame(m_document, this);
        if (frame.IsHeld()) {
            CVantilDataSource source(m_document, m_spreadIndex, m_options);
            source.SetOutputRendering(false);
            {
                const std::lock_guard lock(m_sourceLock);
                m_source = &source;
            }
            bitmap = source.RenderBitmap(m_options);
            const std::lock_guard lock(m_sourceLock);
            m_source = nullptr;
        }
    }
    if (bitmap)
        bitmap->SetColourDepth(Kernel::SupportedFormat::BitsPerPixel(m_options.pixelFormat));
    {
        // Stored before the owner is told, so that GetBitmap called from the notification returns
        // this run's result. It is null when the frame lock wasn't held or the render failed.
        const std::lock_guard lock(m_resultLock);
        m_result = bitmap;
    }
    if (m_owner)
        m_owner->OnSpreadPreviewReady();
}

// The frame being drawn is completed; the abort takes effect when Go returns, so the owner still gets it.
void CSpreadPreviewThread::OnAbort()
{
}
