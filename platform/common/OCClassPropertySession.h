#pragma once
// OCClassPropertySession: one save or load of property trees. The root's top-level children are the forks
// (one archive entry each, or one per item for a list fork). Counted; one thread per session.
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QAnyStringView>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class IClassProperty;
class IPropHandler;
class OCBinaryMarshall;
class OCCloakroom;
class OCCompressionArchive;
class OCFFSummaryInfo;
class OCProgress;

// One failed read of a load.
struct OCLoadError {
    int code = 0;          // IClassProperty::LoadError, or MalformedEntry
    QString className;     // the class the node named, if any
    QString nodePath;      // fork and child names from the root, "/"-separated; the entry name for entries
    OCXmlErrorInfo parse;  // for a malformed entry: why it did not parse

    // An archive entry that could not be parsed as a property tree.
    static constexpr int MalformedEntry = 5;
};

class OCClassPropertySession : public virtual Kernel::CRefCount {
public:
    // Tags of shared resources written apart from the objects that use them.
    static constexpr const char* REF_TAG = "_ref";        // a later reference to resource n
    static constexpr const char* ID_TAG = "_id";          // the first reference to resource n
    static constexpr const char* OBJECT_TAG = "_object";  // the resource object inside its fork

    // Create: a new session (name kept for the caller, may be empty). Phase 1, builds trees.
    static CPtr<OCClassPropertySession> Create(QAnyStringView name = {});
    ~OCClassPropertySession() override;

    QString GetName() const;
    // The root node; its children are the forks.
    IClassProperty* GetRoot() const;
    // The fork of that name; with create, a new empty fork when there is none, else null.
    IClassProperty* GetFork(QAnyStringView name, bool create);

    // Context of the trees (not owned; each lives longer than the session's use of it)
    void SetMarshall(OCBinaryMarshall* marshall);      // counted: the session holds a reference
    OCBinaryMarshall* GetMarshall() const;
    void SetContext(void* textRoot);
    void* GetContext() const;
    void SetDocument(void* document);
    void* GetDocument() const;
    void SetCloakroom(OCCloakroom* cloakroom);
    OCCloakroom* GetCloakroom() const;
    void SetResourceManager(void* resourceManager);
    void* GetResourceManager() const;
    void SetProgress(OCProgress* progress);
    OCProgress* GetProgress() const;
    void SetSummary(OCFFSummaryInfo* summary);
    OCFFSummaryInfo* GetSummary() const;
    void SetFilePath(const QString& path);
    QString GetFilePath() const;
    void SetFlags(int flags);
    int GetFlags() const;
    void SetAutosave(bool autosave);     // kept, changes nothing
    bool IsAutosave() const;

    // Modes of every node of the session: writers write defaults (default false); readers reset missing
    // values (default false; set true before reading a tree).
    void SetWritesDefaults(bool writes);
    bool WritesDefaults() const;
    void SetResetsMissing(bool resets);
    bool ResetsMissing() const;

    // Phase 1 while building or before reading, 2 once all forks are filled or read. Entering 2 runs the
    // pending post-read actions once.
    void SetPhase(int phase);
    int GetPhase() const;
    void AddPostReadAction(std::function<void()> action);
    // Runs the pending post-read actions now; running again does nothing until new ones are added.
    void RunPostRead();

    // The archive that finished items of list forks stream into while a save builds its trees
    // (XMLStreamListItem), so that a long list never stands whole in memory; null (the default) keeps every
    // item in the tree. Not owned.
    void SetStreamArchive(OCCompressionArchive* archive);
    OCCompressionArchive* GetStreamArchive() const;
    // The number of items of list fork name that have streamed out so far; the next one's number.
    int GetStreamedItemCount(const QString& fork) const;
    int TakeStreamedItemNumber(const QString& fork);
    // The archive whose entries of list fork `fork` a load left unread so that they are read one item at a time
    // (XMLLoadAllForksFromArchive with a deferred fork, XMLReadDeferredListItems); null for any other fork and
    // once those entries have been read. Not owned.
    void SetDeferredList(const QString& fork, OCCompressionArchive* archive);
    OCCompressionArchive* GetDeferredListArchive(const QString& fork) const;

    // One step of the session's progress; callers step once per object.
    void StepProgress();
    long long GetProgressSteps() const;

    // Class names written into this session, one per line (each ending in "\n"), sorted, unique; "" when none.
    QString GetClassList() const;
    void AddClassName(const QString& className);
    // Failures recorded while reading, in the order met.
    const std::vector<OCLoadError>& GetLoadErrors() const;
    void AddLoadError(OCLoadError error);

    // Shared resources: kept apart (one fork each) when the session has a marshall.
    bool GetKeepsResourcesSeparate() const;
    // A resource met in this session for which pred holds, or null.
    CPtr<Kernel::CRefCount> FindResource(const std::function<bool(Kernel::CRefCount*)>& pred) const;
    // Keeps the resource alive for the session and lets FindResource meet it.
    void AddResource(const CPtr<Kernel::CRefCount>& resource);
    // The number of a handler written into resource fork F ("F/n"); isNew is true the first time.
    int NumberResource(const QString& fork, const IPropHandler* handler, bool& isNew);

    // Reading shared resources: each is made once per session and its counted object shared by every later
    // reference, as the writer wrote it once; a resource is never made again from inside its own making.
    CPtr<Kernel::CRefCount> GetMadeResource(int number) const;
    void SetMadeResource(int number, const CPtr<Kernel::CRefCount>& resource);
    bool IsMakingResource(int number) const;
    void SetMakingResource(int number, bool making);
    bool IsMakingAnyResource() const;
    // Counts one object made while a resource is being made; false once a session has made kMaxResourceObjects
    // of them. References are the only way a small file can ask for more objects than it holds nodes.
    bool CountResourceObject();
    static constexpr long long kMaxResourceObjects = 1'000'000;

    // The session's one copy of a key of its trees; it lives as long as the session.
    const QString* InternName(QAnyStringView name);

private:
    explicit OCClassPropertySession(QAnyStringView name);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
