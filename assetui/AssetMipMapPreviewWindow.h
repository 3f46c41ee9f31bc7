#pragma once
// AssetMipMapPreviewWindow: the preview that grows out of a thumbnail the cursor rests on. A frameless window
// that starts over the thumbnail's cell and grows right and down within 200 ms to the picture's size (at most
// 256 x 256), framed in grey with a caption below. It closes itself when the cursor leaves the cell or the
// window, and after a click its handler accepts. The picture is redrawn from the mip-map level that suits the
// current size at every step, so the growth stays smooth and never scales the full picture. A web preview shown
// while its larger picture downloads is replaced by that picture when it arrives, and the window grows on to it.
#include "platform/kernel/Ptr.h"
#include "platform/net/OCStreamingListener.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class AssetPack;
class OCStreamingQueue;
class OnlinePreviewSource;
class QTimer;
namespace OrvexGDI {
class CLtBitmap;
class MipMap;
}

class AssetMipMapPreviewWindow : public QWidget, public OCStreamingListener {
public:
    // Called on a click; true closes the window.
    using PreviewClickHandler = std::function<bool()>;
    // Milliseconds since the growth started.
    using Clock = std::function<qint64()>;

    static constexpr int kGrowthMs = 200;
    static constexpr int kTickMs = 10;
    static constexpr int kMaxSide = 256;
    static constexpr int kPadLeft = 8;
    static constexpr int kPadTop = 29;
    static constexpr int kPadRight = 8;
    static constexpr int kPadBottom = 30;

    // The window is shown at once and deletes itself when it closes; the pointer is for immediate use only.
    // Null without a picture.
    static AssetMipMapPreviewWindow* OpenMipMapPreview(const CPtr<OrvexGDI::MipMap>& mipMap, const QRect& screenRect,
                                                       QWidget* owner, const QString& caption,
                                                       PreviewClickHandler handler);
    static AssetMipMapPreviewWindow* OpenPicturePreview(const QImage& picture, const QRect& screenRect,
                                                        QWidget* owner, const QString& caption,
                                                        PreviewClickHandler handler);
    // A whole pack; an item of a pack (by type and index). An online pack shows its web preview, the larger one
    // when it is cached already; while not even the small one is cached nothing opens (asking for it started its
    // download, so a later hover finds it).
    static AssetMipMapPreviewWindow* ShowPackPreview(AssetPack* pack, const QRect& screenRect, QWidget* owner,
                                                     PreviewClickHandler handler);
    static AssetMipMapPreviewWindow* ShowPackTypePreview(int type, int index, AssetPack* pack, const QRect& screenRect,
                                                         QWidget* owner, PreviewClickHandler handler);
    // The web preview of an online pack's item (type -1: the pack's own) from source: the 256-pixel picture
    // when it is cached, else the small one while the larger downloads. Null while not even the small one is
    // cached (asking for it started its download).
    static AssetMipMapPreviewWindow* OpenStreamedPreview(const OnlinePreviewSource& source, const QString& packName,
                                                         int type, int index, const QString& caption,
                                                         const QRect& screenRect, QWidget* owner,
                                                         PreviewClickHandler handler);

    // The picture area's size elapsed ms into a growth from start to target: each side grows in proportion,
    // stops at its target, and the growth ends once either side has reached it.
    struct Growth {
        QSize size;
        bool done = false;
    };
    static Growth GrowthAt(const QSize& start, const QSize& target, qint64 elapsedMs);

    ~AssetMipMapPreviewWindow() override;

    QRect GetStartRect() const { return m_start; }
    QSize GetTargetSize() const { return m_target; }
    // The plain picture shown (null for a mip-map).
    const QImage& GetPicture() const { return m_picture; }
    // The picture area in screen coordinates.
    QRect GetPictureArea() const;
    const QString& GetCaption() const { return m_caption; }
    bool IsGrowing() const;
    // Tests drive the growth on a clock of their own.
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    // One step of the growth (the timer's).
    void Tick();

    // OCStreamingListener: the download this window waits for replaces its picture.
    bool OnBlobReceived(const std::shared_ptr<OCBlob>& blob) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AssetMipMapPreviewWindow(const QRect& screenRect, QWidget* owner, const QString& caption,
                             PreviewClickHandler handler);
    void StartGrowth();
    QImage RenderPicture(const QSize& size) const;
    void CloseUnlessBusy();
    void AwaitPicture(OCStreamingQueue& queue, std::shared_ptr<OCBlob> download);
    static AssetMipMapPreviewWindow* ShowOnlinePreview(const AssetPack& pack, int type, int index,
                                                       const QString& caption, const QRect& screenRect,
                                                       QWidget* owner, PreviewClickHandler handler);

    CPtr<OrvexGDI::MipMap> m_mipMap;
    QImage m_picture;
    QRect m_start;
    // Where the current growth started: the cell, or the size reached when a larger picture arrived.
    QSize m_growFrom;
    QSize m_target;
    QString m_caption;
    PreviewClickHandler m_handler;
    Clock m_clock;
    qint64 m_startedAt = 0;
    QTimer* m_timer;
    bool m_firstPaint = true;
    bool m_handlerRunning = false;
    // The download of the larger web preview, and the queue that brings it; null when none is awaited.
    std::shared_ptr<OCBlob> m_awaited;
    OCStreamingQueue* m_queue = nullptr;
};
