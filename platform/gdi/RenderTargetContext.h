#pragma once
// The base of the program's draw contexts on the newer path (counted): the target drawn into, the flag that
// stops the drawing, and the rendering mode (1 screen, 2 output quality).
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

namespace OrvexGDI {

class RenderTargetContext : public virtual Kernel::CRefCount {
public:
    RenderTargetContext(CPtr<IRenderTarget> target, CPtr<AbortFlag> abort);
    ~RenderTargetContext() override;

    const CPtr<IRenderTarget>& GetRenderTarget() const { return m_target; }
    void SetRenderTarget(CPtr<IRenderTarget> target) { m_target = std::move(target); }
    const CPtr<AbortFlag>& GetAbortFlag() const { return m_abort; }
    // The context's own flag, or the target's.
    bool IsAborting() const;
    int GetRenderingMode() const { return m_mode; }
    void SetRenderingMode(int mode) { m_mode = mode; }
    // Pictures are drawn as outlined boxes with their file names (a fast draft of the page).
    bool GetDrawPictureBoxes() const { return m_pictureBoxes; }
    void SetDrawPictureBoxes(bool on) { m_pictureBoxes = on; }
    // A context like this one (the program's contexts copy their options).
    virtual CPtr<RenderTargetContext> Clone() const;

private:
    CPtr<IRenderTarget> m_target;
    CPtr<AbortFlag> m_abort;
    int m_mode = 1;
    bool m_pictureBoxes = false;
};

} // namespace OrvexGDI

using OrvexGDI::RenderTargetContext;
