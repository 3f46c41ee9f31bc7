/*
 * Carries plain C numbers over to Win32 conventions: a scaled integer division, and errno values
 * turned into system errors and from there into an HRESULT.
 */
#include "platform/win/WinTypes.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    std::int64_t num = static_cast<std::int64_t>(a) * b;
    std::int64_t den = c;
    // The sign moves to num, so that num alone picks the rounding direction below.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // 7 * 1 / 2 gives (7 + 1) / 2 = 4 and -7 * 1 / 2 gives (-7 - 1) / 2 = -4, since C++ division
    // truncates towards zero.
    const std::int64_t half = den / 2;
    const std::int64_t ret = num >= 0 ? (num + half) / den : (num - half) / den;
    if (ret > 2147483647LL || ret < -2147483647LL)
        return -1;
    return static_cast<int>(ret);
}

DWORD Win32ErrorFromErrno(int err)
{
    switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EIO: return ERROR_WRITE_FAULT;
    // An unlisted code still counts as an error, never as success.
    default: return ERROR_INVALID_DATA;
    }
}

HRESULT HResultFromLastErrno()
{
    const int err = errno;
    return err == 0 ? E_FAIL : HRESULT_FROM_WIN32(Win32ErrorFromErrno(err));
}
