#pragma once
// CViewRenderer: the rendering machinery of one drawing view. It holds the view's back buffers (the screen
// drawing engine and the present bitmap), its render schedule, its one renderer worker and the render timer,
// and plays the three roles they ask of the view: the schedule's host, the worker's host and the engine's
// client.
//
// Threads: the engine calls RenderBackground and RenderForeground from the worker's tiles; they read only the
// pass snapshot, which the user-interface thread writes while no pass runs (between StartRender's
// synchronisation and the launch) and the document, which the render lock holds still for the pass.
// m_presentBitmap, m_presentOverlay and m_painter belong to the user-interface thread. The worker draws the
// overlay layer and the wireframe back buffer holding their render-context locks; the user-interface thread
// takes those only between passes or for a short copy. m_renderLock guards the quick-render set (never held
// with another lock); m_exportPreviewLock guards the export-preview picture. Lock order: the document's render
// lock, the view's transform lock, the engine's own locks and the render contexts' locks.
#include "platform/common/OCCriticalSection.h"
#include "platform/gdi/Renderer.h"
#include "platform/gdi/ScreenDrawingClient.h"
#include "platform/gdi/ScreenRC.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/gdi/ScreenDrawing.h"
#include "render/ClippedModeView.h"
#include "view/DocumentRendererThread.h"
#include "render/DrawContext.h"
#include "view/RenderClock.h"
#include "view/RenderSchedule.h"
#include "view/RenderSettings.h"

#include <QImage>
#include <QObject>
#include <QTimer>

#include <memory>
#include <mutex>
#include <vector>

class CBaseDo;
class CDesignGuideLayer;
class ExportOptions;
class CLayer;
class CSelection;
class CSpread;
class CSnapGrid;
class CVantilScreenRC;
class CVantilView;
class OCCriticalSection;
class QPainter;

namespace OrvexGDI {
class CLtBitmap;
}

