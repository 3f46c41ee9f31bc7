#pragma once
// Lists of draw objects in a property tree: one ITEM_TAG child per element, written under the element's class
// name and re-created from it.
#include "platform/kernel/Ptr.h"

#include <QAnyStringView>

#include <vector>

class CBaseDo;
class IClassProperty;

// Writes nothing for an empty list unless the node writes defaults. With a name the items go into that child.
// A null element leaves an empty item.
void WritePropertyList(IClassProperty* node, QAnyStringView name, const std::vector<CPtr<CBaseDo>>& objects);
// Without the child and without reset: false, list untouched. Otherwise the list is replaced, item for item;
// an item that cannot be re-created as a draw object is reported to the node and leaves an empty entry.
// True when every item produced an object.
bool ReadObjectArrayProperty(IClassProperty* node, QAnyStringView name, std::vector<CPtr<CBaseDo>>& objects);
