/*
 * Holds one node of a session's property tree and moves objects between their handlers and that
 * tree. When writing, an object's class name and values go into the node itself, or into a
 * numbered fork with just the number left here. When reading, the class name picks a handler from
 * the factory, which then reads this node; a node without a class name is followed to its fork.
 * Values sit in one array searched by name, with a bit mask and a remembered position to shorten
 * the search, and every change to the array must keep the mask and the repeat flag in step.
 * Interned names, resource numbers and load errors belong to the session, which the whole tree
 * shares.
 */
#include "platform/common/OCClassPropertyNode.h"

#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/RefCount.h"
#include "platform/kernel/Verify.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// References are looked up under this fork only, as "resources/3" for number 3, and CreateNamed
// accepts only a handler whose GetFork gives this same name.
constexpr const char* kResourceFork = "resources";

// The resource number a reference node holds: REF_TAG, else ID_TAG; 0 when neither is a number.
int ResourceNumber(const IClassProperty& node)
{
    CVariant value;
    // A REF_TAG that reads as 0 counts as absent: with REF_TAG 0 and ID_TAG 7 the result is 7.
    qint32 number = 0;
    if (node.GetValue(OCClassPropertySession::REF_TAG, value) && value.ToInt32(number) && number != 0)
        return number;
    if (node.GetValue(OCClassPropertySession::ID_TAG, value) && value.ToInt32(number))
        return number;
    return 0;
}

bool IsResourceReference(const IClassProperty& node)
{
    // Presence is enough here. A tag that holds no usable number still makes the node a reference,
    // so CreateObject reports BadResourceRef for it rather than NoClassName.
    CVariant value;
    return node.GetValue(OCClassPropertySession::REF_TAG, value)
           || node.GetValue(OCClassPropertySession::ID_TAG, value);
}

// Marks a resource as being made for as long as it is.
class MakingResource {
public:
    MakingResource(OCClassPropertySession& session, int number) : m_session(session), m_number(number)
    {
        // The mark must be off again on every way out of the making, a failed read included, or
        // later references to this number would be refused as cycles. Hence a scope object and not
        // a pair of calls.
        m_session.SetMakingResource(m_number, true);
    }
    ~MakingResource() { m_session.SetMakingResource(m_number, false); }
    MakingResource(const MakingResource&) = delete;
    MakingResource& operator=(const MakingResource&) = delete;

private:
    OCClassPropertySession& m_session;
    int m_number;
};

// A name looked up among a node's values and children. Keys are written as ASCII literals nearly always: those are
// compared by length first, then unit by unit, instead of through the general UTF-8 against UTF-16 comparison
// (which measures nothing first and was most of the time of reading a large project).
class PropertyNameKey {
public:
    // Keeps only a view of the name, so the characters must outlive the key. An ASCII or Latin-1
    // name gets both bytes and a bit; a UTF-16 name gets a bit but is compared the general way; a
    // UTF-8 name with other characters gets neither.
    explicit PropertyNameKey(QAnyStringView name) : m_name(name)
    {
        name.visit([this](auto view) {
            using View = decltype(view);
            if constexpr (std::is_same_v<View, QLatin1StringView>) {
                m_bytes = reinterpret_cast<const unsigned char*>(view.data());
            } else if constexpr (std::is_same_v<View, QUtf8StringView>) {
                const auto* bytes = reinterpret_cast<const unsigned char*>(view.data());
                // Every byte looked at without a branch, eight at a time: names are short, and nearly all are
                // ASCII.
                const qsizetype size = view.size();
                // Gathers the bits of all bytes, so a top bit set anywhere shows up in the mask
                // test below. The tail loop adds its bytes to the lowest byte, which the mask
                // covers too. The copy into word avoids an unaligned read.
                std::uint64_t high = 0;
                qsizetype i = 0;
                for (; i + 8 <= size; i += 8) {
                    std::uint64_t word = 0;
                    std::memcpy(&word, bytes + i, 8);
                    high |= word;
                }
                for (; i < size; ++i)
                    high |= bytes[i];
                if ((high & 0x8080808080808080ull) == 0)
                    m_bytes = bytes;
            } else {
                // The stored names are UTF-16 as well, so the bit comes out the same as theirs.
                // Non-ASCII UTF-8 must keep -1: its byte count and end bytes differ from the
                // UTF-16 ones, and a bit made from them could hide a value that is there.
                m_bit = NameBit(reinterpret_cast<const char16_t*>(view.data()), view.size());
            }
        });
        if (m_bytes)
            m_bit = NameBit(m_bytes, m_name.size());
    }

