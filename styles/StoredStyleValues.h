#pragma once
// Style values this program keeps without working on them (those of effects it does not draw yet): each value
// and each object node of an id range is kept as read from a file and written back as it was, so that a style
// read and saved again loses nothing.
#include "platform/kernel/Variant.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <optional>

class IClassProperty;

class CStoredStyleValues {
public:
    // Takes the values and child nodes named by the ids first..last that node holds; an absent one is kept, or
    // dropped when the node resets missing values or the ids are masked (a masked object written as none).
    void Read(const IClassProperty* node, int first, int last, bool masked = false);
    // Writes back every kept value and node whose id wanted says yes to.
    void Write(IClassProperty* node, const std::function<bool(int)>& wanted) const;
    // Reads the kept node of id into a fresh node for read; false (read not called) when none is kept.
    bool ReadChild(int id, const std::function<void(IClassProperty*)>& read) const;
    // Keeps as the node of id what write puts into a fresh node.
    void PutChild(int id, const std::function<void(IClassProperty*)>& write);
    void RemoveChild(int id) { m_children.erase(id); }
    // The kept value of id; null when none is kept.
    const CVariant* GetValue(int id) const;
    void SetValue(int id, const CVariant& value) { m_values[id] = value; }
    // The kept flag of id, when there is one that reads as a flag.
    std::optional<bool> GetFlag(int id) const;
    bool IsEmpty() const { return m_values.empty() && m_children.empty(); }

private:
    std::map<int, CVariant> m_values;
    // Each child node as the XML of a document element.
    std::map<int, QByteArray> m_children;
};
