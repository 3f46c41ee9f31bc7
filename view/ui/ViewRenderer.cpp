#include "view/ui/ViewRenderer.h"

#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/NodeScope.h"
#include "platform/common/OCCriticalSection.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTarget.h"
#include "tools/BaseMt.h"
#include "view/SoloModeManager.h"
#include "view/ViewSpaces.h"
#include "view/UIThreadNotice.h"
#include "view/ui/VantilView.h"

#include <QImage>
#include <QPainter>
#include <QThread>
#include <QWidget>

#include <cmath>
#include <thread>

namespace {

constexpr int kViewTileSize = 650;
constexpr double kScaleTolerance = 1e-6;
constexpr double kTransformTolerance = 1e-4;
constexpr double kViewRectLimit = 1 << 30;

bool SameViewScale(const O2DLtBase& a, const O2DLtBase& b)
{
    return std::abs(a.GetM11() - b.GetM11()) <= kScaleTolerance && std::abs(a.GetM12() - b.GetM12()) <= kScaleTolerance &&
           std::abs(a.GetM21() - b.GetM21()) <= kScaleTolerance && std::abs(a.GetM22() - b.GetM22()) <= kScaleTolerance;
}

// The bounding box of rect mapped through transform, in doubles and clamped to int range.
CRect MapRectBounds(const CRect& rect, const O2DLtGeneral& transform)
{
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
    const auto clampInt = [](double v) { return static_cast<int>(std::clamp(v, -kViewRectLimit, kViewRectLimit)); };
    return CRect(clampInt(std::floor(left)), clampInt(std::floor(top)), clampInt(std::ceil(right)),
                 clampInt(std::ceil(bottom)));
}

QRect ToQRect(const CRect& rect)
{
    if (rect.IsRectEmpty())
        return {};
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// The translation from the back buffers' transform to now, in whole pixels; none when more than a move changed.
std::optional<CSize> PureScrollBetween(const O2DLtGeneral& buffer, const O2DLtGeneral& now)
{
    const std::optional<O2DLtGeneral> inverse = buffer.GetInverse();
    if (!inverse)
        return std::nullopt;
    O2DLtGeneral difference = *inverse;
    difference += now;
    if (!difference.IsTranslation())
        return std::nullopt;
    return CSize(static_cast<int>(std::lround(difference.GetM13())), static_cast<int>(std::lround(difference.GetM23())));
}

} // namespace

CViewRenderer::CViewRenderer(CVantilView& view, OCCriticalSection& transformLock)
    : m_view(view), m_transformLock(transformLock),
      m_settings(ViewRenderSettings::Read(CPreferences::Instance(), std::thread::hardware_concurrency())),
      m_schedule(*this, m_clock, m_settings.intervals, transformLock), m_worker(*this)
{
    m_engine.SetClient(this);
    m_engine.SetWantSeparateBackground(true);
    QObject::connect(&m_renderTimer, &QTimer::timeout, &m_noticeContext, [this] { m_schedule.OnTimer(); });
}

CViewRenderer::~CViewRenderer()
{
    m_schedule.StopRender(true, true);
    m_worker.SetCallbacks(false);
    m_worker.AbortAndWait();
}

// ---- Back buffers ----

CRect CViewRenderer::ClientRect() const
{
    CRect client;
    m_view.GetClientRect(&client);
    return client;
}

void CViewRenderer::ResizeBackBuffers(const CSize& client)
{
    m_schedule.StopRender(true, true);
    {
        const std::lock_guard lock(m_transformLock);
        m_engine.Create(CSize(std::max<LONG>(client.cx, 1), std::max<LONG>(client.cy, 1)));
        m_bufferViewToClient = m_view.GetViewToClient();
        m_engine.SetViewTransform(m_bufferViewToClient);
    }
    m_uncopiedAll = true;
    m_schedule.ForgetRenderedAreas();
}

void CViewRenderer::OnViewTransformChanged()
{
    const O2DLtGeneral now = m_view.GetViewToClient();
    if (now.IsAlmostEqual(m_bufferViewToClient, kTransformTolerance))
        return;
    const bool scrolled = PureScrollBetween(m_bufferViewToClient, now).has_value();
    // A scroll shows the old picture moved until the pass has caught up; a zoom or turn shows nothing stale.
    m_presentSuspended = !scrolled;
    m_schedule.OnViewTransformChanged(scrolled);
}

bool CViewRenderer::PaintInto(QPainter& painter)
{
    if (m_fadeFrame) {
        const OrvexGDI::CLtBitmap& frame = *m_fadeFrame;
        painter.drawImage(QPoint(0, 0), QImage(frame.GetRowData(0), frame.GetWidth(), frame.GetHeight(),
                                               frame.GetStride(), QImage::Format_RGB32));
        return true;
    }
    if (m_presentSuspended || !m_presentBitmap || !m_presentBitmap->IsValid() ||
        m_presentBitmap->GetBitsPerPixel() != 32)
        return false;
    // The picture is shown only at its own scale, moved by whatever the view has scrolled since.
    const std::optional<CSize> offset = PureScrollBetween(m_presentViewToClient, m_view.GetViewToClient());
    if (!offset)
        return false;
    const OrvexGDI::CLtBitmap& bitmap = *m_presentBitmap;
    const QImage image(bitmap.GetRowData(0), bitmap.GetWidth(), bitmap.GetHeight(), bitmap.GetStride(),
                       QImage::Format_RGB32);
    const CRect client = ClientRect();
    const QRect shown(offset->cx, offset->cy, bitmap.GetWidth(), bitmap.GetHeight());
    if (!shown.contains(QRect(client.left, client.top, client.Width(), client.Height()))) {
        const COLORREF desk = m_view.GetDeskColour(false);
        painter.fillRect(QRect(client.left, client.top, client.Width(), client.Height()),
                         QColor(desk & 0xFF, (desk >> 8) & 0xFF, (desk >> 16) & 0xFF));
    }
    painter.drawImage(QPoint(offset->cx, offset->cy), image);
    return true;
}

void CViewRenderer::PresentNow()
{
    m_schedule.PaintFromBackBuffer(false);
}

// ---- Cross-fade ----

CPtr<OrvexGDI::CLtBitmap> CViewRenderer::ClonePresentBitmap() const
{
    if (m_presentSuspended || !m_presentBitmap || !m_presentBitmap->IsValid())
        return nullptr;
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
        const std::lock_guard lock(m_transformLock);
        m_engine.CopyToBitmap(m_presentBitmap, nullptr, 255);
        m_presentViewToClient = m_bufferViewToClient;
        m_presentSuspended = false;
    }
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
    viewport->repaint();
    m_fadeFrame = nullptr;
}