    // A name's bit among a node's 128: its length and first and last UTF-16 units mixed.
    template <class Unit>
    static int NameBit(const Unit* units, qsizetype size)
    {
        if (size == 0)
            return 0;
        const auto first = unsigned(units[0]);
        const auto last = unsigned(units[size - 1]);
        // For "_class": 6 * 37 + 95 * 5 + 115 * 11 = 1962, and 1962 & 127 = 42, so bit 42 of the
        // first mask word. Different names may share a bit; a set bit therefore means "perhaps",
        // only a clear one is an answer.
        return int((unsigned(size) * 37u + first * 5u + last * 11u) & 127u);
    }

    // The name's bit (NameBit), or -1 when the name goes the general way.
    int Bit() const { return m_bit; }

    bool Matches(const QString& stored) const
    {
        if (!m_bytes)
            return QAnyStringView::equal(stored, m_name);
        // One byte stands for one UTF-16 unit in ASCII and Latin-1, so the lengths can be compared
        // directly and each byte against the unit's number.
        const qsizetype size = m_name.size();
        if (stored.size() != size)
            return false;
        const QChar* units = stored.constData();
        for (qsizetype i = 0; i < size; ++i) {
            if (units[i].unicode() != m_bytes[i])
                return false;
        }
        return true;
    }

private:
    QAnyStringView m_name;
    // The one-byte units of an ASCII or Latin-1 name; null when the name goes the general way.
    const unsigned char* m_bytes = nullptr;
    int m_bit = -1;
};

} // namespace

OCClassPropertyNode::OCClassPropertyNode(OCClassPropertySession* session, OCClassPropertyNode* parent,
                                         const QString* name)
    : m_session(session), m_parent(parent), m_name(name)
{
}

OCClassPropertyNode::~OCClassPropertyNode() = default;

bool OCClassPropertyNode::WritesDefaults() const { return m_session->WritesDefaults(); }
bool OCClassPropertyNode::ResetsMissing() const { return m_session->ResetsMissing(); }

// Searches from the remembered position to the end, then from the front up to that position, so
// each value is looked at once at most. With four values and the second found last, the search
// begins at index 2; finding index 3 stores 4, which is past the end, and the next search begins
// at 0.
qsizetype OCClassPropertyNode::IndexOfValue(QAnyStringView name) const
{
    const PropertyNameKey key(name);
    if (const int bit = key.Bit(); bit >= 0 && (m_nameBits[bit >> 6] & (std::uint64_t(1) << (bit & 63))) == 0)
        return -1;
    const size_t count = m_values.size();
    // Only a hint, so relaxed order is enough: a stale number changes where the search begins, not
    // whether a value is found. It may also be too large after the array was exchanged, which the
    // check against count catches.
    const size_t next = m_nextValue.load(std::memory_order_relaxed);
    const size_t start = m_namesMayRepeat || next >= count ? 0 : next;
    for (size_t i = start; i < count; ++i) {
        if (key.Matches(*m_values[i].name)) {
            m_nextValue.store(std::uint32_t(i + 1), std::memory_order_relaxed);
            return qsizetype(i);
        }
    }
    // Runs only when the first loop began past the front. With names that may repeat, start is 0,
    // so the first loop alone decides and finds the earliest of them.
    for (size_t i = 0; i < start; ++i) {
        if (key.Matches(*m_values[i].name)) {
            m_nextValue.store(std::uint32_t(i + 1), std::memory_order_relaxed);
            return qsizetype(i);
        }
    }
    return -1;
}

// The pointer goes into the value array: appending or clearing values makes it invalid.
const CVariant* OCClassPropertyNode::FindValue(QAnyStringView name) const
{
    const qsizetype index = IndexOfValue(name);
    return index < 0 ? nullptr : &m_values[size_t(index)].value;
}

// Sets a value without ever adding a second one of the same name, so the repeat flag needs no
// change here. The room asked for goes 4, 6, 9, 13.
void OCClassPropertyNode::PutValue(QAnyStringView name, const CVariant& value)
{
    // Replacing in place keeps the value's position in the written order.
    if (const qsizetype index = IndexOfValue(name); index >= 0) {
        m_values[size_t(index)].value = value;
        return;
    }
    // Objects write a few values each: start with room for some and grow by half, not by doubling.
    if (m_values.size() == m_values.capacity())
        m_values.reserve(m_values.size() < 4 ? 4 : m_values.size() * 3 / 2);
    m_values.push_back(Value{m_session->InternName(name), value});
    AddNameBit(*m_values.back().name);
}

