// The view's cross-fade: when solo mode or the clipped display changes what the whole view shows, the new
// picture is rendered at once and the old one fades into it on the window.
#include "view/ui/VantilView.h"

#include "platform/gdi/LtBitmap.h"
#include "view/CrossFade.h"
#include "view/ui/ViewRenderer.h"

#include <QGuiApplication>

namespace {

class CViewCrossFadeHost : public ICrossFadeHost {
public:
    CViewCrossFadeHost(CVantilView& view, CViewRenderer& renderer) : m_view(view), m_renderer(renderer) {}

    void BeginToolChange() override { m_view.BeginToolChange(); }
    void EndToolChange(bool contextBar) override { m_view.EndToolChange(contextBar); }
    void SetWaitCursor(bool on) override
    {
        if (on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    }
    CPtr<OrvexGDI::CLtBitmap> ClonePresentBitmap() override { return m_renderer.ClonePresentBitmap(); }
    void RenderAndWait(int ms) override { m_renderer.RenderAndWait(ms); }
    CPtr<OrvexGDI::CLtBitmap> CopyRenderedPicture() override { return m_renderer.CopyRenderedPicture(); }
    void ShowFrame(const OrvexGDI::CLtBitmap& frame) override { m_renderer.ShowFadeFrame(frame); }
    void ClearTrackedRect() override { m_view.ClearTrackedRect(); }

private:
    CVantilView& m_view;
    CViewRenderer& m_renderer;
};

} // namespace

void CVantilView::CrossFadeRedraw()
{
    if (!m_renderer)
        return;
    CRect client;
    GetClientRect(&client);
    // Without a picture on screen there is nothing to fade from: an ordinary redraw.
    if (client.IsRectEmpty() || !GetDocument()) {
        RedrawAll();
        return;
    }
    CViewCrossFadeHost host(*this, *m_renderer);
    RunCrossFade(host);
}
