#pragma once
// CObject: the root of the window layer's classes (command targets, windows, documents). Kinds are tested with
// dynamic_cast.
// A place in a collection's iteration (GetFirst…Position, GetNext…); null at the end. Opaque.
struct PositionTag;
using POSITION = PositionTag*;

class CObject {
public:
    CObject() = default;
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};