// ---- IRenderScheduleHost ----

bool CViewRenderer::UpdateToolDynamicPreview()
{
    CBaseMt* tool = m_view.GetMouseTool();
    return tool && tool->UpdateDynamicPreview();
}

bool CViewRenderer::IsUIThread() const
{
    return QThread::currentThread() == m_noticeContext.thread();
}

bool CViewRenderer::IsDocumentReady() const
{
    const CVantilDoc* document = m_view.GetDocument();
    return document && !document->IsBusy();
}

bool CViewRenderer::IsViewBusy() const
{
    return m_view.IsBusy();
}

QRect CViewRenderer::GetClientViewRect() const
{
    const CRect client = ClientRect();
    if (client.IsRectEmpty())
        return {};
    return ToQRect(MapRectBounds(client, m_view.GetClientToView()));
}

bool CViewRenderer::IsRenderAreaCurrent(const QRect& renderArea) const
{
    return renderArea == GetClientViewRect();
}

bool CViewRenderer::IsBackBufferScaleCurrent() const
{
    const std::lock_guard lock(m_transformLock);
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

QRect CViewRenderer::SyncBackBufferTransforms()
{
    const std::lock_guard lock(m_transformLock);
    const O2DLtGeneral now = m_view.GetViewToClient();
    if (const std::optional<CSize> scroll = PureScrollBetween(m_bufferViewToClient, now)) {
        if (scroll->cx != 0 || scroll->cy != 0) {
            m_engine.Scroll(scroll->cx, scroll->cy, 4);
            m_uncopiedAll = true;
        }
    }
    m_engine.SetViewTransform(now);
    m_bufferViewToClient = now;
    m_presentSuspended = false;

    // The pass's snapshot: every transform and option it draws with is fixed here, on this thread.
    const QRect clientInView = GetClientViewRect();
    m_pass = PassSnapshot();
    m_view.SetupDrawContext(m_pass.options);
    const CPtr<CSpread> shown = m_view.GetCurrentSpread();
    m_pass.clipView.clipped = m_view.IsClippedMode();
    m_pass.clipView.solo = m_view.IsSoloModeActive();
    m_pass.clipView.spread = shown.get();
    m_pass.clipView.rotation = m_view.GetRotation();
    m_pass.clipView.spreadToScreen = m_view.GetSpreadToScreenTransform(m_view.GetCurrentSpreadIndex(), true);
    if (m_view.IsSoloModeActive()) {
        if (const CPtr<CContainerDo> group = m_view.GetSoloMode()->GetSoloContainer()) {
            m_pass.soloGroup = CPtr<CBaseDo>(group.get());
            m_pass.soloSpread = group->GetSpread();
        }
    }
    m_pass.desk = m_view.GetDeskColour(false);
    m_pass.deskInView = MapRectBounds(ClientRect(), m_view.GetClientToView());
    const CViewSpaces spaces = m_view.GetSpaces();
    if (spaces.IsUsable() && !clientInView.isEmpty()) {
        const CRect viewRect(clientInView.left(), clientInView.top(), clientInView.right() + 1,
                             clientInView.bottom() + 1);
        for (const int index : spaces.GetSpreadsInRect(viewRect))
            m_pass.spreads.push_back({index, m_view.GetSpreadToTileTransform(index, true)});
    }
    return clientInView;
}

bool CViewRenderer::SetPassRegions(const QRegion& document, const QRegion&)
{
    if (m_engine.GetSize().cx <= 0)
        return false;
    const O2DLtGeneral viewToClient = m_view.GetViewToClient();
    for (const QRect& rect : document) {
        const CRect view(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
        const CRect client = MapRectBounds(view, viewToClient);
        m_engine.AddInvalidDocRect(client);
        m_uncopied += QRect(client.left, client.top, client.Width(), client.Height());
    }
    return true;
}

void CViewRenderer::CopyDocumentLayer()
{
    // Only what the engine drew since the last copy is taken: the rest of the present bitmap is current.
    const CSize size = m_engine.GetSize();
    const bool sameSize = m_presentBitmap && m_presentBitmap->GetWidth() == size.cx &&
                          m_presentBitmap->GetHeight() == size.cy;
    const bool sameTransform = m_presentViewToClient.IsAlmostEqual(m_bufferViewToClient, kTransformTolerance);
    m_presentViewToClient = m_bufferViewToClient;
    if (m_uncopiedAll || !sameSize || !sameTransform) {
        m_engine.CopyToBitmap(m_presentBitmap, nullptr, 255);
    } else {
        for (const QRect& rect : m_uncopied) {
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
    if (QWidget* viewport = m_view.GetViewport())
        viewport->update();
}

void CViewRenderer::StartRenderTimer(int periodMs)
{
    if (IsUIThread()) {
        m_renderTimer.start(periodMs);
        return;
    }
    PostNoticeToUIThread(&m_noticeContext, [this, periodMs] {
        if (!m_renderTimer.isActive())
            m_renderTimer.start(periodMs);
    });
}

void CViewRenderer::KillRenderTimer()
{
    m_renderTimer.stop();
}

// ---- IDocumentRenderHost ----

bool CViewRenderer::CanRenderPass() const
{
    return m_view.GetDocument() && m_view.GetTileModel();
}

void CViewRenderer::RenderDocumentLayer()
{
    m_engine.SetWantErase(true);
    m_engine.SetWantTiledRendering(m_settings.tiledRenderer, kViewTileSize);
    m_engine.SetThreadMode(0);
    m_engine.DrawInvalidRegion();
}

void CViewRenderer::PostRenderComplete()
{
    PostNoticeToUIThread(&m_noticeContext, [this] { m_schedule.OnRenderComplete(); });
}

// ---- ScreenDrawingClient ----

CPtr<CDrawContext> CViewRenderer::MakeDrawContext(const CPtr<OrvexGDI::IRenderTarget>& target,
                                                  const CPtr<OrvexGDI::AbortFlag>& abort) const
{
    CPtr<CDrawContext> context = MakePtr<CDrawContext>(target, abort, &m_view);
    static_cast<CBaseDrawContext&>(*context) = m_pass.options;
    context->SetOutputQuality(m_pass.options.GetOutputQuality());
    context->SetClippedModeView(&m_pass.clipView);
    return context;
}

void CViewRenderer::RenderBackground(const CPtr<OrvexGDI::IRenderTarget>& target,
                                     const CPtr<OrvexGDI::AbortFlag>& abort)
{
    CVantilDoc* document = m_view.GetDocument();
    if (!target || !document || document->IsBusy())
        return;
    const CGDIBrush desk(m_pass.desk);
    target->DrawRectangle(m_pass.deskInView, &desk, nullptr);
    const CPtr<CDrawContext> context = MakeDrawContext(target, abort);
    for (const PassSpread& spread : m_pass.spreads) {
        if (context->IsAborting())
            return;
        target->PushWorldTransform(spread.spreadToView);
        document->DrawSpreadPaper(context.get(), spread.index);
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
    auto* soloScope = dynamic_cast<CNodeScope*>(m_pass.soloGroup.get());
    for (const PassSpread& spread : m_pass.spreads) {
        if (context->IsAborting())
            return;
        if (soloScope && document->GetSpread(spread.index).get() != m_pass.soloSpread)
            continue;
        target->PushWorldTransform(spread.spreadToView);
        if (soloScope)
            soloScope->DrawScope(context.get());
        else
            document->DrawSpread(context.get(), spread.index);
        target->PopWorldTransform();
    }
}
