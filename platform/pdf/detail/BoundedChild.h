#pragma once
// Work that a hostile file can make run away (a picture whose decoder allocates and computes before it hands
// out its first row) done in a child process: a copy of this one made by fork, watched from here for the memory
// it takes and the time it runs, and killed the moment it passes either or the caller cancels.
#include <QByteArray>
#include <QImage>

#include <functional>
#include <optional>

namespace OrvexPdfImport::detail {

struct ChildBounds {
    qint64 memoryBytes = 0;   // anonymous memory the child may take beyond what it started with
    int milliseconds = 0;
    qint64 maxOutputBytes = 0;
};

enum class ChildOutcome { Finished, Failed, OverMemory, OverTime, Cancelled };

struct ChildResult {
    ChildOutcome outcome = ChildOutcome::Failed;
    QByteArray output;   // what the child wrote, when it finished
};

// Runs work in the child, which writes its answer to the descriptor it is given and returns true on success;
// the child ends without running any destructor. cancelled is asked here, every few milliseconds. Failed when
// the child could not be started, crashed or said it failed.
ChildResult RunInChild(const std::function<bool(int fd)>& work, const ChildBounds& bounds,
                       const std::function<bool()>& cancelled);

// Writes all of bytes to the descriptor; false when it cannot.
bool WriteAll(int fd, const void* bytes, qint64 size);
// A picture as a child hands it over: its size, then its 32-bit pixels row by row; the size it takes.
bool WriteImage(int fd, const QImage& image);
qint64 ImageBytes(qint64 pixels);
// The ARGB32 picture written by WriteImage; none when the bytes are not one.
std::optional<QImage> ImageFromBytes(const QByteArray& bytes);

} // namespace OrvexPdfImport::detail
