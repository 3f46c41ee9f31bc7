/*
 * Shows a clickable list of files whose pictures are made in the background. Refresh stops the
 * earlier workers, rebuilds m_items and starts new workers; their pictures return through the Qt
 * event queue to deliver, which scales and stores them for paintEvent. m_generation ties a result
 * to the list that asked for it. Screen rows run one ahead of file indices, because row 0 is the
 * open entry.
 */
#include "platform/ui/FileListPreviewControl.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <utility>

namespace OrvexUiGdi {

// ---- FileListPreviewThread ----

FileListPreviewThread::FileListPreviewThread(const QString& path, int index) : m_path(path), m_index(index) {}

FileListPreviewThread::~FileListPreviewThread()
{
    // Comes before the members are destroyed, because Go reads m_deliver and m_index on the
    // worker.
    AbortAndWait();
}

void FileListPreviewThread::Go()
{
    QImage picture = MakePreview();
    if (IsAborting() || !m_deliver)
        return;
    m_deliver(m_index, std::move(picture));
}

// ---- FileListPreviewControl ----

FileListPreviewControl::FileInfo::FileInfo(const QString& path) : name(QFileInfo(path).completeBaseName()), path(path)
{
}

FileListPreviewControl::FileInfo::FileInfo(const QString& name, const QString& path) : name(name), path(path) {}

FileListPreviewControl::FileListPreviewControl(QWidget* parent) : OUIControl(parent) {}

FileListPreviewControl::~FileListPreviewControl()
{
    StopWorkers();
}

void FileListPreviewControl::StopWorkers()
{
    // Raised first, so that results already queued no longer match in deliver.
    ++m_generation;
    // Every worker is told to abort before the first wait, so they wind down side by side.
    for (auto& worker : m_workers)
        worker->Abort();
    for (auto& worker : m_workers) {
        // The limit counts per worker: three that stall can take 3 * 2000 = 6000 ms.
        if (!worker->WaitUntilFinished(kWorkerStopWaitMs)) {
            // Still decoding (a stalled file system): it is left to finish on its own and delivers to nobody;
            // its few bytes are not worth a hang of the window.
            worker.release();
        }
    }
    m_workers.clear();
}

void FileListPreviewControl::Refresh()
{
    StopWorkers();
    m_items.clear();
    for (FileInfo& file : GetFiles())
        m_items.push_back({std::move(file), PreviewState::Waiting, QImage()});
    const int generation = m_generation;
    // self is tested only inside the queued call, on the application's thread where widgets live,
    // so the control cannot vanish between the test and the use.
    QPointer<FileListPreviewControl> self(this);
    for (size_t i = 0; i < m_items.size(); ++i) {
        std::unique_ptr<FileListPreviewThread> worker = CreatePreviewThread(m_items[i].file.path, static_cast<int>(i));
        if (!worker) {
            m_items[i].state = PreviewState::None;
            continue;
        }
        worker->SetDelivery([self, generation](int index, QImage picture) {
            QCoreApplication* app = QCoreApplication::instance();
            if (!app)
                return;
            // Posted to the application object rather than to the control, which may be gone by
            // the time a worker finishes.
            QMetaObject::invokeMethod(
                app,
                [self, generation, index, picture = std::move(picture)]() mutable {
                    if (self)
                        self->deliver(generation, index, std::move(picture));
                },
                Qt::QueuedConnection);
        });
        // A worker that does not start is destroyed at the end of this pass, and its item stops
        // waiting.
        if (worker->Start(THREAD_PRIORITY_BELOW_NORMAL))
            m_workers.push_back(std::move(worker));
        else
            m_items[i].state = PreviewState::None;
    }
    update();
}

void FileListPreviewControl::deliver(int generation, int index, QImage picture)
{
    // An index from an earlier list could name another file in the present one, so the generation
    // has to match as well.
    if (generation != m_generation || index < 0 || index >= GetFileCount())
        return;
    Item& item = m_items[static_cast<size_t>(index)];
    item.state = picture.isNull() ? PreviewState::None : PreviewState::Shown;
    // The longer side becomes 64: a 640 x 480 picture is stored as 64 x 48, and a smaller one is
    // enlarged.
    item.picture = picture.isNull() ? QImage()
                                    : picture.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio,
                                                     Qt::SmoothTransformation);
    update();
}

void FileListPreviewControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    auto drawItem = [&](int row, const QImage& picture, const QString& text) {
        const QRect box(0, row * kItemHeight, width(), kItemHeight);
        const QRect pictureBox(box.left() + 4, box.top() + (kItemHeight - kPictureSize) / 2, kPictureSize,
                               kPictureSize);
        if (!picture.isNull())
            painter.drawImage(pictureBox.center() - QPoint(picture.width() / 2, picture.height() / 2), picture);
        painter.drawText(box.adjusted(kPictureSize + 12, 0, -4, 0), Qt::AlignVCenter | Qt::TextSingleLine, text);
    };
    drawItem(0, m_openIcon, m_openText);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        const bool waiting = item.state == PreviewState::Waiting;
        const QString text = waiting ? item.file.name + QLatin1Char('\n') + m_waitText : item.file.name;
        drawItem(static_cast<int>(i) + 1, waiting ? m_waitIcon : item.picture, text);
    }
}

int FileListPreviewControl::rowAt(const QPoint& point) const
{
    // Division truncates towards zero, so y = -10 also gives row 0; the test of y below rules that
    // out.
    const int row = point.y() / kItemHeight;
    // A row equal to the file count is valid, since the open entry takes row 0: with 3 files, y =
    // 287 is row 3 and y = 288 gives -1.
    return point.y() >= 0 && row <= GetFileCount() ? row : -1;
}

void FileListPreviewControl::mousePressEvent(QMouseEvent* event)
{
    m_pressedRow = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
}

// One click opens, as on a link: the press and the release on the same entry.
void FileListPreviewControl::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before the tests, so a release ends the press whether or not it opens anything.
    const int pressed = std::exchange(m_pressedRow, -1);
    if (event->button() != Qt::LeftButton || pressed < 0 || rowAt(event->position().toPoint()) != pressed || !m_onOpen)
        return;
    m_onOpen(pressed - 1);
}

} // namespace OrvexUiGdi
