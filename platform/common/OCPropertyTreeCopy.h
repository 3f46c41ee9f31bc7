#pragma once
// Copying a part of a property tree into another node as it stands, so that content this program keeps but
// does not read (or has no reason to decode and encode again) is written back exactly as it was read.
#include <QAnyStringView>

#include <functional>

class IClassProperty;

// Puts every value and child of from into to (children as new children, recursively). With skip, the values and
// children of from itself whose names it accepts are left out. False when from is not a node of a session's
// tree (nothing is copied then).
bool CopyPropertyTree(const IClassProperty& from, IClassProperty& to,
                      const std::function<bool(QAnyStringView name)>& skip = {});
