/*
 * Loads grid pictures on worker threads and brings them to the cells at their next drawing. Draw
 * on a cell without a picture queues it with Request; a worker in ServeOne takes the newest
 * request, loads it with the lock released, stores the image in m_arrived and has the notifier
 * repaint the window, and the following Draw takes the image over. A cell's m_state normally moves
 * from None to Pending, Arrived and Shown, under the controller's m_mutex. Cells hold a plain
 * pointer to their controller, so it has to outlive them.
 */
#include "platform/ui/ManagedBitmapCell.h"

#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <atomic>

namespace OrvexUiGdi {

// Lives on the user-interface thread and repaints the window once for any number of pictures that arrived
// since the last repaint.
class CManagedBitmapCellController::Notifier : public QObject {
public:
    QPointer<QWidget> window;
    std::atomic<bool> posted{false};

    void Post()
    {
        // exchange tells whether an update is already on its way, so ten pictures arriving in a
        // burst cost one queued call.
        if (posted.exchange(true))
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the update, so that a picture arriving from here on posts again.
                posted = false;
                if (window)
                    window->update();
            },
            Qt::QueuedConnection);
    }
};

CManagedBitmapCell::CManagedBitmapCell(CManagedBitmapCellController* controller, const QString& text, bool showText)
    : CBitmapCell(text, showText, true), m_controller(controller)
{
}

CManagedBitmapCell::~CManagedBitmapCell() { ForgetLoad(); }

void CManagedBitmapCell::ForgetLoad()
{
    if (m_controller)
        m_controller->Forget(this);
}

void CManagedBitmapCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    if (m_controller) {
        std::unique_lock lock(m_controller->m_mutex);
        if (m_state == LoadState::Arrived) {
            // A picture that did not load leaves the placeholder.
            SetPlaceholder(m_arrived.isNull());
            SetBitmap(m_arrived);
            m_arrived = QImage();
            // A failed load ends in Shown too, so it is not asked for again at each paint.
            m_state = LoadState::Shown;
        } else if (m_state == LoadState::None) {
            // Request takes the same non-recursive mutex, so holding it here would deadlock.
            lock.unlock();
            m_controller->Request(this);
        }
    }
    if (IsPlaceholder() && m_controller)
        SetBitmap(m_controller->GetAlternateBitmap());
    CBitmapCell::Draw(painter, rect, state);
}

void CManagedBitmapCell::InvalidateBitmap()
{
    if (!m_controller)
        return;
    const std::lock_guard lock(m_controller->m_mutex);
    // A Pending cell is left alone: it is still queued or being loaded, and back at None it could
    // be queued twice.
    if (m_state == LoadState::Shown || m_state == LoadState::Arrived) {
        m_state = LoadState::None;
        m_arrived = QImage();
        SetPlaceholder(true);
    }
}

bool CManagedBitmapCell::HasLoadedBitmap() const
{
    if (!m_controller)
        return false;
    const std::lock_guard lock(m_controller->m_mutex);
    return m_state == LoadState::Shown;
}

CManagedBitmapCellController::CManagedBitmapCellController(int capacity, int threadCount)
    : m_capacity(std::max(1, capacity)), m_threadCount(std::max(1, threadCount)),
      m_notifier(std::make_unique<Notifier>())
{
}

CManagedBitmapCellController::~CManagedBitmapCellController()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock, so that a worker between testing its condition and going to sleep
        // does not miss it.
        m_quitting = true;
        m_stack.clear();
    }
    m_changed.notify_all();
    for (auto& thread : m_threads)
        thread->AbortAndWait();
    m_threads.clear();
}

void CManagedBitmapCellController::SetRepaintWindow(QWidget* window) { m_notifier->window = window; }

std::unique_ptr<CManagedBitmapCellThread> CManagedBitmapCellController::CreateThread()
{
    return std::make_unique<CManagedBitmapCellThread>(*this);
}

QImage CManagedBitmapCellController::EndProcessing(CManagedBitmapCell*, const QImage& bitmap) { return bitmap; }

void CManagedBitmapCellController::CreateThreads()
{
    while (static_cast<int>(m_threads.size()) < m_threadCount) {
        m_threads.push_back(CreateThread());
        m_threads.back()->Start(THREAD_PRIORITY_BELOW_NORMAL);
    }
}

