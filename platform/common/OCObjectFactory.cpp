#include "platform/common/OCObjectFactory.h"

#include "platform/kernel/Verify.h"

#include <QHash>

#include <mutex>

namespace {

// Filled at static initialisation from many libraries: built on first use so that the order of their
// initialisers does not matter.
struct Registry {
    std::mutex lock;
    QHash<QString, OCObjectFactory::Factory> factories;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

bool OCObjectFactory::Register(const QString& name, Factory factory)
{
    if (!OC_VERIFY(!name.isEmpty() && factory))
        return false;
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    if (!OC_VERIFY(!registry.factories.contains(name)))
        return false;
    registry.factories.insert(name, std::move(factory));
    return true;
}

std::unique_ptr<OCObject> OCObjectFactory::Create(const QString& name)
{
    Factory factory;
    {
        Registry& registry = TheRegistry();
        const std::lock_guard guard(registry.lock);
        const auto it = registry.factories.constFind(name);
        if (it == registry.factories.cend())
            return nullptr;
        factory = it.value();
    }
    return std::unique_ptr<OCObject>(factory());
}
