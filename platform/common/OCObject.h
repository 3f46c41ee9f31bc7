#pragma once
// OCObject: the base of classes that files may create by name. Kinds are tested with dynamic_cast.
//
//   class CSpread : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
//       OC_DECLARE_DYNCREATE()
//       ...
//   };
//   OC_IMPLEMENT_DYNCREATE(CSpread, "CSpread")      // in Spread.cpp, from OCObjectFactory.h
#include "platform/kernel/IRuntimeClassName.h"

#include <QString>

// GetRuntimeClassName (from IRuntimeClassName): the name the class is registered under.
class OCObject : public virtual IRuntimeClassName {
public:
    ~OCObject() override = default;
};

// In the class body: declares the run-time class name that OC_IMPLEMENT_DYNCREATE defines.
#define OC_DECLARE_DYNCREATE() \
public: \
    QString GetRuntimeClassName() const override;
