#pragma once
// CObjectPairLock: holds the locks of two draw objects at once, taken in the one order for objects neither of
// which holds the other (lower address first), so that two threads copying between the same two objects in
// opposite directions never wait for each other. See CBaseDo for the whole lock order.
#include "platform/common/OCCriticalSection.h"

#include <mutex>

class CBaseDo;

class CObjectPairLock {
public:
    // The same object twice is locked once.
    CObjectPairLock(const CBaseDo& first, const CBaseDo& second);
    CObjectPairLock(const CObjectPairLock&) = delete;
    CObjectPairLock& operator=(const CObjectPairLock&) = delete;

private:
    std::unique_lock<OCCriticalSection> m_earlier;
    std::unique_lock<OCCriticalSection> m_later;
};
