/*
 * Holds the state that one save or load of property trees shares: the root node, the interned key
 * names, the caller's context pointers, and the bookkeeping for resources, list items and errors.
 * Nodes are reached through the root or GetFork and take their keys from InternName, so they
 * depend on this object's name table. A writer numbers resources per fork, while a reader marks a
 * number as being made, stores the result and looks it up for later references. Work that has to
 * wait for the whole tree is queued and runs when the phase becomes 2.
 */
#include "platform/common/OCClassPropertySession.h"

#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCProgress.h"
#include "platform/kernel/Verify.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <map>
#include <type_traits>
#include <string_view>
#include <unordered_map>

struct OCClassPropertySession::Impl {
    // Keys point into the QString values they map to, which never change; nodes keep pointers to the values.
    std::unordered_map<std::u16string_view, QString> names;
    QString name;
    // Declared after names so that it is destroyed before it: the nodes' key pointers then stay
    // valid while the tree is torn down.
    std::unique_ptr<OCClassPropertyNode> root;
    CPtr<OCBinaryMarshall> marshall;
    void* context = nullptr;
    void* document = nullptr;
    void* resourceManager = nullptr;
    OCCloakroom* cloakroom = nullptr;
    OCProgress* progress = nullptr;
    OCFFSummaryInfo* summary = nullptr;
    QString filePath;
    int flags = 0;
    bool autosave = false;
    bool writesDefaults = false;
    bool resetsMissing = false;
    int phase = 1;
    std::vector<std::function<void()>> postRead;
    long long progressSteps = 0;
    QSet<QString> classNames;
    QString lastClassName;
    std::vector<OCLoadError> loadErrors;
    std::vector<CPtr<Kernel::CRefCount>> resources;
    std::map<QString, std::unordered_map<const IPropHandler*, int>> resourceNumbers;
    std::unordered_map<int, CPtr<Kernel::CRefCount>> madeResources;
    QSet<int> makingResources;
    long long resourceObjects = 0;
    OCCompressionArchive* streamArchive = nullptr;
    std::map<QString, int> streamedItems;
    QString deferredFork;
    OCCompressionArchive* deferredArchive = nullptr;
};

CPtr<OCClassPropertySession> OCClassPropertySession::Create(QAnyStringView name)
{
    // The constructor is private (sessions are only made here), so MakePtr cannot reach it.
    return CPtr<OCClassPropertySession>(new OCClassPropertySession(name));
}

// Impl is built in the initializer list because InternName, called in the body, already needs its
// name table.
OCClassPropertySession::OCClassPropertySession(QAnyStringView name) : m_impl(std::make_unique<Impl>())
{
    m_impl->name = name.toString();
    m_impl->root = std::make_unique<OCClassPropertyNode>(this, nullptr, InternName(u""));
}

// Defaulted here rather than in the header, since unique_ptr needs the complete Impl to delete it.
OCClassPropertySession::~OCClassPropertySession() = default;

QString OCClassPropertySession::GetName() const { return m_impl->name; }
IClassProperty* OCClassPropertySession::GetRoot() const { return m_impl->root.get(); }

IClassProperty* OCClassPropertySession::GetFork(QAnyStringView name, bool create)
{
    // The lookup comes first even with create set, so PutChild is reached only for a name the root
    // does not have yet.
    if (IClassProperty* fork = m_impl->root->GetChild(name))
        return fork;
    return create ? m_impl->root->PutChild(name) : nullptr;
}

void OCClassPropertySession::SetMarshall(OCBinaryMarshall* marshall) { m_impl->marshall = marshall; }

void OCClassPropertySession::SetStreamArchive(OCCompressionArchive* archive) { m_impl->streamArchive = archive; }
OCCompressionArchive* OCClassPropertySession::GetStreamArchive() const { return m_impl->streamArchive; }

int OCClassPropertySession::GetStreamedItemCount(const QString& fork) const
{
    // Uses find rather than operator[], so asking about a fork adds no entry for it.
    const auto found = m_impl->streamedItems.find(fork);
    return found == m_impl->streamedItems.end() ? 0 : found->second;
}

int OCClassPropertySession::TakeStreamedItemNumber(const QString& fork)
{
    // A new entry starts at 0 and is incremented before it is returned: three calls for one fork
    // give 1, 2 and 3, after which GetStreamedItemCount gives 3.
    return ++m_impl->streamedItems[fork];
}
void OCClassPropertySession::SetDeferredList(const QString& fork, OCCompressionArchive* archive)
{
    // One fork at most is deferred at a time: a second call replaces the first, and a null archive
    // clears both fields together.
    m_impl->deferredFork = archive ? fork : QString();
    m_impl->deferredArchive = archive;
}

