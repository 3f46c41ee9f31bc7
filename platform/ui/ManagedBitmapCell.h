#pragma once
// Cells whose pictures are loaded only when the grid first draws them. A cell asks its controller for its picture
// and shows the controller's placeholder until the picture is there; the controller's worker threads take the
// newest requests first, so the cells just scrolled into view are served before those scrolled past, and keep at
// most a fixed number of requests waiting (the oldest are dropped and asked for again when next drawn).
//
// Locking: the controller's lock guards every request and every picture handed from a worker to a cell. A cell
// that is deleted while its picture is being loaded waits for that load to end, so a worker never touches a
// deleted cell; the owner stops the controller before it clears a grid whose workers might wait for it.
#include "platform/common/OCWorkerThread.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <QImage>
#include <QPointer>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

class QWidget;

namespace OrvexUiGdi {

class CManagedBitmapCellController;
class CManagedBitmapCellThread;

class CManagedBitmapCell : public CBitmapCell {
public:
    CManagedBitmapCell(CManagedBitmapCellController* controller, const QString& text = QString(), bool showText = true);
    ~CManagedBitmapCell() override;

    // Shows the picture when it has arrived; otherwise asks for it and shows the placeholder.
    void Draw(QPainter& painter, const QRect& rect, int state) override;
    // On a thread of the controller: the picture, or a null image when there is none.
    virtual QImage LoadBitmap() = 0;
    // Forgets the picture; the next drawing asks for it again.
    void InvalidateBitmap();
    // The picture has been shown (not the placeholder).
    bool HasLoadedBitmap() const;
    CManagedBitmapCellController* GetController() const { return m_controller; }

protected:
    // Takes the cell out of its controller, waiting for a load under way. A subclass whose LoadBitmap reads its
    // own members calls it first thing in its destructor.
    void ForgetLoad();

private:
    friend class CManagedBitmapCellController;
    enum class LoadState { None, Pending, Arrived, Shown };
    CManagedBitmapCellController* m_controller;
    // Guarded by the controller's lock.
    LoadState m_state = LoadState::None;
    QImage m_arrived;
};

class CManagedBitmapCellController {
public:
    static constexpr int kDefaultCapacity = 200;

    explicit CManagedBitmapCellController(int capacity = kDefaultCapacity, int threadCount = 2);
    // Stops and joins the workers.
    virtual ~CManagedBitmapCellController();
    CManagedBitmapCellController(const CManagedBitmapCellController&) = delete;
    CManagedBitmapCellController& operator=(const CManagedBitmapCellController&) = delete;

    // The picture pending cells show (user-interface thread).
    void SetAlternateBitmap(const QImage& bitmap) { m_alternate = bitmap; }
    const QImage& GetAlternateBitmap() const { return m_alternate; }
    // The window repainted when a picture arrives.
    void SetRepaintWindow(QWidget* window);

    // Makes the workers on first use and lets them take requests.
    void StartProcessing();
    // Drops every waiting request and waits for the loads under way; the cells ask again when next drawn.
    void StopProcessing();
    bool IsProcessing() const;

    // Queues the cell's load; false when it is waiting or loading already.
    bool Request(CManagedBitmapCell* cell);
    // Takes the cell out of the queue, waiting for its load when one is under way.
    void Forget(CManagedBitmapCell* cell);
    int GetCapacity() const { return m_capacity; }
    int GetPendingCount() const;
    // Hands a picture to a cell that showed the placeholder for it (a download that arrived later); false when
    // the cell is no longer known to the controller.
    bool SetCellBitmap(CManagedBitmapCell* cell, const QImage& bitmap);
    // True when the cell is waiting, loading or has had its picture from this controller.
    bool IsKnown(const CManagedBitmapCell* cell) const;

    // The worker's step: waits for a request and serves it; false when the worker is to end.
    bool ServeOne(CManagedBitmapCellThread& thread);
    void WakeWorkers();

protected:
    // Makes one worker; subclasses give their own kind.
    virtual std::unique_ptr<CManagedBitmapCellThread> CreateThread();
    // A load has ended with bitmap (worker thread, lock held); the picture the cell gets.
    virtual QImage EndProcessing(CManagedBitmapCell* cell, const QImage& bitmap);

    std::mutex& GetMutex() const { return m_mutex; }
    // Repaints the window once the event loop runs (any thread).
    void NotifyArrived();

private:
    friend class CManagedBitmapCell;
    void CreateThreads();

    const int m_capacity;
    const int m_threadCount;
    QImage m_alternate;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<CManagedBitmapCell*> m_stack;   // newest at the back
    std::set<const CManagedBitmapCell*> m_loading;
    std::set<const CManagedBitmapCell*> m_known;
    bool m_processing = false;
    bool m_quitting = false;
    std::vector<std::unique_ptr<CManagedBitmapCellThread>> m_threads;
    class Notifier;
    std::unique_ptr<Notifier> m_notifier;
};

// One worker of a controller: it loads the pictures of the cells the controller hands it.
class CManagedBitmapCellThread : public OCWorkerThread {
public:
    explicit CManagedBitmapCellThread(CManagedBitmapCellController& controller) : m_controller(controller) {}
    ~CManagedBitmapCellThread() override;
    // The per-cell step: the cell's picture (null for a null cell).
    virtual QImage LoadCell(CManagedBitmapCell* cell);

protected:
    void Go() override;
    void OnAbort() override { m_controller.WakeWorkers(); }

private:
    CManagedBitmapCellController& m_controller;
};

} // namespace OrvexUiGdi
