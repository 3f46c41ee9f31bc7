#include "view/DocumentRendererThread.h"

#include "platform/common/OCTimer.h"
#include "platform/kernel/Verify.h"

CDocumentRendererThread::CDocumentRendererThread(IDocumentRenderHost& host) : m_host(host) {}

CDocumentRendererThread::~CDocumentRendererThread()
{
    // Before the members go: the pass must not outlive them.
    AbortAndWait();
}

void CDocumentRendererThread::Run()
{
    if (!OC_VERIFY(m_host.CanRenderPass())) {
        // No callback: the view's next poll finds the worker gone and completes the pass as aborted.
        Abort();
        m_host.PostRenderComplete();
        return;
    }
    RenderPass();
}

void CDocumentRendererThread::OnAbort()
{
    m_host.AbortDrawing();
}

void CDocumentRendererThread::RenderPass()
{
    if (!OC_VERIFY(m_host.LockOverlayLayer())) {
        Abort();
        m_host.PostRenderComplete();
        return;
    }
    if (IsAborting()) {
        m_host.UnlockOverlayLayer();
        EndPass();
        return;
    }
    if (!OC_VERIFY(m_host.LockDocumentLayer())) {
        m_host.UnlockOverlayLayer();
        Abort();
        m_host.PostRenderComplete();
        return;
    }
    if (IsAborting()) {
        m_host.UnlockDocumentLayer();
        m_host.UnlockOverlayLayer();
        EndPass();
        return;
    }
    m_host.RenderOverlayLayer();
    m_host.UnlockOverlayLayer();

    m_host.ArmPresentTimer();
    if (m_host.IsWireframe()) {
        OCTimer timer;
        timer.Start();
        m_host.RenderDocumentLayer();
        m_lastRenderMs = timer.Stop();
    } else {
        m_host.RenderDocumentLayer();
    }
    m_host.UnlockDocumentLayer();
    EndPass();
}

void CDocumentRendererThread::EndPass()
{
    // The state first: the notice may be taken at once, and it completes the pass only when the pass says it
    // has ended.
    if (m_callbacks.load()) {
        if (IsAborting())
            m_host.OnRenderAborted();
        else
            m_host.OnRenderFinished();
    }
    m_host.PostRenderComplete();
}
