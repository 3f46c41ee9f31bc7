#pragma once
// A read-only stream over bytes the caller owns and keeps alive while the stream is read.
#include <QtGlobal>

class OCStreamMemory {
public:
    // False (and an empty stream) for null bytes with a non-zero size or a negative size.
    bool OpenFile(const void* bytes, qint64 size);
    const char* GetData() const { return m_data; }
    qint64 GetSize() const { return m_size; }

private:
    const char* m_data = nullptr;
    qint64 m_size = 0;
};
