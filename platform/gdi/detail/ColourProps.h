#pragma once
// Colours stored inside other attributes: an object child named by the attribute, tagged with the colour's
// class.
#include <memory>

class IClassProperty;

namespace OrvexGDI {
class CColour;
class ColourIntPairs;
}

namespace OrvexGDI::detail {

void PutColour(IClassProperty* node, const char* name, const CColour& colour);
// The colour of child name; null when the child is missing, or when it cannot be made or is no colour (then
// the failure is reported to the node and the object disposed of).
std::unique_ptr<CColour> GetColour(IClassProperty* node, const char* name);
// The colour the node itself describes, as GetColour does for a child.
std::unique_ptr<CColour> MakeColour(IClassProperty* node);

// Colour keys as child name: one item per key with "Pos" and the object child "Colour".
void PutKeys(IClassProperty* node, const char* name, const ColourIntPairs& keys);
// False, keys untouched, without child name. Keys without a position or a readable colour are left out.
bool GetKeys(IClassProperty* node, const char* name, ColourIntPairs& keys);

} // namespace OrvexGDI::detail