class CViewRenderer : public IRenderScheduleHost,
                      public IDocumentRenderHost,
                      public OrvexGDI::ScreenDrawingClient,
                      public OrvexGDI::CRenderer {
public:
    CViewRenderer(CVantilView& view, OCCriticalSection& transformLock);
    ~CViewRenderer() override;
    CViewRenderer(const CViewRenderer&) = delete;
    CViewRenderer& operator=(const CViewRenderer&) = delete;

    // A run that nobody watches (a regression script run without a window): views draw nothing while their
    // documents change, so commands never wait for a pass; a script draws what it asks for by itself.
    static void SetScreenDrawingSuspended(bool suspended);
    static bool IsScreenDrawingSuspended();

    CRenderSchedule& Schedule() { return m_schedule; }
    const ViewRenderSettings& GetSettings() const { return m_settings; }
    double GetLastRenderTime() const { return m_worker.GetLastRenderTime(); }

    // Back buffers of the client size (at least 1 by 1); nothing of them is current afterwards.
    void ResizeBackBuffers(const CSize& client);
    // The view transform changed: a pure scroll keeps what was rendered, anything else forgets it. Until the
    // next pass has drawn everything, the last picture stands in, moved or scaled (a turn shows none).
    void OnViewTransformChanged();
    // Paints the presented picture into the painter; false when there is none to show, so the caller fills.
    bool PaintInto(QPainter& painter);
    // Whether the picture PaintInto shows covers the whole client; where it does not, the caller paints first.
    bool PresentCoversClient() const;
    // Copies and shows what the worker has drawn so far: the view's paint entry.
    void PresentNow();

    // ---- Overlay layer, quick-render set, export preview (user-interface thread unless said) ----
    // The current spread's design-guide or web layer holds objects.
    bool HasOverlayContent() const;
    // Whether the last pass found an export overlay active on a spread it drew.
    bool IsExportOverlayActive() const { return m_exportOverlayActive; }
    // The objects the next pass draws alone over the kept document layer; null or empty: a whole pass.
    void SetQuickRenderSet(std::unique_ptr<CSelection> set);
    bool HasQuickRenderSet() const;
    // Forgets the export-preview picture; the next pass in export-preview mode makes it again.
    void DropExportPreviewBitmap();
    // The picture's size in pixels; 0 by 0 when there is none.
    CSize GetExportPreviewBitmapSize() const;
    // In export-preview mode (and not in solo mode), one pixel of the picture covers more than 8 device pixels
    // across the current spread's pages under viewToDevice.
    bool IsPixelGridVisible(const O2DLtGeneral& viewToDevice) const;

    // ---- Cross-fade (user-interface thread) ----
    // A copy of the picture shown now; null when there is none.
    CPtr<OrvexGDI::CLtBitmap> ClonePresentBitmap() const;
    // Forgets both layers, starts a pass and waits up to ms for the worker; the pass's notice completes it.
    void RenderAndWait(int ms);
    // Takes everything the back buffers hold now into the present bitmap and returns it.
    CPtr<OrvexGDI::CLtBitmap> CopyRenderedPicture();
    // Paints frame at the client's top left at once, in place of the presented picture.
    void ShowFadeFrame(const OrvexGDI::CLtBitmap& frame);

    // ---- IRenderScheduleHost ----
    bool IsUIThread() const override;
    bool IsDocumentReady() const override;
    bool IsViewBusy() const override;
    QRect GetClientViewRect() const override;
    bool HasBackBuffers() const override;
    bool IsRenderAreaCurrent(const QRect& renderArea) const override;
    bool IsBackBufferScaleCurrent() const override;
    bool IsBackBufferTransformCurrent() const override;
    void LockDocumentRender() override;
    void UnlockDocumentRender(bool flush) override;
    QRect SyncBackBufferTransforms() override;
    bool SetPassRegions(const QRegion& document, const QRegion& overlay) override;
    void ClearPassRegions() override {}
    void SetWorkerCallbacks(bool on) override { m_worker.SetCallbacks(on); }
    bool LaunchWorker() override { return m_worker.Start(); }
    void AbortWorker() override { m_worker.Abort(); }
    bool IsWorkerExecuting() const override { return m_worker.IsExecuting(); }
    bool IsWorkerAborting() const override { return m_worker.IsAborting(); }
    bool WaitForWorker(int ms) override { return m_worker.WaitUntilFinished(ms); }
    void DeleteQuickRenderSet() override;
    bool IsEditRedrawPending() const override { return false; }
    void CopyDocumentLayer() override;
    void Present() override;
    void StartRenderTimer(int periodMs) override;
    void KillRenderTimer() override;
    void OnToolRenderAborted() override {}
    // The current tool's preview: started or dropped when its overlay is stale.
    bool UpdateToolDynamicPreview() override;

    // ---- IDocumentRenderHost (worker) ----
    bool CanRenderPass() const override;
    bool LockOverlayLayer() override;
    void UnlockOverlayLayer() override;
    bool LockDocumentLayer() override;
    void UnlockDocumentLayer() override;
    void RenderOverlayLayer() override;
    void RenderDocumentLayer() override;
    bool IsWireframe() const override { return m_pass.wireframe; }
    void ArmPresentTimer() override { m_schedule.ArmPresentTimer(); }
    void PostRenderComplete() override;
    void OnRenderFinished() override { m_schedule.OnRenderFinished(); }
    void OnRenderAborted() override { m_schedule.OnRenderAborted(); }
    void AbortDrawing() override;

    // ---- ScreenDrawingClient (worker tiles) ----
    void RenderBackground(const CPtr<OrvexGDI::IRenderTarget>& target,
                          const CPtr<OrvexGDI::AbortFlag>& abort) override;
    void RenderForeground(const CPtr<OrvexGDI::IRenderTarget>& target,
                          const CPtr<OrvexGDI::AbortFlag>& abort) override;

    // ---- CRenderer: the classic path of the wireframe display (worker) ----
    void Render(OrvexGDI::CRenderContextStack* stack) override { RenderToStack(stack); }
    // Draws the desk, the pages and the document (or, with a quick-render set, the set alone) on the stack.
    void RenderToStack(OrvexGDI::CRenderContextStack* stack);

private:
    void MakeBackBuffers(const CSize& client);

    // What a pass draws, fixed on the user-interface thread before the pass starts.
    struct PassSpread {
        int index;
        O2DLtGeneral spreadToView;
        // The overlay layers and, when one is active there, the export overlay (drawn alone of its layer).
        CPtr<CLayer> webLayer;
        CPtr<CDesignGuideLayer> designLayer;
        CPtr<CBaseDo> activeExportOverlay;
    };
    // What the objects of a pass ask of the view (clipped mode, solo mode), as it was when the pass began.
    class PassClipView : public IClippedModeView {
    public:
        bool IsClippedMode() const override { return clipped; }
        CSpread* GetCurrentSpread() const override { return spread; }
        CRect GetCurrentPagesRect() const override;
        int GetRotation() const override { return rotation; }
        O2DLtGeneral GetSpreadToScreenTransform() const override { return spreadToScreen; }
        bool IsSoloModeActive() const override { return solo; }

        bool clipped = false;
        bool solo = false;
        CSpread* spread = nullptr;
        int rotation = 0;
        O2DLtGeneral spreadToScreen;
    };

    struct PassSnapshot {
        std::vector<PassSpread> spreads;
        PassClipView clipView;
        // In solo mode the isolated group is all the document layer shows, on its own spread.
        CPtr<CBaseDo> soloGroup;
        CSpread* soloSpread = nullptr;
        CBaseDrawContext options;
        CRect deskInView;
        COLORREF desk = 0xB4B4B4;
        bool wireframe = false;
        bool exportPreview = false;
        int exportSpread = -1;
        std::shared_ptr<const ExportOptions> exportOptions;   // in export-preview mode
        // The document's grid as it was when the pass began; null while the grid is hidden.
        std::shared_ptr<const CSnapGrid> grid;
        bool gridBehind = true;   // drawn on the paper under the objects, else over them
    };

    CRect ClientRect() const;
    CPtr<CDrawContext> MakeDrawContext(const CPtr<OrvexGDI::IRenderTarget>& target,
                                       const CPtr<OrvexGDI::AbortFlag>& abort) const;
    // A tool shows a preview while the selection is one export overlay alone.
    bool IsExportOverlayPreviewed() const;
    // The wireframe back buffer exists, at the client size, exactly while the pass draws wireframe.
    void MatchWireframeBuffer(const CRect& client);
    static void SnapshotOverlayLayers(PassSpread& spread, const CSpread& source);
    void DrawOverlaySpreads(OrvexGDI::CRenderContextStack* stack);
    // Takes the quick-render set away for the pass that draws it (under m_renderLock); null for none or an
    // empty one.
    std::shared_ptr<CSelection> TakeQuickRenderSet();
    // Exports the shown spread with the current export settings and decodes the result (worker).
    void UpdateExportPreviewBitmap();
    CPtr<OrvexGDI::CLtBitmap> ExportPreviewBitmap() const;
    void RenderExportPreview(const CPtr<OrvexGDI::IRenderTarget>& target, const PassSpread& spread) const;
    void RenderPixelGrid(const CPtr<OrvexGDI::IRenderTarget>& target, const PassSpread& spread) const;
    // The pass's grid over the visible part of the spread's pages, in the spread's world transform.
    void RenderGrid(OrvexGDI::IRenderTarget& target, const PassSpread& spread) const;
    // Page hints, page margins and the guides of the spread and its pages, as the pass's options show them.
    void RenderDecorations(CDrawContext& context, const PassSpread& spread) const;

    CVantilView& m_view;
    OCCriticalSection& m_transformLock;
    const ViewRenderSettings m_settings;
    const CSteadyRenderClock m_clock;
    OrvexGDI::ScreenDrawing m_engine;
    // The overlay layer (design-guide and web layers), transparent where they draw nothing.
    OrvexGDI::CScreenRC m_overlayRC;
    // The document layer in the wireframe display, drawn through the classic path.
    std::unique_ptr<CVantilScreenRC> m_wireRC;
    QImage m_presentOverlay;              // the overlay as it was at the last presentation
    bool m_exportOverlayActive = false;   // user-interface thread
    mutable OCCriticalSection m_renderLock;
    std::shared_ptr<CSelection> m_quickRenderSet;    // m_renderLock
    std::shared_ptr<CSelection> m_passQuickSet;      // the running pass's (worker)
    mutable std::mutex m_exportPreviewLock;
    CPtr<OrvexGDI::CLtBitmap> m_exportPreviewBitmap;   // m_exportPreviewLock
    bool m_exportPreviewTried = false;                 // m_exportPreviewLock; a failure is not retried
    O2DLtGeneral m_bufferViewToClient;   // the transform the back buffers were drawn with (user-interface thread)
    bool m_presentSuspended = false;     // user-interface thread
    PassSnapshot m_pass;                 // written between passes, read by the pass
    CPtr<OrvexGDI::CLtBitmap> m_presentBitmap;
    O2DLtGeneral m_presentViewToClient;   // the transform the present bitmap was drawn with
    // Client pixels the engine has drawn since the present bitmap last took them; all of them after a resize
    // or a scroll of the engine's pixels (user-interface thread).
    QRegion m_uncopied;
    bool m_uncopiedAll = true;
    bool m_backBuffersDeferred = false;   // user-interface thread: sized while not shown, made by the next pass
    QPainter* m_painter = nullptr;       // set while the view paints
    const OrvexGDI::CLtBitmap* m_fadeFrame = nullptr;   // set while a cross-fade frame is painted
    bool m_painted = false;
    QObject m_noticeContext;
    QTimer m_renderTimer;
    CRenderSchedule m_schedule;
    CDocumentRendererThread m_worker;    // last: stopped before anything it uses goes
};
