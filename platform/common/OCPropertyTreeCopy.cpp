/*
 * Walks a session's tree and puts its values, then its children, into any property node, depth
 * first. Only the source has to be an OCClassPropertyNode, since its lists are read directly.
 */
#include "platform/common/OCPropertyTreeCopy.h"

#include "platform/common/OCClassPropertyNode.h"

namespace {

void CopyPropertyNode(const OCClassPropertyNode& from, IClassProperty& to,
                      const std::function<bool(QAnyStringView name)>& skip)
{
    for (const OCClassPropertyNode::Value& value : from.GetValues()) {
        if (!skip || !skip(*value.name))
            to.PutValue(*value.name, value.value);
    }
    for (size_t i = 0; i < from.GetChildCount(); ++i) {
        const OCClassPropertyNode& child = *from.GetChildAt(i);
        // The empty filter for the recursion limits skip to the top node; deeper entries with the
        // same names are copied.
        if (!skip || !skip(child.GetName()))
            CopyPropertyNode(child, *to.PutChild(child.GetName()), {});
    }
}

} // namespace

bool CopyPropertyTree(const IClassProperty& from, IClassProperty& to,
                      const std::function<bool(QAnyStringView name)>& skip)
{
    const auto* node = dynamic_cast<const OCClassPropertyNode*>(&from);
    if (!node)
        return false;
    CopyPropertyNode(*node, to, skip);
    return true;
}