// Must follow every append to the array: a value whose bit is missing would be reported as absent
// by IndexOfValue. Bits are shared between names, so one can't be taken back singly; Clear resets
// them all.
void OCClassPropertyNode::AddNameBit(const QString& name)
{
    const int bit = PropertyNameKey::NameBit(reinterpret_cast<const char16_t*>(name.utf16()), name.size());
    m_nameBits[bit >> 6] |= std::uint64_t(1) << (bit & 63);
}

void OCClassPropertyNode::AddAttribute(QAnyStringView name, const QString& text)
{
    PutValue(name, CVariant(text));
}

// Leaves value untouched when the name is not found, so a caller may preset a default.
bool OCClassPropertyNode::GetValue(QAnyStringView name, CVariant& value) const
{
    const CVariant* found = FindValue(name);
    if (!found)
        return false;
    value = *found;
    return true;
}

// Appends even when a child of that name exists, which is how lists of like-named items are made;
// GetItems gives them all back, GetChild only the first.
IClassProperty* OCClassPropertyNode::PutChild(QAnyStringView name)
{
    return AppendChild(m_session->InternName(name));
}

// Goes through the children in order. Each child is allocated on its own, so the pointer stays
// good when the child array grows, until the child is removed or the tree is destroyed.
IClassProperty* OCClassPropertyNode::GetChild(QAnyStringView name) const
{
    const PropertyNameKey key(name);
    for (const auto& child : m_children) {
        if (key.Matches(*child->m_name))
            return child.get();
    }
    return nullptr;
}

void OCClassPropertyNode::GetItems(QAnyStringView tag, std::vector<IClassProperty*>& items) const
{
    items.clear();
    const PropertyNameKey key(tag);
    for (const auto& child : m_children) {
        if (key.Matches(*child->m_name))
            items.push_back(child.get());
    }
}

// A null handler or an empty class name writes nothing at all.
void OCClassPropertyNode::PutObject(IPropHandler* handler, const QString& className)
{
    if (!handler || className.isEmpty())
        return;
    const QString fork = handler->GetFork();
    if (!fork.isEmpty() && m_session->GetKeepsResourcesSeparate())
        WriteResourceReference(handler, className, fork);
    else
        WriteObjectHere(handler, className);
}

void OCClassPropertyNode::WriteObjectHere(IPropHandler* handler, const QString& className)
{
    // The class name is put before the handler writes its properties, so in a fresh node it is the
    // first value.
    PutValue(CLASS_TAG, CVariant(className));
    m_session->AddClassName(className);
    handler->GetProperties(this);
}

void OCClassPropertyNode::WriteResourceReference(IPropHandler* handler, const QString& className,
                                                 const QString& fork)
{
    bool isNew = false;
    // The number is taken before the body is written. If the body leads back to the same handler
    // and the session knows it by then, only a REF_TAG is put and the recursion ends.
    const int number = m_session->NumberResource(fork, handler, isNew);
    if (!isNew) {
        PutValue(OCClassPropertySession::REF_TAG, CVariant(qint32(number)));
        return;
    }
    // The first place that names a resource carries ID_TAG and causes the body to be written;
    // later places carry REF_TAG alone. CreateFromResource treats both alike, so the order in
    // which they are read doesn't matter.
    PutValue(OCClassPropertySession::ID_TAG, CVariant(qint32(number)));
    const QString forkName = fork + u'/' + QString::number(number);
    auto* forkNode = static_cast<OCClassPropertyNode*>(m_session->GetFork(forkName, true));
    auto* objectNode = static_cast<OCClassPropertyNode*>(forkNode->PutChild(OCClassPropertySession::OBJECT_TAG));
    objectNode->WriteObjectHere(handler, className);
}

// Returns the new handler through handler, owned by the caller. It can be set even when the result
// is false, if the object was made but failed to read; ReportLoadError then disposes of it.
bool OCClassPropertyNode::CreateObject(IPropHandler*& handler, int& error)
{
    handler = nullptr;
    error = 0;
    // The class name as the file holds it, without making a string of it for each object.
    const CVariant* classValue = FindValue(CLASS_TAG);
    // The view in name points into this node's value or into className, so both must stay in place
    // until the factory has used it. CreateNamed does so before the handler reads anything.
    qsizetype size = 0;
    const char* utf8 = classValue ? classValue->Utf8Text(&size) : nullptr;
    const QString className = classValue && !utf8 ? classValue->ToString() : QString();
    const QAnyStringView name = utf8 ? QAnyStringView(QUtf8StringView(utf8, size)) : QAnyStringView(className);
    if (name.isEmpty()) {
        if (IsResourceReference(*this))
            return CreateFromResource(handler, error);
        error = NoClassName;
        return false;
    }
    return CreateNamed(name, QString(), handler, error);
}

