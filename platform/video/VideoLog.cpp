/*
 * Lowers FFmpeg's process-wide log level, once however many threads call.
 */
#include "platform/video/VideoLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <mutex>

void OCQuietVideoLog()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}
