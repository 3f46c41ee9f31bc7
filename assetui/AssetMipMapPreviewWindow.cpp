/*
 * Shows an asset's picture in a small frameless window that grows from a given screen rectangle to
 * the picture's size within a square box. The Show functions choose the source: a remote pack goes
 * through the online fetch, a local one supplies a mip map or a bitmap, and the Open functions
 * create the window. The first paint starts a timer whose ticks derive the size from elapsed time
 * and repaint. A larger downloaded picture may replace the first one and restart the growth. Mouse
 * movement, leaving or a click closes the window, except while the click handler runs.
 */
#include "assetui/AssetMipMapPreviewWindow.h"

#include "assets/Asset.h"
#include "assets/AssetPack.h"
#include "assets/AssetType.h"
#include "assets/OnlinePreviewSource.h"
#include "assets/RemoteAssetPack.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/net/OCBlob.h"
#include "platform/net/OCStreamingQueue.h"
#include "platform/raster/TextureFast.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

constexpr QRgb kPreviewFrameColour = qRgb(148, 148, 148);
constexpr QRgb kPreviewBackColour = qRgb(227, 228, 228);

// One side of the growth: proportional, halves rounded away from zero, never past the target.
int GrowthOfSide(double fraction, int span)
{
    // Half of a span of 101 is 50.5 and becomes 51. For a negative span, such as -20, even a
    // growth of 0 is not below it, so the whole span is returned immediately.
    const long grown = std::lround(fraction * span);
    return grown >= span ? span : static_cast<int>(grown);
}

QSize FitIntoPreviewBox(const QSize& size)
{
    const QSize box(AssetMipMapPreviewWindow::kMaxSide, AssetMipMapPreviewWindow::kMaxSide);
    // Small pictures keep their size; they are not enlarged to the box.
    if (size.width() <= box.width() && size.height() <= box.height())
        return size;
    // Scaling can round a side to 0, as with a strip 1 pixel high and four times as wide as the
    // box; expandedTo keeps it at 1.
    return size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// Milliseconds since the first call, on one timer shared by all preview windows. Only differences
// between two readings have a meaning.
qint64 PreviewSteadyClock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

// Prepares the window without showing it. The Open functions set the picture before they call
// show, so the first paint already has something to draw. screenRect is the area of the picture;
// the window is larger by the padding on each side.
AssetMipMapPreviewWindow::AssetMipMapPreviewWindow(const QRect& screenRect, QWidget* owner, const QString& caption,
                                                   PreviewClickHandler handler)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint),
      m_start(screenRect),
      m_growFrom(screenRect.size()),
      m_caption(caption),
      m_handler(std::move(handler)),
      m_clock(PreviewSteadyClock),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("assetPreview"));
    // Closing deletes the object, so it has to be created with new, and a pointer returned by the
    // Open and Show functions must not be used after the window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent could
    // not notice the mouse leaving the start area.
    setMouseTracking(true);
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, [this] { Tick(); });
    setGeometry(m_start.adjusted(-kPadLeft, -kPadTop, kPadRight, kPadBottom));
}

// Detaching keeps the queue from calling a listener that no longer exists.
AssetMipMapPreviewWindow::~AssetMipMapPreviewWindow()
{
    if (m_queue)
        m_queue->DetachListener(this);
}

// Waits for one download at a time; a later call replaces the blob waited for. The listener is
// attached once per queue and moved if the queue changes. The queue is kept by address, so it has
// to exist until the window is destroyed.
void AssetMipMapPreviewWindow::AwaitPicture(OCStreamingQueue& queue, std::shared_ptr<OCBlob> download)
{
    m_awaited = std::move(download);
    if (m_queue == &queue)
        return;
    if (m_queue)
        m_queue->DetachListener(this);
    m_queue = &queue;
    m_queue->AttachListener(this);
}

