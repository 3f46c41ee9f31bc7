#pragma once
// CDocumentRendererThread: the one worker of a view that draws its document. A pass, prepared on the
// user-interface thread, redraws the damaged parts of the overlay layer, then the document layer, posts its
// end to the view and reports finished or aborted. The worker writes only its output layers and its own
// figures; what it reads of the document is held still by the document's render lock, taken for it.
#include "platform/common/OCReusableWorkerThread.h"

#include <atomic>

// What a pass asks of its view. Called on the worker unless marked otherwise.
class IDocumentRenderHost {
public:
    virtual ~IDocumentRenderHost() = default;

    // The view has a document and a tile model.
    virtual bool CanRenderPass() const = 0;
    // The layers' render contexts, locked for the worker; false when the context is missing.
    virtual bool LockOverlayLayer() = 0;
    virtual void UnlockOverlayLayer() = 0;
    virtual bool LockDocumentLayer() = 0;
    virtual void UnlockDocumentLayer() = 0;
    // Redraws the overlay layer's damaged rectangles, then the document layer's invalid region.
    virtual void RenderOverlayLayer() = 0;
    virtual void RenderDocumentLayer() = 0;
    // The wireframe path draws the document layer through the classic contexts: its time is measured.
    virtual bool IsWireframe() const = 0;
    // Partial output of the document layer is on its way: arms the first presentation.
    virtual void ArmPresentTimer() = 0;
    // Tells the user-interface thread that a pass ended (posted; any end, abort included), after the pass has
    // reported finished or aborted. Whatever acts on it runs later, never inside this call.
    virtual void PostRenderComplete() = 0;
    virtual void OnRenderFinished() = 0;
    virtual void OnRenderAborted() = 0;
    // Stops the drawing of both layers at the next object (any thread).
    virtual void AbortDrawing() = 0;
};

class CDocumentRendererThread : public OCReusableWorkerThread {
public:
    // host must outlive the worker; the owner stops the worker before it destroys either.
    explicit CDocumentRendererThread(IDocumentRenderHost& host);
    ~CDocumentRendererThread() override;

    // Callbacks off: the pass ends without OnRenderFinished or OnRenderAborted (any thread).
    void SetCallbacks(bool on) { m_callbacks = on; }
    bool GetCallbacks() const { return m_callbacks.load(); }
    // Milliseconds of the last wireframe pass (any thread).
    double GetLastRenderTime() const { return m_lastRenderMs.load(); }

protected:
    void Run() override;
    void OnAbort() override;
    virtual void RenderPass();

private:
    void EndPass();

    IDocumentRenderHost& m_host;
    std::atomic<bool> m_callbacks{true};
    std::atomic<double> m_lastRenderMs{0.0};
};
