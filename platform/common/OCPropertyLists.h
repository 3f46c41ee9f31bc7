#pragma once
// String lists in a property tree: a child named by the list's key holding one ITEM_TAG child per string.
#include <QAnyStringView>
#include <QStringList>

class IClassProperty;

// Writes the strings as items whose VALUE_TAG value is the string, under the child name (or into node itself
// when name is empty). An empty list writes nothing unless the node writes every value. False for a null node.
bool WriteStringList(IClassProperty* node, QAnyStringView name, const QStringList& strings);
// Reads a list written by WriteStringList or item by item with IClassProperty::WriteClass, from the child name
// (node itself when name is empty). Without that child: false, and the list is emptied only when the node
// resets missing values. Otherwise the list is replaced; an item that ReadClass can't read gives an empty
// string and makes the result false.
bool ReadStringList(IClassProperty* node, QAnyStringView name, QStringList& strings);
