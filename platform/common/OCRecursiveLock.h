#pragma once
// Holds a critical section for the life of a scope; a null section is no lock at all.
#include "platform/common/OCCriticalSection.h"

class OCRecursiveLock {
public:
    explicit OCRecursiveLock(OCCriticalSection& section) : m_section(&section) { m_section->Lock(); }
    explicit OCRecursiveLock(OCCriticalSection* section) : m_section(section)
    {
        if (m_section)
            m_section->Lock();
    }
    ~OCRecursiveLock()
    {
        if (m_section)
            m_section->Unlock();
    }
    OCRecursiveLock(const OCRecursiveLock&) = delete;
    OCRecursiveLock& operator=(const OCRecursiveLock&) = delete;

private:
    OCCriticalSection* m_section;
};
