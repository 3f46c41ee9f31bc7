#pragma once
// Importing a picture from the clipboard: which clipboard formats are tried, in which order, for the format the
// caller asked for (Windows' numbers: 0 any, 3 metafile picture, 8 device-independent bitmap, 14 enhanced
// metafile), and with which option flag each goes to its import filter.
#include <QByteArray>

#include <functional>
#include <vector>

namespace ClipboardPicture {

constexpr int kAnyFormat = 0;
constexpr int kMetafilePicture = 3;
constexpr int kDeviceIndependentBitmap = 8;
constexpr int kEnhancedMetafile = 14;

struct Attempt {
    int format;
    int optionFlag;
};

// 0 tries 14, 3, 8; 14 tries 14, 3; 3 tries 3; 8 tries 8; any other format nothing.
std::vector<Attempt> AttemptsFor(int format);

// The clipboard's data of a format (empty when it has none).
using DataSource = std::function<QByteArray(int format)>;

// Imports through the filter of each format in turn (import(format, data, option flag) gives the object, or
// an empty result); the first object ends the search. An empty result when none is found.
template <class Result>
Result Import(int format, const DataSource& data,
              const std::function<Result(int format, const QByteArray& bytes, int optionFlag)>& import)
{
    if (!data || !import)
        return Result();
    for (const Attempt& attempt : AttemptsFor(format)) {
        const QByteArray bytes = data(attempt.format);
        if (bytes.isEmpty())
            continue;
        if (Result object = import(attempt.format, bytes, attempt.optionFlag))
            return object;
    }
    return Result();
}

} // namespace ClipboardPicture