// Accepts only the very blob object being awaited and returns true only if it became the new
// picture; other blobs on the queue are refused with false.
bool AssetMipMapPreviewWindow::OnBlobReceived(const std::shared_ptr<OCBlob>& blob)
{
    if (!blob || blob != m_awaited)
        return false;
    const CPtr<OrvexGDI::CLtBitmap> arrived = OnlinePreviewSource::Decode(blob->GetData());
    if (!arrived)
        return false;   // what is not a picture leaves the smaller one
    m_awaited.reset();
    m_picture = arrived->ToImage();
    // Before the first paint the growth has not been measured yet; after it, it goes on from where it is.
    if (!m_firstPaint) {
        // Start size, target and start time change together. With the old start time the elapsed
        // time could already exceed the growth's length, and the window would jump to the new
        // size. Before the first paint StartGrowth measures the new picture instead.
        m_growFrom = GetPictureArea().size();
        m_target = FitIntoPreviewBox(m_picture.size());
        m_startedAt = m_clock();
        m_timer->start();
    }
    update();
    return true;
}

AssetMipMapPreviewWindow* AssetMipMapPreviewWindow::OpenMipMapPreview(const CPtr<OrvexGDI::MipMap>& mipMap,
                                                                       const QRect& screenRect, QWidget* owner,
                                                                       const QString& caption,
                                                                       PreviewClickHandler handler)
{
    // Nothing to show means no window, and the caller gets null.
    if (!mipMap || mipMap->IsEmpty())
        return nullptr;
    auto* window = new AssetMipMapPreviewWindow(screenRect, owner, caption, std::move(handler));
    window->m_mipMap = mipMap;
    window->show();
    return window;
}

AssetMipMapPreviewWindow* AssetMipMapPreviewWindow::OpenPicturePreview(const QImage& picture, const QRect& screenRect,
                                                                        QWidget* owner, const QString& caption,
                                                                        PreviewClickHandler handler)
{
    if (picture.isNull())
        return nullptr;
    auto* window = new AssetMipMapPreviewWindow(screenRect, owner, caption, std::move(handler));
    window->m_picture = picture;
    window->show();
    return window;
}

// Opens only if the small preview is already in the cache. The larger one is shown at once if it
// is cached too; otherwise the small one stands in while the window waits for the download.
AssetMipMapPreviewWindow* AssetMipMapPreviewWindow::OpenStreamedPreview(const OnlinePreviewSource& source,
                                                                         const QString& packName, int type, int index,
                                                                         const QString& caption,
                                                                         const QRect& screenRect, QWidget* owner,
                                                                         PreviewClickHandler handler)
{
    const OnlinePreviewSource::Preview small = source.Fetch(packName, type, index, nullptr);
    if (!small.fromCache)
        return nullptr;
    const QSize box(kMaxSide, kMaxSide);
    OnlinePreviewSource::Preview large = source.Fetch(packName, type, index, &box);
    const CPtr<OrvexGDI::CLtBitmap>& shown = large.fromCache ? large.bitmap : small.bitmap;
    AssetMipMapPreviewWindow* window =
        OpenPicturePreview(shown->ToImage(), screenRect, owner, caption, std::move(handler));
    if (window && large.download)
        window->AwaitPicture(source.GetQueue(), std::move(large.download));
    return window;
}

AssetMipMapPreviewWindow* AssetMipMapPreviewWindow::ShowOnlinePreview(const AssetPack& pack, int type, int index,
                                                                       const QString& caption, const QRect& screenRect,
                                                                       QWidget* owner, PreviewClickHandler handler)
{
    return OpenStreamedPreview(OnlinePreviewSource(), pack.GetName(), type, index, caption, screenRect, owner,
                               std::move(handler));
}

// Returns null when there is no pack or no picture.
AssetMipMapPreviewWindow* AssetMipMapPreviewWindow::ShowPackPreview(AssetPack* pack, const QRect& screenRect,
                                                                     QWidget* owner, PreviewClickHandler handler)
{
    if (!pack)
        return nullptr;
    if (const auto* remote = dynamic_cast<const CRemoteAssetPack*>(pack))
        return ShowOnlinePreview(*remote, -1, 0, remote->GetLabel(), screenRect, owner, std::move(handler));
    CPtr<OrvexGDI::MipMap> mipMap;
    CPtr<OrvexGDI::CLtBitmap> picture;
    {
        // The lock covers fetching the pictures and is released before a window is created. The
        // bitmap is asked for only when there is no mip map.
        const AssetPackLock lock(pack);
        mipMap = pack->GetMipMapPreview(true);
        if (!mipMap)
            picture = pack->GetPackPreview();
    }
    if (mipMap)
        return OpenMipMapPreview(mipMap, screenRect, owner, pack->GetName(), std::move(handler));
    // A missing picture is passed as a null image, which OpenPicturePreview answers with null.
    return OpenPicturePreview(picture ? picture->ToImage() : QImage(), screenRect, owner, pack->GetName(),
                              std::move(handler));
}

