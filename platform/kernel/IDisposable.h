#pragma once
// Objects whose heavy content can be let go while the object itself stays usable: it is rebuilt or read again
// when next asked for.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};
