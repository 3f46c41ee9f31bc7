/*
 * Draws a view's picture into back buffers on a worker and shows it in the viewport. On the UI
 * thread the buffers are first brought to the view's transform and everything the pass draws with
 * is fixed in a snapshot; then the damaged regions are set. The worker draws the overlay and the
 * document from that snapshot, the document through the tile engine or a wireframe buffer, and
 * posts its completion back. Finished pixels are copied into a present bitmap that keeps the
 * transform it was drawn at, so painting can shift or scale it while the view is ahead of the
 * buffers. Separate locks guard the buffer transform, the quick-render set and the export preview.
 */
#include "view/ui/ViewRenderer.h"

#include "document/DesignGuideLayer.h"
#include "document/Guides.h"
#include "document/Page.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "exchange/FilterManager.h"
#include "exchange/VantilDataSource.h"
#include "objects/ContainerDo.h"
#include "objects/ExportOverlayDo.h"
#include "objects/NodeScope.h"
#include "platform/common/OCCriticalSection.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/kernel/System.h"
#include "platform/kernel/Verify.h"
#include "view/PixelGrid.h"
#include "document/Selection.h"
#include "commands/SoloModeManager.h"
#include "render/SnapGrid.h"
#include "render/VantilScreenRC.h"
#include "view/ViewSpaces.h"
#include "document/UIThreadNotice.h"
#include "view/ui/VantilView.h"

#include <atomic>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <QTransform>
#include <QWidget>

#include <cmath>

