#pragma once
// Text forms of the geometry's property values (ours; they round-trip exactly).
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class IClassProperty;
class O2DPolyPolygon;

namespace Orvex2D::detail {

// "3,4,5"; an empty list is "".
QString IntListToText(const std::vector<int>& values);
// None for anything but comma-separated decimal integers.
std::optional<std::vector<int>> TextToIntList(const QString& text);
// Doubles as "x,y;x,y" with shortest round-trip digits.
QString DoublePairsToText(const std::vector<double>& xy);
std::optional<std::vector<double>> TextToDoublePairs(const QString& text);

// One polygon set from an item with "Points", "Counts" and "Closed"; false when the values are inconsistent.
bool ReadPolygonSet(const IClassProperty& item, O2DPolyPolygon& set);

} // namespace Orvex2D::detail