bool OCClassPropertyNode::CreateNamed(QAnyStringView className, const QString& fork, IPropHandler*& handler,
                                      int& error)
{
    // Until the checks below have passed the object is owned here, so an early return destroys it
    // and leaves handler as the caller set it.
    std::unique_ptr<IPropHandler> object = OCObjectFactory::CreateHandler(className);
    IPropHandler* created = object.get();
    if (!created) {
        error = UnknownClass;
        return false;
    }
    // The writer puts only objects that are stored apart into a resource fork: anything else there is foreign.
    if (!fork.isEmpty() && created->GetFork() != fork) {
        error = BadResourceRef;
        return false;
    }
    // Uncounted resources are made anew for each reference, so resources that refer to others
    // multiply: three levels of ten references each come to 1000 objects. The session counts what
    // is made inside a resource and can refuse more.
    if (m_session->IsMakingAnyResource() && !m_session->CountResourceObject()) {
        error = BadResourceRef;
        return false;
    }
    // Ownership is given up before the handler reads, as reading may let something else take a
    // reference to a counted object; deleting it here after a failed read would pull it from under
    // that holder.
    object.release();
    handler = created;
    if (!handler->SetProperties(this)) {
        error = ReadFailed;
        return false;
    }
    return true;
}

bool OCClassPropertyNode::CreateFromResource(IPropHandler*& handler, int& error)
{
    // Set ahead for the plain false returns below; a failure in CreateNamed puts its own code in
    // its place.
    error = BadResourceRef;
    const int number = ResourceNumber(*this);
    if (number <= 0)
        return false;
    // A counted resource already made is handed out again, so that all references to one number
    // lead to the same object.
    if (const CPtr<Kernel::CRefCount> made = m_session->GetMadeResource(number)) {
        handler = dynamic_cast<IPropHandler*>(made.get());
        error = handler ? 0 : BadResourceRef;
        return handler != nullptr;
    }
    // A reference met again while its resource is being made (itself, or a cycle of resources) would never end.
    if (m_session->IsMakingResource(number))
        return false;
    const QString forkName = QString::fromLatin1(kResourceFork) + u'/' + QString::number(number);
    // Looks among the session's forks first and goes to the archive only when the fork isn't there
    // and the marshall has an archive.
    IClassProperty* fork = m_session->GetFork(forkName, false);
    OCBinaryMarshall* marshall = m_session->GetMarshall();
    if (!fork && marshall && marshall->GetArchive())
        fork = GetFromXMLInArchive(m_session, forkName, marshall->GetArchive(), true);
    auto* objectNode =
        fork ? static_cast<OCClassPropertyNode*>(fork->GetChild(OCClassPropertySession::OBJECT_TAG)) : nullptr;
    // A resource is stored class-named; following a reference from there could loop in a crafted file.
    if (!objectNode || objectNode->GetClassName().isEmpty())
        return false;
    // The mark covers just the making: nested references to this number met inside it are refused,
    // while later ones outside it are served again.
    bool made = false;
    {
        MakingResource making(*m_session, number);
        made = objectNode->CreateNamed(objectNode->GetClassName(), QString::fromLatin1(kResourceFork), handler,
                                       error);
    }
    // Counted resources are shared by every reference; others are made anew for each.
    if (auto* counted = made ? dynamic_cast<Kernel::CRefCount*>(handler) : nullptr)
        m_session->SetMadeResource(number, CPtr<Kernel::CRefCount>(counted));
    return made;
}

void OCClassPropertyNode::ReportLoadError(int error, IPropHandler* handler)
{
    // The name and the error are taken before the handler is let go, because the name may have to
    // come from it. The caller must not use handler afterwards unless it holds its own reference.
    QString className = GetClassName();
    if (className.isEmpty() && handler)
        className = handler->GetRuntimeClassName();
    m_session->AddLoadError(OCLoadError{error, className, GetPath()});
    // Something may already hold a counted object: then it is theirs to release.
    Kernel::DeleteIfUnshared(handler);
}

OCClassPropertySession* OCClassPropertyNode::GetSession() const { return m_session; }

void OCClassPropertyNode::WriteClass(const QString& text)
{
    PutValue(VALUE_TAG, CVariant(text));
}

// A VALUE_TAG wins over the class name, even when its text is empty. Without either, text is left
// as it was.
bool OCClassPropertyNode::ReadClass(QString& text) const
{
    if (const CVariant* value = FindValue(VALUE_TAG)) {
        text = value->ToString();
        return true;
    }
    const QString className = GetClassName();
    if (className.isEmpty())
        return false;
    text = className;
    return true;
}

