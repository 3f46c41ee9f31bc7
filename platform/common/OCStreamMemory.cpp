/*
 * Keeps only a pointer and a size, and clears both before checking the arguments.
 */
#include "platform/common/OCStreamMemory.h"

bool OCStreamMemory::OpenFile(const void* bytes, qint64 size)
{
    m_data = nullptr;
    m_size = 0;
    if (size < 0 || (!bytes && size != 0))
        return false;
    m_data = static_cast<const char*>(bytes);
    m_size = size;
    return true;
}