void CManagedBitmapCellController::StartProcessing()
{
    {
        const std::lock_guard lock(m_mutex);
        m_processing = true;
    }
    CreateThreads();
    m_changed.notify_all();
}

void CManagedBitmapCellController::StopProcessing()
{
    std::unique_lock lock(m_mutex);
    m_processing = false;
    for (CManagedBitmapCell* cell : m_stack)
        cell->m_state = CManagedBitmapCell::LoadState::None;
    m_stack.clear();
    // wait releases the lock, which the workers need to finish; their pictures still reach the
    // cells as Arrived.
    m_changed.wait(lock, [this] { return m_loading.empty(); });
}

bool CManagedBitmapCellController::IsProcessing() const
{
    const std::lock_guard lock(m_mutex);
    return m_processing;
}

bool CManagedBitmapCellController::Request(CManagedBitmapCell* cell)
{
    if (!cell)
        return false;
    {
        const std::lock_guard lock(m_mutex);
        if (cell->m_state != CManagedBitmapCell::LoadState::None || m_quitting)
            return false;
        cell->m_state = CManagedBitmapCell::LoadState::Pending;
        // m_known keeps the cell even when the queue drops it; Forget alone removes it.
        m_known.insert(cell);
        m_stack.push_back(cell);
        // The oldest requests are the cells scrolled past longest ago: they ask again when shown again.
        while (static_cast<int>(m_stack.size()) > m_capacity) {
            // With a capacity of 2 and requests A, B, C, A goes back to None and the workers take
            // C, then B.
            m_stack.front()->m_state = CManagedBitmapCell::LoadState::None;
            m_stack.pop_front();
        }
    }
    m_changed.notify_one();
    return true;
}

void CManagedBitmapCellController::Forget(CManagedBitmapCell* cell)
{
    std::unique_lock lock(m_mutex);
    m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), cell), m_stack.end());
    // The cell may be deleted once this returns, so a load under way has to end first. A second
    // call for the same cell finds nothing and returns.
    m_changed.wait(lock, [this, cell] { return !m_loading.count(cell); });
    m_known.erase(cell);
}

int CManagedBitmapCellController::GetPendingCount() const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_stack.size());
}

bool CManagedBitmapCellController::SetCellBitmap(CManagedBitmapCell* cell, const QImage& bitmap)
{
    {
        const std::lock_guard lock(m_mutex);
        // The pointer is looked up before it is followed, so one to a cell already forgotten is
        // turned away untouched.
        if (!m_known.count(cell))
            return false;
        cell->m_arrived = bitmap;
        cell->m_state = CManagedBitmapCell::LoadState::Arrived;
    }
    NotifyArrived();
    return true;
}

bool CManagedBitmapCellController::IsKnown(const CManagedBitmapCell* cell) const
{
    const std::lock_guard lock(m_mutex);
    return m_known.count(cell) != 0;
}

void CManagedBitmapCellController::WakeWorkers() { m_changed.notify_all(); }

void CManagedBitmapCellController::NotifyArrived() { m_notifier->Post(); }

bool CManagedBitmapCellController::ServeOne(CManagedBitmapCellThread& thread)
{
    CManagedBitmapCell* cell = nullptr;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this, &thread] {
            return m_quitting || thread.IsAborting() || (m_processing && !m_stack.empty());
        });
        if (m_quitting || thread.IsAborting())
            return false;
        cell = m_stack.back();
        m_stack.pop_back();
        // Entered under the same lock that took it off the queue; in between, Forget would find
        // the cell in neither place and let it be deleted.
        m_loading.insert(cell);
    }
    const QImage loaded = thread.LoadCell(cell);
    {
        const std::lock_guard lock(m_mutex);
        const QImage bitmap = EndProcessing(cell, loaded);
        cell->m_arrived = bitmap;
        cell->m_state = CManagedBitmapCell::LoadState::Arrived;
        // Comes after the last use of the cell: a waiting Forget may let it be deleted as soon as
        // the lock is free.
        m_loading.erase(cell);
    }
    m_changed.notify_all();
    NotifyArrived();
    return true;
}

CManagedBitmapCellThread::~CManagedBitmapCellThread() { AbortAndWait(); }

QImage CManagedBitmapCellThread::LoadCell(CManagedBitmapCell* cell) { return cell ? cell->LoadBitmap() : QImage(); }

void CManagedBitmapCellThread::Go()
{
    while (m_controller.ServeOne(*this)) {
    }
}

} // namespace OrvexUiGdi
