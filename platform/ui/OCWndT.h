#pragma once
// OCWndT<T>: the window mix-in the program's windows are declared over. It adds nothing callers use, so it only
// passes the base's constructors on.
template <class T>
class OCWndT : public T {
public:
    using T::T;
};
