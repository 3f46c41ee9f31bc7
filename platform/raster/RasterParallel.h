#pragma once
// Loops over pixel rows (or columns) spread over oneTBB. A ThreadSanitizer build runs them on the calling thread:
// the sanitizer cannot see oneTBB's own synchronisation (the library is not instrumented), so its task handling
// would drown real reports.
// Qt's emit keyword would rename a member of oneTBB's headers.
#pragma push_macro("emit")
#undef emit
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#pragma pop_macro("emit")

namespace RasterParallel {

// Pictures up to this many pixels are done on the calling thread: handing their rows to other threads costs more
// than the rows take (a pane's 100 x 100 previews with a shadow).
constexpr long long kSerialPixels = 160 * 160;

inline bool IsSmallPicture(int width, int height)
{
    return static_cast<long long>(width) * height <= kSerialPixels;
}

// body(i) for every i of [begin, end).
template <class Body>
void For(int begin, int end, const Body& body)
{
#if defined(__SANITIZE_THREAD__)
    for (int i = begin; i < end; ++i)
        body(i);
#else
    tbb::parallel_for(begin, end, body);
#endif
}

// body(from, to) for chunks of about grain indexes covering [begin, end).
template <class Body>
void ForChunks(int begin, int end, int grain, const Body& body)
{
#if defined(__SANITIZE_THREAD__)
    for (int from = begin; from < end; from += grain)
        body(from, from + grain < end ? from + grain : end);
#else
    tbb::parallel_for(tbb::blocked_range<int>(begin, end, grain),
                      [&](const tbb::blocked_range<int>& rows) { body(rows.begin(), rows.end()); });
#endif
}

// body(y) for every row of a width x height picture, on the calling thread when the picture is small.
template <class Body>
void ForRows(int height, int width, const Body& body)
{
    if (!IsSmallPicture(width, height)) {
        For(0, height, body);
        return;
    }
    for (int y = 0; y < height; ++y)
        body(y);
}

} // namespace RasterParallel
