#pragma once
// Work that a hostile file can make run away or bring down (a decoder that allocates and computes before it hands
// out its first row, a library that aborts on what it reads) done in a child process: a copy of this one made by
// fork, watched from here for the memory it takes and the time it runs, and killed the moment it passes either or
// the caller cancels. Whatever happens in the child, this process goes on. The child has only the thread that forked
// it: its work must not wait on another (Qt's thread pool, which large picture conversions use, or a lock some
// other thread held at the fork).
#include <QByteArray>

#include <functional>

class OCBoundedChild {
public:
    struct Bounds {
        qint64 memoryBytes = 0;      // anonymous memory the child may take beyond what it held when it began
        int milliseconds = 0;
        qint64 maxOutputBytes = 0;   // 0: no bound on what it writes
    };

    enum class Outcome { Finished, Failed, OverMemory, OverTime, Cancelled };

    struct Result {
        Outcome outcome = Outcome::Failed;
        // What the child wrote: its whole answer when Finished, otherwise what it wrote before it ended or was
        // stopped (so that a child that writes its answers one by one hands over those it finished).
        QByteArray output;
    };

    // Runs work in the child, which writes its answer to the descriptor it is given and returns true on success;
    // the child ends without running any destructor. cancelled is asked here, every few milliseconds. Failed when
    // the child could not be started, crashed, wrote more than it may, or said it failed.
    static Result Run(const std::function<bool(int fd)>& work, const Bounds& bounds,
                      const std::function<bool()>& cancelled);

    // Writes all of bytes to the descriptor; false when it cannot.
    static bool WriteAll(int fd, const void* bytes, qint64 size);

    // A child that answers requests one after another, for work asked for again and again (each page of a file),
    // so that a process is made once and not for every request. answer runs in the child.
    using Answer = std::function<QByteArray(const QByteArray& request)>;
    explicit OCBoundedChild(Answer answer);
    // Ends the child.
    ~OCBoundedChild();
    OCBoundedChild(const OCBoundedChild&) = delete;
    OCBoundedChild& operator=(const OCBoundedChild&) = delete;

    // Hands request (a few bytes) to the child, made first when none runs, and waits for its answer within the
    // bounds: the memory the child takes beyond what it held when asked, the time from now. A child that fails,
    // runs over or is cancelled is ended; the next request makes another.
    Result Ask(const QByteArray& request, const Bounds& bounds, const std::function<bool()>& cancelled);

private:
    bool Start(const Bounds& bounds);
    void Stop();

    Answer m_answer;
    qint64 m_pid = -1;
    int m_socket = -1;   // this end of the socket pair the child reads its requests from and writes its answers to
};