OCCompressionArchive* OCClassPropertySession::GetDeferredListArchive(const QString& fork) const
{
    return m_impl->deferredArchive && fork == m_impl->deferredFork ? m_impl->deferredArchive : nullptr;
}

OCBinaryMarshall* OCClassPropertySession::GetMarshall() const { return m_impl->marshall.get(); }
void OCClassPropertySession::SetContext(void* textRoot) { m_impl->context = textRoot; }
void* OCClassPropertySession::GetContext() const { return m_impl->context; }
void OCClassPropertySession::SetDocument(void* document) { m_impl->document = document; }
void* OCClassPropertySession::GetDocument() const { return m_impl->document; }
void OCClassPropertySession::SetCloakroom(OCCloakroom* cloakroom) { m_impl->cloakroom = cloakroom; }
OCCloakroom* OCClassPropertySession::GetCloakroom() const { return m_impl->cloakroom; }
void OCClassPropertySession::SetResourceManager(void* manager) { m_impl->resourceManager = manager; }
void* OCClassPropertySession::GetResourceManager() const { return m_impl->resourceManager; }
void OCClassPropertySession::SetProgress(OCProgress* progress) { m_impl->progress = progress; }
OCProgress* OCClassPropertySession::GetProgress() const { return m_impl->progress; }
void OCClassPropertySession::SetSummary(OCFFSummaryInfo* summary) { m_impl->summary = summary; }
OCFFSummaryInfo* OCClassPropertySession::GetSummary() const { return m_impl->summary; }
void OCClassPropertySession::SetFilePath(const QString& path) { m_impl->filePath = path; }
QString OCClassPropertySession::GetFilePath() const { return m_impl->filePath; }
void OCClassPropertySession::SetFlags(int flags) { m_impl->flags = flags; }
int OCClassPropertySession::GetFlags() const { return m_impl->flags; }
void OCClassPropertySession::SetAutosave(bool autosave) { m_impl->autosave = autosave; }
bool OCClassPropertySession::IsAutosave() const { return m_impl->autosave; }
void OCClassPropertySession::SetWritesDefaults(bool writes) { m_impl->writesDefaults = writes; }
bool OCClassPropertySession::WritesDefaults() const { return m_impl->writesDefaults; }
void OCClassPropertySession::SetResetsMissing(bool resets) { m_impl->resetsMissing = resets; }
bool OCClassPropertySession::ResetsMissing() const { return m_impl->resetsMissing; }

void OCClassPropertySession::SetPhase(int phase)
{
    if (!OC_VERIFY(phase == 1 || phase == 2))
        return;
    // Stored before the actions run, so an action that asks GetPhase sees 2. Going back to 1
    // leaves queued actions pending.
    m_impl->phase = phase;
    if (phase == 2)
        RunPostRead();
}

int OCClassPropertySession::GetPhase() const { return m_impl->phase; }

void OCClassPropertySession::AddPostReadAction(std::function<void()> action)
{
    if (OC_VERIFY(action))
        m_impl->postRead.push_back(std::move(action));
}

void OCClassPropertySession::RunPostRead()
{
    // An action may add further actions: they run in the same pass.
    while (!m_impl->postRead.empty()) {
        std::vector<std::function<void()>> actions;
        // The batch is swapped out first because an action may call AddPostReadAction, and growing
        // the vector being walked would invalidate the loop. If A and B are queued and A adds C,
        // the first round runs A and B, the second C.
        actions.swap(m_impl->postRead);
        for (auto& action : actions)
            action();
    }
}

void OCClassPropertySession::StepProgress()
{
    ++m_impl->progressSteps;
    if (m_impl->progress)
        m_impl->progress->Step();
}
long long OCClassPropertySession::GetProgressSteps() const { return m_impl->progressSteps; }

QString OCClassPropertySession::GetClassList() const
{
    QStringList names(m_impl->classNames.cbegin(), m_impl->classNames.cend());
    // QSet has no fixed order; sorting makes the same set of classes give the same text.
    names.sort();
    QString list;
    for (const QString& name : names)
        list += name + u'\n';
    return list;
}

void OCClassPropertySession::AddClassName(const QString& className)
{
    // Trees repeat one class many times in a row: skip the hash for those.
    if (className.isEmpty() || className == m_impl->lastClassName)
        return;
    m_impl->lastClassName = className;
    m_impl->classNames.insert(className);
}

const std::vector<OCLoadError>& OCClassPropertySession::GetLoadErrors() const { return m_impl->loadErrors; }
void OCClassPropertySession::AddLoadError(OCLoadError error) { m_impl->loadErrors.push_back(std::move(error)); }

