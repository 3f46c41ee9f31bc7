#pragma once
// The names of the values a graphic style can carry. A value's id is its index in the table; the names are the
// vocabulary of style files (the "Mask" list and each value's key), so they never change.
#include <QString>

#include <map>
#include <optional>

namespace GraphicStyleProperty {
// Ids 1..219 belong to one component each; 0 and kAll belong to none.
constexpr int kUnassigned = 0;
constexpr int kAll = 220;
constexpr int kCount = 221;

// The name of id; empty outside 0..220.
QString Name(int id);
// The id of an exact name; none for a name the table lacks.
std::optional<int> FromName(const QString& name);
} // namespace GraphicStyleProperty

// Which ids a style sets (or a capture reads): an id counts only when present with its flag set.
using PropertyMask = std::map<int, bool>;

bool IsInPropertyMask(int id, const PropertyMask& mask);
// Sets every id from 0 to 219 ("All" is no property of its own).
void FillPropertyMask(PropertyMask& mask);
