#include "platform/common/OCObjectFactory.h"

#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Verify.h"

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

struct FactoryEntry {
    OCObjectFactory::Factory factory;
    OCObjectFactory::HandlerFactory handlerFactory = nullptr;
};

struct FactoryNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Filled at static initialisation from many libraries: built on first use so that the order of their
// initialisers does not matter. Keyed by the names' UTF-8 bytes, so that a name read from a file is found
// without making a string of it. Entries are never removed and keep their place, so an entry found under the
// lock may be used after it.
struct Registry {
    std::mutex lock;
    std::unordered_map<std::string, FactoryEntry, FactoryNameHash, std::equal_to<>> factories;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// A name's UTF-8 bytes: class names are ASCII, and those are narrowed into buffer instead of allocated.
class FactoryKey {
public:
    explicit FactoryKey(QAnyStringView name)
    {
        name.visit([this](auto view) {
            using View = decltype(view);
            if constexpr (std::is_same_v<View, QUtf8StringView>) {
                m_key = std::string_view(reinterpret_cast<const char*>(view.data()), size_t(view.size()));
            } else {
                const qsizetype size = view.size();
                bool ascii = size <= qsizetype(sizeof m_buffer);
                for (qsizetype i = 0; ascii && i < size; ++i) {
                    unsigned unit = 0;
                    if constexpr (std::is_same_v<View, QStringView>)
                        unit = view.utf16()[i];
                    else
                        unit = static_cast<unsigned char>(view.data()[i]);
                    ascii = unit < 0x80;
                    m_buffer[i] = char(unit);
                }
                if (ascii) {
                    m_key = std::string_view(m_buffer, size_t(size));
                } else {
                    m_holder = view.toString().toUtf8();
                    m_key = std::string_view(m_holder.constData(), size_t(m_holder.size()));
                }
            }
        });
    }

    std::string_view Get() const { return m_key; }

private:
    char m_buffer[128];
    QByteArray m_holder;
    std::string_view m_key;
};

const FactoryEntry* FindFactory(QAnyStringView name)
{
    const FactoryKey key(name);
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    const auto it = registry.factories.find(key.Get());
    return it == registry.factories.end() ? nullptr : &it->second;
}

} // namespace

bool OCObjectFactory::Register(const QString& name, Factory factory, HandlerFactory handlerFactory)
{
    if (!OC_VERIFY(!name.isEmpty() && factory))
        return false;
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    const auto [it, added] = registry.factories.try_emplace(name.toStdString());
    if (!OC_VERIFY(added))
        return false;
    it->second = FactoryEntry{std::move(factory), handlerFactory};
    return true;
}

std::unique_ptr<OCObject> OCObjectFactory::Create(const QString& name)
{
    const FactoryEntry* entry = FindFactory(name);
    return entry ? std::unique_ptr<OCObject>(entry->factory()) : nullptr;
}

std::unique_ptr<IPropHandler> OCObjectFactory::CreateHandler(QAnyStringView name)
{
    const FactoryEntry* entry = FindFactory(name);
    if (!entry)
        return nullptr;
    if (entry->handlerFactory)
        return std::unique_ptr<IPropHandler>(entry->handlerFactory());
    std::unique_ptr<OCObject> object(entry->factory());
    auto* handler = dynamic_cast<IPropHandler*>(object.get());
    if (handler)
        object.release();
    return std::unique_ptr<IPropHandler>(handler);
}