namespace {

constexpr int kViewTileSize = 650;
constexpr double kScaleTolerance = 1e-6;
constexpr double kTransformTolerance = 1e-4;
constexpr double kViewRectLimit = 1 << 30;

// Leaves the translation out, so a scrolled view still has the same scale while a zoomed or turned
// one does not.
bool SameViewScale(const O2DLtBase& a, const O2DLtBase& b)
{
    return std::abs(a.GetM11() - b.GetM11()) <= kScaleTolerance && std::abs(a.GetM12() - b.GetM12()) <= kScaleTolerance &&
           std::abs(a.GetM21() - b.GetM21()) <= kScaleTolerance && std::abs(a.GetM22() - b.GetM22()) <= kScaleTolerance;
}

// The bounding box of rect mapped through transform, in doubles and clamped to int range.
CRect MapRectBounds(const CRect& rect, const O2DLtGeneral& transform)
{
    // All four corners are mapped because under a turn any of them can become an extreme. The
    // sides are rounded outwards so that partly covered pixels count: 10.2 to 19.1 becomes 10 to
    // 20.
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const int x : {rect.left, rect.right}) {
        for (const int y : {rect.top, rect.bottom}) {
            O2DDblPoint p(x, y);
            transform.ApplyTo(p);
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
    }
    // The limit lies within int range, so the cast stays defined however far out a corner is
    // mapped.
    const auto clampInt = [](double v) { return static_cast<int>(std::clamp(v, -kViewRectLimit, kViewRectLimit)); };
    return CRect(clampInt(std::floor(left)), clampInt(std::floor(top)), clampInt(std::ceil(right)),
                 clampInt(std::ceil(bottom)));
}

QRect ToQRect(const CRect& rect)
{
    if (rect.IsRectEmpty())
        return {};
    // CRect's right and bottom lie just outside the rectangle, QRect's corner is its last pixel:
    // (0, 0, 100, 50) ends at (99, 49) and is still 100 by 50. The way back adds the 1 again.
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// What maps the pixels drawn at one view transform onto the client at another; none when it cannot be undone.
std::optional<O2DLtGeneral> ClientChangeBetween(const O2DLtGeneral& before, const O2DLtGeneral& now)
{
    // Goes from the old client back to the view and from there to the new client, so the order of
    // the two steps matters. A zoom from 2 to 3 gives a scale of 1.5.
    std::optional<O2DLtGeneral> difference = before.GetInverse();
    if (difference)
        *difference += now;
    return difference;
}

// The translation from the back buffers' transform to now, in whole pixels; none when more than a move changed.
std::optional<CSize> PureScrollBetween(const O2DLtGeneral& buffer, const O2DLtGeneral& now)
{
    const std::optional<O2DLtGeneral> difference = ClientChangeBetween(buffer, now);
    if (!difference || !difference->IsTranslation())
        return std::nullopt;
    // Pixels can be shifted by whole steps only: a move of 30.4 becomes 30, and one below half a
    // pixel becomes 0.
    return CSize(static_cast<int>(std::lround(difference->GetM13())), static_cast<int>(std::lround(difference->GetM23())));
}

// The present picture's pixels onto the client now: a move, or a move and a scale per axis; none for a turn.
std::optional<QTransform> PresentToClientBetween(const O2DLtGeneral& present, const O2DLtGeneral& now)
{
    if (const std::optional<CSize> scroll = PureScrollBetween(present, now))
        return QTransform::fromTranslate(scroll->cx, scroll->cy);   // whole pixels, so that the picture stays crisp
    const std::optional<O2DLtGeneral> difference = ClientChangeBetween(present, now);
    constexpr double kSkew = 1e-9;
    // A quarter turn shows in the skew terms, but a half turn has none and is caught by its
    // negative scales.
    if (!difference || std::abs(difference->GetM12()) > kSkew || std::abs(difference->GetM21()) > kSkew
        || difference->GetM11() <= 0 || difference->GetM22() <= 0)
        return std::nullopt;
    return QTransform(difference->GetM11(), 0, 0, difference->GetM22(), difference->GetM13(), difference->GetM23());
}

} // namespace

// Members are initialised in the order of their declaration, and the schedule reads
// m_settings.intervals, so m_settings must stay declared before m_schedule.
CViewRenderer::CViewRenderer(CVantilView& view, OCCriticalSection& transformLock)
    : m_view(view), m_transformLock(transformLock),
      m_settings(ViewRenderSettings::Read(CPreferences::Instance(), Kernel::GetNumberOfCPUsWithAffinity())),
      m_schedule(*this, m_clock, m_settings.intervals, transformLock), m_worker(*this)
{
    m_engine.SetClient(this);
    m_engine.SetWantSeparateBackground(true);
    // With m_noticeContext as the receiver the tick runs on that object's thread, and the
    // connection ends with it.
    QObject::connect(&m_renderTimer, &QTimer::timeout, &m_noticeContext, [this] { m_schedule.OnTimer(); });
}

CViewRenderer::~CViewRenderer()
{
    // The worker uses this object's members, so it must have ended before they are destroyed. The
    // schedule is stopped first, then the callbacks are cut, and last the worker is waited for.
    m_schedule.StopRender(true, true);
    m_worker.SetCallbacks(false);
    m_worker.AbortAndWait();
}

// ---- Back buffers ----

CRect CViewRenderer::ClientRect() const
{
    // A view whose window is not made yet, or already gone, has no client area to draw.
    CRect client;
    if (m_view.GetWidget())
        m_view.GetClientRect(&client);
    return client;
}

void CViewRenderer::ResizeBackBuffers(const CSize& client)
{
    // A running pass draws into the buffers that are about to be replaced, so it is stopped first.
    m_schedule.StopRender(true, true);
    // A view not shown yet is sized several times while its frame is laid out: its buffers are made once, by the
    // first pass, at the size it has then.
    m_backBuffersDeferred = !m_view.IsWindowVisible();
    // Nothing is allocated yet. HasBackBuffers counts this state as having buffers, which lets the
    // first pass start; SyncBackBufferTransforms then makes them.
    if (m_backBuffersDeferred) {
        m_uncopiedAll = true;
        m_schedule.ForgetRenderedAreas();
        return;
    }
    MakeBackBuffers(client);
}

void CViewRenderer::MakeBackBuffers(const CSize& client)
{
    m_backBuffersDeferred = false;
    {
        const std::lock_guard lock(m_transformLock);
        // An empty client still gets buffers of 1 by 1, so that their size is never zero once they
        // are made.
        const CRect area(0, 0, std::max<LONG>(client.cx, 1), std::max<LONG>(client.cy, 1));
        m_engine.Create(area.Size());
        // Engine, overlay and wireframe buffer take the same area and the same transform under one
        // lock, so a reader of m_bufferViewToClient sees them agree.
        m_bufferViewToClient = m_view.GetViewToClient();
        m_engine.SetViewTransform(m_bufferViewToClient);
        m_overlayRC.SetRect(area);
        m_overlayRC.SetViewTransform(m_bufferViewToClient);
        // The old overlay picture belongs to the former size; a null image is skipped when
        // painting.
        m_presentOverlay = QImage();
        if (m_wireRC) {
            m_wireRC->SetRect(area);
            m_wireRC->SetViewTransform(m_bufferViewToClient);
        }
    }
    // New buffers hold nothing of the last picture, so the next copy must be a whole one and no
    // area counts as rendered.
    m_uncopiedAll = true;
    m_schedule.ForgetRenderedAreas();
}

void CViewRenderer::OnViewTransformChanged()
{
    const O2DLtGeneral now = m_view.GetViewToClient();
    // Changes within the tolerance are dropped here and start no pass.
    if (now.IsAlmostEqual(m_bufferViewToClient, kTransformTolerance))
        return;
    // Two comparisons with different bases: the schedule needs to know how far the back buffers
    // are behind, the painting how far the present bitmap is. The two transforms differ between a
    // pass's start and its copy.
    const bool scrolled = PureScrollBetween(m_bufferViewToClient, now).has_value();
    // A scroll shows the old picture moved until the pass has caught up, a zoom shows it scaled; a turn shows
    // nothing stale.
    m_presentSuspended = !PresentToClientBetween(m_presentViewToClient, now).has_value();
    m_schedule.OnViewTransformChanged(scrolled);
}

// Paints the last picture without waiting for a pass; false leaves the caller to draw something in
// its place.
bool CViewRenderer::PaintInto(QPainter& painter)
{
    // Set only for the length of ShowFadeFrame's repaint, and then shown instead of the present
    // picture.
    if (m_fadeFrame) {
        const OrvexGDI::CLtBitmap& frame = *m_fadeFrame;
        painter.drawImage(QPoint(0, 0), QImage(frame.GetRowData(0), frame.GetWidth(), frame.GetHeight(),
                                               frame.GetStride(), QImage::Format_RGB32));
        return true;
    }
    if (m_presentSuspended || !m_presentBitmap || !m_presentBitmap->IsValid() ||
        m_presentBitmap->GetBitsPerPixel() != 32)
        return false;
    // The picture is shown where the view has moved it since: scrolled, or scaled as a cheap frame until the
    // pass has drawn the new scale.
    const std::optional<QTransform> place = PresentToClientBetween(m_presentViewToClient, m_view.GetViewToClient());
    if (!place)
        return false;
    const OrvexGDI::CLtBitmap& bitmap = *m_presentBitmap;
    // The image wraps the bitmap's rows without copying them, which is why the depth was checked
    // to be 32 bits and the bitmap has to outlive the drawing.
    const QImage image(bitmap.GetRowData(0), bitmap.GetWidth(), bitmap.GetHeight(), bitmap.GetStride(),
                       QImage::Format_RGB32);
    const QTransform before = painter.transform();
    // Combined with the painter's own transform instead of replacing it, and put back afterwards
    // for whatever is painted next.
    painter.setTransform(*place, true);
    painter.drawImage(QPoint(0, 0), image);
    // The overlay layer is laid over only when it was drawn at the picture's transform and has content; while
    // a tool previews the export overlay it is dragging, the preview shows the guides instead.
    if (!m_presentOverlay.isNull() && HasOverlayContent() && !IsExportOverlayPreviewed())
        painter.drawImage(QPoint(0, 0), m_presentOverlay);
    painter.setTransform(before);
    return true;
}

bool CViewRenderer::PresentCoversClient() const
{
    if (m_fadeFrame)
        return true;
    if (m_presentSuspended || !m_presentBitmap || !m_presentBitmap->IsValid())
        return false;
    const std::optional<QTransform> place = PresentToClientBetween(m_presentViewToClient, m_view.GetViewToClient());
    if (!place)
        return false;
    const CRect client = ClientRect();
    // A picture 800 wide that is scrolled 30 to the right covers 30 to 830, so a client from 0 to
    // 800 is not covered.
    const QRectF shown = place->mapRect(QRectF(0, 0, m_presentBitmap->GetWidth(), m_presentBitmap->GetHeight()));
    return shown.contains(QRectF(client.left, client.top, client.Width(), client.Height()));
}

void CViewRenderer::PresentNow()
{
    m_schedule.PaintFromBackBuffer(false);
}

// ---- Overlay layer ----

bool CViewRenderer::HasOverlayContent() const
{
    const CPtr<CSpread> spread = m_view.GetCurrentSpread();
    if (!spread)
        return false;
    // A layer that exists but is empty counts as no content.
    const auto holdsObjects = [](const CLayer* layer) { return layer && layer->GetObjectCount() > 0; };
    return holdsObjects(spread->GetDesignLayer().get()) || holdsObjects(spread->GetWebLayer().get());
}

bool CViewRenderer::IsExportOverlayPreviewed() const
{
    const CSelection* selection = m_view.GetSelection();
    IViewMouseTool* tool = m_view.GetMouseTool();
    if (!tool || !selection || !selection->IsExportOverlay())
        return false;
    const std::lock_guard lock(tool->GetPreviewLock());
    return tool->GetPreviewObject1() != nullptr;
}

// ---- Cross-fade ----

CPtr<OrvexGDI::CLtBitmap> CViewRenderer::ClonePresentBitmap() const
{
    if (m_presentSuspended || !m_presentBitmap || !m_presentBitmap->IsValid())
        return nullptr;
    // A copy of its own, which later passes do not change, unlike the bitmap CopyRenderedPicture
    // hands out.
    return m_presentBitmap->Clone();
}

void CViewRenderer::RenderAndWait(int ms)
{
    m_schedule.InvalidateAll(true);
    m_schedule.WaitForRender(ms);
}

CPtr<OrvexGDI::CLtBitmap> CViewRenderer::CopyRenderedPicture()
{
    if (m_engine.GetSize().cx <= 0)
        return nullptr;
    {
        // The bitmap and the transform it was drawn at change together; PaintInto would otherwise
        // place the picture wrongly.
        const std::lock_guard lock(m_transformLock);
        m_engine.CopyToBitmap(m_presentBitmap, nullptr, 255);
        m_presentViewToClient = m_bufferViewToClient;
        m_presentSuspended = false;
    }
    // This is the present bitmap itself and not a copy, so a later copy from the buffers may
    // change it.
    return m_presentBitmap;
}

void CViewRenderer::ShowFadeFrame(const OrvexGDI::CLtBitmap& frame)
{
    if (!frame.IsValid() || frame.GetBitsPerPixel() != 32)
        return;
    QWidget* viewport = m_view.GetViewport();
    if (!viewport)
        return;
    m_fadeFrame = &frame;
    // repaint() paints before it returns, where update() would only queue a paint. The frame is
    // borrowed, so the pointer is cleared straight after.
    viewport->repaint();
    m_fadeFrame = nullptr;
}

// ---- IRenderScheduleHost ----

bool CViewRenderer::UpdateToolDynamicPreview()
{
    IViewMouseTool* tool = m_view.GetMouseTool();
    return tool && tool->UpdateDynamicPreview();
}

bool CViewRenderer::IsUIThread() const
{
    // The notice context lives on the thread that made it, which is taken as the UI thread.
    return QThread::currentThread() == m_noticeContext.thread();
}

namespace {
// One switch for all views of the process, atomic because it is read and written without a lock.
std::atomic<bool> s_viewScreenDrawingSuspended {false};
} // namespace

void CViewRenderer::SetScreenDrawingSuspended(bool suspended) { s_viewScreenDrawingSuspended = suspended; }

bool CViewRenderer::IsScreenDrawingSuspended() { return s_viewScreenDrawingSuspended.load(); }

// A document that is not ready keeps its redraw pending: no pass starts.
bool CViewRenderer::IsDocumentReady() const
{
    const CVantilDoc* document = m_view.GetDocument();
    return !IsScreenDrawingSuspended() && document && !document->IsBusy();
}

bool CViewRenderer::IsViewBusy() const
{
    return m_view.IsBusy();
}

// The client area in view units. Under a turn this is the bounding box of the turned client,
// larger than what is seen.
QRect CViewRenderer::GetClientViewRect() const
{
    const CRect client = ClientRect();
    if (client.IsRectEmpty())
        return {};
    return ToQRect(MapRectBounds(client, m_view.GetClientToView()));
}

bool CViewRenderer::IsRenderAreaCurrent(const QRect& renderArea) const
{
    // An exact comparison: any scroll, zoom or resize that changes the rectangle makes a pass's
    // area outdated.
    return renderArea == GetClientViewRect();
}

bool CViewRenderer::IsBackBufferScaleCurrent() const
{
    const std::lock_guard lock(m_transformLock);
    // A buffer that is only scrolled away still counts as current here;
    // IsBackBufferTransformCurrent compares the translation as well.
    return SameViewScale(m_bufferViewToClient, m_view.GetViewToClient());
}

bool CViewRenderer::IsBackBufferTransformCurrent() const
{
    const std::lock_guard lock(m_transformLock);
    return m_bufferViewToClient.IsAlmostEqual(m_view.GetViewToClient(), kTransformTolerance);
}

void CViewRenderer::LockDocumentRender()
{
    if (CVantilDoc* document = m_view.GetDocument())
        document->LockRenderData();
}

void CViewRenderer::UnlockDocumentRender(bool flush)
{
    CVantilDoc* document = m_view.GetDocument();
    if (!document)
        return;
    if (flush)
        document->UnlockRenderDataAndSubSample();
    else
        document->UnlockRenderData();
}

// Starts a pass on the UI thread and returns the client area in view units. It replaces m_pass and
// may replace m_wireRC, both of which the worker uses without a lock, so no pass may be running.
QRect CViewRenderer::SyncBackBufferTransforms()
{
    // A quick pass draws over pixels that are where they were; after any move they must all be drawn. (The
    // render lock is never taken with the transform lock.)
    if (m_backBuffersDeferred)
        MakeBackBuffers(ClientRect().Size());
    if (!m_view.GetViewToClient().IsAlmostEqual(m_bufferViewToClient, kTransformTolerance))
        DeleteQuickRenderSet();
    const std::lock_guard lock(m_transformLock);
    const O2DLtGeneral now = m_view.GetViewToClient();
    // After a pure scroll the drawn pixels are kept and shifted, so only the uncovered strip needs
    // drawing: a move of (0, -40) shifts the picture up and leaves 40 rows at the bottom. A zoom
    // or turn gives no value here and shifts nothing.
    if (const std::optional<CSize> scroll = PureScrollBetween(m_bufferViewToClient, now)) {
        if (scroll->cx != 0 || scroll->cy != 0) {
            m_engine.Scroll(scroll->cx, scroll->cy, 4);
            m_overlayRC.Scroll(scroll->cx, scroll->cy);
            if (m_wireRC)
                m_wireRC->Scroll(scroll->cx, scroll->cy);
            // The shift moved pixels outside the noted regions too, so a copy by regions would
            // miss them.
            m_uncopiedAll = true;
        }
    }
    m_engine.SetViewTransform(now);
    m_overlayRC.SetViewTransform(now);
    m_bufferViewToClient = now;
    // This clears the flag only: PaintInto still turns down a picture from before a turn, as no
    // placement exists for it.
    m_presentSuspended = false;

    // The pass's snapshot: every transform and option it draws with is fixed here, on this thread.
    const QRect clientInView = GetClientViewRect();
    // Starting from an empty snapshot keeps the last pass's grid, solo group and spreads out of
    // this one.
    m_pass = PassSnapshot();
    m_view.SetupDrawContext(m_pass.options);
    m_pass.wireframe = m_view.GetDisplayMode() == 0;
    // Solo mode takes precedence over the export preview.
    m_pass.exportPreview = m_view.IsDynamicPreviewOn() && !m_view.IsSoloModeActive();
    m_pass.exportSpread = m_view.GetCurrentSpreadIndex();
    // The settings as they are now: the dialogs change them on this thread, between passes.
    if (m_pass.exportPreview)
        m_pass.exportOptions = std::make_shared<const ExportOptions>(GetFilterManager().GetExportOptions());
    // Reads m_pass.wireframe, so it has to come after the display mode is taken. A newly made
    // buffer has no view transform yet and gets it next.
    MatchWireframeBuffer(ClientRect());
    if (m_wireRC)
        m_wireRC->SetViewTransform(now);
    const CPtr<CSpread> shown = m_view.GetCurrentSpread();
    m_pass.clipView.clipped = m_view.IsClippedMode();
    m_pass.clipView.solo = m_view.IsSoloModeActive();
    m_pass.clipView.spread = shown.get();
    m_pass.clipView.rotation = m_view.GetRotation();
    m_pass.clipView.spreadToScreen = m_view.GetSpreadToScreenTransform(m_view.GetCurrentSpreadIndex(), true);
    if (m_view.IsSoloModeActive()) {
        if (const CPtr<CContainerDo> group = m_view.GetSoloMode()->GetSoloContainer()) {
            // The counted pointer keeps the group alive while the worker draws it.
            m_pass.soloGroup = CPtr<CBaseDo>(group.get());
            m_pass.soloSpread = group->GetSpread();
        }
    }
    const CPreferences* preferences = CPreferences::Instance();
    if (const CSnapGrid* grid = m_view.GetSnapGrid(); grid && preferences->GetGridEnabled()) {
        // The grid is copied, so that changing its settings during the pass does not reach the
        // worker.
        m_pass.grid = std::make_shared<const CSnapGrid>(*grid);
        m_pass.gridBehind = preferences->GetGridBehind();
    }
    m_pass.desk = m_view.GetDeskColour(false);
    m_pass.deskInView = MapRectBounds(ClientRect(), m_view.GetClientToView());
    const CViewSpaces spaces = m_view.GetSpaces();
    if (spaces.IsUsable() && !clientInView.isEmpty()) {
        // QRect's last pixel becomes CRect's outer edge, hence the added 1.
        const CRect viewRect(clientInView.left(), clientInView.top(), clientInView.right() + 1,
                             clientInView.bottom() + 1);
        for (const int index : spaces.GetSpreadsInRect(viewRect)) {
            // The view's spread layout can still list spreads an undo has just taken away: they are not drawn.
            const CPtr<CSpread> source = m_view.GetDocument()->GetSpread(index);
            if (!source)
                continue;
            // The transform is fixed here with the index; the layers start as null and are filled
            // in by the next call.
            PassSpread spread{index, m_view.GetSpreadToTileTransform(index, true), nullptr, nullptr, nullptr};
            SnapshotOverlayLayers(spread, *source);
            m_pass.spreads.push_back(std::move(spread));
        }
    }
    // Read by the export-overlay commands; decided here, on this thread, never by the worker.
    m_exportOverlayActive = std::any_of(m_pass.spreads.begin(), m_pass.spreads.end(),
                                        [](const PassSpread& spread) { return spread.activeExportOverlay; });
    return clientInView;
}

void CViewRenderer::SnapshotOverlayLayers(PassSpread& spread, const CSpread& source)
{
    spread.webLayer = CPtr<CLayer>(source.GetWebLayer().get());
    spread.designLayer = source.GetDesignLayer();
    if (!spread.designLayer)
        return;
    for (const CPtr<CBaseDo>& object : spread.designLayer->GetObjects()) {
        const auto* overlay = dynamic_cast<const CExportOverlayDo*>(object.get());
        // The first masked overlay becomes the active one and ends the search, so further masked
        // ones have no effect.
        if (overlay && overlay->IsMasked()) {
            spread.activeExportOverlay = object;
            return;
        }
    }
}

void CViewRenderer::MatchWireframeBuffer(const CRect& client)
{
    // Outside wireframe mode the buffer is given up; CopyDocumentLayer and SetPassRegions take a
    // null m_wireRC as the sign to use the engine.
    if (!m_pass.wireframe) {
        m_wireRC.reset();
        return;
    }
    const CRect area(0, 0, std::max<LONG>(client.Width(), 1), std::max<LONG>(client.Height(), 1));
    // A buffer of the right size is kept with its pixels, so that a scroll or a quick pass can
    // build on them.
    if (m_wireRC && m_wireRC->GetRect() == area)
        return;
    // The buffer keeps a pointer into m_pass. That stays good across passes because m_pass is
    // assigned in place and does not move.
    m_wireRC = std::make_unique<CVantilScreenRC>(&m_pass.clipView, true);
    m_wireRC->SetRect(area);
}

bool CViewRenderer::HasBackBuffers() const
{
    return m_backBuffersDeferred || (m_engine.GetSize().cx > 0 && m_overlayRC.GetSize().cx > 0);
}

// Hands the damaged areas, given in view units, to the buffers in client pixels. It needs the
// snapshot of SyncBackBufferTransforms and has to run before the worker starts; false means that
// there is nothing to draw into.
bool CViewRenderer::SetPassRegions(const QRegion& document, const QRegion& overlay)
{
    if (!HasBackBuffers() || (m_pass.wireframe && !m_wireRC))
        return false;
    const O2DLtGeneral viewToClient = m_view.GetViewToClient();
    const auto toClient = [&viewToClient](const QRect& rect) {
        return MapRectBounds(CRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1), viewToClient);
    };
    // Regions left over from an aborted pass are dropped before the new ones are added.
    if (m_wireRC)
        m_wireRC->RemoveInvalidRegions(true);
    for (const QRect& rect : document) {
        const CRect client = toClient(rect);
        if (m_wireRC)
            m_wireRC->AddInvalidRegion(client);
        else
            m_engine.AddInvalidDocRect(client);
        // Noted separately from the engine's own list, so that CopyDocumentLayer knows which
        // pixels of the present bitmap are out of date.
        m_uncopied += QRect(client.left, client.top, client.Width(), client.Height());
    }
    m_overlayRC.RemoveInvalidRegions(true);
    // The abort mark AbortDrawing left on the overlay lasts until it is taken back here; otherwise
    // RenderOverlayLayer would return at its first region.
    m_overlayRC.SetAbortDraw(false);
    for (const QRect& rect : overlay)
        m_overlayRC.AddInvalidRegion(toClient(rect));
    if (m_wireRC) {
        m_wireRC->SetAbortDraw(false);
        // Undoes the count of 0 set by AbortDrawing; this is the largest int, so in effect no
        // limit.
        m_wireRC->SetTruncateDrawCount(0x7fffffff);
    }
    return true;
}

