#pragma once
// A node of a property tree: named values and ordered, named children. Objects write themselves into a node
// (IPropHandler::GetProperties) and read themselves back from one (IPropHandler::SetProperties). The tree owns
// its nodes: a node pointer stays valid as long as the tree (its session) lives.
#include <QAnyStringView>
#include <QString>

#include <vector>

class CVariant;
class IPropHandler;
class OCClassPropertySession;

class IClassProperty {
public:
    // Tags of our own; no program key starts with "_".
    static constexpr const char* ITEM_TAG = "_item";      // one element of a list
    static constexpr const char* VALUE_TAG = "_value";    // the string of a string item
    static constexpr const char* FIRST_TAG = "_first";    // key of a map entry (an item with both)
    static constexpr const char* SECOND_TAG = "_second";  // value of a map entry

    // Errors of CreateObject, also recorded by ReportLoadError.
    enum LoadError {
        NoClassName = 1,        // the node names no class
        UnknownClass = 2,       // no such class is registered (or it has no property handler)
        ReadFailed = 3,         // the object was created but its read failed; the object is still given
        BadResourceRef = 4,     // the node refers to a shared resource that is not there
    };

    virtual ~IClassProperty() = default;

    // Modes of the tree
    // Writers write every value, defaults included.
    virtual bool WritesDefaults() const = 0;
    // Readers reset values the node lacks to their defaults; otherwise members keep their values.
    virtual bool ResetsMissing() const = 0;

    // Values
    // Stores the value under the name, replacing one of the same name.
    virtual void PutValue(QAnyStringView name, const CVariant& value) = 0;
    // Stores a text value under the name, replacing one of the same name.
    virtual void AddAttribute(QAnyStringView name, const QString& text) = 0;
    // False when the node holds no value of that name; the output is then untouched.
    virtual bool GetValue(QAnyStringView name, CVariant& value) const = 0;
    // The value of that name where the node keeps it, or null; good until the node changes. For readers that
    // only convert a value: it spares the copy. A node that keeps none copies the value into scratch.
    virtual const CVariant* PeekValue(QAnyStringView name, CVariant& scratch) const
    {
        return GetValue(name, scratch) ? &scratch : nullptr;
    }

    // Children
    // Appends a new child (names may repeat).
    virtual IClassProperty* PutChild(QAnyStringView name) = 0;
    // The first child of that name, or null.
    virtual IClassProperty* GetChild(QAnyStringView name) const = 0;
    // Replaces the list with the children named tag, in written order (empty items included).
    virtual void GetItems(QAnyStringView tag, std::vector<IClassProperty*>& items) const = 0;

    // Objects
    // Writes the class name into this node, then lets the object write itself here. A null handler or an
    // empty class name writes nothing. In a session that keeps resources apart, an object with a fork is
    // written into that fork once and referred to from here.
    virtual void PutObject(IPropHandler* handler, const QString& className) = 0;
    // Creates the object of the class this node names and lets it read itself from the node. The caller owns
    // the object (a counted one has count 0). On failure error is one of LoadError; with ReadFailed the
    // object is still given.
    virtual bool CreateObject(IPropHandler*& handler, int& error) = 0;
    // Records a failed read in the session (class and node path) and destroys the handler unless something
    // holds a reference to it; loading goes on.
    virtual void ReportLoadError(int error, IPropHandler* handler) = 0;
    // The session of the tree, or null for a tree without one.
    virtual OCClassPropertySession* GetSession() const = 0;

    // Strings
    // Writes the text as this node's VALUE_TAG value.
    virtual void WriteClass(const QString& text) = 0;
    // Reads the VALUE_TAG value, else the class name; false when the node has neither.
    virtual bool ReadClass(QString& text) const = 0;

    // Forks: a list fork is stored as one entry per ITEM_TAG child.
    virtual void SetIsList(bool isList) = 0;
};
