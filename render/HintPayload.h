#pragma once
// HintPayloadAs: the payload of a document notification as the kind its code promises, or null when the sender
// passed nothing or something else. Receivers treat a payload of an unexpected kind as none.
#include "platform/common/OCObject.h"

template <class T>
T* HintPayloadAs(OCObject* payload)
{
    return dynamic_cast<T*>(payload);
}