bool OCClassPropertySession::GetKeepsResourcesSeparate() const { return m_impl->marshall != nullptr; }

CPtr<Kernel::CRefCount> OCClassPropertySession::FindResource(
    const std::function<bool(Kernel::CRefCount*)>& pred) const
{
    // Scans in the order added and returns the first match. pred must not call AddResource, which
    // could reallocate the vector during the loop.
    for (const auto& resource : m_impl->resources) {
        if (pred(resource.get()))
            return resource;
    }
    return nullptr;
}

void OCClassPropertySession::AddResource(const CPtr<Kernel::CRefCount>& resource)
{
    // Refusing null means pred is never handed one. Duplicates are not checked, so callers look
    // with FindResource first.
    if (OC_VERIFY(resource))
        m_impl->resources.push_back(resource);
}

int OCClassPropertySession::NumberResource(const QString& fork, const IPropHandler* handler, bool& isNew)
{
    auto& numbers = m_impl->resourceNumbers[fork];
    // The size is read before the insertion, so numbers run from 1 in each fork: handlers A, B, A
    // get 1, 2, 1, with isNew true, true, false. The map holds only the address, so a handler must
    // stay alive while its numbers are in use.
    const auto [it, inserted] = numbers.try_emplace(handler, int(numbers.size()) + 1);
    isNew = inserted;
    return it->second;
}

CPtr<Kernel::CRefCount> OCClassPropertySession::GetMadeResource(int number) const
{
    const auto it = m_impl->madeResources.find(number);
    return it == m_impl->madeResources.end() ? nullptr : it->second;
}

void OCClassPropertySession::SetMadeResource(int number, const CPtr<Kernel::CRefCount>& resource)
{
    // A null result is not stored, so GetMadeResource returns null both for a number never tried
    // and for one that failed.
    if (resource)
        m_impl->madeResources[number] = resource;
}

bool OCClassPropertySession::IsMakingResource(int number) const { return m_impl->makingResources.contains(number); }

// The marks form a set, not a count: one call with false ends the mark however often it was set.
// Check IsMakingResource before marking, or a nested making would clear the outer one's mark.
void OCClassPropertySession::SetMakingResource(int number, bool making)
{
    if (making)
        m_impl->makingResources.insert(number);
    else
        m_impl->makingResources.remove(number);
}

bool OCClassPropertySession::IsMakingAnyResource() const { return !m_impl->makingResources.isEmpty(); }

bool OCClassPropertySession::CountResourceObject()
{
    // The call that raises the count from 999,999 to 1,000,000 still returns true; later ones
    // return false and leave the count alone.
    if (m_impl->resourceObjects >= kMaxResourceObjects)
        return false;
    ++m_impl->resourceObjects;
    return true;
}

// Equal text gives the same pointer, whatever encoding it came in. The pointer stays valid as the
// table grows, because unordered_map does not move its elements when it rehashes.
const QString* OCClassPropertySession::InternName(QAnyStringView name)
{
    // Keys of up to 64 units are widened on the stack, so finding a known one allocates nothing.
    QVarLengthArray<char16_t, 64> wide;
    name.visit([&wide](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView>) {
            wide.append(reinterpret_cast<const char16_t*>(view.utf16()), view.size());
        } else {
            // Keys are ASCII almost always: widen them without making a QString.
            const auto* bytes = reinterpret_cast<const unsigned char*>(view.data());
            // Each Latin-1 byte is its own code point and can be widened directly. UTF-8 allows
            // that only below 0x80: the bytes C3 A9 must be decoded into the single unit 00E9.
            const bool asIs = std::is_same_v<View, QLatin1StringView>
                              || std::all_of(bytes, bytes + view.size(), [](unsigned char c) { return c < 0x80; });
            if (asIs) {
                for (qsizetype i = 0; i < view.size(); ++i)
                    wide.append(char16_t(bytes[i]));
            } else {
                const QString text = view.toString();
                wide.append(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
            }
        }
    });
    // This key views the local buffer, so it serves for the lookup only and must not be stored in
    // the map.
    const std::u16string_view key(wide.constData(), size_t(wide.size()));
    if (const auto it = m_impl->names.find(key); it != m_impl->names.end())
        return &it->second;
    const QString stored = QString::fromUtf16(key.data(), qsizetype(key.size()));
    // The stored key views the QString's own buffer. Copying a QString shares that buffer, so the
    // view remains valid through the map's copy after the local one is gone.
    const std::u16string_view storedKey(reinterpret_cast<const char16_t*>(stored.utf16()), size_t(stored.size()));
    return &m_impl->names.emplace(storedKey, stored).first->second;
}