// Brings finished pixels into the present pictures, also in the middle of a pass. The overlay and
// the wireframe buffer are taken between passes only, the engine's picture region by region as it
// grows.
void CViewRenderer::CopyDocumentLayer()
{
    const bool running = m_schedule.GetState() == CRenderSchedule::State::Running;
    if (!running) {
        // The worker holds the overlay while it draws it: between passes the copy never waits.
        m_overlayRC.GetLockedRC();
        m_overlayRC.CopyToImage(m_presentOverlay);
        m_overlayRC.UnlockRenderContext();
    }
    if (m_wireRC) {
        // The wireframe buffer is held by the worker for the whole pass: it is shown once the pass has ended.
        if (running)
            return;
        m_wireRC->GetLockedRC();
        // Opaque (the desk covers every pixel) and 32 bits deep, as the presentation takes it.
        const QImage picture = m_wireRC->ToImage().convertToFormat(QImage::Format_ARGB32);
        m_wireRC->UnlockRenderContext();
        // A new bitmap replaces the present one, whatever size or origin that had.
        m_presentBitmap = OrvexGDI::CLtBitmap::FromImage(picture);
        m_presentViewToClient = m_bufferViewToClient;
        m_uncopied = QRegion();
        // The present bitmap now holds a wireframe picture, so the first copy from the engine
        // after leaving that mode must be a whole one.
        m_uncopiedAll = true;
        return;
    }
    // Only what the engine drew since the last copy is taken: the rest of the present bitmap is current.
    const CSize size = m_engine.GetSize();
    const bool sameSize = m_presentBitmap && m_presentBitmap->GetWidth() == size.cx &&
                          m_presentBitmap->GetHeight() == size.cy;
    const bool sameTransform = m_presentViewToClient.IsAlmostEqual(m_bufferViewToClient, kTransformTolerance);
    // Regions can be patched only into a bitmap of the same size drawn at the same transform;
    // otherwise old and new pixels would stand side by side.
    const bool whole = m_uncopiedAll || !sameSize || !sameTransform;
    // After a resize, zoom or turn a whole copy in mid-pass would show the undrawn tiles black: the last picture
    // (a cheap frame), or the pages as sheets when there is none yet, stand until the pass ends.
    if (whole && running)
        return;
    m_presentViewToClient = m_bufferViewToClient;
    if (whole) {
        m_engine.CopyToBitmap(m_presentBitmap, nullptr, 255);
    } else {
        for (const QRect& rect : m_uncopied) {
            // Copies the noted regions alone: after a change in a 50 by 50 area, 2500 pixels are
            // taken instead of the whole client.
            const CRect area(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
            m_engine.CopyToBitmap(m_presentBitmap, &area, 255);
        }
    }
    // While a pass runs its region keeps changing; once it has ended everything drawn has been taken.
    if (m_schedule.GetState() != CRenderSchedule::State::Running) {
        m_uncopied = QRegion();
        m_uncopiedAll = false;
    }
}

void CViewRenderer::Present()
{
    // update() queues the paint, and Qt merges several requests into one paint event.
    if (QWidget* viewport = m_view.GetViewport())
        viewport->update();
}

void CViewRenderer::StartRenderTimer(int periodMs)
{
    if (IsUIThread()) {
        // On the UI thread a timer that is already running starts over with the new period.
        m_renderTimer.start(periodMs);
        return;
    }
    // A QTimer can be started only from the thread it lives on, so another thread posts the
    // request.
    PostNoticeToUIThread(&m_noticeContext, [this, periodMs] {
        // The timer may have been started while the notice was waiting; starting it again would
        // put off its next tick.
        if (!m_renderTimer.isActive())
            m_renderTimer.start(periodMs);
    });
}

void CViewRenderer::KillRenderTimer()
{
    // Stops the timer directly, with no notice posted, so it has to be called on the UI thread.
    m_renderTimer.stop();
}

// ---- IDocumentRenderHost ----

bool CViewRenderer::CanRenderPass() const
{
    return m_view.GetDocument() && m_view.GetTileModel();
}

bool CViewRenderer::LockOverlayLayer()
{
    // The size is read under the lock. On false the lock is already released, so
    // UnlockOverlayLayer belongs to a true result only.
    m_overlayRC.GetLockedRC();
    if (m_overlayRC.GetSize().cx > 0)
        return true;
    m_overlayRC.UnlockRenderContext();
    return false;
}

void CViewRenderer::UnlockOverlayLayer()
{
    m_overlayRC.UnlockRenderContext();
}

bool CViewRenderer::LockDocumentLayer()
{
    // Outside wireframe mode true means no lock was taken. UnlockDocumentLayer tests the same
    // flag, so m_pass must not change between the two calls.
    if (!m_pass.wireframe)
        return true;
    if (!m_wireRC)
        return false;
    m_wireRC->GetLockedRC();
    return true;
}

void CViewRenderer::UnlockDocumentLayer()
{
    if (m_pass.wireframe && m_wireRC)
        m_wireRC->UnlockRenderContext();
}

// Asks the running drawing to stop and does not wait for it. The marks on the overlay and the
// wireframe buffer stay set until SetPassRegions takes them back for the next pass.
void CViewRenderer::AbortDrawing()
{
    m_engine.AbortRenderering();
    m_overlayRC.Abort();
    // The buffer stays while a pass may use it: it is replaced only between passes.
    if (CVantilScreenRC* wire = m_wireRC.get()) {
        wire->Abort();
        wire->SetTruncateDrawCount(0);
    }
}

void CViewRenderer::RenderOverlayLayer()
{
    // Each damaged rectangle is cleared and drawn again within itself.
    const std::vector<CRect> regions = m_overlayRC.GetInvalidRegions();
    for (const CRect& region : regions) {
        // An aborted drawing leaves its regions listed; the next SetPassRegions clears them.
        if (m_overlayRC.AbortDraw())
            return;
        // The clip confines both the clearing and the drawing to this region; without it Clear
        // would wipe the whole overlay for each one.
        m_overlayRC.PushClip(OrvexGDI::CClip(region));
        m_overlayRC.Clear(0, 0);
        DrawOverlaySpreads(&m_overlayRC);
        m_overlayRC.PopClip();
    }
    m_overlayRC.RemoveInvalidRegions(true);
}

void CViewRenderer::DrawOverlaySpreads(OrvexGDI::CRenderContextStack* stack)
{
    for (const PassSpread& spread : m_pass.spreads) {
        // Checked before the transform is pushed, so that an abort leaves the stack balanced.
        if (stack->AbortDraw())
            return;
        if (!spread.designLayer && !spread.webLayer)
            continue;
        COGdiDrawContext context(stack);
        static_cast<CBaseDrawContext&>(context) = m_pass.options;
        context.SetActiveExportOverlay(spread.activeExportOverlay.get());
        stack->PushWorldTransform(spread.spreadToView);
        // An active export overlay shows the export's area alone: the web layer steps back.
        if (auto* web = dynamic_cast<CWebLayer*>(spread.webLayer.get()); web && !spread.activeExportOverlay)
            web->DrawOverlay(stack);
        if (spread.designLayer)
            spread.designLayer->RenderLayer(context);
        stack->PopWorldTransform();
    }
}

// Runs on the worker. It gets the export picture ready, takes the quick set for this pass alone
// and then lets the wireframe buffer or the engine draw.
void CViewRenderer::RenderDocumentLayer()
{
    // Comes before any drawing because the spreads and the pixel grid both read the finished
    // picture.
    if (m_pass.exportPreview)
        UpdateExportPreviewBitmap();
    // Taking it empties the shared slot: a set handed over while this pass runs waits for the next
    // one.
    m_passQuickSet = TakeQuickRenderSet();
    if (m_pass.wireframe) {
        m_wireRC->Update(this);
        m_passQuickSet.reset();
        return;
    }
    // A quick pass draws the set over the picture already there: nothing is erased.
    m_engine.SetWantErase(!m_passQuickSet);
    m_engine.SetWantTiledRendering(m_settings.tiledRenderer, kViewTileSize);
    m_engine.SetThreadMode(0);
    // The engine draws through this object as its client, and those methods read m_passQuickSet,
    // so the set is released only after the call.
    m_engine.DrawInvalidRegion();
    m_passQuickSet.reset();
}

// ---- Quick-render set ----

void CViewRenderer::SetQuickRenderSet(std::unique_ptr<CSelection> set)
{
    // Shared ownership lets the set live on in the pass that took it after the slot has been
    // emptied or filled again.
    std::shared_ptr<CSelection> shared(std::move(set));
    const std::lock_guard lock(m_renderLock);
    m_quickRenderSet = std::move(shared);
}

bool CViewRenderer::HasQuickRenderSet() const
{
    const std::lock_guard lock(m_renderLock);
    return m_quickRenderSet != nullptr;
}

void CViewRenderer::DeleteQuickRenderSet()
{
    // Declared outside the locked block, so that the set is destroyed after the lock is released.
    // A moved-from shared_ptr is null, which empties the slot.
    std::shared_ptr<CSelection> gone;
    {
        const std::lock_guard lock(m_renderLock);
        gone = std::move(m_quickRenderSet);
    }
}

std::shared_ptr<CSelection> CViewRenderer::TakeQuickRenderSet()
{
    std::shared_ptr<CSelection> set;
    {
        const std::lock_guard lock(m_renderLock);
        set = std::move(m_quickRenderSet);
    }
    // An empty set counts as none, so the pass draws in full instead of drawing nothing.
    if (set && set->IsEmpty())
        return nullptr;
    return set;
}

// ---- Export preview ----

void CViewRenderer::DropExportPreviewBitmap()
{
    const std::lock_guard lock(m_exportPreviewLock);
    m_exportPreviewBitmap = nullptr;
    // Clearing this mark as well lets the next pass try again, even after a failed attempt.
    m_exportPreviewTried = false;
}

CPtr<OrvexGDI::CLtBitmap> CViewRenderer::ExportPreviewBitmap() const
{
    const std::lock_guard lock(m_exportPreviewLock);
    // The counted pointer is copied under the lock, so the picture stays alive for the caller when
    // it is dropped meanwhile.
    return m_exportPreviewBitmap;
}

CSize CViewRenderer::GetExportPreviewBitmapSize() const
{
    const CPtr<OrvexGDI::CLtBitmap> bitmap = ExportPreviewBitmap();
    return bitmap ? CSize(bitmap->GetWidth(), bitmap->GetHeight()) : CSize(0, 0);
}

bool CViewRenderer::IsPixelGridVisible(const O2DLtGeneral& viewToDevice) const
{
    const CVantilDoc* document = m_view.GetDocument();
    if (!document || !m_view.IsDynamicPreviewOn() || m_view.IsSoloModeActive())
        return false;
    const CSize size = GetExportPreviewBitmapSize();
    // Without a tile model there is no current spread to ask for, and the first one is used.
    const int index = m_view.GetTileModel() ? m_view.GetCurrentSpreadIndex() : 0;
    const CRect pages = document->GetSpreadPagesRect(index);
    O2DLtGeneral spreadToDevice = m_view.GetSpreadToTileTransform(index, false);
    spreadToDevice += viewToDevice;
    // Compares the pages' width in device pixels with the picture's width in pixels: 1000 units at
    // a scale of 8 are 8000, so each pixel of a picture 1000 wide takes 8.
    return IsPixelGridShown(spreadToDevice.ApplyTo(static_cast<double>(pages.Width())), size.cx);
}

// Makes the picture once and keeps it until DropExportPreviewBitmap. The lock is held for the
// checks and the final store, not during the export, so callers asking for the picture's size do
// not wait for it.
void CViewRenderer::UpdateExportPreviewBitmap()
{
    {
        const std::lock_guard lock(m_exportPreviewLock);
        if (m_exportPreviewBitmap || m_exportPreviewTried)
            return;
        // Marked before the work starts: a failure further down leaves no picture and is not
        // repeated on every pass.
        m_exportPreviewTried = true;
    }
    CVantilDoc* document = m_view.GetDocument();
    if (!document || m_pass.exportSpread < 0)
        return;
    if (!m_pass.exportOptions)
        return;
    const ExportOptions& options = *m_pass.exportOptions;
    CVantilDataSource source(document, m_pass.exportSpread, options);
    // The spread is written in the export format and read back, so the preview shows what that
    // format makes of it and not just the drawing.
    const QByteArray data = source.RenderToMemory(options);
    if (data.isEmpty())
        return;
    const CPtr<OrvexGDI::CBitmap> decoded = GetFilterManager().Load(
        reinterpret_cast<const BYTE*>(data.constData()), data.size(), 32, &options.formatGuid, true);
    auto* picture = dynamic_cast<OrvexGDI::CLtBitmap*>(decoded.get());
    if (!picture || picture->GetWidth() <= 0)
        return;
    const std::lock_guard lock(m_exportPreviewLock);
    m_exportPreviewBitmap = CPtr<OrvexGDI::CLtBitmap>(picture);
}

void CViewRenderer::RenderExportPreview(const CPtr<OrvexGDI::IRenderTarget>& target, const PassSpread& spread) const
{
    const CPtr<OrvexGDI::CLtBitmap> bitmap = ExportPreviewBitmap();
    CVantilDoc* document = m_view.GetDocument();
    // Only the spread chosen for the pass has a picture; on the others nothing is drawn here.
    if (!bitmap || bitmap->GetWidth() <= 0 || !document || spread.index != m_pass.exportSpread)
        return;
    // The width of one picture pixel on the device: pages 3000 wide with a picture of 1500 give 2,
    // which is smoothed; at 6000 it is 4 and the squares show.
    const CRect pages = document->GetSpreadPagesRect(spread.index);
    const double pixelAcross = target->GetWorldToDeviceTransform().ApplyTo(static_cast<double>(pages.Width()))
                               / bitmap->GetWidth();
    // Smoothed while a picture pixel is smaller than 3 device pixels; larger ones show as the squares they are.
    target->DrawBitmap(bitmap.get(), pages, nullptr, nullptr, std::abs(pixelAcross) < 3.0 ? 1 : 0);
}

void CViewRenderer::RenderPixelGrid(const CPtr<OrvexGDI::IRenderTarget>& target, const PassSpread& spread) const
{
    const CSize size = GetExportPreviewBitmapSize();
    CVantilDoc* document = m_view.GetDocument();
    if (!document || spread.index != m_pass.exportSpread || size.cx <= 0 || size.cy <= 0)
        return;
    const CRect pages = document->GetSpreadPagesRect(spread.index);
    // The same test as in IsPixelGridVisible, made here with the target's own transform.
    if (!IsPixelGridShown(target->GetWorldToDeviceTransform().ApplyTo(static_cast<double>(pages.Width())), size.cx))
        return;
    CRect visible = target->GetDeviceClipRect();
    target->GetDeviceToWorldTransform().ApplyToMaxRect(visible);
    // Half a device pixel in world units keeps the lines equally thin at every zoom: at a scale of
    // 4 it is 0.125.
    const double halfPixel = target->GetDeviceToWorldTransform().ApplyTo(0.5);
    const CPtr<OrvexGDI::CGDIPen> pen = MakePtr<OrvexGDI::CGDIPen>(RGB(128, 128, 128), 160, halfPixel);
    for (const PixelGridLine& line : PixelGridLines(pages, size, visible))
        target->DrawLine(line.from, line.to, pen.get());
}

void CViewRenderer::RenderGrid(OrvexGDI::IRenderTarget& target, const PassSpread& spread) const
{
    CVantilDoc* document = m_view.GetDocument();
    // The snapshot holds a grid only when it is switched on; the export preview leaves it out.
    if (!m_pass.grid || !document || m_pass.exportPreview)
        return;
    // Only the pages carry the grid, so that spreads shown side by side never draw over each other's.
    CRect visible = target.GetDeviceClipRect();
    target.GetDeviceToWorldTransform().ApplyToMaxRect(visible);
    m_pass.grid->Render(target, IntersectionOf(visible, document->GetSpreadPagesRect(spread.index)));
}

void CViewRenderer::PostRenderComplete()
{
    // Called at the end of a pass; the schedule hears of it later on the UI thread.
    PostNoticeToUIThread(&m_noticeContext, [this] { m_schedule.OnRenderComplete(); });
}

// ---- ScreenDrawingClient ----

CPtr<CDrawContext> CViewRenderer::MakeDrawContext(const CPtr<OrvexGDI::IRenderTarget>& target,
                                                  const CPtr<OrvexGDI::AbortFlag>& abort) const
{
    CPtr<CDrawContext> context = MakePtr<CDrawContext>(target, abort, &m_view);
    // Assigns the shared base part only, so the target, abort flag and view given to the
    // constructor stay as they are.
    static_cast<CBaseDrawContext&>(*context) = m_pass.options;
    context->SetOutputQuality(m_pass.options.GetOutputQuality());
    // Points into the pass snapshot, so the context must not be used after the pass.
    context->SetClippedModeView(&m_pass.clipView);
    return context;
}

void CViewRenderer::RenderBackground(const CPtr<OrvexGDI::IRenderTarget>& target,
                                     const CPtr<OrvexGDI::AbortFlag>& abort)
{
    CVantilDoc* document = m_view.GetDocument();
    if (!target || !document || document->IsBusy())
        return;
    // A quick pass keeps the background as it is.
    if (m_passQuickSet)
        return;
    const CGDIBrush desk(m_pass.desk);
    // The desk is drawn first and over the whole client; the papers then cover it where the
    // spreads lie.
    target->DrawRectangle(m_pass.deskInView, &desk, nullptr);
    const CPtr<CDrawContext> context = MakeDrawContext(target, abort);
    for (const PassSpread& spread : m_pass.spreads) {
        if (context->IsAborting())
            return;
        target->PushWorldTransform(spread.spreadToView);
        document->DrawSpreadPaper(context.get(), spread.index);
        // A grid behind the objects belongs to the background; RenderForeground draws it when it
        // lies in front.
        if (m_pass.gridBehind)
            RenderGrid(*target, spread);
        target->PopWorldTransform();
    }
}

void CViewRenderer::RenderForeground(const CPtr<OrvexGDI::IRenderTarget>& target,
                                     const CPtr<OrvexGDI::AbortFlag>& abort)
{
    CVantilDoc* document = m_view.GetDocument();
    if (!target || !document || document->IsBusy())
        return;
    const CPtr<CDrawContext> context = MakeDrawContext(target, abort);
    // A quick pass draws the set on its own spread and leaves out grid, guides and page hints,
    // which are still in the picture below.
    if (const std::shared_ptr<CSelection> set = m_passQuickSet) {
        for (const PassSpread& spread : m_pass.spreads) {
            if (spread.index != set->GetSpreadIndex())
                continue;
            target->PushWorldTransform(spread.spreadToView);
            set->RenderToTarget(context.get());
            target->PopWorldTransform();
        }
        return;
    }
    // Null without a solo group, and also when the group is not a node scope; the spreads are then
    // drawn in the usual way.
    auto* soloScope = dynamic_cast<CNodeScope*>(m_pass.soloGroup.get());
    for (const PassSpread& spread : m_pass.spreads) {
        if (context->IsAborting())
            return;
        // In solo mode the spreads that do not hold the group keep only their background.
        if (soloScope && document->GetSpread(spread.index).get() != m_pass.soloSpread)
            continue;
        target->PushWorldTransform(spread.spreadToView);
        if (soloScope)
            soloScope->DrawScope(context.get());
        else if (m_pass.exportPreview)
            RenderExportPreview(target, spread);
        else
            document->DrawSpread(context.get(), spread.index);
        // The order gives the stacking: content, then the front grid, the pixel grid, and the
        // hints and guides on top.
        if (!m_pass.gridBehind && !soloScope)
            RenderGrid(*target, spread);
        // The pixel grid lies in front of everything the spread shows.
        if (m_pass.exportPreview)
            RenderPixelGrid(target, spread);
        if (!soloScope)
            RenderDecorations(*context, spread);
        target->PopWorldTransform();
    }
}

void CViewRenderer::RenderDecorations(CDrawContext& context, const PassSpread& spread) const
{
    CVantilDoc* document = m_view.GetDocument();
    const CPtr<CSpread> source = document ? document->GetSpread(spread.index) : nullptr;
    OrvexGDI::IRenderTarget* target = context.GetRenderTarget().get();
    if (!OC_VERIFY(source) || !target || context.IsAborting())
        return;
    // Page hints, then the guides over everything the spread shows, so that a guide dropped on a drawing stays
    // in sight: the spread's across the whole view, each page's across its page.
    if (context.GetShowPageHints())
        source->RenderPageHints(&context);
    // Guides have a switch of their own, so hiding the page hints does not hide them.
    if (!context.GetShowGuides())
        return;
    const auto colour = static_cast<COLORREF>(CPreferences::Instance()->GetGuidesColour());
    source->GetHGuides().Render(*target, colour);
    source->GetVGuides().Render(*target, colour);
    for (const CPtr<CPage>& page : source->GetPages()) {
        if (!page)
            continue;
        page->GetHGuides().Render(*target, colour);
        page->GetVGuides().Render(*target, colour);
    }
}

// Draws the pass onto one context stack in a single go: desk, paper and content together, where
// the engine's path splits them into background and foreground.
void CViewRenderer::RenderToStack(OrvexGDI::CRenderContextStack* stack)
{
    CVantilDoc* document = m_view.GetDocument();
    if (!OC_VERIFY(stack && document))
        return;
    if (const std::shared_ptr<CSelection> set = m_passQuickSet) {
        for (const PassSpread& spread : m_pass.spreads) {
            if (spread.index != set->GetSpreadIndex())
                continue;
            stack->PushWorldTransform(spread.spreadToView);
            set->RenderToRC(stack);
            stack->PopWorldTransform();
        }
        return;
    }
    // Fills with the opaque desk colour. It comes after the quick pass has returned, since that
    // one needs the picture already there.
    stack->Clear(m_pass.desk, 255);
    COGdiDrawContext context(stack);
    static_cast<CBaseDrawContext&>(context) = m_pass.options;
    auto* soloScope = dynamic_cast<CNodeScope*>(m_pass.soloGroup.get());
    for (const PassSpread& spread : m_pass.spreads) {
        if (stack->AbortDraw())
            return;
        const CPtr<CSpread> source = document->GetSpread(spread.index);
        // Skips a spread that no longer exists and, in solo mode, the ones without the group, here
        // together with their paper.
        if (!source || (soloScope && source.get() != m_pass.soloSpread))
            continue;
        stack->PushWorldTransform(spread.spreadToView);
        source->DrawPaper(context);
        if (soloScope) {
            soloScope->DrawScopeContent(stack);
        } else {
            source->DrawClassic(stack);
            source->DrawPageHints(context);
        }
        stack->PopWorldTransform();
    }
}

// Answers from the spread fixed for the pass, so clipping does not follow the view when it turns
// to another spread; without a spread the rectangle is empty.
CRect CViewRenderer::PassClipView::GetCurrentPagesRect() const
{
    return spread ? spread->GetPagesRect() : CRect();
}
