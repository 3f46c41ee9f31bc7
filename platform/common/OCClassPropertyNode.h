#pragma once
// The property tree node of a session: named values in written order and ordered, named children. Nodes are
// made by their session (OCClassPropertySession) or their parent and live as long as the tree.
#include "platform/common/OCSmallBlockPool.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class OCClassPropertyNode final : public IClassProperty {
public:
    // session is never null; name is the session's copy of the key (OCClassPropertySession::InternName).
    OCClassPropertyNode(OCClassPropertySession* session, OCClassPropertyNode* parent, const QString* name);
    ~OCClassPropertyNode() override;
    OCClassPropertyNode(const OCClassPropertyNode&) = delete;
    OCClassPropertyNode& operator=(const OCClassPropertyNode&) = delete;
    // Trees come and go by the thousand while a project opens: their nodes and arrays come from the pool.
    static void* operator new(std::size_t size) { return OCSmallBlockPool::Allocate(size); }
    static void operator delete(void* node, std::size_t size) noexcept { OCSmallBlockPool::Free(node, size); }

    // IClassProperty
    bool WritesDefaults() const override;
    bool ResetsMissing() const override;
    void PutValue(QAnyStringView name, const CVariant& value) override;
    void AddAttribute(QAnyStringView name, const QString& text) override;
    bool GetValue(QAnyStringView name, CVariant& value) const override;
    const CVariant* PeekValue(QAnyStringView name, CVariant& scratch) const override { return FindValue(name); }
    IClassProperty* PutChild(QAnyStringView name) override;
    IClassProperty* GetChild(QAnyStringView name) const override;
    void GetItems(QAnyStringView tag, std::vector<IClassProperty*>& items) const override;
    void PutObject(IPropHandler* handler, const QString& className) override;
    bool CreateObject(IPropHandler*& handler, int& error) override;
    void ReportLoadError(int error, IPropHandler* handler) override;
    OCClassPropertySession* GetSession() const override;
    void WriteClass(const QString& text) override;
    bool ReadClass(QString& text) const override;
    void SetIsList(bool isList) override;

    // Inspect
    const QString& GetName() const { return *m_name; }
    OCClassPropertyNode* GetParent() const { return m_parent; }
    // The class name this node was written with ("_class"), or empty.
    QString GetClassName() const;
    bool IsList() const { return m_isList; }
    // Values or children.
    bool HasContent() const { return !m_values.empty() || !m_children.empty(); }
    // Names from the fork down to this node, "/"-separated.
    QString GetPath() const;
    struct Value {
        const QString* name;   // the session's copy
        CVariant value;
    };
    using ValueList = std::vector<Value, OCPoolAllocator<Value>>;
    const ValueList& GetValues() const { return m_values; }
    size_t GetChildCount() const { return m_children.size(); }
    OCClassPropertyNode* GetChildAt(size_t index) const { return m_children[index].get(); }

    // Build (readers of files hand over names they have already shared)
    // Room for the values and children a reader is about to append.
    void Reserve(size_t values, size_t children);
    OCClassPropertyNode* AppendChild(const QString* name);
    void AppendValue(const QString* name, CVariant value);
    void SetName(const QString& name);
    // Removes every value and child.
    void Clear();
    // Moves the values (replacing those of the same name) and the children of source to the end of this node.
    void TakeContentFrom(OCClassPropertyNode& source);
    // Removes and destroys one child; false when it is not a child of this node.
    bool RemoveChild(const OCClassPropertyNode* child);

    // The class name attribute.
    static constexpr const char* CLASS_TAG = "_class";

private:
    void WriteObjectHere(IPropHandler* handler, const QString& className);
    void WriteResourceReference(IPropHandler* handler, const QString& className, const QString& fork);
    bool CreateFromResource(IPropHandler*& handler, int& error);
    // Makes the named class and lets it read this node; with a fork, only a class stored apart in that fork.
    bool CreateNamed(QAnyStringView className, const QString& fork, IPropHandler*& handler, int& error);
    // Index of the value of that name, or -1.
    qsizetype IndexOfValue(QAnyStringView name) const;
    const CVariant* FindValue(QAnyStringView name) const;

    OCClassPropertySession* m_session;
    OCClassPropertyNode* m_parent;
    const QString* m_name;
    ValueList m_values;
    std::vector<std::unique_ptr<OCClassPropertyNode>, OCPoolAllocator<std::unique_ptr<OCClassPropertyNode>>> m_children;
    // Where the search for a value starts: just after the last one found, as objects mostly read their values in
    // the order they wrote them. Only while no name is known to repeat, so that the value found is always the
    // first of its name. Atomic only so that readers on other threads may share a tree.
    mutable std::atomic<std::uint32_t> m_nextValue{0};
    // One bit for each value's name (its length and end characters mixed): a name whose bit is clear is not among
    // the values, which answers most questions for values a file leaves out without comparing any name.
    std::uint64_t m_nameBits[2] = {0, 0};
    void AddNameBit(const QString& name);
    bool m_namesMayRepeat = false;
    bool m_isList = false;
};