AssetMipMapPreviewWindow* AssetMipMapPreviewWindow::ShowPackTypePreview(int type, int index, AssetPack* pack,
                                                                         const QRect& screenRect, QWidget* owner,
                                                                         PreviewClickHandler handler)
{
    // A negative index has to be refused here: the cast to size_t below would turn -1 into a huge
    // position.
    if (!pack || index < 0)
        return nullptr;
    if (const auto* remote = dynamic_cast<const CRemoteAssetPack*>(pack)) {
        // Reads like "Name - Type [Free]". The arguments are given in one arg call, so a pack name
        // containing %2 is not itself replaced.
        const QString caption = QStringLiteral("%1 - %2 %3")
                                    .arg(remote->GetName(), GetAssetTypeSingularName(static_cast<AssetType>(type)),
                                         remote->IsFree() ? QStringLiteral("[Free]") : QStringLiteral("[Shop]"));
        return ShowOnlinePreview(*remote, type, index, caption, screenRect, owner, std::move(handler));
    }
    CPtr<OrvexGDI::MipMap> mipMap;
    CPtr<OrvexGDI::CLtBitmap> picture;
    QString caption;
    {
        const AssetPackLock lock(pack);
        const CPtr<CAsset> asset = pack->GetAsset(static_cast<AssetType>(type), static_cast<size_t>(index), false);
        if (!asset)
            return nullptr;
        // The caption is also taken inside the block, since the asset is only held there.
        caption = asset->GetTypeDescription(true);
        mipMap = asset->GetMipMapPreview(true);
        if (!mipMap)
            picture = asset->GetPreview();
    }
    if (mipMap)
        return OpenMipMapPreview(mipMap, screenRect, owner, caption, std::move(handler));
    return OpenPicturePreview(picture ? picture->ToImage() : QImage(), screenRect, owner, caption, std::move(handler));
}

// Linear in time on each axis. From 50x50 to 250x150, half of kGrowthMs gives 150x100, not done;
// from kGrowthMs on the target is returned as done. A negative elapsed time counts as 0.
AssetMipMapPreviewWindow::Growth AssetMipMapPreviewWindow::GrowthAt(const QSize& start, const QSize& target,
                                                                    qint64 elapsedMs)
{
    const double fraction = static_cast<double>(std::max<qint64>(elapsedMs, 0)) / kGrowthMs;
    const int spanX = target.width() - start.width();
    const int spanY = target.height() - start.height();
    const int gx = GrowthOfSide(fraction, spanX);
    const int gy = GrowthOfSide(fraction, spanY);
    // A side that shrinks is done at once; the growth goes on until the growing sides are done too.
    const bool doneX = gx == spanX;
    // From 100x50 to 60x250 at a quarter of the time, the width is already 60 and done while the
    // height is 100, so the growth continues.
    const bool doneY = gy == spanY;
    return {QSize(start.width() + gx, start.height() + gy), doneX && doneY};
}

// Undoes the padding added to the window's geometry, giving the picture's present area in screen
// coordinates.
QRect AssetMipMapPreviewWindow::GetPictureArea() const
{
    return geometry().adjusted(kPadLeft, kPadTop, -kPadRight, -kPadBottom);
}

// The timer is the only record of growth, so this is also false before the first paint.
bool AssetMipMapPreviewWindow::IsGrowing() const
{
    return m_timer->isActive();
}

// Runs once, from the first paint, so the time spent before the window appears does not shorten
// the growth. Without a fitted bitmap the target is the start size and the window stays as it is.
void AssetMipMapPreviewWindow::StartGrowth()
{
    m_firstPaint = false;
    if (m_mipMap) {
        const CPtr<OrvexGDI::CLtBitmap> fitted = m_mipMap->GetLtBitmap(CSize(kMaxSide, kMaxSide));
        m_target = fitted ? QSize(fitted->GetWidth(), fitted->GetHeight()) : m_start.size();
    } else {
        m_target = FitIntoPreviewBox(m_picture.size());
    }
    m_startedAt = m_clock();
    m_timer->start();
}

