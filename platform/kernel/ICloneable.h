#pragma once
// Objects that can make an independent copy of themselves; the caller owns the copy.
class ICloneable {
public:
    virtual ~ICloneable() = default;
    virtual ICloneable* Clone() const = 0;
};
