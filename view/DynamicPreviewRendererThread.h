#pragma once
// CDynamicPreviewRendererThread: draws a mouse tool's live preview (the dragged objects with their real fills)
// off the user-interface thread into an alpha bitmap of the view's size, and hands the result to the tool as
// its two preview objects. The bitmap is kept from run to run and made again only when the size changes.
#include "platform/common/OCReusableWorkerThread.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"

#include <memory>

namespace OrvexGDI {
class CAlphaBitmapRC;
class CLtBitmap;
}

// What the preview asks of its tool and view. Called on the preview worker unless marked otherwise.
class IDynamicPreviewHost {
public:
    virtual ~IDynamicPreviewHost() = default;

    // The size of the view's tool overlay (its client size).
    virtual CSize GetPreviewSize() const = 0;
    // Stores the view's preview state (0 none, 1 rendering, 2 ready) and wakes the user-interface thread.
    virtual void SetPreviewState(int state) = 0;
    // Gives the context the view's tile-to-client transform and the tool overlay's render modes.
    virtual void PrepareContext(OrvexGDI::CAlphaBitmapRC& context) = 0;
    // The tool draws its preview.
    virtual void RenderPreview(OrvexGDI::CAlphaBitmapRC& context) = 0;
    // The tool's preview objects, taken under its preview lock; nulls clear them.
    virtual void SetPreviewObjects(CPtr<OrvexGDI::CLtBitmap> bitmap, CPtr<OrvexGDI::CLtBitmap> alpha) = 0;
};

class CDynamicPreviewRendererThread : public OCReusableWorkerThread {
public:
    // host must outlive the worker.
    explicit CDynamicPreviewRendererThread(IDynamicPreviewHost& host);
    ~CDynamicPreviewRendererThread() override;

    // How often the bitmap was made (for the owner's tests of reuse).
    int GetCreateCount() const { return m_createCount.load(); }

protected:
    void Run() override;
    void OnAbort() override;

private:
    IDynamicPreviewHost& m_host;
    // Made and used by the worker; OnAbort (any thread) only raises its abort flag, which the context allows.
    std::unique_ptr<OrvexGDI::CAlphaBitmapRC> m_context;
    std::atomic<OrvexGDI::CAlphaBitmapRC*> m_abortTarget{nullptr};
    std::atomic<int> m_createCount{0};
};
