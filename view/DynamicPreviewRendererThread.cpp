#include "view/DynamicPreviewRendererThread.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"

namespace {

constexpr int kPreviewNoDrawLimit = 0x7fffffff;

} // namespace

CDynamicPreviewRendererThread::CDynamicPreviewRendererThread(IDynamicPreviewHost& host) : m_host(host) {}

CDynamicPreviewRendererThread::~CDynamicPreviewRendererThread()
{
    AbortAndWait();
}

void CDynamicPreviewRendererThread::Run()
{
    const CSize size = m_host.GetPreviewSize();
    m_host.SetPreviewState(1);
    if (!m_context) {
        m_context = std::make_unique<OrvexGDI::CAlphaBitmapRC>();
        m_abortTarget = m_context.get();
    }
    OrvexGDI::CAlphaBitmapRC& context = *m_context;
    context.GetLockedRC();
    if (context.GetSize() == size && context.GetBitmap()) {
        context.Reset();
        context.Clear(0, 0);
    } else {
        context.Create(CSize(std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1)), 32);
        ++m_createCount;
    }
    m_host.PrepareContext(context);
    context.SetAbortDraw(false);
    context.SetTruncateDrawCount(kPreviewNoDrawLimit);
    context.SetDrawDeviceToAlpha(true);
    // An abort that came before the flag was cleared still counts.
    if (IsAborting())
        context.Abort();

    m_host.RenderPreview(context);
    if (IsAborting()) {
        m_host.SetPreviewObjects(nullptr, nullptr);
    } else {
        CPtr<OrvexGDI::CLtBitmap> alpha = context.GetAlphaBitmap();
        m_host.SetPreviewObjects(context.DetachLtBitmap(), alpha);
    }
    m_host.SetPreviewState(2);
    context.UnlockRenderContext();
}

void CDynamicPreviewRendererThread::OnAbort()
{
    if (OrvexGDI::CAlphaBitmapRC* context = m_abortTarget.load()) {
        context->Abort();
        context->SetTruncateDrawCount(0);
    }
}
