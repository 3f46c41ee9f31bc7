#pragma once
// CObject: the root of the window layer's classes (command targets, windows, documents). Kinds are tested with
// dynamic_cast.
class CObject {
public:
    CObject() = default;
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};