void AssetMipMapPreviewWindow::Tick()
{
    // Sets target and start time if a tick comes before the first paint; GrowthAt needs both.
    if (m_firstPaint)
        StartGrowth();
    const Growth growth = GrowthAt(m_growFrom, m_target, m_clock() - m_startedAt);
    // The top left corner stays at the start rectangle, so the window grows to the right and
    // downwards.
    const QRect area(m_start.topLeft(), growth.size);
    setGeometry(area.adjusted(-kPadLeft, -kPadTop, kPadRight, kPadBottom));
    if (growth.done)
        m_timer->stop();
    update();
}

// Stretches the picture to the given size over white, so transparent parts come out white. An
// empty size gives a null image, and a missing source or a renderer that will not open gives plain
// white.
QImage AssetMipMapPreviewWindow::RenderPicture(const QSize& size) const
{
    if (size.isEmpty())
        return QImage();
    const CPtr<OrvexGDI::CLtBitmap> source = m_mipMap ? m_mipMap->GetBitmap(size.width(), size.height())
                                                      : OrvexGDI::CLtBitmap::FromImage(m_picture);
    QImage white(size, QImage::Format_ARGB32);
    white.fill(Qt::white);
    const CPtr<OrvexGDI::CLtBitmap> target = OrvexGDI::CLtBitmap::FromImage(white);
    Texture::CTextureFast renderer;
    if (!source || !target || !renderer.Open(target))
        return white;
    renderer.SetOptions(Texture::CTextureFast::kBilinear, Texture::CTextureFast::kClamp, Texture::CTextureFast::kOver);
    renderer.SetTexture(source);
    // Each vertex is u, v, x, y: texture corner (0, 0) lands at the bottom left (0, h) and (1, 1)
    // at the top right (w, 0).
    const double w = size.width();
    const double h = size.height();
    // v runs up the texture while y runs down the target.
    renderer.DrawQuad({{{0, 0, 0, h}, {1, 0, w, h}, {1, 1, w, 0}, {0, 1, 0, 0}}});
    renderer.Close();
    return target->ToImage();
}

void AssetMipMapPreviewWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(kPreviewFrameColour));
    painter.setBrush(QColor(kPreviewBackColour));
    // A one-pixel outline is drawn one pixel beyond the rectangle's size, so without the reduction
    // its right and bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect area = rect().adjusted(kPadLeft, kPadTop, -kPadRight, -kPadBottom);
    painter.drawImage(area.topLeft(), RenderPicture(area.size()));
    if (!m_caption.isEmpty()) {
        const QRect band(0, height() - kPadBottom, width(), kPadBottom);
        painter.setPen(Qt::black);
        // A caption wider than the window is shortened at its end; as the window grows, more of it
        // appears.
        const QString shown = painter.fontMetrics().elidedText(m_caption, Qt::ElideRight, band.width());
        painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
    // Comes after the drawing, so the first frame shows the picture at its start size.
    if (m_firstPaint)
        StartGrowth();
}

void AssetMipMapPreviewWindow::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    // Tested against the original rectangle, not the grown window: moving off the start area
    // closes the preview even with the mouse still over the picture.
    if (!m_start.contains(event->globalPosition().toPoint()))
        CloseUnlessBusy();
}

void AssetMipMapPreviewWindow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    CloseUnlessBusy();
}

// A left click closes the window unless a handler is set and returns false.
void AssetMipMapPreviewWindow::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    bool close = true;
    if (m_handler) {
        setEnabled(false);
        // The handler may run its own event loop, for instance in a dialog, and leave events may
        // arrive meanwhile. The flag stops them from closing, and so deleting, the window while
        // its handler is running.
        m_handlerRunning = true;
        close = m_handler();
        // Has to be cleared before the close below, which would otherwise be refused.
        m_handlerRunning = false;
        setEnabled(true);
    }
    if (close)
        CloseUnlessBusy();
}

void AssetMipMapPreviewWindow::CloseUnlessBusy()
{
    if (!m_handlerRunning)
        close();
}
