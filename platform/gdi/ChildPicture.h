#pragma once
// Pictures as a child process (OCBoundedChild) hands them over: the size, then the 32-bit pixels row by row.
#include <QByteArray>
#include <QImage>

#include <optional>

namespace OrvexGDI {

// Writes the picture, as ARGB32, to the descriptor; false when it is null or cannot be written.
bool WriteChildPicture(int fd, const QImage& image);
// The bytes a picture of that many pixels takes.
qint64 ChildPictureBytes(qint64 pixels);
// The ARGB32 picture that starts at `at`, which then moves past it; none when no whole picture stands there.
std::optional<QImage> ReadChildPicture(const QByteArray& bytes, qsizetype& at);
// The picture that bytes hold, and nothing else.
std::optional<QImage> ReadChildPicture(const QByteArray& bytes);

} // namespace OrvexGDI
