#pragma once
// What the download tests share: a listener that remembers what it heard and on which thread, and a wait that
// runs the event loop until a download is done.
#include "platform/net/OCBlob.h"
#include "platform/net/OCStreamingListener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace test_support {

// Runs the event loop until done answers true, for at most ten seconds; done's last answer.
inline bool WaitForStreaming(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Remembers every blob it hears of and the thread it heard it on.
class RecordingListener : public OCStreamingListener {
public:
    bool OnBlobReceived(const std::shared_ptr<OCBlob>& blob) override
    {
        blobs.push_back(blob);
        threads.push_back(QThread::currentThread());
        return true;
    }
    std::vector<std::shared_ptr<OCBlob>> blobs;
    std::vector<QThread*> threads;
};

} // namespace test_support
