#pragma once
// Small persistent classes for the property tests: a shape with a few values, a group holding a list of
// objects, shared resources, a class whose read fails, and a creatable class without a property handler.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QString>

#include <vector>

namespace PropTest {

class Shape : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr qint32 kDefaultWidth = 10;
    qint32 width = kDefaultWidth;
    QString label;
    double gamma = 1.0;
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
};

// Items in "Items"; a null entry is written as an empty item and read back as one.
class Group : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    std::vector<CPtr<Shape>> items;
    bool allRead = true;
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
};

// Stored apart in the "resources" fork when the session keeps resources separate.
class Picture : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    QString path;
    QString GetFork() const override { return QStringLiteral("resources"); }
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
};

// A shared resource that holds other objects, which may themselves be references to resources.
class Album : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    std::vector<CPtr<Kernel::CRefCount>> items;
    int failedItems = 0;
    QString GetFork() const override { return QStringLiteral("resources"); }
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
};

class Broken : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    static int destroyed;
    ~Broken() override { ++destroyed; }
    bool GetProperties(IClassProperty*) override { return true; }
    bool SetProperties(IClassProperty*) override { return false; }
};

class NoHandler : public OCObject {
    OC_DECLARE_DYNCREATE()
};

} // namespace PropTest
