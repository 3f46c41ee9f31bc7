#pragma once
// The commands of the QuickShape and scissor-shape flyouts and the shape types they stand for.
#include "platform/win/WinTypes.h"

#include <optional>

// The shape type of a QuickShape or scissor-shape command; none for any other id.
std::optional<int> QuickShapeTypeFromCommand(UINT id);
// The QuickShape (scissor-shape) command of a shape type; 0 for a type without one.
UINT QuickShapeCommandFromType(int type);
UINT KnifeShapeCommandFromType(int type);
// Whether id is one of the flyouts' shape commands.
bool IsQuickShapeCommand(UINT id);
bool IsKnifeShapeCommand(UINT id);