void OCClassPropertyNode::SetIsList(bool isList) { m_isList = isList; }

QString OCClassPropertyNode::GetClassName() const
{
    const CVariant* value = FindValue(CLASS_TAG);
    return value ? value->ToString() : QString();
}

QString OCClassPropertyNode::GetPath() const
{
    QStringList names;
    // The topmost node has no parent and its name is left out: for a root holding "a" holding "b",
    // the path of the inner node is "a/b".
    for (const OCClassPropertyNode* node = this; node && node->m_parent; node = node->m_parent)
        names.prepend(*node->m_name);
    return names.join(u'/');
}

OCClassPropertyNode* OCClassPropertyNode::AppendChild(const QString* name)
{
    m_children.push_back(std::make_unique<OCClassPropertyNode>(m_session, this, name));
    return m_children.back().get();
}

void OCClassPropertyNode::Reserve(size_t values, size_t children)
{
    m_values.reserve(values);
    m_children.reserve(children);
}

// Unlike PutValue this keeps a repeated name as a second entry, of which lookups find the first.
// The name must come from the session's InternName, as repeats are recognised by pointer.
void OCClassPropertyNode::AppendValue(const QString* name, CVariant value)
{
    // A file may name a value twice. The session's names are shared, so a repeat is the same pointer; a node of
    // many values is not checked, and is searched from its start.
    constexpr size_t kCheckedValues = 64;
    // A clear bit proves the name new without a walk through the values; only a set bit needs one.
    // From the 65th value on the flag is set unchecked, so appending many values doesn't cost a
    // full walk each. Once set, it stays until the values are cleared or taken away.
    if (!m_namesMayRepeat) {
        const int bit = PropertyNameKey::NameBit(reinterpret_cast<const char16_t*>(name->utf16()), name->size());
        const bool bitSet = (m_nameBits[bit >> 6] & (std::uint64_t(1) << (bit & 63))) != 0;
        m_namesMayRepeat = m_values.size() >= kCheckedValues
                           || (bitSet && std::any_of(m_values.begin(), m_values.end(), [name](const Value& v) { return v.name == name; }));
    }
    m_values.push_back(Value{name, std::move(value)});
    AddNameBit(*name);
}

void OCClassPropertyNode::SetName(const QString& name)
{
    // The parent keeps no index of its children's names, so nothing there has to be told of the
    // change.
    m_name = m_session->InternName(name);
}

// The node's name, its parent and its list mark stay. The mask is emptied with the values; old
// bits would give no wrong answer but would cost needless searches.
void OCClassPropertyNode::Clear()
{
    m_values.clear();
    m_children.clear();
    m_namesMayRepeat = false;
    m_nameBits[0] = m_nameBits[1] = 0;
    m_nextValue.store(0, std::memory_order_relaxed);
}

// Source must belong to the same session, because names are moved as pointers and the children
// keep the session they were made with.
void OCClassPropertyNode::TakeContentFrom(OCClassPropertyNode& source)
{
    if (m_values.empty()) {
        // With no values here the whole array is exchanged, and its mask and repeat flag must come
        // along, as they describe that array.
        m_values.swap(source.m_values);
        m_namesMayRepeat = source.m_namesMayRepeat;
        m_nameBits[0] = source.m_nameBits[0];
        m_nameBits[1] = source.m_nameBits[1];
    } else {
        // A value already here keeps its place and takes the new content; others go to the end in
        // source order.
        for (Value& entry : source.m_values) {
            if (const qsizetype index = IndexOfValue(*entry.name); index >= 0) {
                m_values[size_t(index)].value = std::move(entry.value);
            } else {
                m_values.push_back(std::move(entry));
                AddNameBit(*m_values.back().name);
            }
        }
    }
    source.m_values.clear();
    source.m_namesMayRepeat = false;
    source.m_nameBits[0] = source.m_nameBits[1] = 0;
    m_children.reserve(m_children.size() + source.m_children.size());
    for (auto& child : source.m_children) {
        // Moved children need their new parent, or GetPath would climb through source, which may
        // be gone by then.
        child->m_parent = this;
        m_children.push_back(std::move(child));
    }
    source.m_children.clear();
}

bool OCClassPropertyNode::RemoveChild(const OCClassPropertyNode* child)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() == child) {
            // Destroys the child with everything below it, so child is not to be used after a true
            // result.
            m_children.erase(it);
            return true;
        }
    }
    return false;
}
