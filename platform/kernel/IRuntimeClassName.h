#pragma once
// The name a persistent class is created by. Both OCObject and IPropHandler inherit it virtually, so a class
// with both bases has one such name to override and to call.
#include <QString>

class IRuntimeClassName {
public:
    virtual ~IRuntimeClassName() = default;
    virtual QString GetRuntimeClassName() const = 0;
};
