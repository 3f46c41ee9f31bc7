#pragma once
// CAtt: an attribute object that a glyph or paragraph set holds under an Att kind (a fill, a list, a link).
// Sets hold them frozen; two attributes are the same value when IsEqual says so, whatever their pointers.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Immutable.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <cstddef>

namespace Lettrix {

class CAtt : public OCObject,
             public virtual IPropHandler,
             public virtual Kernel::CRefCount,
             public Kernel::CIsImmutable {
public:
    ~CAtt() override = default;

    // Compare: equal values hash alike.
    virtual std::size_t Hash() const = 0;
    virtual bool IsEqual(const CAtt& other, int flags = 0) const = 0;
    // Convert: a mutable copy; a copy scaled by sx horizontally and sy vertically (itself when not scalable).
    virtual CPtr<CAtt> Clone() const = 0;
    virtual bool IsScalable() const { return false; }
    virtual CPtr<CAtt> MakeScaled(double sx, double sy) const;
    // Attributes that hold changes rather than a whole value merge into what a set or delta already has.
    virtual bool IsDelta() const { return false; }
    // This attribute stored over base (null when there is none): a whole value replaces base; a change merges
    // into it, and onto nothing gives a whole value when full is true (a full set), else itself.
    virtual CPtr<CAtt> MergedOnto(const CAtt* base, bool full) const;

    // Persistence: the schema number first; derived classes add their values after it.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
};

// Equal values, either both null or IsEqual.
bool SameAtt(const CAtt* a, const CAtt* b);

} // namespace Lettrix
